#pragma once
// Stock against its parameters, item by item within material families: the statements
// the analysis runs and the grid rows it derives, as plain functions a test runs on a
// fixture database without a window. The filters, the window of months and the reading
// of quantities here are shared with the stock coverage (StockCoverage.h).
//
// Every statement is limited to the company and the unit given (GetSystemUnit, read by
// the screen once). Typed codes are cleared of apostrophes here as well; the unit, read
// from the database, enters its literal with apostrophes doubled. Dates are compared as
// "YYYYMMDD" texts, so one text serves every dialect.
#include "common/Decimal.h"
#include "platform/DbSession.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// ---- What both stock queries share ------------------------------------------------

// The filters as the screens hold them after their checks.
struct StockQueryFilters {
    QString familyFrom;  // material family (commodity code), padded to 10
    QString familyTo;
    QString originFrom;  // procedência, padded to 1
    QString originTo;
    int months = 1;      // the window: 1 for the option "30" up to 6 for "180"
    bool firm = true;    // "Firmes": reserved consumption of firm documents
    bool planned = true; // "Planejados": reserved consumption of planned documents
};

// The window options' captions "30" to "180"; option k stands for k + 1 months and, in
// the coverage, for the divisor of its caption.
const QStringList& WindowOptionCaptions();

// A date as the views hold it: "YYYYMMDD", and that text as a literal.
QString DateKey(const QDate& date);
QString DateKeyLiteral(const QDate& date);

// Pieces of the statements: " T.EMPRESA = <company> AND T.UNIDADE = <unit>", and the
// family and procedência ranges on ENGAITCD and ENGAITDT, each starting " AND".
QString CompanyUnitScope(const QString& table, const QString& company, const QString& unit);
QString FamilyRange(const StockQueryFilters& filters);
QString OriginRange(const StockQueryFilters& filters);

// The reserved consumption the boxes ask for: SUM of the firm, the planned or both.
QString ReservedConsumptionSum(const StockQueryFilters& filters);

// The F2 choosers of the family and procedência boxes.
QString MaterialFamilyChooserSql();
QString StockProcedenciaChooserSql();

// A quantity of a result as the screens compute with it: read as a number (NULL is 0),
// at the 3 decimals the ERP holds quantities with, so that sums carry no binary noise
// into a comparison or a division.
Decimal QuantityAt(const DbReader& row, int column);

// ---- The analysis -----------------------------------------------------------------

// The main statement: per item with stock parameters and consumption rows in the
// window (later than `base` moved back filters.months months, up to `base`), its stock,
// lead times, lots and limits with the sums of the window; ordered by family and item.
QString StockAnalysisSql(const QString& company, const QString& unit, const StockQueryFilters& filters,
                         const QDate& base);
// The last order of every item of the ranges up to the base date, in one statement:
// per item and kind of order the latest date, latest first. Two kinds on the same date
// come in the order of their codes, so the same item always shows the same order.
QString LastOrderSql(const QString& company, const QString& unit, const StockQueryFilters& filters,
                     const QDate& base);
// The names of the material families of the range, in one statement.
QString FamilyNamesSql(const StockQueryFilters& filters);

// "OC - 20/03/2024": the kind of order and its "YYYYMMDD" date as "DD/MM/YYYY"; one
// blank when there is no date.
QString LastOrderText(const QString& origin, const QString& date);

// The available stock less the reserved consumption against the item's limits.
enum class StockFlag { BelowMinimum, AtReorderPoint, AboveMaximum, Normal };
StockFlag FlagStock(const Decimal& available, const Decimal& reserved, const Decimal& minimum,
                    const Decimal& reorderPoint, const Decimal& maximum);
// The colour of a flag as a &HBBGGRR number: red, yellow, cyan; Normal gives none (0).
quint32 FlagColor(StockFlag flag);

// The grid's 16 columns.
namespace AnalysisCol {
enum {
    Item = 0, Origin, UnitOfMeasure, LeadTime, Available, Receipts, Reserved, Consumption, Minimum, ReorderPoint,
    Maximum, EconomicLot, MaximumLot, OrderMultiple, LastOrder, Description, Count
};
}

struct StockAnalysisRow {
    enum class Kind { FamilyHeader, Item, Separator };
    Kind kind = Kind::Item;
    QStringList cells;  // AnalysisCol::Count texts, as the grid shows them
    StockFlag flag = StockFlag::Normal;  // of an item row
};

// The whole read, row by row into `sink`: the family names and the last orders first
// (one statement each), then the main statement streamed, with a family header before
// each family's items and a separator row before every header but the first.
void ReadStockAnalysis(DbConnection& db, const QString& company, const QString& unit, const StockQueryFilters& filters,
                       const QDate& base, const std::function<void(const StockAnalysisRow&)>& sink);
