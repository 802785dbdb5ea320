// The stock engine on the planner's fixture database, without a window: the analysis
// and the coverage read with their filters, windows, ranges and units; the cells the
// grids are built from; the flags and their colours; the checks of the stock-parameter
// fields with their messages and the values they show.
#include "common/Decimal.h"
#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockCoverage.h"
#include "stockparams/StockParameters.h"
#include "test_stockanalysis_fixture.h"

namespace {

// The day on which the fixture's server clock stands and its printer answers. It is passed to the
// queries as the base date, so the expected windows below all count from it.
const QDate kPlannersDay(2024, 3, 31);

// Short names for the expected rows. Normal stock gives an empty text, so a row without a flag
// ends in a bare "!".
QString FlagName(StockFlag flag)
{
    switch (flag) {
    case StockFlag::BelowMinimum: return QStringLiteral("min");
    case StockFlag::AtReorderPoint: return QStringLiteral("reorder");
    case StockFlag::AboveMaximum: return QStringLiteral("max");
    case StockFlag::Normal: break;
    }
    return QString();
}

// A row as "# family|name", "-" for a separator, or the item's sixteen cells trimmed
// and joined by "|", then " !" and its flag.
QString RowText(const StockAnalysisRow& row)
{
    QStringList cells;
    for (const QString& c : row.cells)
        cells << c.trimmed();
    switch (row.kind) {
    case StockAnalysisRow::Kind::FamilyHeader:
        return QStringLiteral("# ") + cells[AnalysisCol::Item] + u'|' + cells[AnalysisCol::Description];
    case StockAnalysisRow::Kind::Separator:
        // A separator has to be blank in all its cells. The check sits in the helper so that any
        // test reading rows makes it; a failure is recorded and the reading goes on.
        EXPECT_EQ(cells, QStringList(AnalysisCol::Count, QString()));
        return QStringLiteral("-");
    case StockAnalysisRow::Kind::Item: break;
    }
    return cells.join(u'|') + QStringLiteral(" !") + FlagName(row.flag);
}

// The first item code of each line, as the shorter tables compare.
QStringList Keys(const QStringList& rows)
{
    QStringList keys;
    for (const QString& r : rows)
        keys << r.section(u'|', 0, 0);
    // A separator has no bar in it and so comes through whole, as "-"; a family line keeps its "#
    // " and code.
    return keys;
}

// Runs the two queries straight on the session's database and turns what they hand over into
// texts, so that an expected result can be written as a list of lines.
class StockEngine : public StockQueryFixture {
protected:
    // Rows are kept in the order in which the query hands them over, so a comparison of the whole
    // list also checks families, items and separators for their order. The unit is given padded to
    // eight characters, as stored.
    QStringList analysis(const StockQueryFilters& filters, const QDate& base = kPlannersDay,
                         const QString& unit = QStringLiteral("MATRIZ  "))
    {
        QStringList rows;
        ReadStockAnalysis(SessionDatabase(), QStringLiteral("01"), unit, filters, base,
                          [&](const StockAnalysisRow& row) { rows << RowText(row); });
        return rows;
    }

    // What one coverage query gave. The two members differ on purpose: rows can come from the
    // database and still leave no item, when the ranges drop them all.
    struct Coverage {
        bool returnedRows = false;
        QStringList items;  // "item|consumption|reserved|available|receipts|past|forecast"
    };
    // The base date is fixed to the planner's day. The default ranges are declared further down in
    // the class, which C++ allows because default arguments are looked up in the complete class.
    Coverage coverage(const StockQueryFilters& filters, const CoverageRange& past = kAnyPast,
                      const CoverageRange& forecast = kAnyForecast, const QString& unit = QStringLiteral("MATRIZ  "))
    {
        Coverage c;
        c.returnedRows = ReadStockCoverage(SessionDatabase(), QStringLiteral("01"), unit, filters, kPlannersDay, past,
                                           forecast,
                                           [&](const CoverageItem& i) {
                                               // The figures are compared as Decimal text, with a
                                               // point and no thousands separators: quantities show
                                               // three decimals, coverages are whole days.
                                               c.items << QStringList{i.item.trimmed(),
                                                                      i.consumption.toText(),
                                                                      i.reserved.toText(),
                                                                      i.available.toText(),
                                                                      i.receipts.toText(),
                                                                      i.pastCoverage.toText(),
                                                                      i.forecastCoverage.toText()}
                                                              .join(u'|');
                                           });
        return c;
    }

    // The widest filters: ten blanks to ten Z's for the family, a blank to Z for the origin. The
    // window and the kinds of document keep their defaults, which the cases below take as 30 days
    // with both firm and planned documents.
    static StockQueryFilters all()
    {
        StockQueryFilters f;
        f.familyFrom = QString(10, u' ');
        f.familyTo = QStringLiteral("ZZZZZZZZZZ");
        f.originFrom = QStringLiteral(" ");
        f.originTo = QStringLiteral("Z");
        return f;
    }

    // Wide, but not without limits: a coverage below zero falls outside. That is why PAR-002, with
    // a forecast of -30 days, is missing from the plain 30-day case.
    static inline const CoverageRange kAnyPast{Decimal(0), Decimal(999999999999999LL)};
    static inline const CoverageRange kAnyForecast{Decimal(0), Decimal(999999999999999LL)};
};

// Checks whole rows, cell by cell. SEM-001 has consumption but no stock parameters, and ROL-002
// has parameters but no consumption in the window, so neither appears.
TEST_F(StockEngine, TheAnalysisListsEachFamilysItemsWithTheirCellsAndFlags)
{
    analysisRows();
    // The 42,500 of PAR-001 is 30 on 01/03 plus 12,5 on 31/03, the first and last days the window
    // takes. For ROL-001, 20 lies above the reorder point of 8 and under the maximum of 40, hence
    // no flag.
    EXPECT_EQ(analysis(all()),
              Texts({
                  "# FIXADORES|Parafusos e porcas",
                  // 100 less nothing reserved lies at or under the reorder point of 1.234,5;
                  // the consumption of 01/04 lies after the base date, its order too.
                  "PAR-001|C|PC|15|100,000|10,000|0,000|42,500|10,000|1.234,500|5.000,000|12,000|24,000|12,000|"
                  "OP - 20/03/2024|PARAFUSO SEXTAVADO M8 X 20 !reorder",
                  // 25 less 6 firm and 4 planned is below the minimum; its only order is another unit's.
                  "PAR-002|C|PC|30|25,000|0,000|10,000|5,000|20,000|50,000|200,000|100,000|300,000|0,000||"
                  "PARAFUSO SEXTAVADO M8 X 30 !min",
                  // A made item's lead time is its manufacturing cycle; two orders on one day
                  // give the first code.
                  "PAR-003|F|PC|10|5,000|0,000|0,000|1,000|1,000|1,000|2,000|0,000|0,000|0,000|OC - 10/03/2024|"
                  "PORCA SEXTAVADA M8 !max",
                  "-",
                  "# ROLAMENTO|Rolamentos",
                  // 29/02 lies outside the 30 days back from 31/03; ROL-002 has nothing else.
                  "ROL-001|C|PC|45|20,000|0,000|0,000|3,000|4,000|8,000|40,000|5,000|10,000|5,000|OC - 02/01/2024|"
                  "ROLAMENTO 6204-2Z !",
              }));
}

// Starts from the widest filters and changes one thing at a time, the filter, the base date or the
// unit, so a failure points at what was changed.
TEST_F(StockEngine, TheAnalysisFollowsItsWindowRangesDocumentsBaseDateAndUnit)
{
    analysisRows();
    struct Case {
        const char* what;
        std::function<void(StockQueryFilters&)> change;
        QDate base;
        const char* unit;
        QStringList keys;      // the first cell of each row
        QStringList contains;  // whole rows among them
    };
    // Over 60 days ROL-001 sums 3 and 100 to 103, and ROL-002 enters with the 7 of 29/02 and a
    // stock of 0 under its minimum of 1. PAR-002 moves with its documents: 25 less 6 is 19, under
    // the minimum of 20, while 25 less 4 is 21, which clears the minimum but not the reorder point
    // of 50. With the base on 29/02, ROL-002's order of 05/04 is still to come and its cell stays
    // empty.
    const Case cases[] = {
        {"60 days: from 31/01, ROL-002 comes in below its minimum",
         [](StockQueryFilters& f) { f.months = 2; },
         kPlannersDay, "MATRIZ  ",
         Texts({"# FIXADORES", "PAR-001", "PAR-002", "PAR-003", "-", "# ROLAMENTO", "ROL-001", "ROL-002"}),
         Texts({"ROL-001|C|PC|45|20,000|0,000|0,000|103,000|4,000|8,000|40,000|5,000|10,000|5,000|OC - 02/01/2024|"
                "ROLAMENTO 6204-2Z !",
                "ROL-002|C|PC|20|0,000|0,000|0,000|7,000|1,000|2,000|10,000|0,000|0,000|0,000||ROLAMENTO 6205-2Z !min"})},
        {"one family: no separator",
         [](StockQueryFilters& f) { f.familyTo = QStringLiteral("FIXADORES "); },
         kPlannersDay, "MATRIZ  ", Texts({"# FIXADORES", "PAR-001", "PAR-002", "PAR-003"}), {}},
        {"the made items only",
         [](StockQueryFilters& f) { f.originFrom = f.originTo = QStringLiteral("F"); },
         kPlannersDay, "MATRIZ  ", Texts({"# FIXADORES", "PAR-003"}), {}},
        {"firm documents only: 25 less 6 is still below 20",
         [](StockQueryFilters& f) { f.planned = false; },
         kPlannersDay, "MATRIZ  ", {},
         Texts({"PAR-002|C|PC|30|25,000|0,000|6,000|5,000|20,000|50,000|200,000|100,000|300,000|0,000||"
                "PARAFUSO SEXTAVADO M8 X 30 !min"})},
        {"planned documents only: 25 less 4 is not",
         [](StockQueryFilters& f) { f.firm = false; },
         kPlannersDay, "MATRIZ  ", {},
         Texts({"PAR-002|C|PC|30|25,000|0,000|4,000|5,000|20,000|50,000|200,000|100,000|300,000|0,000||"
                "PARAFUSO SEXTAVADO M8 X 30 !reorder"})},
        {"base date 29/02: one month back is 29/01",
         [](StockQueryFilters&) {}, QDate(2024, 2, 29), "MATRIZ  ",
         Texts({"# ROLAMENTO", "ROL-001", "ROL-002"}),
         Texts({"ROL-001|C|PC|45|20,000|0,000|0,000|100,000|4,000|8,000|40,000|5,000|10,000|5,000|OC - 02/01/2024|"
                "ROLAMENTO 6204-2Z !"})},
        {"another unit: its own stock, consumption, limits and orders",
         [](StockQueryFilters&) {}, kPlannersDay, "FILIAL  ",
         Texts({"# FIXADORES", "PAR-002"}),
         Texts({"PAR-002|C|PC|7|999,000|0,000|0,000|99,000|7,000|7,000|7,000|7,000|7,000|7,000|OC - 01/03/2024|"
                "PARAFUSO SEXTAVADO M8 X 30 !max"})},
        {"no family in the range: no row at all",
         [](StockQueryFilters& f) { f.familyFrom = QStringLiteral("X         "); },
         kPlannersDay, "MATRIZ  ", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Fresh filters for each case, so that no change carries over into the next.
        StockQueryFilters f = all();
        c.change(f);
        const QStringList rows = analysis(f, c.base, QString::fromLatin1(c.unit));
        // A case that gives only whole rows leaves its keys empty, and they are not compared. When
        // both lists are empty the comparison is made after all: that case expects no row.
        if (!c.keys.isEmpty() || c.contains.isEmpty()) {
            EXPECT_EQ(Keys(rows), c.keys);
        }
        // The whole row has to match, wherever it stands. On a failure the rows actually read are
        // printed, since a bare "false" would not show which cell differs.
        for (const QString& expected : c.contains)
            EXPECT_TRUE(rows.contains(expected)) << expected.toStdString() << "\nin\n"
                                                 << rows.join(u'\n').toStdString();
    }
}

// Coverage is stock times days divided by consumption. The past one uses the consumption before
// the base date and drops the sign; the forecast adds the receipts to the stock, divides by the
// reserved consumption and keeps the sign.
TEST_F(StockEngine, TheCoverageSumsEachItemsRowsAndKeepsTheItemsInItsRanges)
{
    coverageRows();
    const auto range = [](long long from, long long to) { return CoverageRange{Decimal(from), Decimal(to)}; };
    struct Case {
        const char* what;
        std::function<void(StockQueryFilters&)> change;
        CoverageRange past;
        CoverageRange forecast;
        const char* unit;
        // Whether the database gave any row, apart from whether an item passed the ranges.
        bool returnedRows;
        QStringList items;
    };
    // Over 60 days ROL-001 has 150 + 1000 consumed: 73 × 60 ÷ 1150 is 3,8 and shows as 4, and 73 ×
    // 60 ÷ 10 is 438. ROL-002 gains the 5 reserved on 01/05: ten billion × 60 ÷ 5 is 120 billion
    // days. The ranges judge the rounded figure: ROL-001's 14,6 counts as 15 and passes "from 15".
    // PAR-003 has receipts alone, so it is in none of the lists.
    const Case cases[] = {
        {"30 days",
         [](StockQueryFilters&) {}, kAnyPast, kAnyForecast, "MATRIZ  ", true,
         Texts({// −100 against 300 in 30 days: 10 days, the sign dropped; no reserved consumption: 0.
                "PAR-001|300.000|0.000|-100.000|0.000|10|0",
                // 73 × 30 ÷ 150 = 14,6; 73 × 30 ÷ 10 = 219.
                "ROL-001|150.000|10.000|73.000|0.000|15|219",
                // Ten billion against a thousandth: three hundred trillion days.
                "ROL-002|0.001|0.000|10000000000.000|0.000|300000000000000|0",
                "SEM-001|0.000|30.000|10.000|0.000|0|10"})},
        {"60 days back and ahead",
         [](StockQueryFilters& f) { f.months = 2; }, kAnyPast, kAnyForecast, "MATRIZ  ", true,
         Texts({"PAR-001|300.000|0.000|-100.000|0.000|20|0", "ROL-001|1150.000|10.000|73.000|0.000|4|438",
                "ROL-002|0.001|5.000|10000000000.000|0.000|600000000000000|120000000000",
                "SEM-001|0.000|30.000|10.000|0.000|0|20"})},
        {"firm documents only: SEM-001 has nothing left",
         [](StockQueryFilters& f) { f.planned = false; }, kAnyPast, kAnyForecast, "MATRIZ  ", true,
         Texts({"PAR-001|300.000|0.000|-100.000|0.000|10|0", "ROL-001|150.000|10.000|73.000|0.000|15|219",
                "ROL-002|0.001|0.000|10000000000.000|0.000|300000000000000|0"})},
        {"a negative forecast kept with its sign; both bounds count",
         [](StockQueryFilters&) {}, range(0, 0), range(-30, -30), "MATRIZ  ", true,
         // (−100 + 40) × 30 ÷ 60.
         Texts({"PAR-002|0.000|60.000|-100.000|40.000|0|-30"})},
        {"past coverage from 15",
         [](StockQueryFilters&) {}, range(15, 20), kAnyForecast, "MATRIZ  ", true,
         Texts({"ROL-001|150.000|10.000|73.000|0.000|15|219"})},
        {"another unit",
         [](StockQueryFilters&) {}, kAnyPast, kAnyForecast, "FILIAL  ", true,
         // 999 × 30 ÷ 99 = 302,7.
         Texts({"PAR-002|99.000|0.000|999.000|0.000|303|0"})},
        {"every item outside the ranges: the database still returned rows",
         [](StockQueryFilters&) {}, range(1000, 2000), kAnyForecast, "MATRIZ  ", true, {}},
        {"no family in the range: no row",
         [](StockQueryFilters& f) { f.familyFrom = QStringLiteral("X         "); }, kAnyPast, kAnyForecast,
         "MATRIZ  ", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockQueryFilters f = all();
        c.change(f);
        const Coverage got = coverage(f, c.past, c.forecast, QString::fromLatin1(c.unit));
        // The last two cases both expect no item and differ in this value alone: in one the ranges
        // dropped what was read, in the other nothing was read.
        EXPECT_EQ(got.returnedRows, c.returnedRows);
        EXPECT_EQ(got.items, c.items);
    }
}

// Needs no database: the item is filled by hand and turned into the grid's cells.
TEST(StockCells, TheCoverageCellsShowTheQuantitiesAndDaysWithTheirSortKeysBehind)
{
    // Reads a number written with a decimal point. The result is dereferenced without a check, so
    // the texts given here have to be valid numbers.
    const auto d = [](const char* t) { return *Decimal::fromCText(QString::fromLatin1(t)); };
    CoverageItem item;
    item.item = QStringLiteral("ROL-002         ");
    item.description = QStringLiteral("ROLAMENTO 6205-2Z   ");
    item.origin = QStringLiteral("C");
    item.unitOfMeasure = QStringLiteral("PC ");
    item.consumption = d("1234.5");
    item.reserved = d("0");
    item.available = d("-100");
    item.receipts = d("0.001");
    item.pastCoverage = d("300000000000000");
    item.forecastCoverage = d("-30");
    // Sixteen cells: ten to be seen, then six keys, one for each numeric column in the same order.
    // A key keeps the decimal comma but not the thousands separators, so 1.234,500 is sorted as
    // 1234,500. The unit of measure loses its padding, while the item code and description keep
    // theirs.
    EXPECT_EQ(CoverageCells(item),
              Texts({"ROL-002         ", "1.234,500", "0,000", "-100,000", "0,001", "300.000.000.000.000", "-30",
                     "ROLAMENTO 6205-2Z   ", "PC", "C",
                     // The keys the numeric sorts read: no thousands separators.
                     "1234,500", "0,000", "-100,000", "0,001", "300000000000000", "-30"}));
}

// The date comes as eight digits, year first, and is shown day first. Without a date the kind of
// order is dropped as well and one blank is left, which the trimmed rows of the analysis tests
// show as an empty cell.
TEST(StockCells, TheLastOrderShowsItsKindAndDateOrOneBlank)
{
    const struct {
        const char* origin;
        const char* date;
        const char* shown;
    } cases[] = {
        {"OC", "20240320", "OC - 20/03/2024"},
        {"OP", "20231231", "OP - 31/12/2023"},
        {"OC", "", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastOrderText(QString::fromLatin1(c.origin), QString::fromLatin1(c.date)),
                  QString::fromLatin1(c.shown))
            << c.date;
}

// The limits are tried from the lowest up: below the minimum, then at or under the reorder point,
// then above the maximum. With all limits at zero, a net stock of 0 is not below the minimum but
// is at the reorder point.
TEST(StockFlag, AvailableLessReservedAgainstTheLimits)
{
    struct Case {
        const char* available;
        const char* reserved;
        const char* minimum;
        const char* reorder;
        const char* maximum;
        StockFlag flag;
    };
    // The net stock decides, not the available one: 40 less 9.999 is 30.001, a thousandth over the
    // maximum of 30, while exactly 30 is still normal. In the same way 20.001 is just past the
    // reorder point of 20.
    const Case cases[] = {
        // Limits all zero: negative red, zero yellow, positive cyan.
        {"-1", "0", "0", "0", "0", StockFlag::BelowMinimum},
        {"0", "0", "0", "0", "0", StockFlag::AtReorderPoint},
        {"0.001", "0", "0", "0", "0", StockFlag::AboveMaximum},
        // Equal to the minimum is not below it; decimals compare exactly.
        {"10.1", "0.1", "10", "20", "30", StockFlag::AtReorderPoint},
        {"20.001", "0", "10", "20", "30", StockFlag::Normal},
        {"30", "0", "10", "20", "30", StockFlag::Normal},
        {"40", "9.999", "10", "20", "30", StockFlag::AboveMaximum},
    };
    for (const Case& c : cases) {
        const auto d = [](const char* t) { return *Decimal::fromCText(QString::fromLatin1(t)); };
        EXPECT_EQ(FlagStock(d(c.available), d(c.reserved), d(c.minimum), d(c.reorder), d(c.maximum)), c.flag)
            << c.available << " - " << c.reserved;
    }
}

// The colours have blue in the high byte and red in the low one, so 0x0000FF is red and 0xFFFF00
// cyan. For normal stock 0 means no colour, not black.
TEST(StockFlag, EachFlagHasItsColourAndNormalStockNone)
{
    const struct {
        StockFlag flag;
        quint32 bgr;
    } cases[] = {
        {StockFlag::BelowMinimum, 0x0000FF},    // red
        {StockFlag::AtReorderPoint, 0x00FFFF},  // yellow
        {StockFlag::AboveMaximum, 0xFFFF00},    // cyan
        {StockFlag::Normal, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FlagColor(c.flag), c.bgr) << FlagName(c.flag).toStdString();
}

// Stock × days ÷ consumption, rounded to whole days. The sign is kept here, -29 giving -15, so the
// unsigned past coverage of the query is not this function's doing.
TEST(CoverageDays, WholeDaysHalvesAwayFromZeroWithoutOverflow)
{
    struct Case {
        const char* stock;
        const char* consumption;
        int days;
        const char* expected;
    };
    // 29 × 30 ÷ 60 is 14.5 and goes up to 15, and its negative goes down to -15. A consumption of
    // zero gives 0 instead of a division. The last case is 10^15 × 180 ÷ 0.001 = 1.8 × 10^20,
    // where an unsigned 64-bit integer ends near 1.8 × 10^19.
    const Case cases[] = {
        {"73", "150", 30, "15"},          // 14.6
        {"29", "60", 30, "15"},           // 14.5
        {"-29", "60", 30, "-15"},         // -14.5
        {"28.8", "60", 30, "14"},         // 14.4
        {"10.5", "0", 30, "0"},           // no consumption
        {"0.001", "3", 30, "0"},          // 0.01
        // 1.8e20 days: beyond 64 bits, still exact.
        {"1000000000000000", "0.001", 180, "180000000000000000000"},
    };
    for (const Case& c : cases) {
        const auto d = [](const char* t) { return *Decimal::fromCText(QString::fromLatin1(t)); };
        EXPECT_EQ(CoverageDays(d(c.stock), d(c.consumption), c.days).toText(), QString::fromLatin1(c.expected))
            << c.stock << " / " << c.consumption;
    }
}

// Bounds are typed with a decimal comma and points between thousands. They are rounded like the
// coverages they are compared with, so 2,5 becomes 3 and -2,5 becomes -3.
TEST(CoverageBounds, ATypedBoundIsAWholeNumberHalvesAwayFromZero)
{
    const struct {
        const char* typed;
        const char* whole;  // none: no number
    } cases[] = {
        {"2,6", "3"}, {"2,5", "3"}, {"-2,5", "-3"}, {"14,4", "14"}, {"999.999.999.999.999", "999999999999999"},
        {"muito", nullptr}, {"", nullptr},
    };
    for (const auto& c : cases) {
        // Text that is no number, the empty text included, gives no value rather than zero, so a
        // caller can tell an unusable bound from a bound of 0.
        const std::optional<Decimal> got = WholeNumber(QString::fromUtf8(c.typed));
        if (c.whole)
            EXPECT_EQ(got ? got->toText() : QStringLiteral("none"), QString::fromLatin1(c.whole)) << c.typed;
        else
            EXPECT_FALSE(got) << c.typed;
    }
}

// ---- The field checks ------------------------------------------------------------

const QString kInvalid = QStringLiteral("Quantidade inválida, verifique e corrija");
// The two messages of the order multiple, one for each lot it is tested against. When both tests
// fail both are expected, the economic lot's first.
const QString kOfEconomic = QStringLiteral(
    "Quantidade informada no pedido múltiplo deverá ser multipla a informada no Lote Econômico, verifique e corrija");
const QString kOfMaximum = QStringLiteral(
    "Quantidade informada no pedido múltiplo deverá ser multipla a informada no Lote Máximo, verifique e corrija");

// The embedded database's number columns give back 15 significant digits.
constexpr int kEmbeddedDigits = 15;

// The quantity checks where number columns give back 15 significant digits. A typed number goes
// through three decimals and then those 15 digits before it is judged, so what is accepted and
// shown can differ from what was typed.
TEST(StockFieldChecks, AQuantityIsCheckedAgainstItsLimitsAndTheOtherBoxes)
{
    using F = QuantityField;
    // The reorder point may equal either limit: 10 and 50 pass between 10 and 50, and 50,001 does
    // not. For the order multiple the larger number must be a whole number of times the smaller,
    // whichever it is: 24 fits a lot of 12, and 10 fits one of 20. Against 15 and 35, 10 leaves 5
    // both times and gives both messages. A lot of 0 is not tested. 0,3 against 0,1 passes because
    // decimals are exact; in binary floating point the quotient falls short of 3.
    const struct Case {
        F field;
        QString typed;
        QuantityBoxes others;  // minimum, maximum, economic lot, maximum lot
        QStringList messages;
        QString display;
    } cases[] = {
        {F::Minimum, "abc", {}, {kInvalid}, ""},
        {F::Minimum, "-1", {}, {kInvalid}, ""},
        {F::Minimum, "7,5", {}, {}, "7,500"},
        {F::Minimum, "0,0005", {}, {}, "0,001"},
        // Fourteen integer digits fit the literal; a fifteenth does not.
        {F::Minimum, "100000000000000", {}, {kInvalid}, ""},
        // The value is judged as the column gives it back, to 15 significant digits:
        // twelve integer digits keep their thousandths, thirteen and fourteen lose them,
        // and 99999999999999.99 comes back as 100000000000000.
        {F::Minimum, "999.999.999.999,999", {}, {}, "999.999.999.999,999"},
        {F::Minimum, "1.234.567.890.123,456", {}, {}, "1.234.567.890.123,460"},
        {F::Minimum, "9.999.999.999.999,999", {}, {}, "10.000.000.000.000,000"},
        {F::Minimum, "12.345.678.901.234,567", {}, {}, "12.345.678.901.234,600"},
        {F::Minimum, "99.999.999.999.999,9", {}, {}, "99.999.999.999.999,900"},
        {F::Minimum, "99.999.999.999.999,99", {}, {kInvalid}, ""},
        {F::Minimum, "99.999.999.999.999,999", {}, {kInvalid}, ""},
        {F::EconomicLot, "1234567", {}, {}, "1.234.567,000"},
        {F::Maximum, "5", {"10", "50"},
         {"Quantidade informada no Estoque Máximo é menor que a informada no Estoque Mínimo, verifique e corrija"}, ""},
        {F::Maximum, "10", {"10", "50"}, {}, "10,000"},
        {F::ReorderPoint, "9", {"10", "50"},
         {"Quantidade informada para o ponto de ressuprimento é menor que a informada no Estoque Mínimo, verifique e "
          "corrija"},
         ""},
        {F::ReorderPoint, "50,001", {"10", "50"},
         {"Quantidade informada para o ponto de ressuprimento é maior que a informada no Estoque Máximo, verifique e "
          "corrija"},
         ""},
        {F::ReorderPoint, "10", {"10", "50"}, {}, "10,000"},
        {F::ReorderPoint, "50", {"10", "50"}, {}, "50,000"},
        // A box that holds no number yet counts as zero.
        {F::Maximum, "1", {"abc", "0"}, {}, "1,000"},
        {F::MaximumLot, "0", {"0", "0", "12", "0"},
         {"Quantidade informada no Lote Máximo é menor que a informada no Lote Econômico, verifique e corrija"}, ""},
        {F::MaximumLot, "0", {"0", "0", "0", "0"}, {}, "0,000"},
        // 12 − 2 × 5 = 2; 30 − 2 × 12 = 6.
        {F::OrderMultiple, "5", {"0", "0", "12", "0"}, {kOfEconomic}, ""},
        {F::OrderMultiple, "30", {"0", "0", "12", "0"}, {kOfEconomic}, ""},
        {F::OrderMultiple, "24", {"0", "0", "12", "0"}, {}, "24,000"},
        {F::OrderMultiple, "12", {"0", "0", "12", "0"}, {}, "12,000"},
        {F::OrderMultiple, "0,3", {"0", "0", "0,1", "0"}, {}, "0,300"},
        // A multiple of 0 skips both tests.
        {F::OrderMultiple, "0", {"0", "0", "7", "9"}, {}, "0,000"},
        {F::OrderMultiple, "10", {"0", "0", "20", "25"}, {kOfMaximum}, ""},
        {F::OrderMultiple, "10", {"0", "0", "15", "35"}, {kOfEconomic, kOfMaximum}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const Outcome<QString> check = CheckQuantity(c.field, c.typed, c.others, DbDecimalSeparator, kEmbeddedDigits);
        // The texts are collected in a list because one quantity can be refused for two reasons at
        // once.
        QStringList texts;
        for (const BoxMessage& m : check.notice.boxes) {
            texts << m.text;
            EXPECT_EQ(m.style, Mb::OkOnly);  // plain boxes
        }
        EXPECT_EQ(texts, c.messages);
        EXPECT_EQ(check.notice.isEmpty(), c.messages.isEmpty());
        EXPECT_TRUE(check.notice.field.isEmpty());
        // The value is compared only for an accepted quantity; the empty display texts of the
        // refused cases are not looked at.
        if (check.notice.isEmpty()) {
            EXPECT_EQ(check.value, c.display);
        }
    }
}

// The same checks for a database whose columns lose no digits: 1.234.567.890.123,456 stays as
// typed, where 15 digits made it end in ,460. The limit of fourteen integer digits still holds.
TEST(StockFieldChecks, WhereTheColumnsKeepEveryDigitAQuantityIsJudgedAndShownAsTyped)
{
    using F = QuantityField;
    // 99.999.999.999.999,9995 is rounded to three decimals first and becomes
    // 100.000.000.000.000,000, one integer digit too many. The reorder point and order multiple
    // cases differ from their limits by thousandths in the seventeenth digit, which a double could
    // not tell apart reliably.
    const struct Case {
        F field;
        QString typed;
        QuantityBoxes others;  // minimum, maximum, economic lot, maximum lot
        QStringList messages;
        QString display;
    } cases[] = {
        // Twelve, thirteen and fourteen integer digits keep their thousandths.
        {F::Minimum, "999.999.999.999,999", {}, {}, "999.999.999.999,999"},
        {F::Minimum, "1.234.567.890.123,456", {}, {}, "1.234.567.890.123,456"},
        {F::Minimum, "9.999.999.999.999,999", {}, {}, "9.999.999.999.999,999"},
        {F::Maximum, "12.345.678.901.234,567", {}, {}, "12.345.678.901.234,567"},
        {F::Maximum, "99.999.999.999.999,999", {}, {}, "99.999.999.999.999,999"},
        // Rounded to its three decimals it needs a fifteenth integer digit.
        {F::Maximum, "99.999.999.999.999,9995", {}, {kInvalid}, ""},
        {F::Maximum, "100000000000000", {}, {kInvalid}, ""},
        // The other boxes are compared to the thousandth.
        {F::Maximum, "99.999.999.999.999,998", {"99.999.999.999.999,999", "0"},
         {"Quantidade informada no Estoque Máximo é menor que a informada no Estoque Mínimo, verifique e corrija"}, ""},
        {F::ReorderPoint, "12.345.678.901.234,570", {"12.345.678.901.234,567", "12.345.678.901.234,569"},
         {"Quantidade informada para o ponto de ressuprimento é maior que a informada no Estoque Máximo, verifique e "
          "corrija"},
         ""},
        {F::ReorderPoint, "12.345.678.901.234,568", {"12.345.678.901.234,567", "12.345.678.901.234,569"}, {},
         "12.345.678.901.234,568"},
        // 99.999.999.999.999,999 is three times 33.333.333.333.333,333.
        {F::OrderMultiple, "33.333.333.333.333,333", {"0", "0", "99.999.999.999.999,999", "0"}, {},
         "33.333.333.333.333,333"},
        {F::OrderMultiple, "33.333.333.333.333,334", {"0", "0", "99.999.999.999.999,999", "0"}, {kOfEconomic}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // kEveryDigit in place of a number of digits is the one difference from the call in the
        // test before.
        const Outcome<QString> check =
            CheckQuantity(c.field, c.typed, c.others, DbDecimalSeparator, DbConnection::kEveryDigit);
        QStringList texts;
        for (const BoxMessage& m : check.notice.boxes)
            texts << m.text;
        EXPECT_EQ(texts, c.messages);
        if (check.notice.isEmpty()) {
            EXPECT_EQ(check.value, c.display);
        }
    }
}

// The residual index has to be at least 0 and under 100 and is shown with two decimals, 0,005
// rounding to 0,01. A number of days goes from 0 to 9999 and loses its fraction without rounding:
// 12,7 gives 12, unlike the coverage bounds. An empty day count is refused, not read as 0.
TEST(StockFieldChecks, TheResidualIndexAndTheDayCounts)
{
    const QString residualInvalid = QStringLiteral("Valor inválido, verifique e corrija");
    const QString daysInvalid = QStringLiteral("Número de dias inválido, verifique e corrija");
    const struct Case {
        bool days;
        QString typed;
        QString message;
        QString display;
    } cases[] = {
        {false, "100", residualInvalid, ""},
        {false, "-1", residualInvalid, ""},
        {false, "x", residualInvalid, ""},
        {false, "99,99", "", "99,99"},
        {false, "5", "", "5,00"},
        {false, "0,005", "", "0,01"},
        {true, "12,7", "", "12"},
        {true, "9999", "", "9.999"},
        {true, "10000", daysInvalid, ""},
        {true, "-1", daysInvalid, ""},
        {true, "", daysInvalid, ""},
        {true, "0", "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The days flag picks the check. The residual index alone needs the database's decimal
        // separator.
        const Outcome<QString> check = c.days ? CheckDays(c.typed) : CheckResidual(c.typed, DbDecimalSeparator);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(check.notice.isEmpty());
            EXPECT_EQ(check.value, c.display);
        } else {
            // Stops the test if there is no box, because the next lines read the first one.
            ASSERT_EQ(check.notice.boxes.size(), 1);
            EXPECT_EQ(check.notice.boxes[0].text, c.message);
            EXPECT_EQ(check.notice.boxes[0].style, Mb::OkOnly);
        }
    }
}

// Uses the fixture's database, since the planner has to be looked up. The typed code is first
// brought to two characters, with a quote turned into a blank, and that form comes back even when
// the code is refused.
TEST_F(StockEngine, ThePlannerCheckReadsTheShortNameOfARegisteredPlanner)
{
    const QString blank = QStringLiteral("Código de Planejador inválido. Não pode estar em branco.");
    const QString unknown = QStringLiteral("Código do Planejador não cadastrado. Verifique e corrija");
    const struct Case {
        QString typed;
        QString message;
        QString code;
        QString name;
    } cases[] = {
        {"  ", blank, "  ", ""},
        {"9", unknown, "9 ", ""},
        {"0'", unknown, "0 ", ""},
        {"09", unknown, "09", ""},  // a buyer is no planner
        {"02", "", "02", "MARIANA"},
        {"01X", "", "01", "PAULO"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const Outcome<CheckedPlanner> check = CheckPlanner(SessionDatabase(), c.typed);
        EXPECT_EQ(check.value.code, c.code);
        EXPECT_EQ(check.value.name, c.name);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(check.notice.isEmpty());
        } else {
            ASSERT_EQ(check.notice.boxes.size(), 1);
            EXPECT_EQ(check.notice.boxes[0].text, c.message);
            // These boxes carry the exclamation icon, unlike the plain ones of the quantity,
            // residual and day checks.
            EXPECT_EQ(check.notice.boxes[0].style, Mb::Exclamation);
        }
    }
}

}  // namespace
