#pragma once
// "Analise de Parâmetros de Estoque": for the signed-in company and the default unit,
// family by family, every item with stock parameters and consumption in a window of
// 1 to 6 months up to a base date, its available stock coloured against the minimum,
// the reorder point and the maximum, beside its lead time, lots, limits and last order.
// A double click on an item opens the single-item editor; the result prints and goes
// to a file. The grid does not sort.
#include "stockparams/ui/StockQueryScreen.h"

class MaskEdBox;
class QLabel;
class GridData;
class ReportPage;

class frmGemQXAnP : public StockQueryScreen {
    Q_OBJECT
public:
    frmGemQXAnP();

    QLabel* lblDataBase;
    MaskEdBox* txtEntregaFinal;  // "Data Base", its value "DDMMYYYY"

    void consultar() override;
    void imprimir() override;
    void limpar() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool chooseOwn(QWidget* control) override;

private:
    bool checkBaseDate();
    bool validateInput();
    void prepareGrid();
    void appendRow(const StockAnalysisRow& row);
    // The fitting of the query's rows while they are read.
    class GridFitter* fitter_ = nullptr;
    // One record of the printed report, read from the result grid's data.
    static int printRow(ReportPage& page, const GridData& data, int row);
    void gridDoubleClicked(int row, int col);
};
