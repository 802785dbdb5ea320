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

frmMovEMLEn::frmMovEMLEn()
    : MailComposeScreen(QStringLiteral("frmMovEMLEn"),
                    {.rule = RecipientRule::AnyList, .readingField = MailBox::To, .toHanded = false,
                     .holdsNavigation = true})
{
    setUpLayout();
    wireCompose(txtPara, [this] { toGotFocus(); }, cmdPara);
    OnKey(txtMensagem, [this](QKeyEvent* k) { return bodyKey(k); });
    connect(cmdPara, &QPushButton::clicked, this, &frmMovEMLEn::openAddressBook);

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

void frmMovEMLEn::toGotFocus()
{
    QPointer<frmMovEMLEn> self(this);
    LoadSender();
    if (!self)
        return;
    FieldGotFocus(txtPara, kMailListHint);
    // A long list shows its first addresses, not its end.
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

bool frmMovEMLEn::bodyKey(QKeyEvent* k)
{
    const bool lineBreak = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->text() == u"\n" ||
                           k->text() == u"\r";
    if (!lineBreak)
        return false;
    // A break goes at the end of the body, wherever the caret stands, and the caret
    // follows it there; a full body says so.
    QTextCursor end(txtMensagem->document());
    end.movePosition(QTextCursor::End);
    const bool room = txtMensagem->text().size() < txtMensagem->limit();
    if (room)
        end.insertText(QStringLiteral("\n"));
    txtMensagem->setTextCursor(end);
    if (!room)
        txtMensagem->refuseTyped(QStringLiteral("\n"));
    return true;
}

void frmMovEMLEn::openAddressBook()
{
    auto* book = new frmMovEMLCx(this);
    ShowChildWindow(book);
}
