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

}  // namespace
