#pragma once
// "Copiar Parâmetros de Estoque": copies the stock parameters of the item a caller
// shows (the maintenance screen or the single-item editor) to the items of a range of
// item codes or commodity codes, and lists every item it changed. The caller stays
// disabled while it is open.
#include "common/ui/Screen.h"

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct CopyTarget;

class frmGemQXItemCop : public Screen {
    Q_OBJECT
public:
    frmGemQXItemCop();

    QLineEdit* txtCodigoItem;  // txtCódigoItem: the origin, written by the caller
    QLabel* lblDescricao;      // lblDescrição
    QLabel* lblDescProcedencia;
    QLabel* lblDescUnidMedida;
    QRadioButton* optParam[2];  // 0 "Códigos de Itens", 1 "Commodity Codes"
    QLabel* lblParam;
    QLineEdit* txtParamInicial;
    QLineEdit* txtParamFinal;
    QPushButton* cmdIncluir;  // "&Copiar"
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;  // "&Voltar"
    FlexGrid* grdconsulta;
    QLineEdit* txtPChave;  // "CadItens" or "CadItensP": who opened the screen
    QLabel* lblComentario;

    void copiar();
    void limpar();
    void chooseOption(int option);
    // True when the last copy changed at least one item.
    bool changedItems() const { return changed_; }

private:
    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    void appendTarget(const CopyTarget& target);
    void finishList();
    void titleClicked(int row, int col);
    bool previewKey(QKeyEvent* key);
    QString boundHint(QWidget* bound) const;

    QString unit_;
    bool changed_ = false;
    bool sortToggle_ = true;  // the first click on a title sorts ascending
};

// Opens the copy for the item a caller shows; `marker` is "CadItens" from the
// maintenance screen and "CadItensP" from the single-item editor. The caller is
// disabled until the copy closes; it then gets the focus on its item code
// ("CadItens") or on "Estoque Mínimo" when the copy changed anything.
frmGemQXItemCop* OpenStockParameterCopy(Screen* caller, const QString& marker, const QString& item,
                                        const QString& description, const QString& procedencia,
                                        const QString& unitOfMeasure);
