/*
 * Checks a grid widget through its public calls, its signals and, in a few cases, a painted
 * window, along with the text width meter and the colour conversion beside it. Two helpers carry
 * most of the work: one fills a grid with texts that spell out their own row and column, so a
 * misplaced cell shows by its text, and the other reads a column back as a list. Tests of stored
 * data use a grid that is never shown. Tests of clicks, keys, scrolling and painting use a fixture
 * that shows the grid first, since they depend on cell rectangles in a window on screen.
 */
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A grid of the given rows (titles in row 0) and columns, cell (r, c) holding "r<r>c<c>".
void fillNumbered(FlexGrid& g, int rows, int cols)
{
    // The count of rows includes the titles, so 4 rows give a title row and the data rows 1 to 3.
    // Cutting the grid to one row first matters because addRow appends: the default second row
    // would otherwise stay as an empty row 1.
    g.setCols(cols);
    g.setRows(1);
    for (int c = 0; c < cols; ++c)
        g.setTextMatrix(0, c, QStringLiteral("T%1").arg(c));
    for (int r = 1; r < rows; ++r) {
        QStringList texts;
        for (int c = 0; c < cols; ++c)
            texts << QStringLiteral("r%1c%2").arg(r).arg(c);
        g.addRow(texts);
    }
}

// Starts at row 1 by default so that a list of expected keys need not include the title.
QStringList column(const FlexGrid& g, int col, int fromRow = 1)
{
    QStringList out;
    for (int r = fromRow; r < g.rows(); ++r)
        out << g.textMatrix(r, col);
    return out;
}

// The expected list is the key column from top to bottom after the sort, without the title.
struct SortCase {
    const char* name;
    FlexGrid::SortMode mode;
    QStringList keys;
    QStringList expected;
};

class FlexGridSort : public ::testing::TestWithParam<SortCase> {};

// The second column records the position at which a key was added, and only the first key's row is
// bold. After the sort that number leads back to the original key, so a key that moved without its
// neighbour or its format is caught.
TEST_P(FlexGridSort, OrdersTheRowsBelowTheTitlesAndCarriesTheirCells)
{
    const SortCase& tc = GetParam();
    FlexGrid g;
    g.setCols(2);
    g.setRows(1);
    g.setTextMatrix(0, 0, QStringLiteral("Chave"));
    g.setTextMatrix(0, 1, QStringLiteral("Linha"));
    for (int i = 0; i < tc.keys.size(); ++i) {
        g.addRow({tc.keys[i], QString::number(i)});
        // The row just added is the last one, hence rows() - 1.
        g.setCellFontBoldAt(g.rows() - 1, 1, i == 0);
    }

    g.sort(0, tc.mode);

    EXPECT_EQ(column(g, 0), tc.expected) << tc.name;
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Chave"));
    // Every row keeps its own second cell and format.
    for (int r = 1; r < g.rows(); ++r) {
        // With the keys 10, 9, 2 sorted as text, row 2 holds "2" and its second cell also says 2,
        // which is the index of "2" among the keys.
        const int original = g.textMatrix(r, 1).toInt();
        EXPECT_EQ(g.textMatrix(r, 0), tc.keys[original]);
        EXPECT_EQ(g.cellFontBoldAt(r, 1), original == 0);
    }
}

// "A" stands before "a" on purpose: the two are equal when case is ignored, so their order
// afterwards shows whether the sort is stable, in the descending direction too. The blank is text
// to the generic modes, placed between the numbers and the letters, but counts as 0 in the numeric
// ones.
const QStringList kMixed{"b", "10", "A", "9", "", "a"};
const QStringList kLetters{"b", "B", "a", "C"};

INSTANTIATE_TEST_SUITE_P(
    Modes, FlexGridSort,
    ::testing::Values(
        SortCase{"numeric asc, comma decimals, blank is 0", FlexGrid::SortNumericAscending,
                 {"10", "9", "1,5", "", "-2", "1.234,5", "1,25"},
                 {"-2", "", "1,25", "1,5", "9", "10", "1.234,5"}},
        SortCase{"numeric desc", FlexGrid::SortNumericDescending,
                 {"10", "9", "1,5", "", "-2", "1.234,5"},
                 {"1.234,5", "10", "9", "1,5", "", "-2"}},
        SortCase{"numeric keys of dates", FlexGrid::SortNumericAscending,
                 {"20240301", "20231231", "20240115"},
                 {"20231231", "20240115", "20240301"}},
        SortCase{"generic asc: numbers by value, then texts ignoring case", FlexGrid::SortGenericAscending, kMixed,
                 {"9", "10", "", "A", "a", "b"}},
        SortCase{"generic desc: equal texts keep their order", FlexGrid::SortGenericDescending, kMixed,
                 {"b", "A", "a", "", "10", "9"}},
        SortCase{"text no case asc", FlexGrid::SortStringNoCaseAscending, kLetters, {"a", "b", "B", "C"}},
        SortCase{"text no case desc", FlexGrid::SortStringNoCaseDescending, kLetters, {"C", "b", "B", "a"}},
        SortCase{"text asc, case-sensitive", FlexGrid::SortStringAscending, kLetters, {"B", "C", "a", "b"}},
        SortCase{"text desc, case-sensitive", FlexGrid::SortStringDescending, kLetters, {"b", "a", "C", "B"}},
        SortCase{"text compares digits as characters", FlexGrid::SortStringAscending, {"10", "9", "2"},
                 {"10", "2", "9"}}),
    [](const ::testing::TestParamInfo<SortCase>& info) { return "Case" + std::to_string(info.index); });

TEST(FlexGrid, StartsWithTwoRowsTwoColumnsAndOneTitleRow)
{
    FlexGrid g;
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    // A cell whose alignment was never set reads 0, which is distinct from AlignGeneral, whose
    // code is 9.
    EXPECT_EQ(g.cellAlignmentAt(1, 1), 0);
    EXPECT_EQ(g.colWidth(0), FlexGrid::kDefaultColWidth);
}

TEST(FlexGrid, FormatStringSetsTitlesAndColumnAlignments)
{
    FlexGrid g;
    g.setCols(5);
    // The zero width is set before the format string so that the later check can tell a width left
    // alone from one recalculated.
    g.setColWidth(4, 0);
    // The bar separates titles, and a leading <, ^ or > gives the column's alignment without
    // becoming part of the title. Three titles on five columns leave the count at five.
    g.setFormatString(QStringLiteral("<Código|^Nome|>Qtde"));

    EXPECT_EQ(g.cols(), 5);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Código"));
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Nome"));
    EXPECT_EQ(g.textMatrix(0, 2), QStringLiteral("Qtde"));
    EXPECT_EQ(g.colAlignment(0), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(g.colAlignment(1), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.colAlignment(2), FlexGrid::AlignRightCenter);
    EXPECT_EQ(g.colAlignment(3), FlexGrid::AlignGeneral);
    // Being greater than the text width less one means, for whole twips, at least as wide as the
    // title.
    EXPECT_GT(g.colWidth(0), FlexGrid::textWidthTwips(QStringLiteral("Código"), g.font()) - 1);
    EXPECT_EQ(g.colWidth(4), 0);  // untitled columns keep their widths
    EXPECT_EQ(g.formatString(), QStringLiteral("<Código|^Nome|>Qtde"));
    // The titles keep the alignment code 0 that the export reads as "plain".
    EXPECT_EQ(g.cellAlignmentAt(0, 1), 0);

    // Seven titles on five columns add the two that are lacking.
    g.setFormatString(QStringLiteral("A|B|C|D|E|F|G"));
    EXPECT_EQ(g.cols(), 7);
    EXPECT_EQ(g.textMatrix(0, 6), QStringLiteral("G"));
}

TEST(FlexGrid, AlignmentCodesAreKeptPerCellAndTravelWithTheirRow)
{
    FlexGrid g;
    fillNumbered(g, 4, 3);
    // setCellAlignment works on the current cell, chosen by setRow and setCol, while the call
    // ending in At names its cell and needs no current one.
    g.setRow(2);
    g.setCol(1);
    g.setCellAlignment(FlexGrid::AlignRightCenter);
    g.setCellAlignmentAt(3, 1, FlexGrid::AlignGeneral);

    EXPECT_EQ(g.cellAlignmentAt(2, 1), 7);
    EXPECT_EQ(g.cellAlignmentAt(3, 1), 9);
    EXPECT_EQ(g.cellAlignmentAt(1, 1), 0);
    EXPECT_EQ(g.cellAlignmentAt(2, 0), 0);

    // Row 3 goes to the top with its code 9, row 2 stays in the middle with 7, and row 1 takes its
    // unset 0 to the bottom.
    g.sort(0, FlexGrid::SortStringDescending);  // r3, r2, r1
    EXPECT_EQ(g.textMatrix(1, 1), QStringLiteral("r3c1"));
    EXPECT_EQ(g.cellAlignmentAt(1, 1), 9);
    EXPECT_EQ(g.cellAlignmentAt(2, 1), 7);
    EXPECT_EQ(g.cellAlignmentAt(3, 1), 0);

    try {
        // The highest code accepted here is 9. The refused call must leave the cell as it was,
        // which is checked after the catch.
        g.setCellAlignmentAt(1, 1, 10);
        FAIL() << "code 10 accepted";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), FlexGrid::kInvalidPropertyValue);
    }
    EXPECT_EQ(g.cellAlignmentAt(1, 1), 9);
}

TEST(FlexGrid, CellColoursAndBoldReadBackAndDefaultByKindOfCell)
{
    FlexGrid g;
    fillNumbered(g, 3, 3);
    // Column 0 joins the title row as fixed, so cells (0, 2) and (2, 0) take the fixed colour by
    // default and (2, 2) the ordinary one.
    g.setFixedCols(1);
    EXPECT_EQ(g.cellBackColorAt(0, 2), FlexGrid::backColorFixed());
    EXPECT_EQ(g.cellBackColorAt(2, 0), FlexGrid::backColorFixed());
    EXPECT_EQ(g.cellBackColorAt(2, 2), FlexGrid::backColor());
    EXPECT_EQ(g.cellForeColorAt(2, 2), FlexGrid::foreColor());

    g.setRow(1);
    g.setCol(2);
    g.setCellBackColor(ColorFromBgr(0xFFFF00));
    g.setCellForeColor(ColorFromBgr(0xFF));
    g.setCellFontBold(true);
    g.setCellAlignment(7);

    EXPECT_EQ(g.cellBackColorAt(1, 2), QColor(0, 255, 255));  // cyan
    EXPECT_EQ(g.cellForeColorAt(1, 2), QColor(255, 0, 0));    // red
    EXPECT_TRUE(g.cellFontBoldAt(1, 2));
    EXPECT_EQ(g.cellAlignmentAt(1, 2), 7);
    EXPECT_FALSE(g.cellFontBoldAt(2, 2));
    EXPECT_EQ(g.cellBackColorAt(1, 1), FlexGrid::backColor());

    // Removing the bold must not reset the cell's other formatting, so the background is read
    // again afterwards.
    g.setCellFontBold(false);
    EXPECT_FALSE(g.cellFontBoldAt(1, 2));
    EXPECT_EQ(g.cellBackColorAt(1, 2), QColor(0, 255, 255));
}

// A meter's width is the text's advances summed one by one, whichever way it gets
// there: a character met for the first time, one it has seen, one beyond Latin-1.
TEST(TextWidthMeter, SumsTheAdvancesOfEveryCharacterAsOneByOne)
{
    const QFont font(QStringLiteral("DejaVu Sans"), 11);
    const QFontMetricsF metrics(font);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // There are 1440 twips to the inch, so a screen of 96 dots per inch gives 15 twips per pixel.
    const double twipsPerPixel = 1440.0 / (screen ? screen->logicalDotsPerInchX() : 96.0);
    // The reference width: padding stands for two spaces, and the advances are added without
    // kerning between neighbours.
    const auto oneByOne = [&](QStringView text, bool padded) {
        qreal pixels = padded ? 2 * metrics.horizontalAdvance(QChar(u' ')) : 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character beyond the 16-bit range takes two code units and has to be measured as a
            // pair. In "a", U+1F600, "b" the loop therefore adds three advances for four units.
            if (text[i].isHighSurrogate() && i + 1 < text.size()) {
                pixels += metrics.horizontalAdvance(text.mid(i, 2).toString());
                ++i;
            } else {
                pixels += metrics.horizontalAdvance(text[i]);
            }
        }
        return pixels;
    };
    const char16_t* texts[] = {u"",        u"01.001.0001",    u"31/05/2024 23:59:59", u"WWWiii",
                               u"Aço ÇÃÕ", u"preço € 10",     u"Ω Δ",                u"a\U0001F600b",
                               u"A\u0141", u"\u00FF\u00E9"};
    // This meter lives through both rounds, so in the second it has already met the characters,
    // whereas the fresh one below meets them for the first time. Both must give exactly the same
    // number; the comparison with the reference allows one twip for rounding.
    TextWidthMeter seen(font);
    for (int round = 0; round < 2; ++round) {
        for (const char16_t* t : texts) {
            const QStringView text(t);
            for (bool padded : {false, true}) {
                TextWidthMeter fresh(font);
                const int expected = padded ? fresh.paddedTwips(text) : fresh.twips(text);
                const int measured = padded ? seen.paddedTwips(text) : seen.twips(text);
                EXPECT_EQ(measured, expected) << text.toString().toStdString() << " round " << round;
                EXPECT_NEAR(measured, qRound(oneByOne(text, padded) * twipsPerPixel), 1)
                    << text.toString().toStdString();
            }
        }
    }
}

TEST(FlexGrid, ColourNumbersAreBlueGreenRed)
{
    EXPECT_EQ(ColorFromBgr(0xFF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromBgr(0xFFFF), QColor(255, 255, 0));
    EXPECT_EQ(ColorFromBgr(0xFFFF00), QColor(0, 255, 255));
    EXPECT_EQ(ColorFromBgr(0xC00000), QColor(0, 0, 192));
    // The lowest byte is red and the third is blue: 0xDFBD8A gives red 0x8A, green 0xBD and blue
    // 0xDF.
    EXPECT_EQ(ColorFromBgr(0xDFBD8A), QColor(0x8A, 0xBD, 0xDF));
}

TEST(FlexGrid, SettingRowOrColumnCollapsesTheSelection)
{
    FlexGrid g;
    fillNumbered(g, 6, 5);
    g.setRow(1);
    g.setCol(1);
    g.setRowSel(4);
    g.setColSel(3);
    EXPECT_EQ(g.rowSel(), 4);
    EXPECT_EQ(g.colSel(), 3);
    EXPECT_EQ(g.text(), QStringLiteral("r1c1"));

    // Setting the row alone also brings the column end of the selection back, from 3 to the
    // current column 1.
    g.setRow(2);
    EXPECT_EQ(g.rowSel(), 2);
    EXPECT_EQ(g.colSel(), 1);
    g.setText(QStringLiteral("novo"));
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("novo"));
}

TEST(FlexGrid, OutOfRangeCellsRaiseSubscriptOutOfRange)
{
    FlexGrid g;
    fillNumbered(g, 3, 3);
    // In a 3 by 3 grid the valid indexes are 0 to 2, so 3 is the first one past the end. The calls
    // cover reading, writing and moving the current cell.
    for (auto call : std::vector<std::function<void()>>{
             [&] { g.textMatrix(3, 0); }, [&] { g.setTextMatrix(0, 3, QString()); }, [&] { g.setRow(-1); },
             [&] { g.setCol(3); }, [&] { g.colWidth(5); }, [&] { g.cellAlignmentAt(3, 3); }}) {
        try {
            call();
            // Records the failure without leaving the test, so the remaining calls are still
            // tried.
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.number(), FlexGrid::kSubscriptOutOfRange);
        }
    }
}

TEST(FlexGrid, ResizingKeepsTextsInsideAndDropsTheRest)
{
    FlexGrid g;
    fillNumbered(g, 4, 4);
    // The current cell sits in the corner about to be cut off. Shrinking to 3 rows and 2 columns
    // must pull it back to the last cell left, (2, 1).
    g.setRow(3);
    g.setCol(3);
    g.setCols(2);
    g.setRows(3);
    EXPECT_EQ(g.textMatrix(2, 1), QStringLiteral("r2c1"));
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 1);
    // Growing again must give blank cells: the old text "r2c2" may not reappear.
    g.setCols(3);
    g.setRows(4);
    EXPECT_EQ(g.textMatrix(2, 2), QString());
    EXPECT_EQ(g.textMatrix(3, 0), QString());

    g.removeRow(1);
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("r2c0"));

    // Clearing empties the titles as well but keeps the number of rows.
    g.clear();
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(0, 0), QString());
    EXPECT_EQ(g.textMatrix(1, 0), QString());
}

TEST(FlexGrid, AddRowPastTheCapacityRaisesError7AndKeepsTheRows)
{
    FlexGrid g;
    g.setCols(3);
    g.setRows(1);
    // Nine cells hold three rows of three, the title row included. Two added rows fill them, and a
    // third would need twelve.
    g.setMaxCells(9);
    g.addRow({"a", "b", "c"});
    // A list shorter than the columns leaves the remaining cells empty.
    g.addRow({"d"});
    try {
        g.addRow({"x", "y", "z"});
        FAIL() << "no capacity error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::OutOfMemory);
    }
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(2, 0), QStringLiteral("d"));
    EXPECT_EQ(g.textMatrix(2, 1), QString());
}

TEST(FlexGrid, RewritingCellsDoesNotGrowTheStorageWithoutEnd)
{
    FlexGrid g;
    fillNumbered(g, 50, 4);
    const qint64 before = g.storageBytes();
    // The indexes walk over rows 1 to 49 and the four columns again and again. Even the shortest
    // text written, 11 characters or 22 bytes in UTF-16, would add up to over 4 million bytes if
    // replaced texts were never reclaimed, far above the 300000 allowed.
    for (int i = 0; i < 200000; ++i)
        g.setTextMatrix(1 + i % 49, i % 4, QString(10 + i % 7, QLatin1Char('x')) + QString::number(i));
    EXPECT_LT(g.storageBytes(), before + 300000);
    // The last write, i = 199999, falls on row 31, column 3, with 12 x's before the number, so it
    // shows that reclaiming space did not damage a live text.
    EXPECT_EQ(g.textMatrix(1 + 199999 % 49, 199999 % 4), QString(10 + 199999 % 7, QLatin1Char('x')) + "199999");
}

// The grid has far more rows and columns than 400 by 200 pixels can show, so a test must scroll
// before it uses a distant cell. If the window is never exposed, the assertion in SetUp keeps the
// test body from running.
class ShownGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.resize(400, 200);
        fillNumbered(grid, 60, 12);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // An empty rectangle means the cell is hidden or scrolled out, and a click at its centre would
    // prove nothing. The check is an EXPECT because GoogleTest's fatal assertions cannot be used
    // in a function that returns a value.
    QPoint centre(int row, int col) const
    {
        const QRect r = grid.cellRect(row, col);
        EXPECT_FALSE(r.isEmpty()) << row << "," << col;
        return r.center();
    }
    FlexGrid grid;
};

TEST_F(ShownGrid, ClickOnATitleSignalsRowZeroAndSelectsTheColumn)
{
    QSignalSpy clicks(&grid, &FlexGrid::clicked);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(0, 2));

    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    EXPECT_EQ(clicks[0][1].toInt(), 2);
    EXPECT_EQ(grid.mouseRow(), 0);
    EXPECT_EQ(grid.mouseCol(), 2);
    EXPECT_EQ(grid.col(), 2);
    // The signal and the mouse position report title row 0, but the current row becomes 1, the
    // first below the titles, and the selection runs from there to the last row.
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.rowSel(), grid.rows() - 1);
}

TEST_F(ShownGrid, DoubleClickGivesTheCellUnderTheMouseAndMakesItCurrent)
{
    QSignalSpy doubles(&grid, &FlexGrid::doubleClicked);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, centre(3, 1));

    ASSERT_EQ(doubles.count(), 1);
    EXPECT_EQ(doubles[0][0].toInt(), 3);
    EXPECT_EQ(doubles[0][1].toInt(), 1);
    EXPECT_EQ(grid.mouseRow(), 3);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 1);
}

TEST_F(ShownGrid, HiddenColumnsTakeNoRoomAndCannotBeClicked)
{
    const QRect before = grid.cellRect(1, 2);
    grid.setColWidth(1, 0);
    EXPECT_TRUE(grid.cellRect(1, 1).isEmpty());
    // QRect::right() is the last pixel inside the rectangle, so the neighbouring cell starts one
    // further on.
    EXPECT_EQ(grid.cellRect(1, 2).left(), grid.cellRect(1, 0).right() + 1);
    EXPECT_LT(grid.cellRect(1, 2).left(), before.left());

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(1, 2));
    EXPECT_EQ(grid.col(), 2);
    // Arrow keys step over the hidden column.
    grid.setFocus();
    grid.setCol(0);
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(grid.col(), 2);
}

TEST_F(ShownGrid, FixedRowsAndColumnsStayInViewWhileScrolling)
{
    grid.setFixedCols(1);
    QSignalSpy scrolls(&grid, &FlexGrid::scrolled);
    grid.setTopRow(40);
    grid.setLeftCol(6);
    // One signal for the row and one for the column.
    EXPECT_EQ(scrolls.count(), 2);
    EXPECT_EQ(grid.topRow(), 40);
    EXPECT_EQ(grid.leftCol(), 6);

    EXPECT_EQ(grid.cellRect(0, 0).topLeft(), QPoint(0, 0));
    EXPECT_EQ(grid.cellRect(40, 0).left(), 0);
    EXPECT_EQ(grid.cellRect(0, 6).top(), 0);
    // Column 6 now touches fixed column 0, and below it row 40 touches the title row: the cells
    // scrolled past take no space and have empty rectangles.
    EXPECT_EQ(grid.cellRect(40, 6).left(), grid.cellRect(40, 0).right() + 1);
    EXPECT_EQ(grid.cellRect(40, 6).top(), grid.cellRect(0, 6).bottom() + 1);
    EXPECT_TRUE(grid.cellRect(5, 6).isEmpty());
    EXPECT_TRUE(grid.cellRect(40, 3).isEmpty());

    QSignalSpy clicks(&grid, &FlexGrid::clicked);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(41, 7));
    EXPECT_EQ(grid.row(), 41);
    EXPECT_EQ(grid.col(), 7);
}

TEST_F(ShownGrid, KeysGoFirstToTheScreenThenMoveTheCurrentCell)
{
    grid.setFocus();
    grid.setRow(1);
    grid.setCol(1);
    QList<int> seen;
    QObject::connect(&grid, &FlexGrid::keyPressed, &grid, [&](QKeyEvent* e) {
        // QTest sends a separate press of the modifier key itself for a click with Shift or
        // Control. Those are skipped so that the list holds only the keys under test.
        if (e->key() == Qt::Key_Shift || e->key() == Qt::Key_Control)
            return;
        seen << e->key();
        if (e->key() == Qt::Key_F2)
            e->accept();
    });
    // Created after the current cell is placed, so it counts only moves made by keys.
    QSignalSpy moves(&grid, &FlexGrid::currentCellChanged);

    QTest::keyClick(&grid, Qt::Key_F2);
    QTest::keyClick(&grid, Qt::Key_Down);
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);

    EXPECT_EQ(seen, (QList<int>{Qt::Key_F2, Qt::Key_Down, Qt::Key_Down}));
    EXPECT_EQ(grid.row(), 2);
    EXPECT_EQ(grid.rowSel(), 3);
    // The plain Down moves the current cell from row 1 to 2 and signals. Shift+Down only stretches
    // the selection to row 3, so it adds no signal.
    EXPECT_EQ(moves.count(), 1);

    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(grid.row(), grid.rows() - 1);
    EXPECT_FALSE(grid.cellRect(grid.rows() - 1, 1).isEmpty());  // scrolled into view
}

TEST_F(ShownGrid, EqualTitlesOfAMergingRowDrawAsOneCell)
{
    grid.setTextMatrix(0, 2, QStringLiteral("Média"));
    grid.setTextMatrix(0, 3, QStringLiteral("Média"));
    // The boundary between columns 2 and 3 of the title row, above the text.
    const QRect c2 = grid.cellRect(0, 2);
    // The last pixel column of column 2 is where a dividing line would be drawn, and two pixels
    // below the top edge keeps the sample clear of the text.
    const QPoint boundary(c2.right(), c2.top() + 2);
    auto boundaryColour = [&] { return grid.viewport()->grab().toImage().pixelColor(boundary); };

    // The colour has to be taken before merging is switched on, as each call paints the viewport
    // anew.
    const QColor separate = boundaryColour();
    grid.setMergeCells(FlexGrid::MergeRestrictAll);
    grid.setMergeRow(0, true);
    const QColor merged = boundaryColour();

    EXPECT_NE(separate, FlexGrid::backColorFixed());
    EXPECT_EQ(merged, FlexGrid::backColorFixed());
}

TEST(FlexGrid, HoldsAndSortsAHundredThousandRowsOfTwentyColumns)
{
    FlexGrid g;
    g.resize(800, 600);
    g.setCols(20);
    g.setRows(1);
    QStringList texts;
    for (int c = 0; c < 20; ++c)
        texts << QString();
    qint64 textBytes = 0;
    for (int r = 0; r < 100000; ++r) {
        for (int c = 0; c < 20; ++c) {
            // Column 0 counts down from "99999,500" to "0,500", so the ascending sort has to
            // reverse the whole grid. The other columns carry the number of the row they were
            // added in.
            texts[c] = c == 0 ? QStringLiteral("%1,500").arg(99999 - r) : QStringLiteral("IT%1-%2").arg(r).arg(c);
            textBytes += texts[c].size() * 2;
        }
        g.addRow(texts);
    }
    ASSERT_EQ(g.rows(), 100001);
    EXPECT_EQ(g.textMatrix(100000, 19), QStringLiteral("IT99999-19"));
    // Besides its UTF-16 text a cell costs its offset, length and format index (10
    // bytes) and the slack of the growing arrays; a string object per cell alone would
    // add its 24 bytes and a heap block of its own.
    const double overheadPerCell = double(g.storageBytes() - textBytes) / (100001.0 * 20);
    EXPECT_LT(overheadPerCell, 40.0);

    g.sort(0, FlexGrid::SortNumericAscending);
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("0,500"));
    // The smallest key was added last, with r = 99999, so its cells must now be in row 1.
    EXPECT_EQ(g.textMatrix(1, 5), QStringLiteral("IT99999-5"));
    EXPECT_EQ(g.textMatrix(100000, 0), QStringLiteral("99999,500"));

    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    g.setTopRow(99990);
    // The requested top row need not be reached exactly, since only 11 rows exist from 99990 on
    // and the window may have room for more.
    EXPECT_GT(g.topRow(), 99900);
    EXPECT_FALSE(g.viewport()->grab().isNull());
    EXPECT_FALSE(g.cellRect(100000, 0).isEmpty());
}

}  // namespace
