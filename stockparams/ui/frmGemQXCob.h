#pragma once
// "Cobertura de Estoque": for every item of the signed-in company and the default unit
// whose family and procedência lie in the ranges, its available stock against the
// consumption of a window of 30 to 180 days as two coverages in days, past and
// forecast, each limited to a range. A click on a title sorts the rows; a double click
// shows the item's stock parameters; the result prints and goes to a file.
#include "stockparams/StockCoverage.h"
#include "stockparams/ui/StockQueryScreen.h"

class QLabel;
class QLineEdit;
class GridData;
class ReportPage;

class frmGemQXCob : public StockQueryScreen {
    Q_OBJECT
public:
    frmGemQXCob();

    QLabel* lblValorCobP;
    QLineEdit* txtValorCobPInicial;  // past coverage, in days
    QLineEdit* txtValorCobPFinal;
    QLabel* lblValorCobA;
    QLineEdit* txtValorCobAInicial;  // forecast coverage, in days
    QLineEdit* txtValorCobAFinal;
    QLineEdit* QChaveRel;  // hidden: "Voltar" once the stock-parameter view closes

    void consultar() override;
    void imprimir() override;
    void limpar() override;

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

    bool sortToggle_ = false;
};
