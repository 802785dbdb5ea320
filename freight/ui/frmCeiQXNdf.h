#pragma once
// "Despesas de Frete de NRM por CT-e": the freight expense lines of receiving notes
// through their CT-e, over the companies the user may enter, filtered by company, unit,
// note, the note's and the CT-e's dates and the expense type, in detail or summed in one
// of six groupings (see FreightByCte.h); the totals of CT-e, freight and expenses under
// the grid. A double click in the detailed list shows the observations of a note's
// CT-e or opens a CT-e's attachment. The result prints and goes to a file.
#include "common/ui/Screen.h"
#include "freight/FreightByCte.h"

class FlexGrid;
class GridData;
class MaskEdBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ReportPage;

// The grid's columns: the fields of the fill, the shown ones first.
namespace NdfCol {
constexpr int Company = 0;
constexpr int Unit = 1;
constexpr int Key = 2;  // note, CNPJ, CT-e number or month
constexpr int Date = 3;
constexpr int PartnerType = 4;
constexpr int Partner = 5;
constexpr int Name = 6;
constexpr int Count = 7;  // number of CT-e, nature of operation or expense type
constexpr int Value = 8;
constexpr int Shown = 9;
// Hidden, on CT-e rows: the CT-e key and the MANUAL flag.
constexpr int CteKey = 9;
constexpr int Manual = 10;
constexpr int All = 11;
}  // namespace NdfCol

// The column of a field of the fill.
int NdfColumn(NdfField field);
// The title rows: 3 in the detailed list, 2 in the summaries.
int NdfTitleRows(int mode);

class frmCeiQXNdf : public Screen {
    Q_OBJECT
public:
    frmCeiQXNdf();
    ~frmCeiQXNdf() override;

    QLabel* lblEmpresa;
    QLineEdit* txtEmpresaInicial;
    QLineEdit* txtEmpresaFinal;
    QLabel* lblUnidade;
    QLineEdit* txtUnidadeInicial;
    QLineEdit* txtUnidadeFinal;
    QLabel* lblNotaFiscal;
    QLineEdit* txtNFFInicial;
    QLineEdit* txtNFFFinal;
    QLabel* lblDataInicial;
    MaskEdBox* txtInicial;
    MaskEdBox* txtFinal;
    QLabel* Label4;
    MaskEdBox* txtEmissaoInicial;
    MaskEdBox* txtEmissaoFinal;
    QLabel* Label1;
    QLineEdit* txtTipoDespesaInicial;
    QLineEdit* txtTipoDespesaFinal;
    QGroupBox* Frame1;
    QRadioButton* optResumo[7];
    FlexGrid* grdconsulta;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* lblTotalCTE;
    QLabel* Label2;
    QLabel* lblTotalFrete;
    QLabel* Label3;
    QLabel* lblTotalDespFrete;
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    int summaryMode() const { return mode_; }
    int titleRows() const { return titleRows_; }
    // The statements the last fill sent (the benchmark counts them).
    int statementsOfLastFill() const { return lastTotals_.statements; }

    // The Enter checks of the date fields; true when the field passed.
    bool checkDate(MaskEdBox* box);
    bool ValidateInput();
    void consultar();
    void FillGrid();
    void imprimir();
    void geraArq();
    void limpar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes the widgets and places them (frmCeiQXNdfLayout.cpp).
    void setUpLayout();

    void optionClicked(int index);
    bool previewKey(QWidget* control, QKeyEvent* key);
    void gridDoubleClicked(int row, int col);
    void writeTitles();
    NdfFilters filters() const;
    int printRow(ReportPage& page, const GridData& data, int row) const;
    bool& failedFlag(MaskEdBox* box);
    QWidget* nextInEnterOrder(QWidget* field) const;
    void moveOn(QWidget* field);

    int mode_ = NdfMode::Detailed;
    int titleRows_ = 3;
    bool initialFailed_ = false;
    bool finalFailed_ = false;
    bool emissionInitialFailed_ = false;
    bool emissionFinalFailed_ = false;
    NdfTotals lastTotals_;
    // The mode the shown result was filled in; the report and the double click go by it.
    int shownMode_ = NdfMode::Detailed;
};
