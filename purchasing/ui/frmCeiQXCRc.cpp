/*
 * Lists the open requisition instalments of one item, adds up their balances and prints the list.
 * fill() has each row turned into cells in the OpenInstalmentCol order and adds the same typed row
 * to the total. Columns 0 to 7 are shown and 8 to 11 serve sorting, a split that sortFor() relies
 * on. print() takes its lines from the grid, so they follow the order on the screen.
 */
#include "purchasing/ui/frmCeiQXCRc.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/ItemRequisitionDetail.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>

namespace {
// Serves titles and cells alike: the two dates and the unit are centred, and the two quantities
// are right-aligned.
int AlignmentOf(int col)
{
    switch (col) {
    case 2:
    case 5:
    case 6: return FlexGrid::AlignCenterCenter;
    case 3:
    case 4: return FlexGrid::AlignRightCenter;
    default: return FlexGrid::AlignLeftCenter;
    }
}
}  // namespace

// setUpLayout() has to come first, since it creates the total's label, and it also sets the size
// the window has when it is placed.
frmCeiQXCRc::frmCeiQXCRc(const DrillDownHandOff& handOff) : ItemDetailFrame(QStringLiteral("frmCeiQXCRc"), handOff)
{
    setUpLayout();
    lblTotalSaldo->setText(QStringLiteral("0"));
    setSessionCaption(QStringLiteral("Requisições de Compras"), CaptionCompany::First15OfName);
    PlaceOnScreen(this, 4, 4);
}

// Rebuilds the titles, the rows and the total in one pass over the instalments, and returns the
// result of FillGridRows.
bool frmCeiQXCRc::fill()
{
    constexpr int kColumns = 12;
    static const char* const kTitles[8] = {"RC",   "Parc.",      "Necessidade", "Qtd. Requerida", "Qtd. Atendida",
                                           "U.M.", "Efetivação", "Aplicação"};
    // Clears the previous total, so it does not stand beside rows that are still being read.
    lblTotalSaldo->setText(QStringLiteral("0"));
    FlexGrid* grid = grdconsulta;
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(kColumns);
    ClearFormGridColWidths(1, this, kColumns);
    std::unique_ptr<GridFitter> fitter = std::make_unique<GridFitter>(1, this);
    for (int c = 0; c < 8; ++c) {
        const QString title = QString::fromUtf8(kTitles[c]);
        grid->setTextMatrix(0, c, title);
        fitter->fit(0, c, AlignmentOf(c), title);
    }
    fitter->finish();

    ItemOpenInstalmentsTotal total;
    // The guard writes the total on every way out of the method, also when no row came or the read
    // threw; it then shows the sum of the rows read so far. The total is declared before the guard
    // so that it still exists when the guard runs.
    const auto showTotal = qScopeGuard([&] { lblTotalSaldo->setText(ItemOpenInstalmentsTotalText(total)); });
    GridData& data = grid->editData();
    const QString dateMask = QStringLiteral("99/99/9999");
    // One set of cells is reused for every row, so ItemOpenInstalmentCells must set each of them
    // or the previous row's text would remain.
    QString cells[OpenInstalmentCol::Count];
    return FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
        return ReadItemOpenInstalments(
            SessionDatabase(), CompanyCode, unit(), itemCode(), [&](const ItemOpenInstalmentRow& typed) {
                using namespace OpenInstalmentCol;
                const int row = nextRow();
                ItemOpenInstalmentCells(typed, cells);
                GridFitter& fit = *fitter;
                // All the columns are written, sort keys included, but the next loop measures only
                // the shown ones.
                for (int c = 0; c < Count; ++c)
                    data.setTextMatrix(row, c, cells[c]);
                // The dates are as wide as their mask, whatever the rows hold.
                for (int c = 0; c < OpenInstalmentCol::Shown; ++c)
                    fit.fit(row, c, AlignmentOf(c),
                            c == Needed || c == Effective ? QStringView(dateMask)
                                                          : WithoutTrailingBlanksView(cells[c]));
                // The sum uses the typed row and not the formatted cells, so display formats do
                // not affect it.
                total.add(typed);
            });
    });
}

// Needs a data row, as row 1 becomes current. The requisition and instalment columns are fixed and
// stay in view while the rest scrolls sideways.
void frmCeiQXCRc::settleGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setFixedRows(1);
    grid->setFixedCols(2);
    grid->setRow(1);
    grid->setCol(0);
    grid->setEnabled(true);
    grid->setVisible(true);
}

// The text columns sort on themselves. The dates in 2 and 6 and the quantities in 3 and 4 use
// their keys in 8 to 11, and any other column gives an empty choice.
ItemDetailFrame::SortChoice frmCeiQXCRc::sortFor(int col) const
{
    switch (col) {
    case 0:
    case 1:
    case 5:
    case 7: return {col, false};
    case 2: return {8, true};
    case 3: return {9, true};
    case 4: return {10, true};
    case 6: return {11, true};
    default: return {};
    }
}

// Prints one instalment at the positions the column titles in print() assume. The return value is
// the number of lines used and has to agree with recordLines there.
int frmCeiQXCRc::printRow(ReportPage& page, const GridData& d, int row) const
{
    const auto cell = [&](int c) { return d.textMatrix(row, c); };
    page.printAt(1, cell(0));
    page.printAt(12, cell(1));
    page.printAt(18, cell(2));
    // Sixteen characters from position 31 end at 46, which leaves a gap before the next quantity
    // at 48.
    page.printAt(31, RightAlign(cell(3), 16));
    page.printAt(48, RightAlign(cell(4), 16));
    page.printAt(65, cell(5));
    page.printAt(71, cell(6));
    page.printAt(82, cell(7));
    page.endLine();
    return 1;
}

void frmCeiQXCRc::print()
{
    ReportLayout layout;
    // The report carries a menu item only when the list was opened from that screen; otherwise it
    // stays empty.
    layout.menuItem = ChaveTela->text() == u"frmCeiQXRCs" ? MenuItemOfScreen(ChaveTela->text()) : QString();
    layout.title = QStringLiteral("REQUISIÇÕES DE COMPRA");
    layout.filterLines = {{{1, QStringLiteral("ITEM : ") + txtProduto->text() + u' ' + lblDescricaoProduto->text()}}};
    layout.columnTitles = {
        QStringLiteral("RC         PARC. NECESSIDADE    QTD. REQUERIDA    QTD. ATENDIDA U/M   EFETIVAÇÃO APLICAÇÃO")
            .leftJustified(155, u' ')};
    layout.headerLines = 9;
    layout.recordLines = 1;
    PrintReport(this, layout, grdconsulta->data(),
                [this](ReportPage& page, const GridData& d, int row) { return printRow(page, d, row); });
    FocusFirstEnabled({cmdFim});
}
