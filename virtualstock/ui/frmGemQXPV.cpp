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

// The statement's columns, in its order.
enum { Pedido, PvDataPrev, DataContr, PvSaldo, TipoCli, Cliente, NomeCliente, PvAplicacao, PvLinha, Parcela };

const QString kPvQuantityPattern = QStringLiteral("###,##0.000");
const QString kPvQuantityKeyPattern = QStringLiteral("#####0.000");

ItemDetailDesign PvDesign()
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

frmGemQXPV::frmGemQXPV() : OpenBalanceDetailScreen(PvDesign(), PvSaldo) {}

QString frmGemQXPV::statement(const QString& item) const { return SalesOrderDeliveriesSql(CompanyCode, unit(), item); }

void frmGemQXPV::writeRow(const DbReader& r, GridData& data, GridFitter& fitter, int row)
{
    const auto cell = [&](int col, int alignment, const QString& text) {
        fitter.fit(row, col, alignment, text);
        data.setTextMatrix(row, col, text);
    };
    cell(0, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(r.textView(Pedido)).toString());
    const QStringView expected = r.textView(PvDataPrev);
    cell(1, FlexGrid::AlignCenterCenter, ShownStoredDate(expected));
    data.setTextMatrix(row, 8, expected);
    const QStringView contractual = r.textView(DataContr);
    cell(2, FlexGrid::AlignCenterCenter, ShownStoredDate(contractual));
    data.setTextMatrix(row, 9, contractual);
    cell(3, FlexGrid::AlignRightCenter, FormatNumber(balance_, kPvQuantityPattern));
    cell(4, FlexGrid::AlignLeftCenter,
         WithoutTrailingBlanks(r.text(TipoCli) + u' ' + r.text(Cliente) + QStringLiteral(" - ") + r.text(NomeCliente)));
    cell(5, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(r.textView(PvAplicacao)).toString());
    data.setTextMatrix(row, 6, r.textView(PvLinha));
    data.setTextMatrix(row, 7, r.textView(Parcela));
    data.setTextMatrix(row, 10, FormatNumber(balance_, kPvQuantityKeyPattern));
    total_.add(balance_);
}

int frmGemQXPV::printRecord(ReportPage& page, const GridData& data, int row)
{
    page.printAt(1, data.textMatrix(row, 0));
    page.printAt(12, data.textMatrix(row, 1));
    page.printAt(23, data.textMatrix(row, 2));
    page.printAt(34, data.textMatrix(row, 4));
    page.printAt(65, data.textMatrix(row, 5));
    PrintRightAligned(page, 140, 16, data.textMatrix(row, 3));
    page.endLine();
    return 1;
}
