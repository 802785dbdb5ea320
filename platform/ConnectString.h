#pragma once
// The connect string of a connection as the programs that read it read it: the driver
// manager, the drivers, and the one who wrote it. What a refused connection's words
// repeat of it is found by these readings and its passwords hidden there, by the pairs
// they hold; the rest of the words stays as the driver manager or the driver wrote it.
//
// The driver manager (unixODBC) reads "key=value" pairs. Blanks and ";" before a key are
// passed over and the key runs to the "=" (a ";" before it is part of it); a value in
// braces runs to the first "}" that no second "}" doubles ("}}" is one "}" of the value)
// or, with none, to the end of the string; any other value runs to the next ";". Of the
// pairs of one key the last one's value counts; a data source named before any driver
// puts every later driver aside, a driver named first every later data source. It says
// a driver it cannot load with that driver's value: "Can't open lib '<value>' : ...".
// A brace left open, or a driver's name holding a ";", makes that value the rest of the
// string, the passwords after it included: the only place where the manager or the
// drivers (PostgreSQL's and SQLite's, which name the server's socket, the user and the
// database by themselves, never a password) repeat what the string holds; but for the
// client library, below.
//
// PostgreSQL's driver takes a key as written, blanks included, and a value in braces
// only where the brace follows the "=" at once: it runs to a "}" that a ";" or the end
// of the string follows, each "}}" in it one "}" and another lone "}" a character of
// the value; a brace the driver cannot close so is handed on as written, or refused. It
// hands its "pqopt" to the client library (libpq) as it read it, braced or not, and the
// library reads options "key=value" parted by blanks (a ";" is a character to it), a
// value in apostrophes holding blanks, a backslash keeping the character after it. It
// quotes a key it cannot read (missing "=" after "cd", invalid connection option "cd")
// and a value it refuses (invalid sslmode value: "x"), never a password it took as one:
// but a password written with a blank and no apostrophes is read as its first word,
// each later word as a key, and one that a ";" follows with more options is read as
// part of the option before it. Those words are hidden where the library's words quote
// them, in any of its catalogues' quotation marks.
//
// The writer means a pair to end at its ";": a braced value that holds a ";" before it
// closes is taken as its writer wrote it only where such a value may hold one. A
// driver's or a data source's name never does, so its brace was left open and its name
// ends at that ";"; any other braced value that no "}" closes also ends at its first
// ";", but a password's runs to the end, since where it was meant to end cannot be told.
// Inside a client library's options the writer means a password written without
// apostrophes to run over its blanks up to the next "key=": "password=ab cd=x" is the
// password "ab" and an option "cd", which the library names as written.
//
// The embedded database's driver reads its own pairs without braces: the first pair of
// a key, its value up to the next ";".
#include <QList>
#include <QString>
#include <QStringView>

// One pair as the driver manager reads it.
struct ManagerPair {
    QString key;    // as written, up to its "="
    qsizetype keyFrom = 0;  // where the key starts, the blanks before it passed over
    QString value;  // without its braces, each "}}" of a braced value read as one "}"
    // Where the value's text is in the connect string (inside its braces).
    qsizetype from = 0;
    qsizetype to = 0;
    bool braced = false;
    // A braced value that no "}" closed: it runs to the end of the string.
    bool unclosed = false;
};

QList<ManagerPair> ManagerPairs(const QString& connectString);

// The pair of the driver the driver manager loads ("Driver=", or "FileDSN=", with
// `dataSource` false) or of the data source it looks up ("DSN=", `dataSource` true): the
// last of that key, as the manager takes it; nullptr when it finds neither.
const ManagerPair* ManagerDriverPair(const QList<ManagerPair>& pairs, bool* dataSource = nullptr);

// The name of the driver (or the data source) the driver manager is given, as its writer
// wrote it: its value up to a ";" that no name holds; empty when there is none.
QString ConnectStringDriverName(const QString& connectString, bool* dataSource = nullptr);

// A connect string the driver manager can only misread: a brace left open, or a
// driver's or data source's name that holds a ";" or a "{".
bool IsMisreadConnectString(const QString& connectString);

// A key whose value is a secret: PWD, Password, and every driver's or client library's
// own password keys ("sslpassword", ...), in any case.
bool NamesASecret(QStringView key);

// `text` (a driver manager's or a driver's words, the source of an error) with every
// password hidden ("****") where it repeats a value of the connect string; every other
// character as it was.
QString WithoutSecrets(const QString& text, const QString& connectString);

// The connect string as sent to the embedded database's driver (`embedded`): that driver
// makes an empty database of a file that is not there unless the string says NoCreat=1,
// and it takes the first NoCreat it meets. The program never makes one, so the opening
// meets a missing file as what it is, whatever the string, typed by hand, says after it.
// Any other driver gets the string as it is.
QString WithoutCreatingFiles(const QString& connectString, bool embedded);

// The connect string as sent to PostgreSQL's driver: with the client library's options
// (its "pqopt") that bound the waits of a server that stops answering, each only where
// the string does not set it itself: a login time-out (connect_timeout,
// kLoginTimeoutSeconds) and TCP keepalives with a user time-out (keepalives,
// keepalives_idle, keepalives_interval, keepalives_count, tcp_user_timeout: the values
// below), so that a link whose packets stop arriving is found dead within a minute. They
// go first inside the string's own "pqopt", whose options stay as written, or in one of
// their own at the end. The driver takes a key as written: a "pqopt" with a blank
// before or after its name is none of the driver's. The driver refuses a keepalive
// option given both ways: a string that sets the driver's own KeepaliveTime or
// KeepaliveInterval gets no keepalive option. The client library lets the string's
// options win over a service's file and over the environment, which are an
// administrator's: a string that names a data source (DSN=, whose own settings the
// string cannot see) or whose options name a service (service=), and any string where
// the `environment` names one (PGSERVICE), is sent as it is; where the environment sets
// the login time-out (PGCONNECT_TIMEOUT) no connect_timeout is added (the keepalives
// and the user time-out have no variable of the environment). A string the driver
// manager could only misread is sent as it is too.
// What the workstation's environment sets of the client library's own settings, which
// the library reads itself.
struct ClientLibraryEnvironment {
    bool namesService = false;        // PGSERVICE
    bool setsConnectTimeout = false;  // PGCONNECT_TIMEOUT
    static ClientLibraryEnvironment workstation();
};
QString WithNetworkTimeouts(const QString& connectString,
                            const ClientLibraryEnvironment& environment = ClientLibraryEnvironment::workstation());
// The seconds of the login time-out: PostgreSQL's driver takes it as the client
// library's connect_timeout; every other server's driver as the ODBC login time-out
// attribute, which PostgreSQL's driver refuses beside a connect_timeout of a pqopt.
constexpr int kLoginTimeoutSeconds = 15;
// The keepalives of a PostgreSQL session. A link that has carried nothing for
// kKeepaliveIdleSeconds is probed every kKeepaliveIntervalSeconds and found dead when
// kKeepaliveCount probes go unanswered; what the program sends and the server never
// acknowledges is given up after kUserTimeoutMilliseconds. The system takes the user
// time-out for the end of the probing too (the link is given up at the first probe that
// finds it silent that long), so both bounds are kept equal, a minute: an idle session is
// found dead a minute after the server was last heard from, and a statement sent into a
// dead link a minute after it was sent.
constexpr int kKeepaliveIdleSeconds = 30;
constexpr int kKeepaliveIntervalSeconds = 10;
constexpr int kKeepaliveCount = 3;
constexpr int kUserTimeoutMilliseconds = 60000;

// The value of `key` as the embedded database's driver reads it (the file of its
// "Database" pair, say); empty when the string has none.
QString EmbeddedDriverValue(const QString& connectString, QLatin1String key);
