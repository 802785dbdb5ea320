// The totals of a warehouse occupancy grid that filled up before the end: the rows it
// holds read back from their hidden quantity keys and added in the engine. The screen's
// own test fills the grid until it is full and reads the totals row.
#include "inventory/WarehouseOccupancy.h"

#include <gtest/gtest.h>

namespace {

Decimal D(const char* text) { return *Decimal::fromCText(QString::fromLatin1(text)); }

TEST(OccupancyKeys, EachRowsKeysAddTheirQuantitiesAndAKeyThatIsNoNumberAddsNothing)
{
    const struct {
        std::array<QString, 7> keys;
        std::array<const char*, 7> totals;  // after this row
    } rows[] = {
        {{"22,000", "1234,500", "", "abc", "-2,250", "0,001", "7"}, {"22", "1234.5", "0", "0", "-2.25", "0.001", "7"}},
        {{"0,500", "0,500", "3,000", "1,000", "2,250", "0,001", "1.000,000"},
         {"22.5", "1235", "3", "1", "0", "0.002", "7"}},  // a key with a thousands point is no number
    };
    OccupancySums totals;
    totals.fill(Decimal(0));
    int n = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << ++n);
        AddOccupancyKeys(totals, row.keys);
        for (size_t i = 0; i < 7; ++i)
            EXPECT_EQ(totals[i], D(row.totals[i])) << "quantity " << i;
    }
}

}  // namespace
