/*
 * Lists the stock movements of a range of items as a header row per item followed by its movement
 * rows, optionally with lots, and prints or exports the list. The period boxes are checked on
 * Enter and again when a query starts, through the same two methods, which report through
 * initialError_ and finalError_. consultar calls fill only after validateInput accepts the ranges.
 * fill stores the query in shown_, and the report reads its filters and the lot option from there.
 * Ticking the detail box repeats the query while a result can be printed.
 */
#include "materialstats/ui/frmGemQXMep.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "materialstats/StatsCommon.h"
#include "materialstats/ui/StatsScreenParts.h"
#include "platform/AppError.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// validateInput normalises the boxes and consultar reads them with these same widths, so a code is
// padded alike in both.
const int kFamilyWidth = StatsRangeWidth(StatsRange::MaterialFamily);
const int kItemWidth = StatsRangeWidth(StatsRange::Item);
const int kDocumentWidth = StatsRangeWidth(StatsRange::Document);

// The period of the report's title line, each month through the mask "##/####".
QString PeriodText(const QString& from, const QString& to)
{
    // A blank month leaves that side of the period open. Both "032024" and "052024" give "-
    // PERÍODO DE: 03/2024 ATÉ 05/2024", the second alone gives "- PERÍODO ATÉ: 05/2024", and two
    // blanks mean all periods.
    const bool hasFrom = !from.trimmed().isEmpty(), hasTo = !to.trimmed().isEmpty();
    if (hasFrom && hasTo)
        return QStringLiteral("- PERÍODO DE: ") + MonthMaskText(from) + QStringLiteral(" ATÉ ") + MonthMaskText(to);
    if (hasFrom)
        return QStringLiteral("- PERÍODO DE: ") + MonthMaskText(from);
    if (hasTo)
        return QStringLiteral("- PERÍODO ATÉ: ") + MonthMaskText(to);
    return QStringLiteral("- PERÍODO : TODOS");
}

}  // namespace

frmGemQXMep::frmGemQXMep() : Screen(QStringLiteral("frmGemQXMep"))
{
    QApplication::setOverrideCursor(*BusyCursor());
    setEscapeCloses(false);
    // Sets the widget pointers that the connections below use, so nothing may be wired before it.
    setUpLayout();

    // The ranges have no Enter check: they are settled when the query starts.
    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] { txtProdutoInicial->setFocus(); });
    OnEnter(txtProdutoInicial, [this] { txtProdutoFinal->setFocus(); });
    OnEnter(txtProdutoFinal, [this] { txtEntregaInicial->setFocus(); });
    OnFocusHint(txtEntregaInicial, QStringLiteral("Informe o período inicial (mês/ano). F2 - Consulta período"));
    OnFocusHint(txtEntregaFinal, QStringLiteral("Informe o período final (mês/ano). F2 - Consulta período"));
    // The period boxes differ from the code ranges: Enter runs the check, and the check itself
    // moves the focus on if the month is accepted.
    OnEnter(txtEntregaInicial, [this] { initialPeriodCheck(); });
    OnEnter(txtEntregaFinal, [this] { finalPeriodCheck(); });
    OnEnter(txtDocumentoInicial, [this] { txtDocumentoFinal->setFocus(); });
    OnEnter(txtDocumentoFinal, [this] { FocusFirstEnabled({cmdConsultar, cmdFim}); });
    OnFocusHint(chkDetalhe, QString());
    connect(chkDetalhe, &QCheckBox::clicked, this, [this] { detailClicked(); });
    // Enter on the box does not toggle it; it only repeats the query with the current setting, if
    // there is a result.
    OnEnter(chkDetalhe, [this] { detailClicked(); });
    OnFocusHintOf(grdconsulta, [] { return kSortableGridHint; });
    connect(grdconsulta, &FlexGrid::clicked, this, &frmGemQXMep::gridClicked);

    ConnectStatsCommands(this);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QStringLiteral("Movimentação de Estoque por Produto"), CaptionCompany::First15OfName);
    unit_ = GetSystemUnit();
    QApplication::restoreOverrideCursor();
}

frmGemQXMep::~frmGemQXMep() = default;

bool frmGemQXMep::previewKey(QWidget* control, QKeyEvent* k)
{
    // F2 in a control with no chooser is left to that control.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), StatsFamilyChooserSql());
          }},
         {Qt::Key_F2, {txtProdutoInicial, txtProdutoFinal},
          [](QWidget* box) {
              OpenItemLookup();
              box->setFocus();
          }},
         {Qt::Key_F2, {txtDocumentoInicial, txtDocumentoFinal},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione um Tipo de Documento"),
                              StatsDocumentChooserSql(CompanyCode, unit_));
          }},
         {Qt::Key_F2, {txtEntregaInicial, txtEntregaFinal},
          [this](QWidget* box) { choosePeriod(static_cast<MaskEdBox*>(box)); }}},
                                          .takeUnansweredF2 = false});
}

void frmGemQXMep::choosePeriod(MaskEdBox* box)
{
    // When the chooser returns false, the box keeps its content and the focus is not touched.
    if (!OpenCodeChooser(QStringLiteral("Selecione um período a consultar"), MovementPeriodChooserSql(DbDialect)))
        return;
    // The chooser wrote "YYYY/MM": the box's digits read "YYYYMM" until they are laid
    // out as the box holds a month. The Enter the chooser handed back waits in the
    // queue, so its check sees "MMYYYY".
    const QString digits = box->clipText();
    // The month moves to the front: "202403" becomes "03" + "2024", that is "032024".
    box->setText(digits.mid(4, 2) + digits.left(4));
    box->setFocus();
}

// ---- The period checks ---------------------------------------------------------------

bool frmGemQXMep::periodCheck(MaskEdBox* box)
{
    const QString digits = box->clipText();
    // An empty month is accepted as an open bound, so it must return before CheckMovementPeriod
    // sees it.
    if (digits.trimmed().isEmpty())
        return true;
    const Outcome<QString> check = CheckMovementPeriod(digits);
    if (!check.notice.isEmpty()) {
        ShowNotice(check.notice);
        box->setFocus();
        return false;
    }
    // The checked value replaces what was typed, so the later comparison and the query read the
    // month in the form the check returned.
    box->setText(check.value);
    return true;
}

void frmGemQXMep::initialPeriodCheck()
{
    // The outcome is left in this flag because the Enter handler and replay take no result. It is
    // cleared first, or an earlier refusal would keep blocking the query.
    initialError_ = false;
    if (!periodCheck(txtEntregaInicial)) {
        initialError_ = true;
        return;
    }
    // During a replayed check the focus stays where it is; only a real Enter moves on.
    if (!validating())
        txtEntregaFinal->setFocus();
}

void frmGemQXMep::finalPeriodCheck()
{
    finalError_ = false;
    if (!periodCheck(txtEntregaFinal)) {
        finalError_ = true;
        return;
    }
    // Compared only when both months are given: one bound alone is a period too.
    if (!txtEntregaFinal->clipText().trimmed().isEmpty() && !txtEntregaInicial->clipText().trimmed().isEmpty()) {
        // The first month may have been typed and left without Enter, so it is checked again
        // before the two are compared. Replaying keeps that check from pulling the focus to the
        // final box.
        replay([&] { initialPeriodCheck(); });
        if (initialError_)
            return;
        // Compared through MonthOf because the digits begin with the month: as text, "122023"
        // would come after "012024". The final month must be strictly later, so the same month in
        // both boxes is refused; a single month on one side is accepted.
        if (MonthOf(txtEntregaFinal->clipText()) <= MonthOf(txtEntregaInicial->clipText())) {
            MsgBox(kMovementPeriodNotLater, Mb::Exclamation);
            txtEntregaFinal->setFocus();
            finalError_ = true;
            return;
        }
    }
    if (!validating())
        txtDocumentoInicial->setFocus();
}

bool frmGemQXMep::validateInput()
{
    // All six code boxes are normalised before the first comparison, so their content is settled
    // even if an early range is refused.
    const QString familyFrom = NormaliseRangeBox(txtFamiliaInicial, kFamilyWidth);
    const QString familyTo = NormaliseRangeBox(txtFamiliaFinal, kFamilyWidth);
    const QString itemFrom = NormaliseRangeBox(txtProdutoInicial, kItemWidth);
    const QString itemTo = NormaliseRangeBox(txtProdutoFinal, kItemWidth);
    const QString documentFrom = NormaliseRangeBox(txtDocumentoInicial, kDocumentWidth);
    const QString documentTo = NormaliseRangeBox(txtDocumentoFinal, kDocumentWidth);
    // The ranges are examined in screen order, family, item, period and document, and the first
    // refusal ends the check. Each entry names the box that belongs to its message.
    if (!RangeBoxesInOrder(this, {{familyFrom, familyTo, kFamilyRangeRefused, txtFamiliaFinal},
                                  {itemFrom, itemTo, kItemRangeRefused, txtProdutoFinal}}))
        return false;
    // Runs the checks that Enter runs, but as a replay, so they do not walk the focus through the
    // boxes. The final month is examined only if the first passed; otherwise finalError_ may still
    // hold an older result, but initialError_ alone already refuses.
    replay([&] {
        initialPeriodCheck();
        if (!initialError_)
            finalPeriodCheck();
    });
    if (initialError_ || finalError_)
        return false;
    return RangeBoxesInOrder(this, {{documentFrom, documentTo, kDocumentRangeRefused, txtDocumentoFinal}});
}

void frmGemQXMep::detailClicked()
{
    // fill enables "&Imprimir" when rows came, so this button tells whether there is a result
    // worth reading again. A replayed change of the box starts no query.
    if (!validating() && cmdImprimir->isEnabled())
        consultar();
}

// ---- The query -------------------------------------------------------------------

void frmGemQXMep::consultar()
{
    RunStatsQuery(this, [this] { return validateInput(); }, [this] {
        HideResultWhileBusy({grdconsulta});
        ProductMovementQuery q;
        q.company = CompanyCode;
        q.unit = unit_;
        q.familyFrom = SettledText(txtFamiliaInicial, kFamilyWidth);
        q.familyTo = SettledText(txtFamiliaFinal, kFamilyWidth);
        q.itemFrom = SettledText(txtProdutoInicial, kItemWidth);
        q.itemTo = SettledText(txtProdutoFinal, kItemWidth);
        q.documentFrom = SettledText(txtDocumentoInicial, kDocumentWidth);
        q.documentTo = SettledText(txtDocumentoFinal, kDocumentWidth);
        // Trimmed, so that an untouched period box gives an empty month, which the report takes as
        // an open bound.
        q.monthFrom = txtEntregaInicial->clipText().trimmed();
        q.monthTo = txtEntregaFinal->clipText().trimmed();
        q.lots = chkDetalhe->isChecked();
        fill(q);
    });
}

void frmGemQXMep::fill(const ProductMovementQuery& q)
{
    FlexGrid* grid = grdconsulta;
    // The fixed rows and columns are released before the grid shrinks to its titles. They are set
    // again at the end, when a row below the titles is sure to exist.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRows(kTitleRows);
    grid->setCols(kMovementColumns);
    // The widths start afresh, or columns would stay as wide as an earlier result needed.
    ClearFormGridColWidths(1, this, kMovementColumns);
    for (int r = 0; r < kTitleRows; ++r) {
        const QStringList titles = MovementTitles(r, q.lots);
        for (int c = 0; c < kMovementColumns; ++c) {
            // Columns 6 and 7 hold figures, so their titles are fitted as right-aligned. An empty
            // title needs no fitting, but is still written below to replace what the cell held.
            if (!titles[c].isEmpty())
                FitFormGridCell(1, this, r, c, c == 6 || c == 7 ? GridData::AlignRightTop : GridData::AlignLeftCenter,
                                titles[c]);
            grid->setTextMatrix(r, c, titles[c]);
        }
    }
    shown_ = q;

    bool full = false;
    // Gets the count the reader returns. If the grid fills up first, that count may not arrive, so
    // it is set to 1 afterwards to keep the rows printable.
    long long read = 0;
    {
        GridData& data = grid->editData();
        GridFitter fitter(1, this);
        full = ReadUntilGridFull([&] {
            read = ReadProductMovement(SessionDatabase(), q, [&](const QStringList& cells, bool header) {
                const int r = data.addRow(cells);
                // The two kinds of row share columns: 2 holds the procedência in an item header
                // and the month in a movement, and 5 holds the unit of measure or the sign. Each
                // kind is therefore fitted by its own rules.
                if (header) {
                    fitter.fit(r, 0, GridData::AlignLeftCenter, WithoutTrailingBlanksView(cells[0]));
                    fitter.fit(r, 1, GridData::AlignLeftCenter, WithoutTrailingBlanksView(cells[1]));
                    fitter.fit(r, 2, GridData::AlignCenterCenter, WithoutTrailingBlanksView(cells[2]));
                    fitter.fit(r, 5, GridData::AlignLeftCenter, WithoutTrailingBlanksView(cells[5]));
                    fitter.fit(r, 8, GridData::AlignLeftCenter, WithoutTrailingBlanksView(cells[8]));
                    return;
                }
                // One sample text stands for the month of every movement, since all have this
                // shape; the sign column below uses the letter N in the same way.
                fitter.fit(r, 2, GridData::AlignLeftCenter, u"99/9999");
                if (q.lots)
                    fitter.fit(r, 3, GridData::AlignLeftCenter, WithoutTrailingBlanksView(cells[3]));
                fitter.fit(r, 4, GridData::AlignLeftCenter, WithoutTrailingBlanksView(cells[4]));
                fitter.fit(r, 5, GridData::AlignCenterCenter, u"N");
                fitter.fit(r, 6, GridData::AlignRightCenter, cells[6]);
                fitter.fit(r, 7, GridData::AlignRightCenter, cells[7]);
            });
        });
        // The rows that came stay, and print and export.
        if (full)
            read = 1;
        // Called once, after the last row, even when the reading stopped early.
        fitter.finish();
    }
    if (read > 0) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
    if (full)
        TellGridFull();
    // Nothing but titles means no movement. The message row comes after the buttons were decided,
    // so it does not enable them, and it gives the cursor a row to stand on.
    if (grid->rows() == kTitleRows) {
        grid->addRow({kNoMovement});
        FitFormGridCell(1, this, kTitleRows, 0, GridData::AlignLeftCenter, kNoMovement);
    }
    grid->setFixedRows(kTitleRows);
    grid->setFixedCols(0);
    grid->setRow(kTitleRows);
    grid->setCol(0);
    // The description column takes the room the others leave.
    int shown = 0;
    for (int c = 0; c < kMovementColumns; ++c)
        shown += grid->colWidth(c);
    // Column widths are in twips, so the grid's pixel width is converted first and 400 twips are
    // held back. With a room of 10000 and columns adding up to 9000, column 8 grows by 1000; if
    // the columns already exceed the room, nothing is shrunk.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    if (shown < room)
        grid->setColWidth(8, grid->colWidth(8) + room - shown);
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
}

// Only the upper title row reacts; a click on the second one or in the body does nothing.
void frmGemQXMep::gridClicked(int row, int col)
{
    // Column 8 (the description) does not sort; the sign column sorts by itself.
    if (row != 0 || col < 0 || col >= 8)
        return;
    SortListGrid(grdconsulta, col, TitleSort::TextNoCase, sortOn_);
}

// ---- "&Limpar" and the export -----------------------------------------------------

void frmGemQXMep::limpar()
{
    ClearStatsResult(this, {grdconsulta});
    ResetRangeBoxes(StatsRange::MaterialFamily, txtFamiliaInicial, txtFamiliaFinal);
    ResetRangeBoxes(StatsRange::Item, txtProdutoInicial, txtProdutoFinal);
    ResetRangeBoxes(StatsRange::Document, txtDocumentoInicial, txtDocumentoFinal);
    // The period boxes are no code range with default bounds, so they are emptied directly.
    txtEntregaInicial->setText(QString());
    txtEntregaFinal->setText(QString());
    // Unticked inside a replay, so that detailClicked would not start a query for the result just
    // cleared.
    replay([&] { chkDetalhe->setChecked(false); });
    cmdConsultar->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

void frmGemQXMep::geraArq() { OpenGridExport(this, 3, kMenuItem); }

// ---- The report ------------------------------------------------------------------

int frmGemQXMep::printRow(ReportPage& page, int row) const
{
    const GridData& data = grdconsulta->data();
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    // A filled item code marks a header row. Movement rows leave it blank and go to the other
    // branch, which prints month, document, sign and figures.
    if (!cell(1).trimmed().isEmpty()) {
        page.printAt(1, cell(0));
        page.printAt(12, cell(1));
        page.printAt(29, cell(8));
        page.printAt(85, cell(2));
        page.printAt(87, cell(5));
    } else {
        page.printAt(85, cell(2));
        // The lot follows the query that filled the grid, not the box, which may have been changed
        // since.
        if (shown_.lots)
            page.printAt(93, cell(3));
        page.printAt(109, cell(4));
        page.printAt(115, cell(5));
        // Quantity and balance are 19 places each, ending at columns 135 and 155, the last column
        // of the page titles.
        page.printAt(117, RightAlign(cell(6), 19));
        page.printAt(137, RightAlign(cell(7), 19));
    }
    page.endLine();
    return 1;
}

void frmGemQXMep::imprimir()
{
    const ProductMovementQuery& q = shown_;
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    // The longer title has 40 characters and the shorter 35. Padding to 41 starts the period at
    // column 42 in both forms and leaves at least one blank before it.
    const QString title = q.lots ? QStringLiteral("MOVIMENTAÇÃO DE ESTOQUE POR PRODUTO/LOTE")
                                 : QStringLiteral("MOVIMENTAÇÃO DE ESTOQUE POR PRODUTO");
    // The filters of the query that filled the grid, whatever the boxes hold now.
    layout.title = PadRight(title, 41) + PeriodText(q.monthFrom, q.monthTo);
    layout.filterLines = {{{1, QStringLiteral("FAM. DE MATERIAIS DE: ") + q.familyFrom + QStringLiteral(" ATÉ ") +
                                   q.familyTo + u' '},
                           {55, QStringLiteral("CÓDIGO DE ITEM DE: ") + q.itemFrom + QStringLiteral(" ATÉ ") + q.itemTo +
                                    u' '},
                           {118, QStringLiteral("DOCUMENTO DE: ") + q.documentFrom + QStringLiteral(" ATÉ ") +
                                     q.documentTo + u' '}}};
    // The first line names the fields of the item headers, the second those of the movements. Its
    // 84 blanks put "MÊS/ANO" at column 85, "LOTE" at 93 and "DOC." at 109, where printRow prints
    // them; moving a field means changing both places.
    layout.columnTitles = {
        PadRight(QStringLiteral("FAMÍLIA    CÓDIGO DE ITEM   DESCRIÇÃO                                               P U/M"),
                 155),
        PadRight(QString(84, u' ') +
                     (q.lots ? QStringLiteral("MÊS/ANO LOTE            DOC.  S          QUANTIDADE    SALDO NO PERÍODO")
                             : QStringLiteral("MÊS/ANO                 DOC.  S          QUANTIDADE    SALDO NO PERÍODO")),
                 155)};
    layout.headerLines = 10;
    layout.recordLines = 2;
    // With two title rows and ten body rows the grid has 12 rows. The frame is told 12 - 2 + 1 =
    // 11, and record 1 maps to row 2, record 10 to row 11.
    const int rows = grdconsulta->rows();
    // The frame counts records from 1; the body starts below the two title rows.
    PrintReport(this, layout, rows - kTitleRows + 1,
                [this](ReportPage& page, int record) { return printRow(page, record + kTitleRows - 1); });
}
