/*
 * Runs the query on open purchase requisitions: validateInput checks the filters and keeps them in
 * queried_, fillGrid reads the matching rows into the grid, and sorting, drill-down and printing
 * then work from that grid. The report takes its headings from queried_ and its lines from the
 * grid, so both describe the same query even after the boxes are edited. Column numbers are shared
 * by fillGrid, SortKeyOf, TitleAlignment, openDrillDown and printRow, and have to be changed
 * together. The print button being enabled also serves as the sign that there are results to
 * refresh.
 */
#include "purchasing/ui/frmCeiQXRCs.h"

#include "common/CodeRanges.h"
#include "common/DbNumbers.h"
#include "common/Format.h"
#include "common/OrderRanges.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ListGrid.h"
#include "common/ui/RangeBoxes.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/DrillDown.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/DbSession.h"
#include "platform/GridData.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "purchasing/ui/QueryScreenParts.h"
#include "stockparams/ui/StockQueryParts.h"
#include "stockparams/ui/StockScreenParts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kShown = 17;  // columns 17 to 22 hold the sort keys

// The hidden key a shown column sorts through; -1 for a text column sorted on itself.
int SortKeyOf(int col)
{
    // Must agree with the columns fillGrid loads. A click on column 13, for example, sorts on
    // column 20, where fillGrid put requestedKey.
    switch (col) {
    case 1: return 17;
    case 10: return 18;
    case 11: return 19;
    case 13: return 20;
    case 14: return 21;
    case 15: return 22;
    default: return -1;
    }
}

// Dates are centred and numbers set right, as fillGrid does for their cells. Column 4 differs: its
// title is centred over cells fitted to the left.
int TitleAlignment(int col)
{
    switch (col) {
    case 1:
    case 4:
    case 11: return FlexGrid::AlignCenterCenter;
    case 10:
    case 13:
    case 14:
    case 15: return FlexGrid::AlignRightCenter;
    default: return FlexGrid::AlignLeftCenter;
    }
}
}  // namespace

frmCeiQXRCs::frmCeiQXRCs() : Screen(QStringLiteral("frmCeiQXRCs"))
{
    BusyPointer busy;
    // Has to come before the rest of the constructor, which uses the widgets it creates.
    setUpLayout();
    setEscapeCloses(false);
    // The Z's fill the boxes to their limits of 10 and 15 characters, so with the lower boxes
    // empty the starting ranges run from blank to all Z's. limpar puts the same values back.
    txtFamiliaFinal->setText(QString(10, u'Z'));
    txtAplicacaoFinal->setText(QString(15, u'Z'));
    // Both options start checked because checkOptions refuses a query with neither.
    for (QCheckBox* option : chkOpcao)
        option->setChecked(true);

    OnFocusHint(txtInicial, QStringLiteral("Informe a data de inicial. F2 - Consulta Calendário."));
    OnFocusHint(txtFinal, QStringLiteral("Informe a data final. F2 - Consulta Calendário."));
    OnFocusHint(txtFamiliaInicial, QStringLiteral("Informe o Código da Família de Materiais inicial. F2 - Consulta "
                                                  "Famílias de Materiais."));
    OnFocusHint(txtFamiliaFinal, QStringLiteral("Informe o Código da Família de Materiais final. F2 - Consulta "
                                                "Famílias de Materiais."));
    OnFocusHint(txtAplicacaoInicial, QStringLiteral("Informe o Código da Aplicação inicial. F2 - Consulta Aplicações."));
    OnFocusHint(txtAplicacaoFinal, QStringLiteral("Informe o código da Aplicação Final. F2 - Consulta Aplicações."));
    for (QCheckBox* option : chkOpcao)
        OnPlainHint(option, QString());

    // checkInitialDate and checkFinalDate use this object without testing it, so it is created
    // here, once the boxes it is given exist.
    dates_ = std::make_unique<DateRangeChecks>(
        this, txtInicial, txtFinal, txtFamiliaInicial,
        [this](QWidget* box, const QString& message) { RefuseField(this, box, message); });
    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] { txtAplicacaoInicial->setFocus(); });
    OnEnter(txtAplicacaoInicial, [this] { txtAplicacaoFinal->setFocus(); });
    // Enter in the last filter box moves on to Consultar, or to Fim when Consultar is disabled,
    // unless a validation is running.
    OnEnter(txtAplicacaoFinal, [this] {
        if (!validating())
            FocusFirstEnabled({cmdConsultar, cmdFim});
    });
    // Qt emits clicked after the box has changed state, so the handler already sees the new
    // choice.
    for (QCheckBox* option : chkOpcao) {
        connect(option, &QCheckBox::clicked, this, [this] { optionClicked(); });
        OnEnter(option, [this] { optionClicked(); });
    }
    // These two boxes may both be off, so they have a handler of their own without the check that
    // one is selected.
    for (QCheckBox* option : {chkCotacao, chkAtraso}) {
        connect(option, &QCheckBox::clicked, this, [this] { filterBoxClicked(); });
        OnEnter(option, [this] { filterBoxClicked(); });
    }

    connect(cmdConsultar, &QPushButton::clicked, this, [this] { consultar(); });
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { imprimir(); });
    connect(cmdGeraArq, &QPushButton::clicked, this, [this] { OpenGridExport(this, 2); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpar(); });
    connect(cmdFim, &QPushButton::clicked, this, &QWidget::close);
    // Row 0 holds the titles; clicks on the record rows do not sort.
    connect(grdconsulta, &FlexGrid::clicked, this, [this](int row, int col) {
        if (row == 0)
            sortOn(col);
    });
    connect(grdconsulta, &FlexGrid::doubleClicked, this, [this](int row, int) { openDrillDown(row); });
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    cmdConsultar->setEnabled(true);
    setSessionCaption(QStringLiteral("Requisição de Compras em aberto"), CaptionCompany::First15OfName);
    // Read once, then used by both the application chooser and the query, so the two work on the
    // same unit for as long as the screen lives.
    unit_ = GetSystemUnit();
}

bool frmCeiQXRCs::previewKey(QWidget* control, QKeyEvent* k)
{
    // The cast to MaskEdBox holds only because its entry lists just the two date boxes; a box of
    // another type needs its own entry. The application chooser is limited by company and unit,
    // while the family chooser takes neither.
    return HandleChooserKeys(control, k, {.menuItem = kMenuItem, .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtInicial, txtFinal}, [](QWidget* box) { OpenCalendar(static_cast<MaskEdBox*>(box)); }},
         {Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), RequisitionFamilyChooserSql());
          }},
         {Qt::Key_F2, {txtAplicacaoInicial, txtAplicacaoFinal}, [this](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Aplicação"),
                              RequisitionApplicationChooserSql(CompanyCode, unit_));
          }}}});
}

bool frmCeiQXRCs::checkInitialDate() { return dates_->checkInitial(); }

bool frmCeiQXRCs::checkFinalDate() { return dates_->checkFinal(); }

// Reached both from a click on an option and from validateInput. A refusal is reported against the
// first option box, whichever one was cleared last.
bool frmCeiQXRCs::checkOptions()
{
    optionFailed_ = false;
    if (!chkOpcao[0]->isChecked() && !chkOpcao[1]->isChecked()) {
        optionFailed_ = true;
        return RefuseField(this, chkOpcao[0],
                           QStringLiteral("Pelo menos uma opção deverá ser selecionada. Verifique e corrija"));
    }
    return true;
}

// The check comes first, so clearing the last checked option is refused before anything is
// queried. After that, an enabled print button means rows were found and the query is run again;
// otherwise the focus goes to Consultar.
void frmCeiQXRCs::optionClicked()
{
    if (!checkOptions() || validating())
        return;
    if (cmdImprimir->isEnabled())
        consultar();
    else if (cmdConsultar->isEnabled())
        cmdConsultar->setFocus();
}

// Makes no check itself; if the query is run again, consultar validates every filter anyway.
void frmCeiQXRCs::filterBoxClicked()
{
    RequeryOrFocus(this, cmdImprimir, [this] { consultar(); }, txtInicial);
}

// Checks in a fixed order, dates, then ranges, then options, and stops at the first refusal.
// queried_ is replaced only after all of them pass, so a refused press leaves the filters of the
// previous query in place for the report.
bool frmCeiQXRCs::validateInput()
{
    // The codes go to the query padded to their widths; the boxes keep what was typed.
    for (QLineEdit* box : {txtFamiliaInicial, txtFamiliaFinal, txtAplicacaoInicial, txtAplicacaoFinal})
        BlankQuotesIn(box);
    // Read after the quotes are blanked, so these copies hold the cleaned text. The range check
    // and the query both use them.
    const QString familyFrom = SettledText(txtFamiliaInicial, 10);
    const QString familyTo = SettledText(txtFamiliaFinal, 10);
    const QString applicationFrom = SettledText(txtAplicacaoInicial, 15);
    const QString applicationTo = SettledText(txtAplicacaoFinal, 15);
    if (!replay([this] { return checkInitialDate(); }) ||
        !replay([this] { return checkFinalDate(); }))
        return false;
    if (!RangeBoxesInOrder(this, {{familyFrom, familyTo, kFamilyRangeRefused, txtFamiliaFinal},
                                  {applicationFrom, applicationTo, kOrderApplicationRangeRefused, txtAplicacaoFinal}}))
        return false;
    if (!replay([this] { return checkOptions(); }))
        return false;

    // What the query runs with, and what its report shows later whatever the boxes then hold.
    OpenRequisitionFilters f;
    f.issueFrom = DateRangeChecks::digits(txtInicial);
    f.issueTo = DateRangeChecks::digits(txtFinal);
    f.familyFrom = familyFrom;
    f.familyTo = familyTo;
    f.applicationFrom = applicationFrom;
    f.applicationTo = applicationTo;
    // Index 0 is "A Efetivar" and index 1 "Efetivadas", in the order setUpLayout creates them.
    f.toEffect = chkOpcao[0]->isChecked();
    f.effected = chkOpcao[1]->isChecked();
    f.late = chkAtraso->isChecked();
    f.quoted = chkCotacao->isChecked();
    queried_ = f;
    return true;
}

// Validation runs before the query buttons are disabled or the grid is touched, so refused input
// leaves the earlier results on screen.
void frmCeiQXRCs::consultar()
{
    DisableNavButtons(this, QStringLiteral("N"));
    if (!validateInput()) {
        EnableNavButtons(this, QStringLiteral("N"));
        return;
    }
    {
        // BusyPointer lives only to the end of this block, so it is gone before the navigation
        // buttons are enabled again.
        BusyPointer busy;
        DisableQueryButtons(this, QStringLiteral("N"));
        if (!RunGridFill([this] { fillGrid(); }, cmdImprimir, cmdGeraArq))
            return;
        FlexGrid* grid = grdconsulta;
        // More than one row means at least one record under the titles. fillGrid hides and
        // disables the grid, and only this branch shows it again here.
        if (grid->rows() > 1) {
            // fillGrid works with no fixed rows; the title row is fixed again here and the first
            // record becomes the current row.
            grid->setFixedRows(1);
            grid->setFixedCols(0);
            grid->setRow(1);
            grid->setCol(0);
            grid->setEnabled(true);
            grid->setVisible(true);
        }
        cmdConsultar->setEnabled(true);
    }
    EnableNavButtons(this, QStringLiteral("N"));
}

// Writes the title row, then has FillGridRows drive the read, with one grid row for each
// requisition. Shown cells are both written and measured for column width, while sort keys are
// only written.
void frmCeiQXRCs::fillGrid()
{
    constexpr int kColumns = 23;
    static const char* const kTitles[kShown] = {"RC",         "Emissão",     "",          "Item",         "Proc.",
                                                "U/M",        "Família",     "Aplicação", "Requisitante", "Comprador",
                                                "Parc.",      "Necessidade", "U/M",       "Qtd. Requisitada",
                                                "Qtd. Atendida", "Saldo",    "Descrição"};
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setRow(0);
    // Cutting back to one row drops the previous results and leaves room for the titles alone.
    grid->setRows(1);
    // 17 shown columns plus the six sort keys make 23.
    grid->setCols(kColumns);
    ClearFormGridColWidths(1, this, kColumns);
    // Taken from the server's clock, not the workstation's, as year, month and day digits.
    const QString today = FormatDate(GetServerNow(), QStringLiteral("YYYYMMDD"));
    std::unique_ptr<GridFitter> fitter = std::make_unique<GridFitter>(1, this);
    for (int c = 0; c < kShown; ++c) {
        const QString title = QString::fromUtf8(kTitles[c]);
        grid->setTextMatrix(0, c, title);
        // Column 2 has no title and takes its width from its cells.
        if (c != 2)
            fitter->fit(0, c, TitleAlignment(c), title);
    }
    fitter->finish();

    // The connection stays in own_ between queries, so later presses can use it again.
    DbConnection& own = KeptOwnConnection(own_);
    GridData& data = grid->editData();
    // Each date column is at least as wide as its input mask: measured once for the fill.
    const int maskWidth = fitter->widthOf(u"99/99/9999");
    const bool rows = FillGridRows(this, fitter, [&](const std::function<int()>& nextRow) {
        return ReadOpenRequisitions(own, CompanyCode, unit_, today, queried_, [&](const OpenRequisitionRow& o) {
            const int row = nextRow();
            // FillGridRows receives the fitter's owning pointer itself, so the reference is taken
            // afresh for each row and not held across rows.
            GridFitter& fit = *fitter;
            const std::pair<int, QStringView> texts[] = {
                {0, o.requisition},   {2, o.issuer},     {3, o.item},        {4, o.origin},
                {5, o.unitOfMeasure}, {6, o.costCentre}, {7, o.application}, {8, o.requester},
                {9, o.buyer},         {12, o.requisitionUnit}, {16, o.description}};
            for (const auto& [col, v] : texts) {
                data.setTextMatrix(row, col, v);
                // The cell keeps its text as read, but trailing blanks are left out of the
                // measurement so that padded codes do not widen the column.
                fit.fit(row, col, FlexGrid::AlignLeftCenter, WithoutTrailingBlanksView(v));
            }
            data.setTextMatrix(row, 1, o.issuedShown);
            fit.fit(row, 1, FlexGrid::AlignCenterCenter, o.issuedShown);
            fit.fitWidth(row, 1, FlexGrid::AlignCenterCenter, maskWidth);
            // The date goes in twice, as displayed in column 1 and in its sortable form in column
            // 17. Columns 11 and 19 do the same for the date needed.
            data.setTextMatrix(row, 17, o.issued);
            data.setTextMatrix(row, 11, o.neededShown);
            fit.fit(row, 11, FlexGrid::AlignCenterCenter, o.neededShown);
            fit.fitWidth(row, 11, FlexGrid::AlignCenterCenter, maskWidth);
            data.setTextMatrix(row, 19, o.needed);
            const std::pair<int, QStringView> numbers[] = {
                {10, o.parcels}, {13, o.requested}, {14, o.attended}, {15, o.balance}};
            for (const auto& [col, v] : numbers) {
                data.setTextMatrix(row, col, v);
                fit.fit(row, col, FlexGrid::AlignRightCenter, v);
            }
            // Pairs with SortKeyOf: 10 sorts through 18, 13 through 20, 14 through 21 and 15
            // through 22. A wrong number here would sort a column by another one's values.
            const std::pair<int, QStringView> keys[] = {
                {18, o.parcelsKey}, {20, o.requestedKey}, {21, o.attendedKey}, {22, o.balanceKey}};
            for (const auto& [col, v] : keys)
                data.setTextMatrix(row, col, v);
        });
    });
    // With no rows both buttons are left as they were, and the option boxes then do not start a
    // new query on a click.
    if (rows) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
}

// Columns outside 0 to 16 are ignored. "Saldo", column 15, sorts as a number through column 22,
// while "Item", column 3, sorts as text on itself. One sortFlag_ serves all the columns.
void frmCeiQXRCs::sortOn(int col)
{
    if (col < 0 || col >= kShown)
        return;
    const int key = SortKeyOf(col);
    if (key >= 0)
        SortListGrid(grdconsulta, key, TitleSort::Number, sortFlag_, true);
    else
        SortListGrid(grdconsulta, col, TitleSort::Text, sortFlag_);
}

void frmCeiQXRCs::openDrillDown(int row)
{
    const FlexGrid& g = *grdconsulta;
    // Leaves out the title row, a row number past the end and a row without a requisition number.
    if (row < 1 || row >= g.rows() || g.textMatrix(row, 0).trimmed().isEmpty())
        return;
    // The item code is handed over at exactly 16 characters, padded or cut as needed. The hidden
    // boxes are filled before the menu opens, because it reads them.
    PChaveRel->setText(PadRight(g.textMatrix(row, 3), 16).left(16));
    SChaveRel->setText(g.textMatrix(row, 16));
    TChaveRel->setText(g.textMatrix(row, 5));
    // Emptied so that a value left by an earlier drill-down is not carried over to this item.
    CChaveRel->clear();
    QChaveRel->clear();
    // The menu disables this screen and its menu item until it, or the screen it
    // opens, closes.
    OpenGridSel(this, {PChaveRel->text(), SChaveRel->text(), TChaveRel->text()});
}

// Returns the filters to their starting state and hides the grid. queried_ is not reset, so
// queriedFilters still gives the last accepted query.
void frmCeiQXRCs::limpar()
{
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    txtInicial->setText(QString());
    txtFinal->setText(QString());
    txtFamiliaInicial->clear();
    txtFamiliaFinal->setText(QString(10, u'Z'));
    txtAplicacaoInicial->clear();
    txtAplicacaoFinal->setText(QString(15, u'Z'));
    // setChecked does not emit clicked, so resetting the boxes does not call optionClicked or
    // filterBoxClicked and starts no query.
    replay([&] {
        chkOpcao[0]->setChecked(true);
        chkOpcao[1]->setChecked(true);
        chkCotacao->setChecked(false);
        chkAtraso->setChecked(false);
    });
    cmdConsultar->setEnabled(true);
    txtInicial->setFocus();
}

// Prints one requisition over two lines and returns that count. The print positions have to stay
// in step with the titles placed in imprimir. Column 12, the requisition's own unit, is not
// printed.
int frmCeiQXRCs::printRow(ReportPage& page, const GridData& d, int row) const
{
    const auto cell = [&](int c) { return d.textMatrix(row, c); };
    page.printAt(1, cell(0));
    page.printAt(12, cell(1));
    page.printAt(23, cell(3));
    page.printAt(40, cell(16));
    page.printAt(96, cell(4));
    page.printAt(98, RightAlign(cell(10), 5));
    page.printAt(104, cell(5));
    // Right-aligned in 15 positions, the amounts end at 123, 139 and 155, which is also where
    // their titles end.
    page.printAt(109, RightAlign(cell(13), 15));
    page.printAt(125, RightAlign(cell(14), 15));
    page.printAt(141, RightAlign(cell(15), 15));
    page.endLine();
    page.printAt(12, cell(11));
    page.printAt(23, cell(6));
    page.printAt(34, cell(7));
    page.printAt(50, cell(8));
    page.printAt(63, cell(9));
    page.printAt(85, cell(2));
    page.endLine();
    return 2;
}

void frmCeiQXRCs::imprimir()
{
    // The headings use the filters of the query that filled the grid, not the present contents of
    // the boxes.
    const OpenRequisitionFilters& f = queried_;
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = OpenRequisitionsReportTitle(f);
    layout.filterLines = {{{1, IssueDateFilterText(f.issueFrom, f.issueTo)},
                           {43, QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + f.familyFrom + QStringLiteral(" ATÉ ") +
                                    f.familyTo},
                           {98, QStringLiteral("APLICAÇÃO DE: ") + f.applicationFrom + QStringLiteral(" ATÉ ") +
                                    f.applicationTo}}};
    QString first, second;
    const auto place = [](QString& line, int column, const char* text) {
        const QString t = QString::fromUtf8(text);
        // Pads up to the position before the column. After "RC", placing at 12 pads the line to 11
        // characters, so the title starts at 12. A line already longer is not cut; the text simply
        // follows on. Titles must therefore be placed from left to right.
        if (line.size() < column - 1)
            line = line.leftJustified(column - 1, u' ');
        line += t;
    };
    place(first, 1, "RC");
    place(first, 12, "EMISSÃO");
    place(first, 23, "CÓDIGO DE ITEM");
    place(first, 40, "DESCRIÇÃO");
    place(first, 92, "PROC.");
    place(first, 98, "PARC.");
    place(first, 104, "U/M");
    place(first, 110, "QTD. REQUERIDA");
    place(first, 127, "QTD. ATENDIDA");
    place(first, 151, "SALDO");
    place(second, 11, "NECESSIDADE");
    place(second, 23, "FAMÍLIA");
    place(second, 34, "APLICAÇÃO");
    place(second, 50, "REQUISITANTE");
    place(second, 63, "COMPRADOR");
    place(second, 85, "EMISSOR");
    layout.columnTitles = {first, second};
    layout.headerLines = 10;
    // Must equal the number of lines printRow prints and returns.
    layout.recordLines = 2;
    PrintReport(this, layout, grdconsulta->data(),
                [this](ReportPage& page, const GridData& d, int row) { return printRow(page, d, row); });
}
