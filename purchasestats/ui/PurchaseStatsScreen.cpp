/*
 * Supplies what the purchasing-statistics screens share. Construction creates the grid, buttons
 * and hint line before the derived constructor's body runs, so a screen's layout can already hand
 * cmdConsultar to its filters; finishSetUp then does the wiring once those filters exist.
 */
#include "purchasestats/ui/PurchaseStatsScreen.h"

#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ScreenParts.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QKeyEvent>
#include <QPushButton>

PurchaseStatsScreen::PurchaseStatsScreen(const QString& name, const QString& menuItem, const QString& gridHint,
                                         bool exportDisablesMenuItem)
    : RangeQueryScreen(name, menuItem), exportDisablesMenuItem_(exportDisablesMenuItem)
{
    setUpFrameLayout(gridHint);
}

void PurchaseStatsScreen::finishSetUp(const QString& title) { wireQueryScreen(title); }

void PurchaseStatsScreen::requeryOrFocus(QWidget* focus)
{
    // A replayed check must neither start a query nor move the focus.
    if (validating())
        return;
    if (cmdImprimir->isEnabled())
        consultar();
    else if (focus)
        focus->setFocus();
    else if (cmdConsultar->isEnabled())
        cmdConsultar->setFocus();
}

void PurchaseStatsScreen::geraArq() { OpenGridExport(this, 2, exportDisablesMenuItem_ ? menuItem() : QString()); }
