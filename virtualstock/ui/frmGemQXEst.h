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
    QString statement(const QString& item) const override;
    void clearTotals() override;
    bool keepsRecord(const DbReader& r) override;
    void writeRow(const DbReader& r, GridData& data, GridFitter& fitter, int row) override;
    void showTotals() override;
    int printRecord(ReportPage& page, const GridData& data, int row) override;
    int printClosing(ReportPage& page) override;

private:
    LocationTotals totals_;
};
