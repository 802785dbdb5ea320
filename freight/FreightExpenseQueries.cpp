/*
 * Turns what is typed in the freight-expense boxes into fixed-width range values, checked dates
 * and SQL text, and words the date filter of the reports. No statement is run and no screen is
 * touched here: a caller gets the text or the refusal and acts on it. CheckQueryDate comes first
 * for a date, since the comparison and the SQL bounds rely on the eight digits it hands back. The
 * CT-e choosers differ in columns, table and order but share one builder, so the permission join
 * is written once.
 */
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

// Both ends of a range come out equally long: "AB" at width 8 is "AB" and six blanks.
QString RangeBoxText(const QString& typed, int width) { return PadOrCut(QuotesToSpaces(typed), width); }

QString RangeNameText(const QString& typed, int width) { return PadOrCut(typed, width); }

QString RangeNoteText(const QString& typed)
{
    // Ten zeros go in front before the cut, so right() has at least ten characters to keep. A
    // value already in this form comes back unchanged, so the function may be applied twice.
    return (QString(FreightWidth::ReceivingNote, u'0') + QuotesToSpaces(typed)).right(FreightWidth::ReceivingNote);
}

Outcome<QString> CheckQueryDate(const QString& digits)
{
    const QString trimmed = digits.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // The year is completed before the zeros are added: "010224" padded first would read
    // "00010224", with day 00.
    const QString expanded = ExpandYearDdmmyy(trimmed);
    // Laid out as "00/00/0000": fewer digits are zeros on the left, more are no date.
    const QDate date =
        expanded.size() > 8 ? QDate() : ParseDate(PadLeftZeros(expanded, 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        return {QString(), RefusalAt(kQueryDateInvalid, QString())};
    // Rebuilt from the parsed date, so the caller gets eight digits however few were typed.
    return FormatDate(date, QStringLiteral("DDMMYYYY"));
}

bool QueryDateBefore(const QString& finalDdmmyyyy, const QString& initialDdmmyyyy)
{
    // Compared as dates because the text would mislead: "02012024" sorts after "01022024" but is
    // the earlier day. Equal days are not "before", so a one-day range passes. Neither side may be
    // blank; CheckFreightFinalDateBox sees to that before it calls.
    return ParseDate(finalDdmmyyyy, QStringLiteral("DDMMYYYY")) < ParseDate(initialDdmmyyyy, QStringLiteral("DDMMYYYY"));
}

// `column` enters the statement unquoted, so it must be a column name from the code, and the date
// must already have passed its check.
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
    // A date literal means the start of its day, so "<=" the final day would drop what happened
    // later that day. 31012024 becomes "<" 01022024, and addDays carries over month and year ends.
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
    // Filled from the right, so a lost leading zero does not shift month and year: "5012024"
    // places 2024, "/", 01, "/", 5. The loop ends when the digits run out, which leaves no
    // separator in front, and a blank date gives an empty text.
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
    // Both dates are tested first, because each single test below would hold for that case too.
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
    // The view also carries the units, so DISTINCT folds the rows of one company into one.
    return QStringLiteral("SELECT DISTINCT EMPRESA AS CODIGO, NOMEABREV AS NOME FROM VIEWEMPUNIDS ORDER BY 1");
}

QString FreightUnitChooserSql(const QString& initialCompany, const QString& finalCompany)
{
    return QStringLiteral("SELECT UNIDADE AS CODIGO, EMPRESA AS NOME FROM VIEWEMPUNIDS WHERE EMPRESA >= ") +
           SqlQuoted(QuotesToSpaces(initialCompany)) + QStringLiteral(" AND EMPRESA <= ") +
           SqlQuoted(QuotesToSpaces(finalCompany)) + QStringLiteral(" ORDER BY 1");
}

namespace {
// The company and unit ranges of a chooser on `table`, the boxes as typed (apostrophes
// to blanks), and the user's permission for the company.
QString PermittedRangeConditions(const QString& table, const QString& companyFrom, const QString& companyTo,
                                 const QString& unitFrom, const QString& unitTo, const QString& user)
{
    // The equality with PERMISSAQX.CODIGOEMP is the join: without it, a note would pair with every
    // permission row of the user, whatever its company. The caller's FROM must therefore name both
    // `table` and PERMISSAQX.
    return QStringLiteral("WHERE ") + table + QStringLiteral(".EMPRESA >= ") + SqlQuoted(QuotesToSpaces(companyFrom)) +
           QStringLiteral(" AND  ") + table + QStringLiteral(".EMPRESA <= ") + SqlQuoted(QuotesToSpaces(companyTo)) +
           QStringLiteral(" AND  ") + table + QStringLiteral(".UNIDADE >= ") + SqlQuoted(QuotesToSpaces(unitFrom)) +
           QStringLiteral(" AND  ") + table + QStringLiteral(".UNIDADE <= ") + SqlQuoted(QuotesToSpaces(unitTo)) +
           QStringLiteral(" AND  ") + table + QStringLiteral(".EMPRESA = PERMISSAQX.CODIGOEMP ") +
           QStringLiteral(" AND  PERMISSAQX.MATRICULA = ") + SqlQuoted(user) + u' ';
}

// A chooser over `table`'s notes within the ranges and the user's companies.
QString PermittedChooserSql(const QString& columns, const QString& table, const QString& order,
                            const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                            const QString& unitTo, const QString& user)
{
    // `order` is a position in the select list, so it holds for whichever columns are passed in.
    return QStringLiteral("SELECT DISTINCT ") + columns + QStringLiteral(" FROM ") + table +
           QStringLiteral(", PERMISSAQX ") +
           PermittedRangeConditions(table, companyFrom, companyTo, unitFrom, unitTo, user) +
           QStringLiteral(" ORDER BY ") + order + u' ';
}
}  // namespace

QString CteNoteChooserSql(const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                          const QString& unitTo, const QString& user)
{
    return PermittedChooserSql(QStringLiteral("InfoDadosNRMCTE.NUM_NRM AS CODIGO, InfoDadosNRMCTE.NOMETRANSP AS NOME"),
                               QStringLiteral("InfoDadosNRMCTE"), QStringLiteral("1 DESC"), companyFrom, companyTo,
                               unitFrom, unitTo, user);
}

QString CteKeyChooserSql(const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                         const QString& unitTo, const QString& user)
{
    // A CT-e spread over several receiving notes has one row per note; DISTINCT lists its key once
    // for each carrier name.
    return PermittedChooserSql(
        QStringLiteral("InfoDadosNRMCTE.CHAVE_CTE AS CODIGO, InfoDadosNRMCTE.NOMETRANSP AS NOME"),
        QStringLiteral("InfoDadosNRMCTE"), QStringLiteral("1 DESC"), companyFrom, companyTo, unitFrom, unitTo, user);
}

QString CteExpenseTypeChooserSql(const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                                 const QString& unitTo, const QString& user)
{
    // Types are read from the expense lines, not from the type table, so imported component names
    // that match no type can be chosen too. The constant blank keeps the Codigo, Nome pair of
    // columns.
    return PermittedChooserSql(QStringLiteral("InfoDadosDespNRMCTE.TIPO_DESPESA AS CODIGO, ' ' AS NOME"),
                               QStringLiteral("InfoDadosDespNRMCTE"), QStringLiteral("1"), companyFrom, companyTo,
                               unitFrom, unitTo, user);
}
