// The connection of the database session: its opening on a connect string as given (the
// statements' thread taking its characters as UTF-8 first; a refusal says what the
// opening met and names the driver the connect string names), the reads and the
// statements sent on it, its transactions, and the rules of a lost connection: once a
// step finds it gone, every later step raises that loss again without a call to the
// driver, but for a connection kept idle, which is opened anew for its next read. Every
// statement's text is checked to be carried whole (CharacterNotCarried) and heard by
// the test seams before it is sent.
#include "platform/ConnectString.h"
#include "platform/DbConnectionImpl.h"
#include "platform/DbOpenFiles.h"
#include "platform/DbReaderImpl.h"
#include "platform/DbSessionSeam.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>

#include <atomic>
#include <functional>
#include <utility>

#include <langinfo.h>
#include <locale.h>
#include <string.h>
#include <strings.h>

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

std::function<void(const QString&)>& statementObserver()
{
    static std::function<void(const QString&)> observer;
    return observer;
}
std::atomic<long long> connectionCount{0};

bool characterTypeIsUtf8()
{
    const char* set = nl_langinfo(CODESET);
    return set && (strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "UTF8") == 0);
}

// The thread's locale of `category` is "C".
bool categoryIsPlain(int category)
{
    const char* name = nl_langinfo(_NL_LOCALE_NAME(category));
    return name && (strcmp(name, "C") == 0 || strcmp(name, "POSIX") == 0);
}

// The locale of the thread that runs the statements, as the drivers must see it
// whatever the workstation's: the character type UTF-8 (the driver manager converts
// every statement into its character set; a workstation whose locale is "C" or a
// single-byte one has another), numbers, amounts and times in the plain "C" forms.
// PostgreSQL's driver writes an exact decimal it hands over as text with the numeric
// category's decimal mark ("3000,000" on a Portuguese or German desktop) and reads a
// number with it: no value that crosses a driver may take the desktop's forms. The
// other categories (the messages' language, the collation) stay the workstation's.
// Only this thread changes: it is the one that runs the statements, and the new
// locale is its own for the rest of its life, freed as the thread ends (a worker that
// opens a connection of its own would otherwise leave one behind). True when the
// character type is UTF-8 in the end.
struct ThreadLocale {
    locale_t own = locale_t(0);
    ~ThreadLocale()
    {
        if (own == locale_t(0))
            return;
        // The locale in use cannot be freed: the thread takes the process's back first.
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(own);
    }
};
thread_local ThreadLocale threadLocale;

bool useUtf8CharacterType()
{
    if (categoryIsPlain(LC_NUMERIC) && categoryIsPlain(LC_TIME) && categoryIsPlain(LC_MONETARY) &&
        characterTypeIsUtf8())
        return true;
    // Made once per thread: a thread whose locale was changed again since (set back by
    // the code that called it) takes the one it made, which no caller may have freed.
    if (threadLocale.own != locale_t(0)) {
        uselocale(threadLocale.own);
        return characterTypeIsUtf8();
    }
    const locale_t base = duplocale(uselocale(locale_t(0)));
    if (base == locale_t(0))
        return characterTypeIsUtf8();
    // On failure newlocale leaves its base as it was, still to be freed.
    locale_t made = newlocale(LC_NUMERIC_MASK | LC_TIME_MASK | LC_MONETARY_MASK, "C", base);
    if (made == locale_t(0)) {
        freelocale(base);
        return characterTypeIsUtf8();
    }
    const auto utf8 = [](locale_t l) {
        const char* set = nl_langinfo_l(CODESET, l);
        return set && (strcasecmp(set, "UTF-8") == 0 || strcasecmp(set, "UTF8") == 0);
    };
    for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8", "pt_BR.UTF-8"}) {
        if (utf8(made))
            break;
        if (const locale_t withUtf8 = newlocale(LC_CTYPE_MASK, name, made); withUtf8 != locale_t(0))
            made = withUtf8;
    }
    uselocale(made);
    threadLocale.own = made;
    return characterTypeIsUtf8();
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
    bool dataSource = false;
    const QString named = ConnectStringDriverName(connectString, &dataSource);
    if (named.isEmpty())
        return QString();
    QString file = named.contains(u'/') ? named : registeredDriverFile(named, dataSource);
    if (file.isEmpty())
        return named;
    return QFileInfo(file).fileName();
}

// What the embedded database's connect string names as its file, looked at on the
// workstation: the driver says the same of a file that is not there, of a folder and of
// a file this user may not read.
NamedFile namedDatabaseFile(const QString& connectString)
{
    const QFileInfo file(EmbeddedDriverValue(connectString, QLatin1String("Database")));
    if (file.filePath().isEmpty() || !file.exists())
        return NamedFile::Missing;
    return file.isDir() ? NamedFile::Folder : NamedFile::File;
}

std::optional<AppError> runOwnStatement(DbConnection::Impl& c, const char16_t* text);

// The statement a session on a PostgreSQL server runs as it opens, so that the server
// watches the session as the program watches the server: a workstation that loses its
// link in the middle of a transaction would otherwise hold its locks until the server's
// own keepalives, the operating system's (two hours), end the session. It sets the
// session's tcp_keepalives_idle, tcp_keepalives_interval, tcp_keepalives_count and
// tcp_user_timeout to the client's values (ConnectString.h), each only where the
// server's own setting is its default, the one nobody set (pg_settings.source is
// "default"): a value an administrator set anywhere (the server's configuration file or
// command line, ALTER SYSTEM, ALTER DATABASE or ROLE ... SET) or the connect string set
// (options=, ConnSettings) is kept, even 0. Every one of these a user may set; a server
// whose system has no such socket option refuses a value other than 0 (tcp_user_timeout
// on Windows, say), and a server too old to know one has no row for it: each is set on
// its own, a refusal passing it over. One statement at the opening, which the driver
// commits as it ends (a session opens committing each statement), so no transaction is
// left open: a session where it fails as a whole (a server without PL/pgSQL, or one
// whose use is not granted to the user) opens all the same, with the server's own
// settings.
QString serverKeepalivesStatement()
{
    return QStringLiteral("DO $keepalives$ DECLARE wanted RECORD; BEGIN "
                          "FOR wanted IN SELECT s.name, v.setting FROM pg_catalog.pg_settings s JOIN (VALUES "
                          "('tcp_keepalives_idle', %1), ('tcp_keepalives_interval', %2), "
                          "('tcp_keepalives_count', %3), ('tcp_user_timeout', %4)) "
                          "AS v (name, setting) ON v.name = s.name WHERE s.source = 'default' LOOP "
                          "BEGIN PERFORM pg_catalog.set_config(wanted.name, wanted.setting::text, false); "
                          "EXCEPTION WHEN OTHERS THEN NULL; END; END LOOP; END $keepalives$")
        .arg(kKeepaliveIdleSeconds)
        .arg(kKeepaliveIntervalSeconds)
        .arg(kKeepaliveCount)
        .arg(kUserTimeoutMilliseconds);
}

// The refusal of an embedded database's connection whose foreign keys stay off: opened,
// it would let a delete through that the file's keys forbid.
AppError foreignKeysOffRefusal(const QString& driver)
{
    return AppError(ErrNo::OdbcCallFailed,
                    QStringLiteral("O driver ODBC (%1) não verifica as chaves estrangeiras do Banco de Dados: "
                                   "PRAGMA foreign_keys continua desligado nesta conexão. Use um driver e uma "
                                   "biblioteca SQLite que verifiquem chaves estrangeiras.")
                        .arg(driver),
                    QStringLiteral("ODBC ") + driver, QString(), DbCause::OpenRefused);
}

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
    const bool embedded = d->driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    // A server that accepts and never answers, or a link whose packets stop arriving,
    // would hold the program inside the driver without end: the waits are bounded
    // (WithNetworkTimeouts). The embedded file waits for no network.
    const bool postgres = d->driver.startsWith(QLatin1String("psqlodbc"), Qt::CaseInsensitive);
    const SQLULEN loginSeconds = embedded || postgres ? 0 : kLoginTimeoutSeconds;
    SQLSetConnectAttr(d->dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(loginSeconds), 0);
    std::u16string cs = toWide(embedded   ? WithoutCreatingFiles(connectString, true)
                               : postgres ? WithNetworkTimeouts(connectString)
                                          : connectString);
    SQLRETURN rc = SQLDriverConnectW(d->dbc, nullptr, reinterpret_cast<SQLWCHAR*>(cs.data()), SQL_NTS, nullptr, 0,
                                     nullptr, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(rc)) {
        // Refused as it opened: no connection was ever made, so none was lost.
        const AppError e = d->error(SQL_HANDLE_DBC, d->dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
        d->dbc = SQL_NULL_HDBC;
        // A connect string the manager could only misread is told as that, whatever the
        // misreading met. The manager's words may repeat a value of the connect string:
        // its passwords are hidden there, the rest of the words kept as they came.
        const DbCause cause =
            IsMisreadConnectString(connectString)
                ? DbCause::OpenRefused
                : openRefusalCause(e.sqlState(), e.driverCode(), e.description(), embedded,
                                   embedded ? namedDatabaseFile(connectString) : NamedFile::Missing);
        throw AppError(e.number(), WithoutSecrets(e.description(), connectString),
                       WithoutSecrets(e.source(), connectString), e.sqlState(), cause, e.driverCode());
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
                       QStringLiteral("ODBC ") + driver, QString(), DbCause::OpenRefused);
    }
    d->sqlite = d->driver.contains(QLatin1String("sqlite"), Qt::CaseInsensitive);
    d->postgres = d->driver.startsWith(QLatin1String("psqlodbc"), Qt::CaseInsensitive);
    if (d->postgres) {
        // Its failure leaves the server's own settings: nothing to tell.
        const std::u16string keepalives = serverKeepalivesStatement().toStdU16String();
        runOwnStatement(*d, keepalives.c_str());
    }
    numberDigits_ = d->sqlite ? 15 : kEveryDigit;
    SQLUINTEGER getData = 0;
    d->getDataInBlock = SQL_SUCCEEDED(SQLGetInfoW(d->dbc, SQL_GETDATA_EXTENSIONS, &getData, sizeof getData, nullptr)) &&
                        (getData & SQL_GD_BLOCK) && (getData & SQL_GD_BOUND);
    if (d->sqlite) {
        // A driver or an SQLite built without foreign keys (or a host that forbids the
        // setting) takes the pragma without a word and then checks none: read back, the
        // setting must hold, or a delete of a row others still reference would go
        // through on this connection.
        const auto keysLeftOff = [this]() -> std::optional<AppError> {
            try {
                const DbReader keys = readStatement(QStringLiteral("PRAGMA foreign_keys"));
                if (!keys.eof() && keys.text(0).trimmed() == u"1")
                    return std::nullopt;
            } catch (const AppError& e) {
                return e;
            }
            return foreignKeysOffRefusal(d->driver);
        };
        std::optional<AppError> refused = runOwnStatement(*d, kForeignKeysPragma);
        if (!refused)
            refused = keysLeftOff();
        if (refused) {
            SQLDisconnect(d->dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
            d->dbc = SQL_NULL_HDBC;
            throw *refused;
        }
        // A tuning only: a file that refuses it is read as well with the default cache.
        runOwnStatement(*d, kFileCachePragma);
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
        if (d->sqlite && !std::exchange(fileBeginPending_, false))
            runOwnStatement(*d, u"ROLLBACK TRANSACTION");
        else
            SQLEndTran(SQL_HANDLE_DBC, d->dbc, SQL_ROLLBACK);
        inTransaction_ = false;
    }
    SQLDisconnect(d->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, d->dbc);
    d->dbc = SQL_NULL_HDBC;
}

bool DbConnection::isOpen() const { return d->dbc != SQL_NULL_HDBC; }

void CloseEveryConnection()
{
    // A copy: each close takes its connection off the registry.
    const QList<DbConnection*> open = openSessions();
    for (DbConnection* connection : open)
        connection->close();
}

QString DbConnection::driverName() const { return d->driver; }

bool DbConnection::isEmbedded() const { return d->dbc != SQL_NULL_HDBC && d->sqlite; }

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

// A statement of the session's own, which no seam hears: the embedded database's
// pragmas and transactions, a server session's settings; its error when it fails.
// The file's transactions begin and end through statements, never through the
// driver's commit mode: the driver ends the statement it is stepping whenever that
// mode changes or it ends a transaction, which would end a read still open on the
// connection (a grid's fill that writes as it goes) after the rows in hand. SQLite
// itself lets a read go on through a commit or a rollback on its connection.
std::optional<AppError> runOwnStatement(DbConnection::Impl& c, const char16_t* text)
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

void DbConnection::startFileTransaction()
{
    if (!fileBeginPending_)
        return;
    fileBeginPending_ = false;
    // IMMEDIATE: the file's one write lock taken as the transaction begins. A deferred
    // transaction would read first and meet the lock only at its first write, having
    // read what another writer was about to change.
    if (const std::optional<AppError> e = runOwnStatement(*d, u"BEGIN IMMEDIATE TRANSACTION")) {
        noteFailure(*e);
        throw *e;
    }
}

DbReader DbConnection::sendRead(const QString& sql, bool mayUseCursor)
{
    startFileTransaction();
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
    startFileTransaction();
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
        fileBeginPending_ = true;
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
    if (std::exchange(fileBeginPending_, false)) {
        // No statement ran: the file was never taken.
        inTransaction_ = false;
        failedStatement_.reset();
        return;
    }
    std::optional<AppError> refused;
    if (d->sqlite)
        refused = runOwnStatement(*d, u"COMMIT TRANSACTION");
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
    if (std::exchange(fileBeginPending_, false)) {
        inTransaction_ = false;
        failedStatement_.reset();
        return;
    }
    std::optional<AppError> refused;
    if (d->sqlite) {
        refused = runOwnStatement(*d, u"ROLLBACK TRANSACTION");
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
