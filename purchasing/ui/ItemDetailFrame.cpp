#include "purchasing/ui/ItemDetailFrame.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/AppError.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

ItemDetailFrame::ItemDetailFrame(const QString& name, const DrillDownHandOff& handOff) : Screen(name)
{
    setUpLayout();
    setAttribute(Qt::WA_DeleteOnClose);
    // "&Voltar" or Esc close it and give the open-requisitions screen back.
    setEscapeCloses(true);
    txtProduto->setText(handOff.txtProduto);
    lblDescricaoProduto->setText(handOff.lblDescricaoProduto);
    ChaveTela->setText(handOff.ChaveTela);
    TChaveRel->setText(handOff.TChaveRel);
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    OnFocusHint(grdconsulta, QStringLiteral("Selecione a coluna para ordenação. F2-Copia seleção"));
    cmdImprimir->setEnabled(false);

    OnGotFocus(cmdLimpar, [this] {
        if (shownOnce_)
            refill();
    });
    OnPlainHint(cmdLimpar, QString());
    OnPlainHint(cmdFim, QStringLiteral("Termina o programa"));
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { print(); });
    connect(grdconsulta, &FlexGrid::clicked, this, [this](int row, int col) {
        if (row == 0)
            sortOn(col);
    });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });
    unit_ = GetSystemUnit();
}

QString ItemDetailFrame::itemCode() const { return PadRight(txtProduto->text(), 16).left(16); }

void ItemDetailFrame::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // A child without a control box: it closes through "&Voltar" or Esc only.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->show();
    }
    // The first fill, once the screen stands, with "&Limpar" holding the focus.
    QTimer::singleShot(0, this, [this] {
        if (fills_ > 0)
            return;
        cmdLimpar->setFocus();
        if (fills_ == 0)
            refill();
    });
}

void ItemDetailFrame::refill()
{
    if (filling_)
        return;
    filling_ = true;
    ++fills_;
    const auto done = qScopeGuard([this] { filling_ = false; });
    cmdImprimir->setEnabled(false);
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    {
        BusyPointer busy;
        QCoreApplication::processEvents();
        txtProduto->setText(itemCode());
        grdconsulta->setEnabled(false);
        grdconsulta->setVisible(false);
        // On a full grid the rows read so far stay; they are not printed.
        bool rows = false;
        const QueryFillSteps steps{.fullMessage = kGridFullPartial, .pointerOverMessage = true};
        if (FillQueryRows([&] { rows = fill(); }, steps) == QueryFill::Ended)
            return;
        if (rows)
            cmdImprimir->setEnabled(true);
        if (grdconsulta->rows() > 1)
            settleGrid();
    }
    QCoreApplication::processEvents();
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
    // Switching the focused "&Limpar" off took the focus away, to whatever Qt found
    // next or to nothing, by where the screen stands among the windows. The rows stand:
    // the list takes the focus, so the screen's keys (Esc among them) reach it, and a
    // click on "&Limpar" or Tab onto it reads again.
    FocusFirstEnabled({grdconsulta, cmdFim});
}

bool ItemDetailFrame::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.grids = {grdconsulta}, .takeF1 = false});
}

void ItemDetailFrame::sortOn(int col)
{
    const SortChoice choice = sortFor(col);
    if (choice.col < 0)
        return;
    grdconsulta->setCol(choice.col);
    SortListGrid(grdconsulta, choice.col, choice.numeric ? TitleSort::Number : TitleSort::Text, sortFlag_);
}
