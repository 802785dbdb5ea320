#pragma once
// "Envio de E-mails" for a handed recipient: a screen that must write to a list of
// addresses it knows (the supplier of a change request being closed) opens this window
// with the list in the locked To box and its own name in `xParamTela`. The user writes
// the subject and the body, may add Cc and Bcc lists from the address book, up to two
// attachments and a copy to himself, and queues the message as one outgoing-mail row.
// Below, the grid lists what the user already sent to that list, delivered and pending,
// newest first; a double click on an attachment cell opens the file.
//
// The opener builds the window, disables itself, writes `xParamTela` and `txtPara` and
// shows it; closing the window ("&Fim" or the close box) enables the opener again when
// `xParamTela` names it. An opener that waits through its hold (HoldCallerFor) comes
// back through the hold. The window holds its opener by a guarded pointer: the opener
// may be gone by then.
//
// The sender and the history are read when the subject box gets the focus from the
// user or from the window itself (opening, "&Limpar", a refused subject), and by "&Ver
// Novas Mensagens"; not when the focus only comes back after a message box or when the
// window is activated again.
#include "common/ui/ListGrid.h"
#include "mail/ui/MailComposeScreen.h"

#include <QPointer>

class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The name an opener writes into `xParamTela` to be enabled again on closing.
extern const QString kChangeRequestClosingScreen;  // "frmCeiQxBxsAtu"

class frmMovQxEn : public MailComposeScreen {
    Q_OBJECT
public:
    // `opener` is the screen that opens the window: the window takes its place from it.
    explicit frmMovQxEn(QWidget* opener = nullptr);

    // The sender as the user's row gave it; when he has an address, the history.
    void LoadSender();
    // The history grid for the To list as it stands ("&Ver Novas Mensagens").
    void LoadSentMail();
    // "&Cc" / "Cc&o".
    void openAddressBook() override;

    QWidget* opener() const { return opener_; }

    QLabel* lblPara;
    QLabel* lblEnviados;
    FlexGrid* grdconsulta;
    QPushButton* cmdVerNovas;
    QLineEdit* xParamTela;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Makes the widgets and places them (frmMovQxEnLayout.cpp).
    void setUpLayout();

    void subjectGotFocus();
    bool bodyKey(QKeyEvent* key);
    void finishGrid();
    void widenHiddenCopyColumn();
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);

    QPointer<QWidget> opener_;
    bool placed_ = false;
    TitleSortToggle sort_;
};
