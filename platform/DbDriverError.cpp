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

#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>

namespace {

bool isLockState(const QString& state)
{
    // Serialisation failure, deadlock, time-outs, and PostgreSQL's "lock not available"
    // (a lock timeout or NOWAIT).
    return state == u"40001" || state == u"40P01" || state == u"HYT00" || state == u"HYT01" || state == u"55P03";
}

bool isConnectionState(const QString& state) { return IsConnectionLostState(state); }

// A write refused because another row holds its key. The embedded database's driver
// gives SQLite's primary code (19, every constraint alike) and turns no extended codes
// on, so there the text tells a primary or unique key (1555 and 2067 where a build
// does give them) from a check, a NOT NULL, a reference or a trigger. A server says
// it by its state, or by its own code where its state is the general 23000.
bool isDuplicateKeyRefusal(const QString& state, int native, const QString& message, bool sqlite)
{
    if (sqlite)
        return (native & 0xff) == 19 &&
               (native == 1555 || native == 2067 || message.contains(QLatin1String("UNIQUE constraint failed")) ||
                message.contains(QLatin1String(" not unique")) || message.contains(QLatin1String("must be unique")));
    return state == u"23505" || message.contains(QLatin1String("ORA-00001")) ||
           (state == u"23000" && (native == 2601 || native == 2627));
}

// What the refusal tells beyond its text (see DbCause): a lost connection by its state;
// an embedded database file that takes no writes (the file or its folder read-only to
// the user) by SQLITE_READONLY and its extended codes; a server's read-only
// transaction, and a statement the server's user has no permission for, by their
// states; a duplicate key as isDuplicateKeyRefusal reads it.
DbCause causeOf(const QString& state, int native, const QString& message, bool sqlite)
{
    if (IsConnectionLostState(state))
        return DbCause::ConnectionLost;
    if (sqlite && (native & 0xff) == 8)
        return DbCause::ReadOnlyFile;
    if (!sqlite && state == u"25006")
        return DbCause::ReadOnlyServer;
    if (!sqlite && state == u"42501")
        return DbCause::PermissionDenied;
    if (isDuplicateKeyRefusal(state, native, message, sqlite))
        return DbCause::DuplicateKey;
    return DbCause::None;
}

}  // namespace

// What a connection refused as it opened met. PostgreSQL's driver gives every refusal
// the state 08001 and the same native code, whatever happened: only the text tells, and
// it is in the workstation's language (the client library's own words, and the system's
// texts it quotes) or in the server's (what the server answered). So the causes are
// told by what each text positively says, in English, Portuguese, Spanish and German, as
// the server's, the client library's and the C library's catalogues write them, and by
// what needs no language at all; a refusal the server answered with words not
// recognised here is the general refusal, and the server is "not reached" only where
// the client library says it found none (no socket, a refused connection, a host name
// it cannot resolve), and "not answering" where it waited past a time-out. A client
// certificate or key the client library could not use is told before that, since its
// words quote the system's for the file ("No such file or directory"). The embedded database's driver tells a file it cannot open
// by SQLITE_CANTOPEN alike for a file that is not there, a folder and a file the user
// may not read: the caller, which looks at the file, says which (NamedFile).
namespace {

bool saysAny(const QString& message, std::initializer_list<QStringView> words)
{
    return std::any_of(words.begin(), words.end(),
                       [&message](QStringView w) { return message.contains(w, Qt::CaseInsensitive); });
}

// The server refused the user: a password or a method of authentication that failed
// (one wording for every method: password, peer, Ident, LDAP, certificate, ...), a role
// it does not know or that may not log in, a database the role may not connect to, a
// host, user and database its pg_hba.conf lets in for no method (the file's name is in
// every language's text), or a password it asked for and the connect string did not
// give (libpq's "fe_sendauth:", never translated). Oracle's by their codes.
bool refusesTheUser(const QString& message)
{
    return saysAny(message, {u"pg_hba.conf", u"fe_sendauth", u"no password supplied", u"password is required",
                             u"ORA-01017", u"ORA-28000", u"ORA-01045"}) ||
           saysAny(message, {u"authentication failed for user", u"is not permitted to log in",
                             u"permission denied for database",
                             // Portuguese: "autenticação do tipo password falhou para usuário",
                             // "autenticação falhou para usuário ...: método ...", "autenticação de
                             // usuário ... falhou: máquina rejeitada"
                             u"falhou para usuário", u"falhou para o usuário", u"autenticação de usuário",
                             u"não tem permissão para entrar", u"permissão negada para banco de dados",
                             // Spanish
                             u"falló para el usuario", u"no se le permite conectarse",
                             u"permiso denegado a la base de datos",
                             // German
                             u"Authentifizierung für Benutzer", u"hat keine Berechtigung zum Einloggen",
                             u"keine Berechtigung für Datenbank"}) ||
           (saysAny(message, {u"role \"", u"Rolle »"}) &&
            saysAny(message, {u"does not exist", u"não existe", u"existiert nicht"})) ||
           saysAny(message, {u"no existe el rol"});
}

// The server has no database of the name the connect string gives (Oracle's listener no
// service of it).
bool lacksTheDatabase(const QString& message)
{
    return (saysAny(message, {u"database \"", u"banco de dados \"", u"Datenbank »"}) &&
            saysAny(message, {u"does not exist", u"não existe", u"existiert nicht"})) ||
           saysAny(message, {u"no existe la base de datos", u"ORA-12514"});
}

// The client library could not use the client's certificate, its private key or the
// root certificate the connect string (or the workstation's settings) name: a file not
// there, one it may not read, or one that is no certificate or key; or the server asked
// for a client certificate and got none.
bool clientCertificateUnusable(const QString& message)
{
    return saysAny(message, {u"certificate file", u"private key file", u"valid client certificate",
                             // Portuguese
                             u"arquivo de certificado", u"chave privada", u"certificado cliente válido",
                             // Spanish
                             u"archivo de certificado", u"certificado raíz", u"llave privada",
                             u"certificado de cliente válido",
                             // German
                             u"Zertifikatdatei", u"Zertifikat-Datei", u"Schlüsseldatei",
                             u"gültiges Client-Zertifikat"});
}

// The server answered: libpq writes what a server said as its severity, a colon and two
// blanks ("FATAL:  ...", whatever the server's language makes of the severity), which
// none of libpq's own texts has; a driver that passes a server's text on in a form of
// its own still begins it with the severity.
bool serverAnswered(const QString& message)
{
    static const QRegularExpression severityForm(QStringLiteral("\\S:  \\S"));
    static const QRegularExpression severityWord(
        QStringLiteral("(^|\\W)(FATAL|ERROR|PANIC|ERRO|PÂNICO|FEHLER|PANIK|ERREUR) ?:"),
        QRegularExpression::UseUnicodePropertiesOption);
    return message.contains(severityForm) || message.contains(severityWord);
}

// The client library found no server: no socket file, a connection refused, a host name
// it could not resolve or a host it could not reach, with the system's
// texts it quotes; Oracle's listener that is not there by its codes.
bool foundNoServer(const QString& message)
{
    return saysAny(message, {u"ORA-12541", u"ORA-12543", u"ORA-12545", u"ORA-12170", u"ORA-12154"}) ||
           saysAny(message, {u"could not connect to server", u"No such file or directory", u"Connection refused",
                             u"could not translate host name", u"Name or service not known",
                             u"Temporary failure in name resolution", u"No address associated with hostname",
                             u"No route to host",
                             u"Network is unreachable",
                             // Portuguese
                             u"não pôde conectar ao servidor", u"Arquivo ou diretório inexistente",
                             u"Conexão recusada", u"não foi possível traduzir o nome de hospedeiro",
                             u"não pôde traduzir nome de máquina", u"Nome ou serviço desconhecido",
                             u"resolução de nome", u"Não há endereço associado com o nome",
                             u"Não há rota para o host", u"A rede está fora de alcance",
                             // Spanish
                             u"No existe el fichero o el directorio", u"Conexión rehusada",
                             u"no se pudo traducir el nombre", u"Nombre o servicio desconocido",
                             u"resolución del nombre", u"No existe ninguna dirección asociada al nombre",
                             u"No existe ninguna ruta hasta el", u"La red es inaccesible",
                             // German: "konnte Hostnamen »db« nicht in Adresse übersetzen" (and
                             // never the host name it could not read from a server's certificate)
                             u"Datei oder Verzeichnis nicht gefunden", u"Verbindungsaufbau abgelehnt",
                             u"nicht in Adresse übersetzen", u"Der Name oder der Dienst ist nicht bekannt",
                             u"Namensauflösung", u"Zu diesem Hostnamen gehört keine Adresse",
                             u"Keine Route zum Zielrechner", u"Das Netzwerk ist nicht erreichbar"});
}

// The client library, or the system under it, waited for the server past a time-out: the
// login time-out (libpq's connect_timeout, another driver's HYT00), or TCP's own for a
// host whose packets never came back. Whether the connection was made or not, the
// server did not answer.
bool waitedInVain(const QString& message)
{
    return saysAny(message, {u"timeout expired", u"Connection timed out",
                             // Portuguese
                             u"o tempo limite expirou", u"tempo de espera expirado", u"Tempo esgotado para conexão",
                             // Spanish
                             u"tiempo de espera agotado", u"Expiró el tiempo de conexión",
                             // German
                             u"Timeout abgelaufen", u"Die Wartezeit für die Verbindung ist abgelaufen"});
}

// The embedded database's driver could not open the file: SQLITE_CANTOPEN in its code,
// or SQLite's and the driver's own words for it.
bool fileNotOpened(int native, const QString& message)
{
    return (native & 0xff) == 14 || saysAny(message, {u"unable to open database file", u"cannot open database"});
}

}  // namespace

DbCause openRefusalCause(const QString& state, int native, const QString& message, bool sqlite, NamedFile file)
{
    // The driver manager tells a driver it has no registration or file for by IM002
    // and IM003, or, for a driver named by a file it cannot load, by its words.
    if (state == u"IM002" || state == u"IM003" ||
        saysAny(message, {u"can't open lib", u"data source name not found"}))
        return DbCause::DriverMissing;
    if (state.startsWith(QLatin1String("28")) || refusesTheUser(message))
        return DbCause::LoginRefused;
    if (state == u"3D000" || lacksTheDatabase(message))
        return DbCause::DatabaseMissing;
    if (sqlite && fileNotOpened(native, message)) {
        switch (file) {
        case NamedFile::Missing:
            return DbCause::DatabaseMissing;
        case NamedFile::Folder:
            return DbCause::DatabaseIsFolder;
        case NamedFile::File:
            return DbCause::DatabaseUnreadable;
        }
    }
    if (!sqlite && clientCertificateUnusable(message))
        return DbCause::ClientCertificateUnusable;
    // Whatever else the server said, it was reached.
    if (serverAnswered(message))
        return DbCause::OpenRefused;
    // A login that timed out found no server that answered in time.
    if (state == u"HYT00" || waitedInVain(message))
        return DbCause::ServerNotAnswering;
    if (foundNoServer(message))
        return DbCause::ServerNotReached;
    // Anything else: a connect string the driver could not read ("Connection string
    // parse error"), or a refusal that tells no cause of its own.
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
                    causeOf(firstState, firstNative, text, sqlite), firstNative);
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
