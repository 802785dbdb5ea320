/*
 * Lists the changeable production orders of one item and lets the user move, delete or generate
 * orders. An order reaches txtOP by typing, F2 or a double click on the grid; checkOrder() must
 * pass before cmdAlterar and cmdExcluir are turned on, and entering txtOP turns them off again.
 * alterar() and excluir() repeat the checks through ValidateInput(), act on the database, then
 * reload the grid and return to txtOP. The queries all use itemKey(), the item code in fixed
 * width. The screen is opened either directly by a caller or through the drill-down registration,
 * and both build it with MakeScreen().
 */
#include "planning/ui/frmGemQXOpsf.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CallerHold.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SessionLiterals.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/DrillDown.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "planning/OrderDeletion.h"
#include "planning/ProductionOrders.h"
#include "planning/ui/DateChangeParts.h"
#include "planning/ui/OrderListGrid.h"
#include "planning/ui/frmGemQXOpExp.h"
#include "platform/AppError.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The item has to be in place before the screen is shown, because the first focus on txtOP loads
// the grid for it. The screen has no parent and deletes itself on closing.
frmGemQXOpsf* MakeScreen(const QString& item, const QString& description, const QString& caller)
{
    auto* screen = new frmGemQXOpsf;
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->txtProduto->setText(item);
    screen->lblDescricaoProduto->setText(description);
    screen->ChaveTela->setText(caller);
    return screen;
}

}  // namespace

frmGemQXOpsf::frmGemQXOpsf() : Screen(QStringLiteral("frmGemQXOpsf"))
{
    setEscapeCloses(false);
    setUpLayout();
    grdconsulta->setCols(kColumns);
    grdconsulta->setRows(2);
    grdconsulta->setFixedRows(1);

    OnGotFocus(txtOP, [this] { orderFocused(); });
    OnFocusHint(txtOP, QStringLiteral("Informe o número da OP. F2 - Consulta OPs."));
    OnFocusHint(txtDataInicio, QStringLiteral("Informe a nova data de início da OP. F2 - Consulta Calendário."));
    OnPlainHint(grdconsulta, QStringLiteral("Selecione o campo para ordenação. F2-Copia seleção"));
    OnGotFocus(cmdLimpar, [this] { LoadGridOP(); });
    OnEnter(txtOP, [this] { checkOrder(); });
    OnEnter(txtDataInicio, [this] { checkDate(); });
    // A six-digit date gets its century as the field is left.
    connect(txtDataInicio, &QLineEdit::editingFinished, this, [this] {
        const QString typed = txtDataInicio->clipText();
        // clipText() leaves out the mask's slashes, so 15/03/24 counts as six digits. Nothing is
        // expanded when the focus left together with the window, since the user may still be
        // typing.
        if (typed.size() == 6 && !FocusAwayWithWindow(txtDataInicio))
            txtDataInicio->setText(ExpandYearDdmmyy(typed));
    });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return handleKey(control, k); });

    connect(cmdAlterar, &QPushButton::clicked, this, &frmGemQXOpsf::alterar);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmGemQXOpsf::excluir);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXOpsf::limpar);
    connect(cmdGeraOP, &QPushButton::clicked, this, &frmGemQXOpsf::openGeneration);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) { gridDoubleClicked(row); });
    connect(grdconsulta, &FlexGrid::clicked, this, [this](int row, int col) {
        // Row 0 holds the titles: a click there sorts, while a click on an order does nothing
        // until it is a double click.
        if (row == 0)
            sortOn(col);
    });

    setSessionCaption(QStringLiteral("Ordem de Produção"), CaptionCompany::First15OfName);
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    unit_ = GetSystemUnit();
    txtOP->setFocus();
}

void frmGemQXOpsf::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    if (!placed_)
        PlaceOnScreen(ScreenFrame(this), 4, 4);
    placed_ = true;
}

// Always 16 characters: "ABC" gets 13 trailing blanks, and a longer code is cut. Quotes are turned
// to spaces before the padding.
QString frmGemQXOpsf::itemKey() const { return QuotesToSpaces(txtProduto->text()).leftJustified(16, u' ').left(16); }

// The number may be about to change, so whatever was checked before no longer counts: both buttons
// stay off until checkOrder() passes again.
void frmGemQXOpsf::orderFocused()
{
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    LoadGridOP();
}

// Fills eleven columns: 0 to 6 are titled and meant for reading, while 7 to 10 repeat start, time,
// need and quantity as plain values for sorting. The rows arrive one at a time through the
// callback, so each is written to the grid data as it is read.
void frmGemQXOpsf::LoadGridOP()
{
    txtProduto->setText(itemKey());
    const QList<std::pair<QString, int>> titles = {
        {QStringLiteral("OP"), FlexGrid::AlignLeftCenter},
        {QStringLiteral("Data Início"), FlexGrid::AlignCenterCenter},
        {QStringLiteral("Hora Início"), FlexGrid::AlignCenterCenter},
        {QStringLiteral("Necessidade"), FlexGrid::AlignCenterCenter},
        {QStringLiteral("Qtd. a Produzir"), FlexGrid::AlignRightCenter},
        {QStringLiteral("Rev. Item"), FlexGrid::AlignCenterCenter},
        {QStringLiteral("Aplicação"), FlexGrid::AlignLeftCenter}};
    FillOrderListGrid(
        this, grdconsulta, kColumns, titles, kGridFullPartial,
        [this](const std::function<void(const ProductionOrderListRow&)>& row) {
            return ReadChangeableOrders(SessionDatabase(), CompanyCode, unit_, itemKey(), DbDecimalSeparator, row);
        },
        [](GridData& data, GridFitter& fit, int row, const ProductionOrderListRow& o) {
            data.setTextMatrix(row, 0, o.order);
            fit.fit(row, 0, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(o.order));
            PutOrderListCells(data, fit, row, 1, o);
            // Columns 7 to 10 must keep the same order as 1 to 4, because sortOn() finds the sort
            // column by adding 6.
            data.setTextMatrix(row, 7, o.start);
            data.setTextMatrix(row, 8, o.time.left(4));
            data.setTextMatrix(row, 9, o.need);
            data.setTextMatrix(row, 10, FormatNumber(o.quantity, QStringLiteral("########0.000")));
        });
}

// Looks the number up among this item's changeable orders only, so an order of another item is
// refused as well. The outcome is left in orderFailed_ and in the two buttons.
void frmGemQXOpsf::checkOrder()
{
    orderFailed_ = false;
    if (txtOP->text().trimmed().isEmpty()) {
        orderFailed_ = true;
        RefuseField(this, txtOP, kInvalidNumberMessage);
        return;
    }
    txtOP->setText(OrderNumberField(txtOP->text()));
    std::optional<ChangeableOrder> found;
    try {
        found = FindChangeableOrder(SessionDatabase(), CompanyCode, unit_, itemKey(), txtOP->text());
    } catch (const AppError& e) {
        // A missing record is let through with `found` still empty, so it gets the same refusal
        // below as a search that returns nothing.
        if (e.number() != ErrNo::NoCurrentRecord) {
            orderFailed_ = true;
            EndAfterError(e);
            return;
        }
    }
    if (!found) {
        orderFailed_ = true;
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        RefuseField(this, txtOP, kOrderNotChangeableMessage);
        return;
    }
    cmdAlterar->setEnabled(true);
    cmdExcluir->setEnabled(true);
    // Only a check made by the user's own move proposes the need date, turned from yyyymmdd to
    // ddmmyyyy, and goes on to the date field. In a replay both would disturb what is already
    // entered.
    if (!validating()) {
        const QString need = found->needDate.trimmed();
        txtDataInicio->setText(need.mid(6, 2) + need.mid(4, 2) + need.left(4));
        txtDataInicio->setFocus();
    }
}

void frmGemQXOpsf::checkDate()
{
    dateFailed_ = false;
    if (!CheckStartDateBox(this, txtDataInicio)) {
        dateFailed_ = true;
        return;
    }
    if (!validating())
        FocusFirstEnabled({cmdAlterar, cmdFim});
}

// With a mode other than "A" the date is neither checked nor counted, so a date refused earlier
// cannot block a deletion, which comes in with "E".
bool frmGemQXOpsf::ValidateInput(const QString& mode)
{
    replay([&] {
        checkOrder();
        if (!orderFailed_ && mode == u"A")
            checkDate();
    });
    return !orderFailed_ && (mode != u"A" || !dateFailed_);
}

void frmGemQXOpsf::alterar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!ValidateInput(QStringLiteral("A"))) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    Notice notice;
    {
        BusyPointer busy;
        const QString digits = txtDataInicio->clipText();
        // The box holds ddmmyyyy and the change takes yyyymmdd: "01122024" becomes "20241201".
        const QString start = digits.mid(4, 4) + digits.mid(2, 2) + digits.left(2);
        notice = ChangeOrderStartDate(SessionDatabase(), txtOP->text(), itemKey(), start, CompanyCode, unit_,
                                      ItemOrderGuard(CompanyCode, unit_, itemKey()));
    }
    ShowNotice(notice);
    if (notice.closeMainWindow)
        return;
    // The whole list is read again, since the move can also shift the dates of dependent orders
    // shown in it.
    LoadGridOP();
    txtOP->setFocus();
    EnableNavButtons(this, QStringLiteral("N"));
}

// Works in two steps: first it settles how much to delete from the order's status, its place in a
// run and the user's answer, then it deletes. With scope None nothing is deleted, yet the grid is
// still reloaded and the buttons given back.
void frmGemQXOpsf::excluir()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!ValidateInput(QStringLiteral("E"))) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    DbConnection& db = SessionDatabase();
    const QString order = txtOP->text();
    bool ended = false;
    try {
        enum class Scope { None, One, Run } scope = Scope::None;
        const OrderStatus status = ReadOrderStatus(db, CompanyCode, unit_, order);
        // Only an order that is found, not effective and not printed can go on. One that is both
        // effective and printed brings up both messages, one after the other.
        if (status.found && !status.effective && !status.printed) {
            switch (FindRunPlace(db, CompanyCode, unit_, order)) {
            case RunPlace::StartsRun: {
                // Yes deletes the whole run, No just this order, Cancel nothing. The second button
                // is the default, so a plain Enter chooses No.
                const int answer = MsgBox(kDependantsQuestion, Mb::YesNoCancel + Mb::Question + Mb::DefaultButton2);
                scope = answer == Mb::Yes ? Scope::Run : answer == Mb::No ? Scope::One : Scope::None;
                break;
            }
            case RunPlace::InOtherRun:
                // Here the default button is No as well, but it means that nothing is deleted.
                scope = MsgBox(kStructureQuestion, Mb::YesNo + Mb::Question + Mb::DefaultButton2) == Mb::Yes
                            ? Scope::One
                            : Scope::None;
                break;
            // These orders are deleted without a question.
            case RunPlace::NotGenerated:
            case RunPlace::AloneOrFirstOfOne:
                scope = Scope::One;
                break;
            }
        } else {
            if (status.effective)
                MsgBox(kOrderEffectiveMessage, Mb::OkOnly);
            if (status.printed)
                MsgBox(kOrderPrintedMessage, Mb::OkOnly);
        }
        const auto tell = [](const BoxMessage& box) { MsgBox(box); };
        // Created after the questions, so the pointer is normal while the user decides; it lasts
        // until the try block ends.
        BusyPointer busy;
        if (scope == Scope::Run) {
            ended = DeleteProductionOrderRun(db, DbDialect, order, CompanyCode, unit_, UserId, tell).closeMainWindow;
        } else if (scope == Scope::One) {
            ended = DeleteProductionOrder(db, DbDialect, order, itemKey(), CompanyCode, unit_, UserId, tell).closeMainWindow;
        }
    } catch (const AppError& e) {
        // A record that vanished in the meantime is no error here: `ended` is still false, and the
        // reload below shows what is left.
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return;
        }
    }
    // The deletion asked for the main window to close, so the grid is not queried again.
    if (ended) {
        CloseMainWindow();
        return;
    }
    LoadGridOP();
    txtOP->setFocus();
    EnableNavButtons(this, QStringLiteral("N"));
}

void frmGemQXOpsf::limpar()
{
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
    txtOP->clear();
    txtDataInicio->clear();
    LoadGridOP();
    txtOP->setFocus();
}

void frmGemQXOpsf::openGeneration()
{
    auto* child = new frmGemQXOpExp;
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->txtProduto->setText(itemKey());
    child->lblDescricaoProduto->setText(lblDescricaoProduto->text());
    // A guarded pointer: it turns null by itself when the child deletes itself on closing, so
    // generationScreen() then returns null.
    generation_ = child;
    // Back from the generation "&Limpar" gets the focus, which reloads the grid: the
    // orders just generated are listed.
    HoldCallerFor(this, child, QString(), {.focus = FocusOn(cmdLimpar)});
    ShowChildWindow(child);
}

// Ignores the title row and anything past the end. A row without an order number, such as the
// blank one of an empty grid, only turns the buttons off and returns to txtOP.
void frmGemQXOpsf::gridDoubleClicked(int row)
{
    if (row < 1 || row >= grdconsulta->rows())
        return;
    const QString order = grdconsulta->textMatrix(row, 0);
    if (order.trimmed().isEmpty()) {
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
        txtOP->setFocus();
        return;
    }
    txtOP->setText(order);
    txtDataInicio->setText(grdconsulta->textMatrix(row, 1));
    // Replayed so that checkOrder() does not put the need date over the start date just copied
    // from the grid.
    replay([&] { checkOrder(); });
    txtDataInicio->setFocus();
}

// Titles 1 to 4 sort as numbers on the plain values six columns further on: a click on column 3,
// the need date, sorts on column 9. Columns 0, 5 and 6 sort as text on themselves, and clicks
// beyond 6 are ignored.
void frmGemQXOpsf::sortOn(int col)
{
    if (col < 0 || col > 6)
        return;
    const bool number = col >= 1 && col <= 4;
    SortListGrid(grdconsulta, number ? col + 6 : col, number ? TitleSort::Number : TitleSort::Text, sortFlag_);
}

bool frmGemQXOpsf::handleKey(QWidget* control, QKeyEvent* k)
{
    if (k->key() != Qt::Key_F2)
        return false;
    if (control == txtOP) {
        OpenCodeChooser(QStringLiteral("Selecione uma Ordem de Produção"),
                        ChangeableOrderChooserSql(CompanyCode, unit_, itemKey()));
    } else if (control == txtDataInicio) {
        OpenCalendar(txtDataInicio);
    } else if (control == grdconsulta) {
        CopyGridToClipboard(grdconsulta);
    }
    // F2 counts as handled wherever it is pressed, even on a control that has nothing to offer for
    // it.
    return true;
}

// The caller's object name goes into ChaveTela. The returned pointer is good only until the screen
// closes and deletes itself.
frmGemQXOpsf* OpenProductionOrders(Screen* caller, const QString& item, const QString& description)
{
    frmGemQXOpsf* screen = MakeScreen(item, description, caller->objectName());
    ShowChildForCaller(caller, screen);
    return screen;
}

void RegisterProductionOrderScreens()
{
    // The factory only builds the screen from the hand-off; showing it is left to whoever calls
    // it.
    RegisterDrillDownChild(QStringLiteral("frmGemQXOpsf"), [](const DrillDownHandOff& h) {
        return MakeScreen(h.txtProduto, h.lblDescricaoProduto, h.ChaveTela);
    });
}
