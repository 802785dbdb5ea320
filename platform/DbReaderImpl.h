#pragma once
// The block reader behind DbReader, shared by the parts of the session that make it
// (DbConnection.cpp runs the statement and hands the reader its first block), fetch its
// rows (DbBlockReader.cpp), bring them through a server cursor (DbServerCursor.cpp) and
// read its cells (DbReader.cpp). A result is read a block of rows at a time into bound
// arrays, one per column, or row by row with SQLGetData where a block cannot hold a
// column; a text is never handed back cut.
#include "platform/DbDriverError.h"
#include "platform/DbOdbc.h"
#include "platform/DbSession.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// Text columns are bound at most this wide. A driver that fetches a cell of a block
// with SQLGetData (SQL_GD_BLOCK) gets a wider column, or one of unknown width, bound at
// kOpenStartChars, growing as its values need; with any other such a statement is read
// one row at a time with SQLGetData.
inline constexpr SQLULEN kMaxBoundChars = 4096;
// PostgreSQL's driver describes every computed text (a concatenation, UPPER, TO_CHAR, a
// literal) by its longest possible size, 8,190 characters, whatever it holds: such a
// column starts at this width.
inline constexpr SQLULEN kOpenStartChars = 256;
// Bound arrays of one block stay under this many bytes.
inline constexpr size_t kBlockBudgetBytes = 2 * 1024 * 1024;
inline constexpr SQLULEN kMaxBlockRows = 512;

// A long read through a server cursor (readLong) asks for its first row alone, which
// describes the result, then for a screen's first rows (kMaxBlockRows), then for a
// block of rows at a time: each answer fits the bound arrays whole, so that between
// two blocks nothing is left in the driver's hands.
inline constexpr SQLULEN kFirstCursorRows = 1;
// The blocks of a cursor hold up to this many rows, within the same bytes as any
// other read's. Each FETCH costs the server a statement (and the driver's savepoint
// around it) and both processes a round trip, a fixed cost that blocks of 512 rows
// made a large part of a whole read of short rows; a larger answer in one piece costs
// the driver more per row, so the blocks stay well short of the whole result.
inline constexpr SQLULEN kMaxCursorBlockRows = 4096;

// An exact decimal's text in its shortest form, as a binary number's text is given:
// "2.500" is "2.5", "7.000" is "7". Every digit that carries a value is kept.
inline QStringView shortestDecimal(QStringView t)
{
    // One pass over the few characters: every numeric cell of a result comes here.
    bool point = false;
    for (const QChar c : t) {
        if (c == u'e' || c == u'E')
            return t;
        point = point || c == u'.';
    }
    if (!point)
        return t;
    qsizetype n = t.size();
    while (n > 0 && t[n - 1] == u'0')
        --n;
    if (n > 0 && t[n - 1] == u'.')
        --n;
    t = t.left(n);
    if (t.isEmpty() || t == u"-")
        return u"0";
    return t;
}

struct DbReader::Impl {
    enum class Kind : unsigned char { Text, Number, DateTime };

    struct Column {
        QString name;
        Kind kind = Kind::Text;
        SQLULEN chars = 0;   // text: bound width in characters
        bool numericText = false;  // exact decimals read as text
        // Bound as narrow characters and widened after each fetch (see widenNarrowColumns),
        // a cell of up to `narrowBytes` bytes.
        bool narrow = false;
        SQLULEN narrowBytes = 0;
        // Bound narrower than the driver describes it (see kOpenStartChars): a longer value
        // is fetched whole with SQLGetData and the width grows to `wanted` for the next block.
        bool open = false;
        SQLULEN wanted = 0;
        size_t width = 0;    // bytes of one bound cell
    };

    SQLHSTMT stmt = SQL_NULL_HSTMT;
    QString driver;
    bool sqlite = false;
    bool getDataInBlock = false;
    // Texts fetched as UTF-8 (see describe).
    bool narrowTexts = false;
    // What it takes to run the statement again row by row (see fetchBlock).
    SQLHDBC dbc = SQL_NULL_HDBC;
    std::u16string sql;
    std::vector<Column> columns;
    QHash<QString, int> byName;  // upper-cased name -> index
    bool eof = true;
    bool blockMode = true;
    long long delivered = 0;

    // Block mode: column-wise bound arrays.
    SQLULEN blockRows = 1;
    SQLULEN fetched = 0;
    SQLULEN position = 0;  // index of the current row in the block
    // Left unwritten until the driver fetches into them: a cell is read only where its
    // indicator says the driver wrote it. A block's arrays run to megabytes, and a
    // small result (a name looked up, the file of a connection) would otherwise pay
    // for clearing, and faulting in, all of them.
    std::vector<std::unique_ptr<unsigned char[]>> buffers;
    std::vector<std::vector<SQLLEN>> indicators;
    // The arrays the driver fetches narrow columns into; empty for the others.
    std::vector<std::unique_ptr<char[]>> narrowBuffers;
    std::vector<SQLUSMALLINT> rowStatus;
    // Values of the current block longer than their bound cells, fetched whole: by
    // row * column count + column.
    QHash<size_t, QString> whole;

    // Row mode: the current row read with SQLGetData.
    struct Cell {
        bool null = true;
        QString text;
        double number = 0;
        SQL_TIMESTAMP_STRUCT ts{};
    };
    std::vector<Cell> row;
    // textView's own copy of a cell that has no text in place (numbers, date-times).
    std::vector<QString> scratch;

    // A long read through a server cursor (readLong): the connection whose transaction
    // holds the cursor (null when there is none, or once the rest was taken in), the
    // FETCH that brings the next block, and the rows the last one asked for and brought.
    DbConnection::Impl* cursorHost = nullptr;
    std::u16string cursorName;
    SQLULEN batchAsked = 0;
    SQLULEN batchBrought = 0;
    // The rest of the rows taken in at once by a write meanwhile, and the error that
    // taking met, raised at the next block.
    std::optional<AppError> drainFailure;

    ~Impl() { release(); }
    void release()
    {
        if (stmt != SQL_NULL_HSTMT) {
            SQLFreeHandle(SQL_HANDLE_STMT, stmt);
            stmt = SQL_NULL_HSTMT;
        }
        endCursor();
        eof = true;
    }
    bool runStatement(const std::u16string& text);
    void fetchCursor(SQLULEN rows);
    void drainCursor();
    void endCursor();
    AppError error() const { return errorFrom(SQL_HANDLE_STMT, stmt, driver); }

    void describe();
    void bindBlock();
    void bindColumn(size_t i);
    void widenOpenColumns();
    bool fetchBlock();
    void widenNarrowColumns();
    bool fetchWhole(size_t column, SQLULEN row);
    bool fetchRow();
    bool execute();
    bool restartRowByRow();
    void advance();

    SQLLEN indicator(int c) const { return indicators[size_t(c)][position]; }
    const unsigned char* cell(int c) const { return buffers[size_t(c)].get() + columns[size_t(c)].width * position; }
    // The bound text cell of the current row in place, or the whole value when the cell
    // could not hold it. NULL is a null view.
    QStringView boundText(int c) const
    {
        const SQLLEN bytes = indicator(c);
        if (bytes == SQL_NULL_DATA)
            return QStringView();
        const Column& col = columns[size_t(c)];
        QStringView t;
        if (bytes >= 0 && bytes <= SQLLEN(col.chars * sizeof(SQLWCHAR)))
            t = QStringView(reinterpret_cast<const QChar*>(cell(c)), qsizetype(bytes / SQLLEN(sizeof(SQLWCHAR))));
        else if (const auto it = whole.constFind(position * columns.size() + size_t(c)); it != whole.cend())
            t = *it;
        return col.numericText ? shortestDecimal(t) : t;
    }
};
