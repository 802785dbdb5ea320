#pragma once
// "Ordem de Produção": the changeable production orders of one item, opened from the
// projected-stock analyses by family for the item of a row. The planner picks an order
// (typed, chosen with F2 or double-clicked) and moves its start date, which moves the
// orders that depend on it; or opens the generation of new orders for the item.
// "&Voltar" gives the analysis back.
#include "common/ui/Screen.h"

#include <QPointer>

class FlexGrid;
class MaskEdBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGemQXOpsf : public Screen {
    Q_OBJECT
public:
    frmGemQXOpsf();

    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;  // lblDescriçãoProduto
    QLineEdit* txtOP;
    MaskEdBox* txtDataInicio;
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraOP;
    QPushButton* cmdExcluir;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLineEdit* ChaveTela;  // hidden: the analysis that led here
    QLabel* lblComentario;

    // The grid of the item's changeable orders.
    void LoadGridOP();
    // The order check and, in mode "A", the date check, without moving the focus.
    bool ValidateInput(const QString& mode);

    void checkOrder();
    void checkDate();
    void alterar();
    void excluir();
    void limpar();
    void openGeneration();

    // The generation screen opened by "&Gera OP", while it is open.
    QWidget* generationScreen() const { return generation_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The grid's columns; the first seven have titles.
    static constexpr int kColumns = 11;

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    QString itemKey() const;
    void orderFocused();
    void gridDoubleClicked(int row);
    void sortOn(int col);
    bool handleKey(QWidget* control, QKeyEvent* key);

    QString unit_;
    bool orderFailed_ = false;
    bool dateFailed_ = false;
    bool sortFlag_ = false;
    bool placed_ = false;
    QPointer<QWidget> generation_;
};

// The screen for an item of a caller's selected row; the caller (and its menu item)
// stays disabled until the screen closes.
frmGemQXOpsf* OpenProductionOrders(Screen* caller, const QString& item, const QString& description);
// Makes the screen known to the drill-down menu of the analyses; the program calls it
// at start-up.
void RegisterProductionOrderScreens();
