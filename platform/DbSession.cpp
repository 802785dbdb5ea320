#include "platform/DbSession.h"
#include "platform/DbSessionSeam.h"

#include <QHash>
#include <QMutex>
#include <QStringDecoder>
#include <QVector>

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <sys/stat.h>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the driver manager must use two-byte wide characters");

namespace {

std::function<void(const QString&)>& stepHook()
{
    static std::function<void(const QString&)> hook;
    return hook;
}

void beforeStep(const QString& step)
{
    if (stepHook())
        stepHook()(step);
}

// Text columns are bound at most this wide. A driver that fetches a cell of a block
// with SQLGetData (SQL_GD_BLOCK) gets a wider column, or one of unknown width, bound at
// kOpenStartChars, growing as its values need; with any other such a statement is read
// one row at a time with SQLGetData.
constexpr SQLULEN kMaxBoundChars = 4096;
// PostgreSQL's driver describes every computed text (a concatenation, UPPER, TO_CHAR, a
// literal) by its longest possible size, 8,190 characters, whatever it holds: such a
// column starts at this width.
constexpr SQLULEN kOpenStartChars = 256;
// Bound arrays of one block stay under this many bytes.
constexpr size_t kBlockBudgetBytes = 2 * 1024 * 1024;
constexpr SQLULEN kMaxBlockRows = 512;

// A long read through a server cursor (readLong) asks for its first row alone, which
// describes the result, then for a screen's first rows (kMaxBlockRows), then for a
// block of rows at a time: each answer fits the bound arrays whole, so that between
// two blocks nothing is left in the driver's hands.
constexpr SQLULEN kFirstCursorRows = 1;
// The blocks of a cursor hold up to this many rows, within the same bytes as any
// other read's. Each FETCH costs the server a statement (and the driver's savepoint
// around it) and both processes a round trip, a fixed cost that blocks of 512 rows
// made a large part of a whole read of short rows; a larger answer in one piece costs
// the driver more per row, so the blocks stay well short of the whole result.
constexpr SQLULEN kMaxCursorBlockRows = 4096;

SQLHENV sharedEnvironment()
{
    static SQLHENV env = [] {
        SQLHENV h = SQL_NULL_HENV;
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &h);
        SQLSetEnvAttr(h, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        return h;
    }();
    return env;
}

std::u16string toWide(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.utf16()), size_t(s.size()));
}

// A plain copy: the driver's text needs no byte-order detection.
QString fromWide(const SQLWCHAR* p, qsizetype chars)
{
    return QString(reinterpret_cast<const QChar*>(p), chars);
}

bool isLockState(const QString& state)
{
    // Serialisation failure, deadlock, time-outs, and PostgreSQL's "lock not available"
    // (a lock timeout or NOWAIT).
    return state == u"40001" || state == u"40P01" || state == u"HYT00" || state == u"HYT01" || state == u"55P03";
}

bool isConnectionState(const QString& state) { return IsConnectionLostState(state); }

// What the refusal tells beyond its text (see DbCause): a lost connection by its state;
// an embedded database file that takes no writes (the file or its folder read-only to
// the user) by SQLITE_READONLY and its extended codes; a server's read-only
// transaction, and a statement the server's user has no permission for, by their
// states.
DbCause causeOf(const QString& state, int native, bool sqlite)
{
    if (IsConnectionLostState(state))
        return DbCause::ConnectionLost;
    if (sqlite && (native & 0xff) == 8)
        return DbCause::ReadOnlyFile;
    if (!sqlite && state == u"25006")
        return DbCause::ReadOnlyServer;
    if (!sqlite && state == u"42501")
        return DbCause::PermissionDenied;
    return DbCause::None;
}

// What a connection refused as it opened met. PostgreSQL's driver gives every refusal
// the state 08001, whatever the server said: there the server's own words tell a
// password or user refused, or a database that is not there, from a server that was
// not reached. The embedded database's driver tells a file it cannot open (missing, or
// in a folder that is not there) by SQLITE_CANTOPEN.
DbCause openRefusalCause(const QString& state, int native, const QString& message, bool sqlite)
{
    const auto says = [&message](const char* words) { return message.contains(QLatin1String(words), Qt::CaseInsensitive); };
    // The driver manager tells a driver it has no registration or file for by IM002
    // and IM003, or, for a driver named by a file it cannot load, by its words.
    if (state == u"IM002" || state == u"IM003" || says("can't open lib") || says("data source name not found"))
        return DbCause::DriverMissing;
    if (state.startsWith(QLatin1String("28")) || says("password authentication failed") ||
        says("authentication failed for user") || says("no pg_hba.conf entry") ||
        (says("role \"") && says("does not exist")) || says("password is required") ||
        says("no password supplied"))
        return DbCause::LoginRefused;
    if (state == u"3D000" || (says("database \"") && says("does not exist")))
        return DbCause::DatabaseMissing;
    if (sqlite && ((native & 0xff) == 14 || says("unable to open database file")))
        return DbCause::DatabaseMissing;
    if (state.startsWith(QLatin1String("08")))
        return DbCause::ServerNotReached;
    return DbCause::OpenRefused;
}

// A connect string's value of `key` (without regard to case), its braces taken off;
// empty when it has none. Values in braces may hold ";".
QString connectStringValue(const QString& connectString, QLatin1String key)
{
    qsizetype i = 0;
    const qsizetype n = connectString.size();
    while (i < n) {
        const qsizetype eq = connectString.indexOf(u'=', i);
        if (eq < 0)
            break;
        const QString name = connectString.mid(i, eq - i).trimmed();
        qsizetype end;
        QString value;
        if (eq + 1 < n && connectString.at(eq + 1) == u'{') {
            const qsizetype close = connectString.indexOf(u'}', eq + 2);
            end = close < 0 ? n : close + 1;
            value = connectString.mid(eq + 2, (close < 0 ? n : close) - eq - 2);
            const qsizetype semi = connectString.indexOf(u';', end);
            end = semi < 0 ? n : semi;
        } else {
            const qsizetype semi = connectString.indexOf(u';', eq + 1);
            end = semi < 0 ? n : semi;
            value = connectString.mid(eq + 1, end - eq - 1).trimmed();
        }
        if (name.compare(key, Qt::CaseInsensitive) == 0)
            return value;
        i = end + 1;
    }
    return QString();
}

// The file the driver manager registers for the driver `description` (its attribute
// "Driver=/usr/lib/.../psqlodbcw.so"), or for the driver of the data source of that
// name; empty when it knows none. The manager keeps one enumeration per environment,
// which every thread's sessions share: one look-up at a time.
QString registeredDriverFile(const QString& description, bool dataSource)
{
    static QMutex enumerating;
    const QMutexLocker lock(&enumerating);
    const SQLHENV env = sharedEnvironment();
    SQLWCHAR name[256];
    SQLWCHAR attributes[2048];
    SQLSMALLINT nameLength = 0, attributesLength = 0;
    QString driver = description;
    if (dataSource) {
        driver.clear();
        for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
            if (!SQL_SUCCEEDED(SQLDataSourcesW(env, direction, name, 256, &nameLength, attributes, 2048,
                                               &attributesLength)))
                break;
            if (fromWide(name, qMin<SQLSMALLINT>(nameLength, 255)).compare(description, Qt::CaseInsensitive) == 0) {
                driver = fromWide(attributes, qMin<SQLSMALLINT>(attributesLength, 2047));
                break;
            }
        }
        if (driver.isEmpty())
            return QString();
    }
    QString file;
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;; direction = SQL_FETCH_NEXT) {
        if (!SQL_SUCCEEDED(
                SQLDriversW(env, direction, name, 256, &nameLength, attributes, 2048, &attributesLength)))
            break;
        if (fromWide(name, qMin<SQLSMALLINT>(nameLength, 255)).compare(driver, Qt::CaseInsensitive) != 0)
            continue;
        // Pairs "key=value", each ended by NUL.
        const QString pairs = fromWide(attributes, qMin<SQLSMALLINT>(attributesLength, 2047));
        for (const QString& pair : pairs.split(QChar(u'\0'), Qt::SkipEmptyParts))
            if (pair.startsWith(QLatin1String("Driver="), Qt::CaseInsensitive))
                file = pair.mid(7).trimmed();
        break;
    }
    return file;
}

// The driver a connect string names, as the driver gives its own name once connected:
// the file the driver manager registers for "Driver=" (or for the data source of
// "DSN="), without its folder; the name as written when the manager knows none. It is
// the source of an error met before the connection is made.
QString driverNamedBy(const QString& connectString)
{
    QString named = connectStringValue(connectString, QLatin1String("Driver"));
    const bool dataSource = named.isEmpty();
    if (dataSource)
        named = connectStringValue(connectString, QLatin1String("DSN"));
    if (named.isEmpty())
        return QString();
    QString file = named.contains(u'/') ? named : registeredDriverFile(named, dataSource);
    if (file.isEmpty())
        return named;
    return QFileInfo(file).fileName();
}

AppError errorFrom(SQLSMALLINT handleType, SQLHANDLE handle, const QString& driver)
{
    SQLWCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLWCHAR message[2048];
    SQLSMALLINT length = 0;
    QString firstState;
    int firstNative = 0;
    QString text;
    for (SQLSMALLINT i = 1;; ++i) {
        SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, state, &native, message,
                                      SQLSMALLINT(sizeof message / sizeof message[0]), &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        QString st = fromWide(state, 5);
        QString msg = fromWide(message, qMin<qsizetype>(length, 2047));
        if (i == 1) {
            firstState = st;
            firstNative = int(native);
            text = msg;
        }
    }
    if (firstState.isEmpty())
        return RuntimeError(ErrNo::OdbcCallFailed, QStringLiteral("ODBC ") + driver);
    const bool sqlite = driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    int number = MapDriverError(firstState, firstNative, text, sqlite);
    return AppError(number, text, QStringLiteral("ODBC ") + driver + QStringLiteral(" ") + firstState, firstState,
                    causeOf(firstState, firstNative, sqlite));
}

bool characterTypeIsUtf8()
{
    const char* set = nl_langinfo(CODESET);
    return set && (strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "UTF8") == 0);
}

// The thread's character type becomes UTF-8 when it is not (a workstation whose
// locale is "C" or a single-byte one), its other categories as they were. Only this
// thread changes: it is the one that runs the statements. True when the character type
// is UTF-8 in the end.
bool useUtf8CharacterType()
{
    if (characterTypeIsUtf8())
        return true;
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "pt_BR.UTF-8"}) {
        const locale_t base = duplocale(uselocale(locale_t(0)));
        if (base == locale_t(0))
            return false;
        // The new locale is the thread's for the rest of its life.
        if (const locale_t utf8 = newlocale(LC_CTYPE_MASK, name, base); utf8 != locale_t(0)) {
            uselocale(utf8);
            return characterTypeIsUtf8();
        }
        freelocale(base);
    }
    return false;
}

// Every session open in this process, for IsOpenDatabaseFile.
QList<const DbConnection*>& openSessions()
{
    static QList<const DbConnection*> sessions;
    return sessions;
}

// An exact decimal's text in its shortest form, as a binary number's text is given:
// "2.500" is "2.5", "7.000" is "7". Every digit that carries a value is kept.
QStringView shortestDecimal(QStringView t)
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

}  // namespace

int MapDriverError(const QString& sqlState, int nativeError, const QString& message, bool sqliteDriver)
{
    if (isLockState(sqlState))
        return ErrNo::RecordLocked;
    if (sqliteDriver) {
        // SQLITE_BUSY, SQLITE_LOCKED and their extended codes.
        const int primary = nativeError & 0xff;
        if (primary == 5 || primary == 6)
            return ErrNo::RecordLocked;
        if (primary == 19)
            return ErrNo::DeleteRefused;
    } else {
        // Resource busy / deadlock of the servers the ERP runs on.
        if (message.contains(QLatin1String("ORA-00054")) || message.contains(QLatin1String("ORA-00060")) ||
            message.contains(QLatin1String("ORA-30006")))
            return ErrNo::RecordLocked;
        if (message.contains(QLatin1String("ORA-02292")))
            return ErrNo::DeleteRefused;
    }
    if (sqlState.startsWith(QLatin1String("23")))
        return ErrNo::DeleteRefused;
    if (isConnectionState(sqlState) || nativeError == 0)
        return ErrNo::OdbcCallFailed;
    return nativeError;
}

struct DbConnection::Impl {
    SQLHDBC dbc = SQL_NULL_HDBC;
    QString driver;
    // The thread's character type is UTF-8: the driver carries the whole basic plane.
    bool utf8 = true;
    bool sqlite = false;
    // PostgreSQL's driver: a long read comes through a cursor of the server (readLong).
    bool postgres = false;
    // The long read whose cursor is open, in a transaction of its own; at most one.
    DbReader::Impl* cursorReader = nullptr;
    unsigned cursorSerial = 0;
    // The driver fetches a cell of the current block with SQLGetData.
    bool getDataInBlock = false;

    AppError error(SQLSMALLINT type, SQLHANDLE h) const { return errorFrom(type, h, driver); }
};

namespace {
std::optional<AppError> runOnFile(DbConnection::Impl& c, const char16_t* text);
}  // namespace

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
    SQLSMALLINT cType;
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
    default:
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

DbReader::DbReader() = default;
DbReader::DbReader(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
DbReader::DbReader(DbReader&&) noexcept = default;
DbReader& DbReader::operator=(DbReader&&) noexcept = default;
DbReader::~DbReader() = default;

bool DbReader::eof() const { return !d || d->eof; }

void DbReader::moveNext()
{
    if (eof())
        throw RuntimeError(ErrNo::NoCurrentRecord, QStringLiteral("DAO.Recordset"));
    d->advance();
}

void DbReader::close()
{
    if (d)
        d->release();
}

int DbReader::fieldCount() const { return d ? int(d->columns.size()) : 0; }
QString DbReader::fieldName(int column) const { return d->columns.at(size_t(column)).name; }
long long DbReader::rowNumber() const { return d ? d->delivered : 0; }

int DbReader::fieldIndex(QStringView name) const
{
    if (!d)
        return -1;
    return d->byName.value(name.toString().toUpper(), -1);
}

int DbReader::col(QStringView name) const
{
    int i = fieldIndex(name);
    if (i < 0)
        throw AppError(ErrNo::ItemNotFound, RuntimeErrorText(ErrNo::ItemNotFound) + u' ' + name.toString(),
                       QStringLiteral("DAO.Fields"));
    return i;
}

namespace {
void requireRow(const DbReader& r)
{
    if (r.eof())
        throw RuntimeError(ErrNo::NoCurrentRecord, QStringLiteral("DAO.Recordset"));
}

// The database holds wall-clock values. One that the workstation's clock skips (the
// midnight of a daylight-saving start, say) is still that date and time: it keeps its
// fields, at the offset in force before the skip, instead of becoming invalid and
// reading as NULL.
QDateTime wallClock(const QDate& date, const QTime& time)
{
    QDateTime local(date, time);
    if (local.isValid() || !date.isValid() || !time.isValid())
        return local;
    const int offsetBefore = QDateTime(date.addDays(-1), time).offsetFromUtc();
    return QDateTime(date, time, Qt::OffsetFromUTC, offsetBefore);
}

DbReader::WallClock timestampParts(const SQL_TIMESTAMP_STRUCT& ts)
{
    return {QDate(ts.year, ts.month, ts.day), QTime(ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000))};
}

QDateTime fromTimestamp(const SQL_TIMESTAMP_STRUCT& ts)
{
    const DbReader::WallClock parts = timestampParts(ts);
    return wallClock(parts.date, parts.time);
}

QString shortestText(double v)
{
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, res.ptr - buf);
}

double parseNumberText(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return 0.0;
    // A number column the driver hands over as text (a sum, say) comes here on every
    // row: the plain forms it writes are read straight from their digits. Whatever
    // that reading does not take whole goes the general way, which also decides what
    // is refused; where both take a text they give the same, correctly rounded, value.
    constexpr qsizetype kPlainLimit = 64;
    if (t.size() <= kPlainLimit && t.front() != u'+') {
        char ascii[kPlainLimit];
        qsizetype n = 0;
        for (; n < t.size(); ++n) {
            const char16_t ch = t[n].unicode();
            if (!((ch >= u'0' && ch <= u'9') || ch == u'.' || ch == u'-' || ch == u'+' || ch == u'e' || ch == u'E'))
                break;
            ascii[n] = char(ch);
        }
        double v = 0.0;
        if (n == t.size()) {
            const auto [end, ec] = std::from_chars(ascii, ascii + n, v);
            if (ec == std::errc() && end == ascii + n)
                return v;
        }
    }
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok)
        throw ConversionError(text.toString());
    return v;
}

// Julian day number of the embedded database to a local date-time, to the second.
DbReader::WallClock julianDayParts(double jd)
{
    const double days = std::floor(jd + 0.5);
    double seconds = std::round((jd + 0.5 - days) * 86400.0);
    qint64 dayNumber = qint64(days);
    if (seconds >= 86400.0) {
        seconds -= 86400.0;
        ++dayNumber;
    }
    return {QDate::fromJulianDay(dayNumber), QTime(0, 0).addSecs(int(seconds))};
}
}  // namespace

bool DbReader::isNull(int c) const
{
    // A fill asks on every cell: the bound cell of a row in hand first.
    if (d && !d->eof && d->blockMode && size_t(c) < d->columns.size()) [[likely]]
        return d->indicator(c) == SQL_NULL_DATA;
    requireRow(*this);
    if (d->blockMode)
        return d->indicator(c) == SQL_NULL_DATA;
    return d->row[size_t(c)].null;
}

QString DbReader::text(int c) const
{
    requireRow(*this);
    const Impl::Column& col = d->columns.at(size_t(c));
    if (d->blockMode && col.kind == Impl::Kind::Text) {
        // The common case first: a bound text cell.
        return d->boundText(c).toString();
    }
    if (isNull(c))
        return QString();
    if (!d->blockMode) {
        const Impl::Cell& cell = d->row[size_t(c)];
        if (col.kind == Impl::Kind::Number)
            return shortestText(cell.number);
        if (col.kind == Impl::Kind::DateTime)
            return fromTimestamp(cell.ts).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return col.numericText ? shortestDecimal(cell.text).toString() : cell.text;
    }
    const unsigned char* p = d->cell(c);
    if (col.kind == Impl::Kind::Number) {
        double v;
        std::memcpy(&v, p, sizeof v);
        return shortestText(v);
    }
    SQL_TIMESTAMP_STRUCT ts;
    std::memcpy(&ts, p, sizeof ts);
    return fromTimestamp(ts).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QStringView DbReader::textView(int c) const
{
    if (d && !d->eof && d->blockMode && size_t(c) < d->columns.size() && d->columns[size_t(c)].kind == Impl::Kind::Text)
        [[likely]]
        return d->boundText(c);
    requireRow(*this);
    const Impl::Column& col = d->columns.at(size_t(c));
    if (col.kind == Impl::Kind::Text) {
        if (d->blockMode)
            return d->boundText(c);
        const Impl::Cell& cell = d->row[size_t(c)];
        if (cell.null)
            return QStringView();
        return col.numericText ? shortestDecimal(cell.text) : QStringView(cell.text);
    }
    if (d->scratch.size() < d->columns.size())
        d->scratch.resize(d->columns.size());
    QString& kept = d->scratch[size_t(c)];
    kept = text(c);
    return kept;
}

double DbReader::number(int c) const
{
    requireRow(*this);
    const Impl::Column& col = d->columns.at(size_t(c));
    if (col.kind == Impl::Kind::Number) {
        if (!d->blockMode) {
            const Impl::Cell& cell = d->row[size_t(c)];
            return cell.null ? 0.0 : cell.number;
        }
        if (d->indicator(c) == SQL_NULL_DATA)
            return 0.0;
        double v;
        std::memcpy(&v, d->cell(c), sizeof v);
        return v;
    }
    if (isNull(c))
        return 0.0;
    if (col.kind == Impl::Kind::DateTime)
        throw ConversionError(text(c));
    // Read in place: a number column the driver gives as text is read on every row of a fill.
    return parseNumberText(textView(c));
}

DbReader::WallClock DbReader::wallClock(int c) const
{
    requireRow(*this);
    if (isNull(c))
        return {};
    const Impl::Column& col = d->columns.at(size_t(c));
    if (col.kind == Impl::Kind::DateTime) {
        SQL_TIMESTAMP_STRUCT ts;
        if (d->blockMode)
            std::memcpy(&ts, d->cell(c), sizeof ts);
        else
            ts = d->row[size_t(c)].ts;
        return timestampParts(ts);
    }
    if (col.kind == Impl::Kind::Number)
        return julianDayParts(number(c));
    const QString t = text(c).trimmed();
    const QDate date = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (date.isValid()) {
        if (t.size() == 10)
            return {date, QTime(0, 0)};
        const QTime time = QTime::fromString(t.mid(10), QStringLiteral(" HH:mm:ss"));
        if (time.isValid())
            return {date, time};
    }
    return julianDayParts(parseNumberText(t));
}

bool DbReader::stamp(int c, Stamp& out) const
{
    requireRow(*this);
    if (isNull(c) || d->columns.at(size_t(c)).kind != Impl::Kind::DateTime)
        return false;
    SQL_TIMESTAMP_STRUCT ts;
    if (d->blockMode)
        std::memcpy(&ts, d->cell(c), sizeof ts);
    else
        ts = d->row[size_t(c)].ts;
    // The same fields timestampParts makes its date and time of.
    out = {ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second, int(ts.fraction / 1000000)};
    return true;
}

QDateTime DbReader::dateTime(int c) const
{
    const WallClock parts = wallClock(c);
    if (!parts.date.isValid() && isNull(c))
        return QDateTime();
    return ::wallClock(parts.date, parts.time);
}

// ---------------------------------------------------------------------------

namespace {
std::function<void(const QString&)>& statementObserver()
{
    static std::function<void(const QString&)> observer;
    return observer;
}
std::atomic<long long> connectionCount{0};
}  // namespace

void StatementSeam::install(std::function<void(const QString& sql)> observer)
{
    statementObserver() = std::move(observer);
}

long long StatementSeam::connectionsOpened() { return connectionCount.load(); }

DbConnection::DbConnection() : d(std::make_unique<Impl>()) {}

DbConnection::~DbConnection() { close(); }

void DbConnection::open(const QString& connectString)
{
    close();
    connectString_ = connectString;
    d->utf8 = useUtf8CharacterType();
    // The errors of this attempt name its own driver, never an earlier attempt's.
    d->driver = driverNamedBy(connectString);
    SQLHENV env = sharedEnvironment();
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, env, &d->dbc)))
        throw RuntimeError(ErrNo::OdbcCallFailed, QStringLiteral("ODBC"));
    SQLSetConnectAttr(d->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(0), 0);
    std::u16string cs = toWide(connectString);
    SQLRETURN rc = SQLDriverConnectW(d->dbc, nullptr, reinterpret_cast<SQLWCHAR*>(cs.data()), SQL_NTS, nullptr, 0,
                                     nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // Refused as it opened: no connection was ever made, so none was lost.
        const AppError e = d->error(SQL_HANDLE_DBC, d->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
        d->dbc = SQL_NULL_HDBC;
        // The number is the driver's own code where no convention took it (SQLite's).
        throw e.withCause(openRefusalCause(e.sqlState(), e.number(), e.description(),
                                           d->driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive)));
    }
    SQLWCHAR name[256];
    SQLSMALLINT length = 0;
    if (SQL_SUCCEEDED(SQLGetInfoW(d->dbc, SQL_DRIVER_NAME, name, sizeof name, &length)))
        d->driver = fromWide(name, length / SQLSMALLINT(sizeof(SQLWCHAR)));
    // PostgreSQL's ANSI driver, which Debian registers beside the Unicode one, answers
    // every text read as wide characters with "Received an unsupported type from
    // Postgres.": refused at once, naming the driver that works.
    if (d->driver.startsWith(QLatin1String("psqlodbca"), Qt::CaseInsensitive)) {
        const QString driver = d->driver;
        SQLDisconnect(d->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
        d->dbc = SQL_NULL_HDBC;
        throw AppError(ErrNo::OdbcCallFailed,
                       QStringLiteral("O driver ODBC \"PostgreSQL ANSI\" (%1) não é suportado. Informe "
                                      "Driver={PostgreSQL Unicode} na string de conexão.")
                           .arg(driver),
                       QStringLiteral("ODBC ") + driver);
    }
    d->sqlite = d->driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    d->postgres = d->driver.startsWith(QLatin1String("psqlodbc"), Qt::CaseInsensitive);
    numberDigits_ = d->sqlite ? 15 : kEveryDigit;
    SQLUINTEGER getData = 0;
    d->getDataInBlock = SQL_SUCCEEDED(SQLGetInfoW(d->dbc, SQL_GETDATA_EXTENSIONS, &getData, sizeof getData, nullptr)) &&
                        (getData & SQL_GD_BLOCK) && (getData & SQL_GD_BOUND);
    if (d->sqlite) {
        if (std::optional<AppError> refused = runOnFile(*d, kForeignKeysPragma)) {
            SQLDisconnect(d->dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
            d->dbc = SQL_NULL_HDBC;
            throw *refused;
        }
        // A tuning only: a file that refuses it is read as well with the default cache.
        runOnFile(*d, kFileCachePragma);
        // The file as the database itself resolved it.
        try {
            DbReader files = readStatement(QStringLiteral("PRAGMA database_list"));
            for (; !files.eof(); files.moveNext())
                if (files.text(u"name") == u"main")
                    databaseFile_ = QDir::cleanPath(files.text(u"file"));
        } catch (const AppError&) {
        }
    }
    openSessions().append(this);
    ++connectionCount;
}

void DbConnection::close()
{
    lost_.reset();
    openSessions().removeAll(this);
    databaseFile_.clear();
    numberDigits_ = kEveryDigit;
    if (d->dbc == SQL_NULL_HDBC)
        return;
    endCursorRead();
    if (inTransaction_) {
        if (d->sqlite)
            runOnFile(*d, u"ROLLBACK TRANSACTION");
        else
            SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
        inTransaction_ = false;
    }
    SQLDisconnect(d->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
    d->dbc = SQL_NULL_HDBC;
}

bool DbConnection::isOpen() const { return d->dbc != SQL_NULL_HDBC; }

QString DbConnection::driverName() const { return d->driver; }

namespace {
SQLHSTMT newStatement(DbConnection::Impl& c)
{
    if (c.dbc == SQL_NULL_HDBC)
        throw AppError(ErrNo::OdbcCallFailed, QStringLiteral("O banco de dados não está aberto."),
                       QStringLiteral("ODBC"));
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, c.dbc, &stmt)))
        throw c.error(SQL_HANDLE_DBC, c.dbc);
    return stmt;
}

// A transaction's own statement on the embedded database; its error when it fails.
// The file's transactions begin and end through statements, never through the
// driver's commit mode: the driver ends the statement it is stepping whenever that
// mode changes or it ends a transaction, which would end a read still open on the
// connection (a grid's fill that writes as it goes) after the rows in hand. SQLite
// itself lets a read go on through a commit or a rollback on its connection.
std::optional<AppError> runOnFile(DbConnection::Impl& c, const char16_t* text)
{
    const SQLHSTMT stmt = newStatement(c);
    std::u16string sql(text);
    const SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(sql.data()), SQLINTEGER(sql.size()));
    std::optional<AppError> failure;
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA)
        failure = c.error(SQL_HANDLE_STMT, stmt);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return failure;
}
}  // namespace

void DbConnection::noteFailure(const AppError& e)
{
    if (inTransaction_ && !failedStatement_)
        failedStatement_ = e;
    if (e.isConnectionLost() && !lost_)
        lost_ = e;
}

void DbConnection::refuseWhenLost() const
{
    if (lost_)
        throw *lost_;
}

DbReader DbConnection::read(const QString& sql)
{
    refuseWhenLost();
    beforeStep(sql);
    if (statementObserver())
        statementObserver()(sql);
    return sendRead(sql, false);
}

namespace {
// A statement a server cursor can read: a SELECT (or WITH ... SELECT) that locks no row,
// since its locks would last as long as the cursor's transaction.
bool cursorReadable(const QString& sql)
{
    const QStringView t = QStringView(sql).trimmed();
    if (!t.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) &&
        !t.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive))
        return false;
    for (const char* locking : {"FOR UPDATE", "FOR SHARE", "KEY SHARE", "NOWAIT", "SKIP LOCKED"})
        if (t.contains(QLatin1String(locking), Qt::CaseInsensitive))
            return false;
    return true;
}
}  // namespace

DbReader DbConnection::readLong(const QString& sql)
{
    refuseWhenLost();
    beforeStep(sql);
    if (statementObserver())
        statementObserver()(sql);
    return sendRead(sql, true);
}

DbReader DbConnection::readPresent(const QString& sql)
{
    refuseWhenLost();
    beforeStep(sql);
    if (statementObserver())
        statementObserver()(sql);
    // The server fixes its clock for a transaction when it begins: inside the cursor's
    // transaction the read would give the time the long read began.
    endCursorRead();
    return sendRead(sql, false);
}

DbReader DbConnection::sendRead(const QString& sql, bool mayUseCursor)
{
    const bool mayReopen = std::exchange(reopenAtNextRead_, false);
    for (bool again = false;; again = true) {
        const bool inBlocks =
            mayUseCursor && d->postgres && !inTransaction_ && !d->cursorReader && cursorReadable(sql);
        try {
            return readStatement(sql, inBlocks);
        } catch (const AppError& e) {
            // A connection kept idle that the server ended meanwhile (its idle time-out,
            // an administrator's command): nothing was read on it since, so it is opened
            // anew and the read sent once more. A server that cannot be reached again
            // leaves the loss to be reported.
            if (!again && mayReopen && e.isConnectionLost() && !inTransaction_ && reopen())
                continue;
            noteFailure(e);
            throw;
        }
    }
}

bool DbConnection::reopen()
{
    const QString connectString = connectString_;
    try {
        open(connectString);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

void DbConnection::endCursorRead()
{
    if (d->cursorReader)
        d->cursorReader->drainCursor();
}

void DbConnection::refuseUncarried(const QString& sql) const
{
    const QString character = CharacterNotCarried(sql, d->utf8);
    if (character.isEmpty())
        return;
    throw AppError(ErrNo::TextNotCarried,
                   QStringLiteral("O caractere \"") + character +
                       QStringLiteral("\" não pode ser enviado ao banco de dados."),
                   QStringLiteral("ODBC ") + d->driver);
}

DbReader DbConnection::readStatement(const QString& sql, bool inBlocks)
{
    refuseUncarried(sql);
    auto r = std::make_unique<DbReader::Impl>();
    r->driver = d->driver;
    r->sqlite = d->sqlite;
    r->getDataInBlock = d->getDataInBlock;
    // PostgreSQL's driver keeps its rows as UTF-8, and hands them over as they are
    // when the statements' thread takes its characters as UTF-8.
    r->narrowTexts = d->postgres && d->utf8;
    r->stmt = newStatement(*d);
    r->dbc = d->dbc;
    r->sql = toWide(sql);
    if (inBlocks && !SQL_SUCCEEDED(SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT,
                                                     reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0)))
        inBlocks = false;
    if (inBlocks) {
        // The cursor's transaction: a read inside it sees what each of its statements
        // would see outside (each takes its own snapshot), and it ends with the read.
        r->cursorHost = d.get();
        d->cursorReader = r.get();
        r->cursorName = u"qx_rows_" + toWide(QString::number(++d->cursorSerial));
        SQLSetStmtAttr(r->stmt, SQL_ATTR_CURSOR_TYPE, reinterpret_cast<SQLPOINTER>(SQL_CURSOR_FORWARD_ONLY), 0);
        SQLSetStmtAttr(r->stmt, SQL_ATTR_CONCURRENCY, reinterpret_cast<SQLPOINTER>(SQL_CONCUR_READ_ONLY), 0);
        if (r->runStatement(u"DECLARE " + r->cursorName + u" NO SCROLL CURSOR FOR " + r->sql)) {
            r->fetchCursor(kFirstCursorRows);
        } else {
            // What the server's cursor cannot take (a WITH that writes, say) is read as
            // any other read, which also raises the statement's own error.
            r->endCursor();
            if (!r->execute())
                throw r->error();
        }
    } else if (!r->execute()) {
        throw r->error();
    }
    r->describe();
    r->eof = r->columns.empty();
    if (!r->eof) {
        if (r->blockMode)
            r->bindBlock();
        bool any = r->blockMode ? r->fetchBlock() : r->fetchRow();
        if (any)
            r->delivered = 1;
        else
            r->release();
    } else {
        r->release();
    }
    return DbReader(std::move(r));
}

long long DbConnection::execute(const QString& sql)
{
    refuseWhenLost();
    beforeStep(sql);
    if (statementObserver())
        statementObserver()(sql);
    try {
        refuseUncarried(sql);
    } catch (const AppError& e) {
        noteFailure(e);
        throw;
    }
    endCursorRead();
    SQLHSTMT stmt = newStatement(*d);
    std::u16string text = toWide(sql);
    SQLRETURN rc = SQLExecDirectW(stmt, reinterpret_cast<SQLWCHAR*>(text.data()), SQLINTEGER(text.size()));
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        AppError e = d->error(SQL_HANDLE_STMT, stmt);
        SQLFreeHandle(SQL_HANDLE_STMT, stmt);
        noteFailure(e);
        throw e;
    }
    SQLLEN rows = 0;
    if (rc != SQL_NO_DATA)
        SQLRowCount(stmt, &rows);
    SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    return rows < 0 ? 0 : rows;
}

void DbConnection::beginTrans()
{
    refuseWhenLost();
    beforeStep(QStringLiteral("BEGIN"));
    if (d->dbc == SQL_NULL_HDBC)
        throw AppError(ErrNo::OdbcCallFailed, QStringLiteral("O banco de dados não está aberto."),
                       QStringLiteral("ODBC"));
    endCursorRead();
    if (d->sqlite) {
        if (const std::optional<AppError> e = runOnFile(*d, u"BEGIN TRANSACTION")) {
            noteFailure(*e);
            throw *e;
        }
    } else if (!SQL_SUCCEEDED(SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT,
                                                reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), 0))) {
        const AppError e = d->error(SQL_HANDLE_DBC, d->dbc);
        noteFailure(e);
        throw e;
    }
    inTransaction_ = true;
    failedStatement_.reset();
}

void DbConnection::commitTrans()
{
    if (!inTransaction_)
        return;
    beforeStep(QStringLiteral("COMMIT"));
    std::optional<AppError> refused;
    if (d->sqlite)
        refused = runOnFile(*d, u"COMMIT TRANSACTION");
    else if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_COMMIT)))
        refused = d->error(SQL_HANDLE_DBC, d->dbc);
    if (refused) {
        // A commit the server refused (busy, a deferred constraint) must not leave the
        // transaction open, and the rollback that ends it must not hide why it failed.
        const AppError e = failedStatement_ ? *failedStatement_ : *refused;
        failedStatement_ = e;
        if (e.isConnectionLost() && !lost_)
            lost_ = e;
        rollback();
        throw e;
    }
    inTransaction_ = false;
    failedStatement_.reset();
    if (!d->sqlite)
        SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
}

void DbConnection::rollback()
{
    if (!inTransaction_ || d->dbc == SQL_NULL_HDBC)
        return;
    // After a failed statement the server may have given the transaction up already
    // ("no transaction is active"): the statement's error is the one that counts.
    const bool afterFailure = failedStatement_.has_value();
    std::optional<AppError> refused;
    if (d->sqlite) {
        refused = runOnFile(*d, u"ROLLBACK TRANSACTION");
        // The embedded database rolls a transaction back by itself when some statements
        // fail (a read-only or full disk, OR ROLLBACK), and then has none to roll back:
        // the transaction is over all the same.
        if (refused && refused->description().contains(QLatin1String("no transaction is active")))
            refused.reset();
    } else if (!SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK))) {
        refused = d->error(SQL_HANDLE_DBC, d->dbc);
    }
    if (afterFailure)
        refused.reset();
    inTransaction_ = false;
    failedStatement_.reset();
    if (!d->sqlite)
        SQLSetConnectAttr(d->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), 0);
    if (refused)
        throw *refused;
}

void DbSessionSeam::beforeStep(std::function<void(const QString& step)> hook) { stepHook() = std::move(hook); }

QString CharacterNotCarried(QStringView sql, bool utf8)
{
    const auto shown = [](char16_t c) {
        return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    };
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const char16_t c = sql[i].unicode();
        if (c < 0x80 && c != 0)
            continue;
        if (QChar::isHighSurrogate(c) && i + 1 < sql.size() && sql[i + 1].isLowSurrogate())
            return sql.mid(i, 2).toString();
        if (c == 0 || QChar::isSurrogate(c))
            return shown(c);
        if (!utf8)
            return QString(QChar(c));
    }
    return QString();
}

namespace {
// The same file: the same inode when both exist, else the same absolute path, the
// folder's links resolved.
bool sameFile(const QString& a, const QString& b)
{
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    const auto resolved = [](const QString& path) {
        const QFileInfo info(path);
        const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        return (folder.isEmpty() ? info.absolutePath() : folder) + u'/' + info.fileName();
    };
    return resolved(a) == resolved(b);
}
}  // namespace

bool IsOpenDatabaseFile(const QString& path)
{
    if (path.trimmed().isEmpty())
        return false;
    for (const DbConnection* session : openSessions()) {
        const QString& file = session->databaseFile();
        if (file.isEmpty())
            continue;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"})
            if (sameFile(path, file + QLatin1String(suffix)))
                return true;
    }
    return false;
}

Notice DatabaseFileTargetRefusal(const QString& path)
{
    return Refusal(QStringLiteral("O arquivo ") + path +
                   QStringLiteral(" é o banco de dados em uso e não pode ser gravado. "
                                  "Informe outro nome de arquivo."));
}
