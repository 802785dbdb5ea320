#pragma once
// "Altera data de início da OP": the start date of the production order of one row of
// an item's allocations, opened by a double click on that row. When the date field
// takes the focus the screen checks the order (open, never printed, nothing booked or
// in process) and proposes its need date; "&Alterar" moves the order, its need date
// following the cycle of the item it makes and its dependants following it. The screen
// stays open for another move; "&Voltar" gives the allocations back, which query again.
#include "common/ui/Screen.h"

#include <QPointer>

class ItemDetailScreen;
class MaskEdBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGemQXOpsA : public Screen {
    Q_OBJECT
public:
    // `caller` is the allocations screen whose hand-off boxes name the item and order.
    explicit frmGemQXOpsA(ItemDetailScreen* caller);

    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;  // lblDescriçãoProduto
    QLineEdit* txtOP;
    QLabel* lblDescOP;
    MaskEdBox* txtDataInicio;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;  // lblComentário

    // Item, description and order from the caller's hand-off boxes.
    void LoadFromAllocations();
    // The order check, then the date check, without moving the focus.
    bool ValidateInput();

    void checkOrder();
    void checkDate();
    void alterar();
    void limpar();
    void voltar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void dateFocused();

    QPointer<ItemDetailScreen> caller_;
    QString unit_;
    QString orderItem_;  // the item the order makes, as its last passed check read it
    bool loadFailed_ = false;
    bool orderFailed_ = false;
    bool dateFailed_ = false;
    bool dateFlag_ = true;  // the order is checked and its need date proposed at the next focus
    bool placed_ = false;
};

// Makes both start-date change screens known to the allocations screen: a double click
// on a row opens this one, "&Alterar Datas por Faixa" the range screen.
void RegisterOrderStartChangeScreens();
