// The rules of the projected stock without a window: the typed lead times and limit
// dates, the previous balance on each dialect, and the balance selection's condition.
#include "common/SessionValues.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"
#include "virtualstock/ProjectedStock.h"

#include <gtest/gtest.h>

namespace {

// The range is judged on the whole days: "9999,9" passes as 9999 while "10000" is refused. A
// number out of range and a text that is no number get different notices, so "-1" and "ab" must
// not be merged into one case.
TEST(ProjectedStockChecks, LeadTimesKeepTheirIntegerPartZeroFilled)
{
    const struct {
        const char* typed;
        bool passed;
        const char* value;
        // Read only for refused rows; the kLeadTimeFormat on a passing row is a filler that no
        // check looks at.
        const QString& message;
    } cases[] = {
        {"5", true, "0005", kLeadTimeFormat},     {"0", true, "0000", kLeadTimeFormat},
        {"9999", true, "9999", kLeadTimeFormat},  {" 15 ", true, "0015", kLeadTimeFormat},
        // A decimal comma keeps the whole days only: nothing else reaches the statement.
        {"12,7", true, "0012", kLeadTimeFormat},  {"9999,9", true, "9999", kLeadTimeFormat},
        {"-1", false, "", kLeadTimeRange},        {"10000", false, "", kLeadTimeRange},
        {"ab", false, "", kLeadTimeFormat},       {"1a", false, "", kLeadTimeFormat},
        {"1 2", false, "", kLeadTimeFormat},
    };
    for (const auto& c : cases) {
        const FilterCheck check = CheckLeadTime(QString::fromUtf8(c.typed));
        EXPECT_EQ(check.notice.isEmpty(), c.passed) << c.typed;
        if (c.passed) {
            // The value is compared only after a pass, so the test does not pin what a refused
            // check leaves in it.
            EXPECT_EQ(check.value, QString::fromUtf8(c.value)) << c.typed;
        } else {
            EXPECT_EQ(check.notice.message(), c.message) << c.typed;
        }
    }
}

TEST(ProjectedStockChecks, LimitDatesAreReadAsDayMonthYear)
{
    // The two-digit years pin both sides of the century choice: 99 becomes 1999 and 89 becomes
    // 2089. "31022024" has the right length and is refused because February has no day 31.
    const struct {
        const char* typed;
        const char* value;  // "" when refused
    } cases[] = {
        {"31122024", "31122024"}, {"311299", "31121999"}, {"311289", "31122089"}, {"31/12/2024", "31122024"},
        {"", ""},                 {"   ", ""},            {"31022024", ""},        {"3112", ""},
    };
    for (const auto& c : cases) {
        const FilterCheck check = CheckLimitDate(QString::fromUtf8(c.typed));
        // An empty expected value starts with its terminating zero, so looking at the first
        // character tells whether the row should be refused.
        EXPECT_EQ(check.notice.isEmpty(), *c.value != 0) << c.typed;
        EXPECT_EQ(check.value, QString::fromUtf8(c.value)) << c.typed;
        if (!check.notice.isEmpty()) {
            EXPECT_EQ(check.notice.message(), kLimitDateFormat);
        }
    }
    // The current day is passed in, so the result does not depend on the clock. A limit one day
    // back is allowed only without a restriction, and the day itself is still allowed with one.
    const QDate today(2024, 3, 31);
    EXPECT_TRUE(LimitDateAllowed(QDate(2024, 3, 30), BalanceOption::NoRestriction, today));
    EXPECT_TRUE(LimitDateAllowed(today, BalanceOption::AboveMaximum, today));
    for (BalanceOption o : {BalanceOption::AboveMaximum, BalanceOption::BelowMinimum, BalanceOption::ReorderPoint})
        EXPECT_FALSE(LimitDateAllowed(QDate(2024, 3, 30), o, today));
}

TEST(ProjectedStockStatement, ANullPreviousBalanceCountsAsZeroOnEveryDialect)
{
    EXPECT_TRUE(ProjectedStockBalanceColumns(QStringLiteral("ORACLE"))
                    .startsWith(QStringLiteral("COALESCE(VIEWQXESTQVITS.SALDO_ANTERIOR,0) AS SALDO_ANTERIOR, ")));
    EXPECT_TRUE(ProjectedStockBalanceColumns(QStringLiteral("SQLSERVER"))
                    .contains(QStringLiteral("(COALESCE(VIEWQXESTQVITS.SALDO_ANTERIOR,0) + VIEWQXESTQVITS.DISPONIVEL")));
    EXPECT_TRUE(ProjectedStockBalanceColumns(QStringLiteral("SYBASEANY"))
                    .startsWith(QStringLiteral("CONV_NULL(VIEWQXESTQVITS.SALDO_ANTERIOR) AS SALDO_ANTERIOR, ")));

    // Both forms run on the embedded database, and a NULL gives 0 and a final balance.
    TestDb db;
    // The figures show whether the NULL is replaced before the sum: 0 + 7.25 - 0.25 gives 7, while
    // a bare NULL in the addition would make the whole final balance NULL.
    db.exec(QStringLiteral("INSERT INTO VIEWQXESTQVITS (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, SALDO_ANTERIOR, "
                           "DISPONIVEL, VENDAS) VALUES ('01', 'MATRIZ', 'A', '20240401', NULL, 7.25, -0.25)"));
    for (const char* dialect : {"ORACLE", "SQLSERVER", "SQLBASE", "SYBASEANY"}) {
        const QString sql = QStringLiteral("SELECT ") + ProjectedStockBalanceColumns(QString::fromLatin1(dialect)) +
                            QStringLiteral(" FROM VIEWQXESTQVITS");
        DbReader r = SessionDatabase().read(sql);
        ASSERT_FALSE(r.eof()) << dialect;
        // The raw column is tested before ProjectedQuantity reads it, so the zero is known to come
        // from the statement and not from the conversion.
        EXPECT_FALSE(r.isNull(r.col(u"SALDO_ANTERIOR"))) << dialect;
        EXPECT_EQ(ProjectedQuantity(r, r.col(u"SALDO_ANTERIOR")), Decimal(0)) << dialect;
        EXPECT_EQ(ProjectedQuantity(r, r.col(u"SALDO_FINAL")), Decimal(7)) << dialect;
    }
}

TEST(ProjectedStockStatement, TheBalanceSelectionTestsTheParameterBeforeTheProjectedBalance)
{
    MaterialFamilyFilters f;
    f.limit = QDate(2024, 4, 30);
    // Without a balance option the condition is empty, even though a limit date is set.
    EXPECT_EQ(BalanceSelectionCondition(f), QString());
    f.option = BalanceOption::AboveMaximum;
    // With "positive" off only negative balances are wanted, which is where the "< 0" below comes
    // from.
    f.positive = false;
    const QString c = BalanceSelectionCondition(f);
    // The maximum must be above zero before the projected balance is compared with it, so an item
    // without a maximum is not reported as exceeding it.
    EXPECT_TRUE(c.startsWith(QStringLiteral(" AND ADMAPEST.APEST_ESTQ_MAXIMO > 0 AND EXISTS (")));
    EXPECT_TRUE(c.contains(QStringLiteral("VIEWQXESTQVIRT.DATA <= '20240430'")));
    EXPECT_TRUE(c.contains(QStringLiteral("VIEWQXESTQVIRT.PROD_PREV) < 0 AND SUM(")));
    EXPECT_TRUE(c.endsWith(QStringLiteral(" > ADMAPEST.APEST_ESTQ_MAXIMO)")));
}

TEST(ProjectedStockStatement, LeadTimeBoundsEnterAsQuotedDigitsAndCodesWithoutApostrophes)
{
    MaterialFamilyFilters f;
    // Apostrophes are handled in two ways: in a typed code they turn into a blank, in the unit
    // they are doubled, so the unit still matches its stored name.
    f.familyFrom = QStringLiteral("A'B");
    // The statement pads the bound itself. The comparison is between texts, where '12' would sort
    // after '0100', so both sides need four digits.
    f.leadTimeFrom = QStringLiteral("12");
    f.leadTimeTo = QStringLiteral("0100");
    f.limit = QDate(2024, 4, 30);
    const QString sql =
        MaterialFamilyProjectedStockSql(QStringLiteral("01"), QStringLiteral("MA'TRIZ"), f, QStringLiteral("ORACLE"));
    EXPECT_TRUE(sql.contains(QStringLiteral("ENGAITCD.AITCD_COMMC_CODE >= 'A B'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("VIEWQXESTQVITS.CODIGOUNIDADE = 'MA''TRIZ'")));
    EXPECT_TRUE(sql.contains(QStringLiteral("APEST_PRZ_ENTREGA >= '0012' AND ADMAPEST.APEST_PRZ_ENTREGA <= '0100'")));
    EXPECT_TRUE(sql.endsWith(QStringLiteral(" ORDER BY 1,2,3")));
}

TEST(ProjectedStockTotals, AnItemTakesItsFirstOpeningAndLastFinalAndAFamilyAddsItsItems)
{
    ProjectedTotals item;
    // Slot 0 is the opening balance, slot 7 the final one and the six between are movements: -2 +
    // 1 + 2 + 3 + 4 + 5 + 6 = 19, which is the opening of the second date.
    const Decimal first[8] = {Decimal(-2), 1, 2, 3, 4, 5, 6, Decimal(19)};
    const Decimal second[8] = {Decimal(19), 1, 1, 1, 1, 1, -1, Decimal(23)};
    // The flag marks the item's first date, the only one whose opening is kept; the movements add
    // up and the final is replaced by each later date.
    item.addDate(first, true);
    item.addDate(second, false);
    // The total still balances: -2 + 2 + 3 + 4 + 5 + 6 + 5 = 23.
    const Decimal expected[8] = {Decimal(-2), 2, 3, 4, 5, 6, 5, Decimal(23)};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(item.values[i], expected[i]) << i;
    ProjectedTotals family;
    // Unlike dates, items add up in every slot, opening and final included: -2 twice gives -4 and
    // 23 twice gives 46.
    family.addItem(item);
    family.addItem(item);
    EXPECT_EQ(family.values[0], Decimal(-4));
    EXPECT_EQ(family.values[7], Decimal(46));
}

}  // namespace
