#pragma once
// Material without application: the items in the stock of the signed-in company and a
// unit that appear in no product structure, neither as a product nor as a component
// (in any revision), whatever their stock, zero and negative included; with their
// procedência, stock and destination. The statement and the rows it gives, as plain
// functions a test runs on a fixture database without a window.
#include "common/Decimal.h"
#include "inventory/InventoryRanges.h"
#include "platform/DbSession.h"

#include <QHash>
#include <QStringList>
#include <functional>

// The ranges after the screen's check: family 10, item 16, procedência 1 and
// destination 2 characters.
struct UnappliedFilters {
    CodeRange family;
    CodeRange item;
    CodeRange origin;
    CodeRange destination;
};

// One statement for every dialect, ordered by family, then item code.
QString UnappliedMaterialSql(const QString& company, const QString& unit, const UnappliedFilters& filters);
// The destinations' chooser: code and description of every destination, by code.
QString DestinationChooserSql();

// The grid's columns: eight shown and the stock's hidden sort key.
namespace UnappliedCol {
enum {
    Family = 0, Item, Description, Origin, UnitOfMeasure, Stock, Destination, DestinationName, StockKey, Count,
    Shown = StockKey
};
}

// A row as read, its texts valid until the next row.
struct UnappliedRow {
    QStringView family;
    QStringView item;
    QStringView description;
    QStringView origin;
    QStringView unitOfMeasure;
    Decimal stock;
    QStringView destination;
    const QString* destinationName;  // the short name; one blank when not registered
};

// The destination names of one run: each code is looked up once (`lookup` gives its
// short name), however many rows carry it.
class DestinationNames {
public:
    explicit DestinationNames(std::function<QString(const QString& code)> lookup) : lookup_(std::move(lookup)) {}
    const QString& name(QStringView code);

private:
    std::function<QString(const QString&)> lookup_;
    QHash<QString, QString> names_;
};

// Streams the statement's rows into `sink` in its order; true when any row came back.
bool ReadUnappliedMaterial(DbConnection& db, const QString& company, const QString& unit, const UnappliedFilters& filters,
                           DestinationNames& names, const std::function<void(const UnappliedRow&)>& sink);

// The cells of a row as the grid shows them (UnappliedCol::Count texts).
QStringList UnappliedCells(const UnappliedRow& row);
// The stock shown and its sort key.
QString UnappliedStockText(const Decimal& stock);
QString UnappliedStockKey(const Decimal& stock);
