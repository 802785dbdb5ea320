/*
 * Runs the password change opened from the sign-in window, in steps that unlock one another: the
 * old password is checked against the database, then the new one against the rules, and only then
 * can the change be confirmed. Confirming repeats both checks before it writes. Whichever way the
 * window ends, finished_ lets exactly one hand-back reach the sign-in window, carrying the new
 * password if it was stored and the earlier one if not.
 */
#include "app/ui/frmAltSen.h"

#include "app/Credentials.h"
#include "app/ui/MDIMainLog.h"
#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kAlphabetHint = QStringLiteral("(ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890)");
}  // namespace

// passwordBefore_ copies the sign-in box as it stands now, apart from currentPassword, so that it
// can be put back when no change is stored.
frmAltSen::frmAltSen(MDIMainLog* signIn, const QString& currentPassword)
    : Screen(QStringLiteral("frmAltSen")), signIn_(signIn), passwordBefore_(signIn->txtSenha->text())
{
    setUpLayout();
    setWindowTitle(QStringLiteral("Alterar Senha"));
    setAttribute(Qt::WA_DeleteOnClose);
    setRescaleOnActivation(false);
    setEscapeCloses(false);
    txtSenhaAnterior->setText(currentPassword);
    cmdConfirma->setEnabled(false);

    OnFocusHint(txtSenhaAnterior, QStringLiteral("Informe a Senha Anterior do Usuário "));
    OnFocusHint(txtSenhaAtual, QStringLiteral("Informe a Senha Atual até oito(8) posições usando ") + kAlphabetHint);
    OnFocusHint(cmdConfirma, QStringLiteral("Alterar senha do usuário"));
    txtSenhaAnterior->installEventFilter(this);
    cmdConfirma->installEventFilter(this);
    OnEnter(txtSenhaAnterior, [this] { checkOldPassword(); });
    OnEnter(txtSenhaAtual, [this] { checkNewPassword(); });
    connect(cmdConfirma, &QPushButton::clicked, this, [this] { confirm(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { finish(); });
}

bool frmAltSen::eventFilter(QObject* watched, QEvent* e)
{
    // Going back to the old password locks the new one again until checkOldPassword() passes, so a
    // new password is not typed against an unchecked old one.
    if (watched == txtSenhaAnterior && e->type() == QEvent::FocusIn)
        txtSenhaAtual->setEnabled(false);
    else if (watched == cmdConfirma && e->type() == QEvent::FocusOut)
        lblComentario->clear();
    return Screen::eventFilter(watched, e);
}

bool frmAltSen::checkOldPassword()
{
    txtSenhaAnterior->setText(CleanPassword(txtSenhaAnterior->text()));
    OldPasswordCheck check;
    try {
        check = CheckOldPassword(SessionDatabase(), signIn_->cleanName(), txtSenhaAnterior->text());
    } catch (const AppError& e) {
        ShowError(e);
        // A database error ends the window, while a refused password below leaves it open for
        // another try.
        finish();
        return false;
    }
    if (!check.passed()) {
        ShowNotice(check.notice, [this](PasswordChangeField field) -> QWidget* {
            switch (field) {
            case PasswordChangeField::OldPassword: return txtSenhaAnterior;
            case PasswordChangeField::NewPassword: return txtSenhaAtual;
            }
            return nullptr;
        });
        // Guessing the old password here counts like guessing it at the sign-in.
        if (check.refusal == OldPasswordRefusal::Mismatch)
            signIn_->registerFailure();
        return false;
    }
    // Kept for confirm(), which passes it to StorePassword as the value the write expects to
    // replace.
    checkedPassword_ = check.stored;
    txtSenhaAtual->setEnabled(true);
    if (!validating())
        txtSenhaAtual->setFocus();
    return true;
}

bool frmAltSen::checkNewPassword()
{
    txtSenhaAtual->setText(CleanPassword(txtSenhaAtual->text()));
    const NewPasswordCheck check = CheckNewPassword(txtSenhaAtual->text(), txtSenhaAnterior->text());
    if (!check.passed()) {
        ShowNotice(check.notice);
        if (check.clearsBox)
            txtSenhaAtual->clear();
        // A confirm button enabled by an earlier valid entry must not stay enabled for a refused
        // one.
        cmdConfirma->setEnabled(false);
        txtSenhaAtual->setFocus();
        return false;
    }
    cmdConfirma->setEnabled(true);
    if (!validating())
        cmdConfirma->setFocus();
    return true;
}

void frmAltSen::confirm()
{
    // The order matters: the old check refreshes checkedPassword_ just before the write, and the
    // new check compares with the old password as cleaned. A failed step skips the rest, and
    // finished_ is tested because a check can close the window.
    const bool valid = replay([&] { return checkOldPassword() && !finished_ && checkNewPassword(); });
    if (!valid || finished_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString newPassword = txtSenhaAtual->text();
    try {
        // Written over the password the replayed check read only: one another session
        // changed since is not the old password the user typed any more.
        const PasswordWrite written =
            StorePassword(SessionDatabase(), signIn_->cleanName(), newPassword, checkedPassword_);
        // The wait cursor goes before any box opens, here and in the catch.
        QApplication::restoreOverrideCursor();
        // Only a completed write fills storedPassword_; after any other result or an error it
        // stays empty, and finish() hands back the earlier password.
        if (written == PasswordWrite::Written)
            storedPassword_ = newPassword;
        else if (written == PasswordWrite::Locked)
            ShowLockMessage();
        else if (written == PasswordWrite::ChangedMeanwhile)
            MsgBox(kOldPasswordMismatchMessage, Mb::Exclamation);
        else
            MsgBox(kUnknownRegistrationMessage, Mb::Exclamation);
    } catch (const AppError& e) {
        QApplication::restoreOverrideCursor();
        ShowError(e);
    }
    // Reached after success and failure alike, so a refused write also closes the window.
    finish();
}

void frmAltSen::finish()
{
    if (finished_)
        return;
    // Set before the hand-back and close(), so that closeEvent() and a nested finish() do not hand
    // back a second time.
    finished_ = true;
    // The sign-in box gets the new password only once it is stored; otherwise the
    // password it held before.
    signIn_->passwordChangeClosed(storedPassword_.isEmpty() ? passwordBefore_ : storedPassword_);
    close();
}

void frmAltSen::closeEvent(QCloseEvent* e)
{
    // Still false when the window is closed without finish(): nothing was stored, so the sign-in
    // box gets its earlier password back.
    if (!finished_) {
        finished_ = true;
        signIn_->passwordChangeClosed(passwordBefore_);
    }
    Screen::closeEvent(e);
}
