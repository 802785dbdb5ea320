// A connection the database refuses as it opens is no lost connection: the box says
// first what failed and what to check, then the driver's text, and the sign-in window
// lets the user pick another connection file, where a start from the command line ends.
// A database the program's schema was never made in opens, and is told at the first
// statement of the sign-in or of the start, which ends the program as any error there.
#include "SignInFixture.h"

#include "app/ui/MDIMainLog.h"
#include "common/Currency.h"
#include "common/ErrorText.h"
#include "platform/DbDriverError.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest/QTest>

#include <functional>
#include <memory>

#include <unistd.h>

namespace {

// A connection that a database refuses, or one whose database lacks the program's
// schema, as it stands on the database the suite runs on.
struct RefusedConnection {
    const char* name;
    QString connectString;  // empty: the case has no form on this database
    QString firstLine;      // the box's first line
    QString driver;         // the driver the box's origin names
    bool opens = false;     // the connection opens; its first statement meets the refusal
};

QString ServerConnect(int port, const QString& database, const QString& user)
{
    return Schema::serverConnectString(TestServer::socketFolder(), port, database, user,
                                       Schema::serverConnSettings(3000));
}

class RefusedConnectionTest : public SignInFixture {
protected:
    void TearDown() override
    {
        for (const QString& database : madeDatabases)
            TestServer::dropDatabase(database);
        SignInFixture::TearDown();
    }

    // Every case of the database the suite runs on: a port with no server, a server that
    // never answers, a password the server refuses, a database that is not there, one
    // without the program's schema, and a driver the workstation does not have.
    QList<RefusedConnection> cases()
    {
        const QString postgres = QStringLiteral("psqlodbcw.so");
        QList<RefusedConnection> list;
        // Nothing listens on this port of the server's socket folder, whether or not the
        // server runs.
        list.append({"port with no server", ServerConnect(5999, QStringLiteral("qx"), QStringLiteral("qx")),
                     kServerNotReachedLine, postgres});
        // A server on this machine that takes the connection and never answers; the
        // connect string makes the login time-out short.
        list.append({"a server that never answers", silent.connectString(QStringLiteral("connect_timeout=2")),
                     kServerNotAnsweringLine, postgres});
        list.append({"driver not installed", QStringLiteral("Driver={QX Sem Driver};Database=qx"),
                     kDriverMissingLine, QStringLiteral("QX Sem Driver")});
        if (db.onServer()) {
            list.append({"wrong password",
                         ServerConnect(5432, db.serverDatabase(), TestServer::kPasswordRole) +
                             QStringLiteral(";Password=errada"),
                         kLoginRefusedLine, postgres});
            list.append({"missing database", ServerConnect(5432, QStringLiteral("qx_nao_existe"), QStringLiteral("qx")),
                         kDatabaseMissingLine, postgres});
            list.append({"unknown user", ServerConnect(5432, db.serverDatabase(), QStringLiteral("qx_nao_existe")),
                         kLoginRefusedLine, postgres});
            madeDatabases.append(TestServer::createDatabase(false));
            list.append({"database without the server schema", TestServer::programConnectString(madeDatabases.last()),
                         kServerSchemaMissingLine, postgres, true});
        } else {
            const QString extension = db.connectString().section(QStringLiteral("LoadExt="), 1).section(u';', 0, 0);
            list.append({"missing database",
                         Schema::connectString(files.filePath(QStringLiteral("falta/qxdemo.db")), extension),
                         kDatabaseMissingLine, QStringLiteral("sqlite3odbc")});
            // An empty file is a database of no tables.
            const QString empty = files.filePath(QStringLiteral("vazio.db"));
            QFile(empty).open(QIODevice::WriteOnly);
            list.append({"database without the program's tables", Schema::connectString(empty, extension),
                         kFileSchemaMissingLine, QStringLiteral("sqlite3odbc"), true});
            // An SQLite on which the foreign keys stay off, whatever the session asks.
            list.append({"foreign keys left off", Schema::connectString(db.path(), TestPaths::noForeignKeysExtPath()),
                         kOpenRefusedLine, QStringLiteral("sqlite3odbc")});
            // A path that is there but no file the driver can open: the driver's words are
            // those of a missing file.
            const QString folder = files.filePath(QStringLiteral("pasta.db"));
            QDir().mkpath(folder);
            list.append({"database path naming a folder", Schema::connectString(folder, extension),
                         kDatabaseIsFolderLine, QStringLiteral("sqlite3odbc")});
            // A superuser reads every file: the case needs a user the mode binds.
            if (geteuid() != 0) {
                const QString locked = files.filePath(QStringLiteral("trancado.db"));
                QFile::copy(db.path(), locked);
                QFile::setPermissions(locked, QFileDevice::Permissions());
                list.append({"database file the user may not read", Schema::connectString(locked, extension),
                             kDatabaseUnreadableLine, QStringLiteral("sqlite3odbc")});
            }
        }
        list.append(setUpCases());
        return list;
    }

    // The set-up the README promises is told as it is: a database with the tables but
    // not the server functions (on the file, its connect string without the program's
    // extension), a file that is no database at all, a missing file whose connect string
    // does not say NoCreat (never made by the opening), and a connect string whose
    // driver's brace is left open (misread by the driver manager, which names the rest).
    QList<RefusedConnection> setUpCases()
    {
        QList<RefusedConnection> list;
        list.append({"a driver's brace left open",
                     QStringLiteral("Driver={PostgreSQL Unicode;Servername=") + TestServer::socketFolder() +
                         QStringLiteral(";Port=5432;Database=qx;Username=qx;Password=segredo"),
                     kOpenRefusedLine, QStringLiteral("psqlodbcw.so")});
        if (db.onServer()) {
            madeDatabases.append(TestServer::createDatabase(false));
            TestServer::exec(madeDatabases.last(), Schema::serverDdl());
            list.append({"database with the tables but not the server functions",
                         TestServer::programConnectString(madeDatabases.last()), kServerSchemaMissingLine,
                         QStringLiteral("psqlodbcw.so"), true});
            return list;
        }
        const QString extension = db.connectString().section(QStringLiteral("LoadExt="), 1).section(u';', 0, 0);
        QString withoutExtension = db.connectString();
        withoutExtension.remove(QStringLiteral("LoadExt=") + extension + u';');
        list.append({"database file opened without the program's extension", withoutExtension,
                     kFileFunctionsMissingLine, QStringLiteral("sqlite3odbc"), true});
        const QString text = files.filePath(QStringLiteral("texto.db"));
        QFile notADatabase(text);
        notADatabase.open(QIODevice::WriteOnly);
        notADatabase.write(QByteArray("Este arquivo não é um banco de dados.\n").repeated(200));
        notADatabase.close();
        list.append({"file that is not a database", Schema::connectString(text, extension), kFileSchemaMissingLine,
                     QStringLiteral("sqlite3odbc"), true});
        QString typed = Schema::connectString(files.filePath(QStringLiteral("digitado.db")), extension);
        typed.remove(QStringLiteral(";NoCreat=1"));
        list.append({"missing file, the connect string without NoCreat", typed, kDatabaseMissingLine,
                     QStringLiteral("sqlite3odbc")});
        return list;
    }

    // The one box of a case: its cause first, then the driver's error naming the driver
    // of this attempt; never the lost connection's.
    void expectTheBoxOf(const RefusedConnection& c)
    {
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
        const QStringList lines = boxes.last().text.split(u'\r');
        ASSERT_GE(lines.size(), 5) << boxes.last().text.toStdString();
        EXPECT_EQ(lines[0], c.firstLine) << boxes.last().text.toStdString();
        EXPECT_TRUE(lines[1].startsWith(QLatin1String("Error #  "))) << lines[1].toStdString();
        EXPECT_GT(lines[2].trimmed().size(), 0);
        EXPECT_TRUE(lines[3].startsWith(QStringLiteral("    (Origem : ODBC ")) && lines[3].contains(c.driver))
            << lines[3].toStdString();
        EXPECT_FALSE(boxes.last().text.contains(kConnectionLostLine));
        EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    }

    // The sign-in window: a refused connection leaves the list enabled for another file
    // (QXTESTE.INI, the suite's database), which then connects; one that opens on a
    // database without the program's schema is told at the password step, then the
    // window closes and the program ends.
    void signInWith(const RefusedConnection& c)
    {
        writeConnectionFile(QStringLiteral("ERRADA.INI"), c.connectString);
        boxes.clear();
        ends = 0;
        ProgramEndSeam::reset();
        MDIMainLog window(false);
        window.show();
        window.refreshFileList();
        ASSERT_EQ(window.flConexao->count(), 2);
        window.flConexao->setCurrentRow(0);
        ASSERT_EQ(window.flConexao->currentItem()->text(), QStringLiteral("ERRADA.INI"));
        QTest::keyClick(window.flConexao, Qt::Key_Return);
        if (c.opens) {
            ASSERT_TRUE(window.txtNome->isEnabled()) << boxes.texts().join(u'|').toStdString();
            EXPECT_EQ(boxes.count(), 0);
            window.txtNome->setFocus();
            QTest::keyClicks(window.txtNome, QStringLiteral("ANA"));
            QTest::keyClick(window.txtNome, Qt::Key_Return);
            QTest::keyClicks(window.txtSenha, QStringLiteral("SENHA"));
            QTest::keyClick(window.txtSenha, Qt::Key_Return);
            expectTheBoxOf(c);
            EXPECT_EQ(ends, 1);
            EXPECT_FALSE(window.isVisible());
            return;
        }
        expectTheBoxOf(c);
        EXPECT_EQ(ends, 0);
        EXPECT_FALSE(SessionDatabase().isOpen());
        EXPECT_EQ(window.lblComentario->text(), QString());
        ASSERT_TRUE(window.flConexao->isEnabled());
        EXPECT_FALSE(window.txtNome->isEnabled());
        EXPECT_EQ(window.lblConexao->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The other file connects.
        window.flConexao->setCurrentRow(1);
        QTest::keyClick(window.flConexao, Qt::Key_Return);
        EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(SessionDatabase().isOpen());
        EXPECT_TRUE(window.txtNome->isEnabled());
        EXPECT_FALSE(window.flConexao->isEnabled());
        EXPECT_EQ(ends, 0);
    }

    // The command line has no other connection to offer: after the box the start ends,
    // without a main window.
    void startWith(const RefusedConnection& c)
    {
        writeConnectionFile(QStringLiteral("ERRADA.INI"), c.connectString);
        boxes.clear();
        ends = 0;
        ProgramEndSeam::reset();
        EXPECT_FALSE(StartProgram({QStringLiteral("ERRADA.INI          01ChamMod ANA")}));
        expectTheBoxOf(c);
        if (c.opens) {
            EXPECT_TRUE(boxes.last().text.contains(
                QStringLiteral("  Erro verificando permissão de acesso/parâmetros de ambiente ")));
        }
        EXPECT_EQ(ends, 1);
        EXPECT_TRUE(!MainWindow() || !MainWindow()->isVisible());
        EXPECT_EQ(SessionDatabase().isOpen(), c.opens);
        SessionDatabase().close();
        ReleaseSingleInstance();
    }

    QTemporaryDir files;
    QStringList madeDatabases;
    SilentServer silent;
};

// The sign-in window: a refused connection leaves the list enabled for another file,
// which then connects; the database without the program's schema connects, and the
// password step says what is missing, then the window closes and the program ends.
TEST_F(RefusedConnectionTest, TheSignInWindowSaysWhyAndOffersTheListAgain)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    for (const RefusedConnection& c : cases()) {
        SCOPED_TRACE(c.name);
        signInWith(c);
    }
}

// The one connection file of the folder gives no connection (refused, or a file with no
// connect string): the list, refreshed as it takes the focus again after the box, does
// not choose it again by itself (the box would come back at every focus, keeping the
// user from the menu); Enter chooses it once more.
TEST_F(RefusedConnectionTest, TheOneFileThatGivesNoConnectionIsChosenAgainOnlyByTheUser)
{
    const struct {
        const char* name;
        QString connectString;  // empty: a file that holds no connect string
        QString firstLine;
    } cases[] = {
        {"connection refused", ServerConnect(5999, QStringLiteral("qx"), QStringLiteral("qx")), kServerNotReachedLine},
        {"invalid file", QString(), QStringLiteral("Arquivo inválido")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeConnectionFile(QStringLiteral("ERRADA.INI"), c.connectString);
        ConnectString.clear();
        boxes.clear();
        MDIMainLog window(false);
        window.show();
        window.refreshFileList();
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.last().text.startsWith(c.firstLine)) << boxes.last().text.toStdString();
        ASSERT_TRUE(window.flConexao->isEnabled());
        window.refreshFileList();
        window.txtNome->setFocus();
        window.flConexao->setFocus();
        EXPECT_EQ(boxes.count(), 1);
        QTest::keyClick(window.flConexao, Qt::Key_Return);
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_TRUE(window.flConexao->isEnabled());
        EXPECT_TRUE(window.mnuSai->isEnabled());
        EXPECT_EQ(ends, 0);
    }
}

// The command line has no other connection to offer: after the box the start ends,
// without a main window.
TEST_F(RefusedConnectionTest, TheCommandLineSaysWhyAndEnds)
{
    for (const RefusedConnection& c : cases()) {
        SCOPED_TRACE(c.name);
        startWith(c);
    }
}

// The PostgreSQL driver cannot read a connect string whose connection settings are
// left open (ConnSettings={... without its "}"): nothing was tried, no server was
// missed, by the sign-in window and by the command line. (The driver keeps a block of
// its own for good on this refusal: this case, alone, is run with the sanitizer told
// so, tests/sanitizer-suppressions-leaks-open-brace.txt.)
TEST_F(RefusedConnectionTest, ConnectionSettingsLeftOpenAreRefusedAsUnreadable)
{
    if (!db.onServer())
        GTEST_SKIP() << "the embedded file's driver has no connection settings";
    const RefusedConnection c{"unclosed connection settings",
                              QStringLiteral("Driver={PostgreSQL Unicode};Servername=%1;Port=5432;ConnSettings={SET "
                                             "lock_timeout=3000;Database=%2;Username=qx")
                                  .arg(TestServer::socketFolder(), db.serverDatabase()),
                              kOpenRefusedLine, QStringLiteral("psqlodbcw.so")};
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    {
        SCOPED_TRACE("the sign-in window");
        signInWith(c);
    }
    // The session the window opened on the other file closes, as the program's end
    // would close it, before the command line starts.
    SessionDatabase().close();
    ReleaseSingleInstance();
    {
        SCOPED_TRACE("the command line");
        startWith(c);
    }
}

// Each refusal names the driver of its own attempt, not the one an earlier attempt used;
// and a refusal at the opening is never a lost connection nor a delete refused.
TEST_F(RefusedConnectionTest, EachRefusalNamesTheDriverOfItsOwnAttempt)
{
    QStringList attempts;
    if (db.onServer()) {
        // The ANSI driver connects, then is refused by the program.
        QString ansi = db.connectString();
        ansi.replace(QLatin1String("{PostgreSQL Unicode}"), QLatin1String("{PostgreSQL ANSI}"));
        attempts << ansi;
    } else {
        attempts << db.connectString();
    }
    attempts << ServerConnect(5999, QStringLiteral("qx"), QStringLiteral("qx"));
    DbConnection c;
    try {
        c.open(attempts[0]);
    } catch (const AppError&) {
    }
    c.close();
    try {
        c.open(attempts[1]);
        ADD_FAILURE() << "opened";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.source().startsWith(QLatin1String("ODBC psqlodbcw.so "))) << e.source().toStdString();
        EXPECT_TRUE(e.isOpenRefused());
        EXPECT_FALSE(e.isConnectionLost());
        EXPECT_FALSE(e.isDeleteRefused());
        EXPECT_EQ(e.cause(), DbCause::ServerNotReached);
    }
    EXPECT_FALSE(c.isOpen());
}

// A user the server lets only read: the sign-in's first write (the user's leftover
// locks) is refused for want of permission, said first in the box, and the program ends
// there, as with a database that takes no writes.
TEST_F(RefusedConnectionTest, AWriteTheServerRefusesForWantOfPermissionIsSaidFirstAndEnds)
{
    if (!db.onServer())
        GTEST_SKIP() << "the embedded file has no users";
    db.exec(QStringLiteral("GRANT USAGE ON SCHEMA qx TO %1; GRANT SELECT ON ALL TABLES IN SCHEMA public TO %1")
                .arg(TestServer::kPasswordRole));
    writeConnectionFile(QStringLiteral("QXTESTE.INI"),
                        ServerConnect(5432, db.serverDatabase(), TestServer::kPasswordRole) +
                            QStringLiteral(";Password=") + TestServer::kPasswordRolePassword);
    MDIMainLog window(false);
    window.show();
    window.refreshFileList();
    // The right password connects: the refusal of the other cases is the password's.
    ASSERT_TRUE(window.txtNome->isEnabled()) << boxes.texts().join(u'|').toStdString();
    window.txtNome->setFocus();
    QTest::keyClicks(window.txtNome, QStringLiteral("ANA"));
    QTest::keyClick(window.txtNome, Qt::Key_Return);
    QTest::keyClicks(window.txtSenha, QStringLiteral("SENHA"));
    QTest::keyClick(window.txtSenha, Qt::Key_Return);
    ASSERT_EQ(window.cboEmpresa->count(), 2) << boxes.texts().join(u'|').toStdString();
    QTest::keyClick(window.cboEmpresa, Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.last().text.startsWith(kPermissionDeniedLine + QStringLiteral("\rError #")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(!MainWindow() || !MainWindow()->isVisible());
}

// No connection of the program makes the database file its connect string names: one
// typed without NoCreat, or saying NoCreat=0, meets a missing file as missing, by every
// way the program connects (the session, a screen's own connection, one kept between
// reads, the exchange rates' record source).
TEST_F(RefusedConnectionTest, NoConnectionOfTheProgramMakesTheFileItNames)
{
    if (db.onServer())
        GTEST_SKIP() << "a server's database is never made by a connection";
    const QString extension = db.connectString().section(QStringLiteral("LoadExt="), 1).section(u';', 0, 0);
    const QString missing = files.filePath(QStringLiteral("nunca.db"));
    const QString named = Schema::connectString(missing, extension);
    const QString connectStrings[] = {
        QString(named).remove(QStringLiteral(";NoCreat=1")),
        QString(named).replace(QStringLiteral("NoCreat=1"), QStringLiteral("NoCreat=0")),
        QString(named).replace(QStringLiteral("NoCreat=1"), QStringLiteral("nocreat = 0;NoCreat=1")),
    };
    // The first line the way's refusal would show, "" when it opened.
    const auto told = [](const std::function<void()>& open) {
        try {
            open();
        } catch (const AppError& e) {
            return DatabaseCauseLine(e);
        }
        return QString();
    };
    const struct {
        const char* name;
        std::function<QString(const QString&)> connect;
    } ways[] = {
        {"the session", [&](const QString& cs) { ConnectString = cs; return told([] { OpenSession(); }); }},
        {"a screen's own connection", [&](const QString& cs) { ConnectString = cs; return told([] { OpenOwnConnection(); }); }},
        {"a connection kept between reads",
         [&](const QString& cs) {
             ConnectString = cs;
             std::unique_ptr<DbConnection> own;
             return told([&own] { KeptOwnConnection(own); });
         }},
        {"the exchange rates' source",
         [](const QString& cs) {
             const auto rate = ReadExchangeRate(cs, QStringLiteral("US$"), QStringLiteral("20240131"));
             return rate.notice.boxes.isEmpty() ? QString() : rate.notice.boxes.first().text.section(u'\r', 0, 0);
         }},
    };
    for (const auto& way : ways) {
        for (const QString& cs : connectStrings) {
            SCOPED_TRACE(std::string(way.name) + ": " + cs.toStdString());
            EXPECT_EQ(way.connect(cs), kDatabaseMissingLine);
            EXPECT_FALSE(QFile::exists(missing));
        }
    }
}

// A refused connection's box keeps the driver manager's and the driver's words whole
// but for the passwords of the connect string, hidden where the manager repeats them (a
// brace left open makes it repeat the rest of the string as a driver's name) and where
// the client library names a word of one (a password of its options written with a
// blank, braced or not, a brace in it doubled; one that a ";" puts into another
// option's value), whatever the password is; the origin names the driver alone. The
// command-line start and the sign-in window show the same box.
TEST_F(RefusedConnectionTest, ThePasswordIsHiddenAndTheDriversWordsStayWhole)
{
    const QString socket = TestServer::socketFolder();
    const QString server = QStringLiteral("Servername=") + socket + QStringLiteral(";Port=5432;Database=qx_nao_existe;");
    const QString database = files.filePath(QStringLiteral("a.db"));
    struct Case {
        const char* name;
        QString connectString;
        QString secret;  // never shown; empty: the words below are the box's whole
        QString words;   // the driver manager's or the driver's words as the box shows them
        QString origin;  // the box's origin
    };
    QList<Case> cases = {
        {"a driver's brace left open",
         QStringLiteral("Driver={PostgreSQL Unicode;") + server + QStringLiteral("Username=qx;Password=Segredo-1"),
         QStringLiteral("Segredo-1"),
         QStringLiteral("[unixODBC][Driver Manager]Can't open lib 'PostgreSQL Unicode;") + server +
             QStringLiteral("Username=qx;Password=****' : file not found"),
         QStringLiteral("ODBC psqlodbcw.so ")},
        {"a driver's brace closed by a later value's",
         QStringLiteral("Driver={PostgreSQL Unicode;") + server +
             QStringLiteral("Username=qx;PWD=Segredo-2;ConnSettings={SET search_path=qx}"),
         QStringLiteral("Segredo-2"),
         QStringLiteral("Can't open lib 'PostgreSQL Unicode;") + server +
             QStringLiteral("Username=qx;PWD=****;ConnSettings={SET search_path=qx'"),
         QStringLiteral("ODBC psqlodbcw.so ")},
        {"the embedded driver's brace left open",
         QStringLiteral("Driver={SQLite3;Database=") + database + QStringLiteral(";Password=Segredo-3"),
         QStringLiteral("Segredo-3"),
         QStringLiteral("Can't open lib 'SQLite3;Database=") + database + QStringLiteral(";Password=****'"),
         QStringLiteral("ODBC libsqlite3odbc.so ")},
        {"a driver's name holding a doubled brace", QStringLiteral("Driver={QX}}Sem;PWD=segredo}"),
         QStringLiteral("segredo"), QStringLiteral("Can't open lib 'QX}Sem;PWD=****'"), QStringLiteral("ODBC QX}Sem ")},
        {"a data source nobody registered", QStringLiteral("DSN={QX Sem Fonte;PWD=Segredo-5"),
         QStringLiteral("Segredo-5"),
         QStringLiteral("[unixODBC][Driver Manager]Data source name not found and no default driver specified"),
         QStringLiteral("ODBC QX Sem Fonte IM002")},
        // The client library's options, which it reads from the driver as the driver
        // read them: it names a word of a password written with a blank as a key, and
        // refuses the value of an option a ";" ran into the password.
        {"the library's options without braces, a password with a blank",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server +
             QStringLiteral("Username=qx;pqopt=application_name=qx password=Segredo Cauda-6 user=qx"),
         QStringLiteral("Cauda-6"), QStringLiteral("\"****\""), QStringLiteral("ODBC psqlodbcw.so 08001")},
        {"the library's options in braces, a doubled brace in the password",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server + QStringLiteral("Username=qx;pqopt={password=Sol Mar}}9}"),
         QStringLiteral("Mar}"), QStringLiteral("\"****\""), QStringLiteral("ODBC psqlodbcw.so 08001")},
        {"the library's options, a password after a semicolon",
         QStringLiteral("Driver={PostgreSQL Unicode};") + server +
             QStringLiteral("Username=qx;pqopt={gssencmode=disable;password=Segredo-7}"),
         QStringLiteral("Segredo-7"), QStringLiteral("\"****\""), QStringLiteral("ODBC psqlodbcw.so 08001")},
        {"a driver's brace left open before the library's options without braces",
         QStringLiteral("Driver={PostgreSQL Unicode;") + server + QStringLiteral("Username=qx;pqopt=password=Segredo-8"),
         QStringLiteral("Segredo-8"),
         QStringLiteral("Can't open lib 'PostgreSQL Unicode;") + server +
             QStringLiteral("Username=qx;pqopt=password=****' : file not found"),
         QStringLiteral("ODBC psqlodbcw.so ")},
    };
    // The driver's own words hold no password: with a one-letter one, a word they hold,
    // or the user's name, they are the words the same refusal has with another password.
    struct Whole {
        const char* name;
        QString connectString;
        QString password;
    };
    QList<Whole> whole = {
        {"a one-letter password, no server at the port", ServerConnect(5999, QStringLiteral("qx"), QStringLiteral("qx")),
         QStringLiteral("o")},
        {"a password that is a word of the driver's, no server at the port",
         ServerConnect(5999, QStringLiteral("qx"), QStringLiteral("qx")), QStringLiteral("server")},
    };
    if (db.onServer()) {
        whole.append({"a password equal to the user's name",
                      ServerConnect(5432, db.serverDatabase(), TestServer::kPasswordRole), TestServer::kPasswordRole});
        whole.append({"a one-letter password the server refuses",
                      ServerConnect(5432, db.serverDatabase(), TestServer::kPasswordRole), QStringLiteral("o")});
    }
    for (const Whole& w : whole) {
        QString words;
        try {
            DbConnection other;
            other.open(w.connectString + QStringLiteral(";PWD=errada"));
        } catch (const AppError& e) {
            words = e.description();
        }
        ASSERT_FALSE(words.isEmpty()) << w.name;
        cases.append({w.name, w.connectString + QStringLiteral(";PWD=") + w.password, QString(), words,
                      QStringLiteral("ODBC psqlodbcw.so 08001")});
    }
    if (db.onServer()) {
        cases.append({"a password in braces, with blanks, the server refusing the role",
                      QStringLiteral("Driver={PostgreSQL Unicode};Servername=") + socket +
                          QStringLiteral(";Port=5432;Database=postgres;Username=") + TestServer::kPasswordRole +
                          QStringLiteral(";Password={Segredo 4;x}"),
                      QStringLiteral("Segredo 4;x"), TestServer::kPasswordRole, QStringLiteral("ODBC psqlodbcw.so 08001")});
    }
    const auto expectTheBox = [this](const Case& c) {
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
        const QString& box = boxes.last().text;
        if (c.secret.isEmpty()) {
            EXPECT_EQ(box.section(u'\r', 2, 2), QStringLiteral("    ") + c.words);
        } else {
            EXPECT_FALSE(box.contains(c.secret)) << box.toStdString();
            EXPECT_TRUE(box.section(u'\r', 2, 2).contains(c.words)) << box.toStdString();
        }
        EXPECT_TRUE(box.section(u'\r', 3, 3).startsWith(QStringLiteral("    (Origem : ") + c.origin)) << box.toStdString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeConnectionFile(QStringLiteral("ERRADA.INI"), c.connectString);
        {
            SCOPED_TRACE("the command-line start");
            boxes.clear();
            ProgramEndSeam::reset();
            EXPECT_FALSE(StartProgram({QStringLiteral("ERRADA.INI          01ChamMod ANA")}));
            expectTheBox(c);
            ReleaseSingleInstance();
        }
        {
            // The folder's one file, which the window chooses by itself.
            SCOPED_TRACE("the sign-in window");
            boxes.clear();
            ProgramEndSeam::reset();
            MDIMainLog window(false);
            window.show();
            window.refreshFileList();
            expectTheBox(c);
            EXPECT_FALSE(SessionDatabase().isOpen());
        }
    }
}

// What the sign-in and the start add to an error they meet: a table, function or schema
// the database lacks is its set-up, on either database; anything else is left as it
// came, a cause the session gave it included.
TEST(SignInErrorCause, AMissingTableOrFunctionIsTheDatabasesSetUp)
{
    const QString server = QStringLiteral("ODBC psqlodbcw.so ");
    const QString file = QStringLiteral("ODBC sqlite3odbc.so HY000");
    struct Case {
        const char* what;
        AppError error;
        DbCause cause;
    } cases[] = {
        {"a table the server lacks", AppError(7, QStringLiteral("ERROR: relation \"permissaqx\" does not exist"),
                                              server + QStringLiteral("42P01"), QStringLiteral("42P01")),
         DbCause::ServerSchemaMissing},
        {"a server function it lacks", AppError(7, QStringLiteral("ERROR: function to_date(unknown) does not exist"),
                                                server + QStringLiteral("42883"), QStringLiteral("42883")),
         DbCause::ServerSchemaMissing},
        {"a table the file lacks", AppError(1, QStringLiteral("[SQLite]no such table: PERMISSAQX (1)"), file, QStringLiteral("HY000")),
         DbCause::FileSchemaMissing},
        {"a column the file lacks", AppError(1, QStringLiteral("[SQLite]no such column: X (1)"), file, QStringLiteral("HY000")),
         DbCause::None},
        {"a file that is no database", AppError(26, QStringLiteral("[SQLite]file is not a database (26)"), file, QStringLiteral("HY000")),
         DbCause::FileSchemaMissing},
        {"a function the file lacks, its extension not loaded",
         AppError(1, QStringLiteral("[SQLite]no such function: DATAED (1)"), file, QStringLiteral("HY000")),
         DbCause::FileFunctionsMissing},
        {"a syntax error", AppError(7, QStringLiteral("ERROR: syntax error at or near \"FROM\""),
                                    server + QStringLiteral("42601"), QStringLiteral("42601")),
         DbCause::None},
        {"a write refused for want of permission",
         AppError(7, QStringLiteral("ERROR: permission denied for table grlalock"), server + QStringLiteral("42501"),
                  QStringLiteral("42501"), DbCause::PermissionDenied),
         DbCause::PermissionDenied},
        {"a lost connection", AppError(3146, QStringLiteral("server closed the connection unexpectedly"),
                                       server + QStringLiteral("08S01"), QStringLiteral("08S01"), DbCause::ConnectionLost),
         DbCause::ConnectionLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AppError told = SignInError(c.error);
        EXPECT_EQ(told.cause(), c.cause);
        EXPECT_EQ(told.number(), c.error.number());
        EXPECT_EQ(told.description(), c.error.description());
        EXPECT_EQ(told.source(), c.error.source());
    }
}

// What a refusal as the connection opens says, in the server's language (what it
// answered) and in the workstation's (the client library's own words and the system's
// texts it quotes), as PostgreSQL's and the C library's catalogues write them: each
// cause in Portuguese, German and Spanish as in English. A server's answer is never a
// server not reached, even in a language not recognised here; a connect string the
// driver cannot read is the general refusal.
TEST(OpenRefusalCause, IsWhatTheServerOrTheClientLibrarySaidInTheirLanguage)
{
    // libpq's own beginning of a refusal, in the workstation's language.
    const QString socketEn = QStringLiteral("connection to server on socket \"/run/pg/.s.PGSQL.5432\" failed: ");
    const QString socketPt = QStringLiteral("a conexão com o servidor no soquete \"/run/pg/.s.PGSQL.5432\" falhou: ");
    const QString socketDe = QStringLiteral("Verbindung zum Server auf Socket »/run/pg/.s.PGSQL.5432« fehlgeschlagen: ");
    const QString tcpPt = QStringLiteral("a conexão com o servidor em \"db.qx\" (10.0.0.5), porta 5432 falhou: ");
    const QString tcpDe = QStringLiteral("Verbindung zum Server auf »db.qx« (10.0.0.5), Port 5432 fehlgeschlagen: ");
    const QString tcpEs = QStringLiteral("falló la conexión al servidor en «db.qx» (10.0.0.5), puerto 5432: ");
    struct Case {
        QString message;
        DbCause cause;
        QString state = QStringLiteral("08001");
    };
    const Case cases[] = {
        // The user or password refused.
        {socketEn + QStringLiteral("FATAL:  password authentication failed for user \"qx\""), DbCause::LoginRefused},
        {socketEn + QStringLiteral("FATAL:  autenticação do tipo senha falhou para o usuário \"qx\""),
         DbCause::LoginRefused},
        {tcpPt + QStringLiteral("FATAL:  autenticação do tipo senha falhou para o usuário \"qx\""),
         DbCause::LoginRefused},
        {tcpDe + QStringLiteral("FATAL:  Passwort-Authentifizierung für Benutzer »qx« fehlgeschlagen"),
         DbCause::LoginRefused},
        {tcpEs + QStringLiteral("FATAL:  la autentificación password falló para el usuario «qx»"),
         DbCause::LoginRefused},
        {socketPt + QStringLiteral("FATAL:  role \"qx_outro\" não existe"), DbCause::LoginRefused},
        {socketDe + QStringLiteral("FATAL:  Rolle »qx_outro« existiert nicht"), DbCause::LoginRefused},
        {tcpEs + QStringLiteral("FATAL:  no existe el rol «qx_outro»"), DbCause::LoginRefused},
        {socketPt + QStringLiteral("FATAL:  role \"qx\" não tem permissão para entrar"), DbCause::LoginRefused},
        {tcpPt + QStringLiteral("FATAL:  nenhuma entrada em pg_hba.conf para o hospedeiro \"10.0.0.9\", usuário "
                                "\"qx\", banco de dados \"qx\", sem encriptação"),
         DbCause::LoginRefused},
        {tcpDe + QStringLiteral("FATAL:  kein pg_hba.conf-Eintrag für Host »10.0.0.9«, Benutzer »qx«, Datenbank "
                                "»qx«, keine Verschlüsselung"),
         DbCause::LoginRefused},
        {tcpEs + QStringLiteral("FATAL:  no hay una línea en pg_hba.conf para «10.0.0.9», usuario «qx», base de "
                                "datos «qx», sin cifrado"),
         DbCause::LoginRefused},
        {socketPt + QStringLiteral("fe_sendauth: no password supplied"), DbCause::LoginRefused},
        // The database not there.
        {socketEn + QStringLiteral("FATAL:  banco de dados \"qx_outro\" não existe"), DbCause::DatabaseMissing},
        {tcpPt + QStringLiteral("FATAL:  banco de dados \"qx_outro\" não existe"), DbCause::DatabaseMissing},
        {socketDe + QStringLiteral("FATAL:  Datenbank »qx_outro« existiert nicht"), DbCause::DatabaseMissing},
        {tcpEs + QStringLiteral("FATAL:  no existe la base de datos «qx_outro»"), DbCause::DatabaseMissing},
        // No server found by the client library, or none that answered in time.
        {socketPt + QStringLiteral("Arquivo ou diretório inexistente\n\tO servidor está em execução localmente e "
                                   "aceitando conexões nesse soquete?"),
         DbCause::ServerNotReached},
        {tcpPt + QStringLiteral("Conexão recusada\n\tO servidor está em execução nesse hospedeiro e aceitando "
                                "conexões TCP/IP?"),
         DbCause::ServerNotReached},
        {QStringLiteral("não foi possível traduzir o nome de hospedeiro \"db.qx\" para um endereço: Nome ou serviço "
                        "desconhecido"),
         DbCause::ServerNotReached},
        {tcpPt + QStringLiteral("o tempo limite expirou"), DbCause::ServerNotAnswering},
        {socketDe + QStringLiteral("Datei oder Verzeichnis nicht gefunden\n\tLäuft der Server lokal und akzeptiert "
                                   "er Verbindungen auf diesem Socket?"),
         DbCause::ServerNotReached},
        {tcpDe + QStringLiteral("Verbindungsaufbau abgelehnt"), DbCause::ServerNotReached},
        {QStringLiteral("konnte Hostnamen »db.qx« nicht in Adresse übersetzen: Der Name oder der Dienst ist nicht "
                        "bekannt"),
         DbCause::ServerNotReached},
        {tcpDe + QStringLiteral("Timeout abgelaufen"), DbCause::ServerNotAnswering},
        {tcpEs + QStringLiteral("tiempo de espera agotado"), DbCause::ServerNotAnswering},
        {QStringLiteral("connection to server at \"127.0.0.1\", port 5432 failed: timeout expired"),
         DbCause::ServerNotAnswering},
        {tcpPt + QStringLiteral("Tempo esgotado para conexão\n\tO servidor está em execução nesse hospedeiro e aceitando "
                                "conexões TCP/IP?"),
         DbCause::ServerNotAnswering},
        {tcpEs + QStringLiteral("Conexión rehusada"), DbCause::ServerNotReached},
        {QStringLiteral("no se pudo traducir el nombre «db.qx» a una dirección: Nombre o servicio desconocido"),
         DbCause::ServerNotReached},
        {QStringLiteral("could not connect to server: Connection refused\n\tIs the server running on host \"db.qx\" "
                        "and accepting TCP/IP connections on port 5432?"),
         DbCause::ServerNotReached},
        // The server answered with something else, in any language, recognised or not.
        {socketEn + QStringLiteral("FATAL:  the database system is starting up"), DbCause::OpenRefused},
        {tcpPt + QStringLiteral("FATAL:  muitas conexões para banco de dados \"qx\""), DbCause::OpenRefused},
        {tcpPt + QStringLiteral("FATAL:  banco de dados \"qx\" não está aceitando conexões"), DbCause::OpenRefused},
        {tcpDe + QStringLiteral("FATAL:  zu viele Verbindungen für Datenbank »qx«"), DbCause::OpenRefused},
        {QStringLiteral("подключиться к серверу через сокет \"/run/pg/.s.PGSQL.5432\" не удалось: ВАЖНО:  база "
                        "данных \"qx_outro\" не существует"),
         DbCause::OpenRefused},
        {socketEn + QStringLiteral("致命错误:  用户 \"qx\" Password 认证失败"), DbCause::OpenRefused},
        // A server's answer passed on in a driver's own form, its severity first.
        {QStringLiteral("ERRO: Connection refused by the pool"), DbCause::OpenRefused},
        // The connect string the driver could not read, and a refusal that says nothing
        // of a server.
        {QStringLiteral("Connection string parse error"), DbCause::OpenRefused},
        {QStringLiteral("missing \"=\" after \"qx\" in connection info string"), DbCause::OpenRefused},
        {QStringLiteral("Could not send Query(connection dead)"), DbCause::OpenRefused},
        // Other drivers' states and codes.
        {QStringLiteral("[Microsoft][ODBC Driver 18 for SQL Server]Login failed for user 'qx'."),
         DbCause::LoginRefused, QStringLiteral("28000")},
        {QStringLiteral("[Microsoft][ODBC Driver 18 for SQL Server]Login timeout expired"), DbCause::ServerNotAnswering,
         QStringLiteral("HYT00")},
        {QStringLiteral("ORA-12541: TNS:no listener"), DbCause::ServerNotReached},
        {QStringLiteral("ORA-01017: invalid username/password; logon denied"), DbCause::LoginRefused},
        {QStringLiteral("[unixODBC][Driver Manager]Data source name not found and no default driver specified"),
         DbCause::DriverMissing, QStringLiteral("IM002")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(openRefusalCause(c.state, 101, c.message, false), c.cause);
    }
    // The embedded database's driver: a file it cannot open, and anything else.
    EXPECT_EQ(openRefusalCause(QStringLiteral("HY000"), 14, QStringLiteral("[SQLite]unable to open database file (14)"),
                               true),
              DbCause::DatabaseMissing);
    EXPECT_EQ(openRefusalCause(QStringLiteral("HY000"), 26, QStringLiteral("[SQLite]file is not a database (26)"), true),
              DbCause::OpenRefused);
}

// The refusals at the edges of the words read above, as the catalogues write them:
// PostgreSQL's Brazilian Portuguese wording for every method of authentication ("falhou
// para usuário", no article), a role refused a database it may not connect to, a client
// certificate or key the client library could not use (its words quote the system's
// "No such file or directory", which alone would say no server was found), a host name
// the client library could not read from a server's certificate (not one it could not
// resolve), and the embedded database's file that is there but could not be opened.
TEST(OpenRefusalCause, TellsTheEdgesOfTheCataloguesWordsByWhatTheyAre)
{
    const QString socketPt = QStringLiteral("a conexão com o servidor no soquete \"/run/pg/.s.PGSQL.5432\" falhou: ");
    const QString tcpEn = QStringLiteral("connection to server at \"db.qx\" (10.0.0.5), port 5432 failed: ");
    const QString tcpPt = QStringLiteral("a conexão com o servidor em \"db.qx\" (10.0.0.5), porta 5432 falhou: ");
    const QString tcpDe = QStringLiteral("Verbindung zum Server auf »db.qx« (10.0.0.5), Port 5432 fehlgeschlagen: ");
    const QString tcpEs = QStringLiteral("falló la conexión al servidor en «db.qx» (10.0.0.5), puerto 5432: ");
    struct Case {
        QString message;
        DbCause cause;
    };
    const Case cases[] = {
        {socketPt + QStringLiteral("FATAL:  autenticação do tipo password falhou para usuário \"qxpass\""),
         DbCause::LoginRefused},
        {socketPt + QStringLiteral("FATAL:  autenticação do tipo peer falhou para usuário \"qx\""), DbCause::LoginRefused},
        {tcpPt + QStringLiteral("FATAL:  autenticação do tipo Ident falhou para usuário \"qx\""), DbCause::LoginRefused},
        {tcpPt + QStringLiteral("FATAL:  autenticação do tipo LDAP falhou para usuário \"qx\""), DbCause::LoginRefused},
        {tcpPt + QStringLiteral("FATAL:  autenticação falhou para usuário \"qx\": método de autenticação é inválido"),
         DbCause::LoginRefused},
        {tcpPt + QStringLiteral("FATAL:  autenticação de usuário \"qx\" falhou: máquina rejeitada"), DbCause::LoginRefused},
        {tcpDe + QStringLiteral("FATAL:  Peer-Authentifizierung für Benutzer »qx« fehlgeschlagen"), DbCause::LoginRefused},
        {tcpDe + QStringLiteral("FATAL:  Zertifikatauthentifizierung für Benutzer »qx« fehlgeschlagen"),
         DbCause::LoginRefused},
        {tcpEs + QStringLiteral("FATAL:  la autentificación LDAP falló para el usuario «qx»"), DbCause::LoginRefused},
        // A role refused the database it may not connect to.
        {tcpEn + QStringLiteral("FATAL:  permission denied for database \"qx\"\nDETAIL:  User does not have CONNECT "
                                "privilege."),
         DbCause::LoginRefused},
        {tcpPt + QStringLiteral("FATAL:  permissão negada para banco de dados \"qx\"\nDETALHE:  Usuário não tem "
                                "privilégio CONNECT."),
         DbCause::LoginRefused},
        {tcpDe + QStringLiteral("FATAL:  keine Berechtigung für Datenbank »qx«"), DbCause::LoginRefused},
        {tcpEs + QStringLiteral("FATAL:  permiso denegado a la base de datos «qx»"), DbCause::LoginRefused},
        // The client's certificate, key or root certificate.
        {tcpEn + QStringLiteral("could not open certificate file \"/home/ana/.postgresql/postgresql.crt\": No such "
                                "file or directory"),
         DbCause::ClientCertificateUnusable},
        {tcpEn + QStringLiteral("could not open certificate file \"/etc/qx/cliente.crt\": Permission denied"),
         DbCause::ClientCertificateUnusable},
        {tcpEn + QStringLiteral("certificate present, but not private key file \"/etc/qx/cliente.key\""),
         DbCause::ClientCertificateUnusable},
        {tcpEn + QStringLiteral("root certificate file \"/home/ana/.postgresql/root.crt\" does not exist\nEither "
                                "provide the file or change sslmode to disable server certificate verification."),
         DbCause::ClientCertificateUnusable},
        {tcpPt + QStringLiteral("não foi possível abrir o arquivo de certificado \"/etc/qx/cliente.crt\": Arquivo ou "
                                "diretório inexistente"),
         DbCause::ClientCertificateUnusable},
        {tcpPt + QStringLiteral("não foi possível carregar o arquivo de chave privada \"/etc/qx/cliente.key\": sem "
                                "acesso"),
         DbCause::ClientCertificateUnusable},
        {tcpDe + QStringLiteral("konnte Zertifikatdatei »/etc/qx/cliente.crt« nicht öffnen: Datei oder Verzeichnis "
                                "nicht gefunden"),
         DbCause::ClientCertificateUnusable},
        {tcpDe + QStringLiteral("Root-Zertifikat-Datei »/root/.postgresql/root.crt« existiert nicht"),
         DbCause::ClientCertificateUnusable},
        {tcpEs + QStringLiteral("no se pudo abrir el archivo de certificado «/etc/qx/cliente.crt»: No existe el fichero "
                                "o el directorio"),
         DbCause::ClientCertificateUnusable},
        {tcpEs + QStringLiteral("el certificado está presente, pero no la llave privada «/etc/qx/cliente.key»"),
         DbCause::ClientCertificateUnusable},
        {tcpEn + QStringLiteral("FATAL:  connection requires a valid client certificate"),
         DbCause::ClientCertificateUnusable},
        {tcpPt + QStringLiteral("FATAL:  conexão requer um certificado cliente válido"), DbCause::ClientCertificateUnusable},
        // A host name read from a server's certificate is no host name left unresolved.
        {tcpDe + QStringLiteral("konnte Hostnamen des Servers nicht aus dem Serverzertifikat ermitteln"),
         DbCause::OpenRefused},
        {QStringLiteral("konnte Hostnamen »db.qx« nicht in Adresse übersetzen: Der Name oder der Dienst ist nicht "
                        "bekannt"),
         DbCause::ServerNotReached},
        {socketPt + QStringLiteral("Arquivo ou diretório inexistente\n\tO servidor está em execução localmente e "
                                   "aceitando conexões nesse soquete?"),
         DbCause::ServerNotReached},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_EQ(openRefusalCause(QStringLiteral("08001"), 101, c.message, false), c.cause);
    }
    // The embedded database's driver says the same of a file that is not there, a folder
    // and a file the user may not read: what the path is tells them apart.
    const QString cannotOpen = QStringLiteral("[SQLite]connect failed");
    EXPECT_EQ(openRefusalCause(QStringLiteral("HY000"), 14, cannotOpen, true, NamedFile::Missing),
              DbCause::DatabaseMissing);
    EXPECT_EQ(openRefusalCause(QStringLiteral("HY000"), 14, cannotOpen, true, NamedFile::Folder),
              DbCause::DatabaseIsFolder);
    EXPECT_EQ(openRefusalCause(QStringLiteral("HY000"), 14, cannotOpen, true, NamedFile::File),
              DbCause::DatabaseUnreadable);
    // Any other refusal of the driver's is the general one, whatever the file is.
    EXPECT_EQ(openRefusalCause(QStringLiteral("HY000"), 26, QStringLiteral("[SQLite]file is not a database (26)"), true,
                               NamedFile::File),
              DbCause::OpenRefused);
}

}  // namespace
