/*
 * Lists open purchase requisitions by item with quantity, unit cost and total in the chosen
 * currency, either plain or with the instalments under each item. fillGrid writes one or two title
 * rows and then appends rows as ForecastRequisitions calls back with each item, storing plain sort
 * keys beside the formatted numbers. gridClicked sorts the plain list by those keys, and imprimir
 * sends the grid row by row through printRow. The detail flag from shown() decides the shape of
 * the grid in all these steps, so it has to stay the same from the fill to the print.
 */
#include "inventory/ui/frmGemQxDRc.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenRoutines.h"
#include "inventory/Disbursement.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"

#include <QCheckBox>

frmGemQxDRc::frmGemQxDRc()
    : DisbursementScreen(QStringLiteral("frmGemQxDRc"), QStringLiteral("mnuGemQXDRc"), QStringLiteral("Emissão da RC"),
                         QStringLiteral("Detalhe da Requisição de Compra"), false)
{
    setUpLayout();
    finishSetUp(QStringLiteral("Desembolso em Requisição de Compras"));
    // Connected in both modes; gridClicked itself turns away clicks on a detailed result.
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQxDRc::gridClicked);
}

// Offers sorting only for the plain list, in step with the test in gridClicked.
QString frmGemQxDRc::gridHint() const
{
    return shown().detail ? QStringLiteral("Consultando informações conforme parâmetros informados. F2-Copia seleção")
                          : QStringLiteral("Consultando informações conforme parâmetros informados, selecione o "
                                           "campo para ordenação. F2-Copia seleção");
}

// The number of title rows plus one: two titles with the detail, one without. It has to change
// together with the titles written in fillGrid.
int frmGemQxDRc::exportMinimumRows() const { return shown().detail ? 3 : 2; }

// Returns whether at least one item was read. Without one, the titles are followed by a single
// blank row.
bool frmGemQxDRc::fillGrid()
{
    const bool detail = shown().detail;
    prepareGrid(RequisitionCol::Count);
    FlexGrid* grid = grdconsulta;
    GridFitter fitter(1, this);
    const auto put = [&](int row, int col, int alignment, const QString& text) {
        fitter.fit(row, col, alignment, text);
        grid->setTextMatrix(row, col, text);
    };
    constexpr int left = FlexGrid::AlignLeftCenter, right = FlexGrid::AlignRightCenter;
    const QString quantityPattern = QStringLiteral("###,###,##0.000");
    const QString moneyPattern = QStringLiteral("###,###,##0.00");
    put(0, RequisitionCol::Item, left, QStringLiteral("Item"));
    put(0, RequisitionCol::Description, left, QStringLiteral("Descrição"));
    put(0, RequisitionCol::Quantity, right, QStringLiteral("Quantidade"));
    put(0, RequisitionCol::UnitOfMeasure, left, QStringLiteral("U/M"));
    put(0, RequisitionCol::UnitCost, right, QStringLiteral("Valor Unitário"));
    put(0, RequisitionCol::Total, right, QStringLiteral("Valor Total"));
    // The second title row has to be added before put can write to row 1. It repeats quantity and
    // unit of measure because the instalment rows fill those same columns with values of their
    // own.
    if (detail) {
        grid->addRow();
        put(1, RequisitionCol::Quantity, right, QStringLiteral("Quantidade"));
        put(1, RequisitionCol::UnitOfMeasure, left, QStringLiteral("U/M"));
        put(1, RequisitionCol::Instalment, left, QStringLiteral("RC/Parc.-Necessidade-Aplicação"));
    }

    const QString today = FormatDate(GetServerNow(), QStringLiteral("YYYYMMDD"));
    RateCache rates(shown().currency, RateCache::QuotationHistory(SessionDatabase(), ConnectString));
    const RequisitionForecastFilters filters{StoredDate(shown().initial), StoredDate(shown().final)};
    // Each item goes into the grid as it is read: a long result shows its first rows
    // (through the fitter) while the rest are read.
    bool any = false;
    // The callback works on this function's locals by reference and sets `any`, which is tested
    // after the read. `detail` also goes into the call, since item.instalments is used only in
    // that mode.
    ForecastRequisitions(
        SessionDatabase(), CompanyCode, unit(), filters, CompanyCurrency, today, detail, rates,
        [&](const RequisitionItem& item) {
            any = true;
            grid->addRow();
            const int row = grid->rows() - 1;
            put(row, RequisitionCol::Item, left, item.item);
            put(row, RequisitionCol::Description, left, item.description);
            put(row, RequisitionCol::Quantity, right, FormatNumber(item.quantity, quantityPattern));
            put(row, RequisitionCol::UnitOfMeasure, left, item.unitOfMeasure);
            put(row, RequisitionCol::UnitCost, right, FormatNumber(item.unitCost, moneyPattern));
            put(row, RequisitionCol::Total, right, FormatNumber(item.total, moneyPattern));
            // The sort keys are written without fitting: their columns keep width zero.
            grid->setTextMatrix(row, RequisitionCol::QuantityKey,
                                FormatNumber(item.quantity, QStringLiteral("########0.000")));
            // The keys hold the number without group separators but with the decimals of the shown
            // column: three for quantities, two for money. A change to a shown pattern's decimals
            // needs the same change in its key.
            grid->setTextMatrix(row, RequisitionCol::UnitCostKey,
                                FormatNumber(item.unitCost, QStringLiteral("########0.00")));
            grid->setTextMatrix(row, RequisitionCol::TotalKey, FormatNumber(item.total, QStringLiteral("########0.00")));
            if (!detail)
                return;
            // Instalment rows leave the item column empty; together with the blank row after the
            // loop, an item with two instalments takes four rows.
            for (const RequisitionInstalment& i : item.instalments) {
                grid->addRow();
                const int r = grid->rows() - 1;
                put(r, RequisitionCol::Quantity, right, FormatNumber(i.quantity, quantityPattern));
                put(r, RequisitionCol::UnitOfMeasure, left, i.unitOfMeasure);
                put(r, RequisitionCol::Instalment, left, i.text);
            }
            grid->addRow();
        });
    // Asked for after the read, when the conversions have already gone through rates.
    ShowNotice(rates.notice());
    if (!any) {
        grid->addRow();
        return false;
    }
    return true;
}

void frmGemQxDRc::settleGrid()
{
    // The count of title rows is also the index of the first row under them, because rows count
    // from 0.
    const int fixed = shown().detail ? 2 : 1;
    grdconsulta->setFixedRows(fixed);
    grdconsulta->setFixedCols(0);
    grdconsulta->setRow(fixed);
    grdconsulta->setCol(0);
    if (shown().detail)
        stretchColumn(RequisitionCol::Instalment, RequisitionCol::Instalment);
    else
        stretchColumn(RequisitionCol::Description, RequisitionCol::Total);
}

void frmGemQxDRc::gridClicked(int row, int col)
{
    // Sorting a detailed result would pull instalments away from their items. The test on
    // fixedRows() also turns away a click on a grid that settleGrid has not yet given its single
    // title row.
    if (row != 0 || shown().detail || grdconsulta->fixedRows() != 1)
        return;
    switch (col) {
    case RequisitionCol::Item:
    case RequisitionCol::Description:
    case RequisitionCol::UnitOfMeasure:
        SortListGrid(grdconsulta, col, TitleSort::Text, sortAscending_);
        break;
    case RequisitionCol::Quantity:
    case RequisitionCol::UnitCost:
    case RequisitionCol::Total: {
        // A number is sorted by its hidden key column, since the shown text carries group
        // separators and, compared as text, 1000 would come before 900.
        const int key = col == RequisitionCol::Quantity   ? RequisitionCol::QuantityKey
                        : col == RequisitionCol::UnitCost ? RequisitionCol::UnitCostKey
                                                          : RequisitionCol::TotalKey;
        SortListGrid(grdconsulta, key, TitleSort::Number, sortAscending_, true);
        break;
    }
    default:
        return;
    }
}

// Returns the number of lines printed. Instalments are recognised by their own column and items by
// the item code; the blank row that closes a detailed item matches neither and prints as an empty
// line.
int frmGemQxDRc::printRow(ReportPage& page, const GridData& data, int row) const
{
    // With the detail the second title row belongs to the page header, not to the body.
    if (shown().detail && row == 1)
        return 0;
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    if (!cell(RequisitionCol::Instalment).trimmed().isEmpty()) {
        page.printAt(18, cell(RequisitionCol::Instalment));
        page.printAt(98, RightAlign(cell(RequisitionCol::Quantity), 17));
        page.printAt(116, cell(RequisitionCol::UnitOfMeasure));
    } else if (!cell(RequisitionCol::Item).trimmed().isEmpty()) {
        page.printAt(1, cell(RequisitionCol::Item));
        page.printAt(18, cell(RequisitionCol::Description));
        page.printAt(98, RightAlign(cell(RequisitionCol::Quantity), 17));
        page.printAt(116, cell(RequisitionCol::UnitOfMeasure));
        page.printAt(121, RightAlign(cell(RequisitionCol::UnitCost), 17));
        page.printAt(139, RightAlign(cell(RequisitionCol::Total), 17));
    }
    page.endLine();
    return 1;
}

void frmGemQxDRc::imprimir()
{
    const bool detail = shown().detail;
    ReportLayout layout;
    layout.menuItem = menuItem();
    layout.title = (detail ? QStringLiteral("DESEMBOLSO EM REQUISIÇÃO DE COMPRAS DETALHADO EM ")
                           : QStringLiteral("DESEMBOLSO EM REQUISIÇÃO DE COMPRAS EM ")) +
                   shown().currency;
    layout.filterLines = {{{1, EmissionFilterText(shown().initial, shown().final)}}};
    // Right-aligned titles end with their values: "QUANTIDADE" has 10 characters and runs from 105
    // to 114, just as a 17-wide quantity printed at 98 does. "VALOR UNIT." ends at 137 and "VALOR
    // TOTAL" at 155 in the same way.
    layout.columnTitles = {ReportTitleLine({{1, QStringLiteral("CÓDIGO DE ITEM")},
                                            {18, QStringLiteral("DESCRIÇÃO")},
                                            {105, QStringLiteral("QUANTIDADE")},
                                            {116, QStringLiteral("U/M")},
                                            {127, QStringLiteral("VALOR UNIT.")},
                                            {145, QStringLiteral("VALOR TOTAL")}})};
    if (detail)
        layout.columnTitles << ReportTitleLine({{18, QStringLiteral("RC/PARC.-NECESSIDADE-APLICAÇÃO")},
                                                {105, QStringLiteral("QUANTIDADE")},
                                                {116, QStringLiteral("U/M")}});
    // One line more with the detail, for the second title line, which stands in for the grid row
    // that printRow leaves out.
    layout.headerLines = detail ? 10 : 9;
    layout.recordLines = 2;
    PrintReport(this, layout, grdconsulta->data(),
                [this](ReportPage& page, const GridData& data, int row) { return printRow(page, data, row); });
}
