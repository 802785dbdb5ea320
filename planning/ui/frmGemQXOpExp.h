#pragma once
// "Gera Ordem de Produção": production orders for one item, opened by the item's
// production-order screen. The planner gives the application the orders are charged
// to, the date the item is needed and the quantity; the screen checks the item, each
// entry and another user's pending run, then creates the item's order (and, with "Gera
// OP Explodida", the orders of its manufactured components) and lists what it created.
#include "common/ui/Screen.h"
#include "planning/GenerationChecks.h"
#include "planning/QualityLots.h"

#include <optional>

class FlexGrid;
class MaskEdBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGemQXOpExp : public Screen {
    Q_OBJECT
public:
    frmGemQXOpExp();

    QLineEdit* txtProduto;
    QLabel* lblDescricaoProduto;  // lblDescriçãoProduto
    QLineEdit* txtAplicacao;      // txtAplicação
    QLabel* lblNomeAplicacao;     // lblNomeAplicação
    MaskEdBox* txtDataInicio;
    QLineEdit* txtQuantidade;
    QCheckBox* chkOPExplodida;
    QLabel* lblLoteEconomico;
    QLabel* lblLoteMaximo;
    QLabel* lblPedidoMultiplo;
    QLabel* lblUnidMedida;
    QLabel* lblProcedencia;
    QLabel* lblLeadTime;
    QPushButton* cmdGeraOP;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    FlexGrid* grdconsulta;
    QLabel* lblComentario;

    void CheckItemForGeneration();
    bool ValidateBeforeGeneration();
    void LoadGridGeneratedOrders(const QString& origin);
    void DisableGenerateButton();

    void checkApplication();
    void checkNeedDate();
    void checkQuantity();
    void cmdGeraOP_Click();
    void limpar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The application code as the statements take it: apostrophes as blanks, padded or
    // cut to its 15 characters (the box keeps it without the padding).
    QString typedApplication() const;
    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    void applicationFocused();
    void sortOn(int col);
    bool handleKey(QWidget* control, QKeyEvent* key);

    QString unit_;
    bool itemFailed_ = false;
    bool applicationFailed_ = false;
    bool dateFailed_ = false;
    bool quantityFailed_ = false;
    bool qualityLots_ = false;
    LotSettings lotSettings_;
    GenerationItem item_;
    QString needDate_;  // "YYYYMMDD" of the last passing date check
    bool sortFlag_ = false;
    bool placed_ = false;
};
