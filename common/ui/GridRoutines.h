#pragma once
// The grid chores every query screen shares: clearing the column widths of its result
// grid `grdconsulta` or totals grid `grdconsultaT` before a fill, widening a column to
// fit each title and cell that is to show, and copying the selected block to the
// clipboard. A column that is never fitted keeps width 0 and can hold a hidden sort
// key. A grid number 1 means `grdconsulta`, any other number `grdconsultaT`.
#include <QString>

class FlexGrid;
class QWidget;

// Columns 0 to count - 1 of the active window's grid get width 0.
void ClearGridColWidths(int count);
void ClearGridTColWidths(int count);
void ClearFormGridColWidths(int gridNumber, QWidget* window, int count);

// Widens the column to a blank, the text and a blank measured in the font of the
// window that holds the grid (never narrows it), makes (row, col) the current cell,
// column first, then row, and gives that cell the alignment code. The caller writes
// the text.
void FitGridCell(int row, int col, int alignment, const QString& text);
void FitActiveFormGridCell(int gridNumber, int row, int col, int alignment, const QString& text);
void FitFormGridCell(int gridNumber, QWidget* window, int row, int col, int alignment, const QString& text);

// The two messages of a grid that cannot take more rows; the rows read so far stay.
// A query with parameters asks for a narrower selection, a list without any says
// that not every row shows.
extern const QString kGridFullNarrowSearch;  // "..., delimite a seleção através dos parâmetros"
extern const QString kGridFullPartial;       // "..., não será mostrada toda a informação"

// The selected block (rows and columns each from the smaller to the larger edge, from
// column 0 when the grid has fixed columns), shown columns only, each cell followed by
// a TAB and each row by a CR.
void CopyGridToClipboard(FlexGrid* grid);
