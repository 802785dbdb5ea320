/*
 * Fills a grid with production orders, from the title row to the last order read, fitting column
 * widths as the cells are written. The caller supplies the read and the cell writer, and
 * PutOrderListCells can serve that writer for the six order columns. The grid stays hidden and
 * disabled until the fill has ended well.
 */
#include "planning/ui/OrderListGrid.h"

#include "common/Format.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "dialogs/ui/DialogFrame.h"
#include "planning/ProductionOrders.h"
#include "platform/AppError.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <memory>

// Uses six adjacent columns from `first`: with first = 1, the start date goes to column 1 and the
// application to column 6. Dates and times are fitted by a fixed mask, the other cells by their
// own text.
void PutOrderListCells(GridData& data, GridFitter& fit, int row, int first, const ProductionOrderListRow& order)
{
    static const QString dateMask = QStringLiteral("99/99/9999");
    static const QString timeMask = QStringLiteral("99:99");
    data.setTextMatrix(row, first, ShownOrderDate(order.start));
    fit.fit(row, first, FlexGrid::AlignCenterCenter, dateMask);
    data.setTextMatrix(row, first + 1, ShownOrderTime(order.time));
    fit.fit(row, first + 1, FlexGrid::AlignCenterCenter, timeMask);
    data.setTextMatrix(row, first + 2, ShownOrderDate(order.need));
    fit.fit(row, first + 2, FlexGrid::AlignCenterCenter, dateMask);
    const QString shown = FormatNumber(order.quantity, QStringLiteral("###,###,##0.000"));
    data.setTextMatrix(row, first + 3, shown);
    fit.fit(row, first + 3, FlexGrid::AlignRightCenter, shown);
    data.setTextMatrix(row, first + 4, order.revision);
    fit.fit(row, first + 4, FlexGrid::AlignCenterCenter, WithoutTrailingBlanksView(order.revision));
    data.setTextMatrix(row, first + 5, order.application);
    fit.fit(row, first + 5, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(order.application));
}

bool FillOrderListGrid(QWidget* screen, FlexGrid* grid, int cols, const QList<std::pair<QString, int>>& titles,
                       const QString& fullMessage, const OrderListRead& read, const OrderListCells& cells)
{
    BusyPointer busy;
    grid->setEnabled(false);
    grid->setVisible(false);
    // The fixed counts drop to zero first, since a grid cannot have as many fixed rows as rows and
    // the next step leaves a single one.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(cols);
    ClearFormGridColWidths(1, screen, cols);
    std::unique_ptr<GridFitter> fitter = std::make_unique<GridFitter>(1, screen);
    for (int c = 0; c < titles.size(); ++c) {
        grid->setTextMatrix(0, c, titles[c].first);
        fitter->fit(0, c, titles[c].second, titles[c].first);
    }
    // The title fitter is finished and released before the data rows, which get a fitter of their
    // own.
    fitter->finish();
    fitter.reset();
    const auto fill = [&] {
        GridData& data = grid->editData();
        FillGridRows(screen, fitter, [&](const std::function<int()>& nextRow) {
            return read([&](const ProductionOrderListRow& order) {
                const int row = nextRow();  // the first row's call makes the fitter
                cells(data, *fitter, row, order);
            });
        });
    };
    // When the query ends the run, the grid is left hidden and disabled.
    if (FillQueryRows(fill, [&fitter] { fitter.reset(); }, fullMessage) == QueryFill::Ended)
        return false;
    // An empty result still needs one blank row below the titles, for the fixed row and for row 1
    // to be selected.
    if (grid->rows() < 2)
        grid->addRow();
    grid->setFixedRows(1);
    grid->setFixedCols(1);
    grid->setRow(1);
    grid->setCol(0);
    grid->setEnabled(true);
    grid->setVisible(true);
    return true;
}
