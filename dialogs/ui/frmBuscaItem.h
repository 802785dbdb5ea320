#pragma once
// The item lookup: the items of the signed-in company and its default unit, filtered
// by commodity code, code, description, procedência and status (a text with "%" or
// "_" is a pattern) and by the presence or absence of eight kinds of related
// records. A double click on an item writes its code into the caller's item box,
// chosen by the caller's name and its focused control, and hands that control one
// Enter for its own check.
//
//     // F2 in txtProdutoInicial of the receipts statistics:
//     OpenItemLookup({.comOC = true, .comNRM = true});
//     txtProdutoInicial->setFocus();
#include "dialogs/ItemSearch.h"
#include "dialogs/ui/LookupDialog.h"

class frmBuscaItem : public LookupDialog {
    Q_OBJECT
public:
    frmBuscaItem();

    QLineEdit* txtCommodity;
    QLineEdit* txtCodigoItem;
    QLineEdit* txtDescricao;
    QLineEdit* txtProcedencia;
    QLineEdit* txtStatus;
    // Member 0 "Com ...", member 1 "Sem ...".
    CheckBoxArray chkRC;
    CheckBoxArray chkOC;
    CheckBoxArray chkNRM;
    CheckBoxArray chkOP;
    CheckBoxArray chkPV;
    CheckBoxArray chkEstruturaEng;
    CheckBoxArray chkFOEng;
    CheckBoxArray chkEstqV;

    // True once a query has read all its rows, at least one: the check boxes then
    // query again at once.
    bool requery() const { return requery_; }

protected:
    void takeSearch() override;
    bool readRows(DbConnection& source, const std::function<void()>& opened,
                  const std::function<int()>& nextRow) override;
    void prepareGrid() override;
    void finishGrid() override;
    void allRowsRead() override { requery_ = true; }
    SortChoice sortFor(int col) const override;
    void choose() override;

private:
    static constexpr int kColumns = 6;

    // Creates the filter boxes and places them with the check boxes, the grid and the
    // buttons; the constructor then wires what they do.
    void setUpLayout();

    void query();

    bool requery_ = false;
    ItemSearch search_;
    QString searchUnit_;
};

// The boxes a caller may tick before the lookup opens (member 0 of each).
struct ItemLookupPresets {
    bool comOC = false;    // "Com OC"
    bool comNRM = false;   // "Com NRM"
    bool emEstqV = false;  // "Em Estq. Virtual"
};

// Shows a new item lookup for the focused item box; true when an item was chosen.
bool OpenItemLookup(const ItemLookupPresets& presets = {});
