#pragma once
// The result grid as assistive technology and acceptance tools read it: a table of the
// grid's data rows (the title rows are not rows of the table: their cells are the
// column headers, as a table view's header is) and of its shown columns only (a
// column of width 0, such as a sort key, is not there), each cell named by its text,
// fixed-column cells as row headers, the current cell the focused child and the
// selection the selected cells. Table row r is grid row r + fixed rows; table column c
// is the c-th shown column. The children are the header cells, row by row, then the
// data cells, so a cell's child index is its grid row times the shown columns plus its
// table column. Cells are looked up when asked for, never made per row of a fill, and
// always read the grid's data as it is at that moment.
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class FlexGrid;

// Registers the grid's accessibility with Qt; the grid's constructor calls it.
void InstallFlexGridAccessibility();

class FlexGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit FlexGridAccessible(FlexGrid* grid);
    ~FlexGridAccessible() override;

    FlexGrid* grid() const;

    // The child index of a grid cell, -1 when its column is hidden or it is no cell.
    static int childIndexOf(const FlexGrid* grid, int row, int col);
    // The interface of a grid cell (a title cell included), made once and kept; null
    // when the column is hidden or the cell is outside the grid.
    QAccessibleInterface* gridCell(int gridRow, int gridCol) const;

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleActionInterface: the focus is not taken, nor a row or column chosen
    // (below), while the grid takes no input (BlockedInput.h); it then has no action to
    // offer, so a screen reader's call is answered as failed.
    QStringList actionNames() const override;
    void doAction(const QString& name) override;

    // QAccessibleTableInterface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

private:
    struct Span {
        int first = 0;
        int last = -1;  // empty when last < first
        int size() const { return last < first ? 0 : last - first + 1; }
    };
    Span selectedRowSpan() const;
    Span selectedColSpan() const;
    void dropCells() const;

    mutable QHash<qint64, QAccessible::Id> cells_;
    mutable int cachedCols_ = -1;
};
