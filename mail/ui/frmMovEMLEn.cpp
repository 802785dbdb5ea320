#include "mail/ui/frmMovEMLEn.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "mail/ui/AddressBook.h"
#include "mail/ui/MailBoxes.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

frmMovEMLEn::frmMovEMLEn() : Screen(QStringLiteral("frmMovEMLEn")), focus_(new ComposeFocus(this))
{
    setUpLayout();
    setEscapeCloses(false);
    for (QLineEdit* list : {txtPara, txtCC, txtCCo})
        LimitTypedLength(list, MailWidth::List);
    for (QLineEdit* path : {txtAnexo, txtAnexo1})
        LimitTypedLength(path, MailWidth::Attachment);

    focus_->setReadingBox(txtPara, [this] { toGotFocus(); });
    focus_->addBox(txtCC, kMailListHint);
    focus_->addBox(txtCCo, kMailListHint);
    focus_->addBox(txtAssunto, QStringLiteral("Informe o assunto"));
    focus_->addBox(txtMensagem, QStringLiteral("Corpo do e-mail"));
    focus_->addAttachmentBox(txtAnexo);
    focus_->addAttachmentBox(txtAnexo1);
    OnEnter(txtPara, [this] { txtCC->setFocus(); });
    OnEnter(txtCC, [this] { txtCCo->setFocus(); });
    OnEnter(txtCCo, [this] { txtAssunto->setFocus(); });
    OnEnter(txtAssunto, [this] { txtMensagem->setFocus(); });
    OnKey(txtMensagem, [this](QKeyEvent* k) { return bodyKey(k); });
    PickAttachmentOnClick(this, txtAnexo, QStringLiteral("1"));
    PickAttachmentOnClick(this, txtAnexo1, QStringLiteral("2"));

    connect(cmdAlterar, &QPushButton::clicked, this, &frmMovEMLEn::send);
    connect(cmdLimpar, &QPushButton::clicked, this, &frmMovEMLEn::clearWindow);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton* b : {cmdPara, cmdCC, cmdCCo})
        connect(b, &QPushButton::clicked, this, &frmMovEMLEn::openAddressBook);

    // The company's name whole, as the mail windows show it.
    setWindowTitle(QStringLiteral("Envio de E-mails - ") + UserId.trimmed() + QStringLiteral(" (") +
                   WithoutTrailingBlanks(CompanyName) + QStringLiteral(") - ") +
                   GetServerNow().toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    setSendButtons(false);
}

void frmMovEMLEn::showEvent(QShowEvent* e)
{
    Screen::showEvent(e);
    // The window opens with the focus in the To box, which reads the sender.
    focus_->windowShown();
}

void frmMovEMLEn::focusTo() { focus_->focusReadingBox(); }

void frmMovEMLEn::toGotFocus()
{
    QPointer<frmMovEMLEn> self(this);
    LoadSender();
    if (!self)
        return;
    FieldGotFocus(txtPara, kMailListHint);
    // A list the check left padded shows its addresses, not its blank end.
    SelectWholeFromStart(txtPara);
}

void frmMovEMLEn::LoadSender()
{
    const Outcome<MailSender> read = ReadMailSender(SessionDatabase(), UserId);
    if (read.notice.closeMainWindow) {
        ShowNotice(read.notice);
        return;
    }
    sender_ = read.value;
    if (read.value.registered)
        xUsuario->setText(read.value.address);
    setSendButtons(read.value.canSend());
    ShowNotice(read.notice);
}

void frmMovEMLEn::setSendButtons(bool on)
{
    for (QPushButton* b : {cmdAlterar, cmdPara, cmdCC, cmdCCo})
        b->setEnabled(on);
}

bool frmMovEMLEn::bodyKey(QKeyEvent* k)
{
    const bool lineBreak = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->text() == u"\n" ||
                           k->text() == u"\r";
    if (!lineBreak)
        return false;
    // A break goes at the end of the body, wherever the caret stands, and the caret
    // follows it there.
    QTextCursor end(txtMensagem->document());
    end.movePosition(QTextCursor::End);
    if (txtMensagem->text().size() < txtMensagem->limit())
        end.insertText(QStringLiteral("\n"));
    txtMensagem->setTextCursor(end);
    return true;
}

ComposeBoxes frmMovEMLEn::composeBoxes() const
{
    return {txtPara, txtCC, txtCCo, txtAssunto, txtMensagem, txtAnexo, txtAnexo1};
}

bool frmMovEMLEn::CheckMessage()
{
    return CheckComposedMessage(this, composeBoxes(), xUsuario->text(), chkComCopia->isChecked(), RecipientRule::AnyList,
                                MailField::To, [this] { focusTo(); }, prepared_);
}

void frmMovEMLEn::send()
{
    QPointer<frmMovEMLEn> self(this);
    LetGoOfFocus(this);
    DisableNavButtons(this, QStringLiteral("N"));
    if (!CheckMessage()) {
        if (self)
            EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    setSendButtons(false);
    const QString typedCc = txtCC->text();
    const MailQueued queued =
        QueueComposedMessage(txtCC, xUsuario->text(), sender_.name, prepared_, chkComCopia->isChecked());
    if (!self || queued.result == MailQueued::Failed)
        return;
    EnableNavButtons(this, QStringLiteral("N"));
    if (queued.result == MailQueued::Queued) {
        clearWindow();
        return;
    }
    // Not queued (a lock, a database that cannot queue mail): the message stays as the
    // user wrote it, ready to be sent again.
    SetBoxText(txtCC, typedCc);
    setSendButtons(sender_.canSend());
    cmdAlterar->setFocus();
}

void frmMovEMLEn::clearWindow()
{
    {
        BusyPointer busy;
        setSendButtons(false);
        for (QLineEdit* line : {txtPara, txtCC, txtCCo, txtAnexo, txtAnexo1})
            line->clear();
        txtAssunto->clear();
        txtMensagem->clear();
    }
    focusTo();
}

void frmMovEMLEn::openAddressBook()
{
    auto* book = new frmMovEMLCx(this);
    ShowChildWindow(book);
}
