// The result grid read as a screen reader and an acceptance tool read it: through Qt's
// accessibility interfaces only, never through the grid's own calls.
#include "platform/ui/FlexGrid.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace {

QAccessibleTableInterface* TableOf(FlexGrid& g)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&g);
    return iface ? iface->tableInterface() : nullptr;
}

QString CellText(QAccessibleTableInterface* table, int row, int col)
{
    QAccessibleInterface* cell = table->cellAt(row, col);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Every text of the table, row by row, as an acceptance tool reads a result.
QList<QStringList> ReadTable(QAccessibleTableInterface* table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < table->columnCount(); ++c)
            texts << CellText(table, r, c);
        rows << texts;
    }
    return rows;
}

class GridAccessibility : public ::testing::Test {
protected:
    void SetUp() override
    {
        grid.setRows(1);
        grid.setFormatString(QStringLiteral("<Código|<Descrição|>Qtde|chave"));
        grid.addRow({QStringLiteral("B-2"), QStringLiteral("Chapa de aço"), QStringLiteral("10,5"), QStringLiteral("2")});
        grid.addRow({QStringLiteral("A-1"), QStringLiteral("Tubo de cobre"), QStringLiteral("2,25"), QStringLiteral("1")});
        grid.addRow({QStringLiteral("C-3"), QStringLiteral("Barra"), QStringLiteral("100"), QStringLiteral("3")});
        grid.setColWidth(3, 0);  // the hidden sort key
        grid.resize(500, 200);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    FlexGrid grid;
};

// The table holds what the user reads as data: the title row is its column headers,
// not a first row of data, and the hidden sort key is not there at all.
TEST_F(GridAccessibility, ATableOfTheDataRowsAndTheShownColumns)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->role(), QAccessible::Table);
    QAccessibleTableInterface* table = iface->tableInterface();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 3);
    EXPECT_EQ(ReadTable(table), (QList<QStringList>{{"B-2", "Chapa de aço", "10,5"},
                                                    {"A-1", "Tubo de cobre", "2,25"},
                                                    {"C-3", "Barra", "100"}}));
    EXPECT_EQ(table->columnDescription(1), QStringLiteral("Descrição"));
    EXPECT_EQ(table->columnDescription(3), QString());
    EXPECT_EQ(table->cellAt(3, 0), nullptr);
    EXPECT_EQ(table->cellAt(0, 3), nullptr);

    // The children: the column headers first, then the data cells; nothing of the key.
    EXPECT_EQ(iface->childCount(), 4 * 3);
    QStringList children;
    for (int i = 0; i < iface->childCount(); ++i)
        children << iface->child(i)->text(QAccessible::Name);
    EXPECT_EQ(children, (QStringList{"Código", "Descrição", "Qtde", "B-2", "Chapa de aço", "10,5", "A-1",
                                     "Tubo de cobre", "2,25", "C-3", "Barra", "100"}));
    QAccessibleInterface* title = iface->child(2);
    EXPECT_EQ(title->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(title->tableCellInterface(), nullptr);
    EXPECT_EQ(iface->indexOfChild(title), 2);

    // A data cell: its place in the table, its header, its child index.
    QAccessibleInterface* cell = table->cellAt(1, 2);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("2,25"));
    EXPECT_EQ(cell->text(QAccessible::Description), QStringLiteral("Qtde"));
    QAccessibleTableCellInterface* cellInfo = cell->tableCellInterface();
    ASSERT_TRUE(cellInfo);
    EXPECT_EQ(cellInfo->rowIndex(), 1);
    EXPECT_EQ(cellInfo->columnIndex(), 2);
    ASSERT_EQ(cellInfo->columnHeaderCells().size(), 1);
    EXPECT_EQ(cellInfo->columnHeaderCells()[0], title);
    EXPECT_EQ(cell->parent(), iface);
    EXPECT_EQ(iface->indexOfChild(cell), (1 + 1) * 3 + 2);
    EXPECT_EQ(iface->child((1 + 1) * 3 + 2), cell);

    // Where it shows on screen, and what is at that point.
    const QRect shown = cell->rect();
    ASSERT_FALSE(shown.isEmpty());
    EXPECT_EQ(iface->childAt(shown.center().x(), shown.center().y()), cell);
    EXPECT_FALSE(cell->state().invisible);

    // A column the screen hides goes from the table, and comes back when shown.
    grid.setColWidth(1, 0);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(ReadTable(table).value(0), (QStringList{"B-2", "10,5"}));
    EXPECT_EQ(table->columnDescription(1), QStringLiteral("Qtde"));
    grid.setColWidth(1, 1500);
    EXPECT_EQ(ReadTable(table).value(0), (QStringList{"B-2", "Chapa de aço", "10,5"}));
}

// A grid with a fixed column: its cells head their rows and stay in the table.
TEST(GridAccessibilityFixedColumn, TheFixedColumnHeadsEachDataRow)
{
    FlexGrid g;
    g.setRows(1);
    g.setFormatString(QStringLiteral("<Código|<Nome|chave"));
    g.setFixedCols(1);
    g.addRow({QStringLiteral("01"), QStringLiteral("Matriz"), QStringLiteral("k")});
    g.setColWidth(2, 0);
    QAccessibleTableInterface* table = TableOf(g);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(table->rowDescription(0), QStringLiteral("01"));
    QAccessibleInterface* name = table->cellAt(0, 1);
    EXPECT_EQ(name->text(QAccessible::Name), QStringLiteral("Matriz"));
    ASSERT_EQ(name->tableCellInterface()->rowHeaderCells().size(), 1);
    EXPECT_EQ(name->tableCellInterface()->rowHeaderCells()[0]->text(QAccessible::Name), QStringLiteral("01"));
    EXPECT_EQ(table->cellAt(0, 0)->role(), QAccessible::RowHeader);
}

TEST_F(GridAccessibility, CellsReadTheDataAsItIsNow)
{
    QAccessibleTableInterface* table = TableOf(grid);
    ASSERT_TRUE(table);
    QAccessibleInterface* first = table->cellAt(0, 0);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("B-2"));
    grid.sort(0, FlexGrid::SortStringAscending);
    EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("A-1"));
    grid.setTextMatrix(1, 0, QStringLiteral("A-9"));
    EXPECT_EQ(CellText(table, 0, 0), QStringLiteral("A-9"));

    // A refill with fewer rows: the table shrinks and the rows that went are gone.
    GridData& d = grid.editData();
    d.setRows(2);
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->cellAt(1, 0), nullptr);
    grid.addRow({QStringLiteral("D-4")});
    EXPECT_EQ(CellText(table, 1, 0), QStringLiteral("D-4"));
}

TEST_F(GridAccessibility, TheCurrentCellIsTheFocusedChildAndTheSelectionIsSelected)
{
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&grid);
    QAccessibleTableInterface* table = iface->tableInterface();
    grid.activateWindow();
    grid.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    grid.setRow(2);
    grid.setCol(1);
    QAccessibleInterface* focused = iface->focusChild();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->text(QAccessible::Name), QStringLiteral("Tubo de cobre"));
    EXPECT_TRUE(focused->state().focused);
    EXPECT_TRUE(focused->state().selected);

    // Shift+Down and Shift+Right: two rows by two columns.
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(table->selectedCellCount(), 4);
    QStringList selected;
    for (QAccessibleInterface* c : table->selectedCells())
        selected << c->text(QAccessible::Name);
    EXPECT_EQ(selected, (QStringList{"Tubo de cobre", "2,25", "Barra", "100"}));
    EXPECT_TRUE(table->cellAt(2, 2)->tableCellInterface()->isSelected());
    EXPECT_FALSE(table->cellAt(0, 2)->tableCellInterface()->isSelected());
    EXPECT_TRUE(table->selectedColumns().isEmpty());

    // A whole row chosen through the table, in the table's numbering.
    ASSERT_TRUE(table->selectRow(0));
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(table->selectedRows(), QList<int>{0});

    // A column chosen through the table: every row below the titles.
    ASSERT_TRUE(table->selectColumn(2));
    EXPECT_EQ(grid.col(), 2);
    EXPECT_EQ(table->selectedColumns(), QList<int>{2});
    EXPECT_TRUE(table->isColumnSelected(2));
}

}  // namespace
