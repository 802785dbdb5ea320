#pragma once
// "Analise de Estoque Virtual Global - Por Família de Vendas/Materiais": the projected
// stock of the whole group up to a limit date, for every company the user may enter
// (their units summed together): per sales or materials family, item, procedência and
// company the six movements and the final balance, with a total per item over its
// companies and a total per family; the sign of each company's final balance chooses
// the rows. The grid prints and goes to a file; it has no drill-down and no sorting.
#include "common/ui/Screen.h"
#include "virtualstock/GroupStock.h"
#include "platform/DbSession.h"

#include <memory>

#include <vector>

class FlexGrid;
class MaskEdBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmGemQXEeg : public Screen {
    Q_OBJECT
public:
    frmGemQXEeg();

    QGroupBox* fraFamilia;             // "Família"
    QRadioButton* OptTipoFamilia[2];   // "de Vendas", "de Materiais"
    QLabel* lblFamilia;
    QLineEdit* txtFamiliaInicial;
    QLineEdit* txtFamiliaFinal;
    QLineEdit* txtProcedenciaInicial;
    QLineEdit* txtProcedenciaFinal;
    MaskEdBox* txtEntregaFinal;        // "Data Limite", without a mask; after its check "DDMMYYYY"
    QGroupBox* fraSaldo;               // "Seleção por Saldo Final"
    QCheckBox* chkOpcao[2];            // chkOpção: "Negativo", "Positivo"
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void limpar();
    void geraArq();
    bool validateInput();
    // The filters as the query reads them, after validateInput.
    GroupStockFilters currentFilters() const;
    // The work grid of the last query: the rows the sign selection kept.
    const std::vector<GroupStockRow>& grdCalculo() const { return work_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuGemQXEeg");

    // Creates the widgets and places them; the constructor then wires what they do.
    void setUpLayout();

    // The last family, as the layout starts it and "&Limpar" puts it back.
    static inline const QString kFamilyEnd = QStringLiteral("ZZZZZZZZZZ");

    bool checkEntregaFinal();
    bool balanceRule();
    void familyTypeClicked(int index);
    bool previewKey(QWidget* control, QKeyEvent* key);
    bool read();
    void fill();

    std::vector<GroupStockRow> work_;
    bool dateError_ = false;
    // The connection the screen reads its rows through on SQL Server, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
