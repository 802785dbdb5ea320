#pragma once
// "Desembolso em Requisição de Compras": what the open purchase requisitions of the
// signed-in company at the default unit will cost, per item: the open quantity of the
// requisitions emitted in an optional range of dates, valued at the item's latest
// receipt unit cost converted into the chosen currency; on request each item is
// followed by every open instalment it has. The result sorts by a click on a title,
// prints and goes to a file.
#include "inventory/ui/DisbursementScreen.h"

class GridData;
class ReportPage;

// The result grid's columns; the last three hold the sort keys of the numbers.
namespace RequisitionCol {
enum {
    Item,
    Description,
    Quantity,
    UnitOfMeasure,
    UnitCost,
    Total,
    Instalment,
    QuantityKey,
    UnitCostKey,
    TotalKey,
    Count
};
}

class frmGemQxDRc : public DisbursementScreen {
    Q_OBJECT
public:
    frmGemQxDRc();

    void imprimir() override;

protected:
    bool fillGrid() override;
    void settleGrid() override;
    int exportMinimumRows() const override;
    QString gridHint() const override;

private:
    // Places the frame: no filters of the screen's own between the dates and the
    // currency.
    void setUpLayout();

    void gridClicked(int row, int col);
    int printRow(ReportPage& page, const GridData& data, int row) const;

    // Descending while false; every sort flips it, whichever column is clicked.
    bool sortAscending_ = false;
};
