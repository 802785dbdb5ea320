#pragma once
// "Cobertura de Estoque": for every item of the signed-in company and the default unit
// whose family and procedência lie in the ranges, its available stock against the
// consumption of a window of 30 to 180 days as two coverages in days, past and
// forecast, each limited to a range. A click on a title sorts the rows; a double click
// shows the item's stock parameters; the result prints and goes to a file.
#include "common/ui/Screen.h"
#include "stockparams/StockCoverage.h"
#include "stockparams/ui/StockQueryParts.h"

class FlexGrid;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class GridData;
class ReportPage;

class frmGemQXCob : public Screen {
    Q_OBJECT
public:
    frmGemQXCob();

    StockQueryFilterControls filters;
    QLabel* lblValorCobP;
    QLineEdit* txtValorCobPInicial;  // past coverage, in days
    QLineEdit* txtValorCobPFinal;
    QLabel* lblValorCobA;
    QLineEdit* txtValorCobAInicial;  // forecast coverage, in days
    QLineEdit* txtValorCobAFinal;
    FlexGrid* grdconsulta;
    QLineEdit* QChaveRel;  // hidden: "Voltar" once the stock-parameter view closes
    QPushButton* cmdGeraArq;
    QPushButton* cmdImprimir;
    QPushButton* cmdConsultar;
    QPushButton* cmdLimpar;
    QPushButton* cmdFim;
    QLabel* lblComentario;

    void consultar();
    void imprimir();
    void geraArq();
    void limpar();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The four coverage boxes in screen order: past initial and final, forecast initial
    // and final.
    QLineEdit* coverageBox(int index) const;
    bool checkCoverage(int index);
    bool validateInput();
    void prepareGrid(int days);
    void appendItem(const CoverageItem& item, const QColor& itemColor);
    // One record of the printed report, read from the result grid's data.
    static int printRow(ReportPage& page, const GridData& data, int row);
    void gridClicked(int row, int col);
    void gridDoubleClicked(int row, int col);
    bool previewKey(QWidget* control, QKeyEvent* key);

    QString unit_;
    bool sortToggle_ = false;
};
