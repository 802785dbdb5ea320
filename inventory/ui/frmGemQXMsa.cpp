/*
 * Queries, sorts, prints and exports the list of unapplied material. The consultar method hands
 * validateInput and fill to the frame's runQuery; fill turns the boxes into filters and writes
 * each row it reads into the grid. From then on the grid is the only store of the result: sorting,
 * the report and the export work on its cells and do not read the database again. A numeric sort
 * key for the stock travels with each row in a column that is not shown.
 */
#include "inventory/ui/frmGemQXMsa.h"

#include "common/CodeRanges.h"
#include "common/SessionValues.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/Format.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/StockAnalysis.h"

#include <QLineEdit>
#include <QPushButton>

namespace {
// Used both for measuring a title and for measuring the cells below it, so that the two agree.
int ShownAlignment(int col)
{
    return col == UnappliedCol::Stock ? FlexGrid::AlignRightCenter : FlexGrid::AlignLeftCenter;
}
}  // namespace

frmGemQXMsa::frmGemQXMsa()
    : InventoryQueryScreen(QStringLiteral("frmGemQXMsa"), QStringLiteral("mnuGemQXMsa"),
                           QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a coluna para "
                                          "ordenação. F2-Copia seleção"))
{
    // Must come first: the connections below need the boxes that this creates.
    setUpLayout();
    finishSetUp(QStringLiteral("Material sem Aplicação"));

    // Enter only moves the focus on; the ranges are compared when the query starts.
    OnEnter(txtProdutoFinal, [this] { txtProcedenciaInicial->setFocus(); });
    OnEnter(txtProcedenciaInicial, [this] { txtProcedenciaFinal->setFocus(); });
    OnEnter(txtProcedenciaFinal, [this] { txtDestinoInicial->setFocus(); });
    OnEnter(txtDestinoInicial, [this] { txtDestinoFinal->setFocus(); });
    // A disabled button cannot take the focus, so while the query button is off the focus goes to
    // cmdFim instead.
    OnEnter(txtDestinoFinal, [this] {
        if (cmdConsultar->isEnabled())
            cmdConsultar->setFocus();
        else
            cmdFim->setFocus();
    });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXMsa::gridClicked);
}

// Both ends of a range open the same chooser. False tells the caller that the control is not one
// of this screen's own boxes and that nothing was opened.
bool frmGemQXMsa::chooseOwn(QWidget* control)
{
    if (control == txtProcedenciaInicial || control == txtProcedenciaFinal)
        OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), StockProcedenciaChooserSql());
    else if (control == txtDestinoInicial || control == txtDestinoFinal)
        OpenCodeChooser(QStringLiteral("Selecione um Destino"), DestinationChooserSql());
    else
        return false;
    return true;
}

// All four boxes are settled before the first check, so a refused family or item range does not
// leave them unsettled. The && then keeps the second check from running, and from adding its own
// message, when the first has refused.
bool frmGemQXMsa::validateInput()
{
    const QString originFrom = settle(txtProcedenciaInicial, kOriginWidth);
    const QString originTo = settle(txtProcedenciaFinal, kOriginWidth);
    const QString destinationFrom = settle(txtDestinoInicial, kDestinationWidth);
    const QString destinationTo = settle(txtDestinoFinal, kDestinationWidth);
    return checkCodeRanges() &&
           RangeBoxesInOrder(this,
                             {{originFrom, originTo, kOriginRangeRefused, txtProcedenciaInicial},
                              {destinationFrom, destinationTo,
                               QStringLiteral("O Código do Destino inicial deverá ser menor ou igual a final. "
                                              "Verifique e corrija"),
                               txtDestinoInicial}},
                             RangeFocus::BoxOnly);
}

// Titles go in first, then the filters are taken from the boxes with the same widths that
// validateInput used, then the rows are read. The result is that of the read itself.
bool frmGemQXMsa::fill()
{
    prepareGrid(UnappliedCol::Count);
    const QString titles[UnappliedCol::Shown] = {
        QStringLiteral("Família"), QStringLiteral("Código do Item"), QStringLiteral("Descrição"),
        QStringLiteral("P"),       QStringLiteral("U/M"),            QStringLiteral("Qtd. Estoque"),
        QString(),                 QStringLiteral("Destino"),
    };
    for (int c = 0; c < UnappliedCol::Shown; ++c) {
        // The code column has no title: its width comes from the codes below it.
        if (!titles[c].isEmpty())
            FitFormGridCell(1, this, 0, c, ShownAlignment(c), titles[c]);
        grdconsulta->setTextMatrix(0, c, titles[c]);
    }

    UnappliedFilters filters;
    filters.family = familyRange();
    filters.item = itemRange();
    filters.origin = {SettledText(txtProcedenciaInicial, kOriginWidth), SettledText(txtProcedenciaFinal, kOriginWidth)};
    filters.destination = {SettledText(txtDestinoInicial, kDestinationWidth),
                           SettledText(txtDestinoFinal, kDestinationWidth)};
    DbConnection& source = DbDialect == u"SQLSERVER" ? KeptOwnConnection(own_) : SessionDatabase();
    DestinationNames names(
        [](const QString& code) { return GetCodeDescription(QStringLiteral("DEST"), code, QStringLiteral("A")); });

    GridFitter fitter(1, this);
    GridData& data = grdconsulta->editData();
    // Measures the text without its trailing blanks but stores it as it came: a code padded to 16
    // characters widens the column only by its visible part.
    const auto put = [&](int row, int col, QStringView text) {
        fitter.fit(row, col, ShownAlignment(col), WithoutTrailingBlanksView(text));
        data.setTextMatrix(row, col, text);
    };
    return ReadUnappliedMaterial(source, CompanyCode, unit(), filters, names, [&](const UnappliedRow& r) {
        const int n = data.addRow();
        put(n, UnappliedCol::Family, r.family);
        put(n, UnappliedCol::Item, r.item);
        put(n, UnappliedCol::Description, r.description);
        put(n, UnappliedCol::Origin, r.origin);
        put(n, UnappliedCol::UnitOfMeasure, r.unitOfMeasure);
        put(n, UnappliedCol::Stock, UnappliedStockText(r.stock));
        put(n, UnappliedCol::Destination, r.destination);
        // The pointer is followed without a test, so the read has to supply a name string for
        // every row, an empty one where there is nothing to show.
        put(n, UnappliedCol::DestinationName, *r.destinationName);
        // The key bypasses put because its column is not shown and needs no fitting. A row without
        // it could not be sorted by stock.
        data.setTextMatrix(n, UnappliedCol::StockKey, UnappliedStockKey(r.stock));
    });
}

void frmGemQXMsa::consultar()
{
    QueryFinish finish;
    // The name is the last column the user sees; the stock key must stay outside the shown
    // columns.
    finish.stretchColumn = UnappliedCol::DestinationName;
    finish.lastShownColumn = UnappliedCol::DestinationName;
    runQuery([this] { return validateInput(); }, [this] { return fill(); }, finish);
}

// Sorts only on a click in the title row, and only while the grid has exactly one fixed row. The
// stock column is sorted as numbers on its hidden key, since as text "10" would come before "9".
// The one toggle is shared by all columns.
void frmGemQXMsa::gridClicked(int row, int col)
{
    if (row != 0 || grdconsulta->fixedRows() != 1)
        return;
    if (col == UnappliedCol::Stock)
        SortListGrid(grdconsulta, UnappliedCol::StockKey, TitleSort::Number, sortToggle_);
    else if (col >= 0 && col < UnappliedCol::Shown)
        SortListGrid(grdconsulta, col, TitleSort::Text, sortToggle_);
}

// Returns the number of lines written, which must equal the recordLines given in imprimir. The
// print positions belong to the title line there: the stock, right-aligned in 17 from position
// 118, ends at 134, just where its title of 12 characters from 123 ends.
int frmGemQXMsa::printRow(ReportPage& page, const GridData& data, int row)
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    page.printAt(1, cell(UnappliedCol::Family));
    page.printAt(12, cell(UnappliedCol::Item));
    page.printAt(29, cell(UnappliedCol::Description));
    page.printAt(85, cell(UnappliedCol::Origin));
    page.printAt(87, cell(UnappliedCol::Destination));
    page.printAt(90, cell(UnappliedCol::DestinationName));
    page.printAt(111, cell(UnappliedCol::UnitOfMeasure));
    page.printAt(118, RightAlign(cell(UnappliedCol::Stock), 17));
    page.endLine();
    return 1;
}

void frmGemQXMsa::imprimir()
{
    ReportLayout layout;
    layout.menuItem = menuItem();
    layout.title = QStringLiteral("MATERIAL SEM APLICAÇÃO ");
    layout.filterLines = {{
        {1, familyFilterText()},
        {50, itemFilterText()},
        {108, QStringLiteral("PROCEDÊNCIA DE: ") + SettledText(txtProcedenciaInicial, kOriginWidth) +
                  QStringLiteral(" ATÉ ") + SettledText(txtProcedenciaFinal, kOriginWidth) + u' '},
        {133, QStringLiteral("DESTINO DE: ") + SettledText(txtDestinoInicial, kDestinationWidth) +
                  QStringLiteral(" ATÉ ") + SettledText(txtDestinoFinal, kDestinationWidth) + u' '},
    }};
    layout.columnTitles = {TitleLine({{1, QStringLiteral("FAMÍLIA")},
                                      {12, QStringLiteral("CÓDIGO DE ITEM")},
                                      {29, QStringLiteral("DESCRIÇÃO")},
                                      {85, QStringLiteral("P")},
                                      {87, QStringLiteral("DESTINO")},
                                      {111, QStringLiteral("U/M")},
                                      {123, QStringLiteral("QTD. ESTOQUE")}})};
    // Counts the title lines too: this report has one and needs 9, while the obsolescence report
    // has two or three and needs 10 or 11. Adding a title line means raising this.
    layout.headerLines = 9;
    layout.recordLines = 1;
    PrintReport(this, layout, grdconsulta->data(), &printRow);
}

void frmGemQXMsa::geraArq() { exportGrid(2); }

// Puts this screen's own ranges back to the same open state that setUpLayout gives them, through
// the same constants for the final ends.
void frmGemQXMsa::limpar()
{
    clearQuery([this] {
        txtProcedenciaInicial->clear();
        txtProcedenciaFinal->setText(kOriginLast);
        txtDestinoInicial->clear();
        txtDestinoFinal->setText(kDestinationLast);
    });
}
