#include "freight/FreightExpenseQueries.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "freight/FreightRecords.h"

#include <QDate>

const QString kFreightCompanyRangeRefused = QStringLiteral("Empresa inicial deve ser menor ou igual a final.");
const QString kFreightUnitRangeRefused = QStringLiteral("Unidade inicial deve ser menor ou igual a final.");
const QString kFreightNoteRangeRefused = QStringLiteral("Número da NRM inicial deve ser menor ou igual a final.");
const QString kQueryDateInvalid = QStringLiteral("Data inválida, formato incorreto");
const QString kQueryDateFinalBefore = QStringLiteral("Data Final deve ser maior ou igual a data inicial");

QString RangeBoxText(const QString& typed, int width) { return PadOrCut(QuotesToSpaces(typed), width); }

QString RangeNameText(const QString& typed, int width) { return PadOrCut(typed, width); }

QString RangeNoteText(const QString& typed)
{
    return (QString(FreightWidth::ReceivingNote, u'0') + QuotesToSpaces(typed)).right(FreightWidth::ReceivingNote);
}

Outcome<QString> CheckQueryDate(const QString& digits)
{
    const QString trimmed = digits.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QString expanded = ExpandYearDdmmyy(trimmed);
    // Laid out as "00/00/0000": fewer digits are zeros on the left, more are no date.
    const QDate date =
        expanded.size() > 8 ? QDate() : ParseDate(PadLeftZeros(expanded, 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        return {QString(), Refusal(kQueryDateInvalid)};
    return FormatDate(date, QStringLiteral("DDMMYYYY"));
}

bool QueryDateBefore(const QString& finalDdmmyyyy, const QString& initialDdmmyyyy)
{
    return ParseDate(finalDdmmyyyy, QStringLiteral("DDMMYYYY")) < ParseDate(initialDdmmyyyy, QStringLiteral("DDMMYYYY"));
}

QString DocumentDateBound(const QString& column, const QString& ddmmyyyy, bool upper, const QString& dialect)
{
    const QString literal =
        SqlDateTimeLiteral(ddmmyyyy + (upper ? QStringLiteral("235959") : QStringLiteral("000000")), dialect);
    if (!literal.isEmpty())
        return QStringLiteral(" AND ") + column + (upper ? QStringLiteral(" <= ") : QStringLiteral(" >= ")) + literal +
               (upper ? QStringLiteral("  ") : QStringLiteral(" "));
    // No date-time literal on this dialect: the whole days by their dates.
    if (!upper)
        return QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + SqlDateLiteral(ddmmyyyy, dialect) + u' ';
    const QDate next = ParseDate(ddmmyyyy, QStringLiteral("DDMMYYYY")).addDays(1);
    return QStringLiteral(" AND ") + column + QStringLiteral(" < ") +
           SqlDateLiteral(FormatDate(next, QStringLiteral("DDMMYYYY")), dialect) + QStringLiteral("  ");
}

QString ReportDateDigits(const QString& ddmmyyyy)
{
    // The digits as a number: its leading zeros, and the separators before its first
    // digit, are not shown.
    QString digits = ddmmyyyy.trimmed();
    while (digits.startsWith(u'0'))
        digits.remove(0, 1);
    const QString mask = QStringLiteral("##/##/####");
    QString shown;
    qsizetype d = digits.size() - 1;
    for (qsizetype m = mask.size() - 1; m >= 0 && d >= 0; --m) {
        if (mask[m] == u'#')
            shown.prepend(digits[d--]);
        else
            shown.prepend(mask[m]);
    }
    return shown;
}

QString ReportDateFilter(const QString& label, const QString& initialDdmmyyyy, const QString& finalDdmmyyyy)
{
    const bool from = !initialDdmmyyyy.trimmed().isEmpty();
    const bool to = !finalDdmmyyyy.trimmed().isEmpty();
    if (from && to)
        return label + QStringLiteral(" DE: ") + ReportDateDigits(initialDdmmyyyy) + QStringLiteral(" ATÉ ") +
               ReportDateDigits(finalDdmmyyyy);
    if (from)
        return label + QStringLiteral(" A PARTIR DE: ") + ReportDateDigits(initialDdmmyyyy);
    if (to)
        return label + QStringLiteral(" ATÉ: ") + ReportDateDigits(finalDdmmyyyy);
    return label + QStringLiteral(": TODAS ");
}

QString FreightCompanyChooserSql()
{
    return QStringLiteral("SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY 1");
}

QString FreightUnitChooserSql(const QString& initialCompany, const QString& finalCompany)
{
    return QStringLiteral("SELECT UNIDADE AS CODIGO, EMPRESA AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA >= ") +
           SqlQuoted(QuotesToSpaces(initialCompany)) + QStringLiteral(" AND EMPRESA <= ") +
           SqlQuoted(QuotesToSpaces(finalCompany)) + QStringLiteral(" ORDER BY 1");
}
