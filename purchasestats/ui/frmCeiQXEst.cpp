/*
 * Shows monthly purchasing counts in a grid and prints them from there. consultar hands the period
 * check and fillGrid to RunStockQuery; fillGrid writes the titles, reads the counts and adds one
 * row per count. imprimir does not query again: reportTitles and printRecords read the grid's
 * cells, while the report's title takes its months from the period boxes.
 */
#include "purchasestats/ui/frmCeiQXEst.h"

#include "common/SessionValues.h"
#include "common/ui/GridRoutines.h"
#include "common/ui/ReportFrame.h"
#include "common/ui/ScreenRoutines.h"
#include "dialogs/ui/DialogFrame.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PrintPage.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "purchasestats/ui/MonthPeriodFields.h"
#include "stockparams/ui/StockQueryParts.h"

#include <QPushButton>

namespace {
const QString kFirstTitle = QStringLiteral("Nº DE REGISTROS");
constexpr int kLabelWidth = 35;
}  // namespace

frmCeiQXEst::frmCeiQXEst()
    : PurchaseStatsScreen(QStringLiteral("frmCeiQXEst"), QStringLiteral("mnuCeiQXEst"),
                          QStringLiteral("Consultando as informações conforme parâmetros solicitados. F2-Copia seleção"),
                          true)
{
    BusyPointer busy;
    setUpLayout();
    finishSetUp(QStringLiteral("Estatísticas de Compras"));
}

bool frmCeiQXEst::choose(QWidget* control) { return period->choosePeriod(control); }

bool frmCeiQXEst::fillGrid()
{
    const QDate first = period->initialMonth();
    // The range is capped at kMaxStatisticsMonths. The three extra columns are the label, the
    // total and the mean: 12 months give 15 columns, with months in 1 to 12, "Total" in 13 and
    // "Média" in 14.
    const int months = qMin(period->months(), kMaxStatisticsMonths);
    const int cols = months + 3;
    FlexGrid* grid = grdconsulta;
    grid->setEnabled(false);
    grid->setVisible(false);
    grid->setRows(1);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setCols(cols);
    ClearFormGridColWidths(1, this, cols);
    const auto& labels = MonthlyRowLabels();
    {
        GridFitter fitter(1, this);
        fitter.fit(0, 0, FlexGrid::AlignLeftCenter, labels[kStatisticsRows - 1]);
        grid->setTextMatrix(0, 0, kFirstTitle);
        const auto title = [&](int col, const QString& text) {
            fitter.fit(0, col, FlexGrid::AlignRightCenter, text);
            grid->setTextMatrix(0, col, text);
        };
        for (int m = 0; m < months; ++m)
            title(m + 1, MonthTitle(first.addMonths(m)));
        title(months + 1, QStringLiteral("Total"));
        title(months + 2, QStringLiteral("Média"));

        const MonthlyCounts counts =
            ReadMonthlyCounts(SessionDatabase(), CompanyCode, unit(), first, months);
        // The labels and the counts share the index r, so both must list the statistics in the
        // same order. Grid row r + 1 holds statistic r because row 0 is the title row.
        for (int r = 0; r < kStatisticsRows; ++r) {
            grid->addRow();
            const int row = r + 1;
            fitter.fit(row, 0, FlexGrid::AlignLeftCenter, labels[size_t(r)]);
            grid->setTextMatrix(row, 0, labels[size_t(r)]);
            const QStringList cells = MonthlyRowCells(counts.counts[size_t(r)]);
            // The loop follows the cells returned, not the column count: MonthlyRowCells must give
            // months + 2 of them for the total and the mean to fall under their titles.
            for (int c = 0; c < cells.size(); ++c) {
                fitter.fit(row, c + 1, FlexGrid::AlignRightCenter, cells[c]);
                grid->setTextMatrix(row, c + 1, cells[c]);
            }
        }
    }
    // A row is added for each statistic whatever its counts, so there is no empty result to
    // report.
    return true;
}

void frmCeiQXEst::consultar()
{
    RunStockQuery(this, [this] { return period->validate(); }, [this] { return fillGrid(); });
}

QStringList frmCeiQXEst::reportTitles() const
{
    QStringList titles;
    // Columns of zero width are left out here and, by the same test, in printRecords. The two must
    // agree, or values would print under the wrong titles.
    for (int c = 1; c < grdconsulta->cols(); ++c)
        if (grdconsulta->colWidth(c) != 0)
            titles << grdconsulta->textMatrix(0, c).trimmed().toUpper();
    return WrapReportRecord(kFirstTitle, titles);
}

int frmCeiQXEst::printRecords(ReportPage& page, const ReportLayout& layout)
{
    const GridData& data = grdconsulta->data();
    const int linesPerPage = page.linesPerPage();
    // The frame has printed the first header.
    int lines = layout.headerLines;
    const auto newPageIfFull = [&](int needed) {
        // The page breaks when the needed lines would reach its last line. With 60 lines per page
        // and 58 used, a request for 2 starts a new page and a request for 1 does not. The count
        // then restarts at what printHeader returns.
        if (lines + needed >= linesPerPage) {
            Printer().newPage();
            lines = page.printHeader(layout);
        }
    };
    bool firstRecord = true;
    for (int row = 1; row < data.rows(); ++row) {
        const QString label = data.textMatrix(row, 0);
        if (label.trimmed().isEmpty() && data.textMatrix(row, 1).trimmed().isEmpty())
            continue;
        // A record asks for two lines before it starts, so that its first line is not left alone
        // at the foot of a page. The first record skips this because the header has just been
        // printed.
        if (!firstRecord)
            newPageIfFull(2);
        firstRecord = false;
        QStringList cells;
        for (int c = 1; c < data.cols(); ++c)
            if (data.colWidth(c) != 0)
                cells << data.textMatrix(row, c);
        for (const QString& line : WrapReportRecord(label, cells)) {
            newPageIfFull(1);
            page.printAt(1, line);
            page.endLine();
            ++lines;
        }
        // A blank line closes each record and is counted like the others.
        newPageIfFull(1);
        page.endLine();
        ++lines;
    }
    return lines;
}

void frmCeiQXEst::imprimir()
{
    ReportLayout layout;
    layout.menuItem = menuItem();
    layout.title = QStringLiteral("ESTATÍSTICAS DE COMPRAS DE: ") +
                   ReportMonth(period->txtEntregaInicial->clipText()) + QStringLiteral(" ATÉ ") +
                   ReportMonth(period->txtEntregaFinal->clipText());
    layout.columnTitles = reportTitles();
    // Taken after the titles are wrapped, since their number of lines varies: two title lines give
    // a header of 6. printRecords starts its line count from this value.
    layout.headerLines = 4 + int(layout.columnTitles.size());
    layout.recordLines = 2;
    // The records break their pages themselves, within a record too: the frame prints
    // the first header and hands them the page.
    PrintReport(this, layout, 2, [this, &layout](ReportPage& page, int) { return printRecords(page, layout); });
}

void frmCeiQXEst::limpar()
{
    // Only "&Consultar" is turned on again below, so printing and exporting wait for the next
    // query. The grid is hidden with its old cells still in it; fillGrid resets them.
    DisableQueryButtons(this, QStringLiteral("N"));
    grdconsulta->setEnabled(false);
    grdconsulta->setVisible(false);
    period->clear();
    cmdConsultar->setEnabled(true);
    period->txtEntregaInicial->setFocus();
}
