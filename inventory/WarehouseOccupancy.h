#pragma once
// Warehouse occupancy over six months: the weight, volume or area that the stock of the
// signed-in company and a unit took up in its locations at seven checkpoints (180, 150,
// 120, 90, 60, 30 and 0 days before today), summed by location, family or item, or by
// location and family or location and item with a subtotal per location. The
// statements and the rows they give, as plain functions a test runs on a fixture
// database without a window.
#include "common/Decimal.h"
#include "inventory/InventoryRanges.h"
#include "platform/DbSession.h"

#include <QDate>
#include <QHash>
#include <QStringList>
#include <array>
#include <functional>

namespace OccupancySummary {
enum { Location = 0, Family, Item, LocationFamily, LocationItem, Count };
}
namespace OccupancyMeasure {
enum { Weight = 0, Volume, Area, Count };
}
// The summaries by location and family or item, with a subtotal row per location.
inline bool IsGroupedSummary(int summary) { return summary >= OccupancySummary::LocationFamily; }

// The ranges after the screen's check (location 10, group 20, family 10 and
// procedência 1 characters), the summary and the measure.
struct OccupancyFilters {
    CodeRange location;
    CodeRange group;
    CodeRange family;
    CodeRange origin;
    int summary = OccupancySummary::Item;
    int measure = OccupancyMeasure::Weight;
};

// Whether any view row counts, one location per row; and the main statement, one row
// per group (xParam, xParam1, xDesc, QUANTIDADE180 ... QUANTIDADE0). Both the same for
// every dialect.
QString OccupancyExistsSql(const QString& company, const QString& unit, const OccupancyFilters& filters);
QString OccupancyMainSql(const QString& company, const QString& unit, const OccupancyFilters& filters);

// The choosers of the company's and unit's locations, by code: each location with its
// description, and each location group (blank names).
QString LocationChooserSql(const QString& company, const QString& unit);
QString LocationGroupChooserSql(const QString& company, const QString& unit);

// The seven month titles, six months back to the current month: "Fevereiro/2026".
QStringList OccupancyMonthTitles(const QDate& today);

// The grid's columns: the two keys, the seven checkpoints, the description, and the
// checkpoints' hidden sort keys (the key of column c, 2 to 8, in column c + 8).
namespace OccupancyCol {
enum { Key = 0, Key2, Month = 2, Description = 9, Shown = 10, KeyOffset = 8, Count = 17 };
}
using OccupancySums = std::array<Decimal, 7>;

// A row as the grid shows it; its texts, right-trimmed, are valid until the next row.
struct OccupancyRow {
    enum class Kind { Detail, Subtotal, Separator };
    Kind kind = Kind::Detail;
    QStringView key;
    QStringView key2;  // summaries by location and family or item
    QStringView description;
    OccupancySums sums;
};
QString OccupancyQuantity(const Decimal& value);  // "##,###,##0.000"
// The hidden sort key of a shown quantity: the same digits without the thousands
// separators ("#######0.000").
QString OccupancyQuantityKey(const QString& shown);
// The same two texts appended to a buffer a fill keeps from row to row.
void AppendOccupancyQuantity(QString& out, const Decimal& value);
void AppendOccupancyQuantityKey(QString& out, const Decimal& value);
// One detail row's seven quantities read back from their hidden keys ("22,000") and
// added to `totals`, a key that is not a number adding 0: the totals of a grid that
// filled up before the end count the rows it holds, as they hold them.
void AddOccupancyKeys(OccupancySums& totals, const std::array<QString, 7>& keys);

// The names the rows show, looked up as the screen's lookups give them: a location's
// (company, unit and location) and a family's full name. Each is asked once per code.
struct OccupancyNames {
    std::function<QString(const QString& location)> location;
    std::function<QString(const QString& family)> family;
};

// The descriptions of the unit's locations in the filters' location range, as read
// (blanks and all), keyed by the location without its trailing blanks: one statement
// for the names of the many locations a summary shows, where one read each would cost
// a round trip each on a server. A location with no row or a NULL description is not
// in it; the caller asks the single lookup for those.
QString OccupancyLocationNamesSql(const QString& company, const QString& unit, const OccupancyFilters& filters);
QHash<QString, QString> ReadOccupancyLocationNames(DbConnection& db, const QString& company, const QString& unit,
                                                   const OccupancyFilters& filters);

// Reads the main statement through `db` and hands every row to `sink` in order: the
// details, and in the grouped summaries a subtotal row after each location's rows with
// an empty row between locations. `totals` gets the grand totals of the rows handed on
// (also when a full grid stops the read). True when the statement returned rows.
bool ReadOccupancy(DbConnection& db, const QString& company, const QString& unit, const OccupancyFilters& filters,
                   const OccupancyNames& names, const std::function<void(const OccupancyRow&)>& sink,
                   OccupancySums& totals);
