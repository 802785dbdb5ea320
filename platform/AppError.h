#pragma once
// The error every routine of the program raises: a number in the conventions the
// screens handle (no row, locked record, refused delete, capacity, conversion, ...),
// the text and where it came from. Screens catch it and branch on the number. A
// database driver's own error code is kept beside it (AppError::driverCode), never as
// the number: the drivers number their errors in spaces of their own, which overlap
// the program's (SQLite's 7 is "out of memory", PostgreSQL's driver's 13 an invalid
// column), and a branch meant for a grid that is full or a text that is no number must
// never be taken by a database's failure.
#include <QString>
#include <exception>
#include <string>
#include <utility>

namespace ErrNo {
constexpr int InvalidCall = 5;        // a routine given an argument it cannot take
constexpr int Overflow = 6;           // a number beyond its type's range
constexpr int OutOfMemory = 7;        // a result grid cannot take more rows
constexpr int DivisionByZero = 11;
constexpr int TypeMismatch = 13;      // a text that does not read as a date or number
constexpr int FileNotFound = 53;
constexpr int PathFileAccess = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidPropertyValue = 380;
constexpr int SubscriptOutOfRange = 381;
constexpr int PrinterError = 482;     // the printer refused the job
constexpr int NoCurrentRecord = 3021; // moving in an empty result
constexpr int OdbcCallFailed = 3146;
constexpr int DeleteRefused = 3156;   // the server refused a delete (a constraint)
constexpr int RecordLocked = 3158;    // busy or locked database or row
constexpr int ItemNotFound = 3265;    // a column asked for by a name the result lacks
constexpr int TextNotCarried = 3421;  // a statement holding a character the driver cannot carry
constexpr int PrintCancelled = 32755;
// A driver's error that none of the numbers above stands for (see MapDriverError):
// nothing raises it as its own and no branch tests for it, so the error takes the path
// of "any other error"; the error box shows the driver's code instead
// (AppError::shownNumber).
constexpr int DriverError = -1;
}  // namespace ErrNo

// What a database's refusal tells the user beyond the driver's own text: nothing, the
// connection to the database is gone (the program cannot go on and must be started
// again), or the database takes no writes, which the user or the support can mend: an
// embedded database file (or its folder) the user may only read, or a server database
// or transaction set read-only. A connection the database refused as it opened was
// never lost: its cause says what the opening met (the server not reached or not
// answering in time, the user or password refused, the database not there, the
// connect string's driver not installed, or another refusal), and the user may try
// another connection. Beside
// these, the set-up an administrator mends: a user the server lets do less than the
// program asks (a write it has no permission for), and a database the program's tables
// or server functions were never made in (on a server, or a file that is not the
// program's database). Apart from all these, a write refused on a key another row
// already holds (a duplicate key: a record another user stored meanwhile), told apart
// from the database's other refusals (a check, a trigger, a missing reference). And a
// write the program itself held back because what its check read no longer holds:
// another user changed or removed the record between the check and the write
// (ChangedMeanwhileError below).
enum class DbCause : unsigned char {
    None,
    ConnectionLost,
    ReadOnlyFile,
    ReadOnlyServer,
    ServerNotReached,
    LoginRefused,
    DatabaseMissing,
    DriverMissing,
    OpenRefused,
    PermissionDenied,
    ServerSchemaMissing,
    FileSchemaMissing,
    DuplicateKey,
    // The embedded file's functions are the SQLite extension's, which the connect
    // string loads: a file opened without it lacks them.
    FileFunctionsMissing,
    // The embedded database's path names a folder, or a file this user may not open.
    DatabaseIsFolder,
    DatabaseUnreadable,
    // The client certificate, its key or the root certificate of a server's connection
    // could not be used (or the server asked for a client certificate and got none).
    ClientCertificateUnusable,
    // A write held back: what its check read no longer holds (ChangedMeanwhileError).
    ChangedMeanwhile,
    // The opening waited for the server past its time-out: a server that accepts and
    // never answers, or a host whose packets never come back.
    ServerNotAnswering,
};

// The SQLSTATE of a connection that was open and is gone: a broken link, a connection
// the server ended (an administrator's command, a crash, a shutdown), or one it cannot
// take now. A connection refused as it opens is told by its own causes (see DbCause).
inline bool IsConnectionLostState(const QString& state)
{
    return state.startsWith(QLatin1String("08")) || state == u"57P01" || state == u"57P02" || state == u"57P03";
}

class AppError : public std::exception {
public:
    AppError(int number, QString description, QString source = QString(), QString sqlState = QString(),
             DbCause cause = DbCause::None, int driverCode = 0)
        : number_(number), description_(std::move(description)), source_(std::move(source)),
          sqlState_(std::move(sqlState)), cause_(cause), driverCode_(driverCode), what_(description_.toStdString())
    {
    }

    // The number the program branches on: one of ErrNo's, or DriverError.
    int number() const { return number_; }
    // The database driver's own code of the error (its native error number); 0 for an
    // error of the program's own routines.
    int driverCode() const { return driverCode_; }
    // The number the error box shows: the program's, or for a driver's error that no
    // number of the program's stands for, the driver's own code, which the support
    // reads beside the driver's text and state.
    int shownNumber() const { return number_ == ErrNo::DriverError ? driverCode_ : number_; }
    const QString& description() const { return description_; }
    const QString& source() const { return source_; }
    const QString& sqlState() const { return sqlState_; }
    DbCause cause() const { return cause_; }
    const char* what() const noexcept override { return what_.c_str(); }

    bool isLock() const { return number_ == ErrNo::RecordLocked; }
    // The connection to the database is gone: nothing more can be read or written, and
    // a run stops at once instead of taking each of its next statements' failures for
    // a fact about the data.
    bool isConnectionLost() const { return cause_ == DbCause::ConnectionLost; }
    // The database refused the connection as it opened: nothing was ever open on it,
    // and another connection may be tried.
    bool isOpenRefused() const
    {
        return cause_ == DbCause::ServerNotReached || cause_ == DbCause::ServerNotAnswering ||
               cause_ == DbCause::LoginRefused ||
               cause_ == DbCause::DatabaseMissing || cause_ == DbCause::DriverMissing ||
               cause_ == DbCause::OpenRefused || cause_ == DbCause::DatabaseIsFolder ||
               cause_ == DbCause::DatabaseUnreadable || cause_ == DbCause::ClientCertificateUnusable;
    }
    // A write the database refused: a constraint (a key, a check, a reference, a
    // column that takes no NULL), a trigger, or the generic call failure; never a lost
    // connection nor one that could not be opened. Only the routines that warn and go
    // on whatever the refusal was branch on it; a screen's save tells a duplicate key
    // (isDuplicateKey) from the rest, which take its error path.
    bool isWriteRefused() const
    {
        return (number_ == ErrNo::DeleteRefused || number_ == ErrNo::OdbcCallFailed) && !isConnectionLost() &&
               !isOpenRefused();
    }
    // On a delete, a refused write: rows that depend on the record (a key of theirs,
    // or the generic call failure the screens read so). Never asked of an insert or an
    // update, whose refusals mean something else.
    bool isDeleteRefused() const { return isWriteRefused(); }
    // An insert or an update refused because another row already holds its key: a
    // record another user stored meanwhile, never any other constraint.
    bool isDuplicateKey() const { return cause_ == DbCause::DuplicateKey; }
    // A write refused because what its check read no longer holds: another user changed
    // or removed the record in between (ChangedMeanwhileError). It is also a lock
    // (isLock): nothing was written, and a caller that tells only locks apart shows the
    // lock message and goes on, as it would had the other user still held the record.
    bool isChangedMeanwhile() const { return cause_ == DbCause::ChangedMeanwhile; }
    // The same error told with another cause (the sign-in telling what a refusal means
    // where it meets it).
    AppError withCause(DbCause cause) const
    {
        return AppError(number_, description_, source_, sqlState_, cause, driverCode_);
    }
    // The session refused to send a statement: nothing reached the database, so the
    // session and its transaction are as they were and the program goes on.
    bool isTextRefused() const { return number_ == ErrNo::TextNotCarried; }

private:
    int number_;
    QString description_;
    QString source_;
    QString sqlState_;
    DbCause cause_;
    int driverCode_;
    std::string what_;
};

// The description the workstation's runtime gives one of its own error numbers, in the
// user's language: the error box shows it under the number. The program's routines
// raise these numbers for what they meet themselves (a missing file or program, a
// printer that refuses, an empty result moved through); the database's errors keep the
// driver's text.
inline QString RuntimeErrorText(int number)
{
    switch (number) {
    case ErrNo::InvalidCall: return QStringLiteral("Chamada de procedimento ou argumento inválido");
    case ErrNo::Overflow: return QStringLiteral("Estouro");
    case ErrNo::OutOfMemory: return QStringLiteral("Memória insuficiente");
    case ErrNo::DivisionByZero: return QStringLiteral("Divisão por zero");
    case ErrNo::TypeMismatch: return QStringLiteral("Tipos incompatíveis");
    case ErrNo::FileNotFound: return QStringLiteral("Arquivo não encontrado");
    case ErrNo::PathFileAccess: return QStringLiteral("Erro de acesso ao caminho/arquivo");
    case ErrNo::PathNotFound: return QStringLiteral("Caminho não encontrado");
    case ErrNo::InvalidPropertyValue: return QStringLiteral("Valor de propriedade inválido");
    case ErrNo::SubscriptOutOfRange: return QStringLiteral("Subscrito fora do intervalo");
    case ErrNo::PrinterError: return QStringLiteral("Erro de impressora");
    case ErrNo::NoCurrentRecord: return QStringLiteral("Nenhum registro atual.");
    case ErrNo::OdbcCallFailed: return QStringLiteral("ODBC--falha na chamada.");
    case ErrNo::ItemNotFound: return QStringLiteral("Item não encontrado nesta coleção.");
    case ErrNo::PrintCancelled: return QStringLiteral("Cancelar foi selecionado.");
    default: return QStringLiteral("Erro definido pelo aplicativo ou pelo objeto");
    }
}

// An error of the program's own routines: its number with the runtime's description.
inline AppError RuntimeError(int number, QString source = QStringLiteral(QX_TITLE))
{
    return AppError(number, RuntimeErrorText(number), std::move(source));
}

// The refusal of a write whose record another user changed or removed since the check
// the write relies on: the write's own condition (or the lock it took first) found the
// record no longer as checked, and nothing of the write was made. Its number is the
// lock's, so that every caller takes it as a write another user stood in the way of.
inline AppError ChangedMeanwhileError(QString source = QStringLiteral(QX_TITLE))
{
    return AppError(ErrNo::RecordLocked,
                    QStringLiteral("O registro foi alterado ou excluído por outro usuário desde a verificação."),
                    std::move(source), QString(), DbCause::ChangedMeanwhile);
}

// The refusal of an insert whose record another user stored since the check that found
// it missing, where no key of the database's refuses the second row and the check read
// again under a lock found it: told as the database's refusal of a duplicate key is.
inline AppError IncludedMeanwhileError(QString source = QStringLiteral(QX_TITLE))
{
    return AppError(ErrNo::DeleteRefused,
                    QStringLiteral("O registro foi incluído por outro usuário desde a verificação."), std::move(source),
                    QString(), DbCause::DuplicateKey);
}

// The conversion error of a value that does not read as a date or a number.
inline AppError ConversionError(const QString& value)
{
    Q_UNUSED(value);
    return RuntimeError(ErrNo::TypeMismatch);
}
