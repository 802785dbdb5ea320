#pragma once
// "Parâmetros de Estoque" for one item handed over by the stock-against-parameters
// analysis: the record's fields with their checks, the change with its log row, the
// item's operation log and the copy to other items, without a list or navigation.
#include "stockparams/ui/StockParameterEditor.h"

class QKeyEvent;
class QLineEdit;

class frmGemQXItemParam : public StockParameterEditor {
    Q_OBJECT
public:
    frmGemQXItemParam();

    QLineEdit* txtPChave;  // "Inicio" until the handed item has been read

    // Reads the record of the code in txtCódigoItem (written by the caller, read-only).
    void loadItemParameters();
    bool validateInput() override;
    void limpar() override;

protected:
    void afterSave(std::optional<StockWrite> written) override;

private:
    bool previewKey(QKeyEvent* key);

    bool loading_ = false;
};

// Opens the editor for an item on behalf of `caller` (the analysis), which stays
// disabled with its menu item until the editor closes and is then only enabled again.
// The item is read when "Estoque Mínimo" first gets the focus.
frmGemQXItemParam* OpenStockParameterEditor(Screen* caller, const QString& item);
