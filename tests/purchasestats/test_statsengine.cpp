// The rules of the purchasing statistics on their own: the performance figures, the
// month texts and checks, the one read of the monthly counts, the rows derived from
// the receipts, and the wrapping of a report record.
#include "common/SessionValues.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "purchasestats/PurchaseOrderSummary.h"
#include "purchasestats/SupplierPerformance.h"
#include "tests/support/QtPrint.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Checks the calculations and reads behind the purchasing statistics without opening a form. The
// first tests call plain functions and compare the texts they return, which carry Brazilian number
// and date formats. The StatsDb tests insert rows through their TestDb and read them back through
// SessionDatabase(), so both have to reach the same database. In the supplier and summary tests
// one function builds the SQL, another runs it, and the results arrive through callbacks. The
// summary needs its keys read first, because their order decides which place of a row's counts
// belongs to which key.
TEST(SupplierPerformanceFigures, QualityIsTheAcceptedShareOfTheReceivedQuantity)
{
    // The quantities stay plain doubles here and become Decimal at the call. The expected text has
    // a decimal comma and two places, so rounding is checked along with the ratio: 7 of 9 is
    // 77,777… and shows as 77,78.
    struct Case {
        double received;
        double accepted;
        const char* shown;
    };
    const Case cases[] = {
        {10, 8, "80,00"},
        {0, 0, "100,00"},   // nothing received
        {10, 12, "100,00"}, // more accepted than received
        {10, 0, "0,00"},
        {9, 7, "77,78"},
        {40, 35, "87,50"},  // the sums of 10/5 and 30/30
        {3, 1, "33,33"},
    };
    // The two quantities go into the failure message, since every case fails on the same line.
    for (const Case& c : cases)
        EXPECT_EQ(QualityPercent(Decimal(c.received), Decimal(c.accepted)), QString::fromUtf8(c.shown))
            << c.received << "/" << c.accepted;
}

// Both dates are taken as whole yyyymmdd numbers and the second is subtracted from the first.
// Within a month that equals the days between them, but across a month's end it does not: 20050131
// − 20050201 gives −70, although the dates are one day apart. Replacing this with calendar
// arithmetic would change the figures.
TEST(SupplierPerformanceFigures, DelayIsADifferenceOfDateNumbers)
{
    EXPECT_EQ(DateNumberDelay(u"20050310", u"20050305"), 5);
    EXPECT_EQ(DateNumberDelay(u"20050131", u"20050201"), -70);
    EXPECT_EQ(DateNumberDelay(u"20050305", u"20050314"), -9);
    // An undated instalment counts as 0.
    EXPECT_EQ(DateNumberDelay(u"00000000", u"20050305"), -20050305);
    // The mean takes a sum and a number of instalments: −56 ÷ 3 is −18,67, shown as the whole
    // number −19.
    EXPECT_EQ(DelayMean(5 + 9 - 70, 3), QStringLiteral("-19"));
    EXPECT_EQ(DelayMean(10, 4), QStringLiteral("3"));  // 2,5 rounds away from zero
    EXPECT_EQ(DelayMean(1234567, 1), QStringLiteral("1.234.567"));
    EXPECT_EQ(StoredDateShown(u"20050131"), QStringLiteral("31/01/2005"));
}

// The month is the first two digits, and the year follows with two or four. A text of the wrong
// length is refused for its length before its month is looked at: "01200" starts with a valid
// month but still gets the period message, while "132005" and "002005" get as far as the month
// check.
TEST(MonthlyStatisticsTexts, AMonthFieldReadsAsMonthThenYear)
{
    struct Case {
        const char* digits;
        QDate month;
        // Empty for an accepted text, because a notice with nothing to say has an empty message.
        // One comparison therefore covers both outcomes.
        const char* refusal;
    };
    const Case cases[] = {
        {"122004", QDate(2004, 12, 1), ""},
        {"0105", QDate(2005, 1, 1), ""},
        {"0195", QDate(1995, 1, 1), ""},
        {"", QDate(), "Período inválido, informe mês e ano"},
        {"132005", QDate(), "Mês inválido, formato incorreto."},
        {"002005", QDate(), "Mês inválido, formato incorreto."},
        {"01200", QDate(), "Período inválido, informe mês e ano"},
    };
    for (const Case& c : cases) {
        const Outcome<QDate> r = ReadMonthDigits(QString::fromUtf8(c.digits));
        // A refused text must give back a null date, and two null dates compare equal, so the
        // refused cases pass through this same line.
        EXPECT_EQ(r.value, c.month) << c.digits;
        EXPECT_EQ(r.notice.message(), QString::fromUtf8(c.refusal)) << c.digits;
        // The box style can be looked at only when there is a box; first() on an empty list is not
        // allowed.
        if (!r.notice.isEmpty()) {
            EXPECT_EQ(r.notice.boxes.first().style, Mb::Exclamation) << c.digits;
        }
    }
    EXPECT_EQ(MonthDigits(QDate(2005, 3, 1)), QStringLiteral("032005"));
    // Both ends count: December, January and February make 3. Ten full years make 120, which is
    // also the most months ReadMonthlyCounts returns.
    EXPECT_EQ(MonthSpan(QDate(2004, 12, 1), QDate(2005, 2, 1)), 3);
    EXPECT_EQ(MonthSpan(QDate(2000, 1, 1), QDate(2009, 12, 1)), 120);
    EXPECT_EQ(MonthTitle(QDate(2005, 1, 1)), QStringLiteral("Janeiro/2005"));
    // The report drops the leading zero of the month, unlike MonthDigits, which keeps two digits.
    EXPECT_EQ(ReportMonth(QStringLiteral("012005")), QStringLiteral("1/2005"));
    EXPECT_EQ(ReportMonth(QStringLiteral("122005")), QStringLiteral("12/2005"));
    // The chooser leaves "2005/03" as the digits "200503".
    EXPECT_EQ(ChosenPeriodAsMonth(QStringLiteral("200503")), QStringLiteral("032005"));
    // Year and month are cut out of a yyyymmdd text and joined with the year first, so a
    // descending sort of the text puts the newest month on top.
    EXPECT_EQ(PeriodChooserSql(QStringLiteral("SQLSERVER")),
              QStringLiteral(" SELECT DISTINCT SUBSTRING(ACALE_DATA,1,4)+'/'+SUBSTRING(ACALE_DATA,5,2) AS CODIGO, "
                             "' ' AS NOME  FROM CPRACALE  ORDER BY 1 DESC"));
}

// The mean divides by the number of months in the row, with months of zero included: 1500 and 0
// give 750,00. In the last row 1 ÷ 8 is 0,125 and rounds up to 0,13.
TEST(MonthlyStatisticsTexts, ARowShowsItsCountsTotalAndMean)
{
    EXPECT_EQ(MonthlyRowCells({4, 3, 3}), (QStringList{"4", "3", "3", "10", "3,33"}));
    EXPECT_EQ(MonthlyRowCells({1500, 0}), (QStringList{"1.500", "0", "1.500", "750,00"}));
    EXPECT_EQ(MonthlyRowCells({1, 0, 0, 0, 0, 0, 0, 0}), (QStringList{"1", "0", "0", "0", "0", "0", "0", "0", "1", "0,13"}));
}

TEST(MonthlyStatisticsTexts, AReportRecordWrapsAfterEightCells)
{
    // The numbers 1 to 14 stand in for the cells, so a misplaced cell can be told from its value.
    QStringList cells;
    for (int i = 1; i <= 14; ++i)
        cells << QString::number(i);
    // Each line has 35 characters for the label and 15 for each right-aligned cell: 35 + 8 × 15 =
    // 155. The other six cells go to a second line, which starts with 35 blanks so that its
    // columns stand under those of the first.
    const QStringList lines = WrapReportRecord(QStringLiteral(" OCS EMITIDAS NO MÊS "), cells);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].size(), 155);
    EXPECT_EQ(lines[0].left(35), QStringLiteral(" OCS EMITIDAS NO MÊS ").leftJustified(35));
    EXPECT_EQ(lines[0].mid(35, 15), QStringLiteral("              1"));
    EXPECT_EQ(lines[0].right(15), QStringLiteral("              8"));
    EXPECT_EQ(lines[1], QString(35, u' ') + QStringLiteral("              9") + QStringLiteral("             10") +
                            QStringLiteral("             11") + QStringLiteral("             12") +
                            QStringLiteral("             13") + QStringLiteral("             14"));
    // Exactly eight cells make one line; a long label is cut at 35.
    EXPECT_EQ(WrapReportRecord(QString(40, u'X'), cells.mid(0, 8)).size(), 1);
    // A record without cells still gives a line, holding just the label.
    EXPECT_EQ(WrapReportRecord(QString(40, u'X'), {}).first(), QString(35, u'X'));
}

// Gives each test a TestDb of its own, as GoogleTest builds a new fixture object for every test.
// The company code is a session value shared by the whole program, so it is set again before each
// one.
class StatsDb : public ::testing::Test {
protected:
    void SetUp() override { CompanyCode = QStringLiteral("01"); }
    TestDb db;
};

TEST_F(StatsDb, TheCountsOfEveryMonthComeInOneReadWithMissingMonthsAsZero)
{
    // Several rows are there to be left out. The window runs from December 2004 for three months,
    // so the 99 of March 2005 is one month past its end; the 50 belongs to another unit and the 60
    // to another company. VIEWQXNROEMPCAD is filled by type instead of company and unit, and its 9
    // has type C.
    db.exec(QStringLiteral(
        "INSERT INTO VIEWQXNROOCEMIT (EMPRESA, UNIDADE, MES, NROREGISTROS) VALUES "
        " ('01', 'MATRIZ  ', '200412', 4), ('01', 'MATRIZ  ', '200501', 3), ('01', 'MATRIZ  ', '200502', 3),"
        " ('01', 'MATRIZ  ', '200503', 99), ('01', 'FILIAL  ', '200501', 50), ('02', 'MATRIZ  ', '200501', 60);"
        "INSERT INTO VIEWQXNROCOTITEM (EMPRESA, UNIDADE, MES, NROREGISTROS) VALUES ('01', 'MATRIZ  ', '200501', NULL);"
        "INSERT INTO VIEWQXNROEMPCAD (TIPOEMPRESA, MES, NROREGISTROS) VALUES ('F', '200412', 2), ('C', '200412', 9),"
        " ('F', '200502', 7)"));
    const MonthlyCounts counts =
        ReadMonthlyCounts(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), QDate(2004, 12, 1), 3);
    ASSERT_EQ(counts.months, 3);
    // The outer index picks the statistic and the inner one the month, counted from the first
    // month asked for. Index 1 is read from VIEWQXNROOCEMIT.
    EXPECT_EQ(counts.counts[1], (std::vector<double>{4, 3, 3}));
    EXPECT_EQ(counts.counts[0], (std::vector<double>{0, 0, 0}));
    // January has no row of type F, and its place is filled with 0 so that February's 7 stays in
    // the third position.
    EXPECT_EQ(counts.counts[3], (std::vector<double>{2, 0, 7}));
    EXPECT_EQ(counts.counts[5], (std::vector<double>{0, 0, 0}));
}

// 500 months are asked for and 120 come back. The months field holds the reduced number, and each
// statistic has exactly that many places even though no rows were inserted, so a loop up to months
// stays inside the vectors.
TEST_F(StatsDb, TheCountTableNeverHoldsMoreThan120Months)
{
    const MonthlyCounts counts =
        ReadMonthlyCounts(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), QDate(2000, 1, 1), 500);
    EXPECT_EQ(counts.months, 120);
    for (const auto& row : counts.counts)
        EXPECT_EQ(row.size(), 120u);
}

TEST_F(StatsDb, ReceiptsBecomeSupplierItemAndLineRowsWithTheirResultsWhenALevelEnds)
{
    // Item A was delivered by both suppliers with different results, so the item sums have to
    // start again when the supplier changes. Carried over, the second A would give 12 of 19, or
    // 63,16, instead of 77,78.
    db.exec(QStringLiteral(
        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('F', '00001', 'ACOS'),"
        " ('F', '00002', 'FIXAR');"
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('A', 'ITEM A'), ('B', 'ITEM B');"
        "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_FORNECEDOR, ANRMC_DATA_CHE) VALUES"
        " ('01', 'MATRIZ  ', '0000000001', '00001', '20050110'), ('01', 'MATRIZ  ', '0000000002', '00002', '20050111');"
        "INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, ANRMI_COD_ITEM,"
        " ANRMI_QTD_RECEBIDA, ANRMI_QTD_ACEITA) VALUES"
        " ('01', 'MATRIZ  ', '0000000001', '001', 'A', 10, 5), ('01', 'MATRIZ  ', '0000000001', '002', 'B', 30, 30),"
        " ('01', 'MATRIZ  ', '0000000002', '001', 'A', 9, 7)"));
    PerformanceFilters f{QStringLiteral("00000"), QStringLiteral("99999"), QString(), QString()};
    PerformanceOptions o;
    o.itemRows = o.lineRows = true;
    QStringList rows;
    PerformanceSink sink;
    // The sink works in two steps: addRow puts a row in place and returns its index, and setResult
    // uses that index later. A supplier's row comes before its items, when its total is not yet
    // known.
    sink.addRow = [&](PerformanceRowKind kind, const PerformanceCells& cells) {
        QString text = kind == PerformanceRowKind::Supplier ? QStringLiteral("S")
                       : kind == PerformanceRowKind::Item   ? QStringLiteral("I")
                                                            : QStringLiteral("L");
        for (const QString& c : cells)
            text += u'|' + c.trimmed();
        rows << text;
        return int(rows.size() - 1);
    };
    // The arrow marks a result that was set afterwards. Line rows show none, as their percentage
    // is already in the seventh cell when they are added.
    sink.setResult = [&](int row, const QString& result) { rows[row] += QStringLiteral(" => ") + result; };
    ASSERT_TRUE(ReadSupplierPerformance(SessionDatabase(), DbDecimalSeparator,
                                        SupplierPerformanceSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), f, o.model),
                                        o, sink));
    // After the letter come eight cells: supplier, item, note, line, received, accepted, result
    // and description. Supplier 00001 is rated on its summed quantities, 35 of 40 or 87,50, and
    // not on the mean of its items' 50 and 100.
    EXPECT_EQ(rows, (QStringList{
                        "S|00001|||||||ACOS => 87,50",
                        "I||A||||||ITEM A => 50,00",
                        "L|||0000000001|001|10,000|5,000|50,00|",
                        "I||B||||||ITEM B => 100,00",
                        "L|||0000000001|002|30,000|30,000|100,00|",
                        "S|00002|||||||FIXAR => 77,78",
                        "I||A||||||ITEM A => 77,78",
                        "L|||0000000002|001|9,000|7,000|77,78|",
                    }));

    // Without detail only the suppliers, with their results.
    rows.clear();
    // The SQL is the same as before, so the level of detail is decided while reading and not by
    // the query. The rows had to be cleared first, because addRow takes its index from the size of
    // that list.
    ReadSupplierPerformance(SessionDatabase(), DbDecimalSeparator,
                            SupplierPerformanceSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), f, o.model),
                            PerformanceOptions{}, sink);
    EXPECT_EQ(rows, (QStringList{"S|00001|||||||ACOS => 87,50", "S|00002|||||||FIXAR => 77,78"}));
}

TEST_F(StatsDb, TheSummaryTakesAtMost799KeysAndCountsEachRowForThemOnly)
{
    // 805 applications in row 5, each with its own count, and a key outside the list in row 1.
    QString sql = QStringLiteral("INSERT INTO VIEWQXOCESTAT (EMPRESA, UNIDADE, TIPOOC, TipoEmpresa, CodigoEmpresa,"
                                 " APLICACAO, COMPRADOR, EMISSAO, SEQUENCIA, TITULO, NROREGISTROS) VALUES ");
    // The counts rise with the application's number, so the order by fewest orders is also the
    // order of the codes, and the keys that remain are known in advance: APL0000 to APL0798.
    for (int i = 0; i < 805; ++i)
        sql += QStringLiteral("('01', 'MATRIZ  ', 'N', 'F', '00001', 'APL%1', '01', '20050101', 5, 'NO PERÍODO', %2),")
                   .arg(i, 4, 10, QLatin1Char('0'))
                   .arg(1000 + i);
    // These two tuples close the list that the loop leaves ending in a comma.
    sql += QStringLiteral("('01', 'MATRIZ  ', 'N', 'F', '00001', 'APL0804', '01', '20050101', 1, 'EMITIDAS', 7),"
                          "('01', 'MATRIZ  ', 'N', 'F', '00001', 'APL0000', '01', '20050101', 1, 'EMITIDAS', 3)");
    db.exec(sql);
    // Filled by position. The bounds run from blanks or zeros up to Z or nines, wide enough to let
    // all the inserted rows through.
    SummaryFilters f{QString(), QString(), QStringLiteral(" "), QStringLiteral("Z"), QStringLiteral(" "),
                     QStringLiteral("00000"), QStringLiteral("Z"), QStringLiteral("99999"), QString(15, u' '),
                     QString(15, u'Z'), QStringLiteral("  "), QStringLiteral("ZZ")};
    const QString unit = QStringLiteral("MATRIZ  ");
    const std::vector<QString> keys = ReadSummaryKeys(
        SessionDatabase(), SummaryColumnSql(QStringLiteral("ORACLE"), QStringLiteral("01"), unit, f,
                                            SummaryKey::Application, SummaryOrder::FewestOrders));
    ASSERT_EQ(keys.size(), 799u);
    EXPECT_EQ(keys.front().trimmed(), QStringLiteral("APL0000"));
    EXPECT_EQ(keys.back().trimmed(), QStringLiteral("APL0798"));
    std::vector<SummaryRow> rows;
    // The keys are passed on in the order they were read, and counts[i] belongs to keys[i].
    EXPECT_TRUE(ReadSummaryRows(SessionDatabase(),
                                SummaryRowSql(QStringLiteral("ORACLE"), QStringLiteral("01"), unit, f,
                                              SummaryKey::Application),
                                keys, [&](const SummaryRow& r) { rows.push_back(r); }));
    ASSERT_EQ(rows.size(), 2u);
    // Row 1: APL0804 is no column and adds to nothing.
    EXPECT_EQ(rows[0].title, QStringLiteral("EMITIDAS"));
    EXPECT_EQ(rows[0].counts[0], 3);
    // The 7 orders of APL0804 are missing from the total too, which would otherwise be 10. A row's
    // total is thus the sum of the columns shown.
    EXPECT_EQ(rows[0].total, 3);
    EXPECT_EQ(rows[1].title, QStringLiteral("NO PERÍODO"));
    EXPECT_EQ(rows[1].counts[798], 1798);
    // The expected total is 799 × 1000 plus 0 to 798, or 1117801. Whole numbers of this size are
    // exact in a double, so a plain comparison is enough.
    double total = 0;
    for (int i = 0; i < 799; ++i)
        total += 1000 + i;
    EXPECT_EQ(rows[1].total, total);
    // A column title is 20 characters wide: shorter keys are moved to the right and longer ones
    // lose their end.
    EXPECT_EQ(SummaryKeyTitle(QStringLiteral("N")), QString(19, u' ') + u'N');
    EXPECT_EQ(SummaryKeyTitle(QString(25, u'x')), QString(20, u'x'));
}

// Keys with as many orders in row 5 come by key, and so the limit of 799 keeps the same
// ones on the file and on the server; a row that meets a key under two titles is named
// by the last title in order. The rows are stored out of that order.
TEST_F(StatsDb, KeysWithAsManyOrdersComeByKeyAndARowIsNamedByItsLastTitle)
{
    // Three orders of B lie in row 1. If they counted for the order of the keys, B would have 7
    // and come straight after D in the list by most orders.
    db.exec(QStringLiteral(
        "INSERT INTO VIEWQXOCESTAT (EMPRESA, UNIDADE, TIPOOC, TipoEmpresa, CodigoEmpresa, APLICACAO, COMPRADOR, "
        "EMISSAO, SEQUENCIA, TITULO, NROREGISTROS) VALUES "
        "('01', 'MATRIZ  ', 'C', 'F', '00001', 'APL0001', '01', '20050101', 5, 'NO PERÍODO', 4), "
        "('01', 'MATRIZ  ', 'D', 'F', '00001', 'APL0001', '01', '20050101', 5, 'NO PERÍODO', 9), "
        "('01', 'MATRIZ  ', 'A', 'F', '00001', 'APL0001', '01', '20050101', 5, 'NO PERÍODO', 4), "
        "('01', 'MATRIZ  ', 'B', 'F', '00001', 'APL0001', '01', '20050101', 5, 'NO PERÍODO', 4), "
        "('01', 'MATRIZ  ', 'B', 'F', '00001', 'APL0001', '01', '20050101', 1, 'OCS EMITIDAS Z', 1), "
        "('01', 'MATRIZ  ', 'B', 'F', '00001', 'APL0001', '01', '20050101', 1, 'OCS EMITIDAS', 2)"));
    SummaryFilters f{QString(), QString(), QStringLiteral(" "), QStringLiteral("Z"), QStringLiteral(" "),
                     QStringLiteral("00000"), QStringLiteral("Z"), QStringLiteral("99999"), QString(15, u' '),
                     QString(15, u'Z'), QStringLiteral("  "), QStringLiteral("ZZ")};
    const QString unit = QStringLiteral("MATRIZ  ");
    const auto keys = [&](SummaryOrder order) {
        return ReadSummaryKeys(SessionDatabase(), SummaryColumnSql(QStringLiteral("ORACLE"), QStringLiteral("01"),
                                                                   unit, f, SummaryKey::OrderType, order));
    };
    // The direction applies to the counts alone: A, B and C, with 4 each, stay in ascending order
    // in both lists.
    EXPECT_EQ(keys(SummaryOrder::MostOrders),
              (std::vector<QString>{QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    const std::vector<QString> fewest = keys(SummaryOrder::FewestOrders);
    EXPECT_EQ(fewest,
              (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")}));
    std::vector<SummaryRow> rows;
    ASSERT_TRUE(ReadSummaryRows(SessionDatabase(),
                                SummaryRowSql(QStringLiteral("ORACLE"), QStringLiteral("01"), unit, f,
                                              SummaryKey::OrderType),
                                fewest, [&](const SummaryRow& r) { rows.push_back(r); }));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].title, QStringLiteral("OCS EMITIDAS Z"));
    // B's two records of row 1 add up to 1 + 2 = 3, in the second place because B is the second
    // key. Keys without orders in the row hold 0.
    EXPECT_EQ(rows[0].counts, (std::vector<double>{0, 3, 0, 0}));
    EXPECT_EQ(rows[1].title, QStringLiteral("NO PERÍODO"));
    EXPECT_EQ(rows[1].counts, (std::vector<double>{4, 4, 4, 9}));
}

// The keys here are the order types A and B, from TIPOOC. What makes a row is the SEQUENCIA, so a
// change of title inside it must neither start another row nor replace what the cell already
// holds.
TEST_F(StatsDb, ARowWithTwoTitlesAddsBothToTheKeysCellAsToItsTotal)
{
    // Row 1 carries two titles; supplier B has orders under both, A under one.
    db.exec(QStringLiteral(
        "INSERT INTO VIEWQXOCESTAT (EMPRESA, UNIDADE, TIPOOC, TipoEmpresa, CodigoEmpresa, APLICACAO, COMPRADOR, "
        "EMISSAO, SEQUENCIA, TITULO, NROREGISTROS) VALUES "
        "('01', 'MATRIZ  ', 'B', 'F', '00001', 'APL0001', '01', '20050101', 1, 'OCS EMITIDAS', 4), "
        "('01', 'MATRIZ  ', 'B', 'F', '00001', 'APL0001', '01', '20050101', 1, 'OCS EMITIDAS B', 6), "
        "('01', 'MATRIZ  ', 'A', 'F', '00001', 'APL0001', '01', '20050101', 1, 'OCS EMITIDAS', 2), "
        "('01', 'MATRIZ  ', 'A', 'F', '00001', 'APL0001', '01', '20050101', 5, 'NO PERÍODO', 1), "
        "('01', 'MATRIZ  ', 'B', 'F', '00001', 'APL0001', '01', '20050101', 5, 'NO PERÍODO', 3)"));
    SummaryFilters f{QString(), QString(), QStringLiteral(" "), QStringLiteral("Z"), QStringLiteral(" "),
                     QStringLiteral("00000"), QStringLiteral("Z"), QStringLiteral("99999"), QString(15, u' '),
                     QString(15, u'Z'), QStringLiteral("  "), QStringLiteral("ZZ")};
    const QString unit = QStringLiteral("MATRIZ  ");
    const std::vector<QString> keys = ReadSummaryKeys(
        SessionDatabase(), SummaryColumnSql(QStringLiteral("ORACLE"), QStringLiteral("01"), unit, f,
                                            SummaryKey::OrderType, SummaryOrder::FewestOrders));
    // Row 5 decides the order, with 1 order for A and 3 for B.
    ASSERT_EQ(keys, (std::vector<QString>{QStringLiteral("A"), QStringLiteral("B")}));
    std::vector<SummaryRow> rows;
    ASSERT_TRUE(ReadSummaryRows(SessionDatabase(),
                                SummaryRowSql(QStringLiteral("ORACLE"), QStringLiteral("01"), unit, f,
                                              SummaryKey::OrderType),
                                keys, [&](const SummaryRow& r) { rows.push_back(r); }));
    ASSERT_EQ(rows.size(), 2u);
    // B has 4 under one title and 6 under the other, so its cell holds 10, and with A's 2 the
    // total is 12.
    EXPECT_EQ(rows[0].counts, (std::vector<double>{2, 10}));
    EXPECT_EQ(rows[0].total, 12);
    EXPECT_EQ(rows[1].counts, (std::vector<double>{1, 3}));
    EXPECT_EQ(rows[1].total, 4);
}

}  // namespace
