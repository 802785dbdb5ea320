/*
 * Creates a throwaway PostgreSQL cluster for one test process, starts it, and removes it again on
 * destruction. The constructor runs the server's command-line tools one after another and keeps
 * the overall result in ok_, which callers check before connecting. Paths, port and database name
 * held by the object feed both the tools and the connect strings. On top of it, LoseConnection
 * breaks a session on purpose, and TestsOnOwnServer points the shared test-server helper at such a
 * cluster for as long as it lives.
 */
#include "tests/support/OwnServer.h"

#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
bool Run(const QStringList& command)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    // Covers a program that never started, one still running after three minutes, a crash and a
    // non-zero exit alike. The failure is recorded with the merged output but does not stop the
    // test, so callers must look at the result.
    const bool done = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!done)
        ADD_FAILURE() << command.join(u' ').toStdString() << ": " << p.readAll().toStdString();
    return done;
}

// A port of 127.0.0.1 that nothing listens on now.
int freePort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    // The address was zeroed, so port 0 is bound and the kernel picks a free port; getsockname
    // then reads which one. Any failure leaves 0.
    if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (probe >= 0)
        ::close(probe);
    return port;
}
}  // namespace

OwnServer::OwnServer(const QString& database, const OwnServerSetup& setup) : database_(database)
{
    if (setup.tcp)
        port_ = freePort();
    const QStringList bins =
        QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // With no versioned folder there, the tools are called with bin_ as it stands.
    if (!bins.isEmpty())
        bin_ = QStringLiteral("/usr/lib/postgresql/") + bins.last() + QStringLiteral("/bin/");
    // The shared server's folder, build/pg/run, tells where the build folder is.
    QDir build(TestPaths::pgHost());
    // Two steps up: build/pg/run, build/pg, build. Process 4321 then gets build/pg-own-4321.
    build.cdUp();
    build.cdUp();
    base_ = build.filePath(QStringLiteral("pg-own-%1").arg(QCoreApplication::applicationPid()));
    // Clears what an earlier process with the same number left, as initdb refuses a data folder
    // that is not empty. The name varies by process only, so a process can hold one OwnServer at a
    // time.
    QDir(base_).removeRecursively();
    QDir().mkpath(base_ + QStringLiteral("/run"));
    // PostgreSQL refuses to run as root, so root hands the folder to postgres, and asOwner runs
    // the tools as that user. This has to precede initdb, which creates the data folder inside.
    if (getuid() == 0)
        Run({QStringLiteral("chown"), QStringLiteral("-R"), QStringLiteral("postgres"), base_});
    // Each step needs the one before it, and the first failure skips the rest and leaves ok_
    // false. Trust authentication lets qx connect without a password; -N and fsync=off trade
    // durability for speed, which a throwaway cluster can afford.
    ok_ = asOwner({bin_ + QStringLiteral("initdb"), QStringLiteral("-D"), data(), QStringLiteral("-U"),
                   QStringLiteral("qx"), QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                   QStringLiteral("--locale=C"), QStringLiteral("-N")}) &&
          asOwner({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data(), QStringLiteral("-l"),
                   base_ + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-o"),
                   QStringLiteral("-c listen_addresses='%1' -c port=%2 -c unix_socket_directories=%3 -c fsync=off")
                       .arg(setup.tcp ? QStringLiteral("127.0.0.1") : QString())
                       .arg(port_)
                       .arg(socketFolder()),
                   QStringLiteral("start")}) &&
          administer(QStringLiteral("CREATE DATABASE ") + database_) &&
          (!setup.schema || Run({TestPaths::demoPath(), QStringLiteral("--connect"), connectString(),
                                 QStringLiteral("--schema-only")}));
}

OwnServer::~OwnServer()
{
    // An immediate stop skips the final checkpoint, as the data is deleted next; -w makes sure the
    // server is gone before its files are.
    asOwner({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data(), QStringLiteral("-m"),
             QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
    QDir(base_).removeRecursively();
}

QString OwnServer::socketFolder() const { return base_ + QStringLiteral("/run"); }

QString OwnServer::connectString() const
{
    return Schema::serverConnectString(socketFolder(), port_, database_, QStringLiteral("qx"),
                                       Schema::serverConnSettings(60000));
}

QString OwnServer::tcpConnectString(const QString& database, const QString& user) const
{
    return Schema::serverConnectString(QStringLiteral("127.0.0.1"), port_, database, user,
                                       Schema::serverConnSettings(60000));
}

bool OwnServer::restart()
{
    // pg_ctl reuses the options of the first start, so port and socket folder stay the same and
    // connect strings given out earlier still work. Fast mode disconnects open sessions instead of
    // waiting for them.
    return asOwner({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data(), QStringLiteral("-m"),
                    QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("restart")});
}

QString OwnServer::data() const { return base_ + QStringLiteral("/data"); }

bool OwnServer::asOwner(const QStringList& command) const
{
    return Run(getuid() == 0 ? QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                                           QStringLiteral("--")} +
                                   command
                             : command);
}

bool OwnServer::administer(const QString& sql, const QString& database) const
{
    DbConnection admin;
    try {
        // A lock_timeout of 0 turns the limit off. The statement runs outside an explicit
        // transaction, which CREATE DATABASE requires.
        admin.open(Schema::serverConnectString(socketFolder(), port_, database, QStringLiteral("qx"),
                                               QStringLiteral("SET lock_timeout=0")));
        admin.execute(sql);
        return true;
    } catch (const AppError& e) {
        ADD_FAILURE() << sql.toStdString() << ": " << e.description().toStdString();
        return false;
    }
}

bool LoseConnection(OwnServer& server, const QString& pid, ConnectionLoss how)
{
    // A restart ends every session, so pid plays no part.
    if (how == ConnectionLoss::ServerRestarted)
        return server.restart();
    try {
        DbConnection admin;
        admin.open(server.connectString());
        admin.read(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
        // The backend ends a moment after it is told to.
        for (int i = 0; i < 3000; ++i) {
            // Success means the backend has left pg_stat_activity, so the caller's next statement
            // on it meets a lost connection. 3000 polls 10 ms apart give it about 30 seconds.
            if (admin.read(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1").arg(pid)).text(0) ==
                u"0")
                return true;
            QThread::msleep(10);
        }
        ADD_FAILURE() << "backend " << pid.toStdString() << " did not end";
    } catch (const AppError& e) {
        ADD_FAILURE() << e.description().toStdString();
    }
    return false;
}

TestsOnOwnServer::TestsOnOwnServer()
{
    if (!TestServer::active())
        return;
    // The template the test databases are copied from.
    server_ = new OwnServer(QStringLiteral("qx_template"));
    // After a failed start the helper keeps the folder it had; the failure is already recorded.
    if (server_->ok())
        TestServer::useSocketFolder(server_->socketFolder());
}

TestsOnOwnServer::~TestsOnOwnServer()
{
    if (!server_)
        return;
    // What was made there goes with the server.
    TestServer::dropLeftovers();
    // The order matters: leftovers are dropped while the helper still points at this running
    // server, and the helper lets go of the folder before the delete removes it.
    TestServer::useSocketFolder(QString());
    delete server_;
}
