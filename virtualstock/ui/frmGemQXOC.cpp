/*
 * Lists the purchase order instalments still to be delivered for one item, with their total
 * balance, as a variant of the open balance screen. The design record describes the columns and
 * sort keys, readRows writes each delivery into the grid and adds its balance to the inherited
 * total_, and printRecord lays a grid row out on the report. Clearing and showing the total are
 * left to the base classes. The column numbers are literals shared by all three parts, so they
 * have to change together.
 */
#include "virtualstock/ui/frmGemQXOC.h"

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

// Columns 0 to 6 are shown; the three untitled ones, 7 to 9, hold sort keys for the two dates and
// the balance.
ItemDetailDesign PurchaseOrderDeliveriesDesign()
{
    ItemDetailDesign d;
    d.name = QStringLiteral("frmGemQXOC");
    d.title = QStringLiteral("Entregas Previstas em Ordens de Compra");
    d.reportTitle = QStringLiteral("ENTREGAS PREVISTAS EM ORDENS DE COMPRA");
    d.gridHint = QStringLiteral("Consultando informações conforme parâmetros solicitados, selecione a coluna para "
                                "ordenação. F2-Copia seleção");
    d.columns = {{QStringLiteral("Tipo"), FlexGrid::AlignLeftCenter},
                 {QStringLiteral("Num. OC"), FlexGrid::AlignLeftCenter},
                 {QStringLiteral("Prevista"), FlexGrid::AlignCenterCenter},
                 {QStringLiteral("Necessidade"), FlexGrid::AlignCenterCenter},
                 {QStringLiteral("Saldo"), FlexGrid::AlignRightTop},
                 {QStringLiteral("Fornecedor"), FlexGrid::AlignLeftCenter},
                 {QStringLiteral("Aplicação"), FlexGrid::AlignLeftCenter},
                 {QString(), 0},
                 {QString(), 0},
                 {QString(), 0}};
    // Expected date, need date and balance (2, 3, 4) sort through 7, 8 and 9, because their shown
    // texts are formatted for reading. The other columns sort on what they show.
    d.sortTable = {{0, 0}, {1, 1}, {5, 5}, {6, 6}, {2, 7}, {3, 8}, {4, 9}};
    d.refusesBlankItem = true;
    d.reportColumnTitles = QStringLiteral(
        "TIPO NUM. OC    PREVISTA   NECESSIDADE FORNECEDOR                     APLICAÇÃO                             "
        "                                          SALDO");
    return d;
}

}  // namespace

frmGemQXOC::frmGemQXOC() : OpenBalanceDetailScreen(PurchaseOrderDeliveriesDesign()) {}

bool frmGemQXOC::readRows(const QString& item, GridData& data, GridFitter& fitter, const std::function<int()>& nextRow)
{
    return ReadPurchaseOrderDeliveries(SessionDatabase(), CompanyCode, unit(), item, [&](const PurchaseDeliveryRow& d) {
        const int row = nextRow();
        // Fits the width and writes the text from one argument, so a shown cell can't be measured
        // with a different text. The key columns bypass it and get no width.
        const auto cell = [&](int col, int alignment, const QString& text) {
            fitter.fit(row, col, alignment, text);
            data.setTextMatrix(row, col, text);
        };
        cell(0, FlexGrid::AlignLeftCenter, d.orderType);
        cell(1, FlexGrid::AlignLeftCenter, d.order);
        cell(2, FlexGrid::AlignCenterCenter, ShownStoredDate(d.expected));
        // The date is kept as stored, beside the display form in column 2, and serves as its sort
        // key.
        data.setTextMatrix(row, 7, d.expected);
        cell(3, FlexGrid::AlignCenterCenter, ShownStoredDate(d.need));
        data.setTextMatrix(row, 8, d.need);
        cell(4, FlexGrid::AlignRightCenter, FormatNumber(d.balance, kQuantityPattern));
        cell(5, FlexGrid::AlignLeftCenter, d.partner);
        cell(6, FlexGrid::AlignLeftCenter, d.application);
        data.setTextMatrix(row, 9, FormatNumber(d.balance, kQuantityKeyPattern));
        // Added once per row read, so the total covers the same rows as the grid.
        total_.add(d.balance);
    });
}

// Prints supplier and application before the balance, unlike the grid, where the balance is column
// 4 and comes first. The start positions match the title line of the design, for example 17 for
// PREVISTA and 40 for FORNECEDOR.
int frmGemQXOC::printRecord(ReportPage& page, const GridData& data, int row)
{
    page.printAt(1, data.textMatrix(row, 0));
    page.printAt(6, data.textMatrix(row, 1));
    page.printAt(17, data.textMatrix(row, 2));
    page.printAt(28, data.textMatrix(row, 3));
    page.printAt(40, data.textMatrix(row, 5));
    page.printAt(71, data.textMatrix(row, 6));
    PrintRightAligned(page, 140, 16, data.textMatrix(row, 4));
    page.endLine();
    return 1;
}
