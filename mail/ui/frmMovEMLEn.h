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
#include "mail/ui/MailComposeScreen.h"

class QPushButton;

class frmMovEMLEn : public MailComposeScreen {
    Q_OBJECT
public:
    frmMovEMLEn();

    // The sender as the user's row gave it.
    void LoadSender();
    // "&Para", "&Cc", "Cc&o".
    void openAddressBook() override;

    QPushButton* cmdPara;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes the widgets and places them (frmMovEMLEnLayout.cpp).
    void setUpLayout();

    void toGotFocus();
    bool bodyKey(QKeyEvent* key);
};
