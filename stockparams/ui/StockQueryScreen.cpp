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
    : Screen(name), filters(this, [this] { consultar(); }), menuItem_(menuItem)
{
    setEscapeCloses(false);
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
    filters.chainEnter(ownBoxes.first());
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

bool StockQueryScreen::chooseOwn(QWidget*) { return false; }

bool StockQueryScreen::previewKey(QWidget* control, QKeyEvent* k)
{
    switch (k->key()) {
    case Qt::Key_F1:
        OpenMenuHelp(menuItem_);
        return true;
    case Qt::Key_F2:
        if (chooseOwn(control))
            return true;
        if (control == grdconsulta)
            CopyGridToClipboard(grdconsulta);
        else
            filters.chooseCode(control);
        return true;
    default:
        return false;
    }
}

bool StockQueryScreen::replayCheck(const std::function<bool()>& check)
{
    const QString before = validationMode();
    setValidationMode(QStringLiteral("V"));
    const bool passed = check();
    setValidationMode(before);
    return passed;
}

bool StockQueryScreen::validateQuery(const std::function<bool()>& ownChecks)
{
    return filters.checkRanges() && ownChecks() && filters.checkDocuments();
}

void StockQueryScreen::geraArq() { OpenGridExport(this); }
