#include "planning/ui/frmGemQXPva.h"

#include "common/SqlLiterals.h"
#include "common/SessionValues.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "planning/SalesOrderDates.h"
#include "planning/ui/DateChangeParts.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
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

// A locked box that shows a value of the caller; it never takes the focus.
QLineEdit* ShownValue(QWidget* screen, QStringView name, const QString& widest)
{
    auto* box = new QLineEdit(screen);
    box->setObjectName(name.toString());
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    FitWidthTo(box, widest);
    return box;
}

QString BoxText(const QLineEdit* box) { return box ? box->text() : QString(); }

}  // namespace

frmGemQXPva::frmGemQXPva(ItemDetailScreen* caller) : Screen(QStringLiteral("frmGemQXPva")), caller_(caller)
{
    setEscapeCloses(false);
    txtProduto = ShownValue(this, u"txtProduto", QString(17, u'W'));
    lblDescricaoProduto = NamedLabel(this, u"lblDescriçãoProduto");
    lblDescricaoProduto->setFrameShape(QFrame::Panel);
    lblDescricaoProduto->setFrameShadow(QFrame::Sunken);
    txtPedido = ShownValue(this, u"txtPedido", QStringLiteral("99999999999"));
    txtLinha = ShownValue(this, u"txtLinha", QStringLiteral("9999"));
    txtParcela = ShownValue(this, u"txtParcela", QStringLiteral("9999"));
    const QString dateHint =
        QStringLiteral("Informe a nova data prevista para a entrega do Pedido. F2 - Consulta Calendário.");
    txtDataInicio = DateChangeBox(this, u"txtDataInicio", dateHint);
    cmdAlterar = CommandButton(this, u"cmdAlterar", QStringLiteral("&Alterar"),
                               QStringLiteral("Alterar data prevista da entrega do Pedido de Vendas."));
    cmdLimpar = CommandButton(this, u"cmdLimpar", QStringLiteral("&Limpar"), kClearHint);
    cmdFim = CommandButton(this, u"cmdFim", QStringLiteral("&Voltar"), kEndHint);
    lblComentario = PlainHintLine(this);
    KeepRoomForHint(lblComentario, dateHint);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Código do Item"), this), 0, 0);
    fields->addWidget(txtProduto, 1, 0);
    fields->addWidget(lblDescricaoProduto, 1, 1, 1, 3);
    fields->addWidget(new QLabel(QStringLiteral("Nº do Pedido de Vendas"), this), 2, 0);
    fields->addWidget(txtPedido, 3, 0);
    fields->addWidget(new QLabel(QStringLiteral("Linha"), this), 2, 1);
    fields->addWidget(txtLinha, 3, 1);
    fields->addWidget(new QLabel(QStringLiteral("Parcela"), this), 2, 2);
    fields->addWidget(txtParcela, 3, 2);
    fields->addWidget(new QLabel(QStringLiteral("Data Prevista"), this), 4, 0);
    fields->addWidget(txtDataInicio, 5, 0);
    fields->setColumnStretch(3, 1);
    StackDateChangeScreen(this, fields, {cmdAlterar, cmdLimpar, cmdFim}, lblComentario);
    resize(820, 260);
    GrowToFitOnActivation(this);

    SetTabChain({txtDataInicio, cmdAlterar, cmdLimpar, cmdFim});
    OnGotFocus(txtDataInicio, [this] { dateFocused(); });
    OnEnter(txtDataInicio, [this] { checkDate(); });
    // F2 is the one key: the calendar, after which the date counts as not yet refused.
    CalendarOnF2(this, [this](MaskEdBox*) { dateFailed_ = false; });
    connect(cmdAlterar, &QPushButton::clicked, this, &frmGemQXPva::alterar);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmGemQXPva::limpar);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);

    setSessionCaption(QStringLiteral("Altera data de prevista de entrega em Pedido de Vendas"),
                      CaptionCompany::First15OfName);
    cmdAlterar->setEnabled(false);
    unit_ = GetSystemUnit();
    readHandOff();
    // Without an item nothing here can pass: the focus waits on "&Voltar" (the caller
    // stays disabled until this screen closes).
    if (handOffFailed_)
        cmdFim->setFocus();
    else
        txtDataInicio->setFocus();
}

void frmGemQXPva::showEvent(QShowEvent* event)
{
    Screen::showEvent(event);
    if (!placed_)
        PlaceOnScreen(ScreenFrame(this), 4, 4);
    placed_ = true;
}

void frmGemQXPva::readHandOff()
{
    const QString item = caller_ ? BoxText(caller_->PChaveRel) : QString();
    if (item.trimmed().isEmpty()) {
        MsgBox(kBlankItemMessage, Mb::Exclamation);
        lblDescricaoProduto->clear();
        handOffFailed_ = true;
        return;
    }
    handOffFailed_ = false;
    txtProduto->setText(item.leftJustified(16, u' ', true));
    lblDescricaoProduto->setText(BoxText(caller_->SChaveRel).leftJustified(55, u' ', true));
    txtPedido->setText(BoxText(caller_->TChaveRel));
    txtLinha->setText(BoxText(caller_->xLinha));
    txtParcela->setText(BoxText(caller_->xParcela));
}

bool frmGemQXPva::checkInstalment()
{
    cmdAlterar->setEnabled(false);
    instalmentFailed_ = true;
    if (handOffFailed_)
        return false;
    if (txtPedido->text().trimmed().isEmpty()) {
        MsgBox(kInvalidSalesOrderMessage, Mb::Exclamation);
        setFocus();
        return false;
    }
    txtPedido->setText(SalesOrderNumberField(txtPedido->text()));
    std::optional<ChangeableInstalment> found;
    try {
        found = FindChangeableInstalment(SessionDatabase(), CompanyCode, unit_, txtPedido->text(), txtProduto->text(),
                                         txtLinha->text(), txtParcela->text());
    } catch (const AppError& e) {
        if (e.number() != ErrNo::NoCurrentRecord) {
            EndAfterError(e);
            return false;
        }
    }
    if (!found) {
        MsgBox(kInstalmentNotChangeableMessage, Mb::Exclamation);
        setFocus();
        return false;
    }
    instalmentFailed_ = false;
    cmdAlterar->setEnabled(true);
    if (!validating()) {
        const QString& d = found->expected;
        txtDataInicio->setText(d.mid(6, 2) + d.mid(4, 2) + d.left(4));
    }
    return true;
}

void frmGemQXPva::dateFocused()
{
    // After loading, and after each refused date, the box shows the stored date again.
    if (!dateFailed_ || handOffFailed_)
        return;
    dateFailed_ = false;
    checkInstalment();
}

bool frmGemQXPva::checkDate()
{
    const TypedDateCheck c = CheckNewExpectedDate(SessionDatabase(), txtDataInicio->clipText(), ServerToday());
    if (!c.ddmmyyyy.isEmpty())
        txtDataInicio->setText(c.ddmmyyyy);
    ShowNotice(c.before);
    if (!c.passed()) {
        RefuseField(this, txtDataInicio, c.notice.message());
        // Marked once the focus is back in the box, so that its return does not show
        // the stored date over the refused one.
        dateFailed_ = true;
        return false;
    }
    // A date that passed is the one the box keeps: the focus coming back (after the
    // lock message, say) no longer brings the stored date over it.
    dateFailed_ = false;
    if (!validating())
        FocusFirstEnabled({cmdAlterar, cmdFim});
    return true;
}

void frmGemQXPva::alterar()
{
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("N"));
    const bool valid = !handOffFailed_ && replay([this] { return checkInstalment() && checkDate(); });
    if (!valid) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    cmdAlterar->setEnabled(false);
    const QString digits = txtDataInicio->clipText();
    const QString date = digits.mid(4, 4) + digits.mid(2, 2) + digits.left(2);
    ExpectedDateWrite write;
    {
        BusyPointer busy;
        write = WriteExpectedDate(SessionDatabase(), CompanyCode, unit_, txtPedido->text(), txtLinha->text(),
                                  txtParcela->text(), txtProduto->text(), date);
    }
    const Notice& notice = write.notice;
    ShowNotice(notice);
    if (notice.closeMainWindow)
        return;
    // Nothing was written because another user held the row: the instalment passed its
    // check in this very save, so "&Alterar" may try the typed date again. One that is
    // no longer changeable keeps it off, as its check failing would.
    if (!write.written && !write.refused)
        cmdAlterar->setEnabled(true);
    txtDataInicio->setFocus();
    EnableNavButtons(this, QStringLiteral("N"));
}

void frmGemQXPva::limpar()
{
    cmdAlterar->setEnabled(false);
    txtDataInicio->clear();
    readHandOff();
    // As after loading: the date box, once it has the focus, shows the stored date and
    // "&Alterar" is enabled again for a changeable instalment.
    dateFailed_ = true;
    if (handOffFailed_) {
        cmdFim->setFocus();
        return;
    }
    if (txtDataInicio->hasFocus())
        dateFocused();
    else
        txtDataInicio->setFocus();
}

frmGemQXPva* MakeDeliveryDateChange(ItemDetailScreen* caller)
{
    auto* screen = new frmGemQXPva(caller);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    return screen;
}
