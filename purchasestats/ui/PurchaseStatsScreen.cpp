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
    : Screen(name), menuItem_(menuItem), exportDisablesMenuItem_(exportDisablesMenuItem)
{
    setEscapeCloses(false);
    setUpFrameLayout(gridHint);
}

void PurchaseStatsScreen::finishSetUp(const QString& title)
{
    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { geraArq(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(title, CaptionCompany::First15OfName);
    unit_ = GetSystemUnit();
}

bool PurchaseStatsScreen::previewKey(QWidget* control, QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_F1:
        OpenMenuHelp(menuItem_);
        return true;
    case Qt::Key_F2:
        if (control == grdconsulta)
            CopyGridToClipboard(grdconsulta);
        else
            choose(control);
        return true;
    default:
        return false;
    }
}

void PurchaseStatsScreen::requeryOrFocus(QWidget* focus)
{
    if (validating())
        return;
    if (cmdImprimir->isEnabled())
        consultar();
    else if (focus)
        focus->setFocus();
    else if (cmdConsultar->isEnabled())
        cmdConsultar->setFocus();
}

bool PurchaseStatsScreen::replayCheck(const std::function<bool()>& check)
{
    const QString before = validationMode();
    setValidationMode(QStringLiteral("V"));
    const bool passed = check();
    setValidationMode(before);
    return passed;
}

void PurchaseStatsScreen::geraArq() { OpenGridExport(this, 2, exportDisablesMenuItem_ ? menuItem_ : QString()); }
