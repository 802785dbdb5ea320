#pragma once
// The password change, opened from the sign-in window.
#include "common/ui/Screen.h"

class MDIMainLog;
class QLineEdit;
class QPushButton;
class QLabel;

class frmAltSen : public Screen {
    Q_OBJECT
public:
    frmAltSen(MDIMainLog* signIn, const QString& currentPassword);

    bool checkOldPassword();
    bool checkNewPassword();
    void confirm();
    void finish();

    QLineEdit* txtSenhaAnterior;
    QLineEdit* txtSenhaAtual;
    QPushButton* cmdConfirma;
    QPushButton* cmdFim;
    QLabel* lblComentario;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // Makes the widgets and places them (frmAltSenLayout.cpp).
    void setUpLayout();

    MDIMainLog* signIn_;
    QString passwordBefore_;   // what the sign-in box held when the change began
    QString storedPassword_;   // set only once the new password is committed
    QString checkedPassword_;  // the stored password the old password's check matched
    bool finished_ = false;
};
