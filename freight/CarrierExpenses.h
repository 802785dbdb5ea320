#pragma once
// Freight expenses by carrier: the freight documents of one carrier, chosen by its CNPJ
// or the start of it (its CNPJ base selects every branch), in the companies the user may
// enter, summarised by receiving note, by state, by state and city or by transport
// condition of the note's supplier. Each group shows its number of documents (distinct
// pairs of carrier CNPJ and document number) and their freight, whatever the expense
// lines, and under it the expense total of each expense type.
//
// The counts and freight of every group come from one grouped statement per fill,
// merged with the expense rows by the group's key.
#include "common/Decimal.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>
#include <functional>
#include <optional>

class DbConnection;

enum class CarrierSummary { Note = 0, State = 1, StateCity = 2, TransportCondition = 3 };

// The boxes as the query's checks leave them (RangeBoxText, RangeNoteText); the carrier
// as typed digits; dates as "DDMMYYYY" (empty: no limit on that side).
struct CarrierExpenseFilters {
    QString carrier;
    QString issueFrom, issueTo;
    QString stateFrom, stateTo;          // 2
    QString cityFrom, cityTo;            // 30
    QString conditionFrom, conditionTo;  // 80
    QString companyFrom, companyTo;      // 2
    QString unitFrom, unitTo;            // 8
    QString noteFrom, noteTo;            // 10, zero-filled
};

// The carrier check: the documents of the companies the user may enter whose carrier
// CNPJ is "0" followed by the typed digits and anything after them.
QString CarrierCheckSql(const QString& carrierDigits, const QString& user);
extern const QString kCarrierBlank;      // "Favor informar o CNPJ Base, não pode estar em branco."
extern const QString kCarrierWithoutCte; // "Transportadora não possui registros de CT-e. Verifique e corrija"
// Whether the typed text may be looked up: digits only, at least one.
bool IsCarrierDigits(const QString& typed);
// The carrier's name from the first document CarrierCheckSql finds; nothing when there
// is none.
std::optional<QString> ReadCteCarrierName(DbConnection& db, const QString& carrierDigits, const QString& user);

// The expense totals per group and expense type, in the summary's order.
QString CarrierExpensesSql(const CarrierExpenseFilters& filters, CarrierSummary summary, const QString& user,
                           const QString& dialect);
// The documents of every group: one row per group, carrier and document number with its
// freight.
QString CarrierGroupTotalsSql(const CarrierExpenseFilters& filters, CarrierSummary summary, const QString& user,
                              const QString& dialect);

struct CarrierGroupTotals {
    long long documents = 0;
    Decimal freight;
};
using CarrierGroupTotalsMap = QHash<QString, CarrierGroupTotals>;

// The grid: 19 columns, 0 to 11 used.
namespace CarrierCol {
constexpr int Company = 0;
constexpr int Unit = 1;
constexpr int Group = 2;      // the note, the state or the transport condition
constexpr int Second = 3;     // the supplier's type (by note), the city (by state and city)
constexpr int Supplier = 4;
constexpr int SupplierName = 5;
constexpr int State = 6;
constexpr int City = 7;
constexpr int District = 8;
constexpr int Condition = 9;
constexpr int Documents = 10;  // the expense type on an expense row
constexpr int Freight = 11;    // the expense value on an expense row
constexpr int Used = 12;
constexpr int Count = 19;
}  // namespace CarrierCol

// The two title rows of a summary.
std::array<QString, CarrierCol::Used> CarrierTitles(CarrierSummary summary);
std::array<QString, CarrierCol::Used> CarrierExpenseTitles();

enum class CarrierRowKind { Group, Expense, Blank };
using CarrierCells = std::array<QStringView, CarrierCol::Used>;

struct CarrierTotals {
    long long documents = 0;
    Decimal freight;
    Decimal expense;
};

// The query's fill. The groups' documents and freight are read first, on `db`, all at
// once (one row per group, carrier and document of CarrierGroupTotalsSql) and merged by
// the group's key; then the rows of CarrierExpensesSql stream through `rowsSource` (a
// connection of the screen's own) into `addRow`: a group row (with its count and
// freight) at the first row of each group, an expense row per row, and a row of empty
// cells after each group. `totals` grow as the rows come. True when any row came.
bool ReadCarrierExpenses(DbConnection& db, DbConnection& rowsSource, const CarrierExpenseFilters& filters,
                         CarrierSummary summary, const QString& user, const QString& dialect, CarrierTotals& totals,
                         const std::function<void(CarrierRowKind kind, const CarrierCells& cells)>& addRow);

// The choosers (Codigo, Nome). The note chooser takes the company and unit boxes as
// typed (apostrophes to blanks).
QString CarrierChooserSql(const QString& user, const QString& dialect);
QString CarrierNoteChooserSql(const QString& companyFrom, const QString& companyTo, const QString& unitFrom,
                              const QString& unitTo, const QString& user);
QString CarrierStateChooserSql();
QString CarrierCityChooserSql();
QString CarrierConditionChooserSql();
