#pragma once
// The program's own identity, from the build: product name, title, description and
// the version as major, minor and revision.
#include <QString>

// The program code of the version row, the active-connection row and the report headers.
inline const QString kProgramCode = QStringLiteral("ERP/QX");

namespace AppInfo {
inline QString productName() { return QStringLiteral(QX_PRODUCT_NAME); }
inline QString title() { return QStringLiteral(QX_TITLE); }
inline QString description() { return QStringLiteral(QX_DESCRIPTION); }
constexpr int major = QX_VERSION_MAJOR;
constexpr int minor = QX_VERSION_MINOR;
constexpr int revision = QX_VERSION_REVISION;
// "1.0 Rev. 1" (sign-in, about box, version row)
inline QString versionSpaced()
{
    return QStringLiteral("%1.%2 Rev. %3").arg(major).arg(minor).arg(revision);
}
// "1.0 Rev.1" (main window caption)
inline QString versionTight() { return QStringLiteral("%1.%2 Rev.%3").arg(major).arg(minor).arg(revision); }
// "1.01" (splash)
inline QString versionSplash() { return QStringLiteral("%1.%2%3").arg(major).arg(minor).arg(revision); }
}  // namespace AppInfo
