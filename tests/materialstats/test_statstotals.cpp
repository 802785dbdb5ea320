// The totals the statistics screens show under their results, summed in the engine:
// the records of the ranking's rows shown, the stays of the lot dwell and the eight
// amounts of the stock transactions. Each screen's tests keep the totals grid it fills.
#include "materialstats/LotDwell.h"
#include "materialstats/MovementRanking.h"
#include "materialstats/StockStatistics.h"

#include <gtest/gtest.h>

namespace {

Decimal Dec(const char* text) { return *Decimal::fromCText(QString::fromLatin1(text)); }

TEST(StatsTotals, TheRankingCountsTheRecordsOfTheGroupsTheGridHolds)
{
    std::vector<RankingGroup> groups(3);
    groups[0].records = Dec("3");
    groups[1].records = Dec("5");
    groups[2].records = Dec("7");
    const struct {
        size_t shown;
        const char* records;
    } cases[] = {{0, "0"}, {1, "3"}, {2, "8"}, {3, "15"}, {4, "15"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shown << " shown");
        EXPECT_EQ(RankingRecordsShown(groups, c.shown), Dec(c.records));
    }
    EXPECT_EQ(RankingRecordsShown({}, 2), Dec("0"));
}

TEST(StatsTotals, TheDwellAddsEachStaysDaysAsComputedAndCountsTheStays)
{
    const struct {
        std::vector<const char*> stays;  // days of each stay
        QStringList cells;               // Nº lotes, Tempo (dias), Média (dias)
    } cases[] = {
        {{}, {"0", "0,00", "0,00"}},
        {{"2"}, {"1", "2,00", "2,00"}},
        // 3,50069444 in all, each cell rounding only what it shows.
        {{"1.5", "0.00069444", "2"}, {"3", "3,50", "1,17"}},
        {{"0.004", "0.004"}, {"2", "0,01", "0,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stays.size() << " stays");
        DwellTotals totals;
        for (const char* days : c.stays)
            totals.add(Dec(days));
        EXPECT_EQ(totals.stays, qsizetype(c.stays.size()));
        EXPECT_EQ(DwellTotalsCells(totals).mid(5, 3), c.cells);
    }
}

TEST(StatsTotals, TheTransactionsAddEveryAmountAsReadNotAsTheCellsRoundIt)
{
    TransactionsRow first;
    TransactionsRow second;
    for (size_t k = 0; k < 8; ++k) {
        first.amounts[k] = Dec("1234.4") * Decimal(int(k));
        second.amounts[k] = Dec("0.4");
    }
    second.amounts[7] = Dec("-0.9");
    TransactionsTotals totals;
    EXPECT_EQ(TransactionsTotalsCells(totals.amounts),
              (QStringList{"", "0", "0", "0", "0", "0", "0", "0", "0", "TOTAL EM TRANSAÇÕES"}));
    totals.add(first);
    totals.add(second);
    totals.add(second);
    EXPECT_EQ(totals.amounts[0], Dec("0.8"));
    EXPECT_EQ(totals.amounts[7], Dec("8639"));
    // 0,4 twice shows 0 in each row's cell and 1 in the total.
    EXPECT_EQ(TransactionsTotalsCells(totals.amounts),
              (QStringList{"", "1", "1.235", "2.470", "3.704", "4.938", "6.173", "7.407", "8.639",
                           "TOTAL EM TRANSAÇÕES"}));
}

}  // namespace
