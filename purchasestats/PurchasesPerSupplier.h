#pragma once
// Purchases per supplier: the quantity and value bought from each supplier of the
// signed-in company's default unit in every month of a period, every value converted
// into one currency at its own rate date before it is added; on request broken down by
// item or by materials family, each supplier then closing with its total row. A
// purchase counts only when the user may enter the company.
//
// Quantities and converted values are exact decimals, summed unrounded; only the shown
// texts are whole numbers.
#include "common/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class DbConnection;

enum class PurchaseSummary { Supplier = 0, Item = 1, Family = 2 };

struct PurchaseFilters {
    QString monthFrom;  // "YYYYMM"
    QString monthTo;
    QString supplierFrom = QStringLiteral("00000");
    QString supplierTo = QStringLiteral("99999");
    QString familyFrom;  // blank-padded to 10
    QString familyTo;
    QString itemFrom;  // blank-padded to 16
    QString itemTo;
};

// The months of the period that hold purchases, for the check before the main
// statement.
QString PurchaseMonthsProbeSql(const QString& company, const QString& unit, const QString& user,
                               const PurchaseFilters& filters);
// Whether the period holds any purchase (PurchaseMonthsProbeSql).
bool AnyPurchaseInPeriod(DbConnection& db, const QString& company, const QString& unit, const QString& user,
                         const PurchaseFilters& filters);
// The sums per key, month, rate date and currency, in key and month order.
QString PurchasesPerSupplierSql(const QString& company, const QString& unit, const QString& user,
                                const PurchaseFilters& filters, PurchaseSummary summary);
// The choosers: the suppliers with purchases in the unit, by name; the months with
// purchases as "YYYY/MM", newest first, in the dialect's substring and concatenation.
QString PurchaseSupplierChooserSql(const QString& company, const QString& unit);
QString PurchasePeriodChooserSql(const QString& company, const QString& unit, const QString& dialect);
// The material families' chooser, each family once, by family code.
QString PurchaseFamilyChooserSql();

// The "YYYYMM" keys of the months from `first` to `last`, both included.
QStringList PeriodMonthKeys(const QDate& first, const QDate& last);

enum class PurchaseRowKind { Row, SupplierTotal };
struct PurchaseRow {
    PurchaseRowKind kind = PurchaseRowKind::Row;
    QString code;      // supplier, item or family; the supplier on a total row
    QString supplier;  // the supplier the row belongs to
    std::vector<Decimal> quantities;  // per month of the period
    std::vector<Decimal> values;
    Decimal totalQuantity;
    Decimal totalValue;
};
struct PurchaseTotals {
    std::vector<Decimal> quantities;
    std::vector<Decimal> values;
    Decimal totalQuantity;
    Decimal totalValue;
};

// A value of a currency at a rate date ("YYYYMMDD") in the chosen currency.
using PurchaseConversion = std::function<Decimal(const QString& currency, const Decimal& value, const QString& date)>;

// The main statement's rows gathered into output rows, each handed to `sink` as it
// closes (with the breakdown, a supplier's total row after its last row). `totals`
// holds the grand sums gathered so far, also when the sink stops the read by raising.
// True when the statement returned a row.
bool ReadPurchasesPerSupplier(DbConnection& db, const QString& sql, PurchaseSummary summary,
                              const QStringList& monthKeys, const PurchaseConversion& convert,
                              PurchaseTotals& totals, const std::function<void(const PurchaseRow&)>& sink);
