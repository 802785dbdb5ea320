// The block reader's fetching: a statement's result described (the kind of each column
// and the width it is bound at), its rows fetched a block at a time into column-wise
// arrays, the texts a driver hands over as UTF-8 widened into the arrays the cells are
// read from, and a value longer than its bound cell fetched whole, or, where the driver
// cannot do that inside a block, the statement run again and read row by row from the
// block on. Every row comes in the order the result gives it, each exactly once, and no
// text comes cut. A long read's blocks come through the server's cursor
// (DbServerCursor.cpp).
#include "platform/DbReaderImpl.h"

#include <QStringDecoder>

#include <algorithm>

void DbReader::Impl::describe()
{
    const bool sqliteDriver = sqlite;
    SQLSMALLINT count = 0;
    if (!SQL_SUCCEEDED(SQLNumResultCols(stmt, &count)))
        throw error();
    columns.resize(size_t(count));
    blockMode = true;
    for (SQLSMALLINT i = 0; i < count; ++i) {
        SQLWCHAR name[256];
        SQLSMALLINT nameLength = 0, type = 0, decimals = 0, nullable = 0;
        SQLULEN size = 0;
        if (!SQL_SUCCEEDED(SQLDescribeColW(stmt, SQLUSMALLINT(i + 1), name, 256, &nameLength, &type, &size,
                                           &decimals, &nullable)))
            throw error();
        Column& c = columns[size_t(i)];
        c.name = fromWide(name, qMin<SQLSMALLINT>(nameLength, 255));
        switch (type) {
        case SQL_TYPE_TIMESTAMP:
        case SQL_TYPE_DATE:
        case SQL_TYPE_TIME:
        case SQL_TIMESTAMP:
        case SQL_DATE:
        case SQL_TIME:
            c.kind = Kind::DateTime;
            break;
        case SQL_INTEGER:
        case SQL_SMALLINT:
        case SQL_TINYINT:
        case SQL_BIGINT:
        case SQL_REAL:
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_BIT:
            c.kind = Kind::Number;
            break;
        case SQL_NUMERIC:
        case SQL_DECIMAL:
            // Exact decimals stay text so no digit is lost on the way. Their digits are
            // ASCII: fetched as narrow characters, which a driver that keeps its rows as
            // UTF-8 (PostgreSQL's) copies, where a wide cell costs it a conversion and an
            // allocation per value, more than the rest of the cell's reading.
            c.kind = Kind::Text;
            c.numericText = true;
            c.narrow = true;
            c.chars = qMax<SQLULEN>(size + 3, 40);
            c.narrowBytes = c.chars;
            break;
        default:
            c.kind = Kind::Text;
            c.chars = size;
            // SQLite reports 255 for every computed column whatever it holds; a real
            // server reports the expression's own width.
            if (sqliteDriver && size == 255)
                c.chars = 1024;
            if (size == 0 || size > kMaxBoundChars) {
                if (getDataInBlock) {
                    c.open = true;
                    c.chars = kOpenStartChars;
                } else {
                    blockMode = false;
                }
            } else if (narrowTexts) {
                // A driver that keeps its rows as UTF-8 hands them over as they are, where
                // a wide cell costs it a conversion and an allocation per value. Room for
                // two bytes a character holds any accented Latin text at full width; a
                // longer value is fetched whole, as any value wider than its cell.
                c.narrow = true;
                c.narrowBytes = 2 * c.chars;
            }
            break;
        }
        byName.insert(c.name.toUpper(), i);
    }
}

void DbReader::Impl::bindBlock()
{
    size_t rowBytes = 0;
    for (const Column& c : columns) {
        rowBytes += sizeof(SQLLEN);
        rowBytes += c.kind == Kind::Text ? (c.chars + 1) * sizeof(SQLWCHAR)
                    : c.kind == Kind::Number ? sizeof(double)
                                             : sizeof(SQL_TIMESTAMP_STRUCT);
    }
    blockRows = SQLULEN(qBound<size_t>(1, kBlockBudgetBytes / qMax<size_t>(rowBytes, 1),
                                       cursorHost ? kMaxCursorBlockRows : kMaxBlockRows));
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    if (!SQL_SUCCEEDED(SQLSetStmtAttr(stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(blockRows), 0)))
        blockRows = 1;
    rowStatus.assign(blockRows, 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROW_STATUS_PTR, rowStatus.data(), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    buffers.resize(columns.size());
    indicators.resize(columns.size());
    narrowBuffers.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        bindColumn(i);
}

void DbReader::Impl::bindColumn(size_t i)
{
    Column& c = columns[i];
    SQLSMALLINT cType = SQL_C_WCHAR;
    size_t& width = c.width;
    switch (c.kind) {
    case Kind::Text:
        cType = SQL_C_WCHAR;
        width = (c.chars + 1) * sizeof(SQLWCHAR);
        if (c.narrow) {
            // The driver writes narrow characters; the cells read stay wide (cell()).
            narrowBuffers[i].reset(new char[(c.narrowBytes + 1) * blockRows]);
            buffers[i].reset(new unsigned char[width * blockRows]);
            indicators[i].assign(blockRows, 0);
            if (!SQL_SUCCEEDED(SQLBindCol(stmt, SQLUSMALLINT(i + 1), SQL_C_CHAR, narrowBuffers[i].get(),
                                          SQLLEN(c.narrowBytes + 1), indicators[i].data())))
                throw error();
            return;
        }
        break;
    case Kind::Number:
        cType = SQL_C_DOUBLE;
        width = sizeof(double);
        break;
    case Kind::DateTime:
        cType = SQL_C_TYPE_TIMESTAMP;
        width = sizeof(SQL_TIMESTAMP_STRUCT);
        break;
    }
    buffers[i].reset(new unsigned char[width * blockRows]);
    indicators[i].assign(blockRows, 0);
    if (!SQL_SUCCEEDED(SQLBindCol(stmt, SQLUSMALLINT(i + 1), cType, buffers[i].get(), SQLLEN(width),
                                  indicators[i].data())))
        throw error();
}

// An open column whose values came longer than its cells is bound wider before the
// next block, as far as the block's budget lets one column go: most values then fit,
// and the few longer ones are still fetched whole.
void DbReader::Impl::widenOpenColumns()
{
    const SQLULEN most = qBound<SQLULEN>(kOpenStartChars, kBlockBudgetBytes / (2 * sizeof(SQLWCHAR) * blockRows),
                                         kMaxBoundChars);
    for (size_t i = 0; i < columns.size(); ++i) {
        Column& c = columns[i];
        if (!c.open || c.wanted <= c.chars || c.chars >= most)
            continue;
        c.chars = qMin(most, qMax(c.wanted, 2 * c.chars));
        bindColumn(i);
    }
}

// Returns false at the end of the rows. A text longer than its bound width (an open
// column, the embedded database that does not hold values to their declared widths, an
// ERP's data that holds what no client wrote) is never handed back cut: it is fetched
// whole, or, where the driver cannot do that inside a block, see restartRowByRow.
bool DbReader::Impl::fetchBlock()
{
    widenOpenColumns();
    fetched = 0;
    whole.clear();
    if (drainFailure)
        throw *drainFailure;
    SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA && cursorHost) {
        // The block the last FETCH brought is read: a full one asks for the next.
        if (batchBrought < batchAsked)
            return false;
        fetchCursor(batchAsked == kFirstCursorRows ? qMin(blockRows, kMaxBlockRows) : blockRows);
        rc = SQLFetch(stmt);
    }
    if (rc == SQL_NO_DATA)
        return false;
    if (!SQL_SUCCEEDED(rc))
        throw error();
    if (cursorHost)
        batchBrought += fetched;
    if (rc == SQL_SUCCESS_WITH_INFO) {
        for (size_t i = 0; i < columns.size(); ++i) {
            if (columns[i].kind != Kind::Text)
                continue;
            const SQLLEN limit =
                SQLLEN(columns[i].narrow ? columns[i].narrowBytes : columns[i].chars * sizeof(SQLWCHAR));
            for (SQLULEN r = 0; r < fetched; ++r) {
                const SQLLEN bytes = indicators[i][r];
                if (bytes == SQL_NULL_DATA || (bytes >= 0 && bytes <= limit))
                    continue;
                if (!getDataInBlock || !fetchWhole(i, r))
                    return restartRowByRow();
            }
        }
    }
    widenNarrowColumns();
    position = 0;
    // An answer shorter than the FETCH asked for was the cursor's last: its rows are
    // all in hand, and the cursor's transaction need not wait for them to be read.
    if (cursorHost && batchBrought < batchAsked)
        endCursor();
    return fetched > 0;
}

// The narrow cells of the block into the wide arrays the reads take them from, the
// indicators then counting wide bytes. Plain ASCII is copied; any other text is decoded
// as the UTF-8 it is (a decimal's digits are ASCII but for what a file database's loose
// typing lets into its column). A cell the bound one could not hold was fetched whole
// already; it and a decoded text longer than the wide cell are read from `whole`.
void DbReader::Impl::widenNarrowColumns()
{
    // Stateless: each cell is decoded on its own, so one decoder serves them all.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    std::vector<char16_t> decoded;
    for (size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        if (!c.narrow)
            continue;
        const char* from = narrowBuffers[i].get();
        auto* to = reinterpret_cast<char16_t*>(buffers[i].get());
        const size_t narrowStride = c.narrowBytes + 1;
        const size_t stride = c.chars + 1;
        for (SQLULEN r = 0; r < fetched; ++r) {
            SQLLEN& bytes = indicators[i][r];
            if (bytes == SQL_NULL_DATA)
                continue;
            if (bytes < 0 || bytes > SQLLEN(c.narrowBytes)) {
                bytes = SQL_NO_TOTAL;
                continue;
            }
            const auto* in = reinterpret_cast<const unsigned char*>(from + r * narrowStride);
            char16_t* out = to + r * stride;
            if (bytes <= SQLLEN(c.chars)) {
                unsigned char high = 0;
                for (SQLLEN k = 0; k < bytes; ++k) {
                    high |= in[k];
                    out[k] = in[k];
                }
                if (!(high & 0x80)) {
                    bytes *= SQLLEN(sizeof(SQLWCHAR));
                    continue;
                }
            }
            decoded.resize(size_t(utf8.requiredSpace(bytes)));
            const QChar* end = utf8.appendToBuffer(reinterpret_cast<QChar*>(decoded.data()),
                                                   QByteArrayView(reinterpret_cast<const char*>(in), bytes));
            const qsizetype length = end - reinterpret_cast<const QChar*>(decoded.data());
            if (length <= qsizetype(c.chars)) {
                std::copy_n(decoded.data(), length, out);
                bytes = SQLLEN(length) * SQLLEN(sizeof(SQLWCHAR));
            } else {
                whole.insert(size_t(r) * columns.size() + i,
                             QString(reinterpret_cast<const QChar*>(decoded.data()), length));
                bytes = SQL_NO_TOTAL;
            }
        }
    }
}

// The whole value of one cell of the block, fetched from the driver's copy of the row.
bool DbReader::Impl::fetchWhole(size_t column, SQLULEN row)
{
    if (!SQL_SUCCEEDED(SQLSetPos(stmt, SQLSETPOSIROW(row + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE)))
        return false;
    QString value;
    std::vector<SQLWCHAR> chunk(4096);
    for (;;) {
        SQLLEN ind = 0;
        const SQLRETURN rc = SQLGetData(stmt, SQLUSMALLINT(column + 1), SQL_C_WCHAR, chunk.data(),
                                        SQLLEN(chunk.size() * sizeof(SQLWCHAR)), &ind);
        if (rc == SQL_NO_DATA)
            break;
        if (!SQL_SUCCEEDED(rc))
            return false;
        if (ind == SQL_NULL_DATA)
            break;
        const qsizetype capacity = qsizetype(chunk.size()) - 1;
        const qsizetype got =
            (ind == SQL_NO_TOTAL || ind / qsizetype(sizeof(SQLWCHAR)) > capacity) ? capacity : ind / qsizetype(sizeof(SQLWCHAR));
        value.append(fromWide(chunk.data(), got));
        if (rc == SQL_SUCCESS)
            break;
        // The rest is longer still: read it in larger pieces.
        if (ind != SQL_NO_TOTAL && chunk.size() < 1u << 20)
            chunk.resize(qMin<size_t>(size_t(ind / qsizetype(sizeof(SQLWCHAR))) + 2, size_t(1) << 20));
    }
    Column& c = columns[column];
    if (c.open)
        c.wanted = qMax(c.wanted, SQLULEN(value.size()));
    whole.insert(size_t(row) * columns.size() + column, value);
    return true;
}

bool DbReader::Impl::execute()
{
    SQLSetStmtAttr(stmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
    SQLSetStmtAttr(stmt, SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
    SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(sql.data()), SQLINTEGER(sql.size()));
    return SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA;
}

// A block holds a text longer than its bound cell. A forward-only cursor cannot go
// back over the block, and the driver does not offer SQLGetData inside a block of
// rows (SQL_GD_BLOCK), so the statement runs again without bound arrays: the rows
// already handed out are skipped and from the block on every row is read with
// SQLGetData, which brings each text whole whatever its declared width.
bool DbReader::Impl::restartRowByRow()
{
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    stmt = SQL_NULL_HSTMT;
    // The statement itself runs again, outside the cursor's transaction.
    endCursor();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
        stmt = SQL_NULL_HSTMT;
        throw errorFrom(SQL_HANDLE_DBC, dbc, driver);
    }
    if (!execute())
        throw error();
    blockMode = false;
    fetched = 0;
    position = 0;
    buffers.clear();
    narrowBuffers.clear();
    indicators.clear();
    for (long long skipped = 0; skipped < delivered; ++skipped) {
        SQLRETURN rc = SQLFetch(stmt);
        if (rc == SQL_NO_DATA)
            return false;
        if (!SQL_SUCCEEDED(rc))
            throw error();
    }
    return fetchRow();
}

bool DbReader::Impl::fetchRow()
{
    SQLRETURN rc = SQLFetch(stmt);
    if (rc == SQL_NO_DATA)
        return false;
    if (!SQL_SUCCEEDED(rc))
        throw error();
    row.resize(columns.size());
    for (size_t i = 0; i < columns.size(); ++i) {
        Cell& cell = row[i];
        const Column& c = columns[i];
        const SQLUSMALLINT n = SQLUSMALLINT(i + 1);
        SQLLEN ind = 0;
        cell.text.clear();
        if (c.kind == Kind::Number) {
            rc = SQLGetData(stmt, n, SQL_C_DOUBLE, &cell.number, sizeof(double), &ind);
        } else if (c.kind == Kind::DateTime) {
            rc = SQLGetData(stmt, n, SQL_C_TYPE_TIMESTAMP, &cell.ts, sizeof cell.ts, &ind);
        } else {
            SQLWCHAR chunk[4096];
            for (;;) {
                rc = SQLGetData(stmt, n, SQL_C_WCHAR, chunk, sizeof chunk, &ind);
                if (rc == SQL_NO_DATA)
                    break;
                if (!SQL_SUCCEEDED(rc) || ind == SQL_NULL_DATA)
                    break;
                const qsizetype capacity = qsizetype(sizeof chunk / sizeof(SQLWCHAR)) - 1;
                const qsizetype got = (ind == SQL_NO_TOTAL || ind / qsizetype(sizeof(SQLWCHAR)) > capacity)
                                          ? capacity
                                          : ind / qsizetype(sizeof(SQLWCHAR));
                cell.text.append(fromWide(chunk, got));
                if (rc == SQL_SUCCESS)
                    break;
            }
            if (rc == SQL_NO_DATA)
                rc = SQL_SUCCESS;
        }
        if (!SQL_SUCCEEDED(rc))
            throw error();
        cell.null = ind == SQL_NULL_DATA;
    }
    return true;
}

void DbReader::Impl::advance()
{
    if (eof)
        return;
    bool more;
    if (blockMode) {
        if (position + 1 < fetched) {
            ++position;
            more = true;
        } else {
            more = fetchBlock();
        }
    } else {
        more = fetchRow();
    }
    if (more) {
        ++delivered;
    } else {
        eof = true;
        release();
    }
}
