// The layout of the purchasing-statistics frame: the result grid, the five query
// buttons and the hint line, placed around the filters each screen lays out.
#include "purchasestats/ui/PurchaseStatsScreen.h"

#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Only fills the base class's widget pointers; nothing is arranged until the screen calls
// placeFrame, which relies on all of them being set.
void PurchaseStatsScreen::setUpFrameLayout(const QString& gridHint)
{
    grdconsulta = MakeStockQueryGrid(this, gridHint);
    const StockQueryButtons buttons = MakeStockQueryButtons(this);
    cmdGeraArq = buttons.cmdGeraArq;
    cmdImprimir = buttons.cmdImprimir;
    cmdConsultar = buttons.cmdConsultar;
    cmdLimpar = buttons.cmdLimpar;
    cmdFim = buttons.cmdFim;
    lblComentario = HintLine(this);
}

void PurchaseStatsScreen::placeFrame(QLayout* filters, const QList<QWidget*>& fields, QSize size, QWidget* underGrid)
{
    // The struct is rebuilt by position from the member pointers, so this list must keep the
    // struct's field order. Its inOrder() then gives one sequence for both the button row and the
    // tab chain.
    const StockQueryButtons buttons{cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim};
    auto* buttonRow = new QHBoxLayout;
    for (QWidget* b : buttons.inOrder())
        buttonRow->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    // Stretch 1 gives the grid the spare height when the window grows.
    layout->addWidget(grdconsulta, 1);
    if (underGrid)
        layout->addWidget(underGrid);
    layout->addLayout(buttonRow);
    layout->addWidget(lblComentario);
    resize(size);
    GrowToFitOnActivation(this);

    QList<QWidget*> grids{grdconsulta};
    if (underGrid)
        grids << underGrid;
    // Tab runs through the filters, the grid, underGrid if there is one, then the buttons.
    SetTabChain(fields + grids + buttons.inOrder());
}
