#pragma once
// Monthly purchasing statistics: six counts per month (quotations registered, orders
// issued, receiving notes, suppliers registered, late deliveries, deliveries with a
// quantity divergence), ready-made by the server one per company, unit and month
// (the suppliers per partner type and month, for every company), over a range of at
// most 120 months, with each row's total and its mean per month.
//
// Months are typed as "MM/YYYY" and worked with as the field's digits "MMYYYY" (a
// two-digit year takes its century by the pivot 90).
#include "platform/Notice.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

class DbConnection;

extern const QString kPeriodInvalid;    // "Período inválido, informe mês e ano"
extern const QString kMonthInvalid;     // "Mês inválido, formato incorreto."
extern const QString kPeriodNotLater;   // "Período de comparação deve ser maior ao período de consulta."
extern const QString kPeriodTooLong;    // "Período superior a 120 meses. Verifique e corrija"

// The count table holds no more months than this.
constexpr int kMaxStatisticsMonths = 120;
constexpr int kStatisticsRows = 6;

// The first day of the month the field's digits name, or an invalid date and the
// refusal (exclamation, no focus named): blank, a month outside "01" to "12", or no
// date.
Outcome<QDate> ReadMonthDigits(const QString& digits);
// "MMYYYY".
QString MonthDigits(const QDate& month);
// The months from `first` to `last`, both included (0 or less when `last` is earlier).
int MonthSpan(const QDate& first, const QDate& last);
// The month as its column title: "Janeiro/2005".
QString MonthTitle(const QDate& month);
// The field's digits through the report's "##/####": "012005" prints "1/2005".
QString ReportMonth(const QString& digits);

// The months of the working-day calendar as "YYYY/MM", the latest first.
QString PeriodChooserSql(const QString& dialect);
// The chooser leaves "YYYYMM" in the field's digits: month first again, "MMYYYY".
QString ChosenPeriodAsMonth(const QString& digits);

// The row labels of column 0, blanks around them as shown.
const std::array<QString, kStatisticsRows>& MonthlyRowLabels();
// The one statement that reads the six counts of every month of the range: the row
// (1 to 6), the month "YYYYMM" and the count.
QString MonthlyCountsSql(const QString& company, const QString& unit, const QDate& first, const QDate& last);

// The counts of `months` months from `first`, per row; a month a view has no row for,
// or whose count is NULL, counts 0.
struct MonthlyCounts {
    QDate first;
    int months = 0;
    std::array<std::vector<double>, kStatisticsRows> counts;
    int statements = 0;  // the statements the read sent to the database
};
MonthlyCounts ReadMonthlyCounts(DbConnection& db, const QString& company, const QString& unit, const QDate& first,
                                int months);

// The shown texts of a row: each month's count, the total and the mean per month.
QStringList MonthlyRowCells(const std::vector<double>& counts);

// The printed lines of one record: `label` left-justified in `labelWidth` characters,
// then each cell right-aligned in `cellWidth`; whenever the text has reached 155
// characters it is a line and the next one starts with `labelWidth` blanks; the rest
// makes the last line when it is not blank.
QStringList WrapReportRecord(const QString& label, const QStringList& cells, int labelWidth = 35,
                             int cellWidth = 15);
// Digits through a report's digit mask such as "##/##/####" or "##/####": laid from
// the right, leading zeros dropped ("05012005" prints 5/01/2005, "012005" 1/2005).
QString DigitMask(const QString& digits, const QString& mask);
