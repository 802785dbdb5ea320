#pragma once
// "Envio de E-mails": the signed-in user writes a message to any addresses (To, Cc,
// Bcc), with a subject, a body, up to two attachments and a copy to himself, and queues
// it as one outgoing-mail row for the outside mail sender. The address buttons open the
// address book, which writes the three lists back when it closes.
//
// The send buttons ("&Enviar" and the three address buttons) are on only while the
// user is known with an address: the sender is read again each time the To box gets the
// focus from the user (Tab, a click, a shortcut) or from the window itself (opening,
// "&Limpar", a failed check), not when it only comes back after a message box or when
// the main window's area gives the window the focus again.
#include "common/ui/Screen.h"
#include "mail/OutgoingMail.h"
#include "mail/MailUsers.h"
#include "mail/ui/MailBoxes.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmMovEMLEn : public Screen {
    Q_OBJECT
public:
    frmMovEMLEn();

    // The sender as the user's row gave it.
    void LoadSender();
    bool CheckMessage();
    // "&Enviar", "&Limpar".
    void send();
    void clearWindow();
    // "&Para", "&Cc", "Cc&o".
    void openAddressBook();

    const MailSender& sender() const { return sender_; }

    QPushButton* cmdPara;
    QLineEdit* txtPara;
    QPushButton* cmdCC;
    QLineEdit* txtCC;
    QPushButton* cmdCCo;
    QLineEdit* txtCCo;
    QLabel* lblAssunto;
    MailTextBox* txtAssunto;
    QLabel* lblMensagem;
    MailTextBox* txtMensagem;
    QLabel* lblAnexo;
    QLineEdit* txtAnexo;
    QLabel* lblAnexo1;
    QLineEdit* txtAnexo1;
    QCheckBox* chkComCopia;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLineEdit* xUsuario;
    QLabel* lblComentario;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes the widgets and places them (frmMovEMLEnLayout.cpp).
    void setUpLayout();

    void setSendButtons(bool on);
    // The focus sent to the To box by the window itself, which reads the sender.
    void focusTo();
    void toGotFocus();
    bool bodyKey(QKeyEvent* key);
    ComposeBoxes composeBoxes() const;

    MailSender sender_;
    MailTexts prepared_;
    ComposeFocus* focus_;
};
