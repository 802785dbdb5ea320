#pragma once
// "Consulta Cotações do Item": each supplier's last quotation of one item in the
// signed-in company's default unit, newest first, with the cash and term prices and
// every additional value the catalogue describes in a column of its own, the payment
// term and the supplier's own item code; opened from the open requisitions'
// drill-down menu for the item of the chosen row, printed with every additional
// value detailed, and closed back to that screen.
#include "purchasing/ItemRequisitionDetail.h"
#include "purchasing/ui/ItemDetailFrame.h"

class GridData;
class ReportPage;
struct ReportLayout;

class frmCeiQXCCt : public ItemDetailFrame {
    Q_OBJECT
public:
    explicit frmCeiQXCCt(const DrillDownHandOff& handOff);

protected:
    bool fill() override;
    void settleGrid() override;
    SortChoice sortFor(int col) const override;
    void print() override;

private:
    // Sizes and places the frame the item detail lays out; the constructor then
    // captions it.
    void setUpLayout();

    void printRecord(ReportPage& page, const ReportLayout& layout, const GridData& data, int row, int& lines);

    AdditionalValueCatalogue catalogue_;
};
