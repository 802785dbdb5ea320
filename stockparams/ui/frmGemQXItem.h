#pragma once
// "Parâmetros de Estoque" (menu 2.1.1): the maintenance screen of the stock-parameter
// record. An item code as key, the fourteen parameter fields with their checks, the
// previous and next item, a list of every item's parameters filled on demand, the
// change with its log row, the copy to other items and the item's operation log.
#include "common/ui/Screen.h"
#include "stockparams/StockParameters.h"

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class StockParameterFields;

class frmGemQXItem : public Screen {
    Q_OBJECT
public:
    frmGemQXItem();

    QLineEdit* txtCodigoItem;  // txtCódigoItem
    QLabel* lblDescricao;      // lblDescrição
    QLabel* lblDescProcedencia;
    QLabel* lblDescUnidMedida;
    StockParameterFields* fields;
    QPushButton* cmdAlterar;
    QPushButton* cmdCopia;
    QPushButton* cmdConsulta;
    QPushButton* cmdLog;
    QPushButton* cmdAnterior;
    QPushButton* cmdProximo;  // cmdPróximo
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

    // Enter in the item code.
    bool checkItem();
    // Every check in screen order, the item first, in validation mode.
    bool validateInput();
    void alterar();
    void copiar();
    void navigate(bool previous);
    void showLog();
    void limpar();
    void fillGrid();

private:
    void showRecord(const StockParameterRecord& record);
    void focusItemCode();
    void setChangeButtons(bool enabled);
    void titleClicked(int row, int col);
    void rowDoubleClicked(int row);
    bool previewKey(QKeyEvent* key);

    QString unit_;
    bool sortToggle_ = false;
};
