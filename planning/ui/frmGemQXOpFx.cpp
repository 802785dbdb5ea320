/*
 * Moves the start date of an item's listed orders from a range of dates to one new date. Enter in
 * each box runs its check, which stores the date in a member and moves the focus on; a passing new
 * date enables the change button. The button replays the three checks in order and then hands the
 * stored dates and the caller's listed orders to the change routine. The failure flags, not the
 * stored dates, tell whether an entry may be used.
 */
#include "planning/ui/frmGemQXOpFx.h"

#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "planning/OrderStartChanges.h"
#include "planning/ui/DateChangeParts.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"
#include "virtualstock/ui/ItemDetailScreen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Year first, for the change routine: day 5 of month 3 ends in "0305". The boxes take the digits
// day first instead, as "ddMMyyyy".
const QString kDateFormat = QStringLiteral("yyyyMMdd");


}  // namespace

// Builds the whole screen in code. `caller` may be null; the change then runs with an empty order
// list.
frmGemQXOpFx::frmGemQXOpFx(ItemDetailScreen* caller) : Screen(QStringLiteral("frmGemQXOpFx")), caller_(caller)
{
    BusyPointer busy;
    setEscapeCloses(false);
    txtInicial = DateChangeBox(this, u"txtInicial",
                               QStringLiteral("Informe a data de início das OPs inicial. F2 - Consulta Calendário."));
    txtFinal = DateChangeBox(this, u"txtFinal",
                             QStringLiteral("Informe a data de início das OPs final. F2 - Consulta Calendário."));
    txtNovaData = DateChangeBox(this, u"txtNovaData",
                                QStringLiteral("Informe a nova data de previsão de início para a faixa de datas "
                                               "informada. F2 - Consulta Calendário."));
    cmdCalcular = CommandButton(this, u"cmdCalcular", QStringLiteral("&Alterar"),
                                QStringLiteral("Alterar a data de início das OPs a partir de parâmetros informados"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    lblComentario = PlainHintLine(this);

    auto* range = new QGroupBox(QStringLiteral("Faixa de Datas de Previsão"), this);
    auto* rangeFields = new QGridLayout(range);
    rangeFields->addWidget(new QLabel(QStringLiteral("Inicial"), range), 0, 0);
    rangeFields->addWidget(new QLabel(QStringLiteral("Final"), range), 0, 1);
    rangeFields->addWidget(txtInicial, 1, 0);
    rangeFields->addWidget(txtFinal, 1, 1);
    auto* newDate = new QVBoxLayout;
    newDate->addStretch();
    newDate->addWidget(new QLabel(QStringLiteral("Nova Data de Previsão"), this));
    newDate->addWidget(txtNovaData);
    auto* fields = new QHBoxLayout;
    fields->addWidget(range);
    fields->addSpacing(24);
    fields->addLayout(newDate);
    fields->addStretch();
    StackDateChangeScreen(this, fields, {cmdCalcular, cmdLimpar, cmdFim}, lblComentario);
    resize(600, 220);
    GrowToFitOnActivation(this);

    SetTabChain({txtInicial, txtFinal, txtNovaData, cmdCalcular, cmdLimpar, cmdFim});
    OnEnter(txtInicial, [this] { checkInitial(); });
    OnEnter(txtFinal, [this] { checkFinal(); });
    OnEnter(txtNovaData, [this] { checkNewDate(); });
    CalendarOnF2(this);

    connect(cmdCalcular, &QPushButton::clicked, this, &frmGemQXOpFx::alterar);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXOpFx::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    setSessionCaption(QStringLiteral("Alteração de Datas de início da OP por Faixa"), CaptionCompany::First15OfName);
    // Disabled until checkNewDate passes, so the range must normally be walked through before
    // anything can change.
    cmdCalcular->setEnabled(false);
    unit_ = GetSystemUnit();
    txtInicial->setFocus();
}

// Takes the flag by reference so that one routine serves the three boxes: it marks the given check
// as failed and shows the message at its field.
bool frmGemQXOpFx::refuse(MaskEdBox* field, bool& failed, const QString& message)
{
    failed = true;
    return RefuseField(this, field, message);
}

void frmGemQXOpFx::checkInitial()
{
    initialFailed_ = false;
    const RangeDateCheck c = CheckRangeInitialDate(txtInicial->clipText());
    if (!c.passed()) {
        refuse(txtInicial, initialFailed_, c.notice.message());
        return;
    }
    // Stored only on success; after a refusal the member still holds the earlier date, so readers
    // must look at `initialFailed_` first.
    initial_ = c.date;
    txtInicial->setText(c.date.toString(QStringLiteral("ddMMyyyy")));
    if (!validating())
        txtFinal->setFocus();
}

// Accepts the last date only together with a valid first one, because the order of the two and the
// server's day are judged here.
void frmGemQXOpFx::checkFinal()
{
    finalFailed_ = false;
    const RangeDateCheck c = CheckRangeFinalDate(txtFinal->clipText());
    if (!c.passed()) {
        refuse(txtFinal, finalFailed_, c.notice.message());
        return;
    }
    // Stored before the range is compared, so a date refused below is in `final_` all the same;
    // `finalFailed_` is what counts.
    final_ = c.date;
    txtFinal->setText(c.date.toString(QStringLiteral("ddMMyyyy")));
    // The range needs its first date: a failed one has told its own message and holds
    // the focus.
    replay([&] { checkInitial(); });
    if (initialFailed_) {
        // The last date itself may be right, but without a first one there is no range, so this
        // check fails as well.
        finalFailed_ = true;
        return;
    }
    const Notice order = CompareRangeDates(initial_, final_, GetServerNow().date());
    if (!order.isEmpty()) {
        refuse(txtFinal, finalFailed_, order.message());
        return;
    }
    if (!validating())
        txtNovaData->setFocus();
}

// Reads the first date straight from its box, without checkInitial, so a bad first date shows no
// message here and sets no flag. The limit then gets a null date.
void frmGemQXOpFx::checkNewDate()
{
    newDateFailed_ = false;
    RangeDateCheck c;
    try {
        // The range's first date, when it holds one, bounds how far the orders may move.
        const RangeDateCheck first = CheckRangeInitialDate(txtInicial->clipText());
        c = CheckRangeNewDate(SessionDatabase(), txtNovaData->clipText(), GetServerNow().date(),
                              first.passed() ? first.date : QDate());
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            newDateFailed_ = true;
            EndAfterError(e);
            return;
        }
    }
    // A readable date is shown in full even when it is refused next, so the user sees what was
    // judged.
    if (c.date.isValid())
        txtNovaData->setText(c.date.toString(QStringLiteral("ddMMyyyy")));
    if (!c.passed()) {
        refuse(txtNovaData, newDateFailed_, c.notice.message());
        return;
    }
    newDate_ = c.date;
    // The range may still be unchecked when the button comes on; alterar checks all three dates
    // again before it changes anything.
    cmdCalcular->setEnabled(true);
    if (!validating())
        cmdCalcular->setFocus();
}

// Stops at the first failed date so that one message is shown. A skipped check leaves its flag as
// it was, which does no harm: the earlier failure already makes the result false. The replay keeps
// the focus from jumping between boxes.
bool frmGemQXOpFx::ValidateInput()
{
    replay([&] {
        checkInitial();
        if (!initialFailed_)
            checkFinal();
        if (!initialFailed_ && !finalFailed_)
            checkNewDate();
    });
    return !initialFailed_ && !finalFailed_ && !newDateFailed_;
}

void frmGemQXOpFx::alterar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!ValidateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    // Stays off after the change, so another one needs the new date to pass its check again.
    cmdCalcular->setEnabled(false);
    lblComentario->setText(QStringLiteral("Alterando datas"));
    RangeChangeResult result;
    {
        // The hourglass lasts for this block only. Notices raised during the change are shown
        // through the callback while it runs; a fatal one is kept in the result and shown after
        // it.
        BusyPointer busy;
        // The allocations as they were last queried, not the database's list of now.
        const QStringList orders = caller_ ? ListedOrders(caller_->grdconsulta->data()) : QStringList();
        result = ChangeStartDatesInRange(SessionDatabase(), orders, initial_.toString(kDateFormat),
                                         final_.toString(kDateFormat), newDate_.toString(kDateFormat), CompanyCode,
                                         unit_, [](const Notice& notice) { ShowNotice(notice); });
    }
    // A fatal result leaves the buttons disabled and the hint line as it is, since the screen is
    // not meant to go on.
    if (!result.fatal.isEmpty()) {
        ShowNotice(result.fatal);
        return;
    }
    lblComentario->clear();
    EnableNavButtons(this, QStringLiteral("N"));
}

// The stored dates are not cleared: alterar uses them only after ValidateInput has passed, and
// that sets all three again.
void frmGemQXOpFx::limpar()
{
    cmdCalcular->setEnabled(false);
    for (MaskEdBox* field : {txtInicial, txtFinal, txtNovaData})
        field->clear();
    initialFailed_ = finalFailed_ = newDateFailed_ = false;
    txtInicial->setFocus();
}

