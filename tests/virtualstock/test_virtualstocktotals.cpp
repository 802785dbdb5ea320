// The totals the virtual-stock screens show, summed in the engine: the open balances of
// the delivery screens, the three totals of the allocations, and the lines of the
// group-wide analysis with their item and family totals. Each screen's tests keep the
// grid and the labels it fills.
#include "virtualstock/GroupStockLines.h"
#include "virtualstock/ItemDetails.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// The parse result is used without a check, so a case must hold a valid number with a decimal
// point, such as "3.5". The expected texts beside it use the comma of the screens.
Decimal TotalsDecimal(const char* text) { return *Decimal::fromCText(QString::fromLatin1(text)); }

QStringList TotalsTexts(std::initializer_list<const char*> utf8)
{
    QStringList list;
    for (const char* t : utf8)
        list << QString::fromUtf8(t);
    return list;
}

TEST(VirtualStockTotals, TheSaldoAddsTheBalancesOfTheRowsShownAsTheyAreShown)
{
    const struct {
        const char* name;
        // These are read with TotalsDecimal, so they carry more decimals than the screen shows;
        // the rounding is part of what is tested.
        std::vector<const char*> read;  // the statement's balances
        int shown;                      // rows that show
        const char* total;
    } cases[] = {
        {"none", {}, 0, "0,000"},
        {"plain", {"2", "3.5"}, 2, "5,500"},
        // Each balance rounds to three places, halves away from zero, before it adds.
        {"rounded each", {"1.2345", "2.0005"}, 2, "3,236"},
        // Nothing open once rounded, a negative balance and zero bring nothing.
        {"not open", {"0.0004", "-1", "0", "1000"}, 1, "1.000,000"},
        {"thousands", {"123456.789", "876543.211"}, 2, "1.000.000,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenBalanceTotal total;
        int shown = 0;
        for (const char* read : c.read) {
            // Rounding comes before the test for an open balance. 0.0004 becomes 0.000 and drops
            // out, while 1.2345 and 2.0005 become 1.235 and 2.001 and add to 3.236; rounding their
            // plain sum 3.2350 would give 3.235.
            const Decimal balance = ShownQuantity(TotalsDecimal(read));
            if (!OpenBalanceShows(balance))
                continue;
            ++shown;
            total.add(balance);
        }
        // The count is checked beside the total because a zero row wrongly let through would leave
        // the total unchanged.
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(DetailTotalText(total.balance), QString::fromLatin1(c.total));
    }
}

TEST(VirtualStockTotals, TheAllocationsAddRequestedIssuedAndBalanceOfTheRowsShown)
{
    const struct {
        const char* name;
        // Only the third text decides whether a row counts. In "closed row left out" the row 5, 5,
        // 0 adds nothing, so requested is 10 + 3 = 13, issued 4 + 0.000 and balance 6 + 3.000.
        std::vector<std::array<const char*, 3>> rows;  // requested, issued, balance as read
        QStringList cells;
    } cases[] = {
        {"none", {}, TotalsTexts({"0,000", "0,000", "0,000"})},
        {"one", {{"10", "4", "6"}}, TotalsTexts({"10,000", "4,000", "6,000"})},
        // A row whose balance is not open is left out with its other quantities.
        {"closed row left out", {{"10", "4", "6"}, {"5", "5", "0"}, {"3", "0.0004", "2.9996"}},
         TotalsTexts({"13,000", "4,000", "9,000"})},
        {"rounded each", {{"0.0005", "0.0005", "0.0005"}, {"0.0005", "0.0004", "0.0005"}},
         TotalsTexts({"0,002", "0,001", "0,002"})},
        {"thousands", {{"999999.9995", "0", "999999.9995"}}, TotalsTexts({"1.000.000,000", "0,000", "1.000.000,000"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AllocationTotals totals;
        for (const auto& row : c.rows) {
            // Follows the order of ReadItemAllocations: the rounded balance is tested first, and
            // the other two quantities are rounded and added only when the row stays.
            const Decimal balance = ShownQuantity(TotalsDecimal(row[2]));
            if (OpenBalanceShows(balance))
                totals.add(ShownQuantity(TotalsDecimal(row[0])), ShownQuantity(TotalsDecimal(row[1])), balance);
        }
        EXPECT_EQ(AllocationTotalsCells(totals), c.cells);
    }
}

// Builds a work row as the reader would leave it. The seven values are the six movements and then
// the final balance, which is taken as given: {1000, 0, 0, 0, 0, 0, -1} is a valid way to get a
// red row without matching movements.
GroupStockRow WorkRow(const char* family, const char* item, const char* company, std::array<int, 7> values)
{
    GroupStockRow r;
    r.family = QString::fromLatin1(family);
    // The two blanks at the end are deliberate: the family heading drops them and the family total
    // keeps them, so the expected lines tell the two apart.
    r.familyName = QStringLiteral("NOME ") + r.family.trimmed() + QStringLiteral("  ");
    r.item = QString::fromLatin1(item);
    r.company = QString::fromLatin1(company);
    r.description = QStringLiteral("DESCR ") + r.item.trimmed();
    r.origin = QStringLiteral("C");
    for (int c = 0; c < 7; ++c)
        r.values[c] = Decimal(values[c]);
    return r;
}

// Each line as "kind|cells" with the empty cells left out; "!" marks a red balance.
QStringList LaidOutLines(const std::vector<GroupStockRow>& work)
{
    QStringList lines;
    // The kind's number is the index into the letters, so they must stay in the order of
    // GroupLineKind: spacer, family heading, company, item total, family total. An item total has
    // no description or origin, and its text runs straight from "TOTAL" to the values.
    WalkGroupStockLines(work, [&lines](const GroupStockLine& line) {
        static const char* const kinds[] = {"-", "F", "C", "I", "T"};
        QStringList parts{QString::fromLatin1(kinds[int(line.kind)])};
        for (const QString& cell : line.cells)
            if (!cell.isEmpty())
                parts << cell;
        lines << parts.join(u'|') + (line.negativeBalance ? QStringLiteral("!") : QString());
    });
    return lines;
}

TEST(GroupStockLines, ItemsOfSeveralCompaniesAndEveryFamilyGetTheirTotals)
{
    // The cases cover the choices of the walk. One company row gives no "I" line, and two give
    // one: 1 + 1000 = 1001 and 21 - 1 = 20. A negative total, such as -5,000 for B1, carries no
    // "!" because only company rows are marked.
    const struct {
        const char* name;
        std::vector<GroupStockRow> work;
        QStringList lines;
    } cases[] = {
        {"no rows", {}, {}},
        {"one item of one company: no item total",
         {WorkRow("FAM-A     ", "A1  ", "01", {10, 0, 5, 0, 0, -20, -5})},
         TotalsTexts({"-", "F|FAM-A|NOME FAM-A", "C|A1|01|DESCR A1|C|10,000|0,000|5,000|0,000|0,000|-20,000|-5,000!",
                "T|FAM-A     |TOTAL|NOME FAM-A  |10,000|0,000|5,000|0,000|0,000|-20,000|-5,000", "-"})},
        {"an item of two companies, a spacer before the next item",
         {WorkRow("FAM-A", "A1", "01", {1, 2, 3, 4, 5, 6, 21}), WorkRow("FAM-A", "A1", "02", {1000, 0, 0, 0, 0, 0, -1}),
          WorkRow("FAM-A", "A2", "01", {0, 0, 0, 0, 0, 0, 0})},
         TotalsTexts({"-", "F|FAM-A|NOME FAM-A", "C|A1|01|DESCR A1|C|1,000|2,000|3,000|4,000|5,000|6,000|21,000",
                "C|A1|02|DESCR A1|C|1.000,000|0,000|0,000|0,000|0,000|0,000|-1,000!",
                "I|A1|TOTAL|1.001,000|2,000|3,000|4,000|5,000|6,000|20,000", "-",
                "C|A2|01|DESCR A2|C|0,000|0,000|0,000|0,000|0,000|0,000|0,000",
                "T|FAM-A|TOTAL|NOME FAM-A  |1.001,000|2,000|3,000|4,000|5,000|6,000|20,000", "-"})},
        {"two families each with its own total",
         {WorkRow("FAM-A", "A1", "01", {1, 0, 0, 0, 0, 0, 1}), WorkRow("FAM-B", "B1", "01", {0, 0, 0, 0, 0, -7, -7}),
          WorkRow("FAM-B", "B1", "03", {0, 0, 0, 0, 0, 2, 2})},
         TotalsTexts({"-", "F|FAM-A|NOME FAM-A", "C|A1|01|DESCR A1|C|1,000|0,000|0,000|0,000|0,000|0,000|1,000",
                "T|FAM-A|TOTAL|NOME FAM-A  |1,000|0,000|0,000|0,000|0,000|0,000|1,000", "-",
                "F|FAM-B|NOME FAM-B", "C|B1|01|DESCR B1|C|0,000|0,000|0,000|0,000|0,000|-7,000|-7,000!",
                "C|B1|03|DESCR B1|C|0,000|0,000|0,000|0,000|0,000|2,000|2,000",
                "I|B1|TOTAL|0,000|0,000|0,000|0,000|0,000|-5,000|-5,000",
                "T|FAM-B|TOTAL|NOME FAM-B  |0,000|0,000|0,000|0,000|0,000|-5,000|-5,000", "-"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LaidOutLines(c.work), c.lines);
    }
}

TEST(GroupStockLines, TheTotalsAddTheValuesAsReadNotAsTheCellsRoundThem)
{
    // Two companies of one item, so that both an item total and a family total are laid out; the
    // empty braces leave the values at zero.
    std::vector<GroupStockRow> work{WorkRow("F", "I", "01", {}), WorkRow("F", "I", "02", {})};
    work[0].values[6] = TotalsDecimal("0.0004");
    work[1].values[6] = TotalsDecimal("0.0004");
    const QStringList lines = LaidOutLines(work);
    // Spacer, heading, two companies, item total, family total and spacer make seven lines. The
    // assertion ends the test here on another count, before the indexes below could run past the
    // list.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[2].endsWith(u"|0,000")) << lines[2].toStdString();
    // 0.0004 + 0.0004 = 0.0008 shows as 0,001, although each company row above shows 0,000. Adding
    // the rounded cells would give 0,000.
    EXPECT_TRUE(lines[4].endsWith(u"|0,001")) << lines[4].toStdString();
    EXPECT_TRUE(lines[5].endsWith(u"|0,001")) << lines[5].toStdString();
}

}  // namespace
