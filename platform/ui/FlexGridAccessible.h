#pragma once
// The result grid as assistive technology and acceptance tools read it: a table whose
// rows and columns are the grid's own (row 0 is the title row, as in TextMatrix), each
// cell named by its text, title cells as column headers and fixed-column cells as row
// headers, hidden columns invisible, the current cell the focused child and the
// selection the selected cells. Cells are looked up when asked for, never made per
// row of a fill, and always read the grid's data as it is at that moment.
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

    // QAccessibleInterface
    void* interface_cast(QAccessible::InterfaceType t) override;
    QAccessible::Role role() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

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
