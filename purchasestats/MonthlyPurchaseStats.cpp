/*
 * Takes a month range from typed digits to printed lines. ReadMonthDigits turns the digits into a
 * date, and ReadMonthlyCounts sends the single statement of MonthlyCountsSql and files its records
 * into a table of statistics rows by months. MonthlyRowCells then makes a row's texts, which
 * WrapReportRecord breaks into report lines. The views, the labels, the LINHA numbers and the
 * count vectors share one row order, so a change to one of them must be made in the others.
 */
#include "purchasestats/MonthlyPurchaseStats.h"

#include "common/Decimal.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"

const QString kPeriodInvalid = QStringLiteral("Período inválido, informe mês e ano");
const QString kMonthInvalid = QStringLiteral("Mês inválido, formato incorreto.");
const QString kPeriodNotLater = QStringLiteral("Período de comparação deve ser maior ao período de consulta.");
const QString kPeriodTooLong = QStringLiteral("Período superior a 120 meses. Verifique e corrija");

namespace {
// A line is closed once its text is longer than this: with a 35-character label and 15-character
// cells, the eighth cell brings it to 155 and ends it.
constexpr int kLineWidth = 154;

// Position r here is LINHA r + 1 in the statement, index r in the counts and the label at r in
// MonthlyRowLabels.
const char16_t* const kViews[kStatisticsRows] = {u"VIEWQXNROCOTITEM", u"VIEWQXNROOCEMIT",  u"VIEWQXNRONRMEMIT",
                                                 u"VIEWQXNROEMPCAD",  u"VIEWQXNRONRMOCDT", u"VIEWQXNRONRMOCQT"};
constexpr int kSuppliersRow = 3;  // 0-based: read for every company

QString YearMonth(const QDate& d) { return d.toString(QStringLiteral("yyyyMM")); }
}  // namespace

Outcome<QDate> ReadMonthDigits(const QString& digits)
{
    if (digits.trimmed().isEmpty())
        return {QDate(), Refusal(kPeriodInvalid)};
    const QString month = digits.left(2);
    // Compared as text, not as numbers: a leading blank sorts before "0" and is refused, while
    // something like "0A" lies between the limits and is left to the date parse below.
    if (month < QStringLiteral("01") || month > QStringLiteral("12"))
        return {QDate(), Refusal(kMonthInvalid)};
    // The field has no day, so 01 goes in front to let the month parse as a full date.
    const QString day = ExpandYearDdmmyy(QStringLiteral("01") + ExpandYearMmyy(digits));
    // Laid out as "00/00/0000": fewer digits are zeros on the left.
    const QDate date = ParseDate(PadLeftZeros(day, 8), QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        return {QDate(), Refusal(kPeriodInvalid)};
    return date;
}

QString MonthDigits(const QDate& month) { return month.toString(QStringLiteral("MMyyyy")); }

int MonthSpan(const QDate& first, const QDate& last)
{
    // Days play no part: November 2004 to February 2005 is 12 + 2 - 11 + 1 = 4.
    return (last.year() - first.year()) * 12 + last.month() - first.month() + 1;
}

QString MonthTitle(const QDate& month) { return MonthNamePt(month) + u'/' + QString::number(month.year()); }

QString ReportMonth(const QString& digits) { return DigitMask(digits, QStringLiteral("##/####")); }

// Fills the mask from its right end: "012005" loses its zero, 2005 takes the last four places, the
// slash follows because a digit is left, and the 1 gives "1/2005".
QString DigitMask(const QString& digits, const QString& mask)
{
    QString number = digits.trimmed();
    while (number.startsWith(u'0'))
        number.remove(0, 1);
    // Blank or all-zero input still prints one zero.
    if (number.isEmpty())
        number = QStringLiteral("0");
    QString out;
    qsizetype next = number.size();
    for (qsizetype i = mask.size(); i-- > 0;) {
        if (mask[i] == u'#') {
            if (next == 0)
                break;
            out.prepend(number[--next]);
        } else {
            // A separator goes in only while digits remain to its left, so "2005" does not become
            // "/2005".
            if (next == 0)
                break;
            out.prepend(mask[i]);
        }
    }
    // Digits the mask has no room for go in front.
    return number.left(next) + out;
}

QString PeriodChooserSql(const QString& dialect)
{
    const bool plus = dialect == u"SQLSERVER" || dialect == u"SYBASESRV";
    // CODIGO has the year first, so descending text order is also latest month first.
    return (plus ? QStringLiteral(" SELECT DISTINCT SUBSTRING(ACALE_DATA,1,4)+'/'+SUBSTRING(ACALE_DATA,5,2) AS CODIGO, "
                                  "' ' AS NOME ")
                 : QStringLiteral(" SELECT DISTINCT SUBSTR(ACALE_DATA,1,4)||'/'||SUBSTR(ACALE_DATA,5,2) AS CODIGO, "
                                  "' ' AS NOME ")) +
           QStringLiteral(" FROM CPRACALE ") + QStringLiteral(" ORDER BY 1 DESC");
}

// "200501" becomes "01" + "2005".
QString ChosenPeriodAsMonth(const QString& digits) { return digits.mid(4, 2) + digits.left(4); }

const std::array<QString, kStatisticsRows>& MonthlyRowLabels()
{
    static const std::array<QString, kStatisticsRows> labels = {
        QStringLiteral(" COTAÇÕES REGISTRADAS NO MÊS "),     QStringLiteral(" OCS EMITIDAS NO MÊS "),
        QStringLiteral(" NRMS RECEBIDAS NO MÊS "),           QStringLiteral(" FORNECEDORES CADASTRADOS NO MÊS "),
        QStringLiteral(" ENTREGAS COM ATRASO "),             QStringLiteral(" ENTREGAS COM DIVERGÊNCIA DE QTDES. "),
    };
    return labels;
}

QString MonthlyCountsSql(const QString& company, const QString& unit, const QDate& first, const QDate& last)
{
    // One read per view over the whole range; a view holding more than one row for a
    // month counts its lowest, as reading its first row in count order would.
    const QString range = QStringLiteral("  AND  MES BETWEEN ") + SqlQuoted(YearMonth(first)) +
                          QStringLiteral(" AND ") + SqlQuoted(YearMonth(last)) + QStringLiteral(" ");
    QString sql;
    for (int r = 0; r < kStatisticsRows; ++r) {
        if (r > 0)
            sql += QStringLiteral(" UNION ALL ");
        // LINHA tells the reader which view a record came from once the six reads are joined.
        sql += QStringLiteral(" SELECT ") + QString::number(r + 1) +
               QStringLiteral(" AS LINHA, MES, MIN(NROREGISTROS) AS VALORV FROM ") + QString::fromUtf16(kViews[r]) +
               u' ';
        // The supplier view is narrowed by partner type in place of company and unit.
        if (r == kSuppliersRow)
            sql += QStringLiteral(" WHERE TIPOEMPRESA = 'F' ");
        else
            sql += QStringLiteral(" WHERE EMPRESA = ") + SqlQuoted(company) + QStringLiteral(" ") +
                   QStringLiteral("  AND  UNIDADE = ") + SqlQuoted(unit) + QStringLiteral(" ");
        sql += range + QStringLiteral(" GROUP BY MES ");
    }
    return sql + QStringLiteral(" ORDER BY 1, 2 ");
}

MonthlyCounts ReadMonthlyCounts(DbConnection& db, const QString& company, const QString& unit, const QDate& first,
                                int months)
{
    MonthlyCounts result;
    result.first = first;
    // The count table never holds more than its months, whatever the caller asks.
    result.months = qBound(0, months, kMaxStatisticsMonths);
    // Sized before the first return, so the vectors have their full length even when no record
    // comes back.
    for (auto& row : result.counts)
        row.assign(size_t(result.months), 0.0);
    if (result.months == 0)
        return result;
    // The first month counts too: 12 months from January end in December, 11 months later.
    const QDate last = first.addMonths(result.months - 1);
    DbReader record = db.read(MonthlyCountsSql(company, unit, first, last));
    ++result.statements;
    if (record.eof())
        return result;
    const int cRow = record.col(u"LINHA"), cMonth = record.col(u"MES"), cCount = record.col(u"VALORV");
    for (; !record.eof(); record.moveNext()) {
        // LINHA starts at 1, the table at 0.
        const int r = int(record.number(cRow)) - 1;
        const QStringView mes = record.textView(cMonth);
        bool okYear = false, okMonth = false;
        const int year = mes.left(4).toInt(&okYear), month = mes.mid(4, 2).toInt(&okMonth);
        if (r < 0 || r >= kStatisticsRows || !okYear || !okMonth)
            continue;
        // With a range from November 2004, "200502" gives 12 + 2 - 11 = 3, the fourth slot.
        const int m = (year - first.year()) * 12 + month - first.month();
        if (m < 0 || m >= result.months)
            continue;
        // A NULL count leaves the slot at the 0 it was filled with.
        if (!record.isNull(cCount))
            result.counts[size_t(r)][size_t(m)] = ToNumberDb(record.number(cCount));
    }
    return result;
}

QStringList MonthlyRowCells(const std::vector<double>& counts)
{
    const QString countPattern = QStringLiteral("##,###,##0");
    QStringList cells;
    cells.reserve(qsizetype(counts.size()) + 2);
    Decimal total;
    for (double c : counts) {
        const Decimal count(c);
        total += count;
        cells << FormatNumber(count, countPattern);
    }
    cells << FormatNumber(total, countPattern);
    // Months with a count of 0 still divide the total; an empty row gets a mean of 0 instead of a
    // division by zero.
    const double mean = counts.empty() ? 0.0 : total.toDouble() / double(counts.size());
    cells << FormatNumber(Decimal(mean), QStringLiteral("##,###,##0.00"));
    return cells;
}

QStringList WrapReportRecord(const QString& label, const QStringList& cells, int labelWidth, int cellWidth)
{
    QStringList lines;
    QString text = PadRight(label, labelWidth);
    for (const QString& cell : cells) {
        text += RightAlign(cell, cellWidth);
        // Tested after the cell is added, so a cell is not split between two lines.
        if (text.size() > kLineWidth) {
            lines << text;
            text = QString(labelWidth, u' ');
        }
    }
    // When the last cell has just closed a line, only the indent is left and no blank line is
    // added.
    if (!text.trimmed().isEmpty())
        lines << text;
    return lines;
}
