#pragma once
// The application lookup (`frmGridAplicação`): the applications valid in the
// signed-in company and its default unit that allow entry postings, exit postings or
// both, filtered by code, short description, status, description and cost centre and
// by open or closed state, each with its dates, closing user, status and partner. A
// double click writes the chosen code into the caller's focused control and hands
// it one Enter for its own check.
//
//     // F2 in txtAplicação of the production-order generation:
//     OpenApplicationLookup(2);  // "Lanc. de Saída"
#include "dialogs/ApplicationSearch.h"
#include "dialogs/ui/LookupDialog.h"

class frmGridAplicacao : public LookupDialog {
    Q_OBJECT
public:
    frmGridAplicacao();

    // Member 1 "Lanc. de Entrada", member 2 "Lanc. de Saída".
    CheckBoxArray CheckTipo;
    QLineEdit* txtCodigo;  // "txtCódigo"
    QLineEdit* txtNome;
    QLineEdit* txtStatus;
    QLineEdit* txtRazao;   // "txtRazão"
    QLineEdit* txtCentroCustos;
    // Member 0 "Abertas" (ticked), member 1 "Encerradas".
    CheckBoxArray chkSituacao;

protected:
    void takeSearch() override;
    bool readRows(DbConnection& source, const std::function<void()>& opened,
                  const std::function<int()>& nextRow) override;
    void prepareGrid() override;
    void finishGrid() override;
    SortChoice sortFor(int col) const override;
    void choose() override;

private:
    // Creates the filter boxes and places them with the check boxes, the grid and the
    // buttons; the constructor then wires what they do.
    void setUpLayout();

    void query();

    ApplicationSearch search_;
    QString searchUnit_;
};

// Shows a new application lookup for the focused box with "Permite" member
// `checkTipo` ticked (1 entries, 2 exits); true when an application was chosen.
bool OpenApplicationLookup(int checkTipo);
