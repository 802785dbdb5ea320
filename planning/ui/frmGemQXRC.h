#pragma once
// "Cadastro de Requisição de Compras": for the item of the row the planner picked in a
// projected-stock analysis by family, the item's open requisition instalments, and
// the three ways of acting on them: a new requisition (a blank number draws the next
// one under the requisition-sequence lock when it is saved), a new instalment of an
// open requisition, or a new need date and quantity for an open instalment. Every
// field is checked on Enter and again, all four in order, by each save. Closing it
// releases the user's requisition locks and gives the analysis back.
#include "common/ui/Screen.h"
#include "planning/PurchaseRequisitions.h"

class FlexGrid;
class MaskEdBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGemQXRC : public Screen {
    Q_OBJECT
public:
    frmGemQXRC();

    QLineEdit* txtRC;
    QLineEdit* txtParcela;
    MaskEdBox* txtDataInicio;
    QLineEdit* txtQuantidade;
    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;  // lblDescriçãoProduto
    QLabel* lblLoteEconomico;
    QLabel* lblLoteMaximo;
    QLabel* lblPedidoMultiplo;
    QLabel* lblPrazoEntrega;
    QLabel* lblUMItem;
    FlexGrid* grdconsulta;
    QPushButton* cmdAlterar;
    QPushButton* cmdFim;
    QPushButton* cmdLimpar;
    QPushButton* cmdIncluir;
    QLineEdit* ChaveTela;  // hidden: the analysis to return to
    QLabel* lblComentario;

    void LoadItemParameters();
    void LoadGridRC();
    bool ValidateInput();

    // The Enter check of each field; false when it refused the field.
    bool checkRequisitionNumber();
    bool checkInstalment();
    bool checkNeedDate();
    bool checkQuantity();

    void incluir();
    void alterar();
    void limpar();

    // Columns of the grid; 8 to 11 hold the sort keys and do not show.
    enum Col { RC, Parcela, Necessidade, QtdRequerida, QtdAtendida, UM, Efetivacao, Aplicacao,
               NecessidadeKey, QtdRequeridaKey, QtdAtendidaKey, EfetivacaoKey, ColCount };

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    QString item() const;
    QString today() const;
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool keyPreview(QWidget* control, QKeyEvent* key);
    // Deletes every requisition lock row of the user; false when that failed.
    bool releaseLocks();
    bool refuse(bool& failed, QWidget* field, const QString& message);
    void warn(const BoxMessage& warning);
    void showLotLabels();

    QString unit_;
    bool itemFailed_ = false;
    ItemRequisitionParameters parameters_;
    NewRequisitionData newRequisition_;
    QString closingDate_;
    Decimal attended_;
    bool effective_ = false;
    bool sortFlag_ = false;
    bool numberFailed_ = false;
    bool instalmentFailed_ = false;
    bool dateFailed_ = false;
    bool quantityFailed_ = false;
    bool placed_ = false;
};

// The register for an item of a caller's selected row; the caller (and its menu item)
// stays disabled until the register closes.
frmGemQXRC* OpenRequisitionRegister(Screen* caller, const QString& item, const QString& description);
// Makes the register known to the drill-down menu of the analyses by family.
void RegisterRequisitionRegister();
