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
#include "platform/DbSessionSeam.h"
#include "tests/support/LockWaits.h"
#include "tests/support/OwnServer.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>
#include <thread>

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
    EXPECT_TRUE(stored.notice.boxes[0].text.startsWith(kConnectionLostLine + QStringLiteral("\rError #  3146\r"))) << stored.notice.boxes[0].text.toStdString();
    EXPECT_FALSE(SessionDatabase().inTransaction());
    held.release();
    EXPECT_EQ(RowsOf(db.connectString()), QStringList());

    // A new session stores it whole.
    SessionDatabase().open(db.connectString());
    EXPECT_TRUE(Store(SessionDatabase()).value);
    EXPECT_EQ(RowsOf(db.connectString()), kWholeCte);
}

// ---- the server restarted --------------------------------------------------------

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
        EXPECT_TRUE(stored.notice.boxes[0].text.startsWith(kConnectionLostLine + QStringLiteral("\rError #  3146\r")))
            << stored.notice.boxes[0].text.toStdString();
        EXPECT_FALSE(session.inTransaction());
    }
    EXPECT_EQ(RowsOf(server.connectString()), QStringList());
    // The open session does not come back by itself: each write is the connection
    // error again, and writes nothing.
    const Outcome<bool> again = Store(session);
    EXPECT_FALSE(again.value);
    ASSERT_EQ(again.notice.boxes.size(), 1);
    EXPECT_TRUE(again.notice.boxes[0].text.startsWith(kConnectionLostLine + QStringLiteral("\rError #  3146\r")));
    EXPECT_EQ(RowsOf(server.connectString()), QStringList());
    // A session opened anew stores the document whole.
    session.open(server.connectString());
    EXPECT_TRUE(Store(session).value);
    EXPECT_EQ(RowsOf(server.connectString()), kWholeCte);
}

// ---- the connection lost in the middle of a folder's import -------------------------

// A folder of CT-e, each its own key naming both fixture notes, imported on a server of
// the case's own that is restarted, or whose session's backend is ended, once the run
// has committed its first batch.
class CteFolderLosingItsConnection : public TestsOnOwnServer, public Fixture {
protected:
    void SetUp() override
    {
        if (!TestServer::active())
            GTEST_SKIP() << "the embedded file has no server to restart or to end a session";
        ASSERT_TRUE(ownServer() && ownServer()->ok());
        Fixture::SetUp();
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
    }
    void TearDown() override { DbSessionSeam::beforeStep({}); }

    // The files, in the order the run takes them: more than one batch holds.
    QList<CteFileToImport> writeFolder(int count)
    {
        QList<CteFileToImport> files;
        for (int i = 0; i < count; ++i) {
            const QString name = QStringLiteral("cte%1.xml").arg(i, 4, 10, QLatin1Char('0'));
            QFile f(dir.filePath(name));
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(FixtureCte().replace(kCteKey, keyOf(i)).toUtf8());
            files.push_back({f.fileName(), name.toUpper()});
        }
        return files;
    }
    static QString keyOf(int i) { return kCteKey.left(40) + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')); }

    QTemporaryDir dir;
};

TEST_F(CteFolderLosingItsConnection, StopsAtOnceWithOneMessageKeepingWhatWasCommittedWhole)
{
    const QList<CteFileToImport> files = writeFolder(450);
    for (const ConnectionLoss how : {ConnectionLoss::ServerRestarted, ConnectionLoss::BackendTerminated}) {
        const char* const loss = how == ConnectionLoss::ServerRestarted ? "restart" : "terminated backend";
        SessionDatabase().open(db.connectString());
        SessionDatabase().execute(QStringLiteral("DELETE FROM InfoDadosDespNRMCTE"));
        SessionDatabase().execute(QStringLiteral("DELETE FROM InfoDadosNRMCTE"));
        const QString pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
        // Lost a few steps into the run's second batch.
        int commits = 0;
        int afterCommit = 0;
        bool lost = false;
        DbSessionSeam::beforeStep([&](const QString& step) {
            if (lost)
                return;
            if (step == u"COMMIT")
                ++commits;
            else if (commits > 0 && ++afterCommit == 5)
                lost = LoseConnection(*ownServer(), pid, how);
        });
        QStringList lines;
        QList<Notice> shown;
        CteImportSinks sinks;
        sinks.addLogLine = [&](const QString& t) { lines << t; };
        sinks.showNotice = [&](const Notice& n) { shown << n; };
        sinks.now = [] { return kImportTime; };
        const QList<CteFileResult> results =
            ImportCteFiles(SessionDatabase(), {UserId, DbDialect, DbDecimalSeparator}, files, sinks);
        DbSessionSeam::beforeStep({});
        ASSERT_TRUE(lost) << loss;

        // One message: the error box that says the connection is lost, then the end.
        ASSERT_EQ(shown.size(), 1) << loss;
        ASSERT_EQ(shown[0].boxes.size(), 1) << loss;
        EXPECT_TRUE(shown[0].boxes[0].text.startsWith(kConnectionLostLine + QStringLiteral("\rError #  3146\r")))
            << loss << ": " << shown[0].boxes[0].text.toStdString();
        EXPECT_TRUE(shown[0].closeMainWindow) << loss;

        // The files before the stop were stored, the rest not tried; the log names no
        // missing note and ends with where the run stopped.
        const qsizetype stop = results.indexOf(CteFileResult::Stopped);
        ASSERT_GT(stop, 0) << loss;
        EXPECT_EQ(results.mid(0, stop), QList<CteFileResult>(stop, CteFileResult::Stored)) << loss;
        EXPECT_EQ(results.mid(stop), QList<CteFileResult>(results.size() - stop, CteFileResult::Stopped)) << loss;
        EXPECT_EQ(lines.filter(QStringLiteral("não existe")), QStringList()) << loss;
        EXPECT_EQ(lines.filter(QStringLiteral("não será considerado")), QStringList()) << loss;
        EXPECT_EQ(lines.last(), QStringLiteral("Conexão com o Banco de Dados perdida, processamento interrompido no "
                                               "arquivo: %1 (este arquivo e os seguintes não foram importados) ")
                                    .arg(files[stop].displayName))
            << loss;
        EXPECT_EQ(lines.filter(QStringLiteral("Arquivo processado com sucesso")).size(), stop) << loss;

        // Nothing half-written: each CT-e of a stored file is whole (two documents and
        // four lines), and no later one is there.
        SessionDatabase().open(db.connectString());
        QStringList stored;
        for (qsizetype i = 0; i < stop; ++i)
            stored << keyOf(int(i)) + QStringLiteral(" 2 4");
        EXPECT_EQ(db.rows(QStringLiteral("SELECT CHAVE_CTE, COUNT(*), (SELECT COUNT(*) FROM InfoDadosDespNRMCTE L "
                                         "WHERE L.CHAVE_CTE = D.CHAVE_CTE) FROM InfoDadosNRMCTE D GROUP BY CHAVE_CTE "
                                         "ORDER BY CHAVE_CTE"),
                          QStringLiteral(" ")),
                  stored)
            << loss;
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoDadosDespNRMCTE WHERE NOT EXISTS (SELECT * FROM "
                                           "InfoDadosNRMCTE D WHERE D.CHAVE_CTE = InfoDadosDespNRMCTE.CHAVE_CTE)")),
                  u"0")
            << loss;
    }
}

}  // namespace

}  // namespace cteserver_tests
