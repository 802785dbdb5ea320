// The server cursor of a long read (DbConnection::readLong on a PostgreSQL server): the
// rows come through a cursor of the server, a FETCH of a block of rows at a time, in a
// transaction of the cursor's own that ends once the last rows are in hand, when the
// reader is done with, or when the connection must write (the rest of the rows taken
// in at once first). A FETCH the server refuses ends that transaction at once. The
// connection commits by itself again whenever the cursor's transaction ends.
#include "platform/DbConnectionImpl.h"
#include "platform/DbReaderImpl.h"

bool DbReader::Impl::runStatement(const std::u16string& text)
{
    SQLFreeStmt(stmt, SQL_CLOSE);
    const SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.data())),
                                        SQLINTEGER(text.size()));
    return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
}

// The next `rows` rows of the cursor into the statement's result. It is asked for only
// once the block before it is converted, never on a second statement of the connection
// while SQLFetch converts: PostgreSQL's driver ends a fetch by releasing every hold its
// connection has for a statement's savepoint and starting the connection's statement
// state afresh, whichever thread's statement took them, so a FETCH running on another
// thread meanwhile would go on unguarded.
void DbReader::Impl::fetchCursor(SQLULEN rows)
{
    const std::u16string fetch = u"FETCH FORWARD " + toWide(QString::number(rows)) + u" FROM " + cursorName;
    if (!runStatement(fetch)) {
        // The server gives the cursor's transaction up with the statement (a division by
        // zero at a row far on, a cancelled statement): it ends at once, so the
        // connection's next read or write runs as with no read open, whether or not the
        // reader is dropped first.
        const AppError failure = error();
        endCursor();
        throw failure;
    }
    batchAsked = rows;
    batchBrought = 0;
}

// A write is to run on the connection: the rest of the rows into the statement's
// result at once, and the cursor's transaction ended, so that the write commits as it
// would with no read open. The reader goes on through those rows. The block in hand
// stays in the bound arrays, and the driver holds no row of it (see kFirstCursorRows).
void DbReader::Impl::drainCursor()
{
    if (!cursorHost)
        return;
    // A FETCH that came short left the cursor at its end, its rows all in hand.
    if (stmt != SQL_NULL_HSTMT && batchBrought == batchAsked && !runStatement(u"FETCH ALL FROM " + cursorName))
        drainFailure = error();
    endCursor();
}

// The cursor's transaction ends (a COMMIT, which closes the cursor; the rows of a
// statement already taken in stay with it), and the connection commits by itself again.
void DbReader::Impl::endCursor()
{
    DbConnection::Impl* host = cursorHost;
    if (!host)
        return;
    cursorHost = nullptr;
    if (host->cursorReader == this)
        host->cursorReader = nullptr;
    if (host->dbc == SQL_NULL_HDBC)
        return;
    if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, host->dbc, SQL_COMMIT)))
        SQLEndTran(SQL_HANDLE_DBC, host->dbc, SQL_ROLLBACK);
    SQLSetConnectAttr(host->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}
