#pragma once
// Stock coverage in days: for each item of the ranges, the available stock against the
// consumption of a window of 30 to 180 days, as the past coverage (how long the stock
// lasts at the past consumption's rate) and the forecast coverage (how long the stock
// and the expected receipts last at the rate of the reserved consumption). The
// statement and the rows it gives, as plain functions a test runs on a fixture.
//
// Coverages are worked out in exact decimals: a stock of millions against a consumption
// of thousandths gives its billions of days, never an overflow that would cut the list
// short.
#include "stockparams/StockAnalysis.h"

#include <optional>

// One statement, the same for every dialect: three SELECTs joined by UNION ALL, ordered
// by item, giving an item up to three rows: its past consumption (later than `today`
// moved back filters.months months, up to today), its expected receipts and its
// reserved consumption (both up to today moved forward as many months).
QString StockCoverageSql(const QString& company, const QString& unit, const StockQueryFilters& filters,
                         const QDate& today);

// A number typed in the workstation's form rounded to a whole number, halves away from
// zero; nothing when the text is not a number.
std::optional<Decimal> WholeNumber(const QString& text);

// Both bounds included.
struct CoverageRange {
    Decimal from;
    Decimal to;
    bool contains(const Decimal& days) const { return from <= days && days <= to; }
};

// stock × days ÷ consumption in whole days, halves away from zero; 0 without
// consumption.
Decimal CoverageDays(const Decimal& stock, const Decimal& consumption, int days);

struct CoverageItem {
    QString item;           // as read
    QString description;    // as read
    QString origin;         // procedência, as read
    QString unitOfMeasure;  // as read
    Decimal consumption;    // past consumption of the window
    Decimal reserved;       // reserved consumption up to the window's end
    Decimal available;      // available stock
    Decimal receipts;       // expected receipts up to the window's end
    Decimal pastCoverage;   // whole days, made positive
    Decimal forecastCoverage;  // whole days, with its sign
};

// The grid's columns: ten shown, then the hidden numeric keys the sorts use (the key of
// shown column c in column c + 9).
namespace CoverageCol {
enum {
    Item = 0, Consumption, Reserved, Available, Receipts, PastCoverage, ForecastCoverage, Description,
    UnitOfMeasure, Origin, Shown, KeyOffset = 9, Count = 16
};
}
QStringList CoverageCells(const CoverageItem& item);

// Runs the statement and sums each item's consecutive rows: an item with neither past
// nor reserved consumption is dropped, and so is one whose coverages lie outside the
// ranges; every kept item goes to `sink` in item order. True when the database returned
// rows, even if every item was dropped.
bool ReadStockCoverage(DbConnection& db, const QString& company, const QString& unit, const StockQueryFilters& filters,
                       const QDate& today, const CoverageRange& past, const CoverageRange& forecast,
                       const std::function<void(const CoverageItem&)>& sink);
