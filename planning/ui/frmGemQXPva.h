#pragma once
// "Altera data de prevista de entrega em Pedido de Vendas": the expected delivery date
// of the one sales-order instalment double-clicked on the sales-order deliveries of an
// item. The screen shows the stored date when the date box gets the focus; "&Alterar"
// writes a new production working day after today. Closing it gives the deliveries
// screen back, which queries again.
#include "common/ui/Screen.h"

#include <QPointer>

class ItemDetailScreen;
class MaskEdBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGemQXPva : public Screen {
    Q_OBJECT
public:
    // Reads the instalment from the caller's hand-off boxes.
    explicit frmGemQXPva(ItemDetailScreen* caller);

    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;  // lblDescriçãoProduto
    QLineEdit* txtPedido;
    QLineEdit* txtLinha;
    QLineEdit* txtParcela;
    MaskEdBox* txtDataInicio;
    QPushButton* cmdAlterar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;  // lblComentário

    // The order, line and instalment, and the item, from the caller.
    void readHandOff();
    // The instalment must be changeable; enables "&Alterar" and, outside the
    // validation mode, shows its stored date.
    bool checkInstalment();
    // The new date: after today and a production working day.
    bool checkDate();
    void alterar();
    void limpar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void dateFocused();

    QPointer<ItemDetailScreen> caller_;
    QString unit_;
    bool handOffFailed_ = false;
    bool instalmentFailed_ = false;
    // Starts failed, so that the first focus on the date box shows the stored date.
    bool dateFailed_ = true;
    bool placed_ = false;
};

// The screen for the caller's selected instalment, deleted when it closes.
frmGemQXPva* MakeDeliveryDateChange(ItemDetailScreen* caller);
