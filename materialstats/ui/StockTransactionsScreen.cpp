/*
 * Shows stock transactions per code with eight amounts and a totals line, as two twin screens that
 * run the same code and differ in TransactionsBy and the texts chosen by it. consultar checks the
 * input, builds a TransactionsQuery and passes it to fill, which reads the rows into the result
 * grid, sums them on the way and has fillTotals lay the totals grid under it. The query is kept in
 * shown_, and imprimir prints from it and from the two grids without reading the database again.
 * Title clicks sort the grid in place, so the report follows the order on the screen.
 */
#include "materialstats/ui/StockTransactionsScreen.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "materialstats/StatsCommon.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The number of lines printRow ends for a record: two of amounts and one blank. The report layout
// counts on it, so the two change together.
constexpr int kRecordLines = 3;
constexpr int kTotalsLines = 2;

// What differs between the twins.
struct TwinTexts {
    const char* name;
    const char* menuItem;
    const char* title;
    const char* chooserTitle;
    const char* reportTitle;
    // Indexed by the chosen option, 0 to 2, in the order of optTipo.
    const char* suffixes[3];
    const char* filterLabel;
    const char* columnTitle;
    // The report column of the description, one blank after the code: a document code of 5 fills
    // columns 1 to 5, so 7; a location code of 10 fills 1 to 10, so 12.
    int descriptionColumn;
};

const TwinTexts& TwinTextsOf(TransactionsBy by)
{
    static const TwinTexts documents{
        "frmGemQXEstTtp",
        "mnuGemQXEstTtp",
        "Estatística de Transações de Estoque por Tipo de Movimento",
        "Selecione um Tipo de Documento",
        "ESTATISTICAS DE TRANSAÇÕES DE ESTOQUE POR TIPO DE MOVIMENTO",
        {" - CONSUMO", " - ENTRADAS", " - DEVOLUÇÃO"},
        "TIPO DE DOCUMENTO DE: ",
        "DOCUMENTO",
        7};
    static const TwinTexts locations{
        "frmGemQXEstTtl",
        "mnuGemQXEstTtl",
        "Estatística de Transações de Estoque por uso da Localização",
        "Selecione uma Localização",
        "ESTATISTICAS DE TRANSAÇÕES DE ESTOQUE POR USO DA LOCALIZAÇÃO",
        {" - GENÉRICO", " - PRODUÇÃO", " - EXPEDIÇÃO"},
        "LOCALIZAÇÃO DE: ",
        "LOCALIZAÇÃO",
        12};
    return by == TransactionsBy::Location ? locations : documents;
}

// The F2 list of the range boxes: the codes of the company and the default unit.
QString ChooserSql(TransactionsBy by, const QString& company, const QString& unit)
{
    return by == TransactionsBy::Location ? StatsLocationChooserSql(company, unit)
                                          : StatsDocumentChooserSql(company, unit);
}

}  // namespace

StockTransactionsScreen::StockTransactionsScreen(const QString& name, TransactionsBy by) : Screen(name), by_(by)
{
    // Put up for the time the screen builds itself and taken down by the restore at the end of the
    // constructor; the two calls have to stay paired.
    QApplication::setOverrideCursor(*BusyCursor());
    setEscapeCloses(false);
    // Comes before the rest, which uses the boxes, buttons and grids by their members.
    setUpLayout();

    optTipo[0]->setChecked(true);
    for (QRadioButton* o : optTipo) {
        // An empty hint clears the hint line when an option gets the focus, so no text of another
        // control stays there.
        OnPlainHintOf(o, [] { return QString(); });
        connect(o, &QRadioButton::clicked, this, [this] { optionClicked(); });
        OnEnter(o, [this] { optionClicked(); });
    }
    // Enter only moves on: the range is checked when the query starts.
    OnEnter(txtInicial, [this] { txtFinal->setFocus(); });
    OnEnter(txtFinal, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    OnFocusHintOf(grdconsulta, [] { return kSortableGridHint; });
    OnPlainHint(grdconsultaT, QStringLiteral("F2-Copia seleção"));
    connect(grdconsulta, &FlexGrid::clicked, this, &StockTransactionsScreen::gridClicked);

    ConnectStatsCommands(this);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QString::fromUtf8(TwinTextsOf(by).title), CaptionCompany::First15OfName);
    // Read once: the F2 list and the queries use this unit for as long as the screen lives.
    unit_ = GetSystemUnit();
    QApplication::restoreOverrideCursor();
}

StockTransactionsScreen::~StockTransactionsScreen() = default;

frmGemQXEstTtp::frmGemQXEstTtp()
    : StockTransactionsScreen(QStringLiteral("frmGemQXEstTtp"), TransactionsBy::DocumentType)
{
}

frmGemQXEstTtl::frmGemQXEstTtl() : StockTransactionsScreen(QStringLiteral("frmGemQXEstTtl"), TransactionsBy::Location)
{
}

// Gives the index of the checked option, or -1 when none is checked; validateInput removes the -1
// case before a query is built.
int StockTransactionsScreen::option() const
{
    for (int i = 0; i < 3; ++i)
        if (optTipo[i]->isChecked())
            return i;
    return -1;
}

bool StockTransactionsScreen::previewKey(QWidget* control, QKeyEvent* k)
{
    // F2 in either range box opens the list of codes. The SQL is built at the key press, with the
    // company and unit of that moment.
    return HandleChooserKeys(control, k, {.menuItem = QString::fromLatin1(TwinTextsOf(by_).menuItem),
                                          .grids = {grdconsulta, grdconsultaT}, .choices =
        {{Qt::Key_F2, {txtInicial, txtFinal}, [this](QWidget*) {
              OpenCodeChooser(QString::fromUtf8(TwinTextsOf(by_).chooserTitle), ChooserSql(by_, CompanyCode, unit_));
          }}}});
}

void StockTransactionsScreen::optionClicked()
{
    // With a result on show a new option queries at once, so grid and option agree; otherwise the
    // focus goes to "&Consultar". setChecked emits no clicked signal, so the default set in
    // validateInput does not come through here.
    if (!validating())
        RequeryOrFocus(this, cmdConsultar);
}

// ---- The query ---------------------------------------------------------------------

bool StockTransactionsScreen::validateInput()
{
    if (!RangesInOrder(this, {{rangeOf(by_), txtInicial, txtFinal}}))
        return false;
    // Reached once the range has passed. It falls back to the first option, so the query gets a
    // value from 0 to 2.
    if (option() < 0)
        optTipo[0]->setChecked(true);
    return true;
}

void StockTransactionsScreen::consultar()
{
    RunStatsQuery(this, [this] { return validateInput(); }, [this] {
        // The month titles follow the server's date, not the clock of the workstation.
        const QStringList months = SixMonthTitles(GetServerNow().date());
        HideResultWhileBusy({grdconsulta, grdconsultaT});
        TransactionsQuery q;
        q.by = by_;
        q.company = CompanyCode;
        q.unit = unit_;
        // validateInput has already blanked the apostrophes in the boxes. The boxes hold no
        // padding, so the text is brought to the full code width again here.
        q.from = SettledText(txtInicial, StatsRangeWidth(rangeOf(by_)));
        q.to = SettledText(txtFinal, StatsRangeWidth(rangeOf(by_)));
        q.option = option();
        fill(q, months);
    });
}

void StockTransactionsScreen::fill(const TransactionsQuery& q, const QStringList& months)
{
    FlexGrid* grid = grdconsulta;
    const quint32 titleColour = StartAmountsGrid(this, grid, kTransactionsColumns, kTransactionsDescription,
                                                 TransactionsTitles(by_, months));
    // Kept for the report, which names the range and option of this query even after the user has
    // typed something else.
    shown_ = q;

    TransactionsTotals totals;
    bool full = false;
    {
        GridData& data = grid->editData();
        GridFitter fitter(1, this);
        // When the grid is full, the rows that came print and export with their totals.
        full = ReadUntilGridFull([&] {
            // A row goes to the grid first and then into the totals, within the same callback, so
            // the totals cover the rows that were added.
            ReadTransactions(SessionDatabase(), TransactionsSql(q), [&](const TransactionsRow& row) {
                AddAmountsRow(data, fitter, TransactionsCells(row), kTransactionsDescription, titleColour);
                totals.add(row);
            });
        });
        fitter.finish();
    }
    // Row 0 holds the titles, so data means more than one row. This is worked out before the
    // message row below is added, which would otherwise count as a result.
    const bool any = grid->rows() > 1;
    if (full)
        TellGridFull();
    if (!any) {
        // The message takes the place of a data row, so row 1 exists when it is fixed under the
        // titles and selected below. "&Imprimir" and "&Gera Arq." stay off, as RunStatsQuery left
        // them.
        grid->addRow({kNoMovement});
        FitFormGridCell(1, this, 1, 0, GridData::AlignLeftCenter, kNoMovement);
    } else {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
    // Comes after the rows are fitted, because the totals grid copies the column widths of the
    // result. It also runs for an empty result, with the totals as they started.
    fillTotals(months, totals.amounts);
    for (FlexGrid* g : {grdconsulta, grdconsultaT}) {
        // Both grids have two rows by now, so the title row can be fixed and the first cell behind
        // the fixed row and column selected. They are enabled and shown before the focus is set,
        // since a disabled widget cannot take it.
        g->setFixedRows(1);
        g->setRow(1);
        g->setFixedCols(1);
        g->setCol(1);
        g->setEnabled(true);
        g->setVisible(true);
    }
    grid->setFocus();
}

void StockTransactionsScreen::fillTotals(const QStringList& months, const std::array<Decimal, 8>& totals)
{
    FlexGrid* t = grdconsultaT;
    t->setFixedRows(0);
    t->setFixedCols(0);
    t->setRows(1);
    t->setCols(kTransactionsTotalsColumns);
    ClearFormGridColWidths(2, this, kTransactionsTotalsColumns);
    for (int c = 1; c <= 8; ++c)
        t->setCellAlignmentAt(0, c, GridData::AlignRightCenter);
    // The totals grid has its columns in the same order as the result, so the list is simply 0, 1,
    // 2 and so on.
    QList<int> sameColumns;
    for (int c = 0; c < kTransactionsTotalsColumns; ++c)
        sameColumns << c;
    CopyTotalsWidths(grdconsulta, t, sameColumns);
    const QStringList titles = TransactionsTotalsTitles(months);
    for (int c = 0; c < kTransactionsTotalsColumns; ++c)
        t->setTextMatrix(0, c, titles[c]);
    const QStringList cells = TransactionsTotalsCells(totals);
    // Becomes row 1, which is where printTotals reads it: the amounts in columns 1 to 8 and the
    // label in column 9.
    t->addRow(cells);
    for (int c = 1; c <= 8; ++c)
        FitFormGridCell(2, this, 1, c, GridData::AlignRightCenter, cells[c]);
    // The label is read whole even under a short description column.
    FitFormGridCell(2, this, 1, 9, GridData::AlignLeftCenter, cells[9]);
    // A total wider than its column widens the column above it too: the totals stay
    // under their columns.
    LineUpTotalsGrid(grdconsulta, t);
}

void StockTransactionsScreen::gridClicked(int row, int col)
{
    // Only title clicks sort, and only on shown columns; a click on a data row is ignored.
    if (row != 0 || col < 0 || col > kTransactionsDescription)
        return;
    // The amounts are shown as formatted text, so they sort as numbers on a hidden key: a click on
    // column 3 sorts by column 3 + kTransactionsKeyOffset. The code and the description sort as
    // text on themselves.
    if (col >= 1 && col <= 8)
        sort_.sort(grdconsulta, col + kTransactionsKeyOffset, true);
    else
        sort_.sort(grdconsulta, col, false);
}

// ---- "&Limpar" and the export -----------------------------------------------------

void StockTransactionsScreen::limpar()
{
    ClearStatsResult(this, {grdconsulta, grdconsultaT});
    ResetRangeBoxes(rangeOf(by_), txtInicial, txtFinal);
    replay([&] { optTipo[0]->setChecked(true); });
    // Must come before the focus is set: while "&Consultar" is disabled a range box hands the
    // focus on to the screen.
    cmdConsultar->setEnabled(true);
    txtInicial->setFocus();
}

void StockTransactionsScreen::geraArq() { OpenGridExport(this, 2, QString::fromLatin1(TwinTextsOf(by_).menuItem)); }

// ---- The report ------------------------------------------------------------------

int StockTransactionsScreen::printRow(ReportPage& page, int row) const
{
    const GridData& data = grdconsulta->data();
    // The index just past the last grid row stands for the extra record that imprimir asks for,
    // the totals.
    if (row >= data.rows())
        return printTotals(page);
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    page.printAt(1, cell(0));
    page.printAt(TwinTextsOf(by_).descriptionColumn, cell(kTransactionsDescription));
    // Four amounts to a line, 16 columns apart from column 93. Right-aligned in 15, they end at
    // columns 107, 123, 139 and 155 with a blank between them. Amounts 1 to 4 go on the first
    // line, 5 to 8 on the second.
    for (int k = 0; k < 4; ++k)
        page.printAt(93 + k * 16, RightAlign(cell(1 + k), 15));
    page.endLine();
    for (int k = 0; k < 4; ++k)
        page.printAt(93 + k * 16, RightAlign(cell(5 + k), 15));
    page.endLine();
    page.endLine();
    return kRecordLines;
}

int StockTransactionsScreen::printTotals(ReportPage& page) const
{
    const GridData& t = grdconsultaT->data();
    // Without a totals row under the titles nothing is printed and no lines are counted.
    if (t.rows() < 2)
        return 0;
    const auto cell = [&t](int col) { return t.textMatrix(1, col); };
    page.endLine();
    page.printAt(1, cell(9));
    for (int k = 0; k < 4; ++k)
        page.printAt(93 + k * 16, RightAlign(cell(1 + k), 15));
    page.endLine();
    for (int k = 0; k < 4; ++k)
        page.printAt(93 + k * 16, RightAlign(cell(5 + k), 15));
    page.endLine();
    return kTotalsLines;
}

void StockTransactionsScreen::imprimir()
{
    const TwinTexts& texts = TwinTextsOf(by_);
    const TransactionsQuery& q = shown_;
    ReportLayout layout;
    layout.menuItem = QString::fromLatin1(texts.menuItem);
    // The padding to 60 lets the suffix start at the same place for both twins: the title by
    // location is 60 characters long, the one by movement type 59. qBound keeps the index within
    // the three suffixes.
    layout.title = PadRight(QString::fromUtf8(texts.reportTitle), 60) + QString::fromUtf8(texts.suffixes[qBound(0, q.option, 2)]);
    layout.dateLabel = QStringLiteral("DATA:");
    // The range of the query that filled the grid, whatever the boxes hold now.
    layout.filterLines = {{{1, QString::fromUtf8(texts.filterLabel) + q.from + QStringLiteral(" ATÉ ") + q.to + u' '}}};
    const GridData& data = grdconsulta->data();
    // The titles come from the grid's own title row, so the printed months are those of the query
    // on show.
    const auto title = [&data](int col) { return data.textMatrix(0, col); };
    const QString nine(9, u' ');
    // With a title of seven characters, the nine blanks give the 16-column step of the amounts,
    // and the 100 characters before put the first title on columns 101 to 107, above the end of
    // its amount. The fixed text for column 7 is 25 characters long, which is 9 + 7 + 9, so the
    // eighth title still lands in its place.
    layout.columnTitles = {
        PadRight(QString::fromUtf8(texts.columnTitle), 100) + title(1) + nine + title(2) + nine + title(3) + nine + title(4),
        QString(100, u' ') + title(5) + nine + title(6) + QStringLiteral(" MÉD.ULT. 6 MESES        ") + title(8)};
    layout.headerLines = 10;
    layout.recordLines = kRecordLines;
    const int rows = data.rows();
    layout.recordLinesOf = [rows](int row) { return row >= rows ? kTotalsLines : kRecordLines; };
    // The totals follow the rows as one more record.
    PrintReport(this, layout, rows + 1, [this](ReportPage& page, int row) { return printRow(page, row); });
}
