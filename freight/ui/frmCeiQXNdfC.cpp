/*
 * Runs a query screen over freight documents, their notes and expense lines. The constructor
 * builds the widgets, then wires keys, hints and commands to the methods below. A query goes
 * through ValidateInput, FillGrid and finishGrid, which consultar hands to RunFreightQuery as
 * callbacks. FillGrid also leaves three things for later steps: the filters in shown_, the sums in
 * totals_ and the row of each document in documents_. The report prints from the grid's data and
 * shown_ instead of the boxes, and the double click finds a note's document through documents_, so
 * the three must stay in step with the grid.
 */
#include "freight/ui/frmCeiQXNdfC.h"

#include "common/CodeRanges.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmConsTextoVar.h"
#include "dialogs/ui/frmGridAll.h"
#include "freight/FreightDocuments.h"
#include "freight/FreightExpenseQueries.h"
#include "freight/FreightRecords.h"
#include "freight/ui/FreightExpenseQueryParts.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <tuple>

namespace {
// Heading rows 0 to 2, one for each kind of row: document, note and expense. Changing the count
// means changing kTitles and the row tests in gridDoubleClicked too.
constexpr int kTitleRows = 3;

// Indexed by CteNoteCol, so the entries must keep the order of its columns. A column added without
// an entry here would silently get the value 0, because missing initializers are zeroed.
constexpr int kAlignment[CteNoteCol::Count] = {
    GridData::AlignLeftCenter,   GridData::AlignLeftCenter,   GridData::AlignLeftCenter, GridData::AlignLeftCenter,
    GridData::AlignCenterCenter, GridData::AlignCenterCenter, GridData::AlignLeftCenter, GridData::AlignLeftCenter,
    GridData::AlignLeftCenter,   GridData::AlignRightCenter};
// The columns whose texts are measured without their trailing blanks.
constexpr bool kTrimmedFit[CteNoteCol::Count] = {false, true, false, false, false, false, false, true, true, false};

// An empty string marks a heading cell that FillGrid leaves alone; columns 5 and 6 have no heading
// in the three rows. The texts are read with fromUtf8, so this source has to stay encoded in
// UTF-8.
const char* const kTitles[kTitleRows][CteNoteCol::Count] = {
    {"Emp", "Unidade", "Chave CTE", "Nº Cte", "Emissão", "", "", "Transportadora", "Nat. Operação", "Valor Frete"},
    {"", "", "", "Nº NRM", "Emissão", "", "", "Fornecedor", "", "Valor Frete NRM"},
    {"", "", "", "", "", "", "", "", "Despesa", "Valor Despesa"},
};

}  // namespace

// Order matters here: the widgets first, then their opening values, then the wiring that takes
// their pointers.
frmCeiQXNdfC::frmCeiQXNdfC() : Screen(QStringLiteral("frmCeiQXNdfC"))
{
    BusyPointer busy;
    // Assigns the widget members that the rest of the constructor dereferences, so nothing that
    // touches a box may move above it.
    setUpLayout();

    // The ranges open whole.
    FreightPlacesOf(this).reset();
    // The letter Z sorts above the digits and the other capitals, so 44 of them form an upper
    // bound for a key of 44 characters. limpar puts the same value back, and the two must agree.
    txtChaveCTEFinal->setText(QString(44, u'Z'));
    txtTipoDespesaFinal->setText(QString(50, u'Z'));

    // The boxes stand in the same order as in the tab chain of setUpLayout, so a new filter box
    // has to be added to both lists. The date boxes go through checkDate, which picks the check by
    // the box it receives.
    ChainFreightEnterOrder(this,
                           {txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal, txtNFFInicial,
                            txtNFFFinal, txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal, txtChaveCTEInicial,
                            txtChaveCTEFinal, txtTipoDespesaInicial, txtTipoDespesaFinal},
                           cmdConsultar, txtEmpresaInicial, [this](MaskEdBox* date) { return checkDate(date); });
    // The code boxes show their hints themselves: while a query or a report runs they
    // hand the focus to the screen instead.
    QList<std::pair<QLineEdit*, QString>> hints =
        FreightCodeBoxHints({FreightPlacesOf(this), txtTipoDespesaInicial, txtTipoDespesaFinal});
    // The key boxes are added here because the shared helper is given only the place and
    // expense-type boxes.
    hints.append({{txtChaveCTEInicial, QStringLiteral("Informe a chave do CTE inicial. F2 - Consulta Chave de CTE.")},
                  {txtChaveCTEFinal, QStringLiteral("Informe a chave do CTE final. F2 - Consulta Chave do CTE.")}});
    SetFreightCodeBoxHints(this, hints);
    OnFocusHint(txtNFFInicial, QStringLiteral("Informe o Nº da NRM Inicial. F2 - Consulta NRM com informação de frete"));
    OnFocusHint(txtNFFFinal, QStringLiteral("Informe o Nº da NRM Final. F2 - Consulta NRM com informação de frete"));

    StartFreightQueryCommands(this);
    // Connected to the grid itself; the clicked column is ignored by the handler, which decides by
    // the contents of the row.
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmCeiQXNdfC::gridDoubleClicked);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* key) { return previewKey(control, key); });

    setWindowTitle(FreightCaption(QStringLiteral("Despesas de Frete de CT-e por NRM")));
}

// Lets the shared focus handling see the event first, then leaves the verdict to Screen. In Qt a
// true result stops the event from reaching the watched object, so the base class result has to be
// returned as it is.
bool frmCeiQXNdfC::eventFilter(QObject* watched, QEvent* e)
{
    FreightCodeBoxFocus(this, cmdConsultar, watched, e);
    return Screen::eventFilter(watched, e);
}

// Builds the table of F2 choices and lets HandleChooserKeys match it against the control and the
// key. The table is made anew at each call, but a chooser's SQL is put together only when its
// lambda runs, so it uses what the boxes hold at that moment.
bool frmCeiQXNdfC::previewKey(QWidget* control, QKeyEvent* key)
{
    QList<ChooserKey> choices =
        FreightRangeChoices({FreightPlacesOf(this), txtTipoDespesaInicial, txtTipoDespesaFinal});
    // The key chooser is narrowed by the typed company and unit ranges and by the user. The
    // calendar entry casts its box with static_cast, which is valid only because the four boxes
    // listed with it are MaskEdBox; a plain QLineEdit in that list would be undefined behaviour.
    choices.append({{Qt::Key_F2, {txtChaveCTEInicial, txtChaveCTEFinal},
                     [this](QWidget*) {
                         OpenCodeChooser(QStringLiteral("Selecione uma Chave de CTE"),
                                         CteKeyChooserSql(txtEmpresaInicial->text(), txtEmpresaFinal->text(),
                                                          txtUnidadeInicial->text(), txtUnidadeFinal->text(), UserId));
                     }},
                    {Qt::Key_F2, {txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal},
                     [](QWidget* box) { OpenCalendar(static_cast<MaskEdBox*>(box)); }}});
    return HandleChooserKeys(control, key, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices = choices});
}

// Routes a date box to its check together with the flag that belongs to it. The Enter chain and
// ValidateInput both come through here, so a date meets the same rule while typing and before a
// query.
bool frmCeiQXNdfC::checkDate(MaskEdBox* box)
{
    if (box == txtInicial)
        return CheckFreightDateBox(this, txtInicial, failedInicial_);
    if (box == txtEmissaoInicial)
        return CheckFreightDateBox(this, txtEmissaoInicial, failedEmissaoInicial_);
    // A final date is checked with its initial box and that box's flag, so the pair must not be
    // mixed: txtInicial goes with txtFinal, and txtEmissaoInicial with txtEmissaoFinal.
    if (box == txtFinal)
        return CheckFreightFinalDateBox(this, txtInicial, failedInicial_, txtFinal, failedFinal_);
    // Whatever box was not matched above is treated as txtEmissaoFinal, so a further date box
    // needs a branch of its own.
    return CheckFreightFinalDateBox(this, txtEmissaoInicial, failedEmissaoInicial_, txtEmissaoFinal,
                                    failedEmissaoFinal_);
}

// Tidies the boxes, then checks the places, the dates and the two long ranges, and stops at the
// first refusal so that one message is shown at a time.
bool frmCeiQXNdfC::ValidateInput()
{
    FreightPlacesOf(this).tidy();
    // Done before the ranges are read, so the comparison below and the filters taken in FillGrid
    // work on the same text.
    for (QLineEdit* box : {txtChaveCTEInicial, txtChaveCTEFinal, txtTipoDespesaInicial, txtTipoDespesaFinal})
        BlankQuotesIn(box);

    if (!FreightPlacesOf(this).inOrder(this))
        return false;
    // Initial dates come before their final ones in the list, because the check of a final date is
    // given the failure flag of its initial date.
    if (!ReplayFreightDateChecks(this, {txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal},
                                 [this](MaskEdBox* box) { return checkDate(box); }))
        return false;
    // Both bounds are brought to the same width before they are compared, with the same helper and
    // widths as in FillGrid, so the range tested is the range queried. With the opening values, a
    // blank initial key sorts below 44 Z and the range passes. The last item of each entry is the
    // box that goes with the message.
    return RangeBoxesInOrder(
        this, {{RangeBoxText(txtChaveCTEInicial->text(), FreightWidth::CteKey),
                RangeBoxText(txtChaveCTEFinal->text(), FreightWidth::CteKey),
                QStringLiteral("Chave de CTE inicial deve ser menor ou igual a final."), txtChaveCTEInicial},
               {RangeBoxText(txtTipoDespesaInicial->text(), FreightWidth::ExpenseType),
                RangeBoxText(txtTipoDespesaFinal->text(), FreightWidth::ExpenseType), kExpenseTypeRangeRefused,
                txtTipoDespesaInicial}});
}

// The result of FillGrid tells RunFreightQuery whether rows were found; the three buttons are
// handed over along with the steps.
void frmCeiQXNdfC::consultar()
{
    RunFreightQuery(this, {cmdConsultar, cmdImprimir, cmdGeraArq}, [this] { return ValidateInput(); },
                    [this] { return FillGrid(); }, [this] { finishGrid(); });
}

// Resets the results of the last query, takes a copy of the filters, writes the headings and then
// lets ReadCteNoteExpenses push rows into the grid through a sink. Returns whether rows were read.
bool frmCeiQXNdfC::FillGrid()
{
    FreightTotalsOf(this).clear();
    totals_ = CteNoteTotals();
    // Must be emptied along with the grid: old row numbers would otherwise tie the new note rows
    // to documents of the previous query.
    documents_.clear();
    FlexGrid* grid = grdconsulta;
    ResetFreightQueryGrid(this, grid, kTitleRows, CteNoteCol::Count);

    CteNoteFilters f;
    FreightPlacesOf(this).copyTo(f);
    // txtInicial and txtFinal bound the issue date of the note, while the two txtEmissao boxes
    // bound that of the CT-e; the names of the boxes do not tell them apart.
    f.noteIssueFrom = FreightDateDigits(txtInicial);
    f.noteIssueTo = FreightDateDigits(txtFinal);
    f.cteIssueFrom = FreightDateDigits(txtEmissaoInicial);
    f.cteIssueTo = FreightDateDigits(txtEmissaoFinal);
    f.keyFrom = RangeBoxText(txtChaveCTEInicial->text(), FreightWidth::CteKey);
    f.keyTo = RangeBoxText(txtChaveCTEFinal->text(), FreightWidth::CteKey);
    f.typeFrom = RangeBoxText(txtTipoDespesaInicial->text(), FreightWidth::ExpenseType);
    f.typeTo = RangeBoxText(txtTipoDespesaFinal->text(), FreightWidth::ExpenseType);
    // The boxes can be edited after the query, so the report takes its filter lines from this copy
    // to match the rows on display.
    shown_ = f;

    GridFitter fitter(1, this);
    // The one reference through which headings and rows are written until the method returns.
    GridData& data = grid->editData();
    for (int r = 0; r < kTitleRows; ++r)
        for (int c = 0; c < CteNoteCol::Count; ++c) {
            const QString title = QString::fromUtf8(kTitles[r][c]);
            if (title.isEmpty())
                continue;
            // Headings are measured with the alignment of their column, like the cells below them.
            fitter.fit(r, c, kAlignment[c], title);
            data.setTextMatrix(r, c, title);
        }

    // The main statement is read through a connection of its own, so the carriers can
    // be looked up on the session while its rows are open.
    DbConnection& own = KeptOwnConnection(own_);
    // The issue column is measured by this sample instead of its texts, so its width does not
    // depend on which digits the dates contain.
    const QString dateSample = QStringLiteral("99/99/9999");
    // The callbacks capture locals of this method by reference, so the sink must not be kept
    // beyond the call that reads the rows.
    CteNoteSink sink;
    // Returns the index of the new grid row, which the reader needs in order to name that row
    // later in setDocumentFreight. The document pointer is null for rows that start no document.
    sink.addRow = [&](CteNoteRowKind, const CteNoteCells& cells, const CteDocumentRef* document) {
        const int row = data.addRow();
        for (int c = 0; c < CteNoteCol::Count; ++c) {
            const QStringView text = cells[size_t(c)];
            // Blank cells are neither written nor measured.
            if (text.isEmpty())
                continue;
            data.setTextMatrix(row, c, text);
            fitter.fit(row, c, kAlignment[c],
                       c == CteNoteCol::Issue ? QStringView(dateSample)
                                              : kTrimmedFit[c] ? WithoutTrailingBlanksView(text) : text);
        }
        // Rows are appended downwards, so documents_ stays sorted by row; the binary search in
        // gridDoubleClicked depends on that. The reference is copied, as the pointer is only
        // borrowed from the reader.
        if (document)
            documents_.emplace_back(row, *document);
        return row;
    };
    // Writes a document's freight into a row that is already in the grid. The cell has to be
    // measured again here, since addRow saw the row before this value was set.
    sink.setDocumentFreight = [&](int row, const QString& freight) {
        data.setTextMatrix(row, CteNoteCol::Value, freight);
        fitter.fit(row, CteNoteCol::Value, GridData::AlignRightCenter, freight);
    };
    // Rows come in through the sink while the sums are gathered in totals_, which finishGrid shows
    // afterwards.
    const bool any = ReadCteNoteExpenses(SessionDatabase(), own, f, UserId, DbDialect, totals_, sink);
    // An empty result still gets one blank row under the headings.
    if (!any)
        data.addRow();
    return any;
}

// Closes the grid after the rows are in and shows the sums gathered by FillGrid. The name column
// is the one to take up spare width.
void frmCeiQXNdfC::finishGrid()
{
    FinishFreightQueryGrid(grdconsulta, {.titleRows = kTitleRows,
                                         .usedColumns = CteNoteCol::Count,
                                         .stretched = CteNoteCol::Name,
                                         .selectFirstRow = true,
                                         .mayNarrow = true});
    FreightTotalsOf(this).show(totals_.documents, totals_.freight, totals_.expense);
}

// Tells the kind of row by its filled cells: unit and key mean a document, whose observation is
// opened; a number without a unit means a note, for which the document's attachment is looked up.
// Other rows do nothing.
void frmCeiQXNdfC::gridDoubleClicked(int row, int)
{
    // Row 0 has to be refused here, because its headings fill unit and key and it would pass for a
    // document. The other heading rows drop out below: row 2 has no number, and row 1 has no
    // document above it.
    if (row <= 0 || row >= grdconsulta->rows())
        return;
    const auto cell = [this, row](int col) { return grdconsulta->textMatrix(row, col); };
    try {
        if (!cell(CteNoteCol::Unit).trimmed().isEmpty() && !cell(CteNoteCol::Key).trimmed().isEmpty()) {
            OpenTextViewer(QStringLiteral("Consulte a Observação do CT-e da NRM"),
                           CteObservationSql(cell(CteNoteCol::Company), cell(CteNoteCol::Unit), cell(CteNoteCol::Key)));
            return;
        }
        // Leaves out expense rows, which carry no number, and rows with a unit but no key.
        if (!cell(CteNoteCol::Unit).trimmed().isEmpty() || cell(CteNoteCol::Number).trimmed().isEmpty())
            return;
        // The document row the note stands under: the last one above it.
        const auto below = std::lower_bound(documents_.begin(), documents_.end(), row,
                                            [](const auto& document, int r) { return document.first < r; });
        // lower_bound gives the first document at or below the clicked row. With documents at rows
        // 3 and 9, a click on row 5 finds 9 and steps back to 3; a click on row 11 finds the end
        // and steps back to 9. At begin there is nothing to step back to.
        if (below == documents_.begin())
            return;
        const CteDocumentRef& document = std::prev(below)->second;
        const QString path = ReadCteNoteAttachment(SessionDatabase(), document, cell(CteNoteCol::Number));
        if (!path.isEmpty())
            ShowNotice(OpenFreightAttachment(path));
    } catch (const AppError& e) {
        // A missing record means there is nothing to open, so it is passed over without a message.
        if (e.number() != ErrNo::NoCurrentRecord)
            ShowError(e);
    }
}

// Prints one grid row and returns how many lines it took. The result must equal the number of
// endLine calls on the path taken: two for a document, one otherwise.
int frmCeiQXNdfC::printRow(ReportPage& page, const GridData& data, int row) const
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    const auto filled = [&cell](int col) { return !cell(col).trimmed().isEmpty(); };
    // Cut to 53 characters so that the text, starting at column 80, ends at 132 and stays clear of
    // the value at 142.
    const auto partner = [&cell] {
        return PadOrCut(cell(CteNoteCol::PartnerType) + u'-' + cell(CteNoteCol::PartnerCode) + u' ' +
                            cell(CteNoteCol::Name),
                        53);
    };
    // Only a document row has both company and unit filled. Its key of 44 characters runs from
    // column 13 to 56, which leaves one blank column before the number at 58.
    if (filled(CteNoteCol::Company) && filled(CteNoteCol::Unit)) {
        page.printAt(1, cell(CteNoteCol::Company));
        page.printAt(4, cell(CteNoteCol::Unit));
        page.printAt(13, cell(CteNoteCol::Key));
        page.printAt(58, cell(CteNoteCol::Number));
        page.printAt(69, cell(CteNoteCol::Issue));
        page.printAt(80, partner());
        // Fourteen characters from column 142 end at 155, where the heading of the value ends as
        // well.
        page.printAt(142, RightAlign(cell(CteNoteCol::Value), 14));
        page.endLine();
        page.printAt(80, cell(CteNoteCol::Nature));
        page.endLine();
        return 2;
    }
    // A note row is known by its issue date and number; the expense test comes second because it
    // looks only at value and nature.
    if (filled(CteNoteCol::Issue) && filled(CteNoteCol::Number)) {
        page.printAt(58, cell(CteNoteCol::Number));
        page.printAt(69, cell(CteNoteCol::Issue));
        page.printAt(80, partner());
        page.printAt(142, RightAlign(cell(CteNoteCol::Value), 14));
    } else if (filled(CteNoteCol::Value) && filled(CteNoteCol::Nature)) {
        page.printAt(91, cell(CteNoteCol::Nature));
        page.printAt(142, RightAlign(cell(CteNoteCol::Value), 14));
    }
    // A row that fits none of the cases, such as the blank one of an empty result, still takes up
    // one line.
    page.endLine();
    return 1;
}

// Describes the page and passes printRow on to be applied to the grid's rows.
void frmCeiQXNdfC::imprimir()
{
    const CteNoteFilters& f = shown_;
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("DESPESAS DE FRETE DETALHADO ");
    // Each entry is a start column and its text. The longest pair fits the line: the key filter
    // starts at column 45 and takes 14 + 44 + 5 + 44 = 107 characters, so it ends at 151.
    layout.filterLines = {
        {{1, QStringLiteral("EMPRESA DE: ") + f.companyFrom + QStringLiteral(" ATÉ ") + f.companyTo},
         {27, QStringLiteral("UNIDADE DE: ") + f.unitFrom + QStringLiteral(" ATÉ ") + f.unitTo},
         {65, QStringLiteral("NRM DE: ") + f.noteFrom + QStringLiteral(" ATÉ ") + f.noteTo},
         {111, ReportDateFilter(QStringLiteral("EMISSÃO NRM"), f.noteIssueFrom, f.noteIssueTo)}},
        {{1, ReportDateFilter(QStringLiteral("EMISSÃO CTE"), f.cteIssueFrom, f.cteIssueTo)},
         {45, QStringLiteral("CHAVE CTE DE: ") + f.keyFrom + QStringLiteral(" ATÉ ") + f.keyTo}},
        {{1, QStringLiteral("DESPESA DE: ") + f.typeFrom + QStringLiteral(" ATÉ ") + f.typeTo}}};
    // The start columns repeat those in printRow, so moving a field means changing both places.
    // The four lines follow the lines a document, its nature, a note and an expense print on.
    layout.columnTitles = {
        FreightReportLine({{1, QStringLiteral("EM")},
                   {4, QStringLiteral("UNIDADE")},
                   {13, QStringLiteral("CHAVE CTE")},
                   {58, QStringLiteral("CT-e")},
                   {69, QStringLiteral("EMISSÃO")},
                   {80, QStringLiteral("TRANSPORTADORA")},
                   FreightFieldEndingAt155(QStringLiteral("VALOR FRETE"))}),
        FreightReportLine({{80, QStringLiteral("NAT. OPERAÇÃO")}}),
        FreightReportLine({{58, QStringLiteral("NRM")},
                   {69, QStringLiteral("EMISSÃO")},
                   {80, QStringLiteral("FORNECEDOR")},
                   FreightFieldEndingAt155(QStringLiteral("VALOR FRETE NRM"))}),
        FreightReportLine({{91, QStringLiteral("DESPESA")}, FreightFieldEndingAt155(QStringLiteral("VALOR"))})};
    layout.headerLines = 14;
    // The heading rows are part of the grid's data, hence their count is passed along.
    PrintFreightExpenseReport(this, layout, grdconsulta->data(), kTitleRows, FreightTotalsOf(this),
                              std::bind_front(&frmCeiQXNdfC::printRow, this));
}

// Passes 4, one more than the index of the first row under the headings; deriving it from
// kTitleRows keeps it right if a heading row is added.
void frmCeiQXNdfC::geraArq() { OpenFreightGridExport(this, kTitleRows + 1, kMenuItem); }

void frmCeiQXNdfC::limpar()
{
    // The places and totals are handed over to be cleared by the shared routine, so the lambda
    // covers only the boxes particular to this screen.
    ClearFreightQuery(
        this, FreightTotalsOf(this), FreightPlacesOf(this),
        [this] {
            for (MaskEdBox* box : {txtInicial, txtFinal, txtEmissaoInicial, txtEmissaoFinal})
                box->clear();
            // An initial bound is emptied but a final one goes back to its run of Z, because an
            // empty upper bound would not leave the range open.
            txtChaveCTEInicial->clear();
            txtChaveCTEFinal->setText(QString(44, u'Z'));
            txtTipoDespesaInicial->clear();
            txtTipoDespesaFinal->setText(QString(50, u'Z'));
        },
        txtEmpresaInicial);
}
