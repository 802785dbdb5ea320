#pragma once
// "Estatísticas de Compras": six purchasing counts month by month over a range of
// months (quotations registered, orders issued, receiving notes, suppliers
// registered, late deliveries, deliveries with a quantity divergence), one grid row
// per count and one column per month, then the row's "Total" and its "Média". The
// suppliers registered are counted for every company; the others for the signed-in
// company's default unit. The grid prints and goes to a file.
#include "purchasestats/ui/PurchaseStatsScreen.h"

class MonthPeriodFields;
class ReportPage;
struct ReportLayout;

class frmCeiQXEst : public PurchaseStatsScreen {
    Q_OBJECT
public:
    frmCeiQXEst();

    MonthPeriodFields* period;

    void consultar() override;
    void imprimir() override;
    void limpar() override;

protected:
    bool choose(QWidget* control) override;

private:
    // Creates the month boxes and places them in the frame; the constructor then wires
    // the frame.
    void setUpLayout();

    bool fillGrid();
    // The report's column titles, wrapped as its records are.
    QStringList reportTitles() const;
    // The records from the first one on, breaking pages within a record.
    int printRecords(ReportPage& page, const ReportLayout& layout);
};
