/*
 * Runs one query screen for three kinds of monthly material history, with kind_ choosing the
 * texts, the columns and whether the document boxes exist. The constructor builds the widgets and
 * wires clicks, Enter and F2. consultar() validates the boxes, gathers them into a HistoryQuery
 * and passes it to fill(), which streams the items into the grid and keeps the query in shown_.
 * imprimir() then prints from the grid and shown_, not from the boxes, so it needs a filled grid.
 * The check methods serve both the user's own actions and validateInput(), and they test
 * validating() so that a validation pass does not start another query.
 */
#include "materialstats/ui/MaterialHistoryScreen.h"

#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/QuerySteps.h"
#include "common/ui/ScreenRoutines.h"
#include "common/ui/SettledBoxes.h"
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
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString kNoDocument = QStringLiteral("Pelo menos uma opção deverá ser escolhida");
// Also the index of the first item row, in fill() and in the record-to-row mapping of imprimir().
constexpr int kTitleRows = 2;

// Hands the focus to the screen when the control gets it while no query may start.
class FocusRefusal : public QObject {
public:
    // The control becomes the filter's parent, so Qt deletes the filter together with the control.
    FocusRefusal(QWidget* control, QPushButton* consultar, QWidget* screen)
        : QObject(control), consultar_(consultar), screen_(screen)
    {
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::FocusIn && !consultar_->isEnabled())
            screen_->setFocus();
        // Returning false lets the control still process its own focus event; the filter redirects
        // the focus but swallows nothing.
        return false;
    }

private:
    // Borrowed pointers: the filter deletes neither the button nor the screen, and both must
    // outlive its use.
    QPushButton* consultar_;
    QWidget* screen_;
};

// Texts right-aligned so that each ends at its report column.
QString EndingAt(const QList<std::pair<int, QString>>& fields)
{
    // Each pair is an end column and a text. "JAN." ending at 65 starts after 61 characters, so
    // the line is padded to 61 and is 65 long afterwards. Fields must come in ascending order: a
    // text whose start already lies inside the line is appended directly and ends further right
    // than asked.
    QString line;
    for (const auto& [end, text] : fields) {
        const int start = end - int(text.size());
        if (line.size() < start)
            line = line.leftJustified(start);
        line += text;
    }
    return line;
}

// The last three columns are counted back from the column count because the kinds differ in how
// many amounts precede them. With n = 23, columns 0 and 20 are left-aligned, 21 is centred, 22 has
// a left-aligned title over centred cells, and the others are right-aligned amounts. fill() uses
// the same function for measuring titles and items.
int AlignmentOf(HistoryKind kind, int col, bool title)
{
    const int n = HistoryColumnCount(kind);
    if (col == 0 || col == n - 3)
        return GridData::AlignLeftCenter;
    if (col == n - 2)
        return GridData::AlignCenterCenter;
    if (col == n - 1)
        return title ? GridData::AlignLeftCenter : GridData::AlignCenterCenter;
    return title ? GridData::AlignRightTop : GridData::AlignRightCenter;
}

}  // namespace

// kind_ is set in the initialiser list because setUpLayout() reads it to decide on the document
// boxes. The wiring has to follow setUpLayout(), which creates the widgets it connects.
MaterialHistoryScreen::MaterialHistoryScreen(const QString& name, HistoryKind kind) : Screen(name), kind_(kind)
{
    QApplication::setOverrideCursor(*BusyCursor());
    setEscapeCloses(false);
    const HistoryTexts& texts = TextsOf(kind);
    setUpLayout();

    // The history modes: no hint (the line is emptied), Enter as a click.
    for (QRadioButton* o : optDias) {
        OnPlainHintOf(o, [] { return QString(); });
        // Qt emits clicked for the user's action but not for setChecked(), so presetting a button
        // in setUpLayout() or limpar() does not reach optionClicked().
        connect(o, &QRadioButton::clicked, this, [this] { optionClicked(); });
        OnEnter(o, [this] { optionClicked(); });
    }
    // fraDocumentos stays null except for consumption, and the chkOpcao pointers are null with it,
    // so code touching those boxes tests the frame first.
    if (fraDocumentos) {
        for (QCheckBox* c : chkOpcao) {
            c->installEventFilter(new FocusRefusal(c, cmdConsultar, this));
            OnFocusHint(c, QStringLiteral("Selecione a opção a consultar para o consumo reservado"));
            connect(c, &QCheckBox::clicked, this, [this] { documentCheck(); });
            OnEnter(c, [this] { documentCheck(); });
        }
    }
    // Enter walks through the range boxes in order and ends at the month, where monthCheck() moves
    // on to the query button if the month is accepted.
    OnEnter(txtFamiliaInicial, [this] { txtFamiliaFinal->setFocus(); });
    OnEnter(txtFamiliaFinal, [this] { txtProcedenciaInicial->setFocus(); });
    OnEnter(txtProcedenciaInicial, [this] { txtProcedenciaFinal->setFocus(); });
    OnEnter(txtProcedenciaFinal, [this] { txtEntregaInicial->setFocus(); });
    OnFocusHint(txtEntregaInicial, QStringLiteral("Informe o período (mês/ano)."));
    OnEnter(txtEntregaInicial, [this] { monthCheck(); });
    OnPlainHint(grdconsulta, QStringLiteral("Consultando conforme parâmetros solicitados. F2-Copia seleção"));

    ConnectStatsCommands(this);
    PreviewKeys(this, [this](QWidget* control, QKeyEvent* k) { return previewKey(control, k); });

    setSessionCaption(QString::fromUtf8(texts.title), CaptionCompany::First15OfName);
    unit_ = GetSystemUnit();
    // The month starts at the server's date rather than the workstation's, as it does again in
    // limpar().
    txtEntregaInicial->setText(MonthKey(GetServerNow().date()));
    QApplication::restoreOverrideCursor();
}

MaterialHistoryScreen::~MaterialHistoryScreen() = default;

// The three screens differ in their name and history kind alone; the behaviour is all in the base
// class.
frmGemQXPrc::frmGemQXPrc() : MaterialHistoryScreen(QStringLiteral("frmGemQXPrc"), HistoryKind::Consumption) {}
frmGemQXPrd::frmGemQXPrd() : MaterialHistoryScreen(QStringLiteral("frmGemQXPrd"), HistoryKind::Return) {}
frmGemQXPre::frmGemQXPre() : MaterialHistoryScreen(QStringLiteral("frmGemQXPre"), HistoryKind::Entry) {}

// The button's index is cast straight to HistoryMode, so the order of optDias has to match the
// order of the enumerators. Average is the answer if no button is checked.
HistoryMode MaterialHistoryScreen::mode() const
{
    for (int i = 0; i < 4; ++i)
        if (optDias[i]->isChecked())
            return HistoryMode(i);
    return HistoryMode::Average;
}

// F2 in either box of a range opens the same chooser, for families or for origins. The result
// tells the key preview whether the key was dealt with by HandleChooserKeys.
bool MaterialHistoryScreen::previewKey(QWidget* control, QKeyEvent* k)
{
    return HandleChooserKeys(control, k, {.menuItem = QString::fromLatin1(TextsOf(kind_).menuItem),
                                          .grids = {grdconsulta}, .choices =
        {{Qt::Key_F2, {txtFamiliaInicial, txtFamiliaFinal},
          [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Família de Materiais"), StatsFamilyChooserSql());
          }},
         {Qt::Key_F2, {txtProcedenciaInicial, txtProcedenciaFinal}, [](QWidget*) {
              OpenCodeChooser(QStringLiteral("Selecione uma Procedência"), StatsProcedenciaChooserSql());
          }}}});
}

// ---- Checks and clicks -----------------------------------------------------------

void MaterialHistoryScreen::optionClicked()
{
    if (!validating())
        RequeryOrFocus(this, cmdConsultar);
}

// At least one document box must stay ticked. With one ticked, the query is repeated if
// cmdImprimir is enabled, which fill() does once a query has brought rows. With none, the message
// appears, documentError_ makes validateInput() fail, and the focus goes to the first box.
void MaterialHistoryScreen::documentCheck()
{
    documentError_ = false;
    if (chkOpcao[0]->isChecked() || chkOpcao[1]->isChecked()) {
        if (!validating() && cmdImprimir->isEnabled())
            consultar();
        return;
    }
    MsgBox(kNoDocument, Mb::Exclamation);
    setFocus();
    documentError_ = true;
    chkOpcao[0]->setFocus();
}

// A notice from CheckHistoryMonth rejects the month: it is shown, monthError_ is set and the focus
// returns to the box. Otherwise the checked value is written back, so consultar() later reads that
// form of the month rather than the raw typing.
void MaterialHistoryScreen::monthCheck()
{
    monthError_ = false;
    const Outcome<QString> check = CheckHistoryMonth(txtEntregaInicial->clipText());
    if (!check.notice.isEmpty()) {
        ShowNotice(check.notice);
        monthError_ = true;
        txtEntregaInicial->setFocus();
        return;
    }
    txtEntregaInicial->setText(check.value);
    if (!validating())
        cmdConsultar->setFocus();
}

bool MaterialHistoryScreen::validateInput()
{
    if (!RangesInOrder(this, {{StatsRange::MaterialFamily, txtFamiliaInicial, txtFamiliaFinal},
                              {StatsRange::Origin, txtProcedenciaInicial, txtProcedenciaFinal}}))
        return false;
    // The checks report through the two error flags, not a return value. A rejected month skips
    // the document check, so the user gets one message at a time; documentError_ may then be left
    // from an earlier pass, but monthError_ already decides the result.
    replay([&] {
        monthCheck();
        if (!monthError_ && fraDocumentos)
            documentCheck();
    });
    return !monthError_ && !(fraDocumentos && documentError_);
}

// ---- The query -------------------------------------------------------------------

void MaterialHistoryScreen::consultar()
{
    RunStatsQuery(this, [this] { return validateInput(); }, [this] {
        HideResultWhileBusy({grdconsulta});

        HistoryQuery q;
        q.kind = kind_;
        q.company = CompanyCode;
        q.unit = unit_;
        const int familyWidth = StatsRangeWidth(StatsRange::MaterialFamily);
        const int originWidth = StatsRangeWidth(StatsRange::Origin);
        q.familyFrom = SettledText(txtFamiliaInicial, familyWidth);
        q.familyTo = SettledText(txtFamiliaFinal, familyWidth);
        q.originFrom = SettledText(txtProcedenciaInicial, originWidth);
        q.originTo = SettledText(txtProcedenciaFinal, originWidth);
        q.month = txtEntregaInicial->clipText();
        q.mode = mode();
        // The other kinds leave firm and planned at the defaults of HistoryQuery.
        if (fraDocumentos) {
            q.firm = chkOpcao[0]->isChecked();
            q.planned = chkOpcao[1]->isChecked();
        }
        fill(q);
    });
}

// Rebuilds the grid from nothing: two title rows, then one row per item, then the merging and
// fixed cells. It enables printing and export when rows came but does not disable them otherwise.
void MaterialHistoryScreen::fill(const HistoryQuery& q)
{
    const int count = HistoryColumnCount(kind_);
    FlexGrid* grid = grdconsulta;
    // The fixed counts go to 0 while the grid shrinks to its title rows, and are set again at the
    // end, when at least one row stands below the titles.
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setMergeCells(FlexGrid::MergeNever);
    grid->setRows(kTitleRows);
    grid->setCols(count);
    ClearFormGridColWidths(1, this, count);
    for (int r = 0; r < kTitleRows; ++r) {
        const QStringList titles = HistoryTitles(q, r);
        for (int c = 0; c < count; ++c) {
            FitFormGridCell(1, this, r, c, AlignmentOf(kind_, c, true), titles[c]);
            grid->setTextMatrix(r, c, titles[c]);
        }
    }
    // Kept for imprimir(), so that the report's heading matches the grid even if the boxes are
    // changed later.
    shown_ = q;

    bool full = false;
    bool anyRow = false;
    {
        GridData& data = grid->editData();
        GridFitter fitter(1, this);
        full = ReadUntilGridFull([&] {
            anyRow = ReadHistory(SessionDatabase(), q, HistoryStatements(q, DbDialect), [&](const HistoryItem& item) {
                const QStringList cells = HistoryCells(item, kind_);
                const int r = data.addRow(cells);
                for (int c = 0; c < count; ++c)
                    fitter.fit(r, c, AlignmentOf(kind_, c, false), cells[c]);
            });
        });
        // The rows that came stay; the statement had rows, so they print and export.
        if (full)
            anyRow = true;
        fitter.finish();
    }
    if (full)
        TellGridFull();
    // With no item row a single row carries the notice in column 0. It also gives
    // setRow(kTitleRows) below a row to select.
    if (grid->rows() == kTitleRows) {
        QStringList cells(count);
        cells[0] = kNoMovement;
        grid->addRow(cells);
        FitFormGridCell(1, this, kTitleRows, 0, GridData::AlignLeftCenter, kNoMovement);
    }
    // Equal titles of row 0 read as one: "Média" over the three averages, the mode
    // over the twelve months.
    grid->setMergeCells(FlexGrid::MergeRestrictAll);
    grid->setMergeRow(0, true);
    grid->setFixedRows(kTitleRows);
    grid->setFixedCols(1);
    grid->setRow(kTitleRows);
    grid->setCol(1);
    grid->setEnabled(true);
    grid->setVisible(true);
    grid->setFocus();
    if (anyRow) {
        cmdImprimir->setEnabled(true);
        cmdGeraArq->setEnabled(true);
    }
}

// ---- "&Limpar" and the export ------------------------------------------------------

void MaterialHistoryScreen::limpar()
{
    ClearStatsResult(this, {grdconsulta});
    ResetRangeBoxes(StatsRange::MaterialFamily, txtFamiliaInicial, txtFamiliaFinal);
    ResetRangeBoxes(StatsRange::Origin, txtProcedenciaInicial, txtProcedenciaFinal);
    txtEntregaInicial->setText(MonthKey(GetServerNow().date()));
    // Puts back the state setUpLayout() starts with: the first history mode and, for consumption,
    // both documents ticked.
    replay([&] {
        optDias[0]->setChecked(true);
        if (fraDocumentos) {
            chkOpcao[0]->setChecked(true);
            chkOpcao[1]->setChecked(true);
        }
    });
    // FocusRefusal tests this button, so enabling it also lets the document boxes take the focus
    // again.
    cmdConsultar->setEnabled(true);
    txtFamiliaInicial->setFocus();
}

void MaterialHistoryScreen::geraArq() { OpenGridExport(this, 3, QString::fromLatin1(TextsOf(kind_).menuItem)); }

// ---- The report ------------------------------------------------------------------

int MaterialHistoryScreen::printRow(ReportPage& page, int row) const
{
    const GridData& data = grdconsulta->data();
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    const bool consumption = kind_ == HistoryKind::Consumption;
    const int description = consumption ? 20 : 19;
    page.printAt(1, cell(0));
    page.printAt(20, cell(description + 2));
    page.printAt(24, cell(description + 1));
    if (consumption) {
        page.printAt(31, RightAlign(cell(18), 17));
        page.printAt(49, RightAlign(cell(19), 17));
        page.printAt(67, RightAlign(cell(17), 17));
    } else {
        page.printAt(49, RightAlign(cell(18), 17));
        page.printAt(67, RightAlign(cell(17), 17));
    }
    // Columns 1 to 4 start at 85, 103, 121 and 139; each is 17 wide with one blank between, so the
    // last ends at 155.
    for (int c = 1; c <= 4; ++c)
        page.printAt(85 + (c - 1) * 18, RightAlign(cell(c), 17));
    page.endLine();
    // The twelve months fill two lines of six: grid columns 5 to 10, then 11 to 16. The first
    // starts at 49 and, being 17 wide, ends at 65, under the month title that ends there.
    for (int half = 0; half < 2; ++half) {
        for (int m = 0; m < 6; ++m)
            page.printAt(49 + m * 18, RightAlign(cell(5 + half * 6 + m), 17));
        page.endLine();
    }
    page.printAt(17, cell(description));
    page.endLine();
    page.endLine();
    return kRecordLines;
}

void MaterialHistoryScreen::imprimir()
{
    const HistoryTexts& texts = TextsOf(kind_);
    const HistoryQuery& q = shown_;
    // The month is held as MMYYYY without the slash: "032024" gives year 2024 and previous year
    // 2023, and the title reads 03/2024.
    const QString year = q.month.mid(2, 4);
    const QString previousYear = QString::number(year.toInt() - 1);
    QString suffix;
    switch (q.mode) {
    case HistoryMode::Average: suffix = QStringLiteral(" - MÉDIA HISTÓRICA MENSAL"); break;
    case HistoryMode::Total: suffix = QStringLiteral(" - TOTAL HISTÓRICO MENSAL"); break;
    case HistoryMode::LastYear: suffix = QStringLiteral(" - TOTAL EM ") + previousYear; break;
    case HistoryMode::ThisYear: suffix = QStringLiteral(" - TOTAL EM ") + year; break;
    }
    ReportLayout layout;
    layout.menuItem = QString::fromLatin1(texts.menuItem);
    // The month, year and ranges of the query that filled the grid, whatever the boxes
    // hold now.
    layout.title = QString::fromUtf8(texts.reportTitle) + q.month.left(2) + u'/' + year + suffix;
    layout.filterLines = {{{1, QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + q.familyFrom + QStringLiteral(" ATÉ ") +
                                   q.familyTo},
                           {56, QStringLiteral("PROCEDÊNCIA DE: ") + q.originFrom + QStringLiteral(" ATÉ ") +
                                    q.originTo}}};
    // The end columns of the six month fields in printRow(): 49 + 17 - 1 = 65, then 18 more for
    // each. Changing a position there means changing it here. monthLine() takes at most six names,
    // one per end.
    const QList<int> ends = {65, 83, 101, 119, 137, 155};
    const auto monthLine = [&ends](std::initializer_list<const char*> names) {
        QList<std::pair<int, QString>> fields;
        int i = 0;
        for (const char* name : names)
            fields.append({ends[i++], QString::fromUtf8(name)});
        return EndingAt(fields);
    };
    layout.columnTitles = {QString::fromUtf8(texts.reportTitles) + previousYear + QStringLiteral(" MED.ULT. 12 MESES"),
                           monthLine({"JAN.", "FEV.", "MARÇO", "ABRIL", "MAIO", "JUNHO"}),
                           monthLine({"JULHO", "AGOSTO", "SET.", "OUT.", "NOV.", "DEZ."})};
    layout.headerLines = 11;
    layout.recordLines = kRecordLines;
    // The frame counts records from 1; the item rows start below the two title rows.
    PrintReport(this, layout, grdconsulta->rows() - kTitleRows + 1,
                [this](ReportPage& page, int record) { return printRow(page, record + kTitleRows - 1); });
}
