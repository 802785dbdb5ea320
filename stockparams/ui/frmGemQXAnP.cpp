/*
 * Compares the items of a unit with their stock parameters up to a base date, then shows and
 * prints the result. A query passes validateInput, resets the grid in prepareGrid and receives its
 * rows one by one in appendRow, which sizes the columns through fitter_, a pointer set only during
 * that read. Printing and the double click work from the grid afterwards, and both take a blank
 * minimum as the sign that a row is no item. The date box holds plain digits, DDMMYYYY, which
 * checkBaseDate must have completed before consultar parses them.
 */
#include "stockparams/ui/frmGemQXAnP.h"

#include "common/ui/CodeLookups.h"
#include "common/Format.h"
#include "common/ui/FocusReturn.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenParts.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "dialogs/ui/DialogFrame.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/MsgBox.h"
#include "stockparams/ui/StockScreenParts.h"
#include "stockparams/ui/frmGemQXItemParam.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {
const QString kMenuItem = QStringLiteral("mnuGemQXAnP");

int ItemAlignment(int col)
{
    switch (col) {
    case AnalysisCol::Item:
    case AnalysisCol::Description: return FlexGrid::AlignLeftCenter;
    case AnalysisCol::Origin:
    case AnalysisCol::UnitOfMeasure:
    case AnalysisCol::LastOrder: return FlexGrid::AlignCenterCenter;
    default: return FlexGrid::AlignRightCenter;
    }
}

// The report's column titles; each right-aligned field of a record ends under the last
// letter of its title.
const QStringList kReportTitles = {
    PadRight(QStringLiteral("FAMÍLIA DE MATERIAIS/DESCRIÇÃO"), 155),
    QStringLiteral("CÓDIGO DE ITEM   DESCRIÇÃO                                            PROC U/M  ULT.COMPRA/PROD "
                   "              A RECEBER   CONS. RESERVADO           CONSUMO"),
    QStringLiteral("                                    PRAZO  LOTE ECONÔMICO     LOTE MÁXIMO   PED. MULTIPLO    ESTQ. "
                   "MÍNIMO   PONTO RESSUP.    ESTQ. MÁXIMO  ESTQ. DISPONÍVEL"),
};
}  // namespace

frmGemQXAnP::frmGemQXAnP()
    : StockQueryScreen(QStringLiteral("frmGemQXAnP"), kMenuItem,
                       QStringLiteral("Consultando conforme parâmetros solicitados. Selecione o item para opções de "
                                      "consulta/atualização. F2-Copia seleção"))
{
    BusyPointer busy;
    lblDataBase = new QLabel(QStringLiteral("Data Base"), this);
    txtEntregaFinal = new MaskEdBox(QStringLiteral("##/##/####"), this);
    txtEntregaFinal->setObjectName(QStringLiteral("txtEntregaFinal"));
    FitWidthTo(txtEntregaFinal, QStringLiteral("00/00/0000"));
    OnFocusHint(txtEntregaFinal, QStringLiteral("Informe a data base para consulta. F2 - Consulta Calendário."));
    txtEntregaFinal->installEventFilter(this);

    auto* own = new QGridLayout;
    own->addWidget(lblDataBase, 0, 2);
    own->addWidget(txtEntregaFinal, 1, 2);
    finishSetUp(own, 3, {txtEntregaFinal}, QSize(980, 600), QStringLiteral("Analise de Parâmetros de Estoque"));

    OnEnter(txtEntregaFinal, [this] { checkBaseDate(); });
    connect(grdconsulta, &FlexGrid::doubleClicked, this, &frmGemQXAnP::gridDoubleClicked);
}

bool frmGemQXAnP::eventFilter(QObject* watched, QEvent* e)
{
    // The value of the base date is its eight digits; a two-digit year gets its century
    // as the box is left.
    if (watched == txtEntregaFinal && e->type() == QEvent::FocusOut && !FocusFollowsWindow(e))
        txtEntregaFinal->setText(ExpandYearDdmmyy(txtEntregaFinal->clipText()));
    return Screen::eventFilter(watched, e);
}

// Returns true once the calendar has been opened for the date box, and false, with nothing done,
// for a control that is not this screen's own.
bool frmGemQXAnP::chooseOwn(QWidget* control)
{
    if (control != txtEntregaFinal)
        return false;
    OpenCalendar(txtEntregaFinal);
    return true;
}

// Completes the typed digits and writes the full date back: seven digits such as 5032024 are
// padded to 05032024 and read as 5 March 2024. An empty box and a text that gives no valid date
// end in the same message, with the focus back on the box. On success the focus moves to the query
// button only outside a validation run, where validateInput still has further checks to make.
bool frmGemQXAnP::checkBaseDate()
{
    const QString typed = txtEntregaFinal->clipText().trimmed();
    if (!typed.isEmpty()) {
        // Laid out as "00/00/0000": fewer digits are zeros on the left.
        const QDate base = ParseDate(PadLeftZeros(ExpandYearDdmmyy(typed), 8), QStringLiteral("DDMMYYYY"));
        if (base.isValid()) {
            txtEntregaFinal->setText(FormatDate(base, QStringLiteral("DDMMYYYY")));
            if (!validating())
                cmdConsultar->setFocus();
            return true;
        }
    }
    MsgBox(QStringLiteral("Data inválida, formato incorreto."), Mb::Exclamation);
    txtEntregaFinal->setFocus();
    return false;
}

bool frmGemQXAnP::validateInput()
{
    // The date check goes through replay so that checkBaseDate, otherwise the Enter handler, can
    // serve here too; validating() is how it tells the two uses apart.
    return validateQuery([this] { return replay([this] { return checkBaseDate(); }); });
}

void frmGemQXAnP::prepareGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRows(1);
    grid->setCols(AnalysisCol::Count);
    ClearFormGridColWidths(1, this, AnalysisCol::Count);
    struct Title {
        const char16_t* text;
        int alignment;
    };
    // The entries stand in the order of AnalysisCol, since the loop below uses the column number
    // as the index. An entry left out would shift the titles after it and leave the last column
    // with a null text.
    static const Title kTitles[AnalysisCol::Count] = {
        {u"Família/Produto", FlexGrid::AlignLeftCenter},   {u"Proc.", FlexGrid::AlignCenterCenter},
        {u"U/M", FlexGrid::AlignCenterBottom},              {u"Prazo", FlexGrid::AlignRightTop},
        {u"Estq. Disponível", FlexGrid::AlignRightTop},     {u"A Receber", FlexGrid::AlignRightTop},
        {u"Cons. Reservado", FlexGrid::AlignRightTop},      {u"Consumo", FlexGrid::AlignRightTop},
        {u"Estq. Mínimo", FlexGrid::AlignRightTop},         {u"Ponto Ressup.", FlexGrid::AlignRightTop},
        {u"Estq. Máximo", FlexGrid::AlignRightTop},         {u"Lote Econômico", FlexGrid::AlignRightTop},
        {u"Lote Máximo", FlexGrid::AlignRightTop},          {u"Pedido Mult.", FlexGrid::AlignRightTop},
        {u"Ult. Compra/Prod.", FlexGrid::AlignCenterCenter}, {u"Descrição", FlexGrid::AlignLeftCenter},
    };
    for (int c = 0; c < AnalysisCol::Count; ++c) {
        const QString title = QString::fromUtf16(kTitles[c].text);
        FitFormGridCell(1, this, 0, c, kTitles[c].alignment, title);
        grid->setTextMatrix(0, c, title);
    }
    // The legend of the colours of "Estq. Disponível".
    grid->setCellBackColorAt(0, AnalysisCol::Minimum, ColorFromBgr(FlagColor(StockFlag::BelowMinimum)));
    grid->setCellBackColorAt(0, AnalysisCol::ReorderPoint, ColorFromBgr(FlagColor(StockFlag::AtReorderPoint)));
    grid->setCellBackColorAt(0, AnalysisCol::Maximum, ColorFromBgr(FlagColor(StockFlag::AboveMaximum)));
}

// Adds the row first and then works on its index, rows() - 1, so widths and colours land on the
// line just added. fitter_ must be set by then, as item and family rows go through it.
void frmGemQXAnP::appendRow(const StockAnalysisRow& row)
{
    FlexGrid* grid = grdconsulta;
    grid->addRow(row.cells);
    const int n = grid->rows() - 1;
    const QStringList& cells = row.cells;
    switch (row.kind) {
    case StockAnalysisRow::Kind::Item:
        for (int c = 0; c < AnalysisCol::Count; ++c) {
            // The text to measure is a view into row.cells, not a copy. The item and the
            // description are measured without their trailing blanks, and the last order by a
            // fixed sample, so what that cell holds does not affect the width.
            QStringView fitted = cells[c];
            if (c == AnalysisCol::Item || c == AnalysisCol::Description)
                fitted = WithoutTrailingBlanksView(fitted);
            else if (c == AnalysisCol::LastOrder)
                fitted = u" XX-00/00/0000 ";
            fitter_->fit(n, c, ItemAlignment(c), fitted);
        }
        // A stock that no flag applies to keeps the grid's own background.
        if (row.flag != StockFlag::Normal)
            grid->setCellBackColorAt(n, AnalysisCol::Available, ColorFromBgr(FlagColor(row.flag)));
        break;
    case StockAnalysisRow::Kind::FamilyHeader:
        for (int c : {int(AnalysisCol::Item), int(AnalysisCol::Description)}) {
            // The ten blanks enter only the measured text and leave spare width for the bold face
            // set next; the cell keeps the text addRow gave it.
            fitter_->fit(n, c, FlexGrid::AlignLeftCenter, cells[c] + QString(10, u' '));
            grid->setCellFontBoldAt(n, c, true);
        }
        break;
    case StockAnalysisRow::Kind::Separator:
        break;
    }
}

void frmGemQXAnP::consultar()
{
    RunStockQuery(this, [this] { return validateInput(); }, [this] {
        prepareGrid();
        const QDate base = ParseDate(txtEntregaFinal->clipText(), QStringLiteral("DDMMYYYY"));
        // The columns are widened once the rows are in, also when a full grid ends them.
        GridFitter fitter(1, this);
        // fitter_ points at a local object and must not outlive it. The guard is declared after
        // the fitter and therefore runs first on any exit, an exception included, so the pointer
        // is cleared before the fitter is destroyed.
        fitter_ = &fitter;
        const auto fitted = qScopeGuard([this] { fitter_ = nullptr; });
        ReadStockAnalysis(SessionDatabase(), CompanyCode, unit(), filters.filters(), base,
                          [this](const StockAnalysisRow& row) { appendRow(row); });
        return grdconsulta->rows() > 1;
    });
}

void frmGemQXAnP::gridDoubleClicked(int row, int)
{
    if (row < 1)
        return;
    const QString item = grdconsulta->textMatrix(row, AnalysisCol::Item);
    // Only an item row has a minimum; family headers, separators and "Sem movimento"
    // have none.
    if (item.trimmed().isEmpty() || item == kNoMovement ||
        grdconsulta->textMatrix(row, AnalysisCol::Minimum).trimmed().isEmpty())
        return;
    OpenStockParameterEditor(this, item);
}

// Prints one grid row and returns the lines it used: 1 for a row without a minimum, 3 for an item,
// whose third line is blank. It is static because imprimir passes it on as a plain function, so it
// works from `data` and cannot reach the screen's members.
int frmGemQXAnP::printRow(ReportPage& page, const GridData& data, int row)
{
    const auto cell = [&data, row](int col) { return data.textMatrix(row, col); };
    if (cell(AnalysisCol::Minimum).trimmed().isEmpty()) {
        page.printAt(1, cell(AnalysisCol::Item));
        page.printAt(18, cell(AnalysisCol::Description));
        page.endLine();
        return 1;
    }
    page.printAt(1, cell(AnalysisCol::Item));
    page.printAt(18, cell(AnalysisCol::Description));
    page.printAt(74, cell(AnalysisCol::Origin));
    page.printAt(76, cell(AnalysisCol::UnitOfMeasure));
    page.printAt(81, cell(AnalysisCol::LastOrder));
    page.printAt(103, RightAlign(cell(AnalysisCol::Receipts), 17));
    page.printAt(121, RightAlign(cell(AnalysisCol::Reserved), 17));
    page.printAt(139, RightAlign(cell(AnalysisCol::Consumption), 17));
    page.endLine();
    page.printAt(37, RightAlign(cell(AnalysisCol::LeadTime), 5));
    // Pairs of report column and grid column. Each field is 15 wide and starts 16 after the one
    // before: the economic lot fills 43 to 57, column 58 stays blank and the maximum lot starts at
    // 59. The last one, 123 to 137, ends just before the available stock at 139.
    const int second[][2] = {{43, AnalysisCol::EconomicLot}, {59, AnalysisCol::MaximumLot},
                             {75, AnalysisCol::OrderMultiple}, {91, AnalysisCol::Minimum},
                             {107, AnalysisCol::ReorderPoint}, {123, AnalysisCol::Maximum}};
    for (const auto& [column, col] : second)
        page.printAt(column, RightAlign(cell(col), 15));
    page.printAt(139, RightAlign(cell(AnalysisCol::Available), 17));
    page.endLine();
    page.endLine();
    return 3;
}

void frmGemQXAnP::imprimir()
{
    ReportLayout layout;
    layout.menuItem = kMenuItem;
    layout.title = QStringLiteral("ANALISE DE PARÂMETROS DE ESTOQUE NOS ULT. ") + filters.windowCaption() +
                   QStringLiteral(" DIAS");
    layout.filterLines = {{
        {1, QStringLiteral("DATA BASE: ") + txtEntregaFinal->maskedText()},
        {27, filters.familyRange()},
        {82, filters.originRange()},
    }};
    layout.columnTitles = kReportTitles;
    layout.headerLines = 11;
    // Must agree with the largest count printRow returns, the three lines of an item.
    layout.recordLines = 3;
    PrintReport(this, layout, grdconsulta->data(), &printRow);
}

void frmGemQXAnP::limpar()
{
    // The date is the one filter this screen adds, so its clearing is handed to clearQuery as a
    // callback.
    filters.clearQuery([this] { txtEntregaFinal->clear(); });
}
