/*
 * Closes one change request, either giving its order the new contractual date or leaving the order
 * unchanged. LoadRequest reads the request named by the hand-off, fills the boxes and enables the
 * two answers as load_ allows. Both answers write through writeClosing and end in afterClosing,
 * which queues the notices and has the request loaded again. Messages and processEvents let other
 * events run in between, and a closed dialog deletes itself, so the longer methods watch it
 * through a QPointer. loading_, reloadPending_ and loadedOnFocus_ keep loads started by focus and
 * by click from doubling.
 */
#include "purchasing/ui/frmCeiQxBxsAtu.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CallerHold.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SessionLiterals.h"
#include "common/ui/TypedTexts.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "mail/ui/MailBoxes.h"
#include "mail/ui/frmMovQxEn.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/LateInstalmentDetail.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace {
const QString kNoHint = QStringLiteral("Confirmar encerramento de solicitação sem alteração da OC.");
const QString kObservationHint = QStringLiteral("Informe observação sobre a alteração");

// A stored "YYYYMMDD" as the date box shows it.
QString boxDate(const QString& yyyymmdd)
{
    // For example, "20240305" is cut into "05", "03" and "2024" and becomes "05/03/2024"; an empty
    // text becomes "//".
    return yyyymmdd.mid(6, 2) + u'/' + yyyymmdd.mid(4, 2) + u'/' + yyyymmdd.left(4);
}

void showAll(const QStringList& messages)
{
    for (const QString& m : messages)
        MsgBox(m, Mb::Exclamation);
}
}  // namespace

frmCeiQxBxsAtu::frmCeiQxBxsAtu(const ChangeRequestHandOff& handOff)
    : Screen(kChangeRequestClosingScreen), handOff_(handOff)
{
    setUpLayout();
    setEscapeCloses(false);
    setAttribute(Qt::WA_DeleteOnClose);

    OnFocusHint(txtDescricao, kObservationHint);
    txtDescricao->installEventFilter(this);
    cmdExcluir->installEventFilter(this);
    cmdLimpar->installEventFilter(this);
    OnEnter(txtNovaData, [this] { checkNewDate(); });
    OnKey(txtDescricao, [this](QKeyEvent* k) {
        if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        FocusFirstEnabled({cmdExcluir, cmdAlterar, cmdFim});
        return true;
    });
    // F2 is the calendar in "Nova Data", and nothing anywhere else.
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) {
        if (k->key() != Qt::Key_F2)
            return false;
        if (control == txtNovaData)
            OpenCalendar(txtNovaData);
        return true;
    });

    connect(cmdAlterar, &QPushButton::clicked, this, &frmCeiQxBxsAtu::closeWithNewDate);
    connect(cmdExcluir, &QPushButton::clicked, this, &frmCeiQxBxsAtu::closeWithoutChange);
    connect(cmdEmail, &QPushButton::clicked, this, &frmCeiQxBxsAtu::openCompose);
    connect(cmdLimpar, &QPushButton::clicked, this, [this] {
        // A click that gave the button the focus may have loaded already.
        if (loadedOnFocus_) {
            loadedOnFocus_ = false;
            FocusFirstEnabled({cmdAlterar, cmdFim});
            return;
        }
        reload();
    });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    setWindowTitle(QStringLiteral("Encerra alterando a data contratual da OC?"));
    DisableCloseButtons();
    unit_ = GetSystemUnit();
}

void frmCeiQxBxsAtu::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    // The work below shows the frame again, which can raise another show event; placed_ is set
    // beforehand so that placing and the first load happen once.
    if (placed_)
        return;
    placed_ = true;
    QTimer::singleShot(0, this, [this] {
        QWidget* frame = ScreenFrame(this);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
            // These flags keep the title bar but drop the system menu and its buttons, leaving
            // cmdFim as the visible way out. Changing window flags hides a widget, hence the
            // show() that follows.
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->setSystemMenu(nullptr);
            sub->show();
        }
        // A sixteenth of the free room from the top and from the left.
        const QSize room = frame != this && frame->parentWidget() ? frame->parentWidget()->size() : ScreenSize();
        // With 1040 pixels of room and a frame 720 wide, 320 / 16 puts it 20 from the left. The 0
        // covers a frame larger than the room, where the difference is negative.
        frame->move(std::max(0, (room.width() - frame->width()) / 16),
                    std::max(0, (room.height() - frame->height()) / 16));
        // The first load, once: "&Limpar" getting the focus runs it, or, when it had the
        // focus already, it runs here.
        shown_ = true;
        loadedOnFocus_ = false;
        cmdLimpar->setFocus(Qt::OtherFocusReason);
        if (!loadedOnFocus_)
            LoadRequest();
        // Cleared so that the next click on cmdLimpar reloads, instead of being taken for the
        // click whose focus has already loaded.
        loadedOnFocus_ = false;
    });
}

bool frmCeiQxBxsAtu::eventFilter(QObject* watched, QEvent* e)
{
    // Quotes are replaced when the focus moves to another widget, not when the whole window loses
    // it.
    if (watched == txtDescricao && e->type() == QEvent::FocusOut &&
        !FocusFollowsWindow(e) && txtDescricao->text().contains(u'\''))
        txtDescricao->setText(QuotesToSpaces(txtDescricao->text()));
    if (watched == cmdLimpar && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) &&
        !FocusFollowsWindow(e)) {
        if (e->type() == QEvent::FocusIn) {
            // Once the dialog stands, "&Limpar" getting the focus runs the load a message
            // left pending; the focus coming back with the window (a message box closed,
            // the dialog activated again) is not the user going there.
            if (shown_ && reloadPending_ && !loading_) {
                loadedOnFocus_ = true;
                LoadRequest();
            }
        } else {
            // A load run by the focus counts for the click that gave it, not a later one.
            loadedOnFocus_ = false;
        }
    }
    // The hint of "&Não" stays once the focus has left it.
    if (watched == cmdExcluir && e->type() == QEvent::FocusIn)
        lblComentario->setText(kNoHint);
    return Screen::eventFilter(watched, e);
}

void frmCeiQxBxsAtu::DisableCloseButtons()
{
    cmdAlterar->setEnabled(false);
    cmdExcluir->setEnabled(false);
}

ClosingKey frmCeiQxBxsAtu::key() const
{
    // Built from the hand-off and not from the boxes, so loading, checking and writing refer to
    // the same request throughout.
    return MakeClosingKey(CompanyCode, unit_, handOff_.PChaveRel, handOff_.SChaveRel, handOff_.TChaveRel,
                          handOff_.QChaveRel, handOff_.RChaveRel);
}

void frmCeiQxBxsAtu::LoadRequest()
{
    // Messages shown during a load let other events run; this keeps a second load from starting
    // inside the first.
    if (loading_)
        return;
    loading_ = true;
    const auto done = qScopeGuard([this] { loading_ = false; });
    QPointer<frmCeiQxBxsAtu> self(this);
    reloadPending_ = false;
    const ClosingKey k = key();
    // The boxes get the key before the database is read, so the user sees which request is meant
    // even when the load stops early. Planner and buyer are provisional here and are replaced from
    // load_ further down.
    if (!k.order.trimmed().isEmpty() && !k.line.trimmed().isEmpty() && !k.instalment.trimmed().isEmpty()) {
        txtTipoOc->setText(k.orderType);
        txtOC->setText(k.order);
        txtLinhaOC->setText(k.line);
        txtParcelaOC->setText(k.instalment);
        txtDataCont->setText(boxDate(k.previousDate));
        txtPlanejador->setText(handOff_.VChaveRel.left(2));
        buyer_ = handOff_.UChaveRel.left(2);
    }
    try {
        load_ = LoadClosingRequest(SessionDatabase(), k);
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    reloadPending_ = load_.reloadPending;
    // These outcomes leave no request to show. Returning here skips the enabling below, so after
    // reload() both answers stay disabled.
    if (load_.stop == ClosingLoad::InvalidKey || load_.stop == ClosingLoad::RequestMissing) {
        showAll(load_.messages);
        return;
    }
    // A request this dialog closed shows the date its order took, not the one asked for.
    const bool applied = load_.stop == ClosingLoad::Concluded && !appliedDate_.isEmpty();
    txtNovaData->setText(applied ? appliedDate_ : boxDate(load_.newDate));
    txtPlanejador->setText(load_.planner);
    buyer_ = load_.buyer;
    txtDescricao->setText(load_.observation);
    buyerName_ = GetBuyerInfo(buyer_, QStringLiteral("N"));
    plannerName_ = GetPlannerInfo(load_.planner, QStringLiteral("N"));
    if (!self)
        return;
    lblDescPlanejador->setText(plannerName_);
    if (load_.stop == ClosingLoad::Concluded) {
        showAll(load_.messages);
        return;
    }
    cmdAlterar->setEnabled(load_.yesEnabled);
    cmdExcluir->setEnabled(load_.noEnabled);
    try {
        if (const std::optional<ClosingUser> user = ReadClosingUser(SessionDatabase(), UserId))
            user_ = *user;
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    buyerAddress_ = GetBuyerInfo(buyer_, QStringLiteral("E"));
    plannerAddress_ = GetPlannerInfo(load_.planner, QStringLiteral("E"));
    if (!self)
        return;
    showAll(load_.messages);
    // Comes after the messages, because a message box that closes gives the focus back to the
    // widget that had it.
    if (self && load_.focusNo)
        cmdExcluir->setFocus(Qt::OtherFocusReason);
}

bool frmCeiQxBxsAtu::checkNewDate()
{
    dateFailed_ = false;
    const QDate today = GetServerNow().date();
    // Without an order there is no issue date to compare with.
    const Outcome<QDate> c =
        CheckNewExpectedDate(txtNovaData->clipText(), QString(), load_.issueDate, today, [](const QDate& d) {
            // A day counts as a working day when NextWorkingDate gives that same day back; a day
            // off yields a different one.
            const QString day = FormatDate(d, QStringLiteral("YYYYMMDD"));
            return NextWorkingDate(QStringLiteral("A"), day) == day;
        });
    if (c.value.isValid())
        txtNovaData->setText(FormatDate(c.value, QStringLiteral("DD/MM/YYYY")));
    if (!c.notice.isEmpty()) {
        ShowNotice(c.notice);
        dateFailed_ = true;
        return false;
    }
    return true;
}

// Prepares observation_ for the write and the notice: quotes become spaces, then the text is cut
// or padded to exactly kObservationWidth characters. It has to run before writeClosing and
// notice(), which read observation_ rather than the box.
void frmCeiQxBxsAtu::prepareObservation()
{
    const QString typed = QuotesToSpaces(txtDescricao->text());
    if (typed != txtDescricao->text())
        txtDescricao->setText(typed);
    observation_ = PadRight(typed.left(kObservationWidth), kObservationWidth);
}

bool frmCeiQxBxsAtu::ValidateInput()
{
    prepareObservation();
    replay([&] { checkNewDate(); });
    return !dateFailed_;
}

// Gathers the mail's contents from the boxes, load_ and observation_, so it has to run before a
// reload replaces them.
ClosingNotice frmCeiQxBxsAtu::notice() const
{
    ClosingNotice n;
    n.orderType = txtTipoOc->text();
    n.order = txtOC->text();
    n.line = txtLinhaOC->text();
    n.instalment = txtParcelaOC->text();
    n.supplierText = load_.supplierText;
    n.item = load_.item;
    n.description = load_.description;
    if (load_.instalmentRead)
        n.ordered = load_.ordered;
    n.previousDate = txtDataCont->clipText();
    n.newDate = txtNovaData->clipText();
    n.user = UserId;
    n.userName = user_.name;
    n.observation = observation_;
    return n;
}

// Closes the request and gives the order the new date. The input, the order's state and the
// date-time support are checked before the write; each refusal shows its message and turns the
// navigation buttons back on.
void frmCeiQxBxsAtu::closeWithNewDate()
{
    QPointer<frmCeiQxBxsAtu> self(this);
    DisableNavButtons(this, QStringLiteral("N"));
    // The length is checked first, because ValidateInput prepares the observation and cuts it to
    // its width.
    if (!TypedTextsFit({{txtDescricao, QStringLiteral("Observação")}}) || !ValidateInput()) {
        if (self)
            EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    std::optional<ClosingOrderState> state;
    QString supplierAddresses;
    try {
        // The order is read at the press, since it may have changed after the load.
        // ClosingOrderRefusal gets the optional itself and has to refuse a missing order: the code
        // after it uses state-> without a test.
        state = ReadClosingOrderState(SessionDatabase(), key());
        const Notice refusal = ClosingOrderRefusal(state);
        if (!refusal.isEmpty()) {
            ShowNotice(refusal);
            if (self)
                EnableNavButtons(this, QStringLiteral("N"));
            return;
        }
        supplierAddresses = ReadSupplierPurchasingAddresses(SessionDatabase(), state->supplierType, state->supplierCode);
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
    // A trial literal that comes back empty means the closing cannot be written with this session,
    // so it stops before the write.
    if (SqlDateTimeLiteral(QStringLiteral("01012000000000")).isEmpty()) {
        MsgBox(kClosingNotSupported, Mb::Exclamation);
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    // Whether notices go is decided before the closing.
    const bool notices = ClosingNoticesWanted(plannerAddress_, buyerAddress_, supplierAddresses);
    DisableCloseButtons();
    ClosingResult result;
    const bool written = writeClosing(
        [this, revision = state->revision](ClosingWrite& w) {
            // The revision is the one read with the order's state in this press. The masked box
            // gives bare digits, so 05/03/2024 is parsed from "05032024".
            w.changeOrder = true;
            w.newDate = ParseDate(txtNovaData->clipText(), QStringLiteral("DDMMYYYY"));
            w.revision = revision;
        },
        result);
    if (!written)
        return;
    if (result == ClosingResult::Closed)
        appliedDate_ = txtNovaData->clipText();
    // The lambda runs inside afterClosing, once the closing is known to have succeeded and before
    // the reload, while the boxes still describe the closed request.
    afterClosing(result, notices, [&] {
        return QueueClosingNotices(
            SessionDatabase(), user_, ClosingNoticeSubject(txtOC->text(), true), ClosingNoticeBody(notice()),
            {{plannerAddress_, plannerName_}, {buyerAddress_, buyerName_}, {supplierAddresses, {}}}, DbDialect);
    });
}

// Leaves the order as it is, so neither the new date nor the order's state is checked.
// writeClosing gets an empty function, and the notice goes to the planner alone.
void frmCeiQxBxsAtu::closeWithoutChange()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!TypedTextsFit({{txtDescricao, QStringLiteral("Observação")}})) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    prepareObservation();
    if (SqlDateTimeLiteral(QStringLiteral("01012000000000")).isEmpty()) {
        MsgBox(kClosingNotSupported, Mb::Exclamation);
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    DisableCloseButtons();
    ClosingResult result;
    if (!writeClosing({}, result))
        return;
    afterClosing(result, true, [this] {
        return QueueClosingNotices(SessionDatabase(), user_, ClosingNoticeSubject(txtOC->text(), false),
                                   ClosingNoticeBody(notice()), {{plannerAddress_, plannerName_}}, DbDialect);
    });
}

// Builds and runs the write shared by both answers; own adds what a single answer needs. It
// returns false when the dialog has gone or the write failed, and result is then not to be used.
bool frmCeiQxBxsAtu::writeClosing(const std::function<void(ClosingWrite&)>& own, ClosingResult& result)
{
    QPointer<frmCeiQxBxsAtu> self(this);
    BusyPointer busy;
    // Pending events can include the user closing the dialog, which deletes it, so self is tested
    // before a member is read again.
    QCoreApplication::processEvents();
    if (!self)
        return false;
    ClosingWrite w;
    w.key = key();
    w.loadedNewDate = load_.newDate;
    if (own)
        own(w);
    w.observation = observation_;
    w.user = UserId;
    w.now = GetServerNow();
    try {
        result = WriteClosing(SessionDatabase(), DbDialect, w);
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    return true;
}

// A request that is gone or locked gets a message and no notices, but still ends in finishClosing,
// so that the dialog reloads what the database holds now. The reload is left out when the dialog
// has gone or the notice closes the main window.
void frmCeiQxBxsAtu::afterClosing(ClosingResult result, bool notify, const std::function<Notice()>& queue)
{
    QPointer<frmCeiQxBxsAtu> self(this);
    if (result == ClosingResult::RequestGone) {
        MsgBox(kClosingRequestMissing, Mb::Exclamation);
    } else if (result == ClosingResult::Locked) {
        ShowLockMessage();
    } else if (notify && !user_.address.trimmed().isEmpty()) {
        const Notice queued = queue();
        ShowNotice(queued);
        if (queued.closeMainWindow)
            return;
    }
    if (self)
        finishClosing();
}

void frmCeiQxBxsAtu::finishClosing()
{
    // The navigation buttons come back first; reload then disables both answers again until the
    // fresh load decides on them.
    EnableNavButtons(this, QStringLiteral("N"));
    QPointer<frmCeiQxBxsAtu> self(this);
    QCoreApplication::processEvents();
    if (self)
        reload();
}

void frmCeiQxBxsAtu::reload()
{
    DisableCloseButtons();
    loadedOnFocus_ = false;
    LoadRequest();
    FocusFirstEnabled({cmdAlterar, cmdFim});
}

// Opens a mail to the order's supplier without closing the request. A missing order or record
// leaves addresses empty, which ends in a message instead of a mail window.
void frmCeiQxBxsAtu::openCompose()
{
    DisableNavButtons(this, QStringLiteral("N"));
    QString addresses;
    try {
        if (const std::optional<ClosingOrderState> state = ReadClosingOrderState(SessionDatabase(), key()))
            addresses = ReadSupplierPurchasingAddresses(SessionDatabase(), state->supplierType, state->supplierCode);
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return;
        }
    }
    EnableNavButtons(this, QStringLiteral("N"));
    if (addresses.isEmpty()) {
        MsgBox(kClosingSupplierWithoutAddress, Mb::OkOnly);
        return;
    }
    auto* compose = new frmMovQxEn(this);
    // The closing waits for the mail, looking as it did, and is back as the mail closes
    // however it closes.
    HoldCallerFor(this, compose);
    compose->xParamTela->setText(kChangeRequestClosingScreen);
    SetBoxText(compose->txtPara, addresses);
    ShowChildWindow(compose);
}
