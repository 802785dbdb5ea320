/*
 * Reads whole query results through plain ODBC calls and counts the rows, as a yardstick for a
 * fuller database layer. Both readers open a connection, execute a statement, bind its result
 * columns to arrays and fetch until the driver has no more. The arrays' addresses and the
 * fetched-row counter are handed to the driver, so they must stay in place while fetching goes on.
 * Connections close after each read unless a keeper object is alive, in which case BareOdbcRead
 * takes them from a shared list.
 */
#include "bench/BareOdbc.h"

#include "platform/DbSession.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {
enum class Bound { Number, Timestamp, Text };

// Types not listed, such as bit, binary or GUID columns, fall to Text, so each column gets some
// binding.
Bound BoundAs(SQLSMALLINT type)
{
    switch (type) {
    case SQL_DOUBLE:
    case SQL_FLOAT:
    case SQL_REAL:
    case SQL_INTEGER:
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIGINT:
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return Bound::Number;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TIMESTAMP:
    case SQL_DATE:
    case SQL_TIME:
        return Bound::Timestamp;
    default:
        return Bound::Text;
    }
}
// The columns of a statement's result bound into arrays of `block` rows, by their
// described type as the header says.
struct BoundColumns {
    // The four outer vectors run parallel by column index. For a given column only one of text,
    // numbers and stamps is filled, while ind always holds a length or null marker per row.
    std::vector<std::vector<SQLWCHAR>> text;
    std::vector<std::vector<double>> numbers;
    std::vector<std::vector<SQL_TIMESTAMP_STRUCT>> stamps;
    std::vector<std::vector<SQLLEN>> ind;
    // Bytes one row takes in the arrays, indicators included: a single double column gives 8 + 8 =
    // 16 on a 64-bit build.
    size_t rowBytes = 0;

    // Needs an executed statement, since the columns are described from its result. Without a
    // result the count stays 0 and nothing is bound. The inner vectors must not be resized
    // afterwards, because the driver keeps their raw addresses.
    void bind(SQLHSTMT st, SQLULEN block)
    {
        SQLSMALLINT columns = 0;
        SQLNumResultCols(st, &columns);
        const size_t count = size_t(columns);
        text.assign(count, {});
        numbers.assign(count, {});
        stamps.assign(count, {});
        ind.assign(count, std::vector<SQLLEN>(block));
        rowBytes = 0;
        for (size_t c = 0; c < count; ++c) {
            const auto column = SQLUSMALLINT(c + 1);
            SQLCHAR name[128];
            SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeCol(st, column, name, sizeof name, &nameLength, &type, &size, &decimals, &nullable);
            rowBytes += sizeof(SQLLEN);
            switch (BoundAs(type)) {
            case Bound::Number:
                numbers[c].resize(block);
                SQLBindCol(st, column, SQL_C_DOUBLE, numbers[c].data(), sizeof(double), ind[c].data());
                rowBytes += sizeof(double);
                break;
            case Bound::Timestamp:
                stamps[c].resize(block);
                SQLBindCol(st, column, SQL_C_TYPE_TIMESTAMP, stamps[c].data(), sizeof(SQL_TIMESTAMP_STRUCT),
                           ind[c].data());
                rowBytes += sizeof(SQL_TIMESTAMP_STRUCT);
                break;
            case Bound::Text: {
                // One extra character leaves room for the terminator: size 40 gives a width of 41,
                // size 4000 is capped at 256. A longer value arrives cut with a success-with-info
                // code, which the fetch loop accepts.
                const SQLLEN width = SQLLEN(std::min<SQLULEN>(size, 255) + 1);
                text[c].resize(size_t(width) * block);
                SQLBindCol(st, column, SQL_C_WCHAR, text[c].data(), width * SQLLEN(sizeof(SQLWCHAR)), ind[c].data());
                rowBytes += size_t(width) * sizeof(SQLWCHAR);
                break;
            }
            }
        }
    }

    // The rows of the statement's result, each cell's indicator touched.
    long long fetchAll(SQLHSTMT st, const SQLULEN& fetched, long long& touched) const
    {
        // The reference must be to the very variable registered as the rows-fetched pointer, as
        // each SQLFetch rewrites it. With blocks of 256, 600 rows come as 256, 256 and 88. A null
        // cell adds its negative marker to touched, so that sum is no measure of size.
        long long rows = 0;
        while (SQL_SUCCEEDED(SQLFetch(st))) {
            for (SQLULEN r = 0; r < fetched; ++r)
                for (const std::vector<SQLLEN>& column : ind)
                    touched += column[r];
            rows += (long long)fetched;
        }
        return rows;
    }
};

// Serves both as the row array size and as the length of the bound arrays; were the two to differ,
// the driver could write past their end.
constexpr SQLULEN kBlock = 256;

SQLHDBC Connect(SQLHENV& env, const QString& connect)
{
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    // The ODBC version has to be set before a connection handle can be allocated from the
    // environment.
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc;
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const QByteArray cs = connect.toUtf8();
    SQLDriverConnect(dbc, nullptr, (SQLCHAR*)cs.constData(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    // The embedded database's connection as a session opens it: with the session's
    // page cache.
    SQLCHAR driver[256] = {};
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetInfo(dbc, SQL_DRIVER_NAME, driver, sizeof driver, &length)) &&
        QByteArray(reinterpret_cast<const char*>(driver)).toLower().contains("sqlite")) {
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        const QByteArray pragma = QString::fromUtf16(kFileCachePragma).toUtf8();
        SQLExecDirect(st, (SQLCHAR*)pragma.constData(), SQL_NTS);
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
    return dbc;
}

void Disconnect(SQLHENV env, SQLHDBC dbc)
{
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
}

// Keeps the touching from being optimised away.
void Keep(long long touched)
{
    [[maybe_unused]] static volatile long long sink;
    sink = touched;
}

// The connections kept while a Bench::KeptBareConnections lives, one per connect string.
struct Kept {
    QString connect;
    SQLHENV env;
    SQLHDBC dbc;
};
// Holds a value exactly while a keeper is alive, even if the list is still empty; the readers test
// that, not the number of entries.
std::optional<std::vector<Kept>> kept;

void Run(SQLHSTMT st, const QString& statement)
{
    const QByteArray sql = statement.toUtf8();
    SQLExecDirect(st, (SQLCHAR*)sql.constData(), SQL_NTS);
}
}  // namespace

Bench::KeptBareConnections::KeptBareConnections()
{
    // Only the keeper that finds no list creates it and later closes its connections; inner ones
    // just mark themselves nested. The outermost must therefore be destroyed last.
    if (kept)
        nested_ = true;
    else
        kept.emplace();
}

Bench::KeptBareConnections::~KeptBareConnections()
{
    if (nested_)
        return;
    for (const Kept& k : *kept)
        Disconnect(k.env, k.dbc);
    kept.reset();
}

long long Bench::BareOdbcRead(const QString& connect, const QStringList& statements)
{
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    if (kept) {
        const auto found = std::find_if(kept->begin(), kept->end(), [&](const Kept& k) { return k.connect == connect; });
        if (found != kept->end()) {
            // env stays null here, which is harmless: the list entry owns both handles and the
            // keeper's destructor releases them.
            dbc = found->dbc;
        } else {
            dbc = Connect(env, connect);
            kept->push_back({connect, env, dbc});
        }
    } else {
        dbc = Connect(env, connect);
    }
    long long rows = 0, touched = 0;
    for (const QString& statement : statements) {
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        SQLULEN fetched = 0;
        SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        Run(st, statement);
        BoundColumns bound;
        bound.bind(st, kBlock);
        rows += bound.fetchAll(st, fetched, touched);
        // Freed before bound and fetched go out of scope, so the driver never holds addresses of
        // dead memory.
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
    if (!kept)
        Disconnect(env, dbc);
    Keep(touched);
    return rows;
}

long long Bench::BareOdbcCursorRead(const QString& connect, const QString& statement)
{
    SQLHENV env;
    const SQLHDBC dbc = Connect(env, connect);
    // A PostgreSQL cursor declared without HOLD lives only inside a transaction; with autocommit
    // on, the later FETCH would not find it.
    SQLSetConnectAttr(dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0);
    SQLHSTMT st;
    SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
    SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    Run(st, QStringLiteral("DECLARE qx_bare NO SCROLL CURSOR FOR ") + statement);
    // Closes the result but keeps the statement's attributes and column bindings, which is why one
    // bind serves every later FETCH.
    SQLFreeStmt(st, SQL_CLOSE);
    // The session's answers: the first row alone, then a screen's first rows, then
    // blocks of as many rows as its arrays of 2 MB hold, at most 4,096.
    Run(st, QStringLiteral("FETCH FORWARD 1 FROM qx_bare"));
    BoundColumns bound;
    bound.bind(st, kBlock);
    // At 1,000 bytes a row this gives 2,097 rows. The inner max avoids dividing by zero when no
    // column was bound. The figure sizes the server's answers only; the rows still reach the
    // arrays in blocks of 256.
    const SQLULEN blockRows = std::clamp<SQLULEN>(2 * 1024 * 1024 / std::max<size_t>(bound.rowBytes, 1), 1, 4096);
    long long rows = 0, touched = 0;
    SQLULEN asked = 1;
    for (;;) {
        const long long brought = bound.fetchAll(st, fetched, touched);
        rows += brought;
        // Fewer rows than asked for means the cursor is exhausted. With blockRows at 2,097, a
        // result of 600 rows comes as 1, 512 and 87, and the last ends the loop. One of exactly
        // 513 needs a further FETCH that brings 0.
        if (brought < (long long)asked)
            break;
        asked = asked == 1 ? std::min<SQLULEN>(blockRows, 512) : blockRows;
        SQLFreeStmt(st, SQL_CLOSE);
        Run(st, QStringLiteral("FETCH FORWARD %1 FROM qx_bare").arg(asked));
    }
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    // The transaction must end before disconnecting, as ODBC refuses to disconnect while one is
    // open. The commit also closes the cursor.
    SQLEndTran(SQL_HANDLE_DBC, dbc, SQL_COMMIT);
    Disconnect(env, dbc);
    Keep(touched);
    return rows;
}
