#pragma once
// The baseline the session is measured against: a bare ODBC loop over the same driver.
#include <QString>
#include <QStringList>

namespace Bench {
// Runs the statements one after another on one connection of its own, each fetched in
// blocks of 256 rows into arrays bound by the column's described type: numbers as
// doubles, dates and times as timestamps, anything else as wide characters of the
// column's size (at most 255). The values are only touched, never converted. Returns
// the rows read.
// On the embedded database the connection has the session's page cache
// (kFileCachePragma).
long long BareOdbcRead(const QString& connect, const QStringList& statements);
// While one lives, BareOdbcRead keeps its connection for each connect string and reads
// on it again, as a session reads every press on the connection it keeps: the pages
// one read brought stay in its cache for the next. The connections close with the
// outermost one.
class KeptBareConnections {
public:
    KeptBareConnections();
    ~KeptBareConnections();
    KeptBareConnections(const KeptBareConnections&) = delete;
    KeptBareConnections& operator=(const KeptBareConnections&) = delete;

private:
    bool nested_ = false;
};
// The same loop over one statement read through a cursor of a PostgreSQL server, in
// the session's answers: DECLARE, then FETCHes of its sizes, in a transaction of its
// own. A long read on the server comes that way to give its first rows early.
long long BareOdbcCursorRead(const QString& connect, const QString& statement);
}  // namespace Bench
