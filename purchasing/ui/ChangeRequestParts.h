#pragma once
// What the two change-request lists share on screen: the run of a query and of its fill,
// the print of its rows, the names of planners and buyers by code, the order detail
// lines under a request, the sort by a title and the finish of the grid.
#include "purchasing/ChangeRequests.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <initializer_list>
#include <vector>

class FlexGrid;
class GridData;
class GridFitter;
class QPushButton;
class QWidget;
class ReportPage;
struct ReportLayout;

// The columns a list writes its detail lines into.
struct DetailColumns {
    int code;         // supplier and item codes
    int quantity;     // the quantity still to be received (item line)
    int description;  // supplier name, item description
};

// A shown column's title, the alignment its cells take, and whether it shows a date (or
// a moment) that sorts by a hidden key.
struct RequestTitle {
    const char* text;
    int align;
    bool dated = false;
};

// The columns both lists show of a request, from its moment ("Solicitação") to the user
// who registered its answer: twelve columns.
const std::vector<RequestTitle>& SharedRequestColumns();

// The columns of a request list: its shown columns, given in parts, then one hidden sort
// key per dated column, in the order of those columns.
struct RequestGridShape {
    RequestGridShape(std::initializer_list<std::vector<RequestTitle>> parts, DetailColumns detail);

    // The hidden key column of a dated column; -1 for any other.
    int keyOf(int col) const;

    std::vector<RequestTitle> titles;  // one per shown column
    int lastShown;                     // the last shown column
    int columns;                       // shown and hidden sort keys
    DetailColumns detail;
};

// "&Consultar" of a request list: `validate` runs with the navigation buttons off; when
// it passes, `fill` runs under the hourglass with the query buttons off, and "&Consultar"
// is on again after it. The navigation buttons are on again at the end.
void RunRequestQuery(QWidget* window, QPushButton* query, const std::function<bool()>& validate,
                     const std::function<void()>& fill);

// A fill of `window`'s grid `grdconsulta`: the grid emptied and hidden, the titles
// written and fitted (with the order detail, its titles in a second row), then
// `readRows` writes the rows through the fitter and tells whether any came. None leaves
// one blank row; rows turn `print` and `exportFile` on. A full grid keeps the rows read
// so far, printable, after the capacity message; "no current record" is no error; any
// other error ends the program with the grid left hidden. The grid is finished as
// FinishRequestGrid does, its columns widened first.
void FillRequestGrid(QWidget* window, FlexGrid* grid, QPushButton* print, QPushButton* exportFile,
                     const RequestGridShape& shape, bool detailed, const std::function<bool(GridFitter&)>& readRows);

// The texts a fill keeps from request to request, so that its detail lines allocate
// nothing per cell.
struct DetailLineBuffers {
    QString supplier;
    QString quantity;
};
// Adds the supplier line and the item line of a request after `row` and returns the
// last row written; the quantity only when `withQuantity`.
int AddRequestDetailLines(FlexGrid* grid, GridFitter& fit, int row, const RequestOrderDetail& detail,
                          const DetailColumns& columns, bool withQuantity, DetailLineBuffers& buffers);

// The planners' or buyers' names of a fill: each row's code noted as the list is read,
// then every code's name read in one statement once the list is in, instead of one
// statement per code met. Every row shows a name, so a row's code is looked up by its
// characters in place, without a string made for it; each name is kept without its
// trailing blanks and measured once.
class RequestNames {
public:
    explicit RequestNames(std::function<QStringList(const QStringList& codes)> read) : read_(std::move(read)) {}
    // The row shows the name of this code.
    void note(int row, QStringView code);
    // Every noted row's name in column `col`, fitted to it.
    void put(GridData& data, GridFitter& fit, int col, int align);

private:
    std::function<QStringList(const QStringList&)> read_;
    QStringList codes_;
    QHash<QString, int> byCode_;
    // Each noted row and the index of its code; the code of the last row noted.
    std::vector<std::pair<int, int>> rows_;
    int last_ = -1;
};

// The list read by `read`, then the names its rows noted put by `putNames`; put too in
// the rows read so far when the grid fills up, before that is said. Not a catch of the
// fill: the full grid's error goes on as it came, after the names, to the query's own
// fill (FillQueryRows), which tells it; any other error goes on without them.
bool ReadThenPutNames(const std::function<bool()>& read, const std::function<void()>& putNames);

// A title click: text columns by their text (descending first), date columns through
// their key column (ascending first); the flag flips at every sort. Columns beyond the
// shown ones do nothing.
void SortRequestGrid(FlexGrid* grid, int col, const RequestGridShape& shape, bool& flag);

// The finish of a fill: one title row (two with the detail lines), two frozen columns,
// the last shown column widened to fill the grid, the grid enabled, shown and focused.
void FinishRequestGrid(FlexGrid* grid, bool detailed, int lastShown);

// "&Imprimir" of a request list: the grid's rows under its title rows (two with the order
// detail), each record breaking the page by the lines `linesOf` says it takes, printed by
// `printRow`; both are given the grid row.
void PrintRequestReport(QWidget* screen, ReportLayout& layout, const GridData& data, bool detailed,
                        const std::function<int(int row)>& linesOf,
                        const std::function<int(ReportPage& page, int row)>& printRow);
