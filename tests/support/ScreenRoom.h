#pragma once
// The room a screen takes in the main window's area, as its user sees it: the size and
// state of its frame, and for each of its grids the width and the columns in view. A
// screen that opened a child keeps it while the child stands over it and once the child
// has closed: the tables of returns compare it before and after.
#include "common/ui/ScreenParts.h"
#include "platform/ui/FlexGrid.h"

#include <QMdiSubWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <ostream>

struct ScreenRoom {
    QSize frame;
    QString state;  // "normal", "maximised" or "minimised"
    // Per grid: its name, its width and the columns in view (shown, not scrolled out).
    QStringList grids;
    bool operator==(const ScreenRoom&) const = default;
};

inline void PrintTo(const ScreenRoom& r, std::ostream* os)
{
    *os << r.frame.width() << 'x' << r.frame.height() << ' ' << r.state.toStdString() << ", grids "
        << r.grids.join(QStringLiteral(", ")).toStdString();
}

// The columns of the grid a user sees: shown (width above 0) and at least partly in
// the grid's view.
inline int ColumnsInView(const FlexGrid& grid)
{
    if (grid.rows() == 0)
        return 0;
    const QRect view = grid.viewport()->rect();
    int n = 0;
    for (int c = 0; c < grid.cols(); ++c)
        if (grid.colWidth(c) > 0 && grid.cellRect(0, c).intersects(view))
            ++n;
    return n;
}

inline ScreenRoom ScreenRoomOf(QWidget* screen)
{
    ScreenRoom r;
    QWidget* frame = ScreenFrame(screen);
    r.frame = frame->size();
    r.state = frame->isMinimized() ? QStringLiteral("minimised")
              : frame->isMaximized() ? QStringLiteral("maximised")
                                     : QStringLiteral("normal");
    for (const FlexGrid* grid : screen->findChildren<FlexGrid*>())
        if (grid->isVisibleTo(screen))
            r.grids << QStringLiteral("%1 %2 wide, %3 columns in view")
                           .arg(grid->objectName())
                           .arg(grid->width())
                           .arg(ColumnsInView(*grid));
    return r;
}
