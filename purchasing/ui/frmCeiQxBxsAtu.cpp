#include "purchasing/ui/frmCeiQxBxsAtu.h"

#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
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
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kYesHint = QStringLiteral("Confirmar encerramento de solicitação alterando OC.");
const QString kNoHint = QStringLiteral("Confirmar encerramento de solicitação sem alteração da OC.");
const QString kObservationHint = QStringLiteral("Informe observação sobre a alteração");
constexpr int kObservationWidth = 1000;

QLineEdit* lockedBox(QWidget* screen, const char* name, int length)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(length);
    box->setReadOnly(true);
    return box;
}

QLabel* caption(QWidget* screen, const QString& text) { return new QLabel(text, screen); }

// A stored "YYYYMMDD" as the date box shows it.
QString boxDate(const QString& yyyymmdd)
{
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
    setEscapeCloses(false);
    setAttribute(Qt::WA_DeleteOnClose);
    // No close box: "&Voltar" is the way back.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    txtTipoOc = lockedBox(this, "txtTipoOc", 1);
    txtOC = lockedBox(this, "txtOC", 15);
    txtLinhaOC = lockedBox(this, "txtLinhaOC", 2);
    txtParcelaOC = lockedBox(this, "txtParcelaOC", 2);
    txtDataCont = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtDataCont->setObjectName(QStringLiteral("txtDataCont"));
    txtNovaData = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtNovaData->setObjectName(QStringLiteral("txtNovaData"));
    for (MaskEdBox* date : {txtDataCont, txtNovaData})
        FitWidthTo(date, QStringLiteral("99/99/99999"));
    txtPlanejador = lockedBox(this, "txtPlanejador", 2);
    for (QLineEdit* box : {txtTipoOc, txtLinhaOC, txtParcelaOC, txtPlanejador})
        FitWidthTo(box, QStringLiteral("WWW"));
    FitWidthTo(txtOC, QStringLiteral("99999999999"));
    lblDescPlanejador = NamedLabel(this, u"lblDescPlanejador");
    lblDescPlanejador->setFrameShape(QFrame::Panel);
    lblDescPlanejador->setFrameShadow(QFrame::Sunken);
    lblDescPlanejador->setMinimumWidth(QFontMetrics(font()).horizontalAdvance(QString(22, u'W')));
    txtDescricao = new MailTextBox(kObservationWidth, this);
    txtDescricao->setObjectName(QStringLiteral("txtDescrição"));
    txtDescricao->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSizeF(8.25);
    txtDescricao->setFont(courier);
    txtDescricao->setMinimumHeight(QFontMetrics(courier).lineSpacing() * 6 + 12);

    cmdEmail = CommandButton(this, u"cmdEmail", QStringLiteral("&Email"));
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Sim"), kYesHint);
    cmdExcluir = CommandButton(this, u"cmdExcluir", QStringLiteral("&Não"));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    for (QPushButton* b : {cmdEmail, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim})
        b->setAutoDefault(false);
    lblComentario = HintLine(this);

    auto* keyRow = new QGridLayout;
    const std::pair<QString, QWidget*> keys[] = {{QStringLiteral("Tipo"), txtTipoOc},
                                                 {QStringLiteral("Ordem de Compra"), txtOC},
                                                 {QStringLiteral("Linha"), txtLinhaOC},
                                                 {QStringLiteral("Parc."), txtParcelaOC}};
    int col = 0;
    for (const auto& [text, box] : keys) {
        keyRow->addWidget(caption(this, text), 0, col);
        keyRow->addWidget(box, 1, col++);
    }
    keyRow->setColumnStretch(col, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(caption(this, QStringLiteral("Data Contratual")), 0, 0);
    fields->addWidget(txtDataCont, 0, 1, Qt::AlignLeft);
    fields->addWidget(caption(this, QStringLiteral("Nova Data")), 1, 0);
    fields->addWidget(txtNovaData, 1, 1, Qt::AlignLeft);
    fields->addWidget(caption(this, QStringLiteral("Planejador")), 2, 0);
    auto* planner = new QHBoxLayout;
    planner->addWidget(txtPlanejador);
    planner->addWidget(lblDescPlanejador, 1);
    fields->addLayout(planner, 2, 1);
    fields->addWidget(caption(this, QStringLiteral("Observação")), 3, 0, Qt::AlignTop);
    fields->addWidget(txtDescricao, 3, 1);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEmail);
    buttons->addStretch();
    for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdLimpar, cmdFim})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keyRow);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
    layout->addWidget(lblComentario);
    resize(620, 420);
    GrowToFitOnActivation(this);

    const QList<QWidget*> order = {cmdLimpar,   cmdFim,    cmdAlterar, cmdExcluir,  cmdEmail,    txtNovaData,
                                   txtDescricao, txtDataCont, txtTipoOc, txtOC, txtLinhaOC, txtParcelaOC,
                                   txtPlanejador};
    SetTabChain(order);
    for (qsizetype i = 0; i < order.size(); ++i)
        order[i]->setProperty("tabIndex", int(i));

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
    if (placed_)
        return;
    placed_ = true;
    QTimer::singleShot(0, this, [this] {
        QWidget* frame = ScreenFrame(this);
        if (auto* sub = qobject_cast<QMdiSubWindow*>(frame)) {
            sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
            sub->setSystemMenu(nullptr);
            sub->show();
        }
        // A sixteenth of the free room from the top and from the left.
        const QSize room = frame != this && frame->parentWidget() ? frame->parentWidget()->size() : ScreenSize();
        frame->move(std::max(0, (room.width() - frame->width()) / 16),
                    std::max(0, (room.height() - frame->height()) / 16));
        // The first load, once: "&Limpar" getting the focus runs it, or, when it had the
        // focus already, it runs here.
        shown_ = true;
        loadedOnFocus_ = false;
        cmdLimpar->setFocus(Qt::OtherFocusReason);
        if (!loadedOnFocus_)
            LoadRequest();
        loadedOnFocus_ = false;
    });
}

bool frmCeiQxBxsAtu::eventFilter(QObject* watched, QEvent* e)
{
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
    return MakeClosingKey(CompanyCode, unit_, handOff_.PChaveRel, handOff_.SChaveRel, handOff_.TChaveRel,
                          handOff_.QChaveRel, handOff_.RChaveRel);
}

void frmCeiQxBxsAtu::LoadRequest()
{
    if (loading_)
        return;
    loading_ = true;
    const auto done = qScopeGuard([this] { loading_ = false; });
    QPointer<frmCeiQxBxsAtu> self(this);
    reloadPending_ = false;
    const ClosingKey k = key();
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
    const QString before = validationMode();
    setValidationMode(QStringLiteral("V"));
    checkNewDate();
    setValidationMode(before);
    return !dateFailed_;
}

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

void frmCeiQxBxsAtu::closeWithNewDate()
{
    QPointer<frmCeiQxBxsAtu> self(this);
    DisableNavButtons(this, QStringLiteral("N"));
    if (!TypedTextsFit({{txtDescricao, QStringLiteral("Observação")}}) || !ValidateInput()) {
        if (self)
            EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    std::optional<ClosingOrderState> state;
    QString supplierAddresses;
    try {
        state = ReadClosingOrderState(SessionDatabase(), key());
        const QString refusal = ClosingOrderRefusal(state);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, Mb::Exclamation);
            if (self)
                EnableNavButtons(this, QStringLiteral("N"));
            return;
        }
        supplierAddresses = ReadSupplierPurchasingAddresses(SessionDatabase(), state->supplierType, state->supplierCode);
    } catch (const AppError& e) {
        EndAfterError(e);
        return;
    }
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
            w.changeOrder = true;
            w.newDate = ParseDate(txtNovaData->clipText(), QStringLiteral("DDMMYYYY"));
            w.revision = revision;
        },
        result);
    if (!written)
        return;
    if (result == ClosingResult::Closed)
        appliedDate_ = txtNovaData->clipText();
    afterClosing(result, notices, [&] {
        return QueueClosingNotices(
            SessionDatabase(), user_, ClosingNoticeSubject(txtOC->text(), true), ClosingNoticeBody(notice()),
            {{plannerAddress_, plannerName_}, {buyerAddress_, buyerName_}, {supplierAddresses, {}}}, DbDialect);
    });
}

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

bool frmCeiQxBxsAtu::writeClosing(const std::function<void(ClosingWrite&)>& own, ClosingResult& result)
{
    QPointer<frmCeiQxBxsAtu> self(this);
    BusyPointer busy;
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
        result = WriteClosing(SessionDatabase(), w);
    } catch (const AppError& e) {
        EndAfterError(e);
        return false;
    }
    return true;
}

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
    setEnabled(false);
    compose->xParamTela->setText(kChangeRequestClosingScreen);
    SetBoxText(compose->txtPara, addresses);
    ShowChildWindow(compose);
}
