#pragma once
// "Entregas Previstas em Ordens de Compra": the open instalments of the open purchase
// orders that will still deliver one item, with their expected and need dates, the
// balance still to come in stock units, the supplier and the application, and the
// total balance. Opened for a row of the virtual-stock analyses by family or of the
// open purchase requisitions, each opening its own screen that returns to its caller.
#include "virtualstock/ui/ItemDetailScreen.h"

class frmGemQXOC : public OpenBalanceDetailScreen {
    Q_OBJECT
public:
    frmGemQXOC();

protected:
    bool readRows(const QString& item, GridData& data, GridFitter& fitter,
                  const std::function<int()>& nextRow) override;
    int printRecord(ReportPage& page, const GridData& data, int row) override;
};
