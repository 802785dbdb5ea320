#pragma once
// "Despesas de Frete por Transportadora": the freight expenses of one carrier, chosen by
// its CNPJ or its CNPJ base, summarised by receiving note, by state, by state and city
// or by transport condition: per group the number of freight documents and their
// freight, and under it the expense total per expense type; with the totals, a landscape
// report and the export. The carrier must pass its check before a query: every change
// of the carrier box turns the query buttons off until it does.
#include "common/ui/Screen.h"
#include "freight/CarrierExpenses.h"
#include "platform/DbSession.h"

#include <memory>

class FlexGrid;
class GridData;
class MaskEdBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportPage;

class frmCeiQXNdft : public Screen {
    Q_OBJECT
public:
    frmCeiQXNdft();

    QLabel* lblCodigoEmpresaInicial;  // "lblCódigoEmpresaInicial": "Transportadora"
    MaskEdBox* txtCodigoEmpresa;      // "txtCódigoEmpresa"
    QLabel* lblNomeEmpresa;
    QGroupBox* fraResumo;
    QRadioButton* optResumo[4];
    QLabel* lblDataInicial;  // "Emissão CT-e"
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QLabel* Label1;  // "UF"
    QLineEdit* txtUFInicial;
    QLineEdit* txtUFFinal;
    QLabel* lblMunicipio;
    QLineEdit* txtMunicipioInicial;
    QLineEdit* txtMunicipioFinal;
    QLabel* Label4;  // "Cond. Transporte"
    QLineEdit* txtRotaInicial;
    QLineEdit* txtRotaFinal;
    QLabel* lblEmpresa;
    QLineEdit* txtEmpresaInicial;
    QLineEdit* txtEmpresaFinal;
    QLabel* lblUnidade;
    QLineEdit* txtUnidadeInicial;
    QLineEdit* txtUnidadeFinal;
    QLabel* lblNotaFiscal;
    QLineEdit* txtNFFInicial;
    QLineEdit* txtNFFFinal;
    QLabel* Label5;  // "Total"
    QLabel* Label6;  // "N° de CT-e"
    QLabel* Label2;  // "Frete"
    QLabel* Label3;  // "Despesa de Frete"
    QLabel* lblTotalCTE;
    QLabel* lblTotalFrete;
    QLabel* lblTotalDespFrete;
    FlexGrid* grdconsulta;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    CarrierSummary summary() const { return summary_; }

    // The carrier's Enter check; true when it passed.
    bool checkCarrier();
    bool ValidateInput();
    void consultar();
    void imprimir();
    void geraArq();
    void limpar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The menu item that opens the screen.
    static inline const QString kMenuItem = QStringLiteral("mnuCeiQXNdft");
    // The grid's title rows.
    static constexpr int kTitleRows = 2;

    // The widths of the state, city and transport-condition columns the ranges take.
    static constexpr int kStateWidth = 2;
    static constexpr int kCityWidth = 30;
    static constexpr int kConditionWidth = 80;

    // Makes the widgets and places them (frmCeiQXNdftLayout.cpp).
    void setUpLayout();

    bool FillGrid();
    void finishGrid();
    bool checkDate(MaskEdBox* box);
    void optionClicked(int index);
    bool previewKey(QWidget* control, QKeyEvent* key);
    int printRow(ReportPage& page, const GridData& data, int row) const;

    CarrierSummary summary_ = CarrierSummary::Note;
    bool failedCarrier_ = false;
    bool failedInicial_ = false;
    bool failedFinal_ = false;
    CarrierTotals totals_;
    // The query the grid shows: its filters, summary and carrier name.
    CarrierExpenseFilters shown_;
    CarrierSummary shownSummary_ = CarrierSummary::Note;
    QString shownCarrierName_;
    // The connection the screen reads its rows through, kept between presses.
    std::unique_ptr<DbConnection> own_;
};
