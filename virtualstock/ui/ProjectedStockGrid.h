#pragma once
// What the family analyses of the projected stock share: the result grid of twelve
// columns (family header, item date rows, item and family TOTAL rows, separators) with
// its bold and red cells and its two frozen columns, its fill from the row set of
// ProjectedStockLines.h, the hand-off of a selected date row to the drill-down menu, and
// the printed report of the grid. Each analysis has its engine read its own lines and
// prints its own header lines; the grid, the hand-off and the report body are these.
//
//     RunStockQuery(this, validate, [&] {
//         PrepareProjectedStockGrid(this);
//         return FillProjectedStockGrid(this, [&](const ProjectedLineSink& line) {
//             return ReadMaterialFamilyProjectedStock(SessionDatabase(), ..., line);
//         });
//     }, [&] { CompleteProjectedStockGrid(this); });
#include "common/ui/ReportFrame.h"
#include "virtualstock/ProjectedStockLines.h"

#include <QString>
#include <QStringView>
#include <functional>

class QCheckBox;
class QEvent;
class QLabel;
class QObject;
class QGroupBox;
class QWidget;
class GridData;
class GridFitter;
class QLineEdit;
class Screen;

// The grid's text colour for a negative balance (&HFF).
constexpr quint32 kNegativeBalanceColor = 0xFF;
// The grid's hint.
extern const QString kProjectedStockGridHint;

// One cell of a fill, as every projected-stock grid writes it: fitted (its column
// widened to the text, or to `fittedText` when the width must allow for more), aligned,
// written, and bold or red when asked.
void WriteProjectedCell(GridFitter& fitter, GridData& data, int row, int col, int alignment, QStringView text,
                        bool bold = false, bool red = false, QStringView fittedText = {});

// The titles in row 0, every column as wide as its title, the grid disabled and hidden.
void PrepareProjectedStockGrid(Screen* screen);
// Fills the grid with the lines `walk` hands as they come (an engine's read of
// ProjectedStockLines.h): headings and TOTAL lines in bold, the red cells red. Returns
// whether any row came (the caller then turns "&Imprimir" and "&Gera Arq." on).
bool FillProjectedStockGrid(Screen* screen, const std::function<bool(const ProjectedLineSink&)>& walk);
// After the fill: "Descrição" (column 2) takes up the grid's free width (or gives back
// its excess), one fixed row and two frozen columns, row 1 and column 1 current. The
// group-wide grid, of eleven columns, settles the same way.
void CompleteProjectedStockGrid(Screen* screen);

// The hidden hand-off boxes PChaveRel, SChaveRel, TChaveRel, CChaveRel and QChaveRel.
struct HandOffBoxes {
    QLineEdit* PChaveRel;
    QLineEdit* SChaveRel;
    QLineEdit* TChaveRel;
    QLineEdit* CChaveRel;
    QLineEdit* QChaveRel;
};
HandOffBoxes MakeHandOffBoxes(Screen* screen);

// A code box of the analyses' ranges: `width` characters long, as wide as that many (four
// at least), starting with `start`, its hint shown while it has the focus.
QLineEdit* RangeCodeBox(QWidget* screen, const char16_t* name, int width, const QString& start, const QString& hint);

// A double click on grid row `row`: a date row opens the drill-down menu for its item
// (the boxes filled first), unless the twin analysis `twinName` is open and has the
// menu or one of its screens; header, TOTAL, blank and "Sem movimento" rows do
// nothing. Returns the menu, or nullptr.
QWidget* HandOffProjectedStockRow(Screen* analysis, int row, const QString& twinName);

// The final balance's sign boxes, "Negativo" and "Positivo", both ticked, under `title`.
QGroupBox* MakeBalanceSignBoxes(Screen* screen, const QString& title, QCheckBox* (&boxes)[2]);
// What the boxes do: `screen` filters their events, and the user's click or Enter on one
// runs `rule` (the screen's own changes, as "&Limpar", run nothing).
void WireBalanceSignBoxes(Screen* screen, QCheckBox* (&boxes)[2], const std::function<void()>& rule);

// The sign boxes of the sales and group analyses: at least one ticked, else `message`
// and the focus on "Negativo". Passed outside a replay, a screen with a result queries
// again (`requery`) and one without gives "&Consultar" the focus.
bool CheckBalanceSignBoxes(Screen* screen, QCheckBox* (&boxes)[2], const QString& message,
                           const std::function<void()>& requery);
// "&Limpar": both sign boxes ticked without running their rule or moving the focus.
void TickBalanceSignBoxes(Screen* screen, QCheckBox* (&boxes)[2]);
// The sign boxes have no hint of their own: their focus changes only clear the hint line.
void SignBoxFocusClearsHint(QCheckBox* const (&boxes)[2], QObject* watched, const QEvent* event, QLabel* hintLine);
// The balance filter of the sales and group reports: "SELEÇÃO DE SALDO: TODOS" with both
// boxes ticked, "SELEÇÃO DE SALDO:  NEGATIVO" or "...  POSITIVO" with one, and
// "SELEÇÃO DE SALDO: " with neither.
QString BalanceSelectionFilter(QCheckBox* const (&boxes)[2]);

// The report's three column-title lines, the first naming the kind of family.
QStringList ProjectedStockReportTitles(const QString& familyTitle = QStringLiteral("FAMÍLIA DE MATERIAIS/DESCRIÇÃO"));
// A value of the report right-aligned in a field of `width` from `column`; a wider
// value is printed whole, ending where the field ends.
void PrintRightAligned(ReportPage& page, int column, int width, const QString& text);
// "&Imprimir" after the screen's checks: the grid as the last query left it, under the
// header of `layout` (menu item, title, filter lines and the header's line count; the
// column titles, under `familyTitle`, and 3 lines per record are set here), each row's
// key line when its key changes and its value line.
void PrintProjectedStock(Screen* screen, ReportLayout layout,
                         const QString& familyTitle = QStringLiteral("FAMÍLIA DE MATERIAIS/DESCRIÇÃO"));
