// Production-order numbers drawn by two planners' generation runs at the same time, on
// the server: each program (a process of its own, as on two workstations) draws its
// numbers under the waiting lock on the sequence, so every number is given once and
// none is skipped. On the embedded file one write waits for every other (one lock for
// the whole file), so two runs never overlap there: this runs on the server only.
#include "planning/OrderGeneration.h"

#include "PlanningFixture.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>

namespace {

constexpr int kRunsPerPlanner = 4;
constexpr int kOrdersPerRun = 2;  // A and its made component B
const QDate kToday(2026, 3, 10);

// A made of B (2) and of E (bought, 4); B made of E. A2 is made as A is: each planner
// generates an item of their own, as one item has one run at a time.
void Plant(TestDb& db)
{
    db.exec(QStringLiteral(
        "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_GERA_ALO, APROC_TIPO) VALUES "
        " ('F', 'Fabricado', 'S', 'F'), ('C', 'Comprado', 'S', 'C');"
        "INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES ('AT', 'N');"
        "INSERT INTO GRLASEQS (ASEQS_EMPRESA, ASEQS_UNIDADE, ASEQS_CODIGO, ASEQS_SEQUENCIAL) VALUES "
        " ('01', 'MATRIZ', 'OPS', 50);"
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_STS_DOCUM) VALUES ('A', 'AT'), ('B', 'AT'), ('E', 'AT');"
        "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, AITDT_RV_LIB) VALUES "
        " ('01', 'MATRIZ', 'A', 'F', '01'), ('01', 'MATRIZ', 'B', 'F', '01'), ('01', 'MATRIZ', 'E', 'C', '01');"
        "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB) VALUES "
        " ('01', 'MATRIZ', 'A', 2), ('01', 'MATRIZ', 'B', 1), ('01', 'MATRIZ', 'E', 1);"
        "INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, "
        " AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_OPERACAO, AESTE_NRO_PECAS) VALUES "
        " ('A', '01', 'B', '01', '010', 2, '010', 1), ('A', '01', 'E', '01', '020', 4, '010', 1),"
        " ('B', '01', 'E', '01', '010', 1, '010', 1);"
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_STS_DOCUM) VALUES ('A2', 'AT');"
        "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, AITDT_RV_LIB) VALUES "
        " ('01', 'MATRIZ', 'A2', 'F', '01');"
        "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB) VALUES "
        " ('01', 'MATRIZ', 'A2', 2);"
        "INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, "
        " AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_OPERACAO, AESTE_NRO_PECAS) VALUES "
        " ('A2', '01', 'B', '01', '010', 2, '010', 1), ('A2', '01', 'E', '01', '020', 4, '010', 1)"));
}

GenerationRequest Request(const QString& item)
{
    GenerationRequest r;
    r.company = CompanyCode;
    r.user = UserId;
    r.dialect = DbDialect;
    r.decimalSeparator = DbDecimalSeparator;
    r.unit = QStringLiteral("MATRIZ  ");
    r.product = item.leftJustified(16, u' ');
    r.releasedRevision = QStringLiteral("01");
    r.application = QStringLiteral("PROD-SERIE");
    r.quantity = QStringLiteral("10");
    r.needDate = QStringLiteral("20260330");
    r.explode = true;
    return r;
}

// A planner who waits as long as another holds the numbering, looking again at once.
class KeepWaiting : public LockWait {
public:
    bool waitAgain(const QString&, const QString&, const LockHolder&) override
    {
        QThread::msleep(5);
        return true;
    }
};

class ConcurrentNumbers : public PlanningFixture {
protected:
    void SetUp() override
    {
        PlanningFixture::SetUp();
        if (!db.onServer())
            GTEST_SKIP() << "the embedded file has one lock for the whole file: two runs never overlap there";
        calendar2026();
        serverToday(kToday);
        Plant(db);
    }

    // One planner's program: this test program running the generation runs below.
    std::unique_ptr<QProcess> startPlanner(const QString& user, const QString& item)
    {
        auto p = std::make_unique<QProcess>();
        p->setProgram(QCoreApplication::applicationFilePath());
        p->setArguments({QStringLiteral("--gtest_filter=ConcurrentNumbersPlanner.DISABLED_GeneratesItsRuns"),
                         QStringLiteral("--gtest_also_run_disabled_tests")});
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QX_PLANNER_DATABASE"), db.serverDatabase());
        env.insert(QStringLiteral("QX_PLANNER_USER"), user);
        env.insert(QStringLiteral("QX_PLANNER_ITEM"), item);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start();
        return p;
    }
};

TEST_F(ConcurrentNumbers, TwoPlannersGeneratingAtOnceDrawEveryNumberOnceAndNoneIsSkipped)
{
    auto bruno = startPlanner(QStringLiteral("BRUNO"), QStringLiteral("A"));
    auto carla = startPlanner(QStringLiteral("CARLA"), QStringLiteral("A2"));
    for (QProcess* p : {bruno.get(), carla.get()}) {
        ASSERT_TRUE(p->waitForFinished(240000));
        const QByteArray output = p->readAll();
        ASSERT_EQ(p->exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }

    const int total = 2 * kRunsPerPlanner * kOrdersPerRun;
    QStringList numbers, expected;
    for (DbReader r = SessionDatabase().read(
             QStringLiteral("SELECT AOPSF_NUM_OP FROM CPRAOPSF ORDER BY AOPSF_NUM_OP"));
         !r.eof(); r.moveNext())
        numbers << r.text(0);
    for (int n = 51; n < 51 + total; ++n)
        expected << QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT ASEQS_SEQUENCIAL FROM GRLASEQS")), QString::number(50 + total));
    // Each planner's runs made its own orders, and nobody holds the numbering any more.
    for (const char* user : {"BRUNO", "CARLA"})
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_MATR_EMISSAO = '%1'")
                                .arg(QLatin1String(user))),
                  QString::number(kRunsPerPlanner * kOrdersPerRun))
            << user;
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("0"));
}

// The program of one planner, started by the test above: signed in as the user it is
// given, on the test's database, running the generation again and again.
TEST(ConcurrentNumbersPlanner, DISABLED_GeneratesItsRuns)
{
    const QString database = qEnvironmentVariable("QX_PLANNER_DATABASE");
    ASSERT_FALSE(database.isEmpty());
    CompanyCode = QStringLiteral("01");
    UserId = qEnvironmentVariable("QX_PLANNER_USER").leftJustified(15, u' ');
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    Clock::fix(QDateTime(kToday, QTime(9, 30)));
    SessionDatabase().setDialect(DbDialect);
    SessionDatabase().open(TestServer::programConnectString(database));
    KeepWaiting wait;
    for (int i = 0; i < kRunsPerPlanner; ++i) {
        GenerationRun run(SessionDatabase(), Request(qEnvironmentVariable("QX_PLANNER_ITEM")), wait);
        GenerateProductionOrders(run);
        EXPECT_TRUE(run.notice.isEmpty()) << run.notice.boxes.value(0).text.toStdString();
        EXPECT_EQ(run.ordersCreated.size(), kOrdersPerRun) << run.ordersCreated.join(u' ').toStdString();
    }
    SessionDatabase().close();
    Clock::fix(QDateTime());
}

}  // namespace
