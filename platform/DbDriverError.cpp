// The error mapping of the database session: a driver's diagnostic (its state, its
// native code and its text) becomes the program's error number (MapDriverError) and the
// cause the program acts on (DbCause: a lost connection, a file or a server that takes
// no writes, a statement the server's user has no permission for; and, for a connection
// refused as it opened, what the opening met, never a lost connection). A lock, a
// deadlock or a time-out is RecordLocked on every database; a refused constraint is
// DeleteRefused; a lost connection, or a refusal with no native code, is
// OdbcCallFailed; anything else is DriverError, whatever the driver's native code: the
// drivers' codes overlap the program's own numbers (SQLite's 7, 11 and 13 are "out of
// memory", a corrupt file and a full disk, PostgreSQL's driver gives 5 to 13 to its
// own refusals), and the code is kept beside the number for the box. No call here
// changes the connection: the caller decides what the error does to it.
#include "platform/DbDriverError.h"
#include "platform/DbSession.h"

namespace {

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

}  // namespace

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
                    causeOf(firstState, firstNative, sqlite), firstNative);
}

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
    return ErrNo::DriverError;
}
