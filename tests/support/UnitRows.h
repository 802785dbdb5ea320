#pragma once
// The rows fixtures write as text: fields split at "|", in unit MATRIZ unless a unit
// and a colon come first ("FILIAL:PAR-002|999|COM").
#include <QString>
#include <QStringList>

#include <utility>

inline std::pair<QString, QStringList> SplitUnitRow(const char* row)
{
    QString text = QString::fromUtf8(row);
    QString unit = QStringLiteral("MATRIZ");
    if (const qsizetype colon = text.indexOf(u':'); colon > 0) {
        unit = text.left(colon);
        text = text.mid(colon + 1);
    }
    return {unit, text.split(u'|')};
}
