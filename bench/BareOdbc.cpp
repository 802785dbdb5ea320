#include "bench/BareOdbc.h"

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <vector>

namespace {
enum class Bound { Number, Timestamp, Text };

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
}  // namespace

long long Bench::BareOdbcRead(const QString& connect, const QStringList& statements)
{
    SQLHENV env;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLHDBC dbc;
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    const QByteArray cs = connect.toUtf8();
    SQLDriverConnect(dbc, nullptr, (SQLCHAR*)cs.constData(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    constexpr SQLULEN block = 256;
    long long rows = 0, touched = 0;
    for (const QString& statement : statements) {
        SQLHSTMT st;
        SQLAllocHandle(SQL_HANDLE_STMT, dbc, &st);
        SQLULEN fetched = 0;
        SQLSetStmtAttr(st, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(block), 0);
        SQLSetStmtAttr(st, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
        const QByteArray sql = statement.toUtf8();
        SQLExecDirect(st, (SQLCHAR*)sql.constData(), SQL_NTS);
        SQLSMALLINT columns = 0;
        SQLNumResultCols(st, &columns);
        const size_t count = size_t(columns);
        std::vector<std::vector<SQLWCHAR>> text(count);
        std::vector<std::vector<double>> numbers(count);
        std::vector<std::vector<SQL_TIMESTAMP_STRUCT>> stamps(count);
        std::vector<std::vector<SQLLEN>> ind(count, std::vector<SQLLEN>(block));
        for (size_t c = 0; c < count; ++c) {
            const auto column = SQLUSMALLINT(c + 1);
            SQLCHAR name[128];
            SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
            SQLULEN size = 0;
            SQLDescribeCol(st, column, name, sizeof name, &nameLength, &type, &size, &decimals, &nullable);
            switch (BoundAs(type)) {
            case Bound::Number:
                numbers[c].resize(block);
                SQLBindCol(st, column, SQL_C_DOUBLE, numbers[c].data(), sizeof(double), ind[c].data());
                break;
            case Bound::Timestamp:
                stamps[c].resize(block);
                SQLBindCol(st, column, SQL_C_TYPE_TIMESTAMP, stamps[c].data(), sizeof(SQL_TIMESTAMP_STRUCT),
                           ind[c].data());
                break;
            case Bound::Text: {
                const SQLLEN width = SQLLEN(std::min<SQLULEN>(size, 255) + 1);
                text[c].resize(size_t(width) * block);
                SQLBindCol(st, column, SQL_C_WCHAR, text[c].data(), width * SQLLEN(sizeof(SQLWCHAR)), ind[c].data());
                break;
            }
            }
        }
        while (SQL_SUCCEEDED(SQLFetch(st))) {
            for (SQLULEN r = 0; r < fetched; ++r)
                for (size_t c = 0; c < count; ++c)
                    touched += ind[c][r];
            rows += fetched;
        }
        SQLFreeHandle(SQL_HANDLE_STMT, st);
    }
    SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    // Keeps the touching from being optimised away.
    [[maybe_unused]] static volatile long long sink;
    sink = touched;
    return rows;
}
