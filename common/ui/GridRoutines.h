#pragma once
// The grid chores every query screen shares: clearing the column widths of its result
// grid `grdconsulta` or totals grid `grdconsultaT` before a fill, widening a column to
// fit each title and cell that is to show, and copying the selected block to the
// clipboard. A column that is never fitted keeps width 0 and can hold a hidden sort
// key. A grid number 1 means `grdconsulta`, any other number `grdconsultaT`.
#include "common/Format.h"
#include "platform/ui/FlexGrid.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

// Columns 0 to count - 1 of the active window's grid get width 0.
void ClearGridColWidths(int count);
void ClearGridTColWidths(int count);
void ClearFormGridColWidths(int gridNumber, QWidget* window, int count);

// Widens the column to a blank, the text and a blank measured in the font of the
// window that holds the grid (never narrows it), makes (row, col) the current cell,
// column first, then row, and gives that cell the alignment code. The caller writes
// the text.
void FitGridCell(int row, int col, int alignment, const QString& text);
void FitActiveFormGridCell(int gridNumber, int row, int col, int alignment, const QString& text);
void FitFormGridCell(int gridNumber, QWidget* window, int row, int col, int alignment, const QString& text);

// The fitting of a fill of many rows, ending as FitFormGridCell cell by cell would:
// each fitted column as wide as the widest blank, text and blank fitted into it (never
// narrower than it was), every fitted cell with its alignment code, and the last
// fitted cell current, column first, then row. Each cell is measured as it comes, but
// the grid's columns are widened and the current cell moved once, when the fill ends:
// at finish() or when the fitter goes, on every path.
//
// A long fill of a result grid (number 1) on a window on show shows its first rows
// while it reads the rest: when the first row past kFirstRowsShown is fitted, the grid
// is shown with the rows so far, its columns as wide as those rows ask, and painted at
// once; the fill then goes on. The current cell stays where it was until finish(), and
// the columns end as wide as without it, so the grid ends as it would have.
class GridFitter {
public:
    GridFitter(int gridNumber, QWidget* window);
    ~GridFitter();
    GridFitter(const GridFitter&) = delete;
    GridFitter& operator=(const GridFitter&) = delete;

    FlexGrid* grid() const { return grid_; }
    void fit(int row, int col, int alignment, QStringView text);
    // The width fit() takes for a text, and fit() with that width already known: a fill
    // that writes one text again and again (an input mask, a name per code) measures it
    // once.
    int widthOf(QStringView text) { return meter_.paddedTwips(text); }
    void fitWidth(int row, int col, int alignment, int twips);
    // The widths and the current cell into the grid; fits after it start again.
    void finish();

    static constexpr int kFirstRowsShown = 100;

private:
    void showFirstRows();

    FlexGrid* grid_;
    GridData& data_;
    TextWidthMeter meter_;
    std::vector<int> widths_;  // the widest fitted per column, -1 where none was
    int lastRow_ = -1;
    int lastCol_ = -1;
    // The row whose first fit shows the first rows; past every row once they are shown,
    // or where the grid is not a result grid.
    int showAtRow_;
};

// Lines a totals grid up under its result grid once both are filled: totals column k
// stands under the result columns under[k] (one column, or several side by side), and
// the two take the larger of their widths, a wider total widening the last result
// column above it, so that every column edge of the totals grid stands on one of the
// result grid. Without `under` each totals column stands under the result column of
// its own number. A result column of width 0 stays hidden.
void LineUpTotalsGrid(FlexGrid* result, FlexGrid* totals, const QList<QList<int>>& under = {});

// Writes the rows an engine hands as they come into `window`'s grid `grdconsulta`:
// `walk` runs the engine's read, and its sink calls `nextRow()` for each row, which adds
// the row to the grid and gives its number (from 1), `fitter` pointing at a fitter for
// that grid from the first row on; the columns are widened when the rows are in, also when a
// full grid or an error ends them. A walk that returns false (no row came) leaves one
// blank row. Returns what the walk returned.
using GridRowWalk = std::function<bool(const std::function<int()>& nextRow)>;
bool FillGridRows(QWidget* window, std::unique_ptr<GridFitter>& fitter, const GridRowWalk& walk);

// The two messages of a grid that cannot take more rows; the rows read so far stay.
// A query with parameters asks for a narrower selection, a list without any says
// that not every row shows.
extern const QString kGridFullNarrowSearch;  // "..., delimite a seleção através dos parâmetros"
extern const QString kGridFullPartial;       // "..., não será mostrada toda a informação"

// The selected block (rows and columns each from the smaller to the larger edge, from
// column 0 when the grid has fixed columns), shown columns only, each cell followed by
// a TAB and each row by a CR.
void CopyGridToClipboard(FlexGrid* grid);
