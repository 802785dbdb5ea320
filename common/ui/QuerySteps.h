#pragma once
// Steps the query screens share around their own reads: the probe that a query matches
// any row before the grid is touched, the grid's title rows, the fill of its rows with
// the capacity message, and the whole "&Consultar" of a query screen around its read.
#include "common/ui/GridRoutines.h"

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
    Shown,     // an unexpected error: the error box was shown and the screen goes on
};
// What the fill does with an unexpected error.
enum class QueryFillError {
    End,     // the error box, then the program ends
    Show,    // the error box, then the screen goes on with the rows read so far
    PassOn,  // thrown on as it came: the caller's own handler deals with it
};
// What a query's fill does around its boxes, where screens differ.
struct QueryFillSteps {
    // Runs on a full grid before the capacity message (the output buttons on, say).
    std::function<void()> whenFull{};
    // Empty: a full grid keeps the rows it took without a word (the sent-mail history;
    // a reading whose screen tells it later).
    QString fullMessage = kGridFullNarrowSearch;
    // The normal pointer shows over the capacity message and the hourglass comes back
    // after it, for a fill under the hourglass.
    bool pointerOverMessage = false;
    // Runs on an unexpected error before the error box (the grid hidden, say); not when
    // the error is passed on.
    std::function<void()> beforeError{};
    // What an unexpected error does; a screen that lives on after its query (a list
    // dialog) shows it, a read inside a larger query passes it on.
    QueryFillError otherErrors = QueryFillError::End;
    // A full grid is an unexpected error like any other (`otherErrors`): for a list that
    // has no capacity message of its own.
    bool fullIsError = false;
    // "No current record" is an unexpected error like any other instead of the end of
    // the rows: for a fill whose every error was its caller's or the error box's.
    bool noCurrentRecordIsError = false;
};
// Runs `fill`, which reads the rows into the grid, and says how it ended, with the
// steps `steps` has around the capacity message and the error box.
QueryFill FillQueryRows(const std::function<void()>& fill, const QueryFillSteps& steps);
// The same with only a step before the capacity message `fullMessage`.
QueryFill FillQueryRows(const std::function<void()>& fill, const std::function<void()>& whenFull = {},
                        const QString& fullMessage = kGridFullNarrowSearch);
// What a full grid gets in a fill: `whenFull`, then the capacity message (none when
// empty) with the normal pointer over it when `pointerOverMessage`. For a reading that
// stopped at a full grid and tells it once its screen is ready.
void TellQueryGridFull(const QueryFillSteps& steps);
// Runs `read`, whose end at a full grid keeps the rows that came, without a word:
// true then, for the caller to tell it when it is ready. Any other error ("no current
// record" too) goes on to the caller.
bool ReadUntilGridFull(const std::function<void()>& read);

// How the grid of a query screen shows once its rows are in.
struct QueryGridEnd {
    int fixedRows = 1;
    int fixedCols = 0;
    // The row an empty grid gets, in its first column, fitted.
    QString noRows{};
    // Runs before the grid shows (a column widened to the grid's room), and once it
    // shows and has the focus (events let through, the columns settled).
    std::function<void()> beforeShown{};
    std::function<void()> afterShown{};
};
// The buttons of a query screen the query turns on and off.
struct QueryButtons {
    QPushButton* query = nullptr;
    QPushButton* print = nullptr;
    QPushButton* exportFile = nullptr;
};
// What "&Consultar" does once the rows are in, where query screens differ.
struct QueryRunEnd {
    // Runs under the hourglass once the rows are in (the grid laid out and shown, the
    // totals), unless the fill ended the program.
    std::function<void()> finish{};
    // On a full grid `finish` runs before the capacity message, so that the rows read
    // and their totals stand under it; otherwise after it.
    bool finishBeforeFullMessage = false;
    // "&Consultar" takes the focus at the end, the hourglass gone; otherwise the focus
    // stays where `finish` put it.
    bool focusQuery = false;
};
// "&Consultar" of a query screen in `mode` (the navigation and query buttons' mode):
// `validate` with the navigation buttons off (a failure ends the query there); then,
// with the query buttons off and under the hourglass, `read` fills the screen's grid
// and tells whether the database returned rows, which turns `print` and `exportFile`
// on. A full grid keeps the rows read so far, printable, after the capacity message;
// "no current record" is no error; any other error ends the program and nothing more
// runs. Then `end.finish`, and `query` and the navigation buttons on again.
void RunQuery(QWidget* screen, const QueryButtons& buttons, const QString& mode,
              const std::function<bool()>& validate, const std::function<bool()>& read, const QueryRunEnd& end);
// RunQuery on a grid that shows after the capacity message: an empty grid gets the
// `noRows` row; the grid then shows as `end` has it, on its first row and column past
// the fixed ones, and takes the focus.
void RunGridQuery(QWidget* screen, FlexGrid* grid, const QueryButtons& buttons, const QString& mode,
                  const std::function<bool()>& validate, const std::function<bool()>& read, const QueryGridEnd& end);
