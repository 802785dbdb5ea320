#pragma once
// "Alocações do Item": the allocation lines of one item to production orders with an
// open balance, whatever the state of the order: requested, issued and open quantities
// with the order's start date and the item it makes, and the three totals. A double
// click on a line opens the change of that order's start date, "&Alterar Datas por
// Faixa" the change of the listed orders' dates; either re-queries when it closes.
#include "virtualstock/ui/ItemDetailScreen.h"

#include "common/Decimal.h"
#include "virtualstock/ItemDetails.h"

class frmGemQXAlo : public ItemDetailScreen {
    Q_OBJECT
public:
    frmGemQXAlo();

    QLabel* lblTotalRequisitada;
    QLabel* lblTotalAtendida;
    QLabel* lblTotalSaldo;

protected:
    void clearTotals() override;
    bool readRows(const QString& item, GridData& data, GridFitter& fitter,
                  const std::function<int()>& nextRow) override;
    void showTotals() override;
    int printRecord(ReportPage& page, const GridData& data, int row) override;
    int printClosing(ReportPage& page) override;

private:
    AllocationTotals totals_;
};
