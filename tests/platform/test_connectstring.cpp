// The connect string as the driver manager, the drivers and its writer read it, without a
// connection: what a refusal's words repeat of it keeps every character but its
// passwords, whatever the password is (one letter, a word the words hold, the user's
// name), however it is written (either key, any case, braced, a brace doubled or left
// open).
#include "platform/ConnectString.h"

#include <gtest/gtest.h>

namespace {

// The driver manager's words for a driver it cannot load, as it writes them.
QString cannotLoad(const QString& driver)
{
    return QStringLiteral("[unixODBC][Driver Manager]Can't open lib '") + driver + QStringLiteral("' : file not found");
}

const QString kNoSocket = QStringLiteral(
    "connection to server on socket \"/run/pg/.s.PGSQL.5999\" failed: No such file or directory\n\tIs the server "
    "running locally and accepting connections on that socket?");

QString refusedUser(const QString& user)
{
    return QStringLiteral("connection to server on socket \"/run/pg/.s.PGSQL.5432\" failed: FATAL:  password "
                          "authentication failed for user \"") +
           user + u'"';
}

TEST(ConnectString, PasswordsAreHiddenWhereTheDriverManagerRepeatsThemAndNowhereElse)
{
    const QString server = QStringLiteral("Servername=/run/pg;Port=5999;Database=qx;");
    const struct {
        const char* name;
        QString connectString;
        QString text;
        QString shown = {};  // empty: the text as it came
    } cases[] = {
        // The driver's own words never hold the password: they stay whole.
        {"a one-letter password, the driver's words",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("Username=qx;Password=o"), kNoSocket},
        {"a one-letter password, the error's source",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("Username=qx;Password=o"),
         QStringLiteral("ODBC psqlodbcw.so 08001")},
        {"a password the words hold as a word",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("Username=qx;Password=server"),
         kNoSocket},
        {"a password equal to the user's name",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("Username=qxpass;PWD=qxpass"),
         refusedUser(QStringLiteral("qxpass"))},
        {"a password whose brace is left open, the driver's words",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("Username=qx;Password={o"), kNoSocket},
        // The driver manager repeats the rest of the string as a driver's name.
        {"a one-letter password in a driver's name left open",
         QStringLiteral("Driver={PostgreSQL Unicode;") + server + QStringLiteral("Username=qx;Password=o"),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;") + server + QStringLiteral("Username=qx;Password=o")),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;") + server + QStringLiteral("Username=qx;Password=****"))},
        {"a word for a password in a driver's name left open",
         QStringLiteral("Driver={PostgreSQL Unicode;") + server + QStringLiteral("Username=qx;Password=server"),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;") + server + QStringLiteral("Username=qx;Password=server")),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;") + server + QStringLiteral("Username=qx;Password=****"))},
        {"the user's name for a password in a driver's name left open",
         QStringLiteral("Driver={PostgreSQL Unicode;Username=qxpass;PWD=qxpass;Port=5432"),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;Username=qxpass;PWD=qxpass;Port=5432")),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;Username=qxpass;PWD=****;Port=5432"))},
        {"the keys in other cases, a blank before the equals sign",
         QStringLiteral("Driver={QX Sem Driver;pwd=a;PASSWORD =b;PwD=c;SslPassword=d;Port=1"),
         cannotLoad(QStringLiteral("QX Sem Driver;pwd=a;PASSWORD =b;PwD=c;SslPassword=d;Port=1")),
         cannotLoad(QStringLiteral("QX Sem Driver;pwd=****;PASSWORD =****;PwD=****;SslPassword=****;Port=1"))},
        {"a braced password holding a semicolon",
         QStringLiteral("Driver={QX Sem Driver;Servername=x;Password={a;b};Port=1"),
         cannotLoad(QStringLiteral("QX Sem Driver;Servername=x;Password={a;b")),
         cannotLoad(QStringLiteral("QX Sem Driver;Servername=x;Password=****"))},
        {"a braced password holding a doubled brace",
         QStringLiteral("Driver={QX Sem Driver;Password={se}}gr;edo};Port=1"),
         cannotLoad(QStringLiteral("QX Sem Driver;Password={se}gr;edo")),
         cannotLoad(QStringLiteral("QX Sem Driver;Password=****"))},
        {"a driver's name holding a doubled brace", QStringLiteral("Driver={QX}}Sem;PWD=segredo}"),
         cannotLoad(QStringLiteral("QX}Sem;PWD=segredo")), cannotLoad(QStringLiteral("QX}Sem;PWD=****"))},
        {"a password whose brace is left open runs to the end",
         QStringLiteral("Driver={SQLite3;Database=/tmp/a.db;PWD={ab;c"),
         cannotLoad(QStringLiteral("SQLite3;Database=/tmp/a.db;PWD={ab;c")),
         cannotLoad(QStringLiteral("SQLite3;Database=/tmp/a.db;PWD=****"))},
        {"a password among a client library's options",
         QStringLiteral("Driver={QX Sem Driver;pqopt={sslmode=require password='a b' user=qx};Port=1"),
         cannotLoad(QStringLiteral("QX Sem Driver;pqopt={sslmode=require password='a b' user=qx")),
         cannotLoad(QStringLiteral("QX Sem Driver;pqopt={sslmode=require password=**** user=qx"))},
        {"the last of two drivers, the one the driver manager loads",
         QStringLiteral("Driver={SQLite3};Driver={Bad;PWD=segredo"), cannotLoad(QStringLiteral("Bad;PWD=segredo")),
         cannotLoad(QStringLiteral("Bad;PWD=****"))},
        {"words cut short inside the password",
         QStringLiteral("Driver={QX Sem Driver;Servername=x;PWD=segredo;Port=1"),
         QStringLiteral("[unixODBC][Driver Manager]Can't open lib 'QX Sem Driver;Servername=x;PWD=segr"),
         QStringLiteral("[unixODBC][Driver Manager]Can't open lib 'QX Sem Driver;Servername=x;PWD=****")},
        {"a name without a password", QStringLiteral("Driver={QX Sem Driver;Servername=x;Port=1"),
         cannotLoad(QStringLiteral("QX Sem Driver;Servername=x;Port=1"))},
        // A password among the client library's options written with a blank and no
        // apostrophes: the library reads its first word as the password and names the
        // next one as a key it cannot read, in its catalogues' quotation marks.
        {"a password with a blank among the client library's options, its tail named as a key",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab cdsecret}"),
         QStringLiteral("missing \"=\" after \"cdsecret\" in connection info string\n"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string\n")},
        {"the tail in German quotation marks",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab cdsecret}"),
         QStringLiteral("fehlendes \u00bb=\u00ab nach \u00bbcdsecret\u00ab in der Zeichenkette der Verbindungsdaten"),
         QStringLiteral("fehlendes \u00bb=\u00ab nach \u00bb****\u00ab in der Zeichenkette der Verbindungsdaten")},
        {"the tail in Spanish quotation marks",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab cdsecret}"),
         QStringLiteral("falta \u00ab=\u00bb despu\u00e9s de \u00abcdsecret\u00bb en la cadena de informaci\u00f3n"),
         QStringLiteral("falta \u00ab=\u00bb despu\u00e9s de \u00ab****\u00bb en la cadena de informaci\u00f3n")},
        {"the tail in French quotation marks",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab cdsecret}"),
         QStringLiteral("\u00ab = \u00bb manquant apr\u00e8s \u00ab cdsecret \u00bb dans la cha\u00eene"),
         QStringLiteral("\u00ab = \u00bb manquant apr\u00e8s \u00ab **** \u00bb dans la cha\u00eene")},
        {"a one-letter tail, the same letter elsewhere in the words",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab c}"),
         QStringLiteral("missing \"=\" after \"c\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"a tail the words hold as a word",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab connection}"),
         QStringLiteral("missing \"=\" after \"connection\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"a tail equal to the user's name",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server +
             QStringLiteral("Username=qx;pqopt={user=qx password=ab qx sslmode=disable}"),
         QStringLiteral("missing \"=\" after \"qx\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"words of several blanks up to the next option, in a driver's name left open",
         QStringLiteral("Driver={QX Sem Driver;pqopt={sslmode=disable password=ab cd  ef user=qx};Port=1"),
         cannotLoad(QStringLiteral("QX Sem Driver;pqopt={sslmode=disable password=ab cd  ef user=qx")),
         cannotLoad(QStringLiteral("QX Sem Driver;pqopt={sslmode=disable password=**** user=qx"))},
        {"a password in apostrophes holds its blank: the library names no word of it",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password='ab cd' x}"),
         QStringLiteral("missing \"=\" after \"x\" in connection info string")},
        {"an option after a password without a blank is the library's to name",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab sslmod=x}"),
         QStringLiteral("invalid connection option \"sslmod\"")},
        // A word after the blank that reads as an option is one: the library names it.
        {"a password's later word followed by an equals sign is an option of its own",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab cd=x}"),
         QStringLiteral("invalid connection option \"cd\"")},
        // The client library's options without braces, which the driver manager and the
        // driver read up to the next ";": the library reads the same words.
        {"options without braces, the tail named as a key",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt=sslmode=disable password=ab cdsecret"),
         QStringLiteral("missing \"=\" after \"cdsecret\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"options without braces, a longer list, a one-letter tail",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server +
             QStringLiteral("pqopt=sslmode=disable password=ab c user=qx application_name=qx;Port=5999"),
         QStringLiteral("missing \"=\" after \"c\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"options without braces, the user's name for a tail, in German",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt=user=qx password=ab qx"),
         QStringLiteral("fehlendes \u00bb=\u00ab nach \u00bbqx\u00ab in der Zeichenkette der Verbindungsdaten"),
         QStringLiteral("fehlendes \u00bb=\u00ab nach \u00bb****\u00ab in der Zeichenkette der Verbindungsdaten")},
        // A brace in the password: doubled inside braces, as the grammar asks, the driver
        // hands it on as one; without braces it is a character like any other.
        {"a doubled brace in a braced password's tail",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=Sol Mar}}9}"),
         QStringLiteral("missing \"=\" after \"Mar}9\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"a doubled brace in a braced password's tail, a longer list",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server +
             QStringLiteral("pqopt={sslmode=disable password=Sol Mar}}9 user=qx};Port=5999"),
         QStringLiteral("missing \"=\" after \"Mar}9\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"a brace without braces",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt=password=Sol Mar}}9"),
         QStringLiteral("missing \"=\" after \"Mar}}9\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"a lone brace the driver keeps inside braces",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab cd}x}"),
         QStringLiteral("missing \"=\" after \"cd}x\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        {"a semicolon in a braced password's tail",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={password=ab cd;ef}"),
         QStringLiteral("missing \"=\" after \"cd;ef\" in connection info string"),
         QStringLiteral("missing \"=\" after \"****\" in connection info string")},
        // The library parts its options by blanks only: a password after a ";" is part of
        // the option before it, whose value the library quotes when it refuses it.
        {"a password after a semicolon, in the value of the option before it",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("pqopt={gssencmode=disable;password=o}"),
         QStringLiteral("invalid gssencmode value: \"disable;password=o\""),
         QStringLiteral("invalid gssencmode value: \"****\"")},
        // The driver manager repeats the rest of the string as a driver's name, the
        // client library's options in it as written.
        {"options without braces in a driver's name left open",
         QStringLiteral("Driver={PostgreSQL Unicode;Servername=x;pqopt=password=segredo"),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;Servername=x;pqopt=password=segredo")),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;Servername=x;pqopt=password=****"))},
        {"options without braces, a longer list, a tail, in a driver's name left open",
         QStringLiteral("Driver={PostgreSQL Unicode;Servername=x;pqopt=sslmode=disable password=ab server user=qx;Port=1"),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;Servername=x;pqopt=sslmode=disable password=ab server user=qx;Port=1")),
         cannotLoad(QStringLiteral("PostgreSQL Unicode;Servername=x;pqopt=sslmode=disable password=**** user=qx;Port=1"))},
        {"a doubled brace in a driver's name left open, the manager reading it as one",
         QStringLiteral("Driver={QX Sem Driver;pqopt={password=Sol Mar}}9 user=qx};Port=1"),
         cannotLoad(QStringLiteral("QX Sem Driver;pqopt={password=Sol Mar}9 user=qx")),
         cannotLoad(QStringLiteral("QX Sem Driver;pqopt={password=**** user=qx"))},
        {"options whose own brace is left open, in a driver's name left open",
         QStringLiteral("Driver={QX Sem Driver;Servername=x;pqopt={user=qx password=o"),
         cannotLoad(QStringLiteral("QX Sem Driver;Servername=x;pqopt={user=qx password=o")),
         cannotLoad(QStringLiteral("QX Sem Driver;Servername=x;pqopt={user=qx password=****"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithoutSecrets(c.text, c.connectString).toStdString(),
                  (c.shown.isEmpty() ? c.text : c.shown).toStdString());
    }
}

TEST(ConnectString, TheDriverIsTheOneTheDriverManagerLoadsNamedAsWritten)
{
    const struct {
        QString connectString;
        QString name;
        bool dataSource = false;
        bool misread = false;
    } cases[] = {
        {QStringLiteral("Driver={PostgreSQL Unicode};Servername=x;Password={a;b}"),
         QStringLiteral("PostgreSQL Unicode")},
        {QStringLiteral("Driver={PostgreSQL Unicode;Servername=x;PWD=s"), QStringLiteral("PostgreSQL Unicode"), false,
         true},
        {QStringLiteral("Driver={PostgreSQL Unicode;Servername=x;PWD=s}"), QStringLiteral("PostgreSQL Unicode"), false,
         true},
        {QStringLiteral("Driver={QX}}Sem}"), QStringLiteral("QX}Sem")},
        {QStringLiteral("Driver={QX}}Sem;PWD=s}"), QStringLiteral("QX}Sem"), false, true},
        {QStringLiteral("Driver={PostgreSQL Unicode};ConnSettings={SET lock_timeout=3000"),
         QStringLiteral("PostgreSQL Unicode"), false, true},
        {QStringLiteral("DSN={QX Sem Fonte;PWD=s"), QStringLiteral("QX Sem Fonte"), true, true},
        // A data source named first puts the driver aside; of two drivers the last counts.
        {QStringLiteral("DSN=Fonte;Driver={SQLite3}"), QStringLiteral("Fonte"), true},
        {QStringLiteral("driver={SQLite3};DRIVER={PostgreSQL Unicode}"), QStringLiteral("PostgreSQL Unicode")},
        {QStringLiteral("Driver=/usr/lib/qx/driver.so;Database=a"), QStringLiteral("/usr/lib/qx/driver.so")},
        {QStringLiteral("Database=a;PWD=s"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connectString.toStdString());
        bool dataSource = !c.dataSource;
        EXPECT_EQ(ConnectStringDriverName(c.connectString, &dataSource), c.name);
        if (!c.name.isEmpty()) {
            EXPECT_EQ(dataSource, c.dataSource);
        }
        EXPECT_EQ(IsMisreadConnectString(c.connectString), c.misread);
    }
}

// The embedded database's driver reads its pairs without braces, the first of a key
// counting: the opening's NoCreat=1 comes first, and the file is the first Database.
TEST(ConnectString, TheEmbeddedDriverReadsTheFirstPairOfAKeyWithoutBraces)
{
    const QLatin1String database("Database");
    EXPECT_EQ(EmbeddedDriverValue(QStringLiteral("Driver={SQLite3};Database=/tmp/a.db;NoCreat=1"), database),
              QStringLiteral("/tmp/a.db"));
    EXPECT_EQ(EmbeddedDriverValue(QStringLiteral("NoCreat=1;DATABASE=/tmp/b.db;Database=/tmp/c.db"), database),
              QStringLiteral("/tmp/b.db"));
    EXPECT_EQ(EmbeddedDriverValue(QStringLiteral("Driver={SQLite3};Database={/tmp/a;b.db}"), database),
              QStringLiteral("{/tmp/a"));
    EXPECT_EQ(EmbeddedDriverValue(QStringLiteral("Driver={SQLite3};LoadExt=/x.so"), database), QString());
    const QString typed = QStringLiteral("Driver={SQLite3};Database=/tmp/a.db;nocreat=0");
    EXPECT_EQ(EmbeddedDriverValue(WithoutCreatingFiles(typed, true), QLatin1String("NoCreat")), QStringLiteral("1"));
    EXPECT_EQ(WithoutCreatingFiles(typed, false), typed);
}

// PostgreSQL's driver is sent the client library's options that bound a silent server's
// waits, each only where the connect string does not set it: inside the string's own
// "pqopt", first, with the user's options after them as written, or in one of their own
// at the end. Nothing where the driver would refuse an option given twice (its own
// keepalive keys), where the string names a data source or a service, whose settings it
// cannot see and would override, or where the driver manager could only misread it; no
// login time-out where the workstation's environment sets the client library's.
TEST(ConnectString, TheServersWaitsAreBoundedOnlyWhereTheStringDoesNotBoundThemItself)
{
    const ClientLibraryEnvironment service{true, false};
    const ClientLibraryEnvironment loginTimeOut{false, true};
    const QString all = QStringLiteral(
        "connect_timeout=15 keepalives=1 keepalives_idle=30 keepalives_interval=10 keepalives_count=3 "
        "tcp_user_timeout=60000");
    const QString server = QStringLiteral("Driver={PostgreSQL Unicode};Servername=db.qx;Port=5432;Database=qx");
    const struct {
        const char* name;
        QString connectString;
        QString sent = {};  // empty: as it is
        ClientLibraryEnvironment environment = {};
    } cases[] = {
        {"no options of its own", server, server + QStringLiteral(";pqopt={") + all + u'}'},
        {"a string ending in a semicolon", server + u';', server + QStringLiteral(";pqopt={") + all + u'}'},
        {"options of its own, kept after ours",
         server + QStringLiteral(";pqopt={sslmode=require};Username=qx"),
         server + QStringLiteral(";pqopt={") + all + QStringLiteral(" sslmode=require};Username=qx")},
        {"the options it sets itself, in any case and with blanks around the equals sign",
         server + QStringLiteral(";PQOPT={Connect_Timeout = 5 keepalives_idle=7 tcp_user_timeout=0}"),
         server + QStringLiteral(";PQOPT={keepalives=1 keepalives_interval=10 keepalives_count=3 Connect_Timeout = 5 "
                                 "keepalives_idle=7 tcp_user_timeout=0}")},
        {"keepalives turned off", server + QStringLiteral(";pqopt={keepalives=0}"),
         server + QStringLiteral(";pqopt={connect_timeout=15 keepalives_idle=30 keepalives_interval=10 "
                                 "keepalives_count=3 tcp_user_timeout=60000 keepalives=0}")},
        {"every option its own", server + u';' + QStringLiteral("pqopt={") + all + u'}'},
        {"a password in apostrophes whose text looks like an option",
         server + QStringLiteral(";pqopt={password='a connect_timeout=1'}"),
         server + QStringLiteral(";pqopt={") + all + QStringLiteral(" password='a connect_timeout=1'}")},
        {"options without braces", server + QStringLiteral(";pqopt=sslmode=require"),
         server + QStringLiteral(";pqopt=") + all + QStringLiteral(" sslmode=require")},
        {"the last of two option pairs, the one the driver takes",
         server + QStringLiteral(";pqopt={sslmode=disable};pqopt={sslmode=require}"),
         server + QStringLiteral(";pqopt={sslmode=disable};pqopt={") + all + QStringLiteral(" sslmode=require}")},
        {"the driver's own keepalive time", server + QStringLiteral(";KeepaliveTime=20"),
         server + QStringLiteral(";KeepaliveTime=20;pqopt={connect_timeout=15 tcp_user_timeout=60000}")},
        {"the driver's own keepalive interval", server + QStringLiteral(";keepaliveinterval=5"),
         server + QStringLiteral(";keepaliveinterval=5;pqopt={connect_timeout=15 tcp_user_timeout=60000}")},
        {"a data source", QStringLiteral("DSN=qx;Username=qx")},
        {"a data source with options of the string's own", QStringLiteral("DSN=qx;pqopt={sslmode=require}")},
        {"a driver's name left open", QStringLiteral("Driver={PostgreSQL Unicode;Servername=db.qx")},
        // The driver takes a key as written: a blank makes another key of it, which the
        // driver passes over, and the options go in a pair of their own.
        {"options whose name has a blank before it", server + QStringLiteral("; pqopt={sslmode=require}"),
         server + QStringLiteral("; pqopt={sslmode=require};pqopt={") + all + u'}'},
        {"options whose name has a blank after it", server + QStringLiteral(";pqopt ={sslmode=require}"),
         server + QStringLiteral(";pqopt ={sslmode=require};pqopt={") + all + u'}'},
        // A service's file and the environment are the administrator's; the client
        // library would let the string's options win over them.
        {"options naming a service", server + QStringLiteral(";pqopt={service=qx sslmode=require}")},
        {"options without braces naming a service", server + QStringLiteral(";pqopt=service=qx")},
        {"an environment naming a service", server, {}, service},
        {"an environment setting the login time-out", server,
         server + QStringLiteral(";pqopt={keepalives=1 keepalives_idle=30 keepalives_interval=10 keepalives_count=3 "
                                 "tcp_user_timeout=60000}"),
         loginTimeOut},
        {"an environment setting what the string sets too", server + QStringLiteral(";pqopt={connect_timeout=5}"),
         server + QStringLiteral(";pqopt={keepalives=1 keepalives_idle=30 keepalives_interval=10 keepalives_count=3 "
                                 "tcp_user_timeout=60000 connect_timeout=5}"),
         loginTimeOut},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WithNetworkTimeouts(c.connectString, c.environment).toStdString(),
                  (c.sent.isEmpty() ? c.connectString : c.sent).toStdString());
    }
}

}  // namespace
