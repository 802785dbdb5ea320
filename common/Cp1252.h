#pragma once
// Windows-1252 text, the code page of connection files and export files.
#include <QByteArray>
#include <QString>

namespace Cp1252 {
QString decode(const QByteArray& bytes);
// Characters the code page lacks become "?".
QByteArray encode(const QString& text);
// The position of the first character the code page lacks, -1 when it has them all.
qsizetype firstMissing(const QString& text);
// The first character the code page lacks, whole (a character beyond the basic plane
// is its pair of surrogates, not half of it); empty when it has them all.
QString firstMissingCharacter(const QString& text);
}  // namespace Cp1252
