#pragma once
// The database session: one ODBC connection opened with a connect string exactly as
// given, statements passed through unchanged, forward-only reads fetched in blocks of
// rows into bound arrays, writes in explicit transactions. Every driver error becomes
// an AppError whose number follows the program's conventions (see AppError.h).
//
// What a statement's text can hold: the embedded database's driver takes narrow text,
// and the driver manager converts each statement into the character set of the
// thread's character type. In UTF-8 every character of the Basic Multilingual Plane
// arrives as written; a character beyond it (an emoji, "𝔄") is a pair of surrogates
// the conversion cannot take, and the manager then keeps one byte of every character
// of the statement ("𝔄" arrives as "5", "😀" ends the statement, "ħ" becomes an
// apostrophe). In any other character set the same happens to every character beyond
// ASCII. So the session opens with a UTF-8 character type in its thread (see open),
// and a statement holding NUL, a surrogate, or (where no UTF-8 character type could be
// had) anything beyond ASCII is never sent: it raises TextNotCarried instead, with the
// character in the description, and the session and its transaction go on unchanged.
#include "platform/AppError.h"
#include "platform/Notice.h"

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;

// A forward-only result. It starts on the first row; eof() tells an empty result.
// Columns are found by name without regard to case.
class DbReader {
public:
    DbReader();
    DbReader(DbReader&&) noexcept;
    DbReader& operator=(DbReader&&) noexcept;
    ~DbReader();

    bool eof() const;
    void moveNext();
    void close();

    int fieldCount() const;
    QString fieldName(int column) const;
    // -1 when the result has no such column.
    int fieldIndex(QStringView name) const;
    // Raises ItemNotFound when the result has no such column.
    int col(QStringView name) const;

    bool isNull(int column) const;
    // Text as the server gave it (padded keys keep their blanks), whole however long;
    // a number cell gives its shortest "." text (an exact decimal every digit of its
    // value, without trailing zeros: "2.500" is "2.5"), a date-time cell
    // "YYYY-MM-DD HH:MM:SS"; NULL gives "".
    QString text(int column) const;
    // The same text in place, without a copy: valid until the next moveNext or close
    // (and, for a number or date-time cell, until the next textView of that column).
    QStringView textView(int column) const;
    // A number; a text cell is read with "." as decimal mark. NULL gives 0.
    // Raises TypeMismatch for a text that is not a number. A binary double holds
    // about 15 digits: an amount is read exactly from its text (DecimalAt).
    double number(int column) const;
    // A date-time; a number read where a date is expected is the embedded database's
    // day number (Julian day). NULL gives an invalid QDateTime.
    QDateTime dateTime(int column) const;
    // The same date and time as dateTime gives them, as the wall clock read them, with
    // no time zone looked up: for cells that are only shown or compared, where the
    // local-time conversion of a QDateTime would cost more than the whole read. NULL
    // gives both invalid.
    struct WallClock {
        QDate date;
        QTime time;
        bool isValid() const { return date.isValid(); }
    };
    WallClock wallClock(int column) const;
    // A date-time cell's fields as the driver handed them over, for a fill that only
    // lays them out: wallClock makes its date and time of these, unchecked, and the
    // milliseconds of the fraction. False for NULL and for a cell the driver gives as no
    // date-time (a number, a text), which only wallClock reads.
    struct Stamp {
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
    };
    bool stamp(int column, Stamp& out) const;

    bool isNull(QStringView name) const { return isNull(col(name)); }
    QString text(QStringView name) const { return text(col(name)); }
    double number(QStringView name) const { return number(col(name)); }
    QDateTime dateTime(QStringView name) const { return dateTime(col(name)); }

    // Rows delivered so far (the current one included).
    long long rowNumber() const;

    struct Impl;

private:
    friend class DbConnection;
    explicit DbReader(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> d;
};

// The page cache of a session on the embedded database: 64 MB where SQLite keeps 2 MB
// by default. The session holds its connection for the whole run, so the pages a
// screen's statement reads stay in hand for its next press and for the screens that
// read the same tables, instead of being read from the file again a page at a time.
// The cache fills only as pages are read, and SQLite checks it against the file at the
// start of every read, so a change another connection made is never missed.
inline constexpr char16_t kFileCachePragma[] = u"PRAGMA cache_size = -65536";

// SQLite checks the foreign keys a file declares only on a connection that asks for
// it, whatever the connect string (a connection file written before the driver's
// FKSupport was named in it, or one typed by hand) says: every session on the embedded
// database asks as it opens, so a delete of a row that others still reference is
// refused there as a server refuses it. It reads the setting back: a connection on which
// it did not hold (a driver or an SQLite built without foreign keys takes the pragma
// without a word) is refused as it opens (DbCause::OpenRefused), never used unchecked.
inline constexpr char16_t kForeignKeysPragma[] = u"PRAGMA foreign_keys = ON";

class DbConnection {
public:
    DbConnection();
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    // Opens with the connect string passed whole and a login time-out of 0. A thread
    // whose character type is not UTF-8 gets a UTF-8 one first (see above). A refusal
    // raises an error whose cause says what the opening met (AppError::isOpenRefused),
    // never a lost connection, and whose source names the driver this connect string
    // names.
    void open(const QString& connectString);
    void close();
    bool isOpen() const;
    const QString& connectString() const { return connectString_; }

    DbReader read(const QString& sql);
    // A read whose result may run long and whose rows are handled as they come (a
    // grid's fill): the same rows as read() gives. On a PostgreSQL server, whose driver
    // otherwise takes in the whole result before handing out its first row, a SELECT
    // read outside a transaction comes through a cursor of the server, a block of rows
    // at a time, so the first rows are in hand while the server still works on the
    // rest. The cursor lives in a transaction of its own, which ends once the last
    // rows are in hand (or with the read); another read meanwhile runs in it, and a
    // write (or a transaction begun) first takes in the rest of the rows and ends it,
    // so the write commits as it would with no read open. Elsewhere, and for any
    // other statement, it is read().
    DbReader readLong(const QString& sql);
    // A read whose answer must be of this moment: the server's clock above all
    // (LOCALTIMESTAMP, now() and what is made of them stand still for a whole transaction
    // of a PostgreSQL server). A long read's cursor open on the connection first has its
    // rest of rows taken in and its transaction ended, as for a write; inside a
    // transaction of the program's own it reads there, as read() does.
    DbReader readPresent(const QString& sql);
    // Runs one statement; returns the rows it changed (0 when none).
    long long execute(const QString& sql);

    // Begins a transaction. On the embedded file it begins as BEGIN IMMEDIATE: the
    // file's one write lock is taken before the transaction's first statement runs,
    // waiting for another connection's write transaction to end (the connect string's
    // busy time-out), so every read in it sees the file as it is and no other writer comes
    // in before its commit. It is sent with that first statement (a transaction that
    // runs none takes nothing), so a lock met is raised by the statement, as on a server.
    void beginTrans();
    // A commit the server refuses rolls the transaction back and raises the refusal;
    // when a statement of the transaction had failed first, that statement's error is
    // raised instead, since a server that gave the transaction up on it then reports
    // only that there is nothing left to commit.
    void commitTrans();
    // Never raises when a statement of the transaction has already failed: the
    // statement's error is the one the caller reports.
    void rollback();
    bool inTransaction() const { return inTransaction_; }
    // The connection was found gone (AppError::isConnectionLost): nothing more is sent
    // on it; each read, statement or transaction raises that error again at once.
    bool isLost() const { return lost_.has_value(); }
    // Raises the error that found the connection gone; nothing when it is not.
    void raiseIfLost() const { refuseWhenLost(); }
    // Said by a holder that kept the connection idle since its last use: should the next
    // read find that the server has ended it meanwhile, the connection is opened anew
    // and the read sent once more, instead of the loss being raised. Any later step
    // that finds it gone raises the loss as always.
    void reopenIfEndedBeforeNextRead() { reopenAtNextRead_ = true; }

    // The driver's name, as the source of its errors.
    QString driverName() const;
    // The embedded database's file, absolute; empty for a server's database, and for an
    // embedded database that has no file (one in memory).
    const QString& databaseFile() const { return databaseFile_; }
    // Open on the embedded database (SQLite's driver, as the driver names itself), with a
    // file or in memory: what the file's one lock per transaction and its own forms of
    // SQL depend on. The file's name tells nothing of it.
    bool isEmbedded() const;
    // The SQL dialect the connection file names for a server's database (ORACLE,
    // SQLSERVER, SYBASESRV, SYBASEANY, SQLBASE, ACCESS), for the statements that each
    // dialect writes its own way: a routine given the connection reads it here rather
    // than take it beside (a row lock, the server's clock a session's life is read by).
    // Every connection the program opens is given it (OpenSession, OpenOwnConnection).
    // It outlives close and open; empty until set.
    void setDialect(const QString& dialect) { dialect_ = dialect; }
    const QString& dialect() const { return dialect_; }
    // The significant digits a number column gives back. The embedded database keeps
    // its numbers as binary doubles, which its driver gives back as texts of 15
    // significant digits; a server's decimal columns give back every digit they hold
    // (kEveryDigit).
    static constexpr int kEveryDigit = 0;
    int numberDigits() const { return numberDigits_; }

    struct Impl;

private:
    std::unique_ptr<Impl> d;
    QString connectString_;
    QString databaseFile_;
    QString dialect_;
    int numberDigits_ = kEveryDigit;
    bool inTransaction_ = false;
    // An embedded file's transaction begun by the program whose BEGIN IMMEDIATE waits for
    // its first statement.
    bool fileBeginPending_ = false;
    // The first statement error met inside the open transaction.
    std::optional<AppError> failedStatement_;
    // The connection found gone: every later step raises it again without a call to
    // the driver, until the session is opened anew.
    std::optional<AppError> lost_;
    bool reopenAtNextRead_ = false;
    void refuseWhenLost() const;
    void noteFailure(const AppError& e);
    void refuseUncarried(const QString& sql) const;
    DbReader readStatement(const QString& sql, bool inBlocks = false);
    // read() and readLong(): readLong's may go through the server's cursor.
    DbReader sendRead(const QString& sql, bool mayUseCursor);
    // On the embedded file: the transaction begun, as its first statement is about to
    // run (see beginTrans).
    void startFileTransaction();
    // Opened again on its connect string after a loss; false when the server refuses.
    bool reopen();
    // Takes in the rest of an open cursor's rows and ends its transaction (see readLong).
    void endCursorRead();
};

// Closes every connection this process has open: the session's, the screens' own and
// any other kept for the run. The program's end does it on its way out of its entry,
// however the run ended, so that no connection is left to close while the process's
// static objects and the libraries under the driver are taken down; one closed here
// and destroyed later does nothing more.
void CloseEveryConnection();

// One write: begins on construction; commit() ends it; leaving the scope without a
// commit rolls it back, so no path leaves a transaction open.
class DbTransaction {
public:
    explicit DbTransaction(DbConnection& db) : db_(db) { db_.beginTrans(); }
    ~DbTransaction()
    {
        if (!done_) {
            try {
                db_.rollback();
            } catch (...) {
            }
        }
    }
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;

    long long execute(const QString& sql) { return db_.execute(sql); }
    // The connection the write goes through, for the reads that belong to it.
    DbConnection& connection() { return db_; }
    void commit()
    {
        done_ = true;
        db_.commitTrans();
    }

private:
    DbConnection& db_;
    bool done_ = false;
};

namespace StatementSeam {
// Hears the text of every statement a connection is given, before it is sent, the
// statement running as ever (tests gather what the program sends); an empty function
// removes it.
void install(std::function<void(const QString& sql)> observer);
// The connections this process has opened so far, the session's and every screen's own
// (the benchmark matches its bare reads to a fill that connects on its own).
long long connectionsOpened();
}  // namespace StatementSeam

// Maps a driver's diagnostic onto the program's error numbers (DriverError where none
// stands for it; never the driver's native code); exposed for tests.
int MapDriverError(const QString& sqlState, int nativeError, const QString& message, bool sqliteDriver);

// The first character of a statement the driver could not carry as written (NUL, a
// character beyond the Basic Multilingual Plane, a lone surrogate, or with `utf8`
// false anything beyond ASCII), whole; an empty text when it carries them all.
QString CharacterNotCarried(QStringView sql, bool utf8);

// Whether `path` names the file of an embedded database some session of this process
// has open, or one of its companions (-wal, -shm, -journal). The process holds the
// operating system's record locks on them, which any descriptor it opened and closed
// on one of them would drop: nothing but the session may open, write or replace them.
bool IsOpenDatabaseFile(const QString& path);
// The refusal of such a file as the target of a report, an export or any other file the
// program would write: "O arquivo <path> é o banco de dados em uso ..." (exclamation,
// no box named).
Notice DatabaseFileTargetRefusal(const QString& path);
