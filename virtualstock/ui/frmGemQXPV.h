#pragma once
// "Entregas Previstas em Pedidos de Venda": the open instalments of the sales orders
// that will consume one item, of the statuses the virtual stock takes into account,
// with the expected and contractual dates, the quantity still to deliver, the customer
// and the application, and the total. A double click on an instalment opens the change
// of its expected date, "&Alterar Datas por Faixa" the change of the listed orders'
// dates; either re-queries when it closes.
#include "virtualstock/ui/ItemDetailScreen.h"

class frmGemQXPV : public OpenBalanceDetailScreen {
    Q_OBJECT
public:
    frmGemQXPV();

protected:
    bool readRows(const QString& item, GridData& data, GridFitter& fitter,
                  const std::function<int()>& nextRow) override;
    int printRecord(ReportPage& page, const GridData& data, int row) override;
};
