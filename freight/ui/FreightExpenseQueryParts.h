#pragma once
// What the freight-expense query screens by CT-e and by carrier share: their boxes and
// date boxes, the ranges' layout, the code boxes' hints, the Enter check of a date box
// and of the final box of a pair, the company, unit and note ranges (their start, their
// order and their choosers), the caption with the whole company name, the run of a query, "&Limpar",
// the totals under the grid, the report's set-up and the hand-over of a copy of the
// grid to the export dialog.
#include "common/Decimal.h"
#include "common/ui/ReportFrame.h"

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <tuple>
#include <utility>

class FlexGrid;
class GridData;
class MaskEdBox;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QWidget;
class Screen;
struct ChooserKey;
struct QueryButtons;

// The range boxes whose F2 opens a freight chooser: the company and unit ranges, and on
// the screens that have them the CT-e note and expense-type ranges. The note's and the
// type's choosers are within the company and unit ranges as typed.
struct FreightChooserBoxes {
    QLineEdit* companyFrom = nullptr;
    QLineEdit* companyTo = nullptr;
    QLineEdit* unitFrom = nullptr;
    QLineEdit* unitTo = nullptr;
    QLineEdit* noteFrom = nullptr;
    QLineEdit* noteTo = nullptr;
    QLineEdit* typeFrom = nullptr;
    QLineEdit* typeTo = nullptr;
};
// The F2 choices of those boxes, for HandleChooserKeys.
QList<ChooserKey> FreightRangeChoices(const FreightChooserBoxes& boxes);

// A range box of `maxLength` characters, wide enough for `widest`, with its start text.
QLineEdit* FreightRangeBox(QWidget* screen, const QString& name, int maxLength, const QString& start,
                           const QString& widest);
// A masked date box "##/##/####" with its hint; leaving it completes a typed "DDMMYY".
MaskEdBox* FreightDateBox(QWidget* screen, const QString& name, const QString& hint);

// Ranges side by side in `grid`, each a caption over its initial and final box, in
// columns from the first; the room left goes after the last.
using FreightRange = std::tuple<QLabel*, QWidget*, QWidget*>;
void AddFreightRanges(QGridLayout* grid, const QList<FreightRange>& ranges);

// Code boxes that show their hints themselves: while a query or a report runs
// ("&Consultar" off) a box getting the focus hands it to the screen instead.
// SetFreightCodeBoxHints installs `screen` as the boxes' event filter; the screen's
// eventFilter passes each event on to FreightCodeBoxFocus.
void SetFreightCodeBoxHints(QObject* screen, const QList<std::pair<QLineEdit*, QString>>& hints);
void FreightCodeBoxFocus(QWidget* screen, const QPushButton* query, QObject* watched, QEvent* event);

// The company, unit and note ranges as a query opens and "&Limpar" leaves them: every
// company ("00" to "99"), unit and note.
void ResetFreightPlaceRanges(QLineEdit* companyFrom, QLineEdit* companyTo, QLineEdit* unitFrom, QLineEdit* unitTo,
                             QLineEdit* noteFrom, QLineEdit* noteTo);

// The company, unit and note ranges, initial not after final, in that order; the first
// that is not gets its message and the focus on its initial box.
bool CheckFreightPlaceRanges(QWidget* screen, QLineEdit* companyFrom, QLineEdit* companyTo, QLineEdit* unitFrom,
                             QLineEdit* unitTo, QLineEdit* noteFrom, QLineEdit* noteTo);

// The Enter check of a date box: a blank box passes; an invalid date gives its message
// and the focus back to the box. A valid one is written back as "DDMMYYYY". `failed` is
// the box's failure flag.
bool CheckFreightDateBox(Screen* screen, MaskEdBox* box, bool& failed);
// The same for the final box of a pair, then the initial box's check replayed in
// validation mode and the order of the two dates.
bool CheckFreightFinalDateBox(Screen* screen, MaskEdBox* initial, bool& initialFailed, MaskEdBox* final,
                              bool& finalFailed);
// The box Enter moves the focus to from `from`, in the screen's Enter order `order`: the
// next box; after the last, "&Consultar" (`query`) when it is on, else back to `first`.
QWidget* NextFreightBox(const QList<QWidget*>& order, QWidget* from, const QPushButton* query, QWidget* first);
// Enter in each box of `order` moves the focus on as NextFreightBox says; a date box
// moves on only once `checkDate` passes it. While `screen` replays its checks nothing
// moves.
void ChainFreightEnterOrder(Screen* screen, const QList<QWidget*>& order, QPushButton* query, QWidget* first,
                            const std::function<bool(MaskEdBox*)>& checkDate);
// The date boxes' Enter checks replayed in order in validation mode (no box moves the
// focus on), up to the first that refuses: false then.
bool ReplayFreightDateChecks(Screen* screen, std::initializer_list<MaskEdBox*> boxes,
                             const std::function<bool(MaskEdBox*)>& checkDate);
// A date box's "DDMMYYYY" digits, or "" when blank.
QString FreightDateDigits(MaskEdBox* box);

// "<title> - <user> (<whole company name>) - <server date and time>".
QString FreightCaption(const QString& title);

// "&Consultar" (RunQuery in mode "N"): `validate`, then `fill` (true when rows came back,
// which turns "&Imprimir" and "&Gera Arq." on) under the hourglass; `finish` (the grid's
// layout, the totals) after a whole fill, and on a full grid before the capacity
// message, so that the rows read and their totals stand under it; "&Consultar" focused
// at the end.
void RunFreightQuery(Screen* screen, const QueryButtons& buttons, const std::function<bool()>& validate,
                     const std::function<bool()>& fill, const std::function<void()>& finish);

// The result grid emptied for a new fill: hidden, `titleRows` rows without fixed rows or
// columns, `columns` columns with the form's widths cleared.
void ResetFreightQueryGrid(QWidget* screen, FlexGrid* grid, int titleRows, int columns);

// The grid once filled. With rows below its `titleRows` title rows: the title rows
// fixed, no fixed column, the first column current (and the first data row, when
// `selectFirstRow`), and the `stretched` column takes the room the first `usedColumns`
// columns leave in the grid's width, less a margin; when `mayNarrow` it also gives
// back what they take beyond that width, as long as it keeps some width of its own.
// Then the grid is enabled and shown.
struct FreightGridFinish {
    int titleRows = 1;
    int usedColumns = 0;
    int stretched = 0;
    bool selectFirstRow = true;
    bool mayNarrow = false;
};
void FinishFreightQueryGrid(FlexGrid* grid, const FreightGridFinish& finish);

// "&Gera Arq.": with at least `minimumRows` rows in the screen's grid, the screen and its
// menu item are disabled while the export dialog loads on a copy of the grid taken now,
// so that a new query or the screen's closing does not change what the open dialog
// writes; otherwise "Dados insuficientes para gerar arquivo".
void OpenFreightGridExport(Screen* screen, int minimumRows, const QString& menuItem);

// The reports' lines of 155 columns: each field's text at its column, cut at the edge;
// a field ending at column 155.
QString FreightReportLine(std::initializer_list<ReportField> fields);
ReportField FreightFieldEndingAt155(const QString& text);
// A framed right-aligned total wide enough for "9.999.999.999,99".
QLabel* FreightTotalLabel(QWidget* parent, const QString& name);

// The totals under a freight-expense grid: the number of documents, their freight and
// the freight expenses.
struct FreightTotalLabels {
    QLabel* documents = nullptr;
    QLabel* freight = nullptr;
    QLabel* expense = nullptr;

    void clear() const;
    // "##,###,##0" the documents' whole number, "##,###,##0.00" values.
    void show(const Decimal& documents, const Decimal& freight, const Decimal& expense) const;
    // A blank line, "TOTAL GERAL:" with the documents and freight as shown, the expenses
    // under the freight; the lines used.
    int print(ReportPage& page) const;
};

// "&Limpar": the query buttons off and the grid hidden, `resetFilters` puts the filters
// back as the screen opens them, the totals emptied, "&Consultar" on and the focus on
// `first`.
void ClearFreightQuery(Screen* screen, const FreightTotalLabels& totals, const std::function<void()>& resetFilters,
                       QWidget* first);

// The report of an expense query: `layout` as the screen sets its title, filters,
// column titles and header lines, three lines a record, the message loop let run
// between records and an interruption marked on the page. The grid's rows below its
// `titleRows` title rows go through `printRow` (which returns the lines it used); the
// totals follow as one more record, after the same page test as a row.
void PrintFreightExpenseReport(Screen* screen, ReportLayout layout, const GridData& data, int titleRows,
                               const FreightTotalLabels& totals,
                               const std::function<int(ReportPage& page, int row)>& printRow);

// The totals row under the grid: "Total", then "N° de CT-e", "Frete" and "Despesa de
// Frete" each beside its value, the room left after them.
struct FreightTotalsRow {
    QLabel* caption = nullptr;           // "Label5"
    QLabel* documentsCaption = nullptr;  // "Label6"
    QLabel* freightCaption = nullptr;    // "Label2"
    QLabel* expenseCaption = nullptr;    // "Label3"
    FreightTotalLabels values;           // "lblTotalCTE", "lblTotalFrete", "lblTotalDespFrete"
    QHBoxLayout* layout = nullptr;
};
FreightTotalsRow MakeFreightTotalsRow(QWidget* screen);
