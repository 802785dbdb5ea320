#pragma once
// The business-partner lookup: the partners of the whole group, by type, code, short
// name, company name, CNPJ, CPF (each a LIKE pattern) and active or inactive status.
// A double click on a partner writes its code, and as a rule its type, into the
// caller's boxes chosen by the name of the caller's focused control, and hands that
// control one Enter for its own check.
//
//     // F2 in txtCódigoEmpresa of the freight document:
//     OpenPartnerLookup({3});  // "Transportadoras"
#include "dialogs/PartnerSearch.h"
#include "dialogs/ui/LookupDialog.h"

class frmBuscaCFT : public LookupDialog {
    Q_OBJECT
public:
    frmBuscaCFT();

    // Members 1 "Fornecedores" F, 2 "Clientes" C, 3 "Transportadoras" T,
    // 4 "Representantes" R, 5 "Outros" O.
    CheckBoxArray CheckTipo;
    QLineEdit* txtCodigo;  // "txtCódigo"
    QLineEdit* txtNome;
    QLineEdit* txtRazao;   // "txtRazão"
    QLineEdit* txtCGC;
    QLineEdit* txtCPF;
    // Member 0 "Ativas", member 1 "Inativas".
    CheckBoxArray chkStatus;

protected:
    void takeSearch() override;
    bool readRows(DbConnection& source, const std::function<void()>& opened,
                  const std::function<int()>& nextRow) override;
    void prepareGrid() override;
    void finishGrid() override;
    SortChoice sortFor(int col) const override;
    void choose() override;

private:
    static constexpr int kColumns = 13;

    // Creates the filter boxes and places them with the check boxes, the grid and the
    // buttons; the constructor then wires what they do.
    void setUpLayout();

    PartnerSearch search_;
};

// Shows a new partner lookup for the focused box, with the type boxes of the given
// members ticked; true when a partner was chosen.
bool OpenPartnerLookup(std::initializer_list<int> checkTipo = {});
