// The movement ranking's engine without a window: the period and month count of each
// option, the statements' month bounds and dialect, the exact divisions and month
// masks the statistics screens share, the amounts read with NULL as 0, and the names
// of a result's codes read in batches.
#include "common/SessionValues.h"
#include "materialstats/MovementRanking.h"
#include "materialstats/StatsCommon.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// The parse result is dereferenced unchecked, so a literal passed here must be a valid number,
// written with a decimal point.
Decimal D(const char* text) { return *Decimal::fromCText(QString::fromLatin1(text)); }

// The period worked out for an option goes straight into the totals statement, so the months shown
// to the user and the bounds sent to the database are checked as a pair. The January clock forces
// the ranges before the current month back into 2023; the clock on 31 May starts from a day that
// shorter months such as April and November do not have.
TEST(RankingPeriod, EachOptionAtAJanuaryAndAMayClock)
{
    // Months are held as MMYYYY, but the statement compares YYYYMM. Text order follows time only
    // in the second form: "112023" sorts above "042024", while "202311" sorts below "202404".
    const struct {
        QDate now;
        RankingPeriodOption option;
        const char* first;
        const char* last;
        // Both ends count. The "Last" options stop at the month before the clock's, so Last6Months
        // in May 2024 runs from November to April, while CurrentYear includes the running month
        // and gives 5.
        int months;
        const char* fromBound;
        const char* toBound;
    } cases[] = {
        {{2024, 1, 20}, RankingPeriodOption::CurrentYear, "012024", "012024", 1, "202401", "202401"},
        {{2024, 1, 20}, RankingPeriodOption::CurrentMonth, "012024", "012024", 1, "202401", "202401"},
        {{2024, 1, 20}, RankingPeriodOption::Last12Months, "012023", "122023", 12, "202301", "202312"},
        {{2024, 1, 20}, RankingPeriodOption::Last6Months, "072023", "122023", 6, "202307", "202312"},
        {{2024, 1, 20}, RankingPeriodOption::Last3Months, "102023", "122023", 3, "202310", "202312"},
        {{2024, 1, 20}, RankingPeriodOption::PreviousMonth, "122023", "122023", 1, "202312", "202312"},
        {{2024, 5, 31}, RankingPeriodOption::CurrentYear, "012024", "052024", 5, "202401", "202405"},
        {{2024, 5, 31}, RankingPeriodOption::CurrentMonth, "052024", "052024", 1, "202405", "202405"},
        {{2024, 5, 31}, RankingPeriodOption::Last12Months, "052023", "042024", 12, "202305", "202404"},
        {{2024, 5, 31}, RankingPeriodOption::Last6Months, "112023", "042024", 6, "202311", "202404"},
        {{2024, 5, 31}, RankingPeriodOption::Last3Months, "022024", "042024", 3, "202402", "202404"},
        {{2024, 5, 31}, RankingPeriodOption::PreviousMonth, "042024", "042024", 1, "202404", "202404"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 option %2").arg(c.now.toString(Qt::ISODate)).arg(int(c.option)).toStdString());
        const RankingPeriod p = RankingPeriodFor(c.option, c.now);
        EXPECT_EQ(p.firstMonth, QLatin1String(c.first));
        EXPECT_EQ(p.lastMonth, QLatin1String(c.last));
        EXPECT_EQ(p.months, c.months);
        // Only the period is filled in; the other filters keep their defaults, which is why the
        // checks look for fragments and not for the whole statement.
        RankingQuery q;
        q.period = p;
        const QString sql = RankingTotalsSql(q, QStringLiteral("ORACLE"));
        EXPECT_TRUE(sql.contains(QStringLiteral("  AND  SUBSTR(VIEWQXESTMOVI.DATAMOV, 1, 6) >= '%1' ").arg(QLatin1String(c.fromBound))));
        EXPECT_TRUE(sql.contains(QStringLiteral("  AND  SUBSTR(VIEWQXESTMOVI.DATAMOV, 1, 6) <= '%1' ").arg(QLatin1String(c.toBound))));
    }
    // November, December, January and February: one year apart is 12, plus 2 - 11, plus 1 for
    // counting both ends, which gives 4.
    EXPECT_EQ(InclusiveMonthCount(QStringLiteral("112023"), QStringLiteral("022024")), 4);
}

// One query is changed step by step, from production to shipping and then to grouping by item, so
// the later checks depend on the settings made before them.
TEST(RankingStatements, TwoDialectsSpellTheSubstringAndTheDocumentsFollowTheMovement)
{
    RankingQuery q;
    q.company = QStringLiteral("01");
    q.unit = QStringLiteral("O'BRA   ");
    q.period = RankingPeriodFor(RankingPeriodOption::CurrentMonth, QDate(2024, 5, 2));
    // Typed bounds and database values treat an apostrophe differently: this one becomes a blank,
    // giving 'A ', while the unit above keeps its own by doubling it.
    q.familyFrom = QStringLiteral("A'");
    q.familyTo = QStringLiteral("ZZZZZZZZZZ");
    q.originFrom = QStringLiteral(" ");
    q.originTo = QStringLiteral("Z");
    for (const char* dialect : {"SQLSERVER", "SYBASESRV"})
        EXPECT_TRUE(RankingFilterSql(q, QLatin1String(dialect)).contains(QStringLiteral("SUBSTRING(VIEWQXESTMOVI.DATAMOV")))
            << dialect;
    for (const char* dialect : {"ORACLE", "SQLBASE", "SYBASEANY", "ACCESS"}) {
        const QString sql = RankingFilterSql(q, QLatin1String(dialect));
        // The second condition catches a statement that mixes the dialects, with one month bound
        // spelled SUBSTR and the other SUBSTRING.
        EXPECT_TRUE(sql.contains(QStringLiteral(" SUBSTR(VIEWQXESTMOVI.DATAMOV")) && !sql.contains(QStringLiteral("SUBSTRING")))
            << dialect;
    }
    const QString production = RankingFilterSql(q, QStringLiteral("ORACLE"));
    EXPECT_TRUE(production.startsWith(QStringLiteral(" FROM VIEWQXESTMOVI, VIEWQXDOCPROD ")));
    EXPECT_TRUE(production.contains(QStringLiteral("  AND  VIEWQXESTMOVI.DOCUMENTO = VIEWQXDOCPROD.CODIGO ")));
    // The unit read from the database doubles its apostrophe; typed text has none left.
    EXPECT_TRUE(production.contains(QStringLiteral("VIEWQXESTMOVI.UNIDADE   = 'O''BRA   ' ")));
    EXPECT_TRUE(production.contains(QStringLiteral("VIEWQXESTMOVI.FAMILIAMAT  >= 'A ' ")));
    // Shipping takes its documents from another view, seen here through the join on the unit code.
    q.shipping = true;
    EXPECT_TRUE(RankingFilterSql(q, QStringLiteral("ORACLE")).contains(QStringLiteral("= VIEWQXDOCEXPD.CODIGOUNIDADE ")));
    // Measuring by unit of measure adds a second key, since quantities in different units cannot
    // be summed together. The unit is the third selected column, so ORDER BY 1, 3 sorts by item
    // and then by unit, passing over the record count.
    q.grouping = RankingGrouping::Item;
    q.measure = RankingMeasure::UnitOfMeasure;
    const QString grouped = RankingGroupedSql(q, QStringLiteral("ORACLE"));
    EXPECT_TRUE(grouped.startsWith(QStringLiteral(" SELECT VIEWQXESTMOVI.COD_ITEM    as xParam,     SUM(VIEWQXESTMOVI.NROREGISTROS) as  NROREGISTROS,  VIEWQXESTMOVI.UNIDMED     as  xParam1, ")));
    EXPECT_TRUE(grouped.endsWith(QStringLiteral(" GROUP BY VIEWQXESTMOVI.COD_ITEM,           VIEWQXESTMOVI.UNIDMED   ORDER BY 1, 3 ")));
}

// Halves move away from zero on both sides: 0.125 gives 0.13 and -0.125 gives -0.13. 2.4999 must
// give 2, which rounding in two stages through 2.5 would turn into 3. A zero divisor yields 0
// instead of an error, and the share and mean columns can rely on that.
TEST(StatsCommon, DivisionsRoundHalvesAwayFromZeroExactly)
{
    const struct {
        const char* a;
        const char* b;
        int decimals;
        const char* result;
    } cases[] = {
        {"5", "2", 0, "3"},       {"-5", "2", 0, "-3"},        {"2.4999", "1", 0, "2"},
        {"100", "3", 2, "33.33"}, {"200", "3", 2, "66.67"},    {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.13"},  {"10", "0", 2, "0"},         {"12345.678", "12", 0, "1029"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(DivideRounded(D(c.a), D(c.b), c.decimals), D(c.result));
    }
}

TEST(StatsCommon, MonthsThroughTheDigitMask)
{
    // The mask drops the leading zero of the month, while YearMonth below keeps both digits
    // because its result is compared as text.
    EXPECT_EQ(MonthMaskText(QStringLiteral("052024")), QStringLiteral("5/2024"));
    EXPECT_EQ(MonthMaskText(QStringLiteral("122024")), QStringLiteral("12/2024"));
    EXPECT_EQ(MonthMaskText(QStringLiteral("012025")), QStringLiteral("1/2025"));
    EXPECT_EQ(YearMonth(QStringLiteral("102023")), QStringLiteral("202310"));
}

TEST(RankingCells, SharesOfAZeroTotalAreZeroAndTheMeansRound)
{
    RankingGroup g;
    g.code = QStringLiteral("ACO");
    g.unit = QStringLiteral("KG  ");
    g.records = 3;
    g.outputs = D("50");  // outputs stored with the inputs' sign
    g.inputs = D("50");
    g.balance = D("100");
    // Movement is inputs less outputs, outputs normally being negative. With both at 50 it comes
    // to 0, so the share would divide by zero although the group has records.
    RankingTotals t{D("50"), D("50"), D("100")};
    ASSERT_TRUE(t.movement().isZero());
    // Without the detail flag the cells are label, unit, records, movement, mean and share; the
    // last four repeat the figures, the share there without its percent sign.
    EXPECT_EQ(RankingCells(g, QStringLiteral("ACO-"), t, 5, false),
              QStringList({"ACO-", "KG  ", "3", "0", "0", "0,00 %", "3", "0", "0", "0,00"}));
    // 12,5 a month rounds to 13; a total of 1.234.567 keeps its groups.
    g.outputs = D("-1234567");
    g.inputs = D("0");
    // Outputs come first in the braces. The group's -1.234.567 over 2 months is -617.283,5,
    // rounded away from zero to -617.284, and it is half of the total's -2.469.134.
    t = RankingTotals{D("-2469134"), D("0"), D("0")};
    const QStringList cells = RankingCells(g, QStringLiteral("ACO-"), t, 2, true);
    // The slice skips label and unit and takes quantity, mean and share for outputs, then for
    // inputs. The inputs' total is zero, so their share is 0,00 %.
    EXPECT_EQ(cells.mid(2, 6), QStringList({"-1.234.567", "-617.284", "50,00 %", "0", "0", "0,00 %"}));
    // The totals row shows the movement with its sign turned positive, 0 - (-2.469.134), and its
    // mean over 2 months.
    EXPECT_EQ(RankingTotalsCells(t, D("7"), 2, false), QStringList({"Total Geral", "7", "2.469.134", "1.234.567"}));
}

TEST(RankingRead, NullAmountsReadAsZero)
{
    TestDb db;
    // The document row is needed because the statement joins movements to their documents; without
    // it the movement would drop out. Only the inputs carry an amount, so the record count,
    // outputs and balance arrive as NULL.
    db.exec(QStringLiteral(
        "INSERT INTO VIEWQXDOCPROD (CODIGOEMP, CODIGOUNIDADE, CODIGO) VALUES ('01', 'MATRIZ  ', 'RQP  ');"
        "INSERT INTO VIEWQXESTMOVI (EMPRESA, UNIDADE, DOCUMENTO, DATAMOV, FAMILIAMAT, NROREGISTROS, QTDKGS, QTDKGE,"
        " QTDKG) VALUES ('01', 'MATRIZ', 'RQP', '20240105', 'ACO', NULL, NULL, 40, NULL)"));
    RankingQuery q;
    q.company = QStringLiteral("01");
    q.unit = QStringLiteral("MATRIZ  ");
    q.period = RankingPeriodFor(RankingPeriodOption::CurrentMonth, QDate(2024, 1, 9));
    q.familyFrom = QStringLiteral("          ");
    q.familyTo = QStringLiteral("ZZZZZZZZZZ");
    q.originFrom = QStringLiteral(" ");
    q.originTo = QStringLiteral("Z");
    const RankingTotals t = ReadRankingTotals(SessionDatabase(), RankingTotalsSql(q, DbDialect));
    EXPECT_EQ(t.outputs, Decimal());
    EXPECT_EQ(t.inputs, D("40"));
    EXPECT_EQ(t.balance, Decimal());
    std::vector<RankingGroup> groups;
    // Groups are handed to the callback one at a time, so the test copies them to look at them
    // after the read.
    ReadRankingGroups(SessionDatabase(), RankingGroupedSql(q, DbDialect),
                      [&groups](const RankingGroup& g) { groups.push_back(g); });
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(groups[0].records, Decimal());
    // The NULL outputs count as 0 in the sum: 40 - 0 = 40.
    EXPECT_EQ(groups[0].movement(), D("40"));
    // Nothing in the period: every sum is NULL, and the totals say there is nothing.
    q.period = RankingPeriodFor(RankingPeriodOption::CurrentMonth, QDate(2024, 2, 9));
    // A sum over no rows still returns one row, so the absence of movements has to be recognised
    // from its NULLs and not from a missing row.
    EXPECT_TRUE(ReadRankingTotals(SessionDatabase(), RankingTotalsSql(q, DbDialect)).empty());
}

TEST(Descriptions, NamesAreReadInBatchesForTheWholeResult)
{
    QStringList codes;
    for (int i = 0; i < 2500; ++i)
        codes << QStringLiteral("IT%1").arg(i, 5, 10, QLatin1Char('0'));
    // Padding must not make a code distinct, or it would be asked for twice.
    codes << QStringLiteral("IT00001   ");  // the same code again, padded
    const QStringList sql = DescriptionSql(CodeKind::Item, codes, QStringLiteral("01"), QStringLiteral("MATRIZ  "));
    ASSERT_EQ(sql.size(), 3);
    // A list of n codes has n - 1 separators. The last statement's 499 stand for 500 codes, what
    // remains of 2500 after two full batches; had the padded repeat been kept, there would be 500
    // separators.
    EXPECT_EQ(sql[0].count(QStringLiteral("','")), kDescriptionBatch - 1);
    EXPECT_EQ(sql[2].count(QStringLiteral("','")), 499);
    EXPECT_TRUE(sql[0].startsWith(QStringLiteral("SELECT COD_ITEM AS CODIGO, DESCITEM AS NOME FROM VIEWDETALHEITEM "
                                                 "WHERE COD_ITEM IN ('IT00000         ','IT00001         ',")));
    // With no codes there is no statement at all, because an empty IN list is not valid SQL.
    EXPECT_TRUE(DescriptionSql(CodeKind::Item, {}, QString(), QString()).isEmpty());
    // A code read from the database enters with its apostrophe doubled.
    EXPECT_TRUE(DescriptionSql(CodeKind::Location, {QStringLiteral("D'AGUA")}, QStringLiteral("01"),
                               QStringLiteral("MATRIZ  "))
                    .first()
                    .endsWith(QStringLiteral("ALOCA_EMPRESA = '01' AND ALOCA_UNIDADE = 'MATRIZ  ' AND "
                                             "ALOCA_LOCALIZACAO IN ('D''AGUA    ')")));

    TestDb db;
    // APP exists only under company 02, so asking for it as company 01 must find nothing. D'X
    // takes an apostrophe through the whole round trip, doubled in the statement and single again
    // in the result.
    db.exec(QStringLiteral("INSERT INTO VIEWQXDOCPROD (CODIGOEMP, CODIGOUNIDADE, CODIGO, DESCRICAO) VALUES "
                           " ('01', 'MATRIZ  ', 'RQP  ', 'Requisição'), ('02', 'MATRIZ  ', 'APP  ', 'Outra empresa'),"
                           " ('01', 'MATRIZ  ', 'D''X ', 'Com apóstrofo')"));
    int statements = 0;
    const QHash<QString, QString> names =
        LoadDescriptions(SessionDatabase(), CodeKind::ProductionDocument,
                         {QStringLiteral("RQP  "), QStringLiteral("APP"), QStringLiteral("D'X")}, QStringLiteral("01"),
                         QStringLiteral("MATRIZ  "), &statements);
    // Three codes fit in one batch, so the database is asked once and not once per code.
    EXPECT_EQ(statements, 1);
    // Names are keyed by the code without its trailing blanks, so a lookup must trim too: "RQP  "
    // was asked for and "RQP" finds it.
    EXPECT_EQ(names.value(QStringLiteral("RQP")), QStringLiteral("Requisição"));
    EXPECT_EQ(names.value(QStringLiteral("D'X")), QStringLiteral("Com apóstrofo"));
    // A code without a description is left out of the hash instead of being stored with an empty
    // name.
    EXPECT_FALSE(names.contains(QStringLiteral("APP")));
}

}  // namespace
