#pragma once
// "Requisições de Compras": the open instalments of the requisitions of one item in the
// signed-in company's default unit that no purchase-order line has taken, with the sum
// of their open balances; opened from the open requisitions' drill-down menu for the
// item of the chosen row, printed, and closed back to that screen.
#include "purchasing/ui/ItemDetailFrame.h"

class GridData;
class ReportPage;

class frmCeiQXCRc : public ItemDetailFrame {
    Q_OBJECT
public:
    explicit frmCeiQXCRc(const DrillDownHandOff& handOff);

    QLabel* Label1;         // "Total"
    QLabel* Label5;         // "Saldo"
    QLabel* lblTotalSaldo;  // the sum of the open balances

protected:
    bool fill() override;
    void settleGrid() override;
    SortChoice sortFor(int col) const override;
    void print() override;

private:
    // Makes the widgets and places them (frmCeiQXCRcLayout.cpp).
    void setUpLayout();

    int printRow(ReportPage& page, const GridData& data, int row) const;
};
