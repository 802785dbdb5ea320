#pragma once
// Steps the query screens share around their own reads: the probe that a query matches
// any row before the grid is touched, the grid's title rows, and the fill of its rows
// with the capacity message.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class FlexGrid;
class QPushButton;
class QWidget;

// The probe before a query: under the hourglass, with the grid disabled and hidden,
// `probe` tells whether any row matches ("no current record" counts as none). None:
// "&Consultar" (`query`) and the navigation buttons on again, `message` in an exclamation box and
// the focus on `focus`. Any other error shows the error box and ends the program. True
// only when rows match; on false the query ends there.
bool ProbeQueryRows(QWidget* screen, FlexGrid* grid, QPushButton* query, const std::function<bool()>& probe,
                    const QString& message, QWidget* focus);

// The grid's title rows, `titles` row by row: each title that is not empty written
// into its cell and its column widened to fit it, with the alignment `alignment` gives
// the cell.
void WriteGridTitles(QWidget* screen, FlexGrid* grid, const QList<QStringList>& titles,
                     const std::function<int(int row, int col)>& alignment);

// How the fill of a query's rows ended.
enum class QueryFill {
    Done,      // every row read (or none: "no current record")
    GridFull,  // the grid took no more rows: those it took stay, after the capacity message
    Ended,     // an unexpected error: the error box was shown and the program ends
};
// Runs `fill`, which reads the rows into the grid, and says how it ended.
QueryFill FillQueryRows(const std::function<void()>& fill);
