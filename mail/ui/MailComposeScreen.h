#pragma once
// What the two "Envio de E-mails" windows share: the boxes of a message (the address
// lists, subject, body, two attachments, the copy to self), the send and clear buttons,
// and the handlers around them: the check before the send, the queueing and what
// follows it, "&Limpar", the send buttons switched by the sender's address. One box
// reads the sender when the window or the user moves the focus there; each window
// says which, and how it differs (a To list typed or handed, the navigation buttons
// held during a send).
#include "common/ui/Screen.h"
#include "mail/MailUsers.h"
#include "mail/OutgoingMail.h"
#include "mail/ui/MailBoxes.h"

#include <QList>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class MailComposeScreen : public Screen {
    Q_OBJECT
public:
    bool CheckMessage();
    // "&Enviar", "&Limpar".
    void send();
    void clearWindow();
    // The address book of the window, over it.
    virtual void openAddressBook() = 0;

    const MailSender& sender() const { return sender_; }

    QLineEdit* txtPara = nullptr;
    QPushButton* cmdCC = nullptr;
    QLineEdit* txtCC = nullptr;
    QPushButton* cmdCCo = nullptr;
    QLineEdit* txtCCo = nullptr;
    QLabel* lblAssunto = nullptr;
    MailTextBox* txtAssunto = nullptr;
    QLabel* lblMensagem = nullptr;
    MailTextBox* txtMensagem = nullptr;
    QLabel* lblAnexo = nullptr;
    QLineEdit* txtAnexo = nullptr;
    QLabel* lblAnexo1 = nullptr;
    QLineEdit* txtAnexo1 = nullptr;
    QCheckBox* chkComCopia = nullptr;
    QPushButton* cmdAlterar = nullptr;
    QPushButton* cmdLimpar = nullptr;
    QPushButton* cmdFim = nullptr;
    QLineEdit* xUsuario = nullptr;
    QLabel* lblComentario = nullptr;

protected:
    // How a window differs.
    struct Kind {
        RecipientRule rule;          // the lists a message needs
        MailBox readingField;        // the box that reads the sender
        bool toHanded = false;       // the To list is the opener's: typed by no one, kept by "&Limpar"
        bool holdsNavigation = false;  // "&Limpar" and "&Fim" are off while a send is checked
    };
    MailComposeScreen(const QString& name, Kind kind);

    // Once the window's boxes exist: their limits, hints and Enter keys, the attachment
    // boxes' file dialog, and the buttons. `readingBox` reads the sender through
    // `readingGotFocus`; `extraSendButton` goes on and off with the send buttons.
    void wireCompose(QWidget* readingBox, std::function<void()> readingGotFocus, QPushButton* extraSendButton);

    // The layout's common part, for the window's setUpLayout: the message's boxes from
    // the To list to the copy to self; the send, clear and end buttons, none a default
    // button; and the grid that places the boxes, row 0 captioned by `toCaption`.
    void createMessageBoxes();
    void createSendButtons();
    QGridLayout* messageGrid(QWidget* toCaption) const;

    void setSendButtons(bool on);
    // The focus sent to the reading box by the window itself, which reads the sender.
    void focusReadingBox();
    ComposeBoxes composeBoxes() const;

    ComposeFocus* focus_;
    MailSender sender_;

private:
    Kind kind_;
    QList<QPushButton*> sendButtons_;
    MailTexts prepared_;
};
