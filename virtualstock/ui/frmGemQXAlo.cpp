/*
 * Shows, totals and prints the allocation lines of one item on top of the shared item detail
 * screen. A design record fixes captions, columns, sorting and child screens; the reader then
 * fills the grid rows and adds each one to a running sum. The labels show that sum, and the
 * printed closing reads the labels back, so the totals must be shown before the closing prints.
 * Design, reader and printer address columns by bare numbers, which have to agree.
 */
#include "virtualstock/ui/frmGemQXAlo.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "virtualstock/ItemDetails.h"
#include "virtualstock/ui/ProjectedStockGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

ItemDetailDesign AllocationsDesign()
{
    ItemDetailDesign d;
    d.name = QStringLiteral("frmGemQXAlo");
    d.title = QStringLiteral("Alocações do Item");
    d.reportTitle = QStringLiteral("ALOCAÇÕES DO ITEM ");
    d.gridHint = QStringLiteral("Selecione o registro para alteração da data de início da OP, selecione a coluna para "
                                "ordenação. F2-Copia seleção");
    // Fifteen columns, 0 to 14, whose positions are the numbers used in readRows and printRecord.
    // Those without a title still carry data: 1, 2 and 5 are printed, and 11 to 14 are sort keys.
    // Inserting a column shifts everything after it.
    d.columns = {{QStringLiteral("Num. OP"), FlexGrid::AlignLeftCenter},
                 {QString(), 0},
                 {QString(), 0},
                 {QStringLiteral("Aplicação"), FlexGrid::AlignLeftCenter},
                 {QStringLiteral("Início"), FlexGrid::AlignCenterCenter},
                 {QString(), 0},
                 {QStringLiteral("Qtd. Requisitada"), FlexGrid::AlignRightTop},
                 {QStringLiteral("Qtd. Atendida"), FlexGrid::AlignRightTop},
                 {QStringLiteral("Saldo"), FlexGrid::AlignRightTop},
                 {QStringLiteral("Item"), FlexGrid::AlignLeftCenter},
                 {QStringLiteral("Descrição"), FlexGrid::AlignLeftCenter},
                 {QString(), 0},
                 {QString(), 0},
                 {QString(), 0},
                 {QString(), 0}};
    // Each pair names a shown column and the column that orders it. Text columns order themselves,
    // while the start date in 4 uses the stored date in 11 and the quantities in 6, 7 and 8 use
    // the key texts in 12, 13 and 14.
    d.sortTable = {{0, 0}, {3, 3}, {9, 9}, {10, 10}, {4, 11}, {6, 12}, {7, 13}, {8, 14}};
    d.refusesBlankItem = true;
    d.escapeCloses = false;
    d.reportColumnTitles = QStringLiteral(
        "NUM. OP    L LN  APLICAÇÃO        INÍCIO    EFETIVAÇÃO                                                   "
        "QTD. REQUISITADA    QTD. ATENDIDA            SALDO");
    // Must equal the number of lines printRecord ends and returns.
    d.recordLines = 2;
    // A blank line and the "TOTAL GERAL" line.
    d.closingLinesNeeded = 2;
    d.rowChild = QStringLiteral("frmGemQXOpsA");
    d.rangeChild = QStringLiteral("frmGemQXOpFx");
    d.rangeHint = QStringLiteral("Atualizar datas de início da OPs por faixa.");
    return d;
}

}  // namespace

frmGemQXAlo::frmGemQXAlo() : ItemDetailScreen(AllocationsDesign())
{
    // The labels have to exist before they go into the grid layout, and that layout before
    // finishSetUp takes it as the screen's totals row.
    lblTotalRequisitada = TotalLabel(this, u"lblTotalRequisitada");
    lblTotalAtendida = TotalLabel(this, u"lblTotalAtendida");
    lblTotalSaldo = TotalLabel(this, u"lblTotalSaldo");
    auto* grid = new QGridLayout;
    grid->addWidget(NamedLabel(this, u"Label3", QStringLiteral("Requisitada")), 0, 1);
    grid->addWidget(NamedLabel(this, u"Label6", QStringLiteral("Atendida")), 0, 2);
    grid->addWidget(NamedLabel(this, u"Label5", QStringLiteral("Saldo")), 0, 3);
    grid->addWidget(NamedLabel(this, u"Label1", QStringLiteral("Total")), 1, 0);
    grid->addWidget(lblTotalRequisitada, 1, 1);
    grid->addWidget(lblTotalAtendida, 1, 2);
    grid->addWidget(lblTotalSaldo, 1, 3);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addLayout(grid);
    finishSetUp(totals);
}

void frmGemQXAlo::clearTotals()
{
    for (QLabel* l : {lblTotalRequisitada, lblTotalAtendida, lblTotalSaldo})
        l->setText(QStringLiteral("0"));
    // The sum is reset together with the labels; otherwise the next query would add its rows to
    // those of the previous one.
    totals_ = AllocationTotals();
}

bool frmGemQXAlo::readRows(const QString& item, GridData& data, GridFitter& fitter, const std::function<int()>& nextRow)
{
    return ReadItemAllocations(SessionDatabase(), CompanyCode, unit(), item, [&](const AllocationRow& a) {
        const int row = nextRow();
        // Writes the text and also measures it for the column fit. Columns without a title are
        // written directly instead, so their contents do not take part in the fit.
        const auto cell = [&](int col, int alignment, const QString& text) {
            fitter.fit(row, col, alignment, text);
            data.setTextMatrix(row, col, text);
        };
        cell(0, FlexGrid::AlignLeftCenter, a.order);
        data.setTextMatrix(row, 1, a.list);
        data.setTextMatrix(row, 2, a.line);
        cell(3, FlexGrid::AlignLeftCenter, a.application);
        cell(4, FlexGrid::AlignCenterCenter, ShownStoredDate(a.start));
        // The date as stored, kept beside its shown form in column 4 because sorting by that
        // column goes through 11.
        data.setTextMatrix(row, 11, a.start);
        data.setTextMatrix(row, 5, ShownStoredDate(a.effective));
        cell(6, FlexGrid::AlignRightCenter, FormatNumber(a.requested, kQuantityPattern));
        cell(7, FlexGrid::AlignRightCenter, FormatNumber(a.issued, kQuantityPattern));
        cell(8, FlexGrid::AlignRightCenter, FormatNumber(a.balance, kQuantityPattern));
        cell(9, FlexGrid::AlignLeftCenter, a.itemMade);
        cell(10, FlexGrid::AlignLeftCenter, a.itemDescription);
        // The same three quantities again in the key pattern, in the order the sort table expects:
        // requested, issued, balance.
        data.setTextMatrix(row, 12, FormatNumber(a.requested, kQuantityKeyPattern));
        data.setTextMatrix(row, 13, FormatNumber(a.issued, kQuantityKeyPattern));
        data.setTextMatrix(row, 14, FormatNumber(a.balance, kQuantityKeyPattern));
        // Adds the record's own numbers, not the formatted cell texts, so the totals do not depend
        // on the display pattern.
        totals_.add(a.requested, a.issued, a.balance);
    });
}

void frmGemQXAlo::showTotals()
{
    // The cells come back in the order requested, issued, balance, and three of them are needed
    // here.
    const QStringList cells = AllocationTotalsCells(totals_);
    lblTotalRequisitada->setText(cells[0]);
    lblTotalAtendida->setText(cells[1]);
    lblTotalSaldo->setText(cells[2]);
}

int frmGemQXAlo::printRecord(ReportPage& page, const GridData& data, int row)
{
    page.printAt(1, data.textMatrix(row, 0));
    page.printAt(12, data.textMatrix(row, 1));
    page.printAt(14, data.textMatrix(row, 2));
    page.printAt(18, data.textMatrix(row, 3));
    page.printAt(34, data.textMatrix(row, 4));
    page.printAt(45, data.textMatrix(row, 5));
    // Start column and width: 106 with 16 covers 106 to 121, 123 covers 123 to 138 and 140 covers
    // 140 to 155. The headings in reportColumnTitles end at the same columns, so move both
    // together.
    PrintRightAligned(page, 106, 16, data.textMatrix(row, 6));
    PrintRightAligned(page, 123, 16, data.textMatrix(row, 7));
    PrintRightAligned(page, 140, 16, data.textMatrix(row, 8));
    page.endLine();
    page.printAt(12, data.textMatrix(row, 9));
    page.printAt(29, data.textMatrix(row, 10));
    page.endLine();
    return 2;
}

// Takes the totals from the labels, so paper and screen show the same texts, set under the same
// three columns as the records. The count returned matches closingLinesNeeded.
int frmGemQXAlo::printClosing(ReportPage& page)
{
    page.endLine();
    page.printAt(1, QStringLiteral("TOTAL GERAL"));
    PrintRightAligned(page, 106, 16, lblTotalRequisitada->text());
    PrintRightAligned(page, 123, 16, lblTotalAtendida->text());
    PrintRightAligned(page, 140, 16, lblTotalSaldo->text());
    page.endLine();
    return 2;
}
