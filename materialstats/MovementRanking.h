#pragma once
// The movement ranking: the stock movement of the signed-in company and the default
// unit over whole months, counting the documents of production or of shipping, summed
// per family, item, application, document or location in one measure (kg, m3, m2 or
// the item's unit), each group ranked by its share of the period total.
//
// The movement view holds outputs as negative quantities and inputs as positive ones,
// so a group's movement Mᵣ = Eᵣ − Sᵣ adds both directions and the period total is
// T = E − S. A view that stored outputs with the inputs' sign can make T zero while S
// or E is not: every share is then 0 rather than a division by zero. Sums over no
// rows (NULL) read as 0.
//
// Each query is two statements over the same filter text: the period totals and the
// rows per group in code order; the names of the codes are read afterwards for the
// whole result (StatsCommon.h). The grid texts are made here so that a test checks
// them without a window.
#include "common/Decimal.h"
#include "platform/DbSession.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

enum class RankingPeriodOption { CurrentYear = 0, CurrentMonth, Last12Months, Last6Months, Last3Months, PreviousMonth };
enum class RankingGrouping { Family = 0, Item, Application, Document, Location };
enum class RankingMeasure { Weight = 0, Volume, Area, UnitOfMeasure };

// The period of a query: first and last month as "MMYYYY" and the number of months n,
// counted inclusively (at least 1).
struct RankingPeriod {
    QString firstMonth;
    QString lastMonth;
    int months = 1;
};
// The period an option gives at the server's date `now`.
RankingPeriod RankingPeriodFor(RankingPeriodOption option, const QDate& now);
// The months from the first to the last, both counted; 1 when they are equal.
int InclusiveMonthCount(const QString& firstMonth, const QString& lastMonth);

// What one query asks for, its ranges already normalised (family padded to 10,
// procedência to 1).
struct RankingQuery {
    QString company;
    QString unit;
    bool shipping = false;  // "Expedição": the shipping documents, else production
    RankingPeriod period;
    QString familyFrom;
    QString familyTo;
    QString originFrom;
    QString originTo;
    RankingGrouping grouping = RankingGrouping::Family;
    RankingMeasure measure = RankingMeasure::Weight;
};

// The FROM and WHERE text both statements share, in `dialect`.
QString RankingFilterSql(const RankingQuery& query, const QString& dialect);
// The period totals: TOTALSAIDA, TOTALENTRADA, TOTALSALDO.
QString RankingTotalsSql(const RankingQuery& query, const QString& dialect);
// Per group in code order: xParam, NROREGISTROS, xParam1, QUANTIDADES, QUANTIDADEE, QUANTIDADE.
QString RankingGroupedSql(const RankingQuery& query, const QString& dialect);

// S, E and B of the period; NULL sums read as 0.
struct RankingTotals {
    Decimal outputs;  // S, negative
    Decimal inputs;   // E
    Decimal balance;  // B
    // T = E − S.
    Decimal movement() const { return inputs - outputs; }
    // No movement at all: the query has nothing to show.
    bool empty() const { return outputs.isZero() && inputs.isZero(); }
};
RankingTotals ReadRankingTotals(DbConnection& db, const QString& sql);

// One group of the grouped statement.
struct RankingGroup {
    QString code;  // xParam, as read
    QString unit;  // xParam1, as read
    Decimal records;
    Decimal outputs;
    Decimal inputs;
    Decimal balance;
    Decimal movement() const { return inputs - outputs; }
};
// Each row of the grouped statement, in the order it comes.
void ReadRankingGroups(DbConnection& db, const QString& sql, const std::function<void(const RankingGroup&)>& sink);

// The label of a group: the code without trailing blanks, "-" and its name without
// trailing blanks (nothing after the "-" when it has none).
QString RankingLabel(const QString& code, const QString& name);

// The grid's columns.
namespace RankingCol {
constexpr int SummaryCount = 10;   // 0 to 5 shown, 6 to 9 the raw values of 2 to 5
constexpr int SummaryShown = 6;
constexpr int SummaryShare = 9;    // the ranking key
constexpr int DetailedCount = 18;  // 0 to 9 shown, 10 to 17 the raw values of 2 to 9
constexpr int DetailedShown = 10;
constexpr int DetailedShare = 12;  // the outputs share, the ranking key
constexpr int KeyOffset(bool detailed) { return detailed ? 8 : 4; }
constexpr int Count(bool detailed) { return detailed ? DetailedCount : SummaryCount; }
constexpr int Shown(bool detailed) { return detailed ? DetailedShown : SummaryShown; }
constexpr int Share(bool detailed) { return detailed ? DetailedShare : SummaryShare; }
}  // namespace RankingCol

// The title of the grouping's column: "Família de Materiais" ... "Localização".
QString RankingGroupingTitle(RankingGrouping grouping);
// Row 0 of the result grid (hidden columns without titles).
QStringList RankingTitles(RankingGrouping grouping, bool detailed);
// A group's row of the result grid, all columns; `months` is n.
QStringList RankingCells(const RankingGroup& group, const QString& label, const RankingTotals& totals, int months,
                         bool detailed);

// R of the totals grid: the records of the first `shown` groups, the ones a grid that
// filled up before the end still holds.
Decimal RankingRecordsShown(const std::vector<RankingGroup>& groups, size_t shown);

// The totals grid: its titles, its row (R the records of the rows shown) and which
// result columns give each of its columns its width (column 0 takes columns 0 and 1).
QStringList RankingTotalsTitles(RankingGrouping grouping, bool detailed);
QStringList RankingTotalsCells(const RankingTotals& totals, const Decimal& records, int months, bool detailed);
QList<int> RankingTotalsWidthColumns(bool detailed);
