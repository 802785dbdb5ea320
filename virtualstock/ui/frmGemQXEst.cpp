/*
 * Fills, totals and prints the list of one item's stock by location on top of the shared item
 * detail screen. A design record gives the base class the captions, columns, sort keys and report
 * titles, and the overrides supply what is particular to this list. A query has to run
 * clearTotals, then readRows, which adds each row to totals_ while it writes the grid, then
 * showTotals, which turns the sums into label texts. The printed closing takes those label texts
 * and not the sums, so the report repeats what the screen shows.
 */
#include "virtualstock/ui/frmGemQXEst.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "virtualstock/ui/ProjectedStockGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Shared by the four total labels, and through their texts by the closing lines of the report.
const QString kTotalPattern = QStringLiteral("#,###,##0.000");

// Use, block and active columns are as wide as their longest possible text (or their
// title), whatever the rows hold.
const QString kUseWidth = QStringLiteral(" Indefinido ");
const QString kBlockWidth = QStringLiteral(" Bloqueado ");
const QString kActiveWidth = QStringLiteral(" X ");

// The position of an entry in the column list is the column number that the sort table, readRows
// and printRecord use as a literal. Inserting or moving a column means changing all of them
// together.
ItemDetailDesign StockByLocationDesign()
{
    ItemDetailDesign d;
    d.name = QStringLiteral("frmGemQXEst");
    d.title = QStringLiteral("Estoque por Localização");
    d.reportTitle = QStringLiteral("ESTOQUE POR LOCALIZAÇÃO");
    d.gridHint = QStringLiteral("Selecione a coluna para ordenação. F2-Copia seleção");
    d.columns = {{QStringLiteral("Localização"), FlexGrid::AlignLeftCenter},
                 {QStringLiteral("Quantidade"), FlexGrid::AlignRightTop},
                 {QStringLiteral("Uso"), FlexGrid::AlignCenterCenter},
                 {QStringLiteral("Consumo"), FlexGrid::AlignCenterCenter},
                 {QStringLiteral("Ativa"), FlexGrid::AlignCenterCenter},
                 {QStringLiteral("Descrição"), FlexGrid::AlignLeftCenter},
                 {QString(), 0}};
    // Each pair is a shown column and the column that holds its sort key. Quantity, column 1,
    // sorts through the untitled column 6, which has the same number without thousands separators;
    // the others sort on their own text.
    d.sortTable = {{0, 0}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {1, 6}};
    d.reportColumnTitles = QStringLiteral(
        "LOCALIZAÇÃO                                                                                 USO        "
        "CONSUMO    ATIVA                          QUANTIDADE");
    // A blank line and the four totals.
    d.closingLinesNeeded = 6;
    return d;
}

}  // namespace

frmGemQXEst::frmGemQXEst() : ItemDetailScreen(StockByLocationDesign())
{
    lblTotalemEstq = TotalLabel(this, u"lblTotalemEstq");
    lblTotalInativo = TotalLabel(this, u"lblTotalInativo");
    lblTotalBloqueado = TotalLabel(this, u"lblTotalBloqueado");
    // The object name keeps the accents that the member's name drops, so a search by name needs
    // the accented form.
    lblTotalemExpedicao = TotalLabel(this, u"lblTotalemExpedição");
    auto* grid = new QGridLayout;
    grid->addWidget(NamedLabel(this, u"Label5", QStringLiteral("Disponível")), 0, 0);
    grid->addWidget(NamedLabel(this, u"Label1", QStringLiteral("Inativo")), 0, 1);
    grid->addWidget(NamedLabel(this, u"Label3", QStringLiteral("Bloqueado")), 0, 2);
    grid->addWidget(NamedLabel(this, u"Label7", QStringLiteral("Em Expedição")), 0, 3);
    grid->addWidget(lblTotalemEstq, 1, 0);
    grid->addWidget(lblTotalInativo, 1, 1);
    grid->addWidget(lblTotalBloqueado, 1, 2);
    grid->addWidget(lblTotalemExpedicao, 1, 3);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addLayout(grid);
    // Comes last because it receives the finished totals layout; the stretch added first pushes
    // the four totals to the right.
    finishSetUp(totals);
}

// Resets both the labels and the sums. Since readRows only adds, sums left from an earlier query
// would be counted again in the next one.
void frmGemQXEst::clearTotals()
{
    for (QLabel* l : {lblTotalemEstq, lblTotalInativo, lblTotalBloqueado, lblTotalemExpedicao})
        l->setText(QStringLiteral("0"));
    totals_ = LocationTotals();
}

// Runs the callback for each location row and returns the reader's own result. Each row is
// numbered by nextRow, which is called once per record, before any cell is written.
bool frmGemQXEst::readRows(const QString& item, GridData& data, GridFitter& fitter, const std::function<int()>& nextRow)
{
    const QString quantityPattern = QStringLiteral("##,###,##0.000");
    const QString quantityKeyPattern = QStringLiteral("#######0.000");
    return ReadStockByLocation(SessionDatabase(), CompanyCode, unit(), item, [&](const LocationStockRow& l) {
        const int row = nextRow();
        totals_.add(l.quantity, l.use, l.block, l.status);
        fitter.fit(row, 0, FlexGrid::AlignLeftCenter, l.location);
        data.setTextMatrix(row, 0, l.location);
        const QString shown = FormatNumber(l.quantity, quantityPattern);
        fitter.fit(row, 1, FlexGrid::AlignRightCenter, shown);
        data.setTextMatrix(row, 1, shown);
        // Columns 2 to 4 are fitted to constant texts, so their width doesn't depend on which uses
        // and blocks the rows happen to have.
        fitter.fit(row, 2, FlexGrid::AlignCenterCenter, kUseWidth);
        data.setTextMatrix(row, 2, LocationUse(l.use));
        fitter.fit(row, 3, FlexGrid::AlignCenterCenter, kBlockWidth);
        data.setTextMatrix(row, 3, LocationBlock(l.block));
        fitter.fit(row, 4, FlexGrid::AlignCenterCenter, kActiveWidth);
        data.setTextMatrix(row, 4, LocationActive(l.status));
        fitter.fit(row, 5, FlexGrid::AlignLeftCenter, l.description);
        data.setTextMatrix(row, 5, l.description);
        // The sort key is written without fitting a width. A quantity of 1234.5 gets a thousands
        // separator in column 1 and none here.
        data.setTextMatrix(row, 6, FormatNumber(l.quantity, quantityKeyPattern));
    });
}

// The available total is computed by a method of the totals, while the other three are read
// directly as sums.
void frmGemQXEst::showTotals()
{
    lblTotalemEstq->setText(FormatNumber(totals_.available(), kTotalPattern));
    lblTotalInativo->setText(FormatNumber(totals_.inactive, kTotalPattern));
    lblTotalBloqueado->setText(FormatNumber(totals_.blocked, kTotalPattern));
    lblTotalemExpedicao->setText(FormatNumber(totals_.shipping, kTotalPattern));
}

// The description goes at position 12, right after the location, under no title of its own. The
// result is the number of lines printed, here one.
int frmGemQXEst::printRecord(ReportPage& page, const GridData& data, int row)
{
    page.printAt(1, data.textMatrix(row, 0));
    page.printAt(12, data.textMatrix(row, 5));
    page.printAt(93, data.textMatrix(row, 2));
    page.printAt(104, data.textMatrix(row, 3));
    page.printAt(117, data.textMatrix(row, 4));
    // The field starts at 139 and is 17 wide, so it ends at 139 + 17 - 1 = 155, the end of the
    // QUANTIDADE title.
    PrintRightAligned(page, 139, 17, data.textMatrix(row, 1));
    page.endLine();
    return 1;
}

// Needs showTotals to have run: before it the labels still hold the "0" of clearTotals, and that
// would be printed.
int frmGemQXEst::printClosing(ReportPage& page)
{
    page.endLine();
    // The report order is available, blocked, shipping, inactive, which isn't the order on the
    // screen.
    const std::pair<const char*, QLabel*> lines[] = {{"DISPONÍVEL", lblTotalemEstq},
                                                     {"BLOQUEADO", lblTotalBloqueado},
                                                     {"EM EXPEDIÇÃO", lblTotalemExpedicao},
                                                     {"INATIVO", lblTotalInativo}};
    for (const auto& [caption, total] : lines) {
        // The captions are narrow literals with accented letters, so they are decoded as UTF-8 to
        // print Í, Ç and Ã as single characters.
        page.printAt(117, QString::fromUtf8(caption));
        PrintRightAligned(page, 139, 17, total->text().trimmed());
        page.endLine();
    }
    // One blank line plus four totals, matching the five endLine calls above.
    return 5;
}
