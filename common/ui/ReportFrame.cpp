/*
 * Prints a grid as a paged report on the one shared printer. PrintReport runs the job: printer
 * choice, orientation check, buttons and pointer, then the pages and the end of the job.
 * PrintReportPages walks the rows, counts lines and starts a page with its header when the next
 * record would not fit. ReportPage turns text columns into printer coordinates using measures
 * taken by setReportFont, so that has to run before anything is placed. A callback between records
 * can stop the job early.
 */
#include "common/ui/ReportFrame.h"

#include "common/ui/ActiveWindow.h"
#include "common/ui/ErrorBox.h"
#include "common/Format.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/Screen.h"
#include "common/ui/ScreenRoutines.h"
#include "common/SessionValues.h"
#include "platform/AppInfo.h"
#include "platform/Clock.h"
#include "platform/GridData.h"
#include "platform/ui/MsgBox.h"
#include "platform/ui/PrintPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>

const QString kReportInterrupted = QStringLiteral("RELATÓRIO FOI INTERROMPIDO PELO USUÁRIO ANTES DO TÉRMINO NORMAL");

namespace {
// Width of the printed block in characters. The page number starts at column 151 and is five wide,
// so it ends exactly at 155.
constexpr int kReportColumns = 155;

// The query buttons around a print job; a screen that prints without exporting (or
// without a query of its own) has only some of "&Consultar", "&Imprimir" and
// "&Gera Arq.", and switches those.
void switchQueryButtons(QWidget* screen, bool enabled)
{
    // A button the screen lacks is passed over.
    for (const QString& name : {QStringLiteral("cmdConsultar"), QStringLiteral("cmdImprimir"), QStringLiteral("cmdGeraArq")})
        if (auto* b = screen->findChild<QAbstractButton*>(name))
            b->setEnabled(enabled);
}
}  // namespace

bool CheckPrinterOrientation(int orientation)
{
    PrintPage& printer = Printer();
    // The chosen options are applied first and the orientation is then read back, so the
    // comparison uses what the printer object reports.
    printer.setCopies(TelaOptImp().copies);
    printer.setOrientation(TelaOptImp().orientation);
    if (printer.orientation() == orientation)
        return true;
    QString message, advice;
    if (printer.orientation() == PrintOrientation::Portrait) {
        message = QStringLiteral("A impressora esta configurada para imprimir no modo retrato.");
        advice = QStringLiteral("No entanto é necessário imprimir este relatorio no modo paisagem.");
    } else if (printer.orientation() == PrintOrientation::Landscape) {
        message = QStringLiteral("A impressora esta configurada para imprimir no modo paisagem.");
        advice = QStringLiteral("No entanto é possível imprimir este relatorio no modo retrato.");
    } else {
        // An orientation that is neither of the two is let through without a question.
        return true;
    }
    const QString lfcr = QStringLiteral("\n\r");
    // "No" is the default button, and any answer but Yes stops the print.
    return MsgBox(message + lfcr + advice + lfcr + QStringLiteral("Deseja prosseguir?"),
                  Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2, QStringLiteral("ATENÇÃO!")) == Mb::Yes;
}

QString ReportHeaderPrefix(const QString& caption)
{
    // The letters of the application code after "ERP/".
    QString prefix = AppInfo::productName().mid(4, 3) + QStringLiteral(" -");
    // The caption counts up to and including its first hyphen: with the letters "XYZ",
    // "AB-Pedidos" gives "XYZ -AB- ". Without a hyphen nothing of the caption is added and the
    // result is "XYZ - ".
    const qsizetype dash = caption.indexOf(u'-');
    if (dash >= 0)
        prefix += caption.left(dash + 1);
    return prefix + u' ';
}

void EndPrintJob()
{
    // The options outlive this job, so the copies go back to one for the next.
    TelaOptImp().copies = 1;
    Printer().setForeColor(0);
    Printer().endDoc();
}

// Page 7 becomes four blanks and the digit, which keeps the number flush with the block's right
// edge.
QString ReportPageNumber(int page) { return RightAlign(FormatNumber(Decimal(page), QStringLiteral("#,###")), 5); }

ReportPage::ReportPage() { setReportFont(); }

void ReportPage::setReportFont()
{
    PrintPage& p = Printer();
    p.setFontName(QStringLiteral("Courier New"));
    p.setFontSize(8);
    p.setFontBold(false);
    p.setFontItalic(false);
    // Courier New is a fixed-pitch font, so the width of one letter serves for every column.
    columnWidth_ = p.textWidth(QStringLiteral("W"));
    lineHeight_ = p.textHeight(QStringLiteral("H"));
    // A block wider than the paper (a landscape report the user prints in portrait)
    // would lose both its sides: the whole page is shrunk until the block fits the
    // printable width, and the page then holds as many more lines.
    p.setZoom(1);
    const double block = kReportColumns * columnWidth_;
    // A block of 15500 units on a printable width of 11625 gives a zoom of 0.75.
    if (block > p.scaleWidth())
        p.setZoom(p.scaleWidth() / block);
    // Taken after the zoom, which changes how much height the page offers. The cast drops a
    // partial line.
    linesPerPage_ = int(p.scaleHeight() / lineHeight_);
    // Centres the block by moving the origin: with a width of 16500 and a block of 15500 the left
    // edge becomes -500, so x = 0 lies 500 units in.
    p.setScaleLeft(-(p.scaleWidth() - block) / 2);
}

void ReportPage::printAt(int column, const QString& text)
{
    // Columns count from 1: column 1 starts at 0 and column 151 at 150 character widths.
    Printer().setCurrentX((column - 1) * columnWidth_);
    Printer().printText(text);
}

void ReportPage::endLine()
{
    Printer().setCurrentX(0);
    Printer().setCurrentY(Printer().currentY() + lineHeight_);
}

void ReportPage::rule()
{
    PrintPage& p = Printer();
    // Runs from the current position to the block's right edge, so callers set x to 0 first for a
    // full rule. It then moves down a tenth of a line, which the line count ignores.
    p.line(p.currentX(), p.currentY(), kReportColumns * columnWidth_, p.currentY());
    p.setCurrentX(0);
    p.setCurrentY(p.currentY() + lineHeight_ / 10);
}

int ReportPage::printHeader(const ReportLayout& layout)
{
    // A row printer may have changed the font, and the positions below depend on its measures.
    setReportFont();
    Printer().setCurrentX(0);
    Printer().setCurrentY(lineHeight_);
    rule();
    printAt(1, ReportHeaderPrefix(MenuCaption(layout.menuItem)) + CompanyName);
    printAt(139, QStringLiteral("PÁGINA :"));
    printAt(151, ReportPageNumber(Printer().page()));
    endLine();
    printAt(1, layout.title);
    printAt(133, layout.dateLabel);
    printAt(140, FormatDate(Clock::now(), QStringLiteral("DD/MM/YYYY HH:MM")));
    endLine();
    endLine();
    for (const ReportLine& line : layout.filterLines) {
        for (const ReportField& f : line)
            printAt(f.column, f.text);
        endLine();
    }
    // Without filter lines one empty line parts the title from the column titles.
    if (!layout.filterLines.isEmpty())
        endLine();
    for (const QString& titles : layout.columnTitles) {
        printAt(1, titles);
        endLine();
    }
    rule();
    // This is the layout's own figure, not a count of the lines printed above. A layout that gains
    // filter lines or column titles must raise headerLines too, or page breaks come too late.
    return layout.headerLines;
}

bool PrintReportPages(const ReportLayout& layout, int gridRows, const ReportRowPrinter& printRow,
                      const std::function<bool()>& keepGoing)
{
    ReportPage page;
    Printer().setCurrentX(0);
    Printer().setCurrentY(0);
    const int linesPerPage = page.linesPerPage();
    int lines = 9999;  // no page yet
    // Row 0 is not printed. With gridRows at 1 or less the loop does not run, and not even a
    // header is printed.
    for (int row = 1; row < gridRows; ++row) {
        const int recordLines = layout.recordLinesOf ? layout.recordLinesOf(row) : layout.recordLines;
        // With 60 lines to a page, a two-line record after 57 lines fits (59), but after 58 it
        // goes to a new page (60). The starting 9999 forces a header before the first record.
        if (lines + recordLines >= linesPerPage) {
            page.setReportFont();
            // The first header goes on the page the job starts with; a newPage here would put a
            // blank sheet in front.
            if (lines != 9999)
                Printer().newPage();
            lines = page.printHeader(layout);
        }
        try {
            // The row printer returns the lines it used, and the page breaks rely on that. When it
            // throws "no current record", nothing is added and the next row follows.
            lines += printRow(page, row);
        } catch (const AppError& e) {
            if (e.number() != ErrNo::NoCurrentRecord)
                throw;
        }
        // Asked after the row is printed, so a stopped report ends on a whole record.
        if (keepGoing && !keepGoing()) {
            if (layout.markInterruption) {
                page.printAt(1, kReportInterrupted);
                page.endLine();
            }
            return false;
        }
    }
    page.setReportFont();
    return true;
}

bool PrintReportPages(const ReportLayout& layout, const GridData& data, const ReportDataRowPrinter& printRow,
                      const std::function<bool()>& keepGoing)
{
    return PrintReportPages(
        layout, data.rows(), [&](ReportPage& page, int row) { return printRow(page, data, row); }, keepGoing);
}

void PrintReport(QWidget* screen, const ReportLayout& layout, const GridData& data,
                 const ReportDataRowPrinter& printRow)
{
    // Once the screen closes its data is gone: the frame stops before the next record.
    PrintReport(screen, layout, data.rows(), [&](ReportPage& page, int row) { return printRow(page, data, row); });
}

void PrintReport(QWidget* screen, const ReportLayout& layout, int gridRows,
                 const ReportRowPrinter& printRow)
{
    // Two signs of a vanished screen: `open` turns null when the widget is deleted, while `closed`
    // catches a Screen that was unloaded but still exists.
    QPointer<QWidget> open(screen);
    bool closed = false;
    QMetaObject::Connection watch;
    if (auto* s = qobject_cast<Screen*>(screen))
        watch = QObject::connect(s, &Screen::unloaded, s, [&closed] { closed = true; });
    bool busy = false;
    const auto finish = [&] {
        // The connected lambda writes to a local of this call, so the connection must go before
        // the function returns. Each return path below calls finish for that reason.
        QObject::disconnect(watch);
        // Qt stacks override cursors; `busy` makes sure one is popped only if this call pushed it.
        if (busy)
            QApplication::restoreOverrideCursor();
    };
    try {
        DisableNavButtons(screen, QStringLiteral("N"));
        try {
            TelaOptImp().showPrinter();
        } catch (const AppError& e) {
            // Cancelling the printer choice is a normal way out: the navigation buttons come back
            // and no error is shown.
            if (e.number() != ErrNo::PrintCancelled)
                throw;
            EnableNavButtons(screen, QStringLiteral("N"));
            finish();
            return;
        }
        QCoreApplication::processEvents();
        if (!CheckPrinterOrientation(layout.orientation)) {
            EnableNavButtons(screen, QStringLiteral("N"));
            finish();
            return;
        }
        ShowChildWindow(screen);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        busy = true;
        QCoreApplication::processEvents();
        // Off before events are let through between records, so a click cannot start another query
        // or print during this one.
        switchQueryButtons(screen, false);
        QCoreApplication::processEvents();

        std::function<bool()> keepGoing;
        // Left empty when the layout does not yield; PrintReportPages then prints to the last row
        // without asking.
        if (layout.yieldBetweenRecords)
            keepGoing = [&] {
                QCoreApplication::processEvents();
                return open && !closed;
            };
        // The screen is closed and perhaps deleted, so the job is ended but its buttons are not
        // touched.
        if (!PrintReportPages(layout, gridRows, printRow, keepGoing)) {
            EndPrintJob();
            finish();
            return;
        }
        EndPrintJob();
        switchQueryButtons(screen, true);
        EnableNavButtons(screen, QStringLiteral("N"));
        RequireChild<QWidget>(screen, QStringLiteral("cmdFim"))->setFocus();
        finish();
    } catch (const AppError& e) {
        // Puts the normal pointer back before the error box opens.
        finish();
        // The job goes no further; ending it frees the printer for the next one.
        try {
            // A failure here is swallowed, so the box below tells the first error.
            Printer().endDoc();
        } catch (const AppError&) {
        }
        ShowError(e);
        if (e.number() == ErrNo::PrinterError) {
            // The printer refused the job: the screen stays as it was, its rows ready
            // for another printer or another try.
            if (open) {
                switchQueryButtons(screen, true);
                EnableNavButtons(screen, QStringLiteral("N"));
            }
            return;
        }
        // Errors other than PrinterError end the program, through the main window when there is
        // one.
        CloseMainWindow();
    }
}
