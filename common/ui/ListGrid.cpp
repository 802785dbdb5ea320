/*
 * Fills a screen's list grid from a row walk and sorts it by title clicks. FillListGrid empties
 * the grid, writes the titles, then adds and fits the rows under FillQueryRows; showListGrid
 * spreads the leftover width and enables the grid last. Sorting keeps its direction in a toggle
 * the caller owns.
 */
#include "common/ui/ListGrid.h"

#include "common/ui/ActiveWindow.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/SessionValues.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <optional>

const QString kListGridHint =
    QStringLiteral("Selecione o registro para alteração, selecione a coluna para ordenação. F2-Copia seleção");

namespace {
void showListGrid(FlexGrid* grid, int lastColumn, int widenColumn)
{
    if (grid->rows() > 1) {
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setRow(1);
    }
    // Widths are in twips. With room 9000, total 7000 and a widenColumn of 1500, that column
    // becomes 9000 - (7000 - 1500) = 3500, and the shown columns then fill the room exactly.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    int total = 0;
    for (int c = 0; c <= lastColumn; ++c)
        total += grid->colWidth(c);
    if (total < room)
        grid->setColWidth(widenColumn, room - (total - grid->colWidth(widenColumn)));
    grid->setCol(0);
    grid->setEnabled(true);
    grid->setVisible(true);
}
}  // namespace

void FillListGrid(QWidget* screen, const ListRowWalk& rows, int columns, std::initializer_list<ListGridColumn> shown,
                  int widenColumn)
{
    auto* grid = RequireChild<FlexGrid>(screen, QStringLiteral("grdconsulta"));
    // Stays disabled until showListGrid, because GridFitter may make the grid visible while rows
    // are still coming.
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRows(1);
    grid->setCols(columns);
    ClearFormGridColWidths(1, screen, columns);
    int c = 0;
    for (const ListGridColumn& column : shown) {
        if (!column.title.isEmpty())
            FitFormGridCell(1, screen, 0, c, column.titleAlignment, column.title);
        grid->setTextMatrix(0, c++, column.title);
    }
    const auto fill = [&] {
        // Local to the fill, so its destructor sets the column widths, also when an error unwinds,
        // before showListGrid adds them up.
        std::optional<GridFitter> fitter;
        int n = 0;
        const bool any = rows([&](const QStringList& cells) {
            if (!fitter)
                fitter.emplace(1, screen);
            grid->addRow(cells);
            // Row 0 holds the titles, so the first record is row 1.
            ++n;
            int col = 0;
            for (const ListGridColumn& column : shown) {
                fitter->fit(n, col, column.cellAlignment,
                            column.widthSample.isEmpty() ? cells[col] : column.widthSample);
                ++col;
            }
        });
        if (!any)
            grid->addRow();
    };
    if (FillQueryRows(fill, {}, kGridFullPartial) == QueryFill::Ended)
        return;
    showListGrid(grid, int(shown.size()) - 1, widenColumn);
}

void SortListGrid(FlexGrid* grid, int sortColumn, TitleSort keys, bool& toggle, bool numbersLikeText)
{
    FlexGrid::SortMode mode = FlexGrid::SortNone;
    switch (keys) {
    case TitleSort::Text:
        mode = toggle ? FlexGrid::SortStringAscending : FlexGrid::SortStringDescending;
        break;
    case TitleSort::TextNoCase:
        mode = toggle ? FlexGrid::SortStringNoCaseAscending : FlexGrid::SortStringNoCaseDescending;
        break;
    case TitleSort::Generic:
        mode = toggle ? FlexGrid::SortGenericAscending : FlexGrid::SortGenericDescending;
        break;
    case TitleSort::Number:
        // The comparison swaps the direction: with toggle true, numbers sort descending, but
        // ascending when numbersLikeText is true.
        mode = toggle != numbersLikeText ? FlexGrid::SortNumericDescending : FlexGrid::SortNumericAscending;
        break;
    }
    grid->sort(sortColumn, mode);
    toggle = !toggle;
}

void SortListGrid(FlexGrid* grid, int sortColumn, bool byNumber, bool& toggle)
{
    SortListGrid(grid, sortColumn, byNumber ? TitleSort::Number : TitleSort::TextNoCase, toggle);
}
