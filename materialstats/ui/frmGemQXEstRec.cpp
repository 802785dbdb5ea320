/*
 * Runs one receipts query over a family, item and procedência range, shows a row per item in a
 * grid, and sorts, prints or exports that grid. The constructor builds the widgets and then
 * connects them. consultar reads the settled boxes into a ReceiptsQuery and passes it to fill,
 * which keeps it in shown_ and enables printing and export when rows came. imprimir works from
 * shown_ and the grid, so it relies on an earlier query, and limpar resets grid and ranges for the
 * next one.
 */
#include "materialstats/ui/frmGemQXEstRec.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmBuscaItem.h"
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

namespace {

// Columns 1 to 6 hold the months, 7 the average, 8 this month's receipts, 9 the expected ones, 10
// the available stock and 11 its value. Column 0 is the item code.
bool IsAmountColumn(int col) { return col >= 1 && col <= 11; }

// The second column-title line of the report: 155 columns with each title ending
// where its figures end.
QString SecondTitleLine()
{
    QString line(155, u' ');
    // Takes a column counted from 1 and overwrites as many blanks as the text is long, so the line
    // stays 155 wide. The first title has 18 characters from column 84 and ends at 101, where
    // printRow's 17 places from column 85 end too.
    const auto put = [&line](int column, const QString& text) { line.replace(column - 1, text.size(), text); };
    put(84, QStringLiteral("MÉDIA ULT. 6 MESES"));
    put(105, QStringLiteral("RECEBTOS. PREV."));
    put(128, QStringLiteral("DISPONÍVEL"));
    put(140, QStringLiteral("VALOR NO ESTOQUE"));
    return line;
}

}  // namespace

frmGemQXEstRec::frmGemQXEstRec() : Screen(QStringLiteral("frmGemQXEstRec"))
{
    // Override cursors stack, so this one needs the matching restore at the end of the
    // constructor.
    QApplication::setOverrideCursor(*BusyCursor());
    setEscapeCloses(false);
    // Has to come first, since the handlers below are attached to the widgets it creates.
    setUpLayout();

    // Enter only moves on: the ranges are checked when the query starts.
    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] { txtProdutoInicial->setFocus(); });
    OnEnter(txtProdutoInicial, [this] { txtProdutoFinal->setFocus(); });
    OnEnter(txtProdutoFinal, [this] { txtProcedenciaInicial->setFocus(); });
    OnEnter(txtProcedenciaInicial, [this] { txtProcedenciaFinal->setFocus(); });
    // With the query button disabled, the focus falls to "&Fim" instead of getting stuck in the
    // last box.
    OnEnter(txtProcedenciaFinal, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    OnFocusHintOf(grdconsulta, [] { return kSortableGridHint; });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXEstRec::gridClicked);

    ConnectStatsCommands(this);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Estatísticas de Recebimentos"), CaptionCompany::First15OfName);
    unit_ = GetSystemUnit();
    QApplication::restoreOverrideCursor();
}

frmGemQXEstRec::~frmGemQXEstRec() = default;

bool frmGemQXEstRec::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), StatsFamilyChooserSql());
          }},
         {Qt::Key_F2, {txtProdutoInicial, txtProdutoFinal},
          [](QWidget* box) {
              // The lookup is called without the box it serves, so the focus is put back there
              // afterwards.
              OpenItemLookup({.comOC = true, .comNRM = true});
              box->setFocus();
          }},
         {Qt::Key_F2, {txtProcedenciaInicial, txtProcedenciaFinal}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), StatsProcedenciaChooserSql());
          }}}});
}

// ---- The query ---------------------------------------------------------------------

bool frmGemQXEstRec::validateInput()
{
    return RangesInOrder(this, {{StatsRange::MaterialFamily, txtFamiliaInicial, txtFamiliaFinal},
                                {StatsRange::Item, txtProdutoInicial, txtProdutoFinal},
                                {StatsRange::Origin, txtProcedenciaInicial, txtProcedenciaFinal}});
}

void frmGemQXEstRec::consultar()
{
    RunStatsQuery(this, [this] { return validateInput(); }, [this] {
        // The months come from the server's date and not from the workstation's clock, which may
        // differ. They serve as the grid's column titles.
        const QStringList months = SixMonthTitles(GetServerNow().date());
        HideResultWhileBusy({grdconsulta});
        ReceiptsQuery q;
        q.company = CompanyCode;
        q.unit = unit_;
        // The widths come from the same StatsRange kinds that the layout passes when it makes the
        // boxes, so both sides follow one definition.
        const int familyWidth = StatsRangeWidth(StatsRange::MaterialFamily);
        const int itemWidth = StatsRangeWidth(StatsRange::Item);
        const int originWidth = StatsRangeWidth(StatsRange::Origin);
        q.familyFrom = SettledText(txtFamiliaInicial, familyWidth);
        q.familyTo = SettledText(txtFamiliaFinal, familyWidth);
        q.itemFrom = SettledText(txtProdutoInicial, itemWidth);
        q.itemTo = SettledText(txtProdutoFinal, itemWidth);
        q.originFrom = SettledText(txtProcedenciaInicial, originWidth);
        q.originTo = SettledText(txtProcedenciaFinal, originWidth);
        fill(q, months);
    });
}

void frmGemQXEstRec::fill(const ReceiptsQuery& q, const QStringList& months)
{
    FlexGrid* grid = grdconsulta;
    const quint32 titleColour = StartAmountsGrid(this, grid, kReceiptsColumns, kReceiptsDescription,
                                                 ReceiptsTitles(months, CompanyCurrency));
    // Kept before the rows are read, so the printed ranges belong to the grid's content even when
    // the reading stops early.
    shown_ = q;

    bool full = false;
    {
        GridData& data = grid->editData();
        GridFitter fitter(1, this);
        // Yields true when the grid could take no more rows. Those already added stay and can be
        // printed; the user is told further down.
        full = ReadUntilGridFull([&] {
            ReadReceipts(SessionDatabase(), ReceiptsSql(q), [&](const ReceiptsRow& row) {
                AddAmountsRow(data, fitter, ReceiptsCells(row), kReceiptsDescription, titleColour);
            });
        });
        fitter.finish();
    }
    // Row 0 holds the titles, so a second row means at least one record. This is taken before the
    // no-movement line is added, which would otherwise count as a record and enable printing.
    const bool any = grid->rows() > 1;
    if (full)
        TellGridFull();
    if (!any) {
        grid->addRow({kNoMovement});
        FitFormGridCell(1, this, 1, 0, GridData::AlignLeftCenter, kNoMovement);
    } else {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
    // Row 1 exists by now, as a record or as the no-movement line, so one row can be fixed and the
    // cursor set below it.
    grid->setFixedRows(1);
    grid->setRow(1);
    grid->setFixedCols(1);
    grid->setCol(1);
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

void frmGemQXEstRec::gridClicked(int row, int col)
{
    if (row != 0 || col < 0 || col > kReceiptsDescription)
        return;
    // An amount is sorted through its companion column, kReceiptsKeyOffset further right, because
    // formatted figures compared as text would put 10 before 9. The code and the description sort
    // on their own text.
    if (IsAmountColumn(col))
        sort_.sort(grdconsulta, col + kReceiptsKeyOffset, true);
    else
        sort_.sort(grdconsulta, col, false);
}

// ---- "&Limpar" and the export -----------------------------------------------------

void frmGemQXEstRec::limpar()
{
    ClearStatsResult(this, {grdconsulta});
    ResetRangeBoxes(StatsRange::MaterialFamily, txtFamiliaInicial, txtFamiliaFinal);
    ResetRangeBoxes(StatsRange::Item, txtProdutoInicial, txtProdutoFinal);
    ResetRangeBoxes(StatsRange::Origin, txtProcedenciaInicial, txtProcedenciaFinal);
    cmdConsultar->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

void frmGemQXEstRec::geraArq() { OpenGridExport(this, 2, kMenuItem); }

// ---- The report ------------------------------------------------------------------

int frmGemQXEstRec::printRow(ReportPage& page, int row) const
{
    const GridData& data = grdconsulta->data();
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    page.printAt(1, cell(0));
    // Each month takes 18 columns, 17 for the figure and one blank: the first runs from 31 to 47,
    // the sixth from 121 to 137. Column 8 follows at 139, while the average in column 7 goes to
    // the second line.
    for (int k = 1; k <= 6; ++k)
        page.printAt(31 + (k - 1) * 18, RightAlign(cell(k), 17));
    page.printAt(139, RightAlign(cell(8), 17));
    page.endLine();
    page.printAt(18, cell(kReceiptsDescription));
    page.printAt(85, RightAlign(cell(7), 17));
    page.printAt(103, RightAlign(cell(9), 17));
    page.printAt(121, RightAlign(cell(10), 17));
    page.printAt(139, RightAlign(cell(11), 16));
    page.endLine();
    // The second line end leaves a blank line between items. With it a record takes three lines,
    // which must agree with kRecordLines, since the page layout is given that number.
    page.endLine();
    return kRecordLines;
}

void frmGemQXEstRec::imprimir()
{
    const ReceiptsQuery& q = shown_;
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("ESTATÍSTICAS DE RECEBIMENTOS EM ") + CompanyCurrency;
    // The ranges of the query that filled the grid, whatever the boxes hold now.
    layout.filterLines = {{{1, QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + q.familyFrom + QStringLiteral(" ATÉ ") +
                                   q.familyTo + u' '},
                           {54, QStringLiteral("CÓDIGO DE ITEM DE: ") + q.itemFrom + QStringLiteral(" ATÉ ") + q.itemTo +
                                    u' '},
                           {113, QStringLiteral("PROCEDÊNCIA DE: ") + q.originFrom + QStringLiteral(" ATÉ ") +
                                     q.originTo + u' '}}};
    // A title of seven characters plus 11 blanks makes the 18-column step of printRow: padded to
    // 40, the first one ends at column 47, like the figures under it.
    QString months = PadRight(QStringLiteral("CÓDIGO DE ITEM"), 40);
    for (int k = 1; k <= 6; ++k)
        months += grdconsulta->textMatrix(0, k) + QString(11, u' ');
    months += grdconsulta->textMatrix(0, 8);
    layout.columnTitles = {months, SecondTitleLine()};
    layout.headerLines = 11;
    layout.recordLines = kRecordLines;
    // The grid's row count includes the title row, so record numbers from 1 are grid rows as they
    // stand.
    PrintReport(this, layout, grdconsulta->rows(), [this](ReportPage& page, int row) { return printRow(page, row); });
}
