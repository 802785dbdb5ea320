/*
 * Moves the start date of the one production order that the calling allocations screen names in
 * its hand-off boxes. The constructor copies item, description and order from there; the first
 * focus on the date field then checks the order, which turns on cmdAlterar and proposes a date.
 * alterar() runs both checks again before it passes the change to ChangeOrderStartDate. The checks
 * report through the failed flags rather than return values, and dateFlag_ decides whether the
 * next focus on the date field checks the order again. The registration at the end offers this
 * screen and the range screen by name.
 */
#include "planning/ui/frmGemQXOpsA.h"

#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "planning/OrderStartChanges.h"
#include "planning/ProductionOrders.h"
#include "planning/ui/DateChangeParts.h"
#include "planning/ui/frmGemQXOpFx.h"
#include "platform/AppError.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"
#include "virtualstock/ItemDetails.h"
#include "virtualstock/ui/ItemDetailScreen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The text can only be set from code. Qt applies maxLength to that text as well, while the width
// follows the sample `widest`, so the two can differ.
QLineEdit* LockedBox(QWidget* screen, const QString& name, int maxLength, const QString& widest)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    FitWidthTo(box, widest);
    return box;
}

QLabel* BorderedLabel(QWidget* screen, const char16_t* name)
{
    QLabel* label = NamedLabel(screen, QStringView(name));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

}  // namespace

frmGemQXOpsA::frmGemQXOpsA(ItemDetailScreen* caller) : Screen(QStringLiteral("frmGemQXOpsA")), caller_(caller)
{
    setEscapeCloses(false);
    txtProduto = LockedBox(this, QStringLiteral("txtProduto"), 16, QString(17, u'W'));
    lblDescricaoProduto = BorderedLabel(this, u"lblDescriçãoProduto");
    lblDescricaoProduto->setMinimumWidth(lblDescricaoProduto->fontMetrics().horizontalAdvance(QString(40, u'W')));
    txtOP = LockedBox(this, QStringLiteral("txtOP"), 15, QStringLiteral("99999999999"));
    lblDescOP = BorderedLabel(this, u"lblDescOP");
    txtDataInicio = DateChangeBox(this, u"txtDataInicio",
                                  QStringLiteral("Informe a nova data de início da OP. F2 - Consulta Calendário."));
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar data de início da Ordem de Produção."));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    lblComentario = PlainHintLine(this);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Código do Item"), this), 0, 0);
    fields->addWidget(txtProduto, 1, 0);
    fields->addWidget(lblDescricaoProduto, 1, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Ordem de Produção"), this), 2, 0);
    fields->addWidget(txtOP, 3, 0);
    fields->addWidget(lblDescOP, 3, 1, 1, 2);
    fields->addWidget(new QLabel(QStringLiteral("Data de Início"), this), 4, 0);
    fields->addWidget(txtDataInicio, 5, 0);
    fields->setColumnStretch(2, 1);
    StackDateChangeScreen(this, fields, {cmdAlterar, cmdLimpar, cmdFim}, lblComentario);
    resize(640, 260);
    GrowToFitOnActivation(this);

    SetTabChain({txtDataInicio, cmdAlterar, cmdLimpar, cmdFim});
    // The order check runs before the field selects its text and shows its hint: the
    // filter installed last (this one, after the box's own) sees the focus first.
    OnGotFocus(txtDataInicio, [this] { dateFocused(); });
    OnEnter(txtDataInicio, [this] { checkDate(); });
    CalendarOnF2(this);

    connect(cmdAlterar, &QPushButton::clicked, this, &frmGemQXOpsA::alterar);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXOpsA::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &frmGemQXOpsA::voltar);

    setSessionCaption(QStringLiteral("Altera data de início da OP"), CaptionCompany::First15OfName);
    cmdAlterar->setEnabled(false);
    // Set before the focus is requested below: when the focus arrives, dateFocused() does nothing
    // unless this flag is on, and cmdAlterar would stay off.
    dateFlag_ = true;
    unit_ = GetSystemUnit();
    LoadFromAllocations();
    txtDataInicio->setFocus();
}

void frmGemQXOpsA::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    // Only the first show places the window, so a later one leaves it where the user has moved it.
    if (!placed_)
        PlaceOnScreen(ScreenFrame(this), 4, 4);
    placed_ = true;
}

// A caller already destroyed, or a box it never created, reads as empty text and so ends in the
// blank item refusal. In that case txtProduto and txtOP keep their earlier contents, and
// loadFailed_ makes ValidateInput() refuse until a later load succeeds.
void frmGemQXOpsA::LoadFromAllocations()
{
    loadFailed_ = false;
    ItemDetailScreen* caller = caller_.data();
    const auto box = [caller](QLineEdit* ItemDetailScreen::*member) {
        return caller && caller->*member ? (caller->*member)->text() : QString();
    };
    const QString item = box(&ItemDetailScreen::PChaveRel);
    if (item.trimmed().isEmpty()) {
        MsgBox(kBlankItemMessage, Mb::Exclamation);
        lblDescricaoProduto->clear();
        loadFailed_ = true;
        return;
    }
    // Pads or cuts to exactly 16 characters: "ABC" gets 13 trailing blanks.
    txtProduto->setText(item.leftJustified(16, u' ', true));
    lblDescricaoProduto->setText(box(&ItemDetailScreen::SChaveRel).leftJustified(55, u' ', true));
    txtOP->setText(box(&ItemDetailScreen::TChaveRel));
}

// Runs its check once per raised flag, so coming back to the field later does not overwrite a date
// already typed. limpar() and a refused date raise the flag again.
void frmGemQXOpsA::dateFocused()
{
    if (!dateFlag_)
        return;
    // Outside validation mode even when the focus comes back to the field during one,
    // so that the need date is proposed.
    const QString mode = validationMode();
    setValidationMode(QString());
    checkOrder();
    setValidationMode(mode);
    dateFlag_ = false;
}

// Button and label are reset first, so each early return leaves the order unchangeable and
// undescribed; only a passed check turns the button on.
void frmGemQXOpsA::checkOrder()
{
    orderFailed_ = false;
    cmdAlterar->setEnabled(false);
    lblDescOP->clear();
    if (txtOP->text().trimmed().isEmpty()) {
        orderFailed_ = true;
        MsgBox(kStartOrderNumberInvalidMessage, Mb::Exclamation);
        return;
    }
    // Written back to the box because alterar() reads the number from there: the order changed is
    // then the one checked.
    txtOP->setText(OrderNumberField(txtOP->text()));
    OrderForStartChange found;
    try {
        found = CheckOrderForStartChange(SessionDatabase(), CompanyCode, unit_, txtOP->text());
    } catch (const AppError& e) {
        // A missing record becomes a refusal notice and goes on to the passed() test below; any
        // other error leaves through EndAfterError.
        if (e.number() != ErrNo::NoCurrentRecord) {
            orderFailed_ = true;
            EndAfterError(e);
            return;
        }
        found.notice = Refusal(kStartOrderNotRegisteredMessage);
    }
    if (!found.passed()) {
        orderFailed_ = true;
        ShowNotice(found.notice);
        return;
    }
    cmdAlterar->setEnabled(true);
    lblDescOP->setText(found.item.trimmed() + u'-' + found.description.trimmed());
    // Kept for alterar(), which passes on the item this order makes, not the one shown in
    // txtProduto.
    orderItem_ = found.item;
    // The need date comes as yyyymmdd and the box takes ddmmyyyy: "20240315" becomes "15032024".
    // During validation this is skipped, as it would replace the date the user typed.
    if (!validating())
        txtDataInicio->setText(found.needDate.mid(6, 2) + found.needDate.mid(4, 2) + found.needDate.left(4));
}

void frmGemQXOpsA::checkDate()
{
    dateFailed_ = false;
    if (!CheckStartDateBox(this, txtDataInicio)) {
        dateFailed_ = true;
        // After a refused date the next focus on the field checks the order afresh and proposes
        // its need date again.
        dateFlag_ = true;
        return;
    }
    dateFlag_ = false;
    if (!validating())
        FocusFirstEnabled({cmdAlterar, cmdFim});
}

// When the order fails, checkDate() is not run and dateFailed_ may be left from an earlier pass;
// the result is false all the same, since orderFailed_ is tested too.
bool frmGemQXOpsA::ValidateInput()
{
    if (loadFailed_)
        return false;
    replay([&] {
        checkOrder();
        if (!orderFailed_)
            checkDate();
    });
    return !orderFailed_ && !dateFailed_;
}

void frmGemQXOpsA::alterar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!ValidateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    cmdAlterar->setEnabled(false);
    Notice notice;
    {
        // The inner block ends the busy pointer before ShowNotice() puts up its box.
        BusyPointer busy;
        const QString digits = txtDataInicio->clipText();
        // Back from the box's ddmmyyyy to yyyymmdd: "15032024" gives "2024" + "03" + "15".
        // ValidateInput() has passed the date by now, so the cuts fall on a checked value.
        const QString start = digits.mid(4, 4) + digits.mid(2, 2) + digits.left(2);
        notice = ChangeOrderStartDate(SessionDatabase(), txtOP->text(), orderItem_.leftJustified(16, u' ', true), start,
                                      CompanyCode, unit_, AllocationOrderGuard(CompanyCode, unit_, txtOP->text()));
    }
    ShowNotice(notice);
    // With the main window about to close, the focus and the navigation buttons are left as they
    // are.
    if (notice.closeMainWindow)
        return;
    txtDataInicio->setFocus();
    EnableNavButtons(this, QStringLiteral("N"));
}

void frmGemQXOpsA::limpar()
{
    cmdAlterar->setEnabled(false);
    txtDataInicio->clear();
    LoadFromAllocations();
    // Read again from the allocations, the order is checked again, as at the opening,
    // when the date field takes the focus: without it "&Alterar" would stay off.
    dateFlag_ = true;
    // A field that already has the focus gets no new focus event from setFocus(), so the check is
    // called directly.
    if (txtDataInicio->hasFocus())
        dateFocused();
    else
        txtDataInicio->setFocus();
}

void frmGemQXOpsA::voltar()
{
    // The item's screen, waiting for this one, is given back as it closes; a close
    // refused (a box in front) leaves both as they are.
    close();
}


void RegisterOrderStartChangeScreens()
{
    // Each call builds a new screen that deletes itself on closing, so whoever receives the
    // pointer must not use it after that.
    RegisterItemDetailChild(QStringLiteral("frmGemQXOpsA"), [](ItemDetailScreen* caller) -> Screen* {
        auto* screen = new frmGemQXOpsA(caller);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        return screen;
    });
    RegisterItemDetailChild(QStringLiteral("frmGemQXOpFx"), [](ItemDetailScreen* caller) -> Screen* {
        auto* screen = new frmGemQXOpFx(caller);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        return screen;
    });
}
