// A CT-e's freight document and its two expense lines (three inserts in one
// transaction) stored while other sessions work on the server: a lock met by the
// second insert, the session ended by the server in the middle of the write, and the
// server restarted under the open session. Each leaves none of the three rows, tells
// the user (the lock message, or the connection error), and once the cause is gone
// the same CT-e goes in whole. The embedded file has no row or table locks of its own
// and no server to end a session or to restart: these run on the server only.
#include "CteFixture.h"
#include "tests/support/TestPaths.h"

#include "common/DbNumbers.h"
#include "common/ErrorText.h"
#include "freight/CteImport.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <atomic>
#include <thread>
#include <unistd.h>

// The tests' own scope: the import's names are read unqualified here and nowhere else.
namespace cteserver_tests {
using namespace cte;

namespace {

const QDateTime kImportTime{QDate(2024, 1, 16), QTime(8, 30, 5)};

// The fixture CT-e booked to its first note alone: the document and two expense lines.
ImportedCte OneNoteCte()
{
    ImportedCte cte;
    cte.takerCode = QStringLiteral("3");
    cte.cteKey = kCteKey;
    cte.takerCnpj = kTakerCnpj;
    cte.company = QStringLiteral("01");
    cte.unit = QStringLiteral("MATRIZ  ");
    cte.natureOfOperation = QStringLiteral("PRESTACAO DE SERVICO");
    cte.cteNumber = QStringLiteral("123");
    cte.carrierCnpj = QStringLiteral("98765432000110");
    cte.carrierCpf = QStringLiteral("00000000000");
    cte.carrierName = QStringLiteral("TRANSPORTES RAPIDO LTDA");
    cte.receiptDate = QStringLiteral("15/01/2024");
    cte.freightValue = Decimal(100);
    cte.amountToReceive = Decimal(90);
    cte.keys << CteKeyEntry{kNfe1, QStringLiteral("0000001001"), Decimal(300)};
    cte.components << CteComponent{QStringLiteral("FRETE PESO"), Decimal(80)}
                   << CteComponent{QStringLiteral("PEDAGIO"), Decimal(20)};
    return cte;
}

Outcome<bool> Store(DbConnection& db, QStringList* lines = nullptr)
{
    return StoreImportedCte(db, {UserId, DbDialect, DbDecimalSeparator}, OneNoteCte(), QStringLiteral("/cte/entrada/A.XML"), kImportTime,
                            [lines](const QString& t) {
                                if (lines)
                                    *lines << t;
                            });
}

// The rows of the CT-e on the database, read through a connection of their own: the
// document as "note freight", each line as "note type value".
QStringList RowsOf(const QString& connect)
{
    DbConnection db;
    db.open(connect);
    QStringList rows;
    for (DbReader r = db.read(QStringLiteral("SELECT NUM_NRM, VALOR_FRETE FROM InfoDadosNRMCTE ORDER BY NUM_NRM"));
         !r.eof(); r.moveNext())
        rows << r.text(0) + u' ' + Money(DecimalAt(r, 1));
    for (DbReader r = db.read(QStringLiteral("SELECT NUM_NRM, TIPO_DESPESA, VALOR_DESPESA FROM InfoDadosDespNRMCTE "
                                             "ORDER BY TIPO_DESPESA"));
         !r.eof(); r.moveNext())
        rows << r.text(0) + u' ' + r.text(1).trimmed() + u' ' + Money(DecimalAt(r, 2));
    return rows;
}

const QStringList kWholeCte{QStringLiteral("0000001001 100.00"), QStringLiteral("0000001001 FRETE PESO 80.00"),
                            QStringLiteral("0000001001 PEDAGIO 20.00")};

// Another session holding the expense lines' table against writes (as a rebuild of an
// index does) until it ends: the document's insert goes through, its first line waits.
class LinesHeld {
public:
    explicit LinesHeld(const QString& connect)
    {
        holder_.open(connect);
        holder_.beginTrans();
        holder_.execute(QStringLiteral("LOCK TABLE InfoDadosDespNRMCTE IN SHARE MODE"));
    }
    ~LinesHeld() { release(); }
    void release()
    {
        try {
            holder_.rollback();
        } catch (const AppError&) {
            // A connection the server ended holds nothing any more.
        }
        holder_.close();
    }

private:
    DbConnection holder_;
};

// Waits on its own thread until the session of backend `pid` waits for a lock, then
// runs `act` (on that thread) and ends. Gives up after a minute.
class WhenWaitingForALock {
public:
    WhenWaitingForALock(const QString& connect, const QString& pid, std::function<void()> act)
        : thread_([this, connect, pid, act = std::move(act)] {
              DbConnection watcher;
              watcher.open(connect);
              for (int i = 0; i < 6000 && !stop_; ++i) {
                  DbReader r = watcher.read(QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE pid = %1 AND "
                                                           "wait_event_type = 'Lock'")
                                                .arg(pid));
                  if (r.text(0) == u"1") {
                      r.close();
                      watcher.close();
                      act();
                      acted_ = true;
                      return;
                  }
                  QThread::msleep(10);
              }
          })
    {
    }
    ~WhenWaitingForALock()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    bool acted()
    {
        if (thread_.joinable())
            thread_.join();
        return acted_;
    }

private:
    std::atomic<bool> stop_{false};
    std::atomic<bool> acted_{false};
    std::thread thread_;
};

// The program's connect string with a wait for a lock long enough for a watcher to see
// the wait, whatever the machine's load.
QString WithLongLockWait(QString connect)
{
    return connect.replace(QRegularExpression(QStringLiteral("lock_timeout=\\d+")), QStringLiteral("lock_timeout=60000"));
}

class CteOnTheServer : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
        if (!db.onServer())
            GTEST_SKIP() << "the embedded file has no table locks of its own and no server to end a session";
    }
};

TEST_F(CteOnTheServer, ALockMetByTheSecondOfItsThreeInsertsLeavesNoneOfThem)
{
    {
        LinesHeld held(db.connectString());
        const Outcome<bool> stored = Store(SessionDatabase());
        EXPECT_FALSE(stored.value);
        ASSERT_EQ(stored.notice.boxes.size(), 1);
        EXPECT_EQ(stored.notice.boxes[0].text, kLockMessage);
        EXPECT_FALSE(SessionDatabase().inTransaction());
        EXPECT_EQ(RowsOf(db.connectString()), QStringList());
    }
    // The other session is done: the same CT-e goes in whole.
    const Outcome<bool> stored = Store(SessionDatabase());
    EXPECT_TRUE(stored.value);
    EXPECT_TRUE(stored.notice.isEmpty());
    EXPECT_EQ(RowsOf(db.connectString()), kWholeCte);
}

TEST_F(CteOnTheServer, ASessionTheServerEndsInTheMiddleOfTheWriteLeavesNoneOfIt)
{
    SessionDatabase().open(WithLongLockWait(db.connectString()));
    const QString pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
    LinesHeld held(db.connectString());
    WhenWaitingForALock ender(db.connectString(), pid, [&] {
        DbConnection admin;
        admin.open(db.connectString());
        admin.read(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid));
    });
    const Outcome<bool> stored = Store(SessionDatabase());
    ASSERT_TRUE(ender.acted()) << "the session never waited for the lines; it said: "
                               << stored.notice.boxes.value(0).text.toStdString();
    EXPECT_FALSE(stored.value);
    ASSERT_EQ(stored.notice.boxes.size(), 1);
    EXPECT_TRUE(stored.notice.boxes[0].text.startsWith(QStringLiteral("Error #  3146\r"))) << stored.notice.boxes[0].text.toStdString();
    EXPECT_FALSE(SessionDatabase().inTransaction());
    held.release();
    EXPECT_EQ(RowsOf(db.connectString()), QStringList());

    // A new session stores it whole.
    SessionDatabase().open(db.connectString());
    EXPECT_TRUE(Store(SessionDatabase()).value);
    EXPECT_EQ(RowsOf(db.connectString()), kWholeCte);
}

// ---- the server restarted --------------------------------------------------------

// A PostgreSQL server of the test's own, under the build folder (the shared test server
// cannot be restarted under the other tests), with the program's schema; run as the
// user "postgres" when the test runs as root, as scripts/pgserver.sh does.
class OwnServer {
public:
    OwnServer()
    {
        const QStringList bins = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        if (!bins.isEmpty())
            bin_ = QStringLiteral("/usr/lib/postgresql/") + bins.last() + QStringLiteral("/bin/");
        // The shared server's folder, build/pg/run, tells where the build folder is.
        QDir build(TestServer::socketFolder());
        build.cdUp();
        build.cdUp();
        base_ = build.filePath(QStringLiteral("pg-own-%1").arg(QCoreApplication::applicationPid()));
        QDir(base_).removeRecursively();
        QDir().mkpath(base_ + QStringLiteral("/run"));
        if (getuid() == 0)
            run({QStringLiteral("chown"), QStringLiteral("-R"), QStringLiteral("postgres"), base_});
        ok_ = asOwner({bin_ + QStringLiteral("initdb"), QStringLiteral("-D"), data(), QStringLiteral("-U"),
                       QStringLiteral("qx"), QStringLiteral("--auth=trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                       QStringLiteral("--locale=C"), QStringLiteral("-N")}) &&
              asOwner({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data(), QStringLiteral("-l"),
                       base_ + QStringLiteral("/server.log"), QStringLiteral("-w"), QStringLiteral("-o"),
                       QStringLiteral("-c listen_addresses='' -c unix_socket_directories=%1 -c fsync=off")
                           .arg(base_ + QStringLiteral("/run")),
                       QStringLiteral("start")}) &&
              administer(QStringLiteral("CREATE DATABASE qx")) &&
              run({TestPaths::demoPath(), QStringLiteral("--connect"), connectString(), QStringLiteral("--schema-only")});
    }
    ~OwnServer()
    {
        asOwner({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data(), QStringLiteral("-m"),
                 QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
        QDir(base_).removeRecursively();
    }
    bool ok() const { return ok_; }
    QString connectString() const
    {
        return Schema::serverConnectString(base_ + QStringLiteral("/run"), 5432, QStringLiteral("qx"),
                                           QStringLiteral("qx"), Schema::serverConnSettings(60000));
    }
    bool restart()
    {
        return asOwner({bin_ + QStringLiteral("pg_ctl"), QStringLiteral("-D"), data(), QStringLiteral("-m"),
                        QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("restart")});
    }

private:
    QString data() const { return base_ + QStringLiteral("/data"); }
    static bool run(const QStringList& command)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(command.first(), command.mid(1));
        const bool done = p.waitForFinished(180000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        if (!done)
            ADD_FAILURE() << command.join(u' ').toStdString() << ": " << p.readAll().toStdString();
        return done;
    }
    bool asOwner(const QStringList& command) const
    {
        return run(getuid() == 0 ? QStringList{QStringLiteral("runuser"), QStringLiteral("-u"), QStringLiteral("postgres"),
                                               QStringLiteral("--")} +
                                       command
                                 : command);
    }
    bool administer(const QString& sql) const
    {
        DbConnection admin;
        try {
            admin.open(Schema::serverConnectString(base_ + QStringLiteral("/run"), 5432, QStringLiteral("postgres"),
                                                   QStringLiteral("qx"), QStringLiteral("SET lock_timeout=0")));
            admin.execute(sql);
            return true;
        } catch (const AppError& e) {
            ADD_FAILURE() << sql.toStdString() << ": " << e.description().toStdString();
            return false;
        }
    }

    QString bin_;
    QString base_;
    bool ok_ = false;
};

TEST(CteServerRestart, TheServerRestartedUnderAnOpenSessionIsTheConnectionErrorNeverAHalfWrittenDocument)
{
    if (!TestServer::active())
        GTEST_SKIP() << "the embedded file has no server to restart";
    // The session's settings a test database otherwise gives.
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    UserId = QStringLiteral("ANA").leftJustified(15, u' ');
    OwnServer server;
    ASSERT_TRUE(server.ok());
    DbConnection session;
    session.open(server.connectString());
    const QString pid = session.read(QStringLiteral("SELECT pg_backend_pid()")).text(0);
    {
        LinesHeld held(server.connectString());
        WhenWaitingForALock restarter(server.connectString(), pid, [&] { server.restart(); });
        const Outcome<bool> stored = Store(session);
        ASSERT_TRUE(restarter.acted()) << "the session never waited for the lines; it said: "
                                       << stored.notice.boxes.value(0).text.toStdString();
        EXPECT_FALSE(stored.value);
        ASSERT_EQ(stored.notice.boxes.size(), 1);
        EXPECT_TRUE(stored.notice.boxes[0].text.startsWith(QStringLiteral("Error #  3146\r")))
            << stored.notice.boxes[0].text.toStdString();
        EXPECT_FALSE(session.inTransaction());
    }
    EXPECT_EQ(RowsOf(server.connectString()), QStringList());
    // The open session does not come back by itself: each write is the connection
    // error again, and writes nothing.
    const Outcome<bool> again = Store(session);
    EXPECT_FALSE(again.value);
    ASSERT_EQ(again.notice.boxes.size(), 1);
    EXPECT_TRUE(again.notice.boxes[0].text.startsWith(QStringLiteral("Error #  3146\r")));
    EXPECT_EQ(RowsOf(server.connectString()), QStringList());
    // A session opened anew stores the document whole.
    session.open(server.connectString());
    EXPECT_TRUE(Store(session).value);
    EXPECT_EQ(RowsOf(server.connectString()), kWholeCte);
}

}  // namespace

}  // namespace cteserver_tests
