// The fold of the item histories on small fixtures: the month count and the averages
// at the edges of a history, the calendar-month columns under the four modes, the
// reserved consumption by the document choice, amounts that cancel out, NULL and huge
// amounts, the items left out, and the month check of the field's digits.
#include "HistoryFixture.h"

namespace {

using HistoryEngine = HistoryFixture;

// Trailing blanks are ignored, so a padded code is found too. The pointer looks into the given
// vector and holds only while that vector lives; an absent code gives null, which is why the tests
// assert on it before they read it.
const HistoryItem* Find(const std::vector<HistoryItem>& items, const QString& code)
{
    for (const HistoryItem& i : items)
        if (WithoutTrailingBlanks(i.code) == code)
            return &i;
    return nullptr;
}

// The count is the distance between the two months with a floor of 1: January 2023 to March 2024
// gives 14, while a history that begins in the chosen month would give 0 and counts as 1. Column 2
// is column 1 divided by that count.
TEST_F(HistoryEngine, TheMonthCountRunsFromTheFirstMonthToTheChosenOneNotInclusive)
{
    struct Case {
        const char* first;  // the item's first consumption day
        const char* month;  // the chosen month, MMYYYY
        int months;
        const char* average;  // column 2
    };
    const Case cases[] = {
        {"20230105", "032024", 14, "5"},  // 70 / 14
        {"20231205", "012024", 1, "70"},
        {"20240315", "032024", 1, "70"},
        {"20230610", "062024", 12, "6"},  // 70 / 12 = 5.83
    };
    item(QStringLiteral("I1"));
    item(QStringLiteral("S1"));
    stock(QStringLiteral("S1"), QStringLiteral("8"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        // Without this the rows of an earlier case would stay and move the first month back. The
        // items and the stock of S1 carry over.
        db.exec(QStringLiteral("DELETE FROM VIEWQXCONS"));
        // The first month holds 30, the chosen month 40.
        const QString month = QString::fromLatin1(c.month);
        // MMYYYY turned round into a day of that month: "032024" gives "20240315". In the third
        // case that is also the day of the first row, so both amounts fall in one month and the
        // total is still 70.
        const QString chosen = month.mid(2) + month.left(2) + QStringLiteral("15");
        const QByteArray first = QStringLiteral("%1|30").arg(QString::fromLatin1(c.first)).toUtf8();
        const QByteArray last = (chosen + QStringLiteral("|40")).toUtf8();
        consumed(QStringLiteral("I1"), {first.constData(), last.constData()});
        const auto items = fold(query(HistoryKind::Consumption, QString::fromLatin1(c.month)));
        const HistoryItem* i = Find(items, QStringLiteral("I1"));
        ASSERT_NE(i, nullptr);
        EXPECT_EQ(i->months, c.months);
        const QStringList cells = HistoryCells(*i, HistoryKind::Consumption);
        EXPECT_EQ(cells[1], QStringLiteral("70"));
        EXPECT_EQ(cells[2], QString::fromLatin1(c.average));
        // An item with stock and no consumption: no month, average 0.
        const HistoryItem* s = Find(items, QStringLiteral("S1"));
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->months, 0);
        // Columns 1 to 4 are the total and the three averages. With a count of zero months there
        // is nothing to divide by, and the average has to come out as 0.
        EXPECT_EQ(HistoryCells(*s, HistoryKind::Consumption).mid(1, 4), Texts({"0", "0", "0", "0"}));
        EXPECT_EQ(HistoryCells(*s, HistoryKind::Consumption)[18], QStringLiteral("8"));
    }
}

// Columns 3 and 4 divide by twelve however many months hold a row, unlike column 2 with its own
// month count. The rows sit around the limits: May 2023 belongs to the previous year but not to
// the last twelve months, June 2024 only to the total, July 2024 to neither.
TEST_F(HistoryEngine, ThePreviousYearAndTheLastTwelveMonthsDivideByTwelve)
{
    item(QStringLiteral("I1"));
    // Chosen 06/2024: the last 12 months are 06/2023 to 05/2024; 2023 has three months.
    consumed(QStringLiteral("I1"), {"20230510|100", "20230601|6", "20231120|12", "20240102|30", "20240531|18",
                                    "20240601|500", "20240701|999"});
    const auto items = fold(query(HistoryKind::Consumption, QStringLiteral("062024")));
    ASSERT_EQ(items.size(), 1u);
    const QStringList cells = HistoryCells(items[0], HistoryKind::Consumption);
    EXPECT_EQ(cells[1], QStringLiteral("666"));  // up to and including June 2024
    EXPECT_EQ(cells[3], QStringLiteral("10"));   // (100 + 6 + 12) / 12 = 9.83
    EXPECT_EQ(cells[4], QStringLiteral("6"));    // (6 + 12 + 30 + 18) / 12 = 5.5, half up
    // Months without a row count as well: only six of the months up to June 2024 have one.
    EXPECT_EQ(items[0].months, 13);              // May 2023 to June 2024
}

// The mode decides which years feed the calendar-month columns. The average divides by the years
// that have a row for that month, not by the length of the history: January is (10 + 20) / 2 = 15
// and March 6 / 1 = 6. April's 50 lies after the chosen March 2024, so it shows 0 in each mode.
TEST_F(HistoryEngine, OneJanuaryHistoryUnderEachMode)
{
    item(QStringLiteral("I1"));
    consumed(QStringLiteral("I1"), {"20220110|10", "20230110|20", "20230215|7", "20240205|4", "20240310|6",
                                    "20240420|50"});
    struct Case {
        HistoryMode mode;
        const char* jan;
        const char* feb;
        const char* mar;
        const char* apr;
    };
    const Case cases[] = {
        {HistoryMode::Average, "15", "6", "6", "0"},  // Feb: (7 + 4) / 2 = 5.5
        {HistoryMode::Total, "30", "11", "6", "0"},
        {HistoryMode::LastYear, "20", "7", "0", "0"},
        {HistoryMode::ThisYear, "0", "4", "6", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        const auto items = fold(query(HistoryKind::Consumption, QStringLiteral("032024"), c.mode));
        ASSERT_EQ(items.size(), 1u);
        const QStringList cells = HistoryCells(items[0], HistoryKind::Consumption);
        // Column 5 is January, so month m stands in column 4 + m; the loop below takes May to
        // December.
        EXPECT_EQ(cells.mid(5, 4), Texts({c.jan, c.feb, c.mar, c.apr}));
        for (int col = 9; col <= 16; ++col)
            EXPECT_EQ(cells[col], QStringLiteral("0")) << col;
    }
}

// After the date a row gives consumption, firm, planned and expected receipts. Planned amounts
// count on both sides of the chosen month, firm ones only after it: 10 + 20 + 1000 = 1.030,
// without the firm 100 of March.
TEST_F(HistoryEngine, TheReservedConsumptionFollowsTheDocumentBoxes)
{
    item(QStringLiteral("I1"));
    // Chosen 03/2024. Firm 100 in March and 1000 after; planned 10 before and 20 after.
    consumed(QStringLiteral("I1"), {"20240301|0|100|10|0", "20240401|0|1000|20|0", "20240210|5"});
    struct Case {
        bool firm, planned;
        const char* reserved;
    };
    const Case cases[] = {{true, true, "1.030"}, {true, false, "1.000"}, {false, true, "30"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reserved);
        HistoryQuery q = query(HistoryKind::Consumption, QStringLiteral("032024"));
        q.firm = c.firm;
        q.planned = c.planned;
        const auto items = fold(q);
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(HistoryCells(items[0], HistoryKind::Consumption)[17], QString::fromLatin1(c.reserved));
    }
}

// Receipts are summed on both sides of the chosen month, 7 + 5 = 12. Receipts alone (E1) or
// planned consumption alone (R1) are enough for a row; N1 is in the table with zeros only and is
// dropped.
TEST_F(HistoryEngine, ExpectedReceiptsCountWhateverTheirDateAndAnItemWithNothingHasNoRow)
{
    item(QStringLiteral("E1"));
    item(QStringLiteral("N1"));
    item(QStringLiteral("R1"));
    consumed(QStringLiteral("E1"), {"20240101|0|0|0|7", "20240901|0|0|0|5"});
    consumed(QStringLiteral("N1"), {"20240101|0|0|0|0"});
    consumed(QStringLiteral("R1"), {"20240901|0|0|4|0"});
    bool any = false;
    const auto items = fold(query(HistoryKind::Consumption, QStringLiteral("032024")), &any);
    EXPECT_TRUE(any);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(WithoutTrailingBlanks(items[0].code), QStringLiteral("E1"));
    EXPECT_EQ(HistoryCells(items[0], HistoryKind::Consumption)[19], QStringLiteral("12"));
    EXPECT_EQ(WithoutTrailingBlanks(items[1].code), QStringLiteral("R1"));
    EXPECT_EQ(HistoryCells(items[1], HistoryKind::Consumption)[17], QStringLiteral("4"));

    db.exec(QStringLiteral("DELETE FROM VIEWQXCONS"));
    EXPECT_TRUE(fold(query(HistoryKind::Consumption, QStringLiteral("032024")), &any).empty());
    // The flag is still true from the first fold, so this shows that an empty read sets it back
    // and does not just leave it alone.
    EXPECT_FALSE(any);
}

// If the cancelled month were dropped before the count, the history would begin in January and
// give 1 month and an average of 9 instead of 3. The NULL amounts add nothing and leave the sums
// whole.
TEST_F(HistoryEngine, AReturnMonthThatSumsToZeroCountsOnlyForTheMonthCount)
{
    item(QStringLiteral("D1"));
    // 11/2023 cancels out, yet is the first month: chosen 02/2024 gives 3 months.
    returned(QStringLiteral("D1"), {"20231105|4", "20231106|-4", "20240110|9", "20240205|NULL|NULL"});
    const auto items = fold(query(HistoryKind::Return, QStringLiteral("022024")));
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].months, 3);
    const QStringList cells = HistoryCells(items[0], HistoryKind::Return);
    ASSERT_EQ(cells.size(), 22);
    EXPECT_EQ(cells.mid(1, 2), Texts({"9", "3"}));
    EXPECT_EQ(cells[5], QStringLiteral("9"));    // January
    EXPECT_EQ(cells[15], QStringLiteral("0"));   // November
    // Both columns stay in the row at 0 for returns; the description follows at 19, where a
    // consumption row has its expected receipts.
    EXPECT_EQ(cells.mid(17, 2), Texts({"0", "0"}));
    EXPECT_EQ(cells.mid(19), Texts({"Item D1", "PC", "C"}));
}

// Column 17 depends on the kind: reserved consumption there, expected entries here. The 25 after
// the chosen month and the 5 before it both count.
TEST_F(HistoryEngine, AnEntryExpectedAloneShowsInColumnSeventeen)
{
    item(QStringLiteral("T1"));
    entered(QStringLiteral("T1"), {"20240801|0|25", "20240201|0|5"});
    const auto items = fold(query(HistoryKind::Entry, QStringLiteral("052024")));
    ASSERT_EQ(items.size(), 1u);
    const QStringList cells = HistoryCells(items[0], HistoryKind::Entry);
    EXPECT_EQ(cells[17], QStringLiteral("30"));
    EXPECT_EQ(cells[18], QStringLiteral("0"));
    EXPECT_EQ(cells[1], QStringLiteral("0"));
}

// The total is 12 x 400 billion = 4.8 trillion, and a twelfth of it is the average of the previous
// year. B2 checks that the item after the huge one keeps its own figure.
TEST_F(HistoryEngine, HugeAmountsAddUpExactlyAndEveryItemShows)
{
    item(QStringLiteral("B1"));
    item(QStringLiteral("B2"));
    // Twelve months of 400 billion: far past a 32-bit count or sum.
    for (int m = 1; m <= 12; ++m) {
        // The blank after %1 keeps arg() from reading "%110" as the two-digit marker %11; it is
        // removed once the month is in. Month 3 gives "20230310|400000000000".
        const QByteArray row = QStringLiteral("2023%1 10|400000000000").arg(m, 2, 10, QLatin1Char('0')).remove(u' ').toUtf8();
        consumed(QStringLiteral("B1"), {row.constData()});
    }
    consumed(QStringLiteral("B2"), {"20240110|3"});
    const auto items = fold(query(HistoryKind::Consumption, QStringLiteral("032024")));
    ASSERT_EQ(items.size(), 2u);
    const QStringList big = HistoryCells(items[0], HistoryKind::Consumption);
    EXPECT_EQ(big[1], QStringLiteral("4.800.000.000.000"));
    EXPECT_EQ(big[3], QStringLiteral("400.000.000.000"));
    EXPECT_EQ(HistoryCells(items[1], HistoryKind::Consumption)[1], QStringLiteral("3"));
}

// Each filter has something to leave out: the family range drops T1, the origin drops F1, and the
// unit and the company drop one row of A1 each. Without the unit filter A1 would show 503, without
// the company filter 703.
TEST_F(HistoryEngine, TheRangesAndTheCompanyAndUnitBoundTheItems)
{
    item(QStringLiteral("A1"), QStringLiteral("ACO"), QStringLiteral("C"));
    item(QStringLiteral("F1"), QStringLiteral("FIXADORES"), QStringLiteral("F"));
    item(QStringLiteral("T1"), QStringLiteral("TINTAS"), QStringLiteral("C"));
    for (const char* code : {"A1", "F1", "T1"})
        consumed(QString::fromLatin1(code), {"20240110|3"});
    db.exec(QStringLiteral("INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO) VALUES"
                           " ('01', 'FILIAL', 'A1', '20240110', 500), ('02', 'MATRIZ', 'A1', '20240110', 700)"));
    HistoryQuery q = query(HistoryKind::Consumption, QStringLiteral("032024"));
    q.familyFrom = QStringLiteral("ACO       ");
    q.familyTo = QStringLiteral("FIXADORES ");
    q.originFrom = q.originTo = QStringLiteral("C");
    const auto items = fold(q);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(WithoutTrailingBlanks(items[0].code), QStringLiteral("A1"));
    EXPECT_EQ(HistoryCells(items[0], HistoryKind::Consumption)[1], QStringLiteral("3"));
}

// Four digits are read as MMYY with the century 20, so "1289" is 2089 and not 1989. Nothing typed,
// blanks included, asks for the period, while a month outside 1 to 12 is a format error. A refusal
// leaves the value empty.
TEST(HistoryMonth, TheFieldsDigitsAreCheckedAsAMonth)
{
    struct Case {
        const char* digits;
        const char* month;
        const char* refusal;
    };
    const Case cases[] = {
        {"052024", "052024", ""},
        {"0524", "052024", ""},
        {"1289", "122089", ""},
        {"132024", "", "Mês inválido, formato incorreto."},
        {"002024", "", "Mês inválido, formato incorreto."},
        {"", "", "Período inválido, informe mês e ano"},
        {"  ", "", "Período inválido, informe mês e ano"},
    };
    for (const Case& c : cases) {
        const Outcome<QString> check = CheckHistoryMonth(QString::fromUtf8(c.digits));
        EXPECT_EQ(check.value, QString::fromUtf8(c.month)) << c.digits;
        EXPECT_EQ(check.notice.message(), QString::fromUtf8(c.refusal)) << c.digits;
        // An accepted month carries no box, and first() must not be called on an empty list.
        if (!check.notice.isEmpty()) {
            EXPECT_EQ(check.notice.boxes.first().style, Mb::Exclamation) << c.digits;
        }
    }
}

// The first statement sums by item and month, the second reads the stock by item. Oracle and SQL
// Server repeat the month expression in GROUP BY, while SQLBase groups by its alias.
TEST(HistoryStatements, EachDialectWritesTheMonthOfTheDateItsWay)
{
    HistoryQuery q;
    q.kind = HistoryKind::Return;
    q.month = QStringLiteral("032024");
    const QStringList oracle = HistoryStatements(q, QStringLiteral("ORACLE"));
    ASSERT_EQ(oracle.size(), 2);
    EXPECT_TRUE(oracle[1].endsWith(QStringLiteral(" GROUP BY VIEWQXESTQ.COD_ITEM ORDER BY VIEWQXESTQ.COD_ITEM")));
    EXPECT_TRUE(oracle[0].contains(QStringLiteral("SUBSTR( VIEWQXDEVL.DATA, 1 ,6) AS ANOMES")));
    EXPECT_TRUE(oracle[0].endsWith(QStringLiteral(" GROUP BY VIEWQXDEVL.COD_ITEM, SUBSTR( VIEWQXDEVL.DATA, 1 ,6) "
                                                  "ORDER BY VIEWQXDEVL.COD_ITEM, SUBSTR( VIEWQXDEVL.DATA, 1 ,6)")));
    // Returns have no reserved consumption. The shortened name is the common start of CONSUMOFUTP
    // and CONSUMOFUTF, so it catches both columns.
    for (const QString& part : oracle) {
        EXPECT_FALSE(part.contains(QStringLiteral(" UNION "))) << qPrintable(part);
        EXPECT_FALSE(part.contains(QStringLiteral("CONSUMOFUT"))) << qPrintable(part);
    }
    q.kind = HistoryKind::Entry;
    const QStringList server = HistoryStatements(q, QStringLiteral("SQLSERVER"));
    EXPECT_TRUE(server[0].contains(QStringLiteral(" GROUP BY VIEWQXENTR.COD_ITEM, SUBSTRING( VIEWQXENTR.DATA, 1 ,6)")));
    const QStringList base = HistoryStatements(q, QStringLiteral("SQLBASE"));
    EXPECT_TRUE(base[0].endsWith(QStringLiteral(" GROUP BY VIEWQXENTR.COD_ITEM, ANOMES ORDER BY VIEWQXENTR.COD_ITEM, ANOMES")));
    EXPECT_TRUE(base[0].contains(QStringLiteral("SUBSTR( VIEWQXENTR.DATA, 1 ,6) AS ANOMES")));
}

// The statement itself holds the rule that firm documents count only after the chosen month. A box
// that is off takes its term out; when no term is left a literal 0 is written, so both result
// columns still exist.
TEST(HistoryStatements, TheReservedConsumptionOfEachSideOfTheMonthFollowsTheDocumentBoxes)
{
    struct Case {
        bool firm, planned;
        const char* upTo;
        const char* after;
    };
    const Case cases[] = {
        {true, true, "SUM(VIEWQXCONS.CONSUMOFUTP)", "SUM(VIEWQXCONS.CONSUMOFUTP + VIEWQXCONS.CONSUMOFUTF)"},
        {true, false, "0", "SUM(VIEWQXCONS.CONSUMOFUTF)"},
        {false, true, "SUM(VIEWQXCONS.CONSUMOFUTP)", "SUM(VIEWQXCONS.CONSUMOFUTP)"},
        {false, false, "0", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "firm " << c.firm << ", planned " << c.planned);
        HistoryQuery q;
        q.month = QStringLiteral("032024");
        q.firm = c.firm;
        q.planned = c.planned;
        const QString history = HistoryStatements(q, QStringLiteral("ORACLE"))[0];
        EXPECT_TRUE(history.contains(QString::fromUtf8(c.upTo) + QStringLiteral(" AS RESERVADOATE, ") +
                                     QString::fromUtf8(c.after) + QStringLiteral(" AS RESERVADOAPOS")));
    }
}

// The doubled apostrophe keeps the whole input inside one literal, its trailing blank included.
// The loop asks this of each statement, because the family range bounds the stock as well as the
// history.
TEST(HistoryStatements, TypedRangesReachTheStatementAsQuotedLiterals)
{
    HistoryQuery q;
    q.month = QStringLiteral("032024");
    q.company = QStringLiteral("01");
    q.familyFrom = QStringLiteral("A' OR 1=1 ");
    for (const QString& sql : HistoryStatements(q, QStringLiteral("ORACLE")))
        EXPECT_TRUE(sql.contains(QStringLiteral("AITCD_COMMC_CODE < 'A'' OR 1=1 '")));
}

}  // namespace
