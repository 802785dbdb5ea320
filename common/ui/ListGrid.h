#pragma once
// The list grid of a maintenance screen: every row of its table under the record being
// entered, filled each time the key field gets the focus; a click on a title sorts it
// and a double click brings a row into the fields.
#include "platform/RowWalk.h"

#include <QString>
#include <QStringList>
#include <initializer_list>

class FlexGrid;
class QWidget;

// The hint of a list grid whose rows are chosen for a change.
extern const QString kListGridHint;

// A shown column of a list: its title (empty: written, not fitted) with the title's
// alignment, and the width sample each row fits the column with in the cell's
// alignment (empty: the cell's own text).
struct ListGridColumn {
    QString title;
    int titleAlignment;
    int cellAlignment;
    QString widthSample;
};

// Fills the screen's `grdconsulta` with the rows `rows` walks: the grid disabled and
// hidden, cut to its title row, `columns` columns of width 0 (the ones past `shown` hold
// hidden keys) and the titles; then one row per record with the cells the engine made,
// each shown column fitted, or one empty row when there is none. A full grid keeps the rows read so far
// after the capacity message; any other error ends the program with the grid hidden.
// The end: one fixed row and the first data row current when there is one, the shown
// columns widened to the grid's width but for a 400-twip margin by widening
// `widenColumn`, current column 0, the grid enabled and shown. The caller shows the
// hourglass.
void FillListGrid(QWidget* screen, const ListRowWalk& rows, int columns, std::initializer_list<ListGridColumn> shown,
                  int widenColumn);

// What a click on a grid's column title sorts by: the text as it stands, the text
// without regard to case, a number (a hidden key column's, for dates and amounts), or
// the grid's generic order (numbers by value before texts without regard to case).
enum class TitleSort { Text, TextNoCase, Number, Generic };

// The grids' sort toggle: a click on a title sorts the rows by `sortColumn` and flips
// the screen's toggle, so the next click sorts the other way. While the toggle is off
// text (generic order included) sorts descending and numbers ascending; with
// `numbersLikeText` numbers go the way text goes.
void SortListGrid(FlexGrid* grid, int sortColumn, TitleSort keys, bool& toggle, bool numbersLikeText = false);
// The list grid's own: as text without regard to case or, for a date, by its hidden
// "YYYYMMDD" key as a number.
void SortListGrid(FlexGrid* grid, int sortColumn, bool byNumber, bool& toggle);

// The toggle of the grids whose first sort ascends whatever the column holds: one
// direction for every title click of a screen, each sort reversing it for the next,
// whichever column it is on.
class TitleSortToggle {
public:
    // Sorts below the title row on `keyColumn`, then flips the direction.
    void sort(FlexGrid* grid, int keyColumn, TitleSort keys) { SortListGrid(grid, keyColumn, keys, ascending_, true); }
    bool nextAscending() const { return ascending_; }

private:
    bool ascending_ = true;
};
