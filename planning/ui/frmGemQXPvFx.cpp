/*
 * Gives every chosen sales-order instalment in a range of expected dates one new date. Each date
 * box has a check that rewrites the box, keeps the date as "YYYYMMDD" and, outside a replay, moves
 * the focus on. The check of the end date reruns that of the start date, because the range is
 * judged as a pair. The change itself trusts no earlier result: it replays the three checks in
 * order, then passes the kept dates and the orders read from the caller's grid to the database
 * routine.
 */
#include "planning/ui/frmGemQXPvFx.h"

#include "common/SessionValues.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "planning/ProductionOrders.h"
#include "planning/SalesOrderDates.h"
#include "planning/ui/DateChangeParts.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/StockScreenParts.h"
#include "virtualstock/ItemDetails.h"
#include "virtualstock/ui/ItemDetailScreen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// A checked date written back into its box as "DDMMYYYY".
void ShowChecked(MaskEdBox* box, const TypedDateCheck& c)
{
    // Empty text means there is no date to write back, so what was typed stays in the box to be
    // corrected.
    if (!c.ddmmyyyy.isEmpty())
        box->setText(c.ddmmyyyy);
}

}  // namespace

frmGemQXPvFx::frmGemQXPvFx(ItemDetailScreen* caller) : Screen(QStringLiteral("frmGemQXPvFx")), caller_(caller)
{
    setEscapeCloses(false);
    txtInicial = DateChangeBox(
        this, u"txtInicial", QStringLiteral("Informe a data de previsão dos PVs inicial. F2 - Consulta Calendário."));
    txtFinal = DateChangeBox(this, u"txtFinal",
                               QStringLiteral("Informe a data de previsão dos PVs final. F2 - Consulta Calendário."));
    const QString newDateHint =
        QStringLiteral("Informe a nova data de previsão para a faixa de datas informada. F2 - Consulta Calendário.");
    txtNovaData = DateChangeBox(this, u"txtNovaData", newDateHint);
    cmdCalcular =
        CommandButton(this, u"cmdCalcular", QStringLiteral("&Alterar"),
                      QStringLiteral("Alterar a data de previsão dos PVs a partir de parâmetros informados"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    lblComentario = PlainHintLine(this);
    // The new-date hint is longer than the hints of the two range boxes, so it is the one the line
    // is sized for.
    KeepRoomForHint(lblComentario, newDateHint);

    auto* range = new QGroupBox(QStringLiteral("Faixa de Datas de Previsão"), this);
    range->setObjectName(QStringLiteral("fraFaixa"));
    auto* rangeFields = new QGridLayout(range);
    rangeFields->addWidget(new QLabel(QStringLiteral("Inicial"), range), 0, 0);
    rangeFields->addWidget(txtInicial, 1, 0);
    rangeFields->addWidget(new QLabel(QStringLiteral("Final"), range), 0, 1);
    rangeFields->addWidget(txtFinal, 1, 1);
    auto* newDate = new QVBoxLayout;
    newDate->addWidget(new QLabel(QStringLiteral("Nova Data de Previsão"), this));
    newDate->addWidget(txtNovaData);
    newDate->addStretch();
    auto* fields = new QHBoxLayout;
    fields->addWidget(range);
    fields->addSpacing(24);
    fields->addLayout(newDate);
    fields->addStretch();
    StackDateChangeScreen(this, fields, {cmdCalcular, cmdLimpar, cmdFim}, lblComentario);
    resize(760, 220);
    GrowToFitOnActivation(this);

    SetTabChain({txtInicial, txtFinal, txtNovaData, cmdCalcular, cmdLimpar, cmdFim});
    OnEnter(txtInicial, [this] { checkInitial(); });
    OnEnter(txtFinal, [this] { checkFinal(); });
    OnEnter(txtNovaData, [this] { checkNewDate(); });
    CalendarOnF2(this);
    connect(cmdCalcular, &QPushButton::clicked, this, &frmGemQXPvFx::alterar);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXPvFx::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    setSessionCaption(QStringLiteral("Alteração de Datas de previsão de PV por Faixa"),
                      CaptionCompany::First15OfName);
    // There is no accepted new date yet; checkNewDate turns the button on.
    cmdCalcular->setEnabled(false);
    unit_ = GetSystemUnit();
    txtInicial->setFocus();
}

void frmGemQXPvFx::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // Only the first showing sets the position, so a window the user has moved stays where it is
    // when shown again.
    if (!placed_)
        PlaceOnScreen(ScreenFrame(this), 4, 4);
    placed_ = true;
}

bool frmGemQXPvFx::checkInitial()
{
    const TypedDateCheck c =
        ReadTypedDate(txtInicial->clipText(), kRangeStartMissingMessage, kRangeStartInvalidMessage);
    // The flag follows the result both ways, while initial_ changes only for a date that passed;
    // after a refusal it still holds the earlier one.
    initialFailed_ = !c.passed();
    if (initialFailed_)
        return RefuseField(this, txtInicial, c.notice.message());
    ShowChecked(txtInicial, c);
    initial_ = c.yyyymmdd;
    if (!validating())
        txtFinal->setFocus();
    return true;
}

bool frmGemQXPvFx::checkFinal()
{
    // Marked as failed up front, so that each early return below, a refused start included, leaves
    // it set.
    finalFailed_ = true;
    const TypedDateCheck c = ReadTypedDate(txtFinal->clipText(), kRangeEndMissingMessage, kRangeEndInvalidMessage);
    if (!c.passed())
        return RefuseField(this, txtFinal, c.notice.message());
    ShowChecked(txtFinal, c);
    // The range needs its start: a start that fails says so with its own message.
    const bool initialPassed = replay([&] { return checkInitial(); });
    if (!initialPassed)
        return false;
    // The replay above has just set initial_, so the end is compared with the start now in the
    // box. Today comes from the server, not from the workstation's clock.
    const Notice refused = RangeEndRefusal(initial_, c.yyyymmdd, ServerToday());
    if (!refused.isEmpty())
        return RefuseField(this, txtFinal, refused.message());
    finalFailed_ = false;
    final_ = c.yyyymmdd;
    if (!validating())
        txtNovaData->setFocus();
    return true;
}

bool frmGemQXPvFx::checkNewDate()
{
    newDateFailed_ = true;
    const TypedDateCheck c =
        ReadTypedDate(txtNovaData->clipText(), kRangeNewDateMissingMessage, kInvalidDateMessage);
    if (!c.passed())
        return RefuseField(this, txtNovaData, c.notice.message());
    ShowChecked(txtNovaData, c);
    Notice refused;
    try {
        refused = RangeNewDateRefusal(SessionDatabase(), c.yyyymmdd, ServerToday());
    } catch (const AppError& e) {
        // A missing record is no reason to end the program: refused stays empty and the date goes
        // on as accepted. Other errors end the check as failed.
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return false;
        }
    }
    if (!refused.isEmpty())
        return RefuseField(this, txtNovaData, refused.message());
    newDateFailed_ = false;
    newDate_ = c.yyyymmdd;
    // This check does not look at the range, so the button can come on while a range box is still
    // blank or wrong; alterar catches that by replaying the range checks first.
    cmdCalcular->setEnabled(true);
    if (!validating())
        cmdCalcular->setFocus();
    return true;
}

// Reads the grid at the moment of the change, so it reflects the rows then listed. An order shown
// on two selectable rows appears twice in the result.
QStringList frmGemQXPvFx::listedOrders() const
{
    QStringList orders;
    // The guarded pointer turns null when the deliveries screen is destroyed; the list is then
    // empty.
    if (!caller_)
        return orders;
    const GridData& grid = caller_->grdconsulta->data();
    // Row 0 holds the column titles.
    for (int row = 1; row < grid.rows(); ++row) {
        const QStringView order = grid.text(row, 0);
        if (DetailRowSelectable(order, grid.text(row, 1)))
            orders << order.trimmed().toString();
    }
    return orders;
}

void frmGemQXPvFx::alterar()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("N"));
    // The order matters, since the end check needs the start, and the chain stops at the first
    // failure, so the user gets one refusal and the focus goes to that box.
    const bool valid = replay([&] { return checkInitial() && checkFinal() && checkNewDate(); });
    if (!valid) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    // Off before the write, so the same change cannot be started twice; the new date has to pass
    // its check again to bring it back.
    cmdCalcular->setEnabled(false);
    lblComentario->setText(QStringLiteral("Alterando datas"));
    RangeChange change;
    {
        // The block ends the busy pointer before the notice is shown.
        BusyPointer busy;
        change = ChangeExpectedDatesInRange(SessionDatabase(), CompanyCode, unit_, listedOrders(), initial_, final_,
                                            newDate_);
    }
    lblComentario->clear();
    ShowNotice(change.notice);
    // When the notice closes the main window, the buttons of this screen are left alone.
    if (change.notice.closeMainWindow)
        return;
    EnableNavButtons(this, QStringLiteral("N"));
}

void frmGemQXPvFx::limpar()
{
    {
        BusyPointer busy;
        // The kept dates are not cleared with the boxes. That does no harm, because alterar sets
        // them again through the checks before it reads them.
        cmdCalcular->setEnabled(false);
        txtInicial->clear();
        txtFinal->clear();
        txtNovaData->clear();
    }
    txtInicial->setFocus();
}

frmGemQXPvFx* MakeDeliveryRangeChange(ItemDetailScreen* caller)
{
    auto* screen = new frmGemQXPvFx(caller);
    // The screen deletes itself on closing, so a caller that keeps the pointer longer needs a
    // guarded one.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
}
