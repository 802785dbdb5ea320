#pragma once
// The frame of a stock query screen (the analysis against the parameters, the
// coverage, and the projected-stock screens to come): the shared filters, the result
// grid, the five query buttons and the hint line as members; the layout with the
// screen's own filters beside the ranges; the tab chain and the Enter chain through
// them; F1 and F2; the caption; the unit; "&Gera Arq.". A screen builds its own
// filters, calls finishSetUp and supplies the query, the print and the clearing.
#include "common/ui/RangeQueryScreen.h"
#include "stockparams/ui/StockQueryParts.h"

#include <QSize>

class FlexGrid;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QPushButton;

class StockQueryScreen : public RangeQueryScreen {
    Q_OBJECT
public:
    StockQueryFilterControls filters;

    void geraArq() override;

protected:
    // `menuItem` is the screen's menu item (F1); `gridHint` the grid's hint.
    StockQueryScreen(const QString& name, const QString& menuItem, const QString& gridHint);

    // Once the screen's own filters exist: `own` holds them at columns 2 and on, the
    // option frames follow at `optionsColumn`; `ownBoxes` are the screen's own boxes in
    // tab order, the Enter of the last procedência box going to the first of them. The
    // screen opens at `size` with its caption, and reads the unit.
    void finishSetUp(QGridLayout* own, int optionsColumn, const QList<QWidget*>& ownBoxes, QSize size,
                     const QString& title);

    // F2 in the shared filters' boxes.
    void chooseRange(QWidget* control) override;

    // The checks before a query: the ranges, then the screen's own, then the documents.
    bool validateQuery(const std::function<bool()>& ownChecks);
};
