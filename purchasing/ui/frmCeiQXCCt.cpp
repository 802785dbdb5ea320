/*
 * Lists the quotations of one item, one grid row each, and prints them as records of varying
 * length. fill() reads the additional-value catalogue and the units first, then streams the
 * quotations into the grid. Columns 0 to 23 are for reading, and from 24 on the cells hold plainer
 * copies of dates and numbers to sort by. sortFor() and printRecord() use the same column numbers,
 * so a column moved in fill() has to move in them too. The printing works from the grid's cells
 * and does not query again.
 */
#include "purchasing/ui/frmCeiQXCCt.h"

#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PrintPage.h"

#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// These are the titles of columns 0 to 10. The ten after them come from the catalogue, and fill()
// sets the last three itself.
const char* const kTitles[11] = {"Tipo",  "Código", "Fornecedor", "Data Cotação",  "Prazo Ent.(dias)", "Quantidade",
                                 "U/M",   "Moeda",  "Valor",      "Valor a Vista", "Valor a Prazo"};

// Lead days are centred; the quantity and the amounts, columns 8 to 20, are right-aligned so their
// decimals line up. Everything else is left-aligned.
int TitleAlignmentOf(int col)
{
    if (col == 4)
        return FlexGrid::AlignCenterCenter;
    if (col == 5 || (col >= 8 && col <= 20))
        return FlexGrid::AlignRightCenter;
    return FlexGrid::AlignLeftCenter;
}

// Cells follow their title except in column 3, where the date is centred under a left-aligned
// title.
int CellAlignmentOf(int col)
{
    if (col == 3)
        return FlexGrid::AlignCenterCenter;
    return TitleAlignmentOf(col);
}

// Turns a YYYYMMDD text into DD/MM/YYYY: "20240315" gives "15/03/2024". A text under eight
// characters, an empty one included, comes back unchanged.
QString QuoteDateShown(const QString& d) { return d.size() < 8 ? d : d.mid(6, 2) + u'/' + d.mid(4, 2) + u'/' + d.left(4); }
}  // namespace

frmCeiQXCCt::frmCeiQXCCt(const DrillDownHandOff& handOff) : ItemDetailFrame(QStringLiteral("frmCeiQXCCt"), handOff)
{
    setUpLayout();
    // The caption names the requisitions the quotations were asked for.
    setSessionCaption(QStringLiteral("Consulta Requisições de Compras"), CaptionCompany::First15OfName);
}

// Rebuilds the grid from nothing: titles first, then one row per quotation, each cell measured as
// it is written. The result is that of FillGridRows.
bool frmCeiQXCCt::fill()
{
    constexpr int kColumns = 41;
    FlexGrid* grid = grdconsulta;
    // The grid is cut down to its title row with nothing fixed; settleGrid() fixes that row again
    // once there are rows beneath it.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(1);
    grid->setCols(kColumns);
    ClearFormGridColWidths(1, this, kColumns);
    std::unique_ptr<GridFitter> fitter = std::make_unique<GridFitter>(1, this);
    // A blank title is written but not measured, so an additional value the catalogue does not
    // describe asks for no width.
    const auto title = [&](int c, const QString& text) {
        grid->setTextMatrix(0, c, text);
        if (!text.isEmpty())
            fitter->fit(0, c, TitleAlignmentOf(c), text);
    };
    for (int c = 0; c < 11; ++c)
        title(c, QString::fromUtf8(kTitles[c]));

    // The catalogue is read at every fill: a change shows at the next one.
    DbConnection& db = SessionDatabase();
    catalogue_ = ReadAdditionalValueCatalogue(db);
    // Catalogue entry n goes to column 11 + n, so entry 0 is in column 11 and entry 9 in column
    // 20.
    for (int n = 0; n < 10; ++n)
        title(11 + n, catalogue_[size_t(n)].title);
    // Column 21 holds the payment term's code and has no title of its own; the heading stands over
    // the description in column 22.
    title(21, QString());
    title(22, QStringLiteral("Cond. de Pagamento"));
    title(23, QStringLiteral("Item no Fornecedor"));
    fitter->finish();

    const QString item = itemCode();
    const QHash<QString, QString> units = ReadQuotationUnits(db, CompanyCode, unit(), item);
    QHash<QString, QString> terms;  // each payment term read once per fill
    // The quotations are read on a connection apart from the session's, which served the catalogue
    // and the units. It has to stay open until FillGridRows returns, because the row callback runs
    // during the read.
    const std::unique_ptr<DbConnection> own = OpenOwnConnection();
    GridData& data = grid->editData();
    const QString handedUnit = TChaveRel->text();
    const QString dateMask = QStringLiteral("99/99/9999");
    const QString days = QStringLiteral("###,###,##0");
    const QString qty = QStringLiteral("###,###,##0.000");
    const QString money = QStringLiteral("###,###,##0.00");
    // The key masks leave out the thousands grouping of the displayed ones, so that the cells can
    // be compared as numbers.
    const QString qtyKey = QStringLiteral("########0.000");
    const QString moneyKey = QStringLiteral("########0.00");
    return FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
        return ReadItemQuotations(*own, CompanyCode, unit(), item, [&](const ItemQuotationRow& q) {
            const int row = nextRow();
            // The fitter is looked up again for every row, since FillGridRows receives the pointer
            // itself and not just the object behind it.
            GridFitter& fit = *fitter;
            // The cell keeps the text as given, but its width is measured without trailing blanks,
            // so padded database codes do not widen the column.
            const auto text = [&](int c, const QString& v) {
                data.setTextMatrix(row, c, v);
                fit.fit(row, c, CellAlignmentOf(c), WithoutTrailingBlanks(v));
            };
            auto known = terms.constFind(q.paymentTerm);
            if (known == terms.cend())
                known = terms.insert(q.paymentTerm, GetPaymentTermDescription(q.paymentTerm, QStringLiteral("N")));
            // The key is built as type, bar, supplier, both without trailing blanks, and has to
            // match the keys ReadQuotationUnits made. A supplier with no entry gets the unit
            // handed over by the calling screen.
            const QString unitShown = units.value(
                WithoutTrailingBlanks(q.supplierType) + u'|' + WithoutTrailingBlanks(q.supplier), handedUnit);
            const QuotationPrices prices = PricesOf(q.value, q.additional, catalogue_);

            text(0, q.supplierType);
            text(1, q.supplier);
            text(2, q.supplierName);
            data.setTextMatrix(row, 3, QuoteDateShown(q.quoted));
            // The mask is measured in place of the date, so the width does not depend on which
            // dates were read.
            fit.fit(row, 3, CellAlignmentOf(3), dateMask);
            data.setTextMatrix(row, 4, FormatNumber(q.lead, days));
            // The column is sized for three digits, whatever the lead time holds.
            fit.fit(row, 4, CellAlignmentOf(4), QStringLiteral("999"));
            text(5, FormatNumber(q.quantity, qty));
            text(6, unitShown);
            text(7, q.currency);
            text(8, FormatNumber(q.value, money));
            text(9, FormatNumber(prices.cash, money));
            text(10, FormatNumber(prices.term, money));
            // A value without a catalogue title leaves both its display cell and its sort cell
            // empty.
            for (int n = 0; n < 10; ++n) {
                if (catalogue_[size_t(n)].title.isEmpty())
                    continue;
                text(11 + n, FormatNumber(q.additional[size_t(n)], money));
                data.setTextMatrix(row, 30 + n, FormatNumber(q.additional[size_t(n)], moneyKey));
            }
            text(21, q.paymentTerm);
            text(22, known.value());
            text(23, q.supplierItem);
            // The date stays as YYYYMMDD here, where number order is date order: 20240315 comes
            // before 20240401, while "15/03/2024" would sort by day.
            data.setTextMatrix(row, 24, q.quoted);
            data.setTextMatrix(row, 25, FormatNumber(q.lead, days));
            data.setTextMatrix(row, 26, FormatNumber(q.quantity, qtyKey));
            data.setTextMatrix(row, 27, FormatNumber(q.value, moneyKey));
            data.setTextMatrix(row, 28, FormatNumber(prices.cash, moneyKey));
            data.setTextMatrix(row, 29, FormatNumber(prices.term, moneyKey));
        });
    });
}

// Needs at least one row below the titles, because it fixes row 0 and makes row 1 current.
void frmCeiQXCCt::settleGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    grid->setRow(1);
    grid->setCol(0);
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

// Text columns sort on themselves. Dates and numbers sort on their key column, with the second
// value true.
ItemDetailFrame::SortChoice frmCeiQXCCt::sortFor(int col) const
{
    switch (col) {
    case 0:
    case 1:
    case 2:
    case 6:
    case 7:
    case 21:
    case 22:
    case 23: return {col, false};
    case 3: return {24, true};
    case 4: return {25, true};
    case 5: return {26, true};
    default:
        // Amounts lie 19 columns before their keys: 8 goes to 27, 10 to 29, 11 to 30 and 20 to 39.
        if (col >= 8 && col <= 20)
            return {col + 19, true};
        return {};
    }
}

// Prints one quotation over as many lines as its additional values need. The count in lines is
// both input and output: each ended line adds one, and a page break sets it to what printHeader
// returns.
void frmCeiQXCCt::printRecord(ReportPage& page, const ReportLayout& layout, const GridData& d, int row, int& lines)
{
    const int linesPerPage = page.linesPerPage();
    const auto cell = [&](int c) { return d.textMatrix(row, c); };
    const auto title = [&](int c) { return d.textMatrix(0, c); };
    // A record may run onto a new page between its lines.
    const auto newPageIfFull = [&](int needed) {
        // The break comes as soon as the needed lines would reach the page length. With 60 lines a
        // page, 57 + 2 still prints and 58 + 2 starts a new page.
        if (lines + needed >= linesPerPage) {
            page.setReportFont();
            Printer().newPage();
            lines = page.printHeader(layout);
        }
    };
    const auto line = [&] {
        page.endLine();
        ++lines;
    };
    page.printAt(1, cell(1));
    page.printAt(8, cell(2));
    page.printAt(74, cell(3));
    page.printAt(85, RightAlign(cell(4), 3));
    page.printAt(89, RightAlign(cell(5), 15));
    page.printAt(105, cell(6));
    page.printAt(110, cell(7));
    page.printAt(116, RightAlign(cell(8), 12));
    page.printAt(130, RightAlign(cell(9), 12));
    page.printAt(144, RightAlign(cell(10), 12));
    line();
    // Two lines are reserved together, for the payment term and for the supplier's item code that
    // may follow it.
    newPageIfFull(2);
    page.printAt(1, QStringLiteral("CONDIÇÃO DE PAG."));
    page.printAt(18, cell(21));
    // With an additional value on the same line, the description is cut to 78 characters: from
    // position 21 it ends at 98, clear of the title at 100.
    if (!title(11).trimmed().isEmpty()) {
        page.printAt(21, cell(22).left(78));
        page.printAt(100, title(11));
        page.printAt(116, RightAlign(cell(11), 12));
    } else {
        page.printAt(21, cell(22));
    }
    line();
    // The line is printed when there is a second additional value to carry, even if the supplier's
    // item code is blank. Without that value it appears only for a code that is not blank.
    if (!title(12).trimmed().isEmpty()) {
        page.printAt(1, QStringLiteral("ITEM NO FORN."));
        page.printAt(18, cell(23));
        page.printAt(100, title(12));
        page.printAt(116, RightAlign(cell(12), 12));
        line();
    } else if (!cell(23).trimmed().isEmpty()) {
        page.printAt(1, QStringLiteral("ITEM NO FORN."));
        page.printAt(18, cell(23));
        line();
    }
    // The remaining additional values take a line each, so each one checks for room by itself.
    for (int c = 13; c <= 20; ++c) {
        if (title(c).trimmed().isEmpty())
            continue;
        newPageIfFull(1);
        page.printAt(100, title(c));
        page.printAt(116, RightAlign(cell(c), 12));
        line();
    }
    // A blank line closes the record and is counted like the others.
    line();
}

// Sends the grid in its current order to the report frame, and keeps a line count of its own
// because records differ in length.
void frmCeiQXCCt::print()
{
    ReportLayout layout;
    layout.menuItem = ChaveTela->text() == u"frmCeiQXRCs" ? MenuItemOfScreen(ChaveTela->text()) : QString();
    layout.title = QStringLiteral("COTAÇÕES DE: ") + WithoutTrailingBlanks(txtProduto->text()) +
                   QStringLiteral(" - ") + WithoutTrailingBlanks(lblDescricaoProduto->text()) +
                   QStringLiteral(" - VALORES ADICIONAIS DETALHADOS");
    layout.columnTitles = {QStringLiteral("CÓDIGO  FRONECEDOR                                                       "
                                          "DATA COTA  PRZ      QUANTIDADE U/M  MOEDA   VALOR COTA VALOR A VISTA "
                                          "VALOR A PRAZO")};
    layout.headerLines = 9;
    // This is only the room asked for before a record starts; printRecord() checks for the rest as
    // it goes.
    layout.recordLines = 2;
    // The frame breaks pages before a record as its own count says; this count follows
    // it and adds the breaks inside records, handing the frame the difference.
    int lines = 9999;
    PrintReport(this, layout, grdconsulta->data(), [&](ReportPage& page, const GridData& d, int row) {
        // The start value of 9999 makes this test true for the first record, which sets the count
        // to the header's 9 lines.
        if (lines + layout.recordLines >= page.linesPerPage())
            lines = layout.headerLines;
        const int start = lines;
        printRecord(page, layout, d, row, lines);
        // The difference turns negative when the record crossed a page. With 60 lines a page, a
        // record that starts at 57, breaks to a header of 9 lines and ends at 12 returns -45,
        // which brings a count of 57 to 12.
        return lines - start;
    });
    FocusFirstEnabled({cmdFim});
}
