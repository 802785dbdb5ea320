/*
 * Checks the routines that copy a grid's selection to the clipboard and fit its columns to their
 * texts, on windows holding a result grid, number 1, and a totals grid, number 2. A routine is
 * given either the window itself or works on the one returned by the active-child provider.
 * Columns are first set to zero width, and each text fitted then widens its column where needed.
 * Fitting a cell acts at once, whereas a GridFitter gathers the widths of a whole fill and applies
 * them when it goes out of scope, so the tests end its block before comparing final widths.
 */
#include "common/ui/ActiveWindow.h"
#include "common/ui/GridRoutines.h"
#include "platform/AppError.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FlexGrid.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <utility>
#include <vector>
#include <gtest/gtest.h>

namespace {

// A screen with its result grid and totals grid, cell (r, c) holding "r<r>c<c>".
struct GridScreen {
    // The grids are children of the window, which deletes them, so the raw pointers are valid as
    // long as the screen. The object names matter: the routines receive only a window and a number
    // and have to find the grid from those.
    GridScreen()
    {
        window.setObjectName(QStringLiteral("frmTeste"));
        grid = new FlexGrid(&window);
        grid->setObjectName(QStringLiteral("grdconsulta"));
        totals = new FlexGrid(&window);
        totals->setObjectName(QStringLiteral("grdconsultaT"));
        for (FlexGrid* g : {grid, totals}) {
            g->setCols(6);
            g->setRows(6);
            for (int r = 0; r < 6; ++r)
                for (int c = 0; c < 6; ++c)
                    g->setTextMatrix(r, c, QStringLiteral("r%1c%2").arg(r).arg(c));
        }
    }
    QWidget window;
    FlexGrid* grid;
    FlexGrid* totals;
};

// Row and column are the corner where the selection starts, rowSel and colSel the opposite one,
// which may lie above or to the left. The opposite corner is set last, so it holds whatever moving
// the current cell does to the selection.
void select(FlexGrid* g, int row, int rowSel, int col, int colSel)
{
    g->setRow(row);
    g->setCol(col);
    g->setRowSel(rowSel);
    g->setColSel(colSel);
}

TEST(CopyGridToClipboard, CopiesRowsAndColumnsFromTheSmallerEdgeSkippingHiddenColumns)
{
    GridScreen s;
    // A width of zero is what hides a column, and a hidden column must leave no empty field in the
    // copy.
    s.grid->setColWidth(3, 0);
    // Selected upward, from row 3 to row 1, yet the copy must run from row 1 down.
    select(s.grid, 3, 1, 2, 4);
    Clipboard::setText(QStringLiteral("antes"));

    CopyGridToClipboard(s.grid);

    // Each cell is followed by a tab, the last one too, and each row ends in a carriage return
    // alone. The text placed on the clipboard beforehand must be gone.
    EXPECT_EQ(Clipboard::text(), QStringLiteral("r1c2\tr1c4\t\r"
                                                "r2c2\tr2c4\t\r"
                                                "r3c2\tr3c4\t\r"));
}

TEST(CopyGridToClipboard, StartsAtColumnZeroWhenTheGridHasFixedColumns)
{
    GridScreen s;
    s.grid->setFixedCols(1);
    // Columns 3 to 2 are selected, but with a fixed column the copy starts at column 0 and still
    // ends at the larger edge, column 3.
    select(s.grid, 2, 2, 3, 2);

    CopyGridToClipboard(s.grid);

    EXPECT_EQ(Clipboard::text(), QStringLiteral("r2c0\tr2c1\tr2c2\tr2c3\t\r"));
}

TEST(ClearGridColWidths, ZeroesTheFirstColumnsOfTheNamedGrid)
{
    GridScreen s;
    // The provider refers to the local screen, so the test must clear it before the screen is
    // destroyed; otherwise a later call would reach a dead window.
    SetActiveChildProvider([&] { return &s.window; });
    // The argument is a count, not an index: 2 clears columns 0 and 1 and leaves column 2 as it
    // was.
    ClearGridColWidths(2);
    ClearGridTColWidths(3);
    EXPECT_EQ(s.grid->colWidth(1), 0);
    EXPECT_GT(s.grid->colWidth(2), 0);
    EXPECT_EQ(s.totals->colWidth(2), 0);
    EXPECT_GT(s.totals->colWidth(3), 0);

    ClearFormGridColWidths(2, &s.window, 6);
    ClearFormGridColWidths(1, &s.window, 6);
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(s.grid->colWidth(c), 0);
        EXPECT_EQ(s.totals->colWidth(c), 0);
    }
    SetActiveChildProvider({});
}

TEST(FitGridCell, WidensToBlankTextBlankInTheWindowFontAndNeverNarrows)
{
    GridScreen s;
    // The window and the grid get very different font sizes, so the width shows which of the two
    // fonts was measured.
    s.window.setFont(QFont(QStringLiteral("DejaVu Sans"), 20));
    s.grid->setFont(QFont(QStringLiteral("DejaVu Sans"), 6));
    ClearFormGridColWidths(1, &s.window, 6);

    FitFormGridCell(1, &s.window, 2, 1, FlexGrid::AlignRightCenter, QStringLiteral("1.234,500"));
    // The expected width is that of the text with one blank on each side, in the window's font.
    const int fitted = FlexGrid::textWidthTwips(QStringLiteral(" 1.234,500 "), s.window.font());
    EXPECT_EQ(s.grid->colWidth(1), fitted);
    EXPECT_EQ(s.grid->cellAlignmentAt(2, 1), FlexGrid::AlignRightCenter);
    EXPECT_EQ(s.grid->row(), 2);
    EXPECT_EQ(s.grid->col(), 1);
    // The routine aligns the cell but leaves its text to the caller.
    EXPECT_EQ(s.grid->textMatrix(2, 1), QStringLiteral("r2c1"));

    // A shorter text in the same column leaves the width alone but still sets the alignment of its
    // own cell.
    FitFormGridCell(1, &s.window, 3, 1, FlexGrid::AlignLeftCenter, QStringLiteral("9"));
    EXPECT_EQ(s.grid->colWidth(1), fitted);
    EXPECT_EQ(s.grid->cellAlignmentAt(3, 1), FlexGrid::AlignLeftCenter);

    FitFormGridCell(1, &s.window, 4, 1, FlexGrid::AlignLeftCenter, QStringLiteral("99.999.999,500"));
    EXPECT_EQ(s.grid->colWidth(1), FlexGrid::textWidthTwips(QStringLiteral(" 99.999.999,500 "), s.window.font()));
    EXPECT_EQ(s.grid->colWidth(0), 0);
}

TEST(FitGridCell, MakesTheCellCurrentColumnFirstThenRow)
{
    GridScreen s;
    s.grid->setRow(1);
    s.grid->setCol(1);
    // Created after the starting cell is set, so it counts only the moves made by the routine.
    QSignalSpy moves(s.grid, &FlexGrid::currentCellChanged);

    FitFormGridCell(1, &s.window, 4, 3, FlexGrid::AlignCenterCenter, QStringLiteral("x"));

    ASSERT_EQ(moves.count(), 2);
    // The column changes while the row is still 1, then the row follows. Code connected to the
    // signal therefore sees the cell (1, 3) in passing, and swapping the two steps would show it
    // (4, 1) instead.
    EXPECT_EQ(moves[0], (QList<QVariant>{1, 3}));
    EXPECT_EQ(moves[1], (QList<QVariant>{4, 3}));
}

TEST(FitGridCell, ActsOnTheActiveWindowsGridOfTheGivenNumber)
{
    GridScreen s;
    SetActiveChildProvider([&] { return &s.window; });
    ClearGridColWidths(6);
    ClearGridTColWidths(6);

    // This form takes no grid number and works on the result grid; the next one names grid 2. The
    // totals grid's column 0 staying at zero shows that the first call did not touch it.
    FitGridCell(1, 0, FlexGrid::AlignLeftCenter, QStringLiteral("Código"));
    FitActiveFormGridCell(2, 1, 2, FlexGrid::AlignRightCenter, QStringLiteral("TOTAL"));

    EXPECT_GT(s.grid->colWidth(0), 0);
    EXPECT_EQ(s.totals->colWidth(0), 0);
    EXPECT_GT(s.totals->colWidth(2), 0);
    EXPECT_EQ(s.totals->cellAlignmentAt(1, 2), FlexGrid::AlignRightCenter);
    SetActiveChildProvider({});
}

TEST(FitGridCell, FollowsTheWindowItIsGivenFromCallToCall)
{
    GridScreen a;
    GridScreen b;
    b.window.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    ClearFormGridColWidths(1, &a.window, 6);
    ClearFormGridColWidths(1, &b.window, 6);

    // The calls go from one window to the other and back, so a font or grid remembered from the
    // previous call would give a wrong width in the second or third.
    FitFormGridCell(1, &a.window, 1, 0, 1, QStringLiteral("abc"));
    FitFormGridCell(1, &b.window, 1, 0, 1, QStringLiteral("abc"));
    FitFormGridCell(1, &a.window, 1, 1, 1, QStringLiteral("abc"));

    EXPECT_EQ(a.grid->colWidth(0), FlexGrid::textWidthTwips(QStringLiteral(" abc "), a.window.font()));
    EXPECT_EQ(a.grid->colWidth(1), a.grid->colWidth(0));
    EXPECT_EQ(b.grid->colWidth(0), FlexGrid::textWidthTwips(QStringLiteral(" abc "), b.window.font()));
    EXPECT_GT(b.grid->colWidth(0), a.grid->colWidth(0));

    // A font changed between two fills is measured anew.
    a.window.setFont(b.window.font());
    FitFormGridCell(1, &a.window, 1, 2, 1, QStringLiteral("abc"));
    EXPECT_EQ(a.grid->colWidth(2), b.grid->colWidth(0));
}

TEST(GridFitter, EndsWithTheWidthsAlignmentsAndCurrentCellOfFittingCellByCell)
{
    GridScreen byCell;
    GridScreen byFill;
    // Both screens start with equal fonts and widths, so a difference at the end can come only
    // from the way of filling.
    for (GridScreen* s : {&byCell, &byFill}) {
        s->window.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        ClearFormGridColWidths(1, &s->window, 6);
        s->grid->setColWidth(3, 5000);  // wider than anything fitted: stays
    }
    const struct {
        int row, col, alignment;
        const char16_t* text;
    } cells[] = {
        {1, 0, FlexGrid::AlignLeftCenter, u"01.001.0001"},    {1, 1, FlexGrid::AlignRightCenter, u"1.234,500"},
        {2, 0, FlexGrid::AlignLeftCenter, u"WWW"},            {2, 1, FlexGrid::AlignRightCenter, u"99.999.999,500"},
        {3, 1, FlexGrid::AlignCenterCenter, u"1"},            {3, 3, FlexGrid::AlignLeftCenter, u"Aço"},
        {4, 2, FlexGrid::AlignLeftCenter, u"Descrição ÇÃÕ"}, {5, 0, FlexGrid::AlignRightCenter, u""},
    };
    for (const auto& c : cells)
        FitFormGridCell(1, &byCell.window, c.row, c.col, c.alignment, QString::fromUtf16(c.text));
    {
        // The inner block ends the fitter's life, and the widths are applied at that point.
        GridFitter fitter(1, &byFill.window);
        for (const auto& c : cells)
            fitter.fit(c.row, c.col, c.alignment, c.text);
        // The grid is widened when the fill ends, not per cell.
        EXPECT_EQ(byFill.grid->colWidth(1), 0);
    }
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(byFill.grid->colWidth(c), byCell.grid->colWidth(c)) << c;
    EXPECT_EQ(byFill.grid->colWidth(3), 5000);
    for (const auto& c : cells)
        EXPECT_EQ(byFill.grid->cellAlignmentAt(c.row, c.col), c.alignment);
    // The last cell fitted becomes the current one even though its text is empty.
    EXPECT_EQ(byFill.grid->row(), 5);
    EXPECT_EQ(byFill.grid->col(), 0);
}

TEST(GridFitter, AFillEndedByAnErrorKeepsTheWidthsOfTheRowsFitted)
{
    GridScreen s;
    ClearFormGridColWidths(1, &s.window, 6);
    try {
        GridFitter fitter(1, &s.window);
        fitter.fit(1, 2, FlexGrid::AlignLeftCenter, u"Parafuso sextavado");
        s.grid->addRow();
        // With the limit lowered to one cell, the next added row must raise the error. The fitter
        // is then destroyed while the exception unwinds, and that is when it has to apply the
        // widths gathered so far.
        s.grid->setMaxCells(1);
        s.grid->addRow();  // the grid is full
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::OutOfMemory);
    }
    EXPECT_EQ(s.grid->colWidth(2), FlexGrid::textWidthTwips(QStringLiteral(" Parafuso sextavado "), s.window.font()));
}

// Paints of a grid's viewport: the rows the grid held, and the width of column 1, at each.
struct PaintLog : QObject {
    // Watches the viewport because that is the widget a scrolling grid paints on. The filter runs
    // before the viewport handles the event, so it records the state that is about to be drawn.
    explicit PaintLog(FlexGrid* g) : grid(g) { grid->viewport()->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            seen.push_back({grid->rows(), grid->colWidth(1)});
        // Returning false lets the event go on, so the grid still paints normally.
        return false;
    }
    FlexGrid* grid;
    std::vector<std::pair<int, int>> seen;
};

TEST(GridFitter, ALongFillOfAShownResultGridPaintsItsFirstRowsAndEndsAsWithoutThem)
{
    GridScreen shown;
    GridScreen hidden;  // not on show: nothing is painted before the fill ends
    shown.window.resize(800, 600);
    shown.window.show();
    // Goes past the number of rows after which the first ones are shown, so that the early paint
    // falls within the fill and not at its end.
    const int last = GridFitter::kFirstRowsShown + 50;
    for (GridScreen* s : {&shown, &hidden}) {
        s->window.setFont(QFont(QStringLiteral("DejaVu Sans"), 11));
        ClearFormGridColWidths(1, &s->window, 6);
        for (FlexGrid* g : {s->grid, s->totals}) {
            g->setRows(1);
            g->setVisible(false);
        }
    }
    // Handles the events left by showing the window before the logs are attached, so that they are
    // not counted as paints of the fill.
    QCoreApplication::processEvents();
    PaintLog log(shown.grid);
    PaintLog totalsLog(shown.totals);
    for (GridScreen* s : {&shown, &hidden}) {
        // The two fitters run side by side over the same loop, one for each grid, and both finish
        // at the end of each pass of the outer loop.
        GridFitter fitter(1, &s->window);
        GridFitter totals(2, &s->window);
        GridData& data = s->grid->editData();
        for (int r = 1; r <= last; ++r) {
            data.addRow({QString(), QString::number(r), QStringLiteral("x")});
            // A wider text in column 1 after the first rows were shown.
            const QString text = r == last ? QStringLiteral("WWWWWWWWWW") : QString::number(r);
            fitter.fit(r, 1, FlexGrid::AlignRightCenter, text);
            fitter.fit(r, 2, FlexGrid::AlignLeftCenter, u"x");
            s->totals->addRow();
            totals.fit(r, 0, FlexGrid::AlignLeftCenter, text);
        }
        EXPECT_EQ(s->grid->row(), 0);  // the current cell moves at finish() only
    }
    // One paint while the fill ran, with the first rows in and their column as wide as
    // they ask.
    ASSERT_EQ(log.seen.size(), 1u);
    // The extra row is the one set by setRows(1) before the fill, above the rows added.
    EXPECT_EQ(log.seen[0].first, GridFitter::kFirstRowsShown + 1);
    // The rows shown hold the numbers from 1 up, so the widest text has as many digits as
    // kFirstRowsShown. The expected " 100 " stands for any number of three digits, since this
    // font's digits are equally wide; a limit with another count of digits needs another text
    // here.
    EXPECT_EQ(log.seen[0].second, FlexGrid::textWidthTwips(QStringLiteral(" 100 "), shown.window.font()));
    EXPECT_TRUE(shown.grid->isVisible());
    // A totals grid is never shown by its fitter.
    EXPECT_TRUE(totalsLog.seen.empty());
    // isVisibleTo asks whether the grid would appear if its window did. That matters for the
    // second screen, whose window is never shown: isVisible would be false there whatever the
    // fitter had done.
    EXPECT_FALSE(shown.totals->isVisibleTo(&shown.window));
    EXPECT_FALSE(hidden.grid->isVisibleTo(&hidden.window));
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(shown.grid->colWidth(c), hidden.grid->colWidth(c)) << c;
    // The wide text comes only in the last row, so the width set for the early paint must not be
    // taken as final.
    EXPECT_EQ(shown.grid->colWidth(1), FlexGrid::textWidthTwips(QStringLiteral(" WWWWWWWWWW "), shown.window.font()));
    EXPECT_EQ(shown.grid->row(), last);
    EXPECT_EQ(shown.grid->col(), 2);
    EXPECT_EQ(shown.grid->cellAlignmentAt(last, 1), FlexGrid::AlignRightCenter);
}

TEST(FitGridCell, AWindowWithoutTheGridRaisesAnError)
{
    // A bare window has no grid to find, and the routine must raise ItemNotFound instead of
    // returning quietly or using a null pointer.
    QWidget window;
    try {
        FitFormGridCell(1, &window, 1, 0, 1, QStringLiteral("x"));
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.number(), ErrNo::ItemNotFound);
    }
}

}  // namespace
