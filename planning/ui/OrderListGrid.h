#pragma once
// The grid of production orders two screens fill alike: the orders a generation run
// made (with their items) and an item's orders that may still change (without it).
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class FlexGrid;
class GridData;
class GridFitter;
class QWidget;
struct ProductionOrderListRow;

// One order's shown cells in `row`, from column `first` on, each fitted: start date,
// start time, need date, quantity to produce, item revision and application.
void PutOrderListCells(GridData& data, GridFitter& fit, int row, int first, const ProductionOrderListRow& order);

// The engine's read of the orders, each handed to `row`; true when any came.
using OrderListRead = std::function<bool(const std::function<void(const ProductionOrderListRow& order)>& row)>;
// What a screen writes of one order in its row.
using OrderListCells = std::function<void(GridData& data, GridFitter& fit, int row, const ProductionOrderListRow&)>;

// Fills `screen`'s grid under the hourglass: `cols` columns, the title row `titles`
// (each title with the alignment it is fitted to), then a row of `cells` for each order
// `read` gives. A grid that takes no more rows keeps those it has, after `fullMessage`;
// an error other than "no current record" ends the program and leaves the grid hidden:
// false. Otherwise one blank row at least, the title row and the order column fixed,
// the grid shown.
bool FillOrderListGrid(QWidget* screen, FlexGrid* grid, int cols, const QList<std::pair<QString, int>>& titles,
                       const QString& fullMessage, const OrderListRead& read, const OrderListCells& cells);
