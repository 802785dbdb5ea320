/*
 * Builds the widgets that stock query screens have in common and ties them to the shared filters.
 * Set-up takes two steps: the constructor makes the grid, the buttons and the hint line, and a
 * derived screen, once its own filter boxes exist, calls finishSetUp to lay everything out and
 * link the tab and Enter chains. The filters get consultar, which the derived screen supplies, as
 * their callback.
 */
#include "stockparams/ui/StockQueryScreen.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

StockQueryScreen::StockQueryScreen(const QString& name, const QString& menuItem, const QString& gridHint)
    : RangeQueryScreen(name, menuItem), filters(this, [this] { consultar(); })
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

void StockQueryScreen::finishSetUp(QGridLayout* own, int optionsColumn, const QList<QWidget*>& ownBoxes,
                                   QSize size, const QString& title)
{
    const StockQueryButtons buttons{cmdGeraArq, cmdImprimir, cmdConsultar, cmdLimpar, cmdFim};
    filters.placeIn(own, optionsColumn);
    LayOutStockQuery(this, own, grdconsulta, buttons, lblComentario);
    resize(size);
    GrowToFitOnActivation(this);

    SetTabChain(filters.rangeBoxes() + ownBoxes + filters.optionControls() + QList<QWidget*>{grdconsulta} +
                buttons.inOrder());
    // ownBoxes must hold at least one box, as first() is not valid on an empty list.
    filters.chainEnter(ownBoxes.first());
    wireQueryScreen(title);
}

void StockQueryScreen::chooseRange(QWidget* control) { filters.chooseCode(control); }

bool StockQueryScreen::validateQuery(const std::function<bool()>& ownChecks)
{
    // The first group that fails ends the chain, so the later checks do not run.
    return filters.checkRanges() && ownChecks() && filters.checkDocuments();
}

void StockQueryScreen::geraArq() { OpenGridExport(this); }
