#pragma once
// How an engine hands a screen the rows of a statement: it runs the statement, reads
// each row into one typed row and hands that row to the screen's sink as it comes, so
// a grid shows its first rows while the rest are still read and nothing is held but
// the row at hand. The row is written over from one record to the next: a reader that
// assigns its texts in place allocates nothing per row for them, and a sink that
// keeps a row copies it.
#include "platform/DbSession.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Runs `sql` on `db`, then for each record `read(reader, row)` and `sink(row)`.
// `opened()` runs once the statement has run, before the first record (or instead of
// any): a screen clears its grid there, so that a statement that fails leaves the grid
// as it was. True when any record came.
template <class Row, class Read, class Sink, class Opened>
bool WalkReader(DbReader reader, Read&& read, Sink&& sink, Opened&& opened)
{
    opened();
    if (reader.eof())
        return false;
    Row row{};
    for (; !reader.eof(); reader.moveNext()) {
        read(std::as_const(reader), row);
        sink(std::as_const(row));
    }
    return true;
}

template <class Row, class Read, class Sink, class Opened>
bool WalkRows(DbConnection& db, const QString& sql, Read&& read, Sink&& sink, Opened&& opened)
{
    return WalkReader<Row>(db.readLong(sql), std::forward<Read>(read), std::forward<Sink>(sink),
                           std::forward<Opened>(opened));
}

template <class Row, class Read, class Sink>
bool WalkRows(DbConnection& db, const QString& sql, Read&& read, Sink&& sink)
{
    return WalkRows<Row>(db, sql, std::forward<Read>(read), std::forward<Sink>(sink), [] {});
}

// As WalkRows, for a result of tens or hundreds of rows (a chooser's codes, one item's
// log, one lot's movements), read whole as any short read is. On a server a long read's
// cursor costs the statement its parallel plan and makes the server's work and the
// program's take turns; only a result long enough to be shown in parts repays that.
template <class Row, class Read, class Sink>
bool WalkShortRows(DbConnection& db, const QString& sql, Read&& read, Sink&& sink)
{
    return WalkReader<Row>(db.read(sql), std::forward<Read>(read), std::forward<Sink>(sink), [] {});
}

// The first record of `sql` read into a row; false, and `row` untouched, when there is
// none.
template <class Row, class Read>
bool ReadFirstRow(DbConnection& db, const QString& sql, Read&& read, Row& row)
{
    DbReader reader = db.read(sql);
    if (reader.eof())
        return false;
    read(std::as_const(reader), row);
    return true;
}

// A list shown as texts: each row's cells, handed as they come.
using ListRowSink = std::function<void(const QStringList& cells)>;
// What a list screen is handed to fill its grid with: a walk of the list's rows into
// the sink, true when any row came.
using ListRowWalk = std::function<bool(const ListRowSink& sink)>;

// The rows of `sql`, each made into its cells by `cellsOf(reader)`.
template <class CellsOf>
bool WalkListRows(DbConnection& db, const QString& sql, CellsOf&& cellsOf, const ListRowSink& sink)
{
    DbReader reader = db.readLong(sql);
    if (reader.eof())
        return false;
    for (; !reader.eof(); reader.moveNext())
        sink(cellsOf(reader));
    return true;
}
