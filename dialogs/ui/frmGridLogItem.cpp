/*
 * Shows the log lines that a caller's SQL statement returns in a modal grid that can be sorted but
 * offers no choice. OpenItemLog builds the dialog and runs it until it is closed; ListDialog
 * supplies the grid and reaches this class through the overrides. Date and time are held twice per
 * row, as shown in columns 0 and 1 and as stored in the hidden columns 4 and 5, which do the
 * sorting.
 */
#include "dialogs/ui/frmGridLogItem.h"

#include "common/ui/GridRoutines.h"
#include "common/Format.h"
#include "dialogs/ListRows.h"
#include "dialogs/ui/DialogFrame.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmGridLogItem::frmGridLogItem(const QString& title, const QString& sql)
    : ListDialog(QStringLiteral("frmGridLogItem"), QStringLiteral("&Cancelar")), sql_(sql)
{
    BusyPointer busy;
    setWindowTitle(title);
    lblMensagem = new QLabel(QStringLiteral("Clique no campo para ordenação"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    cmdFim->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grdconsulta, 1);
    layout->addWidget(lblMensagem);
    layout->addWidget(cmdFim, 0, Qt::AlignHCenter);
    resize(460, 380);
    PlaceOnScreen(this, 8, 8);
}

void frmGridLogItem::prepareGrid()
{
    FlexGrid* grid = grdconsulta;
    grid->setCols(6);
    // Four headings for six columns: the last two carry the stored date and time and are hidden by
    // zero width.
    grid->setFormatString(QStringLiteral("<Data|<Hora|<Operação|<Matrícula"));
    grid->setColWidth(4, 0);
    grid->setColWidth(5, 0);
}

bool frmGridLogItem::readRows(DbConnection& source, const std::function<int()>& nextRow)
{
    FlexGrid* grid = grdconsulta;
    return ReadItemLog(source, sql_, [&](const ItemLogRow& line) {
        const int n = nextRow();
        // The first three columns are fitted to fixed sample texts, so their fit does not depend
        // on the data; only the user column is fitted to its own text.
        fitCell(n, 0, FlexGrid::AlignLeftCenter, QStringLiteral(" 99/99/9999 "));
        fitCell(n, 1, FlexGrid::AlignLeftCenter, QStringLiteral(" 99:99:99 "));
        fitCell(n, 2, FlexGrid::AlignLeftCenter, QStringLiteral(" W "));
        fitCell(n, 3, FlexGrid::AlignLeftCenter, line.user);
        grid->setTextMatrix(n, 0, line.dateShown);
        grid->setTextMatrix(n, 1, line.timeShown);
        grid->setTextMatrix(n, 2, line.operation);
        grid->setTextMatrix(n, 3, line.user);
        grid->setTextMatrix(n, 4, line.date);
        grid->setTextMatrix(n, 5, line.time);
    });
}

void frmGridLogItem::widenColumns()
{
    FlexGrid* grid = grdconsulta;
    // With a grid of 6400 twips the room is 6000. If the first three columns take 2900 and the
    // user column 1000, the latter grows to 3100; without a gap nothing changes.
    const int room = FlexGrid::pixelsToTwips(grid->width()) - 400;
    const int firstThree = grid->colWidth(0) + grid->colWidth(1) + grid->colWidth(2);
    if (firstThree + grid->colWidth(3) < room)
        grid->setColWidth(3, room - firstThree);
}

frmGridLogItem::SortChoice frmGridLogItem::sortFor(int col, bool toggle) const
{
    switch (col) {
    case 0:
    case 1:  // through the date and time as stored
        // Column 0 sorts by 4 and column 1 by 5, numerically, so the shown day-first date does not
        // decide the order.
        return {col + 4, toggle ? FlexGrid::SortNumericDescending : FlexGrid::SortNumericAscending};
    case 2:
    case 3:
        // Here a set toggle means ascending, the reverse of the date and time columns.
        return {col, toggle ? FlexGrid::SortStringNoCaseAscending : FlexGrid::SortStringNoCaseDescending};
    default:
        return {col, FlexGrid::SortNone};
    }
}

void OpenItemLog(const QString& title, const QString& sql)
{
    frmGridLogItem list(title, sql);
    // The result of exec is dropped because this list has nothing to hand back.
    list.exec();
}
