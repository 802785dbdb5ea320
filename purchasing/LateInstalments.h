#pragma once
// Late purchase-order instalments: the open instalments of a company's unit whose
// contractual date lies a band of days in the past, within ranges of order type,
// supplier, application, buyer and item. The statement is built here, once, from
// filters that have passed their checks; the days-late expression and the
// open-instalment condition are shared with the detail of one supplier's instalments.
#include "common/CodeRanges.h"
#include "common/Decimal.h"
#include "platform/Notice.h"

#include <QString>
#include <functional>
#include <optional>

class DbConnection;
class DbReader;

// The filters of one query as they were checked: texts cleared of apostrophes and
// padded to their widths, the day counts as integers.
struct LateInstalmentFilters {
    QString orderTypeFrom = QStringLiteral(" ");
    QString orderTypeTo = QStringLiteral("Z");
    QString supplierTypeFrom = QStringLiteral("F");
    QString supplierCodeFrom = QStringLiteral("00000");
    QString supplierTypeTo = QStringLiteral("T");
    QString supplierCodeTo = QStringLiteral("99999");
    QString applicationFrom = QString(15, u' ');
    QString applicationTo = QString(15, u'Z');
    QString buyerFrom = QStringLiteral("  ");
    QString buyerTo = QStringLiteral("ZZ");
    QString itemFrom = QString(16, u' ');
    QString itemTo = QString(16, u'Z');
    qint64 daysMin = 0;
    qint64 daysMax = 999999;
};

// Whole calendar days from the instalment's contractual date to `today` ("YYYYMMDD"),
// in the dialect's form: due today is 0, due later is negative.
QString DaysLateExpression(const QString& dialect, const QString& today);
// The order header and the instalment are not closed and more was ordered than
// accepted (received but not yet accepted still counts as open).
QString OpenInstalmentCondition();

// The list: 18 columns (TIPOEMPRESA ... LINHAOC), most days late first; each row is
// read by ReadLateInstalmentRow.
QString LateInstalmentsSql(const QString& dialect, const QString& company, const QString& unit,
                           const QString& today, const LateInstalmentFilters& filters);

// The ends of the item range, as a refusal names them.
enum class LateInstalmentField { ItemFrom, ItemTo };
// The ranges of the filters, as they stand once settled: the order-query pairs every
// purchase query shares (naming an OrderRangeField), then the item pair
// (kItemRangeRefused, about LateInstalmentField::ItemTo). An empty notice when all
// hold.
Notice CheckLateInstalmentRanges(const LateInstalmentFilters& filters);

// One instalment of the list, as its statement gives it (texts with their blanks).
struct LateInstalmentRow {
    QString supplierType, supplierCode, supplierName;
    QString orderType, order, application, item, description, unitOfMeasure, instalment;
    QString contractual, expected;  // stored "YYYYMMDD"
    Decimal daysLate, ordered, accepted;
    QString buyer, buyerName, line;
};
// The row the reader stands on. The texts are written over those `row` holds, so a walk
// that keeps one row allocates nothing per row for them.
void ReadLateInstalmentRow(const DbReader& reader, LateInstalmentRow& row);
// The list's rows as they come, each read into one row kept from record to record. True
// when any came.
bool ReadLateInstalments(DbConnection& db, const QString& dialect, const QString& company, const QString& unit,
                         const QString& today, const LateInstalmentFilters& filters,
                         const std::function<void(const LateInstalmentRow&)>& row);

// The list's grid: 17 columns shown, then the sort keys and the line.
namespace LateCol {
constexpr int SupplierType = 0, SupplierCode = 1, SupplierName = 2, OrderType = 3, Order = 4, Application = 5,
              Item = 6, Description = 7, UnitOfMeasure = 8, Instalment = 9, Contractual = 10, Expected = 11,
              DaysLate = 12, Ordered = 13, Accepted = 14, Buyer = 15, BuyerName = 16;
constexpr int Shown = 17;
constexpr int ContractualKey = 17, ExpectedKey = 18, DaysLateKey = 19, OrderedKey = 20, AcceptedKey = 21;
constexpr int Line = 22;
constexpr int Count = 23;
// A numeric title sorts on its key column.
constexpr int KeyOf(int shown) { return shown + 7; }
}  // namespace LateCol

// The cells of a row, all columns: codes and names as read, the dates "DD/MM/YYYY" (a
// stored value shorter than 8 as it stands), the days "###,###,##0", the quantities
// "###,###,##0.000"; the keys are the stored dates and the plain numbers ("########0",
// "########0.000"). The strings of `cells` are written over, as ReadLateInstalmentRow does.
void LateInstalmentCells(const LateInstalmentRow& row, QString (&cells)[LateCol::Count]);

// The choosers of the filter fields (CODIGO, NOME).
QString LateOrderTypeChooserSql(const QString& company, const QString& unit);
QString LateSupplierChooserSql(const QString& company, const QString& unit);
QString LateApplicationChooserSql(const QString& company, const QString& unit);
QString LateBuyerChooserSql(const QString& company, const QString& unit);

// A days box: the integer part (the largest whole number not above it) of a text that
// reads as a number, in the workstation's form ("12,7") or the plain one ("12.7");
// nothing for any other text.
std::optional<qint64> DaysIntegerPart(const QString& text);
// What a days box holds once left: the absolute value of its integer part; a text that
// is no number stays as typed.
QString DaysTextOnLeaving(const QString& text);

extern const QString kInvalidDays;      // "Número de dias inválido. Corrija e tente novamente."
extern const QString kDaysMaxBelowMin;  // "Número de dias máximo deverá ser maior ..."
