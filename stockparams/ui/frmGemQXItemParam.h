#pragma once
// "Parâmetros de Estoque" for one item handed over by the stock-against-parameters
// analysis: the record's fields with their checks, the change with its log row, the
// item's operation log and the copy to other items, without a list or navigation.
#include "common/ui/Screen.h"

class QLabel;
class QLineEdit;
class QPushButton;
class StockParameterFields;

class frmGemQXItemParam : public Screen {
    Q_OBJECT
public:
    frmGemQXItemParam();

    QLineEdit* txtCodigoItem;  // txtCódigoItem: written by the caller, read-only
    QLabel* lblDescricao;      // lblDescrição
    QLabel* lblDescProcedencia;
    QLabel* lblDescUnidMedida;
    StockParameterFields* fields;
    QLineEdit* txtPChave;  // "Inicio" until the handed item has been read
    QPushButton* cmdAlterar;
    QPushButton* cmdCopia;
    QPushButton* cmdLog;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;  // "&Voltar"
    QLabel* lblComentario;

    // Reads the record of the code in txtCódigoItem.
    void loadItemParameters();
    bool validateInput();
    void alterar();
    void copiar();
    void showLog();
    void limpar();

private:
    void setChangeButtons(bool enabled);
    bool previewKey(QKeyEvent* key);

    QString unit_;
    bool loading_ = false;
};

// Opens the editor for an item on behalf of `caller` (the analysis), which stays
// disabled with its menu item until the editor closes and is then only enabled again.
// The item is read when "Estoque Mínimo" first gets the focus.
frmGemQXItemParam* OpenStockParameterEditor(Screen* caller, const QString& item);
