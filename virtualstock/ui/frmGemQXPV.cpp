/*
 * Lists the sales order instalments still to be delivered for one item, with their total balance,
 * and names the child screens through which their dates are changed. The design record drives the
 * shared base screen, readRows fills the grid and adds to the inherited total_, and printRecord
 * prints from the same grid cells. Besides the shown columns each row carries its order line and
 * instalment, so that the row can be told apart from others of the same order.
 */
#include "virtualstock/ui/frmGemQXPV.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "virtualstock/ItemDetails.h"
#include "virtualstock/ui/ProjectedStockGrid.h"

namespace {

// Eleven columns, 0 to 10: six shown, then line and instalment in 6 and 7, then the sort keys in 8
// to 10. The untitled entries must stay, since readRows writes up to column 10.
ItemDetailDesign SalesOrderDeliveriesDesign()
{
    ItemDetailDesign d;
    d.name = QStringLiteral("frmGemQXPV");
    d.title = QStringLiteral("Entregas Previstas em Pedidos de Venda");
    d.reportTitle = QStringLiteral("ENTREGAS PREVISTAS EM PEDIDOS DE VENDA");
    d.gridHint = QStringLiteral("Selecione a entrega para alterar a data, selecione a coluna para ordenação. F2-Copia "
                                "seleção");
    d.columns = {{QStringLiteral("Pedido"), FlexGrid::AlignLeftCenter},
                 {QStringLiteral("Prevista"), FlexGrid::AlignCenterCenter},
                 {QStringLiteral("Contratual"), FlexGrid::AlignCenterCenter},
                 {QStringLiteral("Saldo"), FlexGrid::AlignRightTop},
                 {QStringLiteral("Cliente"), FlexGrid::AlignLeftCenter},
                 {QStringLiteral("Aplicação"), FlexGrid::AlignLeftCenter},
                 {QString(), 0},
                 {QString(), 0},
                 {QString(), 0},
                 {QString(), 0},
                 {QString(), 0}};
    // Expected date, contractual date and balance (1, 2, 3) sort through 8, 9 and 10; order,
    // customer and application sort on their own text.
    d.sortTable = {{0, 0}, {4, 4}, {5, 5}, {1, 8}, {2, 9}, {3, 10}};
    d.reportColumnTitles = QStringLiteral(
        "PEDIDO     PREVISTA   CONTRATUAL CLIENTE                        APLICAÇÃO                                   "
        "                                          SALDO");
    d.rowChild = QStringLiteral("frmGemQXPva");
    d.rangeChild = QStringLiteral("frmGemQXPvFx");
    d.rangeHint = QStringLiteral("Atualizar datas de previsão de PVs por faixa.");
    d.handsLineKeys = true;
    return d;
}

}  // namespace

frmGemQXPV::frmGemQXPV() : OpenBalanceDetailScreen(SalesOrderDeliveriesDesign()) {}

bool frmGemQXPV::readRows(const QString& item, GridData& data, GridFitter& fitter, const std::function<int()>& nextRow)
{
    return ReadSalesOrderDeliveries(SessionDatabase(), CompanyCode, unit(), item, [&](const SalesDeliveryRow& d) {
        const int row = nextRow();
        // Keeps the measured and the written text the same for shown columns. Columns 6 to 10 are
        // written directly, without a width.
        const auto cell = [&](int col, int alignment, const QString& text) {
            fitter.fit(row, col, alignment, text);
            data.setTextMatrix(row, col, text);
        };
        cell(0, FlexGrid::AlignLeftCenter, d.order);
        cell(1, FlexGrid::AlignCenterCenter, ShownStoredDate(d.expected));
        data.setTextMatrix(row, 8, d.expected);
        cell(2, FlexGrid::AlignCenterCenter, ShownStoredDate(d.contractual));
        data.setTextMatrix(row, 9, d.contractual);
        cell(3, FlexGrid::AlignRightCenter, FormatNumber(d.balance, kQuantityPattern));
        cell(4, FlexGrid::AlignLeftCenter, d.customer);
        cell(5, FlexGrid::AlignLeftCenter, d.application);
        // Neither the sort table nor the report uses columns 6 and 7. Together with the order in
        // column 0 they identify the instalment a row stands for.
        data.setTextMatrix(row, 6, d.line);
        data.setTextMatrix(row, 7, d.instalment);
        // The balance is formatted twice from the same value: for reading in column 3 and as a
        // sort key here.
        data.setTextMatrix(row, 10, FormatNumber(d.balance, kQuantityKeyPattern));
        total_.add(d.balance);
    });
}

// Customer and application come before the balance on paper, although the balance is column 3 in
// the grid. The result counts the one line printed.
int frmGemQXPV::printRecord(ReportPage& page, const GridData& data, int row)
{
    page.printAt(1, data.textMatrix(row, 0));
    page.printAt(12, data.textMatrix(row, 1));
    page.printAt(23, data.textMatrix(row, 2));
    page.printAt(34, data.textMatrix(row, 4));
    page.printAt(65, data.textMatrix(row, 5));
    // The balance field starts at 140 and is 16 wide, so its last position is 140 + 16 - 1 = 155.
    PrintRightAligned(page, 140, 16, data.textMatrix(row, 3));
    page.endLine();
    return 1;
}
