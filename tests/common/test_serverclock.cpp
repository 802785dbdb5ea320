// The server clock and its fallbacks to the workstation's.
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "platform/Clock.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class ServerClockTest : public ::testing::Test {
protected:
    void SetUp() override { Clock::fix(QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6))); }
    void TearDown() override { Clock::fix(QDateTime()); }
    const QDateTime workstation{QDate(2001, 2, 3), QTime(4, 5, 6)};
    TestDb db;
    ScriptedBoxes boxes;
};

TEST_F(ServerClockTest, OracleReadsTheServersSysdateFromTheParameterRow)
{
    db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA) VALUES ('PDRA', 'PARAM-SIS')"));
    const QDateTime now = GetServerNow(SessionDatabase(), DbDialect);
    EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 5);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ServerClockTest, FallsBackToTheWorkstationWithoutAWord)
{
    // No parameter row.
    EXPECT_EQ(GetServerNow(SessionDatabase(), DbDialect), workstation);
    // Dialects without a current-time expression, and an unknown one.
    db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA) VALUES ('PDRA', 'PARAM-SIS')"));
    for (const char* dialect : {"SQLBASE", "ACCESS", "oracle", ""}) {
        EXPECT_EQ(GetServerNow(SessionDatabase(), QString::fromLatin1(dialect)), workstation) << dialect;
    }
    // A server that cannot run the statement (SQLite has no GETDATE()).
    EXPECT_EQ(GetServerNow(SessionDatabase(), QStringLiteral("SQLSERVER")), workstation);
    db.exec(QStringLiteral("DROP VIEW GRLATABS"));
    EXPECT_EQ(GetServerNow(SessionDatabase(), QStringLiteral("ORACLE")), workstation);
    EXPECT_EQ(boxes.count(), 0);
}

// The clock read while a long read's rows still come is this moment's. On the server
// the long read's rows come through a cursor in a transaction of its own, whose clock
// stands at the second the read began for as long as it lasts.
TEST_F(ServerClockTest, TheClockReadWhileALongReadIsOpenIsThePresent)
{
    db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA) VALUES ('PDRA', 'PARAM-SIS')"));
    for (int i = 0; i < 20; ++i)
        db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA) VALUES ('TEST', 'T%1')")
                    .arg(i, 2, 10, QLatin1Char('0')));
    DbReader r = SessionDatabase().readLong(
        QStringLiteral("SELECT ATABS_CODIGO_ALFA, SYSDATE AS AGORA FROM GRLATABS WHERE ATABS_TABELA = 'TEST' "
                       "ORDER BY ATABS_CODIGO_ALFA"));
    ASSERT_FALSE(r.eof());
    const QDateTime began = r.dateTime(1);
    ASSERT_TRUE(began.isValid());
    // Another connection's clock, once it has passed the second the read began in.
    DbConnection other;
    other.open(ConnectString);
    QDateTime present;
    for (int i = 0; i < 100 && !(present > began); ++i) {
        present = GetServerNow(other, DbDialect);
        if (!(present > began))
            QThread::msleep(50);
    }
    ASSERT_GT(present, began);

    EXPECT_GE(GetServerNow(SessionDatabase(), DbDialect), present);
    // The long read goes on to its last row.
    int rows = 1;
    for (r.moveNext(); !r.eof(); r.moveNext())
        ++rows;
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(boxes.count(), 0);
}

}  // namespace
