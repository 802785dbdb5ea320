// A server that goes silent, on this machine: one that takes the connection and never
// answers, and a link whose packets stop arriving in the middle of a session. The
// program says so within a bound instead of waiting without end, and a second
// termination signal ends it wherever it waits.
#include "SignInFixture.h"

#include "common/ErrorText.h"
#include "common/ui/ProgramEnd.h"
#include "platform/ConnectString.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/OwnServer.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QMap>

#include <arpa/inet.h>
#include <csignal>
#include <dirent.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using SilentServerTest = SignInFixture;

// A signal sent to `process` and not yet delivered: the system keeps one of a kind, so a
// second signal of the same kind sent before the first is delivered is no second one.
bool signalPending(pid_t process, int number)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const quint64 bit = quint64(1) << (number - 1);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:"))
            if (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit)
                return true;
    return false;
}

// What the system keeps of a TCP socket's keepalives and user time-out.
struct KeepaliveSettings {
    int keepalive = -1;
    int idleSeconds = -1;
    int intervalSeconds = -1;
    int count = -1;
    long long userTimeoutMilliseconds = -1;
    bool operator==(const KeepaliveSettings&) const = default;
};

std::ostream& operator<<(std::ostream& out, const KeepaliveSettings& s)
{
    return out << "keepalive " << s.keepalive << ", idle " << s.idleSeconds << " s, interval " << s.intervalSeconds
               << " s, count " << s.count << ", user time-out " << s.userTimeoutMilliseconds << " ms";
}

// The settings of each socket of this process connected to 127.0.0.1:`port`: the
// driver's own, found among the process's open files, since the driver manager hands
// out no socket.
QList<KeepaliveSettings> socketsTo(int port)
{
    QList<KeepaliveSettings> found;
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return found;
    while (const dirent* entry = ::readdir(fds)) {
        bool number = false;
        const int fd = QByteArray(entry->d_name).toInt(&number);
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        if (!number || ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 ||
            peer.sin_family != AF_INET || ntohs(peer.sin_port) != port || ntohl(peer.sin_addr.s_addr) != INADDR_LOOPBACK)
            continue;
        KeepaliveSettings s;
        unsigned userTimeout = 0;
        socklen_t size = sizeof(int);
        ::getsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &s.keepalive, &size);
        size = sizeof(int);
        ::getsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &s.idleSeconds, &size);
        size = sizeof(int);
        ::getsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &s.intervalSeconds, &size);
        size = sizeof(int);
        ::getsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &s.count, &size);
        size = sizeof userTimeout;
        if (::getsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &userTimeout, &size) == 0)
            s.userTimeoutMilliseconds = userTimeout;
        found.append(s);
    }
    ::closedir(fds);
    return found;
}

// A start from the command line on a server that takes the connection and never answers,
// its connect string setting no time-out of its own: the program's login time-out ends
// the wait, the box says first that the server did not answer, and the start ends with
// the status of a failed start. Before, the start waited without end.
TEST_F(SilentServerTest, AStartOnAServerThatNeverAnswersSaysSoWithinAMinuteAndEnds)
{
    SilentServer silent;
    ASSERT_TRUE(silent.ok());
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), silent.connectString());
    ProgramProcess qx(folder.path());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(qx.start(QStringLiteral("QXTESTE.INI         01ChamMod ANA"), {Mb::Ok}));
    ASSERT_TRUE(silent.waitForCaller(60000)) << qx.process().readAllStandardError().toStdString();
    const ProgramRun run = qx.finish(90000);
    ASSERT_TRUE(run.ended) << "the program still waits: " << run.errors.toStdString();
    EXPECT_LT(clock.elapsed(), 60000);
    ASSERT_EQ(run.boxes.size(), 1) << run.texts().join(u'|').toStdString() << run.errors.toStdString();
    EXPECT_EQ(run.boxes.first().text.section(u'\r', 0, 0), kServerNotAnsweringLine) << run.boxes.first().text.toStdString();
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, kFailedRunStatus) << run.errors.toStdString();
}

// While the program waits inside the driver for a server that never answers, it never
// comes to rest, where a termination signal is taken: the first signal waits for that,
// and a second one, of any of the three, ends the program by its own default action.
// Before, the later signals added nothing and the program went on waiting.
TEST_F(SilentServerTest, ASecondTerminationSignalEndsTheProgramWhereverItWaits)
{
    const struct {
        const char* name;
        QList<int> sent;  // the last one ends the program
    } cases[] = {
        {"SIGTERM, then SIGINT", {SIGTERM, SIGINT}},
        {"SIGHUP, then SIGINT", {SIGHUP, SIGINT}},
        {"SIGINT twice", {SIGINT, SIGINT}},
        // A log-out sends SIGTERM and SIGHUP as one request, in either order: the next
        // signal ends it.
        {"a log-out's SIGTERM and SIGHUP, then SIGTERM", {SIGTERM, SIGHUP, SIGTERM}},
        {"a log-out's SIGHUP and SIGTERM, then SIGHUP", {SIGHUP, SIGTERM, SIGHUP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SilentServer silent;
        ASSERT_TRUE(silent.ok());
        // A login time-out longer than the case's own bound: only the signal ends the wait.
        writeConnectionFile(QStringLiteral("QXTESTE.INI"), silent.connectString(QStringLiteral("connect_timeout=600")));
        ProgramProcess qx(folder.path());
        ASSERT_TRUE(qx.start(QStringLiteral("QXTESTE.INI         01ChamMod ANA")));
        // In the driver, waiting.
        ASSERT_TRUE(silent.waitForCaller(60000)) << qx.process().readAllStandardError().toStdString();
        const pid_t program = pid_t(qx.process().processId());
        for (qsizetype i = 0; i + 1 < c.sent.size(); ++i) {
            ASSERT_EQ(::kill(program, c.sent[i]), 0);
            while (signalPending(program, c.sent[i]) && !qx.process().waitForFinished(10)) {
            }
            ASSERT_EQ(qx.process().state(), QProcess::Running) << "signal " << i + 1 << " ended the wait";
        }
        ASSERT_EQ(::kill(program, c.sent.last()), 0);
        const ProgramRun run = qx.finish(60000);
        ASSERT_TRUE(run.ended) << "the program still waits: " << run.errors.toStdString();
        EXPECT_EQ(run.exitStatus, QProcess::CrashExit) << run.errors.toStdString();
        EXPECT_EQ(run.exitCode, c.sent.last()) << run.errors.toStdString();
        EXPECT_TRUE(run.boxes.isEmpty()) << run.texts().join(u'|').toStdString();
    }
}

// A session whose packets stop arriving (a link cut without a word, a host gone): what
// the program sends stays unacknowledged, and the client library's user time-out, which
// the connect string here sets short, ends the connection. The read fails as a lost
// connection within that bound, and every later step raises the same loss at once,
// without a call to the driver. Before, the read waited for the system's own time-out,
// a quarter of an hour and more.
TEST_F(SilentServerTest, ASessionWhosePacketsStopIsLostWithinTheUserTimeOut)
{
    if (!db.onServer())
        GTEST_SKIP() << "the embedded file has no network";
    const int bound = 120000;
    StallingProxy proxy(TestServer::socketFolder() + QStringLiteral("/.s.PGSQL.5432"), bound);
    ASSERT_TRUE(proxy.ok());
    const QString connect =
        Schema::serverConnectString(QStringLiteral("127.0.0.1"), proxy.port(), db.serverDatabase(), QStringLiteral("qx"),
                                    Schema::serverConnSettings(3000)) +
        QStringLiteral(";pqopt={tcp_user_timeout=2000 keepalives_idle=1 keepalives_interval=1 keepalives_count=2}");
    DbConnection session;
    session.open(connect);
    EXPECT_EQ(session.read(QStringLiteral("SELECT 1 AS um")).text(0).trimmed(), QStringLiteral("1"));
    proxy.stall();
    // A statement longer than what the proxy's side still takes in.
    const QString statement =
        QStringLiteral("SELECT LENGTH('") + QString(1 << 20, u'x') + QStringLiteral("') AS tamanho");
    QElapsedTimer clock;
    clock.start();
    try {
        session.read(statement);
        ADD_FAILURE() << "read";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.sqlState().toStdString() << " " << e.description().toStdString();
        EXPECT_EQ(DatabaseCauseLine(e), kConnectionLostLine);
    }
    // Well within the proxy's own bound, after which it would close the link.
    EXPECT_LT(clock.elapsed(), bound / 4);
    try {
        session.read(QStringLiteral("SELECT 1 AS um"));
        ADD_FAILURE() << "read again";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isConnectionLost());
    }
}

// The keepalives and the user time-out the program asks PostgreSQL's driver for are the
// ones the system keeps on the socket the session talks through: the session opened as a
// start opens it (its connection file read, the session opened on its connect string),
// a connection of a screen's own opened on a thread of its own, and a connect string
// that sets values of its own, which it keeps. A link whose packets stop arriving under
// an idle session is seen only by the keepalives, and a proxy on this machine answers
// their probes: what the socket holds is what decides. The server's test socket is a
// Unix one, where no keepalive applies, so the session goes through a proxy that passes
// everything.
TEST_F(SilentServerTest, TheKeepalivesTheProgramAsksForAreOnTheSessionsSocket)
{
    if (!db.onServer())
        GTEST_SKIP() << "the embedded file has no network";
    const KeepaliveSettings program{1, kKeepaliveIdleSeconds, kKeepaliveIntervalSeconds, kKeepaliveCount,
                                    kUserTimeoutMilliseconds};
    const QString serverSocket = TestServer::socketFolder() + QStringLiteral("/.s.PGSQL.5432");
    const auto connectThrough = [this](const StallingProxy& proxy, const QString& options = {}) {
        return Schema::serverConnectString(QStringLiteral("127.0.0.1"), proxy.port(), db.serverDatabase(),
                                           QStringLiteral("qx"), Schema::serverConnSettings(3000)) +
               (options.isEmpty() ? QString() : QStringLiteral(";pqopt={") + options + u'}');
    };
    KeepaliveSettings onTheSession;
    {
        SCOPED_TRACE("the session, as a start opens it");
        StallingProxy proxy(serverSocket, 60000);
        ASSERT_TRUE(proxy.ok());
        writeConnectionFile(QStringLiteral("QXTESTE.INI"), connectThrough(proxy));
        ASSERT_TRUE(LoadConnectionFile(folder.filePath(QStringLiteral("QXTESTE.INI"))).value);
        OpenSession();
        EXPECT_EQ(SessionDatabase().read(QStringLiteral("SELECT 1 AS um")).text(0).trimmed(), QStringLiteral("1"));
        const QList<KeepaliveSettings> sockets = socketsTo(proxy.port());
        ASSERT_EQ(sockets.size(), 1);
        onTheSession = sockets.first();
        EXPECT_EQ(onTheSession, program);
        // The socket read was the session's: it goes with it.
        SessionDatabase().close();
        EXPECT_TRUE(socketsTo(proxy.port()).isEmpty());
    }
    {
        SCOPED_TRACE("a connection of its own, opened on a thread of its own");
        StallingProxy proxy(serverSocket, 60000);
        ASSERT_TRUE(proxy.ok());
        ConnectString = connectThrough(proxy);
        QList<KeepaliveSettings> sockets;
        QString failure;
        std::thread worker([&] {
            try {
                const std::unique_ptr<DbConnection> own = OpenOwnConnection();
                sockets = socketsTo(proxy.port());
            } catch (const AppError& e) {
                failure = e.description();
            }
        });
        worker.join();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ASSERT_EQ(sockets.size(), 1);
        EXPECT_EQ(sockets.first(), program);
        EXPECT_TRUE(socketsTo(proxy.port()).isEmpty());
    }
    {
        SCOPED_TRACE("a connect string with an idle time and a user time-out of its own");
        StallingProxy proxy(serverSocket, 60000);
        ASSERT_TRUE(proxy.ok());
        DbConnection own;
        own.open(connectThrough(proxy, QStringLiteral("keepalives_idle=7 tcp_user_timeout=5000")));
        KeepaliveSettings expected = program;
        expected.idleSeconds = 7;
        expected.userTimeoutMilliseconds = 5000;
        EXPECT_EQ(socketsTo(proxy.port()), QList<KeepaliveSettings>{expected});
    }
    // What the README promises of a silent link, from what the socket holds: an idle
    // session is found dead when its probes have gone unanswered, a statement sent into
    // the link when its bytes have gone unacknowledged for the user time-out, and the
    // system ends the probing at the user time-out too. Both are the README's minute.
    const int minute = 60;
    EXPECT_EQ(onTheSession.idleSeconds + onTheSession.intervalSeconds * onTheSession.count, minute);
    EXPECT_EQ(onTheSession.userTimeoutMilliseconds, minute * 1000);
    QFile readme(TestPaths::sourceDir() + QStringLiteral("/README.md"));
    ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
    const QString promised = QString::fromUtf8(readme.readAll()).simplified();
    EXPECT_TRUE(promised.contains(QStringLiteral("keeps no step waiting longer than a minute")));
    const std::pair<const char*, long long> options[] = {
        {"connect_timeout", kLoginTimeoutSeconds},
        {"keepalives", onTheSession.keepalive},
        {"keepalives_idle", onTheSession.idleSeconds},
        {"keepalives_interval", onTheSession.intervalSeconds},
        {"keepalives_count", onTheSession.count},
        {"tcp_user_timeout", onTheSession.userTimeoutMilliseconds},
    };
    for (const auto& [key, value] : options) {
        const QString option = QString::fromLatin1(key) + u'=' + QString::number(value);
        EXPECT_TRUE(promised.contains(option)) << option.toStdString();
    }
}

// A setting of a server's session as the session reads it back: its value (on a TCP
// session the one the server's socket holds, the system's own where nothing set it) and
// where it came from ("default" where nothing did).
struct ServerSetting {
    QString value;
    QString source;
    bool operator==(const ServerSetting&) const = default;
};

std::ostream& operator<<(std::ostream& out, const ServerSetting& s)
{
    return out << s.value.toStdString() << " (" << s.source.toStdString() << ")";
}

// The server's keepalives and user time-out of `session`, by name.
QMap<QString, ServerSetting> serverKeepalives(DbConnection& session)
{
    QMap<QString, ServerSetting> settings;
    for (DbReader r = session.read(QStringLiteral(
             "SELECT name, setting, source FROM pg_catalog.pg_settings WHERE name IN ('tcp_keepalives_idle', "
             "'tcp_keepalives_interval', 'tcp_keepalives_count', 'tcp_user_timeout')"));
         !r.eof(); r.moveNext())
        settings.insert(r.text(u"name"), {r.text(u"setting"), r.text(u"source")});
    return settings;
}

// A workstation that loses its link in the middle of a save leaves its session on the
// server holding the row it locked until the server finds the link dead, by its own
// keepalives: the system's, two hours. As a session opens, the server is asked to watch
// it with the keepalives and the user time-out the program watches the server with,
// each only where the server's own setting is its default: an administrator's setting
// (for a database, for a role) and the connect string's own (the client library's
// options, the driver's connection settings) are kept. A session where the server
// refuses the request (PL/pgSQL not granted to its user) opens all the same, with the
// server's own settings; none is left inside a transaction. Read back from the session
// over TCP: on a Unix socket the server applies no keepalive and reads each as 0.
TEST_F(SilentServerTest, TheServerWatchesTheSessionAsTheProgramWatchesTheServer)
{
    if (!db.onServer())
        GTEST_SKIP() << "the embedded file has no server";
    OwnServer server(QStringLiteral("qx"), {.tcp = true, .schema = false});
    ASSERT_TRUE(server.ok());
    for (const char* sql : {"CREATE ROLE qx_dba LOGIN", "CREATE DATABASE qx_dba",
                            "ALTER DATABASE qx_dba SET tcp_keepalives_idle = 600",
                            "ALTER ROLE qx_dba SET tcp_user_timeout = 120000", "CREATE ROLE qx_simples LOGIN",
                            "CREATE DATABASE qx_sem_plpgsql"})
        ASSERT_TRUE(server.administer(QString::fromLatin1(sql)));
    ASSERT_TRUE(server.administer(QStringLiteral("REVOKE USAGE ON LANGUAGE plpgsql FROM PUBLIC"),
                                  QStringLiteral("qx_sem_plpgsql")));
    const auto ours = [](int value) { return ServerSetting{QString::number(value), QStringLiteral("session")}; };
    const struct {
        const char* name;
        QString connectString;
        // Empty: the server's own, its default.
        ServerSetting idle = {}, interval = {}, count = {}, userTimeout = {};
    } cases[] = {
        {"nothing set by an administrator", server.tcpConnectString(QStringLiteral("qx"), QStringLiteral("qx")),
         ours(kKeepaliveIdleSeconds), ours(kKeepaliveIntervalSeconds), ours(kKeepaliveCount),
         ours(kUserTimeoutMilliseconds)},
        {"a database's and a role's own", server.tcpConnectString(QStringLiteral("qx_dba"), QStringLiteral("qx_dba")),
         {QStringLiteral("600"), QStringLiteral("database")}, ours(kKeepaliveIntervalSeconds), ours(kKeepaliveCount),
         {QStringLiteral("120000"), QStringLiteral("user")}},
        {"the connect string's own",
         Schema::serverConnectString(QStringLiteral("127.0.0.1"), server.port(), QStringLiteral("qx"),
                                     QStringLiteral("qx"),
                                     Schema::serverConnSettings(3000) + QStringLiteral(";SET tcp_keepalives_interval=20")) +
             QStringLiteral(";pqopt={options='-c tcp_keepalives_count=5'}"),
         ours(kKeepaliveIdleSeconds), {QStringLiteral("20"), QStringLiteral("session")},
         {QStringLiteral("5"), QStringLiteral("client")}, ours(kUserTimeoutMilliseconds)},
        {"a server that refuses the request",
         server.tcpConnectString(QStringLiteral("qx_sem_plpgsql"), QStringLiteral("qx_simples"))},
    };
    DbConnection administrator;
    administrator.open(server.tcpConnectString(QStringLiteral("postgres"), QStringLiteral("qx")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DbConnection session;
        ASSERT_NO_THROW(session.open(c.connectString));
        const QMap<QString, ServerSetting> settings = serverKeepalives(session);
        ASSERT_EQ(settings.size(), 4);
        const std::pair<const char*, ServerSetting> expected[] = {{"tcp_keepalives_idle", c.idle},
                                                                  {"tcp_keepalives_interval", c.interval},
                                                                  {"tcp_keepalives_count", c.count},
                                                                  {"tcp_user_timeout", c.userTimeout}};
        for (const auto& [name, setting] : expected) {
            if (setting.source.isEmpty())
                EXPECT_EQ(settings.value(QString::fromLatin1(name)).source, QStringLiteral("default")) << name;
            else
                EXPECT_EQ(settings.value(QString::fromLatin1(name)), setting) << name;
        }
        // The session rests outside any transaction.
        const QString pid = session.read(QStringLiteral("SELECT pg_backend_pid() AS pid")).text(0);
        DbReader state = administrator.read(
            QStringLiteral("SELECT state, xact_start FROM pg_stat_activity WHERE pid = %1").arg(pid));
        ASSERT_FALSE(state.eof());
        EXPECT_EQ(state.text(u"state"), QStringLiteral("idle"));
        EXPECT_TRUE(state.isNull(state.col(u"xact_start")));
    }
}

}  // namespace
