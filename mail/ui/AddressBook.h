#pragma once
// "Catalogo de Endereços": the address book of a compose window. It lists every user
// with an address; the user picks rows and adds their addresses to the book's lists with
// the add buttons (the same address may go in twice), and when the book closes, however
// it closes, its lists replace the compose window's and the focus goes to the compose
// window's "&Enviar". While the book is open the compose window waits for it
// (HoldCallerFor): disabled but looking as it did, not to be closed, and back when the
// book closes. Only the end of the program closes it first; the book's lists then go
// to no one.
//
// Two books of one design: frmMovEMLCx, of the general compose window, keeps To, Cc and
// Bcc lists and copies the grid's selection with F2; frmMovQxCx, of the compose window
// for a handed recipient, keeps Cc and Bcc only.
//
// The book's lists start as the compose window's lists (trimmed), so going back
// without choosing leaves the compose window's addresses as they were.
//
// The compose window is any screen with these named children: the hidden QLineEdit
// `xUsuario` (the sender's address: blank, the book lists nobody), the QLineEdits
// `txtPara` (frmMovEMLCx only), `txtCC` and `txtCCo` the lists come from and go back
// into (without a maximum length, so that a list longer than the box takes from the
// keyboard arrives whole), and the button `cmdAlterar`.
#include "common/ui/ListGrid.h"
#include "common/ui/Screen.h"

#include <QPointer>

class FlexGrid;
class MailTextBox;
class QLabel;
class QPushButton;

class AddressBook : public Screen {
    Q_OBJECT
public:
    enum class Kind { General, HandedRecipient };

    // Holds the compose window while the book is open and fills the list.
    AddressBook(Kind kind, QWidget* compose);

    void FillAddressBook();
    // "&Para >", "&Cc >", "Cc&o >": the address of the selected row added to a list.
    void addAddress(MailTextBox* list);
    void clearLists();

    FlexGrid* grdconsulta;
    QPushButton* cmdPara = nullptr;
    QPushButton* cmdCC;
    QPushButton* cmdCCo;
    MailTextBox* txtPara = nullptr;
    MailTextBox* txtCC;
    MailTextBox* txtCCo;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Makes the widgets and places them (AddressBookLayout.cpp).
    void setUpLayout();

    void gridClicked(int row, int col);
    // The book's lists into the compose window's, as the book closes.
    void writeListsBack();
    void setAddButtons(bool on);
    // The address column takes the grid's width the two columns leave, less a margin.
    void widenAddressColumn();

    Kind kind_;
    QPointer<QWidget> compose_;
    bool placed_ = false;
    TitleSortToggle sort_;
};

class frmMovEMLCx : public AddressBook {
    Q_OBJECT
public:
    explicit frmMovEMLCx(QWidget* compose) : AddressBook(Kind::General, compose) {}
};

class frmMovQxCx : public AddressBook {
    Q_OBJECT
public:
    explicit frmMovQxCx(QWidget* compose) : AddressBook(Kind::HandedRecipient, compose) {}
};
