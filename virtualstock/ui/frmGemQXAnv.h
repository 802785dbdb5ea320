#pragma once
// "Analise de Estoque Virtual": for the signed-in company and the default unit, the
// projected stock of every item of the chosen material families, items, planners,
// procedências and lead times, date by date up to a limit date, with item and family
// totals; which items show is chosen by the sign of the final balance and by a test of
// the projected balance against the item's stock parameters. A double click on a date
// row opens the drill-down menu for its item; the grid prints and goes to a file.
#include "common/ui/Screen.h"
#include "virtualstock/ProjectedStock.h"
#include "virtualstock/ui/ProjectedStockGrid.h"

class FlexGrid;
class MaskEdBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGemQXAnv : public Screen {
    Q_OBJECT
public:
    frmGemQXAnv();

    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLineEdit* txtProdutoInicial;
    QLineEdit* txtProdutoFinal;
    QLineEdit* txtPlanejadorInicial;
    QLineEdit* txtPlanejadorFinal;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    QLineEdit* txtLeadTimeInicial;
    QLineEdit* txtLeadTimeFinal;
    MaskEdBox* txtEntregaFinal;  // "Data Limite"; after its check "DDMMYYYY"
    QGroupBox* fraSaldo;         // "Saldo Final"
    QCheckBox* chkOpcao[2];      // chkOpção: "Negativo", "Positivo"
    QGroupBox* fraSelecao;       // "Seleção por Saldo no período"
    QRadioButton* optOpcao[5];   // optOpção 0, 2, 3, 4; there is no 1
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
    MaterialFamilyFilters currentFilters() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXAnv");

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    bool checkLeadTimeInicial();
    bool checkLeadTimeFinal();
    bool checkEntregaFinal();
    bool signRule();
    void optionClicked(int index);
    bool previewKey(QWidget* control, QKeyEvent* key);
    BalanceOption option() const;

    QString unit_;
};
