#pragma once
// "Estoque por Localização": one item's stock in each location of the unit where it has
// stock rows, zero and negative included, with the location's use, its block for
// consumption and whether it is active, and four totals: available, inactive, blocked
// and in shipping locations.
#include "virtualstock/ui/ItemDetailScreen.h"

#include "virtualstock/ItemDetails.h"

class frmGemQXEst : public ItemDetailScreen {
    Q_OBJECT
public:
    frmGemQXEst();

    QLabel* lblTotalemEstq;       // "Disponível"
    QLabel* lblTotalInativo;      // "Inativo"
    QLabel* lblTotalBloqueado;    // "Bloqueado"
    QLabel* lblTotalemExpedicao;  // lblTotalemExpedição, "Em Expedição"

protected:
    void clearTotals() override;
    bool readRows(const QString& item, GridData& data, GridFitter& fitter,
                  const std::function<int()>& nextRow) override;
    void showTotals() override;
    int printRecord(ReportPage& page, const GridData& data, int row) override;
    int printClosing(ReportPage& page) override;

private:
    LocationTotals totals_;
};
