// The server clock and its fallbacks to the workstation's.
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "platform/Clock.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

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

}  // namespace
