/*
 * Lists how long lots stayed in a location, filtered by family, item, origin, location and dates,
 * with totals in a second grid. validateInput settles and checks the boxes, consultar packs them
 * into one query object, and fill reads the stays into the main grid while summing the totals that
 * fillTotals shows. The grids then serve as the data source for sorting, the lot detail and the
 * printed report. The date checks run both on Enter and before a query, and validating() decides
 * whether they may move the focus.
 */
#include "materialstats/ui/frmGemQXResLlc.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmConsMovLocal.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "materialstats/StatsCommon.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

namespace {

// These widths are used twice, when validateInput normalises the boxes and when consultar reads
// them through SettledText. Both places must use the same width for a range.
const int kOriginWidth = StatsRangeWidth(StatsRange::Origin);
const int kLocationWidth = StatsRangeWidth(StatsRange::Location);

QString FamilyLabel(bool sales)
{
    return sales ? QStringLiteral("Família de Vendas") : QStringLiteral("Família de Materiais");
}

// The family box keeps the last characters of what was typed, apostrophes made blanks.
QString NormaliseFamilyBox(QLineEdit* box, int width)
{
    // Apostrophes are replaced before the cut, and the cut keeps the right end. With a width of 4,
    // "12'345" becomes "12 345" and then " 345".
    const QString text = QuotesToSpaces(box->text()).right(width);
    // Written back because consultar later takes the family bounds straight from the boxes.
    box->setText(text);
    return text;
}

}  // namespace

// setUpLayout has to come before the wiring, which uses the widgets it creates. The override
// cursor is a stack in Qt, so the set here needs its matching restore at the end.
frmGemQXResLlc::frmGemQXResLlc() : Screen(QStringLiteral("frmGemQXResLlc"))
{
    QApplication::setOverrideCursor(*BusyCursor());
    setEscapeCloses(false);
    setUpLayout();
    // Agrees with salesFamily(), which answers true as long as the second option is not checked.
    lblFamilia->setText(FamilyLabel(true));

    for (QRadioButton* o : OptTipoFamilia) {
        OnFocusHint(o, QStringLiteral("Selecione uma opção para consulta."));
        connect(o, &QRadioButton::clicked, this, [this] { familyKindClicked(); });
        OnEnter(o, [this, o] {
            // setChecked does not emit clicked, so the handler is called by hand. The option must
            // be checked first, because familyKindClicked reads the choice back from the buttons.
            o->setChecked(true);
            familyKindClicked();
        });
    }
    // The ranges have no Enter check: they are settled when the query starts.
    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] {
        if (!validating())
            txtProdutoInicial->setFocus();
    });
    OnEnter(txtProdutoInicial, [this] { txtProdutoFinal->setFocus(); });
    OnEnter(txtProdutoFinal, [this] { txtProcedenciaInicial->setFocus(); });
    OnEnter(txtProcedenciaInicial, [this] { txtProcedenciaFinal->setFocus(); });
    OnEnter(txtProcedenciaFinal, [this] { txtLocalizacaoInicial->setFocus(); });
    OnEnter(txtLocalizacaoInicial, [this] { txtLocalizacaoFinal->setFocus(); });
    OnEnter(txtLocalizacaoFinal, [this] { txtInicial->setFocus(); });
    OnFocusHint(txtInicial, QStringLiteral("Informe a data de inicial. F2 - Consulta Calendário."));
    OnFocusHint(txtFinal, QStringLiteral("Informe a data final. F2 - Consulta Calendário."));
    OnEnter(txtInicial, [this] { initialDateCheck(); });
    OnEnter(txtFinal, [this] { finalDateCheck(); });
    // These two boxes are the ones eventFilter looks for; without the filter a two-digit year
    // would not be completed on leaving them.
    txtInicial->installEventFilter(this);
    txtFinal->installEventFilter(this);
    OnFocusHintOf(grdconsulta, [] {
        return QStringLiteral("Consultando conforme parâmetros solicitados. Selecione a coluna para ordenação. "
                              "Selecione o registro para consultar o detalhamento. F2-Copia seleção");
    });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXResLlc::gridClicked);
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmGemQXResLlc::gridDoubleClicked);

    ConnectStatsCommands(this);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Tempo de \"vida\" em uma Localização"), CaptionCompany::First15OfName);
    // Read once here; the query, the location chooser and the lot detail all use this stored unit.
    unit_ = GetSystemUnit();
    QApplication::restoreOverrideCursor();
}

frmGemQXResLlc::~frmGemQXResLlc() = default;

// Sales is the default: the answer is false only while the second option is checked, so it is also
// true when neither is.
bool frmGemQXResLlc::salesFamily() const { return !OptTipoFamilia[1]->isChecked(); }

bool frmGemQXResLlc::eventFilter(QObject* watched, QEvent* e)
{
    // Leaving a date box completes a two-digit year; the check waits for Enter or the query.
    if ((watched == txtInicial || watched == txtFinal) && e->type() == QEvent::FocusOut && !FocusFollowsWindow(e)) {
        // The cast relies on the condition above, which lets through just the two date boxes. A
        // widget of another type must not be added to that condition.
        auto* box = static_cast<MaskEdBox*>(watched);
        box->setText(ExpandYearDdmmyy(box->clipText()));
    }
    return Screen::eventFilter(watched, e);
}

// Maps F2 to the chooser that suits the focused box and returns whatever HandleChooserKeys
// answers. The family entry asks salesFamily() when the key is pressed, so the title and the SQL
// follow the option selected at that moment.
bool frmGemQXResLlc::previewKey(QWidget* control, QKeyEvent* k)
{
    // F2 in a control with no chooser is left to that control.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta, grdconsultaT}, .choices =
        {{Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [this](QWidget*) {
              OpenCodeChooser(salesFamily() ? QStringLiteral("Selecione uma Família de Vendas")
                                            : QStringLiteral("Selecione uma Família de Materiais"),
                              DwellFamilyChooserSql(salesFamily()));
          }},
         {Qt::Key_F2, {txtProdutoInicial, txtProdutoFinal},
          [](QWidget* box) {
              OpenItemLookup();
              // Puts the focus back on the box that asked, whichever end of the item range it was.
              box->setFocus();
          }},
         {Qt::Key_F2, {txtProcedenciaInicial, txtProcedenciaFinal},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), StatsProcedenciaChooserSql());
          }},
         {Qt::Key_F2, {txtLocalizacaoInicial, txtLocalizacaoFinal},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Localização"),
                              StatsLocationChooserSql(CompanyCode, unit_));
          }},
         {Qt::Key_F2, {txtInicial, txtFinal}, [](QWidget* box) { OpenCalendar(static_cast<MaskEdBox*>(box)); }}},
                                          .takeUnansweredF2 = false});
}

// Reached by a click and by Enter on an option. The label changes in every case, while the requery
// or focus step is skipped during validation.
void frmGemQXResLlc::familyKindClicked()
{
    lblFamilia->setText(FamilyLabel(salesFamily()));
    if (!validating())
        RequeryOrFocus(this, txtFamiliaInicial);
}

// ---- The date checks ---------------------------------------------------------------

bool frmGemQXResLlc::readDateBox(MaskEdBox* box, bool* failed)
{
    *failed = false;
    // An empty box means no bound at that end, so it passes with the failed flag already cleared.
    if (box->clipText().trimmed().isEmpty())
        return true;
    const QDate date = ReadEntryDate(box->clipText());
    if (!date.isValid()) {
        *failed = true;
        return RefuseField(this, box, kDwellDateInvalid);
    }
    // Rewrites the box in the one form finalDateCheck can parse. This must stay in step with the
    // DDMMYYYY pattern used there.
    box->setText(FormatDate(date, QStringLiteral("DDMMYYYY")));
    return true;
}

// Returns false when the box holds an invalid date, and leaves the outcome in initialError_ too.
// On success the focus goes on to the final date unless a validation is running.
bool frmGemQXResLlc::initialDateCheck()
{
    if (!readDateBox(txtInicial, &initialError_))
        return false;
    if (!validating())
        txtFinal->setFocus();
    return true;
}

bool frmGemQXResLlc::finalDateCheck()
{
    if (!readDateBox(txtFinal, &finalError_))
        return false;
    // Compared only when both dates are given: one bound alone is a range too.
    if (!txtInicial->clipText().trimmed().isEmpty() && !txtFinal->clipText().trimmed().isEmpty()) {
        // The user may have reached the final box without pressing Enter in the initial one, so
        // that one is checked again here. Besides refusing a bad date, this puts it in DDMMYYYY
        // form before the comparison parses it.
        const bool initialOk = replay([&] { return initialDateCheck(); });
        if (!initialOk)
            return false;
        const QDate first = ParseDate(txtInicial->clipText(), QStringLiteral("DDMMYYYY"));
        const QDate last = ParseDate(txtFinal->clipText(), QStringLiteral("DDMMYYYY"));
        // Equal dates pass and give a one-day range: 05/03/2024 to 05/03/2024 is accepted, while
        // 05/03/2024 to 04/03/2024 is refused.
        if (last < first) {
            // readDateBox cleared this flag because the date is valid by itself, so the reversed
            // range has to set it again.
            finalError_ = true;
            return RefuseField(this, txtFinal, kDwellDatesReversed);
        }
    }
    if (!validating())
        FocusFirstEnabled({cmdConsultar, cmdFim});
    return true;
}

// All eight range boxes are normalised before any is compared, so the order test sees the same
// text the query will use. The dates come last, and a refused range returns before they are looked
// at.
bool frmGemQXResLlc::validateInput()
{
    const QString familyFrom = NormaliseFamilyBox(txtFamiliaInicial, kFamilyWidth);
    const QString familyTo = NormaliseFamilyBox(txtFamiliaFinal, kFamilyWidth);
    const QString itemFrom = NormaliseRangeBox(txtProdutoInicial, StatsRangeWidth(StatsRange::Item));
    const QString itemTo = NormaliseRangeBox(txtProdutoFinal, StatsRangeWidth(StatsRange::Item));
    const QString originFrom = NormaliseRangeBox(txtProcedenciaInicial, kOriginWidth);
    const QString originTo = NormaliseRangeBox(txtProcedenciaFinal, kOriginWidth);
    const QString locationFrom = NormaliseRangeBox(txtLocalizacaoInicial, kLocationWidth);
    const QString locationTo = NormaliseRangeBox(txtLocalizacaoFinal, kLocationWidth);
    if (!RangeBoxesInOrder(this, {{familyFrom, familyTo, kFamilyRangeRefused, txtFamiliaFinal},
                                  {itemFrom, itemTo, kItemRangeRefused, txtProdutoFinal},
                                  {originFrom, originTo, kOriginRangeRefused, txtProcedenciaInicial},
                                  {locationFrom, locationTo, kLocationRangeRefused, txtLocalizacaoFinal}}))
        return false;
    // The && stops at the first bad date, so a wrong initial date is reported without also testing
    // the final one.
    return replay([this] { return initialDateCheck() && finalDateCheck(); });
}

// ---- The query -------------------------------------------------------------------

void frmGemQXResLlc::consultar()
{
    // Validation and work are passed as two separate steps. The second relies on the first: it
    // reads the family boxes as they stand and runs no check of its own.
    RunStatsQuery(this, [this] { return validateInput(); }, [this] {
        LotDwellQuery q;
        // One reading of the server's clock ends every open stay of this query.
        q.now = GetServerNow();
        // Both grids are made visible again at the end of fill, once rows, totals and widths are
        // in place.
        HideResultWhileBusy({grdconsulta, grdconsultaT});
        q.company = CompanyCode;
        q.unit = unit_;
        q.salesFamily = salesFamily();
        q.familyFrom = txtFamiliaInicial->text();
        q.familyTo = txtFamiliaFinal->text();
        q.itemFrom = SettledText(txtProdutoInicial, StatsRangeWidth(StatsRange::Item));
        q.itemTo = SettledText(txtProdutoFinal, StatsRangeWidth(StatsRange::Item));
        q.originFrom = SettledText(txtProcedenciaInicial, kOriginWidth);
        q.originTo = SettledText(txtProcedenciaFinal, kOriginWidth);
        q.locationFrom = SettledText(txtLocalizacaoInicial, kLocationWidth);
        q.locationTo = SettledText(txtLocalizacaoFinal, kLocationWidth);
        // An empty string here stands for a range open at that end, as the date checks allow.
        q.dateFrom = txtInicial->clipText().trimmed();
        q.dateTo = txtFinal->clipText().trimmed();
        fill(q);
    });
}

// Rebuilds the main grid from the title row down, then the totals grid. Fixed rows drop to 0 while
// the grid shrinks to one row and return to 1 at the end. Column widths grow as cells are
// measured, so the totals grid, which copies them, has to be filled after the last stay.
void frmGemQXResLlc::fill(const LotDwellQuery& q)
{
    FlexGrid* grid = grdconsulta;
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setCols(kDwellColumns);
    ClearFormGridColWidths(1, this, kDwellColumns);
    const QStringList titles = DwellTitles();
    for (int c = 0; c < kDwellShown; ++c) {
        const int align = c == DwellEntry || c == DwellExit ? GridData::AlignCenterCenter
                          : c == DwellDays                  ? GridData::AlignRightTop
                                                            : GridData::AlignLeftCenter;
        FitFormGridCell(1, this, 0, c, align, titles[c]);
        grid->setTextMatrix(0, c, titles[c]);
    }
    grid->setRows(1);
    // Stored before the reading starts, so the filters match the rows even when the grid fills up
    // partway.
    shown_ = q;

    DwellTotals totals;
    bool any = false;
    bool full = false;
    {
        // The fitter lives only in this block, so it is destroyed before fillTotals copies the
        // column widths.
        std::unique_ptr<GridFitter> fitter;
        full = ReadUntilGridFull([&] {
            any = FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
                return ReadLotDwell(SessionDatabase(), q, DbDialect, [&](const DwellStay& stay) {
                    const int n = nextRow();
                    GridData& data = grid->editData();
                    const auto put = [&](int c, int align, QStringView text) {
                        // The width is measured without trailing blanks, while the cell keeps the
                        // full text. Padding therefore does not widen a column.
                        fitter->fit(n, c, align, WithoutTrailingBlanksView(text));
                        data.setTextMatrix(n, c, text);
                    };
                    put(DwellLocation, GridData::AlignLeftCenter, stay.location);
                    put(DwellItem, GridData::AlignLeftCenter, stay.item);
                    put(DwellFamily, GridData::AlignLeftCenter, stay.family);
                    put(DwellOrigin, GridData::AlignLeftCenter, stay.origin);
                    put(DwellLot, GridData::AlignLeftCenter, stay.lot);
                    put(DwellEntry, GridData::AlignCenterCenter, stay.entry);
                    put(DwellExit, GridData::AlignCenterCenter, stay.exit);
                    put(DwellDays, GridData::AlignRightCenter, stay.daysShown);
                    put(DwellDescription, GridData::AlignLeftCenter, stay.description);
                    // These four cells bypass put and so are not measured. The three keys are what
                    // gridClicked sorts by, and the remaining value is handed to the lot detail on
                    // a double click.
                    data.setTextMatrix(n, DwellEntryKey, stay.entryKey);
                    data.setTextMatrix(n, DwellExitKey, stay.exitKey);
                    data.setTextMatrix(n, DwellDaysKey, stay.daysKey);
                    data.setTextMatrix(n, DwellRemaining, stay.remaining);
                    // Uses the numeric days rather than the displayed text, and comes after the
                    // cells are written so that the totals count stays that reached the grid.
                    totals.add(stay.days);
                });
            });
        });
        // The rows that came stay, and print and export with their totals.
        if (full)
            any = true;
    }
    if (any) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
    if (full)
        TellGridFull();
    if (!any) {
        // Makes sure row 1 exists to carry the message and to be selected below. Print and export
        // are not enabled on this path.
        if (grid->rows() < 2)
            grid->addRow();
        grid->setTextMatrix(1, 0, kNoMovement);
        FitFormGridCell(1, this, 1, 0, GridData::AlignLeftCenter, kNoMovement);
    }
    fillTotals(totals);
    for (FlexGrid* g : {grdconsulta, grdconsultaT}) {
        g->setFixedRows(1);
        g->setFixedCols(0);
        g->setRow(1);
        g->setCol(0);
        g->setEnabled(true);
        g->setVisible(true);
    }
    // A new result shows from its first stay, wherever the last one was scrolled to.
    grid->setTopRow(1);
    // Comes after the grid is enabled and visible, since Qt does not give the focus to a disabled
    // widget.
    grid->setFocus();
}

// Builds a title row and one row of totals. Widths are first copied from the main grid, then each
// title and cell is measured, and finally both grids are lined up; measuring before the copy would
// lose the wider values.
void frmGemQXResLlc::fillTotals(const DwellTotals& totals)
{
    FlexGrid* t = grdconsultaT;
    t->setFixedRows(0);
    t->setFixedCols(0);
    t->setRows(1);
    t->setCols(kDwellTotalsColumns);
    QList<int> sameColumns;
    // Maps each totals column to the column with the same index in the main grid: 0 to 0, 1 to 1
    // and so on.
    for (int c = 0; c < kDwellTotalsColumns; ++c)
        sameColumns << c;
    CopyTotalsWidths(grdconsulta, t, sameColumns);
    const QStringList titles = DwellTotalsTitles();
    const QStringList cells = DwellTotalsCells(totals);
    t->addRow(cells);
    for (int c = 0; c < kDwellTotalsColumns; ++c) {
        t->setTextMatrix(0, c, titles[c]);
        // Columns 5 to 7 hold the figures printTotals reads: the number of lots, the days and the
        // average.
        const int align = c >= 5 && c <= 7 ? GridData::AlignRightCenter : GridData::AlignLeftCenter;
        t->setCellAlignmentAt(0, c, align);
        t->setCellAlignmentAt(1, c, align);
        FitFormGridCell(2, this, 0, c, align, titles[c]);
        FitFormGridCell(2, this, 1, c, align, cells[c]);
    }
    // A total or title wider than the column above it widens that column too: the
    // totals read whole and stay under their columns.
    LineUpTotalsGrid(grdconsulta, t);
}

void frmGemQXResLlc::gridClicked(int row, int col)
{
    // A click sorts only on the title row and on a displayed column; clicks on stays fall through
    // here.
    if (row != 0 || col < 0 || col >= kDwellShown)
        return;
    // Entry, exit and days sort by their key columns, not by the text shown in the clicked column.
    // Other columns sort by their own text.
    if (col == DwellEntry)
        sort_.sort(grdconsulta, DwellEntryKey, false);
    else if (col == DwellExit)
        sort_.sort(grdconsulta, DwellExitKey, false);
    else if (col == DwellDays)
        sort_.sort(grdconsulta, DwellDaysKey, true);
    else
        sort_.sort(grdconsulta, col, false);
}

void frmGemQXResLlc::gridDoubleClicked(int row, int)
{
    const GridData& data = grdconsulta->data();
    // Rejects the title row and any index outside the current rows before cells are read.
    if (row < 1 || row >= data.rows())
        return;
    const QString location = data.textMatrix(row, DwellLocation);
    const QString item = data.textMatrix(row, DwellItem);
    if (location.trimmed().isEmpty() && item.trimmed().isEmpty())
        return;
    OpenLotMovements(QStringLiteral("Consulta movimento detalhado do lote"),
                     LotMovementSql(CompanyCode, unit_, location, item, data.textMatrix(row, DwellLot), DbDialect),
                     data.textMatrix(row, DwellRemaining));
}

// ---- "&Limpar" and the export -----------------------------------------------------

void frmGemQXResLlc::limpar()
{
    // Clears both grids along with the boxes. The family option is left as chosen, and the cleared
    // dates mean no date limit in the next query.
    ClearStatsResult(this, {grdconsulta, grdconsultaT});
    txtFamiliaInicial->clear();
    // With an empty first family and the last code here, the family range opens from the lowest to
    // kFamilyLast.
    txtFamiliaFinal->setText(kFamilyLast);
    ResetRangeBoxes(StatsRange::Item, txtProdutoInicial, txtProdutoFinal);
    ResetRangeBoxes(StatsRange::Origin, txtProcedenciaInicial, txtProcedenciaFinal);
    ResetRangeBoxes(StatsRange::Location, txtLocalizacaoInicial, txtLocalizacaoFinal);
    txtInicial->setText(QString());
    txtFinal->setText(QString());
    cmdConsultar->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

void frmGemQXResLlc::geraArq() { OpenGridExport(this, 2, kMenuItem); }

// ---- The report ------------------------------------------------------------------

int frmGemQXResLlc::printRow(ReportPage& page, int row) const
{
    const GridData& data = grdconsulta->data();
    // The index just past the last grid row stands for the totals, which imprimir requests by
    // passing one extra row.
    if (row >= data.rows())
        return printTotals(page);
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    // Start columns of the first seven cells. The first five match the title text in imprimir,
    // where CÓDIGO begins at character 13, FAMÍLIA at 30, P at 41 and LOTE at 43; move both
    // together.
    const int at[] = {1, 13, 30, 41, 43, 101, 121};
    for (int c = 0; c < 7; ++c)
        page.printAt(at[c], cell(c));
    // Right-aligned in 15 characters from column 141, the same slot printTotals uses for the total
    // and average days.
    page.printAt(141, RightAlign(cell(DwellDays), 15));
    page.endLine();
    page.printAt(13, cell(DwellDescription));
    page.endLine();
    page.endLine();
    // Three lines end above: the stay, its description and a blank one. The same constant is given
    // to the layout as recordLines, so adding a line here means changing it too.
    return kRecordLines;
}

// Prints the cells already shown in the totals grid instead of computing them again, and returns 0
// lines when that grid has no totals row. It ends three lines, like a stay, which lets it pass as
// an ordinary record.
int frmGemQXResLlc::printTotals(ReportPage& page) const
{
    const GridData& t = grdconsultaT->data();
    if (t.rows() < 2)
        return 0;
    const auto cell = [&t](int col) { return t.textMatrix(1, col); };
    page.endLine();
    page.printAt(1, QStringLiteral("TOTAL GERAL"));
    page.printAt(100, QStringLiteral("Nº DE LOTES:"));
    page.printAt(121, RightAlign(cell(5), 15));
    page.printAt(141, RightAlign(cell(6), 15));
    page.endLine();
    page.printAt(121, QStringLiteral("MÉDIA (DIAS)"));
    page.printAt(141, RightAlign(cell(7), 15));
    page.endLine();
    return kRecordLines;
}

void frmGemQXResLlc::imprimir()
{
    // The filters of the query that filled the grid, whatever the boxes hold now.
    const LotDwellQuery& q = shown_;
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("TEMPO DE \" VIDA \" EM UMA LOCALIZAÇÃO");
    layout.dateLabel = QStringLiteral("DATA:");
    // Both labels are padded to the same length so that DE: starts at character 22, level with the
    // DE: of the location line below.
    const QString family = q.salesFamily ? QStringLiteral("FAMÍLIA DE VENDAS    DE: ")
                                         : QStringLiteral("FAMÍLIA DE MATERIAIS DE: ");
    // Each entry pairs a start column with its text; the two inner lists are two printed lines.
    layout.filterLines = {
        {{1, family + q.familyFrom + QStringLiteral(" ATÉ ") + q.familyTo},
         {54, QStringLiteral("CÓDIGO DE ITEM DE: ") + q.itemFrom + QStringLiteral(" ATÉ ") + q.itemTo},
         {113, QStringLiteral("PROCEDÊNCIA DE: ") + q.originFrom + QStringLiteral(" ATÉ ") + q.originTo + u' '}},
        {{1, QStringLiteral("LOCALIZAÇÃO          DE:") + q.locationFrom + QStringLiteral(" ATÉ ") + q.locationTo},
         {54, EntryDateFilterText(q.dateFrom, q.dateTo)}}};
    layout.columnTitles = {QStringLiteral("LOCALIZAÇÃO CÓDIGO DE ITEM   FAMÍLIA    P LOTE") + QString(55, u' ') +
                           QStringLiteral("DATA DE ENTRADA     DATA DE SAÍDA         TEMPO (DIAS)")};
    layout.headerLines = 10;
    layout.recordLines = kRecordLines;
    // The totals follow the rows as one more record, under the same page test.
    const int rows = grdconsulta->rows();
    // With a title row and 2 stays, rows is 3 and 4 is passed, so index 3 lies past the grid and
    // printRow turns it into the totals.
    PrintReport(this, layout, rows + 1, [this](ReportPage& page, int row) { return printRow(page, row); });
}
