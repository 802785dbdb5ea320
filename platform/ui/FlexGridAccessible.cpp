#include "platform/ui/FlexGridAccessible.h"

#include "platform/ui/FlexGrid.h"

#include <QAccessible>
#include <algorithm>

namespace {

// One cell, found again by its row and column each time it is read: sorting or
// refilling the grid changes what it says, never what it points at.
class FlexGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    FlexGridCellAccessible(FlexGrid* grid, int row, int col) : grid_(grid), row_(row), col_(col) {}

    bool isValid() const override { return grid_ && row_ < grid_->rows() && col_ < grid_->cols(); }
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
        return QRect(grid_->viewport()->mapToGlobal(r.topLeft()), r.size());
    }

    QAccessible::Role role() const override
    {
        if (isValid() && row_ < grid_->fixedRows())
            return QAccessible::ColumnHeader;
        if (isValid() && col_ < grid_->fixedCols())
            return QAccessible::RowHeader;
        return QAccessible::Cell;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        if (grid_->colWidth(col_) <= 0) {
            s.invisible = true;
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

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return isValid() && grid_->isSelected(row_, col_); }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (auto* t = tableOf())
            for (int r = 0; r < grid_->fixedRows() && r != row_; ++r)
                cells << t->cellAt(r, col_);
        return cells;
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        QList<QAccessibleInterface*> cells;
        if (auto* t = tableOf())
            for (int c = 0; c < grid_->fixedCols() && c != col_; ++c)
                cells << t->cellAt(row_, c);
        return cells;
    }
    int columnIndex() const override { return col_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    QAccessibleTableInterface* tableOf() const
    {
        QAccessibleInterface* p = isValid() ? parent() : nullptr;
        return p ? p->tableInterface() : nullptr;
    }

    QPointer<FlexGrid> grid_;
    int row_;
    int col_;
};

QAccessibleInterface* gridFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("FlexGrid") && object && object->isWidgetType())
        return new FlexGridAccessible(static_cast<FlexGrid*>(object));
    return nullptr;
}

}  // namespace

void InstallFlexGridAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(gridFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

FlexGridAccessible::FlexGridAccessible(FlexGrid* grid) : QAccessibleWidget(grid, QAccessible::Table) {}

FlexGridAccessible::~FlexGridAccessible() { dropCells(); }

FlexGrid* FlexGridAccessible::grid() const { return static_cast<FlexGrid*>(widget()); }

void FlexGridAccessible::dropCells() const
{
    for (QAccessible::Id id : std::as_const(cells_))
        QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
}

void* FlexGridAccessible::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QAccessible::Role FlexGridAccessible::role() const { return QAccessible::Table; }

// The scroll bars are not children here: a table's children are its cells.
int FlexGridAccessible::childCount() const { return rowCount() * columnCount(); }

QAccessibleInterface* FlexGridAccessible::child(int index) const
{
    const int cols = columnCount();
    if (index < 0 || cols == 0)
        return nullptr;
    return cellAt(index / cols, index % cols);
}

int FlexGridAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
    if (!cell || child->parent() != this)
        return -1;
    return cell->rowIndex() * columnCount() + cell->columnIndex();
}

QAccessibleInterface* FlexGridAccessible::childAt(int x, int y) const
{
    FlexGrid* g = grid();
    int row = -1, col = -1;
    if (!g->cellAt(g->viewport()->mapFromGlobal(QPoint(x, y)), row, col))
        return nullptr;
    return cellAt(row, col);
}

QAccessibleInterface* FlexGridAccessible::focusChild() const
{
    const FlexGrid* g = grid();
    if (!g->hasFocus() || g->rows() == 0 || g->cols() == 0)
        return nullptr;
    return cellAt(g->row(), g->col());
}

QAccessibleInterface* FlexGridAccessible::cellAt(int row, int column) const
{
    FlexGrid* g = grid();
    if (row < 0 || column < 0 || row >= g->rows() || column >= g->cols())
        return nullptr;
    // The cells are keyed by row and column; a change of the column count changes
    // every key, so the cells made before are let go.
    if (cachedCols_ != g->cols()) {
        dropCells();
        cachedCols_ = g->cols();
    }
    const qint64 key = qint64(row) * g->cols() + column;
    auto it = cells_.constFind(key);
    if (it != cells_.constEnd())
        return QAccessible::accessibleInterface(it.value());
    auto* cell = new FlexGridCellAccessible(g, row, column);
    cells_.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

FlexGridAccessible::Span FlexGridAccessible::selectedRowSpan() const
{
    const FlexGrid* g = grid();
    return {std::max(std::min(g->row(), g->rowSel()), g->fixedRows()), std::max(g->row(), g->rowSel())};
}

FlexGridAccessible::Span FlexGridAccessible::selectedColSpan() const
{
    const FlexGrid* g = grid();
    return {std::max(std::min(g->col(), g->colSel()), g->fixedCols()), std::max(g->col(), g->colSel())};
}

int FlexGridAccessible::selectedCellCount() const { return selectedRowSpan().size() * selectedColSpan().size(); }

QList<QAccessibleInterface*> FlexGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const Span rows = selectedRowSpan(), cols = selectedColSpan();
    for (int r = rows.first; r <= rows.last && cols.size() > 0; ++r)
        for (int c = cols.first; c <= cols.last; ++c)
            cells << cellAt(r, c);
    return cells;
}

QString FlexGridAccessible::columnDescription(int column) const
{
    const FlexGrid* g = grid();
    if (column < 0 || column >= g->cols() || g->fixedRows() == 0)
        return {};
    return g->textMatrix(0, column);
}

QString FlexGridAccessible::rowDescription(int row) const
{
    const FlexGrid* g = grid();
    if (row < 0 || row >= g->rows() || g->fixedCols() == 0)
        return {};
    return g->textMatrix(row, 0);
}

int FlexGridAccessible::columnCount() const { return grid()->cols(); }
int FlexGridAccessible::rowCount() const { return grid()->rows(); }

// A row counts as selected when the selection spans all its cells below the fixed
// columns, a column when it spans all its cells below the title rows.
int FlexGridAccessible::selectedColumnCount() const { return int(selectedColumns().size()); }
int FlexGridAccessible::selectedRowCount() const { return int(selectedRows().size()); }

QList<int> FlexGridAccessible::selectedColumns() const
{
    QList<int> cols;
    const Span rows = selectedRowSpan();
    const FlexGrid* g = grid();
    if (rows.size() == 0 || rows.first != g->fixedRows() || rows.last != g->rows() - 1)
        return cols;
    const Span span = selectedColSpan();
    for (int c = span.first; c <= span.last; ++c)
        cols << c;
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
        rows << r;
    return rows;
}

bool FlexGridAccessible::isColumnSelected(int column) const { return selectedColumns().contains(column); }
bool FlexGridAccessible::isRowSelected(int row) const { return selectedRows().contains(row); }

bool FlexGridAccessible::selectRow(int row)
{
    FlexGrid* g = grid();
    if (row < g->fixedRows() || row >= g->rows() || g->cols() <= g->fixedCols())
        return false;
    g->setRow(row);
    g->setCol(g->fixedCols());
    g->setColSel(g->cols() - 1);
    return true;
}

bool FlexGridAccessible::selectColumn(int column)
{
    FlexGrid* g = grid();
    if (column < g->fixedCols() || column >= g->cols() || g->rows() <= g->fixedRows())
        return false;
    g->setCol(column);
    g->setRow(g->fixedRows());
    g->setRowSel(g->rows() - 1);
    return true;
}

// The grid always has a current cell: a selection can move, not go.
bool FlexGridAccessible::unselectRow(int) { return false; }
bool FlexGridAccessible::unselectColumn(int) { return false; }

void FlexGridAccessible::modelChange(QAccessibleTableModelChangeEvent*) { dropCells(); }
