#pragma once
// Obsolete material: the items of the signed-in company and a unit that have stock on
// hand and whose last stock movement lies before a cut-off date, with the days since
// that movement, the forecast consumption up to a horizon ahead, the consumption of the
// same span back, the stock value and, on request, the products whose structure uses
// the item's current revision. The dates, statements and rows, as plain functions a
// test runs on a fixture database without a window.
//
// The main statement lists every item of the ranges; the items are filtered here (stock
// above zero, a real last-movement date before the cut-off). The consumption of the
// listed items and their products are read in one statement each for the whole run,
// limited in SQL to the items that may pass, rather than a statement per item.
#include "common/Decimal.h"
#include "inventory/InventoryRanges.h"
#include "platform/DbSession.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// The largest day count the two day fields take: a hundred years.
constexpr int kMaxObsoleteDays = 36500;

// A day field's text read as the screen keeps it: the absolute value of the greatest
// whole number not above the number typed (45,7 gives 45, −45,7 gives 46); nothing when
// the text is not a number.
std::optional<Decimal> WholeDayCount(const QString& text);

struct ObsoleteFilters {
    CodeRange family;  // padded to 10
    CodeRange item;    // padded to 16
    int minimumDays = 30;      // "Mínimo Obs. (dias)"
    int consumptionDays = 30;  // "Consumo (dias)"
    bool firm = true;          // "Firmes"
    bool planned = true;       // "Planejados"
    bool whereUsed = false;    // "Onde é consumido?"
};

// The dates of a query on `today`: a count that is a multiple of 30 is taken as that
// many calendar months (a day the month lacks becomes its last), any other as days.
struct ObsoleteDates {
    QDate today;
    QDate spanStart;  // today less the consumption span
    QDate spanEnd;    // today plus the consumption span
    QDate cutOff;     // today less the minimum
};
QDate MoveBy(const QDate& from, int days, int direction);
ObsoleteDates ObsoleteQueryDates(const QDate& today, const ObsoleteFilters& filters);

// The statements. The main one is the same for every dialect, ordered by family and item.
QString ObsoleteMaterialSql(const QString& company, const QString& unit, const ObsoleteFilters& filters);
// Per item that may pass: the forecast consumption of the boxes ticked up to the span's
// end (no lower bound), and the booked consumption after the span's start up to today.
QString ForecastConsumptionSql(const QString& company, const QString& unit, const ObsoleteFilters& filters,
                               const ObsoleteDates& dates);
QString PastConsumptionSql(const QString& company, const QString& unit, const ObsoleteFilters& filters,
                           const ObsoleteDates& dates);
// Per item that may pass: the products of the company and unit whose structure uses the
// item's current revision, by sequence, product and revision.
QString WhereUsedSql(const QString& company, const QString& unit, const ObsoleteFilters& filters,
                     const ObsoleteDates& dates);

// The last-movement date when the stored text, trimmed, is 8 characters naming a real
// date "YYYYMMDD" before the cut-off; else nothing.
std::optional<QDate> LastMovementBefore(QStringView stored, const QDate& cutOff);

struct WhereUsedRow {
    QString product;
    QString revision;
    QString description;
    QString origin;
    QString unitOfMeasure;
    Decimal quantity;
    QString quantityUnit;
};

struct ObsoleteItem {
    QString family;
    QString item;
    QString description;
    QString origin;
    QString unitOfMeasure;
    Decimal stock;
    QString lastMovement;  // as stored, "YYYYMMDD"
    int days = 0;          // from the last movement to today
    Decimal forecast;
    Decimal past;          // made positive
    Decimal value;
    std::vector<WhereUsedRow> uses;  // in where-used mode
};

// The grid's columns: twelve shown and six hidden sort keys (the key of shown column c,
// 6 to 11, in column c + 6).
namespace ObsoleteCol {
enum {
    Family = 0, Item, Revision, Description, Origin, UnitOfMeasure, Stock, Days, LastMovement, Forecast, Past,
    Value, StockKey, DaysKey, LastMovementKey, ForecastKey, PastKey, ValueKey, Count, Shown = StockKey,
    KeyOffset = 6
};
}
QStringList ObsoleteItemCells(const ObsoleteItem& item);
QStringList WhereUsedCells(const WhereUsedRow& row);

// What a failed consumption read leaves: the error, for the screen's box; the items
// then show 0 for what was not read.
struct ObsoleteRead {
    bool rowsCameBack = false;
    std::optional<AppError> consumptionError;
};

// The whole read: the consumption (and, in where-used mode, the products) first, then
// the main statement streamed, each item that passes into `sink` in its order. The
// main statement is read through `mainSource` (the screen's own connection where the
// dialect asks for one), the others through `db`.
ObsoleteRead ReadObsoleteMaterial(DbConnection& db, DbConnection& mainSource, const QString& company, const QString& unit,
                                  const ObsoleteFilters& filters, const ObsoleteDates& dates,
                                  const std::function<void(const ObsoleteItem&)>& sink);
