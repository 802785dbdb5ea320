// A generation run, and the deletion of a run, stopped dead at every step they take, as
// when the program is killed or the workstation loses its power there: every order is
// left with its allocations, routing copies and run row, or with none of them; the orders
// a killed run committed stay in their run whatever the next run does; and nothing the
// dead copy of the program left keeps another user waiting or refused once that copy is
// known to be gone. One case kills a real child process in the middle of an order.
#include "GenerationFixture.h"

#include "common/SessionRegistry.h"
#include "planning/GenerationChecks.h"
#include "planning/OrderDeletion.h"
#include "common/ErrorText.h"
#include "platform/DbSessionSeam.h"
#include "tests/support/OwnServer.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

namespace {

const QString kUnit = QStringLiteral("MATRIZ  ");
const QString kItemA = QStringLiteral("A").leftJustified(16, u' ');

// Thrown by the step hook: the program stops there, running nothing more of its own.
struct Killed {};

// A wait that must not happen: the record should have been free or given up.
class MustNotWait : public LockWait {
public:
    bool waitAgain(const QString& table, const QString& key, const LockHolder& holder) override
    {
        waited << LockWaitText(table, key, holder);
        return false;
    }
    QStringList waited;
};

class KilledRun : public Generation {
protected:
    void SetUp() override
    {
        Generation::SetUp();
        plant();
        db.exec(QStringLiteral(
            "INSERT INTO ENGAIREF VALUES ('A', '01', '02');"
            "INSERT INTO ENGAFORV VALUES ('A', '01', '02', 'CARLOS', 'DIANA');"
            "INSERT INTO ENGAITRQ (AITRQ_COD_ITEM, AITRQ_REQUISITOS) VALUES ('A', 'RQ-LIMPO');"
            "INSERT INTO ENGAFOSC (AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_REV_FO, AFOSC_PRIO_SCT, AFOSC_OPERACAO, "
            " AFOSC_SUBCENTRO) VALUES ('A', '01', '02', '00', '010', 'CORTE'), ('A', '01', '02', '00', '020', "
            " 'TORNO');"
            "INSERT INTO ENGAFOMA (AFOMA_COD_ITEM, AFOMA_REV_ITEM, AFOMA_REV_FO, AFOMA_OPERACAO, AFOMA_COD_MATERIAL) "
            " VALUES ('A', '01', '02', '010', 'E');"
            "INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV) "
            " VALUES ('PDRA', 'PARAM-SIS', 'DOVRA   MATRIZ    S');"
            "INSERT INTO GRLAPCGQ VALUES ('01', 'MATRIZ', 'S', 'N', 'MMMAA-NNNN     ')"));
    }
    void TearDown() override
    {
        DbSessionSeam::beforeStep({});
        SessionToken.clear();
        Generation::TearDown();
    }

    GenerationRequest lotRequest()
    {
        GenerationRequest r = request(true);
        const LotMaskCheck lots = LoadLotMask(SessionDatabase(), r.company, r.unit);
        EXPECT_EQ(lots.result, kLotsOn);
        r.qualityLots = true;
        r.lotSettings = lots.settings;
        return r;
    }

    // Everything the runs and deletions write, back to the plant alone.
    void resetWrites()
    {
        db.exec(QStringLiteral(
            "DELETE FROM CPRAOPSF WHERE AOPSF_NUM_OP <> '0000000050'; DELETE FROM ADMAALOC; DELETE FROM CPRAOPFO;"
            "DELETE FROM CPRAOPMA; DELETE FROM CPRAOPOP; DELETE FROM CPRAOPDT; DELETE FROM CPRAOPMO;"
            "DELETE FROM CPRAOPRQ; DELETE FROM INFOOPFO; DELETE FROM GERAOPMPS; DELETE FROM GERAOPSESSAO;"
            "DELETE FROM GRLALOCK; DELETE FROM LOCKSESSAOQX; DELETE FROM SESSAOQX; DELETE FROM CGQAMDLC;"
            "DELETE FROM LOGEXCOPMPS; UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = 41"));
    }

    // The signed-in user of a new copy of the program.
    void startCopy(const char* user)
    {
        SessionToken.clear();
        UserId = QString::fromLatin1(user).leftJustified(15, u' ');
        StartSession(SessionDatabase(), UserId, DbDialect);
    }
    // The copy is gone without a word: its session row stays, unwritten for more than
    // the time after which the others give it up.
    void copyDies()
    {
        SessionToken.clear();
        db.exec(QStringLiteral("UPDATE SESSAOQX SET ATUALIZADO = '20260310092000'"));
    }

    // Runs `action` with the program stopped before its `step`-th database step; false
    // when the action ended before that step.
    bool killAt(int step, const std::function<void()>& action)
    {
        int seen = 0;
        DbSessionSeam::beforeStep([&](const QString&) {
            if (++seen == step)
                throw Killed{};
        });
        bool killed = false;
        try {
            action();
        } catch (const Killed&) {
            killed = true;
        }
        DbSessionSeam::beforeStep({});
        // What the server does with the connection of a program that died: its open
        // transaction is rolled back.
        if (SessionDatabase().inTransaction())
            SessionDatabase().rollback();
        return killed;
    }

    // Per order, by number: "item allocations routing limits requirements runrows".
    QMap<QString, QString> orderShapes()
    {
        QMap<QString, QString> out;
        DbReader r = SessionDatabase().read(QStringLiteral(
            "SELECT AOPSF_NUM_OP, TRIM(AOPSF_COD_ITEM) || ' ' || "
            "(SELECT COUNT(*) FROM ADMAALOC WHERE AALOC_NUM_OP = AOPSF_NUM_OP) || ' ' || "
            "(SELECT COUNT(*) FROM CPRAOPFO WHERE AOPFO_NUM_OP = AOPSF_NUM_OP) || ' ' || "
            "(SELECT COUNT(*) FROM CPRAOPMA WHERE AOPMA_NUM_OP = AOPSF_NUM_OP) || ' ' || "
            "(SELECT COUNT(*) FROM INFOOPFO WHERE OP = AOPSF_NUM_OP) || ' ' || "
            "(SELECT COUNT(*) FROM CPRAOPRQ WHERE AOPRQ_NUM_OP = AOPSF_NUM_OP) || ' ' || "
            "(SELECT COUNT(*) FROM GERAOPMPS WHERE OP = AOPSF_NUM_OP AND DATAATUAL <> '00000000' AND "
            " OPORIGEM <> '          ') FROM CPRAOPSF WHERE AOPSF_NUM_OP <> '0000000050' ORDER BY 1"));
        for (; !r.eof(); r.moveNext())
            out.insert(r.text(0), r.text(1));
        return out;
    }
    // Rows of any order's tables whose order is not there, and orders whose lot and lot
    // row disagree.
    QString strays()
    {
        QStringList out;
        const char* const dependants[][2] = {{"ADMAALOC", "AALOC_NUM_OP"}, {"CPRAOPFO", "AOPFO_NUM_OP"},
                                             {"CPRAOPMA", "AOPMA_NUM_OP"}, {"CPRAOPOP", "AOPOP_NUM_OP"},
                                             {"CPRAOPDT", "AOPDT_NUM_OP"}, {"CPRAOPMO", "AOPMO_NUM_OP"},
                                             {"CPRAOPRQ", "AOPRQ_NUM_OP"}, {"INFOOPFO", "OP"},
                                             {"CGQAMDLC", "AMDLC_NUM_OP"}};
        for (const auto& d : dependants) {
            const QString n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NOT EXISTS (SELECT * FROM "
                                                       "CPRAOPSF WHERE AOPSF_NUM_OP = %1.%2)")
                                            .arg(QLatin1String(d[0]), QLatin1String(d[1])));
            if (n != u"0")
                out << QLatin1String(d[0]) + QStringLiteral(" ") + n;
        }
        const QString runRows = db.scalar(
            QStringLiteral("SELECT COUNT(*) FROM GERAOPMPS WHERE OP <> '          ' AND NOT EXISTS (SELECT * FROM "
                           "CPRAOPSF WHERE AOPSF_NUM_OP = GERAOPMPS.OP)"));
        if (runRows != u"0")
            out << QStringLiteral("GERAOPMPS ") + runRows;
        const QString lots = db.scalar(QStringLiteral(
            "SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_NUM_OP <> '0000000050' AND (TRIM(AOPSF_LOTE) = '') <> "
            "NOT EXISTS (SELECT * FROM CGQAMDLC WHERE AMDLC_NUM_OP = AOPSF_NUM_OP AND AMDLC_NS_MP = AOPSF_LOTE)"));
        if (lots != u"0")
            out << QStringLiteral("lots ") + lots;
        return out.join(u", ");
    }
    // Every lock row left behind can be taken by another user at once.
    void locksLeftCanBeTaken(const QString& when)
    {
        std::vector<std::pair<QString, QString>> left;
        {
            DbReader r = SessionDatabase().read(QStringLiteral("SELECT ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ FROM GRLALOCK"));
            for (; !r.eof(); r.moveNext())
                left.emplace_back(r.text(0).trimmed(), r.text(1));
        }
        for (const auto& [table, key] : left) {
            MustNotWait noWait;
            EXPECT_TRUE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, table, key, kLockProgramProductionOrders, noWait))
                << when.toStdString() << ": " << noWait.waited.join(u' ').toStdString();
            ReleaseLock(SessionDatabase(), UserId, table, key, kLockProgramProductionOrders);
        }
    }

    // The shape of each item's order as a whole run writes it.
    QMap<QString, QString> wholeShapes()
    {
        resetWrites();
        startCopy("ANA");
        const auto run = generate(lotRequest());
        EXPECT_TRUE(run->notice.isEmpty()) << run->notice.boxes.value(0).text.toStdString();
        QMap<QString, QString> byItem;
        for (const QString& shape : orderShapes())
            byItem.insert(shape.section(u' ', 0, 0), shape);
        EXPECT_EQ(byItem.size(), 4);
        EXPECT_EQ(strays(), QString());
        return byItem;
    }

    // Every order there is whole: the shape of its item's order in a whole run.
    void expectWhole(const QMap<QString, QString>& whole, const QString& when)
    {
        const QMap<QString, QString> shapes = orderShapes();
        for (auto it = shapes.begin(); it != shapes.end(); ++it)
            EXPECT_EQ(it.value(), whole.value(it.value().section(u' ', 0, 0)))
                << when.toStdString() << ": order " << it.key().toStdString();
        EXPECT_EQ(strays(), QString()) << when.toStdString();
    }
};

TEST_F(KilledRun, AtEveryStepOrdersStayWholeInTheirRunAndNothingKeepsOthersWaiting)
{
    const QMap<QString, QString> whole = wholeShapes();
    int steps = 0;
    for (int step = 1;; ++step) {
        resetWrites();
        startCopy("ANA");
        const GenerationRequest r = lotRequest();
        const bool killed = killAt(step, [&] { generate(r); });
        if (!killed)
            break;
        ++steps;
        copyDies();
        const QString when = QStringLiteral("killed before step %1").arg(step);
        expectWhole(whole, when);
        const QStringList made = orderShapes().keys();

        // Another user: the item is not in use, no lock row waits for the dead copy.
        startCopy("BRUNO");
        EXPECT_FALSE(IsProductInUseByOtherUser(SessionDatabase(), CompanyCode, kUnit, kItemA, UserId))
            << when.toStdString();
        locksLeftCanBeTaken(when);
        EndSession(SessionDatabase());

        // The same user's next run keeps the killed run's orders in their run: listed,
        // and offered whole by the deletion.
        startCopy("ANA");
        GenerationRun next(SessionDatabase(), lotRequest(), wait);
        ASSERT_TRUE(PrepareGenerationRun(next)) << when.toStdString();
        if (!made.isEmpty()) {
            QStringList listed;
            for (const GeneratedOrder& o :
                 LoadGeneratedOrders(SessionDatabase(), CompanyCode, kUnit, UserId, made.first()))
                listed << o.order;
            EXPECT_EQ(listed, made) << when.toStdString();
            EXPECT_EQ(FindRunPlace(SessionDatabase(), CompanyCode, kUnit, made.first()),
                      made.size() > 1 ? RunPlace::StartsRun : RunPlace::AloneOrFirstOfOne)
                << when.toStdString();
        }
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GERAOPMPS WHERE OP = '          '")),
                  QStringLiteral("1"))
            << when.toStdString() << ": only the next run's root row is pending";
        EndSession(SessionDatabase());
    }
    // The run was stopped inside every order's writes, not only between orders.
    EXPECT_GT(steps, 40);
}

TEST_F(KilledRun, ADeletionKilledAtEveryStepLeavesEachOrderWholeOrGone)
{
    const QMap<QString, QString> whole = wholeShapes();
    for (int step = 1;; ++step) {
        resetWrites();
        startCopy("ANA");
        const auto run = generate(lotRequest());
        const QStringList orders = orderShapes().keys();
        ASSERT_EQ(orders.size(), 4);
        const QString origin = orders.first();
        const bool killed = killAt(step, [&] {
            DeleteProductionOrderRun(SessionDatabase(), DbDialect, origin, CompanyCode, kUnit, UserId,
                                     [](const BoxMessage& box) { ADD_FAILURE() << box.text.toStdString(); });
        });
        if (!killed) {
            EXPECT_TRUE(orderShapes().isEmpty());
            break;
        }
        copyDies();
        const QString when = QStringLiteral("killed before step %1").arg(step);
        expectWhole(whole, when);
        const QStringList remaining = orderShapes().keys();
        // What is gone was logged as deleted; what stays is still the origin's run.
        for (const QString& o : orders)
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM LOGEXCOPMPS WHERE OP = '%1'").arg(o)),
                      remaining.contains(o) ? QStringLiteral("0") : QStringLiteral("1"))
                << when.toStdString() << ": " << o.toStdString();
        if (!remaining.isEmpty()) {
            EXPECT_TRUE(remaining.contains(origin)) << when.toStdString();
            QStringList members;
            for (const RunMember& m : ReadRunMembers(SessionDatabase(), CompanyCode, kUnit, origin))
                members << m.order;
            EXPECT_EQ(members, remaining) << when.toStdString();
        }

        // Another user may delete what is left at once.
        startCopy("BRUNO");
        for (const QString& o : remaining) {
            const QString item = db.scalar(QStringLiteral("SELECT AOPSF_COD_ITEM FROM CPRAOPSF WHERE AOPSF_NUM_OP = '%1'").arg(o));
            const Outcome<bool> locks = TakeOrderDeletionLocks(SessionDatabase(), DbDialect, UserId, o, item);
            EXPECT_TRUE(locks.value) << when.toStdString() << ": " << locks.notice.boxes.value(0).text.toStdString();
            if (locks.value)
                ReleaseOrderDeletionLocks(SessionDatabase(), UserId, o, item);
        }
        EndSession(SessionDatabase());
    }
}

TEST_F(KilledRun, ALiveCopysRunAndLocksStillHoldOthersOff)
{
    startCopy("ANA");
    GenerationRun ana(SessionDatabase(), lotRequest(), wait);
    ASSERT_TRUE(PrepareGenerationRun(ana));
    ASSERT_TRUE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                kLockProgramProductionOrders, wait));
    const QString anaSession = SessionToken;

    startCopy("BRUNO");
    EXPECT_TRUE(IsProductInUseByOtherUser(SessionDatabase(), CompanyCode, kUnit, kItemA, UserId));
    MustNotWait waits;
    EXPECT_FALSE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                 kLockProgramProductionOrders, waits));
    EXPECT_EQ(waits.waited.size(), 1);
    EXPECT_FALSE(TakeRefusingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                  kLockProgramProductionOrders));

    // A row of the ERP's own programs is never given up, however old.
    db.exec(QStringLiteral("DELETE FROM LOCKSESSAOQX; UPDATE SESSAOQX SET ATUALIZADO = '20260310092000' WHERE "
                           "SESSAO = '%1'")
                .arg(anaSession));
    EXPECT_FALSE(TakeRefusingLock(SessionDatabase(), DbDialect, UserId, QStringLiteral("GRLASEQS"), QStringLiteral("OPS"),
                                  kLockProgramProductionOrders));
    // Once ANA's copy is gone, her run no longer holds the item.
    EXPECT_FALSE(IsProductInUseByOtherUser(SessionDatabase(), CompanyCode, kUnit, kItemA, UserId));
}

// A generation run on a server of the case's own that is restarted, or whose session's
// backend is ended, as its second order begins: the run stops there with one box that
// says the connection is lost and after which order it stopped, tries nothing more (no
// clean-up), and its first order stays whole in its run.
class LostConnectionRun : public TestsOnOwnServer, public KilledRun {
protected:
    void SetUp() override
    {
        if (!TestServer::active())
            GTEST_SKIP() << "the embedded file has no server to restart or to end a session";
        ASSERT_TRUE(ownServer() && ownServer()->ok());
        KilledRun::SetUp();
    }
};

TEST_F(LostConnectionRun, AGenerationRunStopsAtOnceWithOneMessageAndKeepsItsWholeOrders)
{
    const QMap<QString, QString> whole = wholeShapes();
    // The restart last: it ends the fixture's own connection too.
    for (const ConnectionLoss how : {ConnectionLoss::BackendTerminated, ConnectionLoss::ServerRestarted}) {
        const char* const loss = how == ConnectionLoss::ServerRestarted ? "restart" : "terminated backend";
        SessionDatabase().open(db.connectString());
        resetWrites();
        startCopy("ANA");
        const GenerationRequest r = lotRequest();
        const QString pid = db.scalar(QStringLiteral("SELECT pg_backend_pid()"));
        int headers = 0;
        bool lost = false;
        DbSessionSeam::beforeStep([&](const QString& step) {
            if (!lost && step.startsWith(QLatin1String("INSERT INTO CPRAOPSF")) && ++headers == 2)
                lost = LoseConnection(*ownServer(), pid, how);
        });
        const auto run = generate(r);
        DbSessionSeam::beforeStep({});
        ASSERT_TRUE(lost) << loss;

        ASSERT_EQ(run->ordersCreated.size(), 1) << loss;
        ASSERT_EQ(run->notice.boxes.size(), 1) << loss << ": " << run->notice.message().toStdString();
        const QString box = run->notice.boxes[0].text;
        EXPECT_TRUE(box.startsWith(kConnectionLostLine + QStringLiteral("\rError #  3146\r"))) << loss << ": "
                                                                                             << box.toStdString();
        EXPECT_TRUE(box.endsWith(QStringLiteral("  Geração de OPs interrompida após a OP %1, as OPs geradas (1) foram "
                                                "mantidas \r")
                                     .arg(run->ordersCreated.first())))
            << loss << ": " << box.toStdString();
        EXPECT_TRUE(run->notice.closeMainWindow) << loss;

        // Nothing half-written: the one order is whole and in its run.
        SessionDatabase().open(db.connectString());
        EXPECT_EQ(orderShapes().keys(), run->ordersCreated) << loss;
        expectWhole(whole, QString::fromLatin1(loss));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GERAOPMPS WHERE OP = '%1' AND OPORIGEM = '%1' AND "
                                           "DATAATUAL <> '00000000'")
                                .arg(run->ordersCreated.first())),
                  u"1")
            << loss;
        SessionToken.clear();
    }
}

// A real kill: a copy of this test program runs the generation and kills itself with
// SIGKILL in the middle of its second order's writes.
TEST_F(KilledRun, AChildKilledInsideAnOrderLeavesNoHalfOrder)
{
    const QMap<QString, QString> whole = wholeShapes();
    resetWrites();
    QProcess child;
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({QStringLiteral("--gtest_filter=KilledRunChild.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QX_KILL_CONNECT"), db.connectString());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAll().toStdString();

    // The first order is whole, the second never was.
    EXPECT_EQ(orderShapes().size(), 1);
    expectWhole(whole, QStringLiteral("child killed"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SESSAOQX")), QStringLiteral("1"));

    copyDies();
    startCopy("BRUNO");
    EXPECT_FALSE(IsProductInUseByOtherUser(SessionDatabase(), CompanyCode, kUnit, kItemA, UserId));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("1"));
    locksLeftCanBeTaken(QStringLiteral("child killed"));
}

TEST(KilledRunChild, DISABLED_KillsItselfInsideTheSecondOrder)
{
    CompanyCode = QStringLiteral("01");
    UserId = QStringLiteral("ANA").leftJustified(15, u' ');
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    ConnectString = qEnvironmentVariable("QX_KILL_CONNECT");
    SessionDatabase().setDialect(DbDialect);
    SessionDatabase().open(ConnectString);
    StartSession(SessionDatabase(), UserId, DbDialect);
    GenerationRequest r;
    r.company = CompanyCode;
    r.user = UserId;
    r.dialect = DbDialect;
    r.decimalSeparator = DbDecimalSeparator;
    r.unit = kUnit;
    r.product = kItemA;
    r.releasedRevision = QStringLiteral("01");
    r.application = QStringLiteral("PROD-SERIE");
    r.quantity = QStringLiteral("10");
    r.needDate = QStringLiteral("20260330");
    r.explode = true;
    int allocations = 0;
    DbSessionSeam::beforeStep([&](const QString& step) {
        if (step.startsWith(u"INSERT INTO ADMAALOC") && ++allocations == 4)
            std::raise(SIGKILL);
    });
    NoWait wait;
    GenerationRun run(SessionDatabase(), r, wait);
    GenerateProductionOrders(run);
    FAIL() << "not killed";
}

}  // namespace
