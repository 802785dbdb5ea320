#pragma once
// The stock-parameter record (ADMAPEST) of an item in the signed-in company and the
// default unit: how its fourteen parameters are read, shown and checked, and the one
// statement that writes them with their log row. Plain functions with no window, so
// the screens that edit, show or copy the record share them and a test runs them on a
// fixture database.
#include "common/Decimal.h"
#include "platform/Notice.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;
class DbReader;

// Item codes are keys of 16 characters.
constexpr int kItemCodeWidth = 16;

// Display forms.
extern const QString kQuantityPattern;       // "##,###,##0.000"
extern const QString kLoadedReorderPattern;  // "##0.000": the reorder point as a record loads
extern const QString kResidualPattern;       // "#0.00"
extern const QString kDaysPattern;           // "#,##0"

// A typed item code as it enters a key: apostrophes turned into blanks, blank-padded
// or cut to 16 characters.
QString ItemKey(const QString& typed);

// The periodicity list: entry 0 is nine blanks (no code), entries 1 to 9 "Anual" to
// "Diário"; an entry's index is its periodicity code.
QStringList PeriodicityEntries();
// The entry a stored code selects: the integer part of a numeric value from 1 to 9,
// else 0.
int PeriodicityIndex(const QString& stored);
// The name of exactly "1" to "9"; any other value gives one blank.
QString PeriodicityListName(const QString& stored);

// One record joined with its item, as read.
struct StockParameterRecord {
    QString item;           // AITCD_COD_ITEM
    QString description;    // without trailing blanks
    QString procedencia;
    QString unitOfMeasure;
    Decimal minimum, maximum, reorderPoint, residual, economicLot, maximumLot, orderMultiple;
    int deliveryDays = 0, cycleDays = 0, anticipationDays = 0;  // integer parts
    QString periodicity;  // APEST_PER_PEDIDOS as stored
    QString planner;      // as stored
    QString leadTime;     // "S" when proportional
    QString orderKind;    // "E" for the application
};

// The column names a read gives: the tables' own (SELECT *) or the aliases of the
// maintenance screen's list.
enum class StockColumns { Stored, ListAliases };
// Reads records from the rows of one result, its columns found once. A NULL number
// reads as zero and a NULL text as empty.
class StockRecordReader {
public:
    StockRecordReader(const DbReader& result, StockColumns names);
    StockParameterRecord read(const DbReader& row) const;

private:
    int c[18];
};

// The first record a read of the stored columns (SELECT *) through `db` returns; errors
// reach the caller.
std::optional<StockParameterRecord> ReadFirstStockRecord(DbConnection& db, const QString& sql);

// The reads, of `company` and `unit`. `item` and `startKey` are keys as ItemKey gives them.
QString StockRecordSelect(const QString& company, const QString& unit, const QString& item);
QString StockNeighbourSelect(const QString& company, const QString& unit, const QString& startKey, bool previous);
QString StockListSelect(const QString& company, const QString& unit);
QString PlannerNameSelect(const QString& planner);
// The thirty cells of a row of the maintenance screen's list: the shown columns 0
// to 19 (14 and 16 hold the stored periodicity and planner codes) and the sort keys
// of the number columns 3 to 12 in columns 20 to 29.
constexpr int kStockListColumns = 30;
QStringList StockListRow(const StockParameterRecord& record, const QString& plannerName);
// The same cells read straight from the rows of a StockListSelect result, without a
// record or a text of their own: cell(i) is what StockListRow gives for the record the
// current row holds, but for the planner's name (column 17), which stays empty for the
// caller to look up once the read has ended, once for each planner instead of once a
// row.
class StockListCells {
public:
    // `numbersAreDoubles`: the result's connection gives its numbers as binary doubles
    // (NumbersAreDoubles), read as such without their texts.
    explicit StockListCells(const DbReader& result, bool numbersAreDoubles = false);
    ~StockListCells();
    // The current row's cells, valid until the next read or the next row.
    void read(const DbReader& row);
    QStringView cell(int column) const { return cells_[size_t(column)]; }

private:
    class NumberTexts;
    int c[18];
    bool numbersAreDoubles_;
    // Each number column's texts by the value read (see NumberTexts).
    std::array<std::unique_ptr<NumberTexts>, 10> numbers_;
    std::array<QStringView, kStockListColumns> cells_;
};
// The list of StockListSelect walked a row at a time: `sink` gets the cells of the row
// the read stands on (valid during the call) and returns whether the walk goes on. The
// statement has ended when it returns. True when any row came.
bool ReadStockList(DbConnection& db, const QString& company, const QString& unit,
                   const std::function<bool(const StockListCells&)>& sink);
// The statement of the item's operation log list.
QString ItemLogSql(const QString& company, const QString& unit, const QString& item);
// The planners' chooser: code and short name of every planner, by code.
QString StockPlannerChooserSql();

// The texts of an editor's boxes once every check has passed.
struct StockParameterTexts {
    QString minimum, maximum, reorderPoint, residual, economicLot, maximumLot, orderMultiple;
    QString deliveryDays, cycleDays, anticipationDays;
    int periodicity = 0;  // the entry's index, 1 to 9
    QString planner;      // 2 characters
    bool leadTimeProportional = false;
    bool forApplication = false;
};
QString StockUpdateStatement(const StockParameterTexts& texts, const QString& company, const QString& unit,
                             const QString& item, const QString& decimalSeparator);

enum class StockWrite {
    Written,        // the record and its log row committed together
    NotRegistered,  // no row to change (deleted meanwhile): nothing written, nothing logged
    Locked,         // another user holds the record: rolled back, nothing logged
};
// Runs the update and the item's log row (operation "A", signed by `company` and `user`)
// in one transaction on `db`. Errors other than a lock reach the caller, with nothing
// written.
StockWrite WriteStockParameters(DbConnection& db, const QString& dialect, const QString& company, const QString& user,
                                const QString& statement, const QString& unit, const QString& item);

// A field's check gives, on success, the text the field then shows as its value, and
// otherwise the boxes it shows, in order, as its notice (the checked field keeps the
// focus, so the notice names none).

enum class QuantityField { Minimum, Maximum, ReorderPoint, EconomicLot, MaximumLot, OrderMultiple };
// The other quantity boxes a check compares with, as they stand.
struct QuantityBoxes {
    QString minimum{}, maximum{}, economicLot{}, maximumLot{};
};
// A quantity is judged and shown as its column will give it back on a database that
// keeps `numberDigits` significant digits (DbConnection::numberDigits): exactly on a
// server, to 15 significant digits on the embedded database.
Outcome<QString> CheckQuantity(QuantityField field, const QString& text, const QuantityBoxes& others,
                               const QString& decimalSeparator, int numberDigits);
Outcome<QString> CheckResidual(const QString& text, const QString& decimalSeparator);
Outcome<QString> CheckDays(const QString& text);

// The planner check: the code as the box then holds it (2 characters) and the
// planner's short name when registered, with the refusal as its notice. Read errors
// reach the caller.
struct CheckedPlanner {
    QString code;
    QString name;
};
Outcome<CheckedPlanner> CheckPlanner(DbConnection& db, const QString& text);

// The warnings the editors show about the item code.
extern const QString kItemCodeBlank;          // "Código de Item inválido, não pode estar em branco"
extern const QString kItemCodeNotRegistered;  // "Código de Item não cadastrado, verifique e corrija"
extern const QString kPeriodicityInvalid;     // "Código de Periodicidade inválido."
