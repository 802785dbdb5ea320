/*
 * Takes a message from the boxes of a compose window to the mail queue. A window first creates its
 * widgets, then calls wireCompose once to set limits, hints, Enter keys and buttons. A send checks
 * the boxes into `prepared_`, queues from those prepared texts, and then either clears the window
 * or gives the message back for another try. Checking and queueing can show messages, during which
 * the window may be deleted, so the send watches its own life before it touches a member again.
 * Differences between windows come from `kind_`.
 */
#include "mail/ui/MailComposeScreen.h"

#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/WholeInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

MailComposeScreen::MailComposeScreen(const QString& name, Kind kind)
    : Screen(name), focus_(new ComposeFocus(this)), kind_(kind)
{
}

// Call it once, after all boxes and buttons exist. `extraSendButton` must be a real button, since
// setSendButtons uses each entry of the list without a null test.
void MailComposeScreen::wireCompose(QWidget* readingBox, std::function<void()> readingGotFocus,
                                QPushButton* extraSendButton)
{
    setEscapeCloses(false);
    if (!kind_.toHanded)
        SetUserTextLimit(txtPara, MailWidth::List);
    for (QLineEdit* list : {txtCC, txtCCo})
        SetUserTextLimit(list, MailWidth::List);
    for (QLineEdit* path : {txtAnexo, txtAnexo1})
        SetUserTextLimit(path, MailWidth::Attachment);

    focus_->setReadingBox(readingBox, std::move(readingGotFocus));
    focus_->addBox(txtCC, kMailListHint);
    focus_->addBox(txtCCo, kMailListHint);
    // The box that reads the sender has its own focus handling from setReadingBox, so the subject
    // gets the plain hint only when it isn't that box.
    if (readingBox != txtAssunto)
        focus_->addBox(txtAssunto, QStringLiteral("Informe o assunto"));
    focus_->addBox(txtMensagem, QStringLiteral("Corpo do e-mail"));
    focus_->addAttachmentBox(txtAnexo);
    focus_->addAttachmentBox(txtAnexo1);
    if (!kind_.toHanded)
        OnEnter(txtPara, [this] { txtCC->setFocus(); });
    OnEnter(txtCC, [this] { txtCCo->setFocus(); });
    // A plain setFocus() carries Qt's "other" reason, which doesn't count as the user moving the
    // focus. When the subject reads the sender, Enter therefore goes through focusReadingBox.
    OnEnter(txtCCo, [this] {
        if (kind_.readingField == MailBox::Subject)
            focusReadingBox();
        else
            txtAssunto->setFocus();
    });
    OnEnter(txtAssunto, [this] { txtMensagem->setFocus(); });
    PickAttachmentOnClick(this, txtAnexo, QStringLiteral("1"));
    PickAttachmentOnClick(this, txtAnexo1, QStringLiteral("2"));

    sendButtons_ = {cmdAlterar, extraSendButton, cmdCC, cmdCCo};
    connect(cmdAlterar, &QPushButton::clicked, this, &MailComposeScreen::send);
    connect(cmdLimpar, &QPushButton::clicked, this, &MailComposeScreen::clearWindow);
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    for (QPushButton* b : {cmdCC, cmdCCo})
        connect(b, &QPushButton::clicked, this, [this] { openAddressBook(); });
}

void MailComposeScreen::setSendButtons(bool on)
{
    for (QPushButton* b : sendButtons_)
        b->setEnabled(on);
}

void MailComposeScreen::focusReadingBox() { focus_->focusReadingBox(); }

ComposeBoxes MailComposeScreen::composeBoxes() const
{
    return {txtPara, txtCC, txtCCo, txtAssunto, txtMensagem, txtAnexo, txtAnexo1};
}

// `prepared_` may be used only after this returned true; send() queues from it, not from the
// boxes.
bool MailComposeScreen::CheckMessage()
{
    return CheckComposedMessage(this, composeBoxes(), xUsuario->text(), chkComCopia->isChecked(), kind_.rule,
                                kind_.readingField, [this] { focusReadingBox(); }, prepared_);
}

void MailComposeScreen::send()
{
    // Becomes null if the window is deleted while a message of the check or of the queueing is
    // open.
    QPointer<MailComposeScreen> self(this);
    if (kind_.holdsNavigation) {
        LetGoOfFocus(this);
        DisableNavButtons(this, QStringLiteral("N"));
    }
    if (!CheckMessage()) {
        if (kind_.holdsNavigation && self)
            EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    setSendButtons(false);
    // Queueing with the copy to self rewrites the Cc box with the sender added. The typed list is
    // kept so that a message not queued gets it back, and a second try doesn't start from the
    // extended list.
    const QString typedCc = txtCC->text();
    const MailQueued queued =
        QueueComposedMessage(txtCC, xUsuario->text(), sender_.name, prepared_, chkComCopia->isChecked());
    if (!self || queued.result == MailQueued::Failed)
        return;
    if (kind_.holdsNavigation)
        EnableNavButtons(this, QStringLiteral("N"));
    if (queued.result == MailQueued::Queued) {
        clearWindow();
        return;
    }
    // Not queued (a lock, a database that cannot queue mail): the message stays as the
    // user wrote it, ready to be sent again.
    SetBoxText(txtCC, typedCc);
    // The sender's right to send decides, not a plain true: the buttons were switched off above
    // for the time of the queueing.
    setSendButtons(sender_.canSend());
    cmdAlterar->setFocus();
}

// The send buttons go off with the texts, and the focus sent to the reading box reads the sender
// anew. A handed To list and the copy-to-self tick stay as they are. The inner block ends the
// hourglass before that focus change.
void MailComposeScreen::clearWindow()
{
    {
        BusyPointer busy;
        setSendButtons(false);
        if (!kind_.toHanded)
            txtPara->clear();
        for (QLineEdit* line : {txtCC, txtCCo, txtAnexo, txtAnexo1})
            line->clear();
        txtAssunto->clear();
        txtMensagem->clear();
    }
    focusReadingBox();
}
