#pragma once
// The page frame every printed report shares: the printer chosen in the main window's
// print dialog, the orientation check, Courier New 8 on a block of 155 columns of the
// width of "W" centred on the page (the whole page shrunk to the paper's width when the
// block is wider, as a landscape report printed in portrait is), the page header (menu function and company, page
// number, title and date, filters, column titles, rules), a page break before a record
// that would not fit, and the end of the job.
//
// A query screen's "&Imprimir" is one call:
//
//     ReportLayout layout;
//     layout.menuItem = QStringLiteral("mnuGemQXCob");
//     layout.title = QStringLiteral("COBERTURA DE ESTOQUE");
//     layout.filterLines = {{{1, familyFilter}, {69, originFilter}}};
//     layout.columnTitles = {titles1, titles2};
//     layout.headerLines = 11;
//     layout.recordLines = 3;
//     PrintReport(this, layout, grdconsulta->data(), [&](ReportPage& page, const GridData& data, int row) {
//         page.printAt(1, data.textMatrix(row, 0));
//         page.endLine();
//         ...
//         return 3;  // the lines the row used
//     });
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class GridData;
class QWidget;

// True when printing may go on: the printer takes the dialog's copies and orientation,
// and when that orientation is not the report's (1 portrait, 2 landscape) the user is
// asked whether to go on.
bool CheckPrinterOrientation(int orientation);
// "QX -", the caption up to and including its first "-" (nothing when it has none), a blank.
QString ReportHeaderPrefix(const QString& caption);
// Copies back to 1, black ink, the document ended and sent.
void EndPrintJob();
// The page number as "#,###" right-aligned in 5 characters ("1.000" for page 1000).
QString ReportPageNumber(int page);

extern const QString kReportInterrupted;

struct ReportField {
    int column;  // 1-based report column
    QString text;
};
using ReportLine = QList<ReportField>;

struct ReportLayout {
    QString menuItem;              // its caption starts the first header line
    QString title;                 // the second header line, as the screen words it
    QString dateLabel = QStringLiteral("DATA :");  // at column 133 of the title line
    QList<ReportLine> filterLines; // between two empty lines (none: one empty line)
    QStringList columnTitles;      // each printed at column 1
    int headerLines = 11;          // the line count a header leaves (the screen's constant)
    int recordLines = 3;           // the lines kept free for each record before it prints
    // For reports whose records differ in length: the lines of the record of grid row
    // `row`, in place of recordLines.
    std::function<int(int row)> recordLinesOf;
    int orientation = 2;           // landscape
    // Screens that let the user close them while they print yield between records;
    // the report then stops, and with markInterruption says so on the page.
    bool yieldBetweenRecords = false;
    bool markInterruption = false;
};

// The report page in columns and lines: column c stands (c − 1) widths of "W" from
// the left of the centred block.
class ReportPage {
public:
    ReportPage();
    // Courier New 8, not bold, not italic; the block centred on the printable width,
    // the page shrunk to that width when the block is wider.
    void setReportFont();
    int linesPerPage() const { return linesPerPage_; }
    void printAt(int column, const QString& text);
    void endLine();
    // A rule across the 155 columns at the print head, which then moves a tenth of a
    // line down, back at column 1.
    void rule();
    // The page header from the top of the page; returns layout.headerLines.
    int printHeader(const ReportLayout& layout);

private:
    double columnWidth_ = 0;
    double lineHeight_ = 0;
    int linesPerPage_ = 0;
};

// Prints a record (grid row `row`) at the print head and returns the lines it used.
using ReportRowPrinter = std::function<int(ReportPage& page, int row)>;
using ReportDataRowPrinter = std::function<int(ReportPage& page, const GridData& data, int row)>;

// The pages of a report on the printer already chosen: each grid row from 1 to
// gridRows − 1 through printRow, with a new page and its header whenever the lines
// used plus layout.recordLines reach the lines of a page; a record that finds no
// current record (3021) is skipped. keepGoing, when given, is asked after each record:
// false stops the report there (with the interruption mark when the layout asks for
// it) and the call returns false. The job is left open for the caller to end.
bool PrintReportPages(const ReportLayout& layout, int gridRows, const ReportRowPrinter& printRow,
                      const std::function<bool()>& keepGoing = {});
// The same over the rows of a grid's data; the rows are counted once, at the start.
bool PrintReportPages(const ReportLayout& layout, const GridData& data, const ReportDataRowPrinter& printRow,
                      const std::function<bool()>& keepGoing = {});

// The whole "&Imprimir" of a query screen: navigation buttons off, the print dialog
// (cancel stops quietly), the orientation check, then the pages (PrintReportPages); at
// the end the job is ended, the buttons come back and "&Fim" takes the focus. A job the
// printer refuses shows the error box and gives the screen its buttons back; any other
// unexpected error shows the box and closes the main window. Screens that yield between
// records stop when they close.
void PrintReport(QWidget* screen, const ReportLayout& layout, const GridData& data,
                 const ReportDataRowPrinter& printRow);
void PrintReport(QWidget* screen, const ReportLayout& layout, int gridRows, const ReportRowPrinter& printRow);
