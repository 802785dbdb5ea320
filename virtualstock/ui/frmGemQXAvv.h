#pragma once
// "Analise de Estoque Virtual - Produtos com PV": for the signed-in company and the
// default unit, the projected stock of every item that has an open sales-order
// instalment in the chosen order, sales-family, item, expected-date and application
// ranges, date by date over every date of the view, grouped by the item's sales family
// with item and family totals; which items show is also chosen by the sign of their
// projected balance. A double click on a date row opens the drill-down menu for its
// item; the grid prints and goes to a file.
#include "common/ui/Screen.h"
#include "virtualstock/SalesFamilyStock.h"
#include "virtualstock/ui/ProjectedStockGrid.h"

class FlexGrid;
class MaskEdBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmGemQXAvv : public Screen {
    Q_OBJECT
public:
    frmGemQXAvv();

    QLineEdit* txtPedidoInicial;
    QLineEdit* txtPedidoFinal;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    MaskEdBox* txtInicial;  // "Data Prevista"; after its check "DDMMYYYY"
    MaskEdBox* txtFinal;
    QLineEdit* txtAplicacaoInicial;  // txtAplicaçãoInicial
    QLineEdit* txtAplicacaoFinal;    // txtAplicaçãoFinal
    QGroupBox* fraSaldo;             // "Seleção por Saldo Final"
    QCheckBox* chkOpcao[2];          // chkOpção: "Negativo", "Positivo"
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;
    HandOffBoxes chaves;

    void consultar();
    void imprimir();
    void limpar();
    void geraArq();
    bool validateInput();
    // The filters as the query reads them, after validateInput.
    SalesFamilyFilters currentFilters() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXAvv");

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    // The last value of each range, as the layout starts it and "&Limpar" puts it back.
    static inline const QString kOrderEnd = QStringLiteral("ZZZZZZZZZZ");
    static inline const QString kFamilyEnd = QStringLiteral("ZZZZZZZZZZ");
    static inline const QString kItemEnd = QStringLiteral("ZZZZZZZZZZZZZZZZ");
    static inline const QString kApplicationEnd = QStringLiteral("ZZZZZZZZZZZZZZZ");

    bool checkInicial();
    bool checkFinal();
    bool balanceRule();
    bool previewKey(QWidget* control, QKeyEvent* key);

    QString unit_;
    bool inicialError_ = false;
    bool finalError_ = false;
};
