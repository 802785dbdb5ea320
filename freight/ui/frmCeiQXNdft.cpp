/*
 * Queries the freight of one carrier and shows it summarised by note, state, state and city, or
 * transport condition. The carrier's code is checked against the database, and editing it turns
 * the query buttons off until checkCarrier passes again. consultar hands ValidateInput, FillGrid
 * and finishGrid to RunFreightQuery. FillGrid stores the filters, the summary and the carrier's
 * name in the shown members, and the closing layout, the printed rows and the report headings read
 * those, so a later change in the boxes or options does not alter what is printed.
 */
#include "freight/ui/frmCeiQXNdft.h"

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
#include "dialogs/ui/frmGridAll.h"
#include "freight/FreightExpenseQueries.h"
#include "freight/FreightRecords.h"
#include "freight/ui/FreightExpenseQueryParts.h"
#include "platform/AppError.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <tuple>

namespace {
// The alignment of a column's fitted cells: the counts and values right, the state
// columns and the supplier's type centred.
int Alignment(CarrierSummary summary, int col)
{
    // The documents column does double duty: it holds the count in a summary row and the expense
    // type in an expense row, and both get this alignment.
    if (col == CarrierCol::Documents || col == CarrierCol::Freight)
        return GridData::AlignRightCenter;
    if (col == CarrierCol::State)
        return GridData::AlignCenterCenter;
    // The group column holds the state only in these two summaries; in the others it carries a
    // note or a transport condition and stays left-aligned.
    if (col == CarrierCol::Group && (summary == CarrierSummary::State || summary == CarrierSummary::StateCity))
        return GridData::AlignCenterCenter;
    // In the summary by note the second column is the supplier's type; by state and city it is the
    // city's name.
    if (col == CarrierCol::Second && summary == CarrierSummary::Note)
        return GridData::AlignCenterCenter;
    return GridData::AlignLeftCenter;
}

// Whether a column's texts are measured without their trailing blanks: unit, names,
// city, district, transport condition and expense type.
bool TrimmedFit(CarrierSummary summary, int col, bool expense)
{
    // FillGrid passes expense as true only for the documents cell of an expense row, where the
    // expense type stands in place of a count.
    if (expense || col == CarrierCol::Unit || col == CarrierCol::SupplierName || col == CarrierCol::City ||
        col == CarrierCol::District || col == CarrierCol::Condition)
        return true;
    if (col == CarrierCol::Second)
        return summary == CarrierSummary::StateCity;
    // Only under this summary does the group column hold a text of the kind that is measured
    // without its trailing blanks.
    return col == CarrierCol::Group && summary == CarrierSummary::TransportCondition;
}

// Indexed by the numeric value of CarrierSummary, which optionClicked takes from the option's
// position. The order must therefore be the same in the enum, the options and this list.
const char* const kModeTitles[] = {" - AGRUPADO POR NRM", " - AGRUPADO POR UF", " - AGRUPADO POR UF/MUNICÍPIO",
                                   " - AGRUPADO POR COND. TRANSPORTE"};
}  // namespace

// Builds the widgets, opens the ranges, then wires the options, the Enter order, the hints and the
// keys.
frmCeiQXNdft::frmCeiQXNdft() : Screen(QStringLiteral("frmCeiQXNdft"))
{
    BusyPointer busy;
    setUpLayout();

    // The ranges open whole.
    txtUFFinal->setText(QStringLiteral("ZZ"));
    // Uses the width that the query pads the city to, so the bound fills the whole field with Z.
    txtMunicipioFinal->setText(QString(kCityWidth, u'Z'));
    txtRotaFinal->setText(QString(10, u'Z'));
    FreightPlacesOf(this).reset();

    // The hints stand in the order of the options, and the index passed to optionClicked is the
    // position in the first list.
    ChainFreightSummaryOptions(this, {optResumo[0], optResumo[1], optResumo[2], optResumo[3]},
                               {QStringLiteral("Despesas de Frete resumidas por NRM."),
                                QStringLiteral("Despesas de Frete resumidas por UF."),
                                QStringLiteral("Despesas de Frete resumidas por UF/Município."),
                                QStringLiteral("Despesas de Frete resumidas por Cond. Transporte.")},
                               [this](int index) { optionClicked(index); });
    // The summary by note is the starting choice, the same one that limpar and the fallback in
    // ValidateInput return to.
    optResumo[0]->setChecked(true);

    // The carrier box is kept out of the chain below because leaving it needs a database lookup,
    // not just a step to the next box.
    OnEnter(txtCodigoEmpresa, [this] { checkCarrier(); });
    // The carrier's own Enter check moves on to the first date when it passes.
    ChainFreightEnterOrder(this,
                           {txtInicial, txtFinal, txtUFInicial, txtUFFinal, txtMunicipioInicial, txtMunicipioFinal,
                            txtRotaInicial, txtRotaFinal, txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial,
                            txtUnidadeFinal, txtNFFInicial, txtNFFFinal},
                           cmdConsultar, txtCodigoEmpresa, [this](MaskEdBox* date) { return checkDate(date); });
    // Counterpart of the enabling in checkCarrier: once the code is edited, the name on display
    // and the last check no longer apply to it.
    connect(txtCodigoEmpresa, &QLineEdit::textChanged, this, [this] { DisableQueryButtons(this); });

    OnFocusHint(txtCodigoEmpresa, QStringLiteral("Informe o CNPJ Base da Transportadora. F2- Consulta Empresa "));
    OnFocusHint(txtUFInicial, QStringLiteral("Informe o Código da UF inicial. F2 - Consulta UF."));
    OnFocusHint(txtUFFinal, QStringLiteral("Informe o código da UF Final. F2 - Consulta UF."));
    OnFocusHint(txtMunicipioInicial,
                QStringLiteral("Informe o Código do Município inicial. F2 - Consulta Município."));
    OnFocusHint(txtMunicipioFinal, QStringLiteral("Informe o Código do Município final. F2 - Consulta Município."));
    OnFocusHint(txtRotaInicial,
                QStringLiteral("Informe a Cond. Transporte Inicial. F2 - Consulta Cond. Transporte"));
    OnFocusHint(txtRotaFinal, QStringLiteral("Informe a Cond. Transporte Final. F2 - Consulta Cond. Transporte"));
    OnFocusHint(txtNFFInicial, QStringLiteral("Informe o Nº da NRM Inicial. F2 - Consulta NRM com CT-e"));
    OnFocusHint(txtNFFFinal, QStringLiteral("Informe o Nº da NRM Final. F2 - Consulta NRM com CT-e"));
    // The company and unit boxes show their hints themselves: while "&Consultar" is off
    // they hand the focus to the screen instead.
    SetFreightCodeBoxHints(this, FreightCodeBoxHints({{txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial,
                                                       txtUnidadeFinal}}));

    StartFreightQueryCommands(this);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* key) { return previewKey(control, key); });

    setWindowTitle(FreightCaption(QStringLiteral("Despesas de Frete por Transportadora")));
    // Enabled from the start although no carrier is typed yet; ValidateInput runs checkCarrier
    // again, so a blank code is refused there.
    cmdConsultar->setEnabled(true);
}

// The event is passed on to Screen whatever the focus handling did, and its result decides whether
// Qt delivers it.
bool frmCeiQXNdft::eventFilter(QObject* watched, QEvent* e)
{
    FreightCodeBoxFocus(this, cmdConsultar, watched, e);
    return Screen::eventFilter(watched, e);
}

// Sets out which chooser F2 opens for which boxes and leaves the matching to HandleChooserKeys.
// Each lambda reads the boxes only when it is run.
bool frmCeiQXNdft::previewKey(QWidget* control, QKeyEvent* key)
{
    QList<ChooserKey> choices =
        FreightRangeChoices({{txtEmpresaInicial, txtEmpresaFinal, txtUnidadeInicial, txtUnidadeFinal}});
    choices.append(
        {{Qt::Key_F2, {txtCodigoEmpresa},
          [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Transportadora"), CarrierChooserSql(UserId, DbDialect));
              // Brings the focus back to the carrier's code after the chooser, so that Enter there
              // runs checkCarrier on the chosen value.
              txtCodigoEmpresa->setFocus();
          }},
         {Qt::Key_F2, {txtNFFInicial, txtNFFFinal},
          [this](QWidget*) {
              // Only notes within the typed company and unit ranges are offered, and only for this
              // user.
              OpenCodeChooser(QStringLiteral("Selecione um Nº de NRM"),
                              CarrierNoteChooserSql(txtEmpresaInicial->text(), txtEmpresaFinal->text(),
                                                    txtUnidadeInicial->text(), txtUnidadeFinal->text(), UserId));
          }},
         {Qt::Key_F2, {txtUFInicial, txtUFFinal},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione uma UF"), CarrierStateChooserSql()); }},
         {Qt::Key_F2, {txtMunicipioInicial, txtMunicipioFinal},
          [](QWidget*) { OpenCodeChooser(QStringLiteral("Selecione um Município"), CarrierCityChooserSql()); }},
         {Qt::Key_F2, {txtRotaInicial, txtRotaFinal},
          [](QWidget*) {
              // The state, city and condition choosers take no arguments, so they do not follow
              // the ranges typed on the screen. The calendar entry after this one relies on its
              // two boxes being MaskEdBox for the cast.
              OpenCodeChooser(QStringLiteral("Selecione uma Cond. Transporte"), CarrierConditionChooserSql());
          }},
         {Qt::Key_F2, {txtInicial, txtFinal}, [](QWidget* box) { OpenCalendar(static_cast<MaskEdBox*>(box)); }}});
    return HandleChooserKeys(control, key, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices = choices});
}

// Checks the typed code in two steps, first its form and then its presence in the database, and
// shows the carrier's name when found. On success it turns the query button on and moves to the
// first date. Each refusal sets failedCarrier_ before returning.
bool frmCeiQXNdft::checkCarrier()
{
    // Flag and name are reset before anything can return, so a refused code never stands beside
    // the name of an earlier carrier.
    failedCarrier_ = false;
    lblNomeEmpresa->clear();
    // FillGrid reads the code in the same way, so the value checked is the value queried.
    const QString typed = txtCodigoEmpresa->clipText().trimmed();
    // Tested before the database is asked, which spares a query for a blank or malformed code.
    if (!IsCarrierDigits(typed)) {
        failedCarrier_ = true;
        return RefuseField(this, txtCodigoEmpresa, kCarrierBlank);
    }
    try {
        const std::optional<QString> name = ReadCteCarrierName(SessionDatabase(), typed, UserId);
        // An empty optional is the refusal for a code that is well formed but yields no carrier
        // name for this user.
        if (!name) {
            failedCarrier_ = true;
            return RefuseField(this, txtCodigoEmpresa, kCarrierWithoutCte);
        }
        lblNomeEmpresa->setText(*name);
    } catch (const AppError& e) {
        // NoCurrentRecord is let through, so the check then passes with the name left blank. Other
        // errors mark the carrier as failed and end the check here.
        if (e.number() != ErrNo::NoCurrentRecord) {
            failedCarrier_ = true;
            EndAfterError(e);
            return false;
        }
    }
    cmdConsultar->setEnabled(true);
    // During a validation run the focus must stay where it is; only the Enter key's own check
    // moves on to the dates.
    if (!validating())
        txtInicial->setFocus();
    return true;
}

// A box other than txtInicial is taken as txtFinal, whose check also needs the initial box and its
// flag.
bool frmCeiQXNdft::checkDate(MaskEdBox* box)
{
    if (box == txtInicial)
        return CheckFreightDateBox(this, txtInicial, failedInicial_);
    return CheckFreightFinalDateBox(this, txtInicial, failedInicial_, txtFinal, failedFinal_);
}

// Settles which summary applies after a click and then hands over to RequeryFreightOrFocus.
void frmCeiQXNdft::optionClicked(int index)
{
    int chosen = -1;
    for (int i = 0; i < 4; ++i)
        if (optResumo[i]->isChecked())
            chosen = i;
    // The click counts only if the option is really the checked one. With index 2 and option 2
    // checked, the summary is by state and city; with index 2 and option 1 checked, it falls back
    // to 0, the summary by note.
    if (chosen < 0 || chosen != index) {
        optResumo[0]->setChecked(true);
        chosen = 0;
    }
    // The cast depends on the enum running from 0 in the order note, state, state and city,
    // transport condition.
    summary_ = CarrierSummary(chosen);
    RequeryFreightOrFocus(this);
}

// Goes from the cheapest repair to the broadest check: quotes and places first, then carrier and
// dates, then the ranges. The first refusal ends it, and a missing choice of summary is filled in
// instead of refused.
bool frmCeiQXNdft::ValidateInput()
{
    // The codes go to the query padded to their widths; the boxes keep what was typed.
    BlankQuotesIn(txtUFInicial);
    BlankQuotesIn(txtUFFinal);
    FreightPlacesOf(this).tidy();

    // The && chain stops at the first failure, so the dates are not checked for a refused carrier,
    // nor the final date after a refused initial one. checkCarrier asks validating() to know that
    // it should leave the focus alone.
    const bool checks = replay([&] { return checkCarrier() && checkDate(txtInicial) && checkDate(txtFinal); });
    if (!checks)
        return false;

    // The texts are compared as FillGrid will send them, through the same helpers and widths. From
    // SP to RJ is refused because SP sorts after RJ, while a blank start up to ZZ passes. For
    // state and city the box named is the final one, for the condition the initial one.
    if (!RangeBoxesInOrder(
            this,
            {{RangeBoxText(txtUFInicial->text(), kStateWidth), RangeBoxText(txtUFFinal->text(), kStateWidth),
              QStringLiteral("O Código da UF inicial deverá ser menor ou igual a final. Verifique e corrija"),
              txtUFFinal},
             {RangeNameText(txtMunicipioInicial->text(), kCityWidth),
              RangeNameText(txtMunicipioFinal->text(), kCityWidth),
              QStringLiteral("O Código do Município inicial deverá ser menor ou igual a final. Verifique e corrija"),
              txtMunicipioFinal},
             {RangeNameText(txtRotaInicial->text(), kConditionWidth),
              RangeNameText(txtRotaFinal->text(), kConditionWidth),
              QStringLiteral("Cond. Transporte inicial deve ser menor ou igual a final."), txtRotaInicial}}))
        return false;
    if (!FreightPlacesOf(this).inOrder(this))
        return false;
    // optResumo should always have a checked option, but if none is, both the button and summary_
    // are set, since the query reads summary_ and not the buttons.
    bool any = false;
    for (QRadioButton* option : optResumo)
        any = any || option->isChecked();
    if (!any) {
        optResumo[0]->setChecked(true);
        summary_ = CarrierSummary::Note;
    }
    return true;
}

// The buttons and the three steps are passed together; finishGrid is separate from FillGrid
// because it needs the totals of the finished read.
void frmCeiQXNdft::consultar()
{
    RunFreightQuery(this, {cmdConsultar, cmdImprimir, cmdGeraArq}, [this] { return ValidateInput(); },
                    [this] { return FillGrid(); }, [this] { finishGrid(); });
}

// Clears the old sums, freezes the filters and summary for this query, writes the headings and
// appends the rows as ReadCarrierExpenses delivers them. Returns whether rows were read.
bool frmCeiQXNdft::FillGrid()
{
    FreightTotalsOf(this).clear();
    totals_ = CarrierTotals();
    FlexGrid* grid = grdconsulta;
    ResetFreightQueryGrid(this, grid, kTitleRows, CarrierCol::Count);

    CarrierExpenseFilters f;
    f.carrier = txtCodigoEmpresa->clipText().trimmed();
    f.issueFrom = FreightDateDigits(txtInicial);
    f.issueTo = FreightDateDigits(txtFinal);
    f.stateFrom = RangeBoxText(txtUFInicial->text(), kStateWidth);
    f.stateTo = RangeBoxText(txtUFFinal->text(), kStateWidth);
    f.cityFrom = RangeNameText(txtMunicipioInicial->text(), kCityWidth);
    f.cityTo = RangeNameText(txtMunicipioFinal->text(), kCityWidth);
    f.conditionFrom = RangeNameText(txtRotaInicial->text(), kConditionWidth);
    f.conditionTo = RangeNameText(txtRotaFinal->text(), kConditionWidth);
    FreightPlacesOf(this).copyTo(f);
    // The headings, the row callback and shownSummary_ share this one value, so the grid's columns
    // and the way they are measured and printed cannot differ.
    const CarrierSummary summary = summary_;
    shown_ = f;
    shownSummary_ = summary;
    // Taken from the label because checkCarrier, which filled it, ran as part of the validation
    // before this step.
    shownCarrierName_ = lblNomeEmpresa->text();

    GridFitter fitter(1, this);
    GridData& data = grid->editData();
    const auto titles = CarrierTitles(summary);
    const auto expenseTitles = CarrierExpenseTitles();
    // Only the used columns are filled, although the grid was reset to the full CarrierCol::Count.
    for (int c = 0; c < CarrierCol::Used; ++c) {
        for (int r = 0; r < kTitleRows; ++r) {
            // The first heading row depends on the summary; the one below names the expense
            // columns and is the same for each summary.
            const QString& title = r == 0 ? titles[size_t(c)] : expenseTitles[size_t(c)];
            if (title.isEmpty())
                continue;
            fitter.fit(r, c, Alignment(summary, c), title);
            data.setTextMatrix(r, c, title);
        }
    }

    // The rows are read through a connection of the screen's own.
    DbConnection& own = KeptOwnConnection(own_);
    const bool any = ReadCarrierExpenses(SessionDatabase(), own, f, summary, UserId, DbDialect, totals_,
                                         [&](CarrierRowKind kind, const CarrierCells& cells) {
                                             // The row is added before its kind is looked at, so a
                                             // blank row leaves an empty line in the grid instead
                                             // of being skipped.
                                             const int row = data.addRow();
                                             if (kind == CarrierRowKind::Blank)
                                                 return;
                                             const bool expense = kind == CarrierRowKind::Expense;
                                             for (int c = 0; c < CarrierCol::Used; ++c) {
                                                 // A view into the reader's cells, valid only during
                                                 // this callback; the text is handed to the grid
                                                 // before it returns.
                                                 const QStringView text = cells[size_t(c)];
                                                 if (text.isEmpty())
                                                     continue;
                                                 data.setTextMatrix(row, c, text);
                                                 // Only the measuring drops the trailing blanks; the
                                                 // cell itself keeps the text as it was read.
                                                 fitter.fit(row, c, Alignment(summary, c),
                                                            TrimmedFit(summary, c, expense && c == CarrierCol::Documents)
                                                                ? WithoutTrailingBlanksView(text)
                                                                : text);
                                             }
                                         });
    // Gives an empty result one blank row under the headings.
    if (!any)
        data.addRow();
    return any;
}

// Uses shownSummary_ and not summary_, because the layout has to suit the rows that were read.
void frmCeiQXNdft::finishGrid()
{
    // By note, the transport condition is the column to stretch; the other summaries stretch the
    // documents column, which also holds the expense types.
    FinishFreightQueryGrid(grdconsulta,
                           {.titleRows = kTitleRows,
                            .usedColumns = CarrierCol::Used,
                            .stretched = shownSummary_ == CarrierSummary::Note ? CarrierCol::Condition
                                                                               : CarrierCol::Documents,
                            .selectFirstRow = false,
                            .mayNarrow = false});
    FreightTotalsOf(this).show(totals_.documents, totals_.freight, totals_.expense);
}

// Prints a grid row on one line, telling a summary row from an expense row by its filled cells.
// The result stays 1 on each path, in step with the single endLine.
int frmCeiQXNdft::printRow(ReportPage& page, const GridData& data, int row) const
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    const auto filled = [&cell](int col) { return !cell(col).trimmed().isEmpty(); };
    if (filled(CarrierCol::Company) && filled(CarrierCol::Unit)) {
        page.printAt(1, cell(CarrierCol::Company));
        page.printAt(4, cell(CarrierCol::Unit));
        page.printAt(13, cell(CarrierCol::Group));
        // Lists each summary and has no default, so a compiler that checks switches can point out
        // a summary added later. The group printed above is common to the four.
        switch (shownSummary_) {
        case CarrierSummary::Note:
            page.printAt(24, cell(CarrierCol::Second) + u'-' + cell(CarrierCol::Supplier));
            page.printAt(32, cell(CarrierCol::SupplierName));
            page.printAt(53, cell(CarrierCol::State));
            page.printAt(56, cell(CarrierCol::City));
            page.printAt(87, cell(CarrierCol::District));
            // Ten characters from column 118 end at 127, clear of the count at 130; a longer
            // condition is cut only on paper.
            page.printAt(118, cell(CarrierCol::Condition).left(10));
            break;
        case CarrierSummary::StateCity: page.printAt(16, cell(CarrierCol::Second)); break;
        case CarrierSummary::State:
        case CarrierSummary::TransportCondition: break;
        }
        // Eleven characters from 130 end at 140, and the freight's fourteen from 142 end at 155,
        // under their headings.
        page.printAt(130, RightAlign(cell(CarrierCol::Documents), 11));
        // An expense row has no company or unit, its type in the documents column and its value in
        // the freight column. The blank second column is part of the test.
        page.printAt(142, RightAlign(cell(CarrierCol::Freight), 14));
    } else if (!filled(CarrierCol::Second) && filled(CarrierCol::Documents) && filled(CarrierCol::Freight)) {
        page.printAt(91, cell(CarrierCol::Documents));
        page.printAt(142, RightAlign(cell(CarrierCol::Freight), 14));
    }
    page.endLine();
    return 1;
}

// Sets up the page from the shown members and prints the rows held by the grid.
void frmCeiQXNdft::imprimir()
{
    const CarrierExpenseFilters& f = shown_;
    // Picks the entry of kModeTitles, so a new summary needs a title there before it can be
    // printed.
    const int mode = int(shownSummary_);
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("DESPESAS DE FRETE POR TRANSPORTADORA") + QString::fromUtf8(kModeTitles[mode]);
    // A zero is put in front of the carrier's digits before they are formatted, so 12345678 goes
    // in as 012345678. The conditions are cut to 10 characters to keep clear of the city filter
    // that starts at column 73 of the same line.
    layout.filterLines = {
        {{1, QStringLiteral("TRANSPORTADORA: ") + FormatCnpj(u'0' + f.carrier) + u' ' + shownCarrierName_},
         {99, ReportDateFilter(QStringLiteral("EMISSÃO"), f.issueFrom, f.issueTo)}},
        {{1, QStringLiteral("EMPRESA DE: ") + f.companyFrom + QStringLiteral(" ATÉ ") + f.companyTo},
         {25, QStringLiteral("UNIDADE DE: ") + f.unitFrom + QStringLiteral(" ATÉ ") + f.unitTo},
         {73, QStringLiteral("NRM       DE: ") + f.noteFrom + QStringLiteral(" ATÉ ") + f.noteTo}},
        {{1, QStringLiteral("UF      DE: ") + f.stateFrom + QStringLiteral(" ATÉ ") + f.stateTo},
         {25, QStringLiteral("COND. TRANSPORTE DE: ") + f.conditionFrom.left(10) + QStringLiteral(" ATÉ ") +
                  f.conditionTo.left(10)},
         {73, QStringLiteral("MUNICÍPIO DE: ") + f.cityFrom + QStringLiteral(" ATÉ ") + f.cityTo}}};
    // The summary by note needs headings for the supplier and the place; the others share one
    // short line in which only the text at column 13 varies. The columns must match those in
    // printRow.
    if (shownSummary_ == CarrierSummary::Note)
        layout.columnTitles = {FreightReportLine({{1, QStringLiteral("EM")},
                                          {4, QStringLiteral("UNIDADE")},
                                          {13, QStringLiteral("NRM")},
                                          {24, QStringLiteral("FORNECEDOR")},
                                          {53, QStringLiteral("UF")},
                                          {56, QStringLiteral("MUNICÍPIO")},
                                          {87, QStringLiteral("BAIRRO")},
                                          {118, QStringLiteral("COND.TRANSP")},
                                          {130, QStringLiteral("N° DE CT-e")},
                                          FreightFieldEndingAt155(QStringLiteral("VALOR FRETE"))})};
    else
        layout.columnTitles = {FreightReportLine({{1, QStringLiteral("EM")},
                                          {4, QStringLiteral("UNIDADE")},
                                          {13, shownSummary_ == CarrierSummary::State       ? QStringLiteral("UF")
                                               : shownSummary_ == CarrierSummary::StateCity ? QStringLiteral("UF MUNICÍPIO")
                                                                                            : QStringLiteral("COND. TRANSPORTE")},
                                          {130, QStringLiteral("N° DE CT-e")},
                                          FreightFieldEndingAt155(QStringLiteral("VALOR FRETE"))})};
    // Appended after the branch because expense rows are printed alike under each summary.
    layout.columnTitles << FreightReportLine({{91, QStringLiteral("DESPESA")}, FreightFieldEndingAt155(QStringLiteral("VALOR"))});
    layout.headerLines = 12;
    // bind_front keeps this pointer and lets the routine call printRow with the page, the data and
    // the row.
    PrintFreightExpenseReport(this, layout, grdconsulta->data(), kTitleRows, FreightTotalsOf(this),
                              std::bind_front(&frmCeiQXNdft::printRow, this));
}

// One more than the number of heading rows, so the value follows kTitleRows when that changes.
void frmCeiQXNdft::geraArq() { OpenFreightGridExport(this, kTitleRows + 1, kMenuItem); }

// Hands the shared routine a lambda for the boxes it does not know and the carrier's box as the
// last argument, the first field of the screen.
void frmCeiQXNdft::limpar()
{
    ClearFreightQuery(
        this, FreightTotalsOf(this), FreightPlacesOf(this),
        [this] {
            // Clearing a filled code emits textChanged, which runs DisableQueryButtons through the
            // connection made in the constructor.
            txtCodigoEmpresa->clear();
            lblNomeEmpresa->clear();
            txtInicial->clear();
            txtFinal->clear();
            txtUFInicial->clear();
            txtUFFinal->setText(QStringLiteral("ZZ"));
            txtMunicipioInicial->clear();
            txtMunicipioFinal->setText(QString(kCityWidth, u'Z'));
            txtRotaInicial->clear();
            txtRotaFinal->setText(QString(kConditionWidth, u'Z'));
            // Option 0 is checked before optionClicked(0) is called, otherwise the index would not
            // match the checked option. Both run inside replay, as the checks in ValidateInput do.
            replay([&] {
                optResumo[0]->setChecked(true);
                optionClicked(0);
            });
            summary_ = CarrierSummary::Note;
        },
        txtCodigoEmpresa);
}
