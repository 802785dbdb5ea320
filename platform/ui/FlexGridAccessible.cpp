/*
 * Presents a FlexGrid to assistive technology as a table whose cells are made when asked for. A
 * factory wraps the grid in one interface; lookups by child index, table position, screen point or
 * focus all end in gridCell(), which makes a cell once and keeps its id in cells_. Three
 * numberings meet here: grid rows and columns, table rows that start below the title rows, and
 * table columns that count shown columns alone. A cell holds a position and no content, so it
 * reads the grid afresh each time. Selecting goes through the grid's own setters.
 */
#include "platform/ui/FlexGridAccessible.h"

#include "platform/ui/BlockedInput.h"
#include "platform/ui/FlexGrid.h"

#include <QAccessible>
#include <algorithm>

namespace {

// The grid's columns a user sees, in order: a column of width 0 is not shown.
QList<int> shownColumns(const FlexGrid* grid)
{
    // A position in this list is the table's column number. With column 1 of four hidden the list
    // is 0, 2, 3, so table column 1 is grid column 2.
    QList<int> cols;
    for (int c = 0; c < grid->cols(); ++c)
        if (grid->colWidth(c) > 0)
            cols << c;
    return cols;
}

// One cell, found again by its grid row and column each time it is read: sorting or
// refilling the grid changes what it says, never what it points at. A title cell is a
// column header, outside the table's rows; a data cell is a cell of the table.
class FlexGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    FlexGridCellAccessible(FlexGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    bool isValid() const override
    {
        // The other methods lean on this test before they touch grid_: it fails once the grid is
        // destroyed, and also when the row or column has gone or the column is hidden. A cell can
        // turn valid again if its column is shown later.
        return grid_ && row_ < grid_->rows() && col_ < grid_->cols() && grid_->colWidth(col_) > 0;
    }
    int gridRow() const { return row_; }
    int gridCol() const { return col_; }

    QObject* object() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name:
        case QAccessible::Value:
            return grid_->textMatrix(row_, col_);
        case QAccessible::Description: {
            // The column's title, so a cell read alone says what it holds.
            const GridData& d = grid_->data();
            // Empty for a title cell, whose name is already the title, and for a grid without
            // title rows, where row 0 is data.
            return d.fixedRows() > 0 && row_ >= d.fixedRows() ? d.textMatrix(0, col_) : QString();
        }
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect r = grid_->cellRect(row_, col_);
        if (r.isEmpty())
            return {};
        // cellRect() answers in viewport coordinates, while accessibility clients expect screen
        // coordinates.
        return QRect(grid_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override
    {
        // Titles are tested first, so the corner where title rows and fixed columns cross is a
        // column header, not a row header.
        if (isTitle())
            return QAccessible::ColumnHeader;
        if (isValid() && col_ < grid_->fixedCols())
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        // An invalid cell must return here, as grid_ may be null and everything below reads
        // through it.
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (grid_->cellRect(row_, col_).isEmpty())
            s.offscreen = true;
        s.readOnly = true;
        if (!grid_->data().isFixed(row_, col_)) {
            s.focusable = true;
            s.selectable = true;
            s.selected = grid_->isSelected(row_, col_);
            s.focused = grid_->hasFocus() && row_ == grid_->row() && col_ == grid_->col();
        }
        return s;
    }

    // A title cell is no cell of the table's rows, as a view's header section is not.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        // The cast matters: the class has two bases, and the caller turns the void pointer
        // straight back into the table cell interface, so it must point at that base and not at
        // the start of the object.
        return t == QAccessible::TableCellInterface && !isTitle() ? static_cast<QAccessibleTableCellInterface*>(this)
                                                                   : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isValid() && grid_->isSelected(row_, col_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        // One header per title row, top to bottom. A null tableOf() leaves the list empty, and a
        // non-null one also proves that grid_ can be used in the loop.
        QList<QAccessibleInterface*> cells;
        if (auto* t = tableOf())
            for (int r = 0; r < grid_->fixedRows(); ++r)
                cells << t->gridCell(r, col_);
        return cells;
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        // The loop stops at the cell's own column, so a fixed cell never heads itself. With two
        // fixed columns, a cell in column 4 gets columns 0 and 1, and a cell in column 1 gets
        // column 0 alone.
        QList<QAccessibleInterface*> cells;
        if (auto* t = tableOf())
            for (int c = 0; c < grid_->fixedCols() && c != col_; ++c)
                if (grid_->colWidth(c) > 0)
                    cells << t->gridCell(row_, c);
        return cells;
    }
    // Fixed columns count here if they are shown, unlike title rows in rowIndex(): with one title
    // row, grid row 3 is table row 2. A hidden column is not in the list and gives -1.
    int columnIndex() const override { return grid_ ? int(shownColumns(grid_).indexOf(col_)) : -1; }
    int rowIndex() const override { return grid_ ? row_ - grid_->fixedRows() : -1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    bool isTitle() const { return isValid() && row_ < grid_->fixedRows(); }

    // The grid's own interface, which keeps the cells.
    FlexGridAccessible* tableOf() const
    {
        // Validity comes first because parent() looks up the interface of a grid that must still
        // exist.
        return isValid() ? dynamic_cast<FlexGridAccessible*>(parent()) : nullptr;
    }

    // Turns null by itself when the grid is destroyed, so a cell that outlives it reads as invalid
    // instead of following a dangling pointer.
    QPointer<FlexGrid> grid_;
    // Grid numbering, with title rows and hidden columns counted.
    int row_;
    int col_;
};

// Qt offers class names to each installed factory; a null answer passes the object on. The widget
// check has to come before the static cast, which verifies nothing itself.
QAccessibleInterface* gridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FlexGrid") && object && object->isWidgetType())
        return new FlexGridAccessible(static_cast<FlexGrid*>(object));
    return nullptr;
}

}  // namespace

// The static's initializer runs once, so repeated calls do not install the factory again. Call it
// before a grid's interface is first asked for, because Qt caches the interface it has made for an
// object.
void InstallFlexGridAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

FlexGridAccessible::FlexGridAccessible(FlexGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

// The cells are registered with Qt's accessibility cache under their own ids, so they would stay
// there if they were not deleted here.
FlexGridAccessible::~FlexGridAccessible() { dropCells(); }

FlexGrid* FlexGridAccessible::grid() const { return static_cast<FlexGrid*>(widget()); }

// Deletes the cell objects as well as their ids, so a cell pointer obtained earlier is dead after
// this call. The ids are cleared with them, or gridCell() would look up cells that no longer
// exist.
void FlexGridAccessible::dropCells() const
{
    for (QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
}

void* FlexGridAccessible::interface_cast(QAccessible::InterfaceType t)
{
    // Only the interfaces written here: one a later Qt's widget interface adds would act
    // on the grid without asking whether it takes input.
    switch (t) {
    case QAccessible::TableInterface:
        return static_cast<QAccessibleTableInterface*>(this);
    case QAccessible::ActionInterface:
        return static_cast<QAccessibleActionInterface*>(this);
    default:
        return nullptr;
    }
}

QAccessible::Role FlexGridAccessible::role() const { return QAccessible::Table; }

// The scroll bars are not children here: a table's children are its header cells and
// its cells.
int FlexGridAccessible::childCount() const { return grid()->rows() * columnCount(); }

// Children are numbered row by row over the shown columns, title rows included. With columns 0, 2
// and 3 shown, row 2, column 3 is child 2 * 3 + 2 = 8. child() reverses this, so the two must
// change together.
int FlexGridAccessible::childIndexOf(const FlexGrid* grid, int row, int col)
{
    if (row < 0 || row >= grid->rows() || col < 0 || col >= grid->cols())
        return -1;
    const QList<int> shown = shownColumns(grid);
    const qsizetype at = shown.indexOf(col);
    return at < 0 ? -1 : row * int(shown.size()) + int(at);
}

QAccessibleInterface* FlexGridAccessible::child(int index) const
{
    const QList<int> shown = shownColumns(grid());
    // Both tests are needed before the division. An empty list would divide by zero, and index -1
    // would give row 0 and, through value()'s default, column 0: a real cell for a bad index. An
    // index past the end is left to gridCell(), which refuses the row.
    if (index < 0 || shown.isEmpty())
        return nullptr;
    return gridCell(index / int(shown.size()), shown.value(index % int(shown.size())));
}

int FlexGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const FlexGridCellAccessible*>(child);
    // Refuses a cell that belongs to another grid, whose row and column would otherwise give a
    // plausible index here.
    if (!cell || !cell->isValid() || cell->parent() != this)
        return -1;
    return childIndexOf(grid(), cell->gridRow(), cell->gridCol());
}

QAccessibleInterface* FlexGridAccessible::childAt(int x, int y) const
{
    FlexGrid* g = grid();
    int row = -1, col = -1;
    if (!g->cellAt(g->viewport()->mapFromGlobal(QPoint(x, y)), row, col))
        return nullptr;
    return gridCell(row, col);
}

QAccessibleInterface* FlexGridAccessible::focusChild() const
{
    const FlexGrid* g = grid();
    // A grid without focus reports no focused cell, though it still has a current one. If the
    // current column is hidden, gridCell() gives null.
    if (!g->hasFocus() || g->rows() == 0 || g->cols() == 0)
        return nullptr;
    return gridCell(g->row(), g->col());
}

// Takes table numbering and converts it: with one title row and grid column 1 hidden, cellAt(0, 1)
// is grid row 1, column 2.
QAccessibleInterface* FlexGridAccessible::cellAt(int row, int column) const
{
    const FlexGrid* g = grid();
    if (row < 0 || column < 0 || row >= rowCount())
        return nullptr;
    const QList<int> shown = shownColumns(g);
    if (column >= shown.size())
        return nullptr;
    return gridCell(row + g->fixedRows(), shown[column]);
}

QAccessibleInterface* FlexGridAccessible::gridCell(int row, int col) const
{
    FlexGrid* g = grid();
    if (row < 0 || col < 0 || row >= g->rows() || col >= g->cols() || g->colWidth(col) <= 0)
        return nullptr;
    // The cells are keyed by grid row and column; a change of the column count changes
    // every key, so the cells made before are let go.
    if (cachedCols_ != g->cols()) {
        dropCells();
        cachedCols_ = g->cols();
    }
    // Widened before multiplying, so a large grid cannot overflow int.
    const qint64 key = qint64(row) * g->cols() + col;
    auto it = cells_.constFind(key);
    if (it != cells_.constEnd())
        return QAccessible::accessibleInterface(it.value());
    auto* cell = new FlexGridCellAccessible(g, row, col);
    // Registering hands the cell to Qt's cache, which owns it until dropCells() deletes it by id.
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

// The selection in grid rows and columns; the table's own indexes are made from them.
FlexGridAccessible::Span FlexGridAccessible::selectedRowSpan() const
{
    const FlexGrid* g = grid();
    // The selection may run either way, so the ends are ordered and the start is held below the
    // title rows. With one title row, a current row of 5 and a selection end of 0 give 1 to 5. If
    // both ends are 0, the result is 1 to 0, an empty span.
    return {std::max(std::min(g->row(), g->rowSel()), g->fixedRows()), std::max(g->row(), g->rowSel())};
}

FlexGridAccessible::Span FlexGridAccessible::selectedColSpan() const
{
    const FlexGrid* g = grid();
    return {std::max(std::min(g->col(), g->colSel()), g->fixedCols()), std::max(g->col(), g->colSel())};
}

QList<QAccessibleInterface*> FlexGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const Span rows = selectedRowSpan(), cols = selectedColSpan();
    // The column test keeps an empty column span from walking every selected row for nothing.
    // Hidden columns inside the span drop out because gridCell() returns null for them.
    for (int r = rows.first; r <= rows.last && cols.size() > 0; ++r)
        for (int c = cols.first; c <= cols.last; ++c)
            if (QAccessibleInterface* cell = gridCell(r, c))
                cells << cell;
    return cells;
}

int FlexGridAccessible::selectedCellCount() const { return int(selectedCells().size()); }

QString FlexGridAccessible::columnDescription(int column) const
{
    const FlexGrid* g = grid();
    const QList<int> shown = shownColumns(g);
    if (column < 0 || column >= shown.size() || g->fixedRows() == 0)
        return {};
    return g->textMatrix(0, shown[column]);
}

QString FlexGridAccessible::rowDescription(int row) const
{
    const FlexGrid* g = grid();
    if (row < 0 || row >= rowCount() || g->fixedCols() == 0)
        return {};
    return g->textMatrix(row + g->fixedRows(), 0);
}

int FlexGridAccessible::columnCount() const { return int(shownColumns(grid()).size()); }
int FlexGridAccessible::rowCount() const { return std::max(0, grid()->rows() - grid()->fixedRows()); }

// A row counts as selected when the selection spans all its cells right of the fixed
// columns, a column when it spans all its cells below the title rows.
int FlexGridAccessible::selectedColumnCount() const { return int(selectedColumns().size()); }
int FlexGridAccessible::selectedRowCount() const { return int(selectedRows().size()); }

QList<int> FlexGridAccessible::selectedColumns() const
{
    QList<int> cols;
    const Span rows = selectedRowSpan();
    const FlexGrid* g = grid();
    // With ten rows and one title row, the span has to be exactly 1 to 9.
    if (rows.size() == 0 || rows.first != g->fixedRows() || rows.last != g->rows() - 1)
        return cols;
    const Span span = selectedColSpan();
    const QList<int> shown = shownColumns(g);
    // The span is in grid columns and the result in table columns; hidden ones have no table
    // number and are skipped.
    for (int c = span.first; c <= span.last; ++c)
        if (const qsizetype at = shown.indexOf(c); at >= 0)
            cols << int(at);
    return cols;
}

QList<int> FlexGridAccessible::selectedRows() const
{
    QList<int> rows;
    const Span cols = selectedColSpan();
    const FlexGrid* g = grid();
    if (cols.size() == 0 || cols.first != g->fixedCols() || cols.last != g->cols() - 1)
        return rows;
    const Span span = selectedRowSpan();
    for (int r = span.first; r <= span.last; ++r)
        rows << r - g->fixedRows();
    return rows;
}

bool FlexGridAccessible::isColumnSelected(int column) const { return selectedColumns().contains(column); }
bool FlexGridAccessible::isRowSelected(int row) const { return selectedRows().contains(row); }

QStringList FlexGridAccessible::actionNames() const
{
    // While the grid takes no input it offers no actions, and doAction() repeats the test, since a
    // client may act on names it read earlier.
    return TakesNoInput(grid()) ? QStringList() : QAccessibleWidget::actionNames();
}

void FlexGridAccessible::doAction(const QString& name)
{
    if (!TakesNoInput(grid()))
        QAccessibleWidget::doAction(name);
}

bool FlexGridAccessible::selectRow(int row)
{
    FlexGrid* g = grid();
    if (TakesNoInput(g) || row < 0 || row >= rowCount() || g->cols() <= g->fixedCols())
        return false;
    // setRow() and setCol() collapse the selection to the current cell, so the selection end must
    // be set last. With six columns, one of them fixed, this selects columns 1 to 5, the span
    // selectedRows() looks for.
    g->setRow(row + g->fixedRows());
    g->setCol(g->fixedCols());
    g->setColSel(g->cols() - 1);
    return true;
}

bool FlexGridAccessible::selectColumn(int column)
{
    FlexGrid* g = grid();
    const QList<int> shown = shownColumns(g);
    // The range test must precede shown[column]. Fixed columns are refused because their cells are
    // never part of a selection.
    if (TakesNoInput(g) || column < 0 || column >= shown.size() || shown[column] < g->fixedCols() || rowCount() == 0)
        return false;
    g->setCol(shown[column]);
    g->setRow(g->fixedRows());
    g->setRowSel(g->rows() - 1);
    return true;
}

// The grid always has a current cell: a selection can move, not go.
bool FlexGridAccessible::unselectRow(int) { return false; }
bool FlexGridAccessible::unselectColumn(int) { return false; }

// The event's details are not used: every cell is dropped whatever changed, and gridCell() makes
// new ones on demand.
void FlexGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { dropCells(); }
