#pragma once
// "Performance do Fornecedor": the suppliers of the signed-in company's receipts at
// the default unit, over a range of supplier codes and arrival dates, rated by
// "Qualidade" (accepted against received quantity) or "Prazo" (contractual against
// expected delivery date of the instalment each receipt line fulfils); on request
// with one row per item of the supplier and one per receiving-note line. The result
// prints and goes to a file.
#include "purchasestats/SupplierPerformance.h"
#include "purchasestats/ui/PurchaseStatsScreen.h"

class GridData;
class MaskEdBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ReportPage;

class frmCeiQxPFr : public PurchaseStatsScreen {
    Q_OBJECT
public:
    frmCeiQxPFr();

    QLabel* lblFornecedor;
    QLineEdit* txtCodigoEmpresaInicial;  // txtCódigoEmpresaInicial
    QLineEdit* txtCodigoEmpresaFinal;    // txtCódigoEmpresaFinal
    QLabel* lblChegada;
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QGroupBox* fraModelo;
    QRadioButton* optRel[2];  // "Qualidade", "Prazo"
    QCheckBox* chkDetalheP;   // "Detalhado por Produto"
    QCheckBox* chkDetalhe;    // "Detalhado por Produto/NRM"

    void consultar() override;
    void imprimir() override;
    void limpar() override;

    // The Enter checks of the two dates.
    bool checkInitialDate();
    bool checkFinalDate();

protected:
    bool choose(QWidget* control) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Creates the filters and places them in the frame; the constructor then wires
    // what they do.
    void setUpLayout();

    // The supplier range as the layout starts it and "&Limpar" puts it back.
    static inline const QString kFirstSupplier = QStringLiteral("00000");
    static inline const QString kLastSupplier = QStringLiteral("99999");

    PerformanceOptions chosenOptions() const;
    bool validateInput();
    bool readDate(MaskEdBox* box, bool* failed);
    void optionClicked(bool checkBox);
    bool fillGrid();
    void settleGrid();
    int printRow(ReportPage& page, const GridData& data, int row) const;

    bool initialFailed_ = false;
    bool finalFailed_ = false;
    // What the shown result was built with: the report prints by it, also when a
    // later query stopped at a failed check and left that result on screen.
    PerformanceOptions shownOptions_;
    PerformanceFilters shownFilters_;
};
