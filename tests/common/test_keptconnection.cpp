// A screen's own connection kept between its reads: the same one while it lasts, a new
// one once it is closed or the server has ended it.
#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "tests/support/OwnServer.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

QString BackendOf(DbConnection& c)
{
    DbReader r = c.read(QStringLiteral("SELECT pg_backend_pid()"));
    return r.text(0);
}

TEST(KeptOwnConnection, StaysTheSameUntilClosedThenOpensAgain)
{
    TestDb db;
    std::unique_ptr<DbConnection> own;
    const long long before = StatementSeam::connectionsOpened();
    DbConnection& first = KeptOwnConnection(own);
    EXPECT_TRUE(first.isOpen());
    EXPECT_EQ(&KeptOwnConnection(own), &first);
    EXPECT_EQ(StatementSeam::connectionsOpened(), before + 1);
    // It reads what the session committed after it was opened.
    db.exec(QStringLiteral("INSERT INTO GRLVCMPR (COMPRADOR, DESC_COMPRADOR) VALUES ('01', 'CARLA MENDES')"));
    EXPECT_EQ(KeptOwnConnection(own).read(QStringLiteral("SELECT DESC_COMPRADOR FROM GRLVCMPR")).text(0),
              QStringLiteral("CARLA MENDES"));

    own->close();
    EXPECT_TRUE(KeptOwnConnection(own).isOpen());
    EXPECT_EQ(StatementSeam::connectionsOpened(), before + 2);
}

class KeptOwnConnectionLost : public TestsOnOwnServer, public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestServer::active())
            GTEST_SKIP() << "the embedded file has no server to end a session";
        ASSERT_TRUE(ownServer() && ownServer()->ok());
        db = std::make_unique<TestDb>();
    }
    std::unique_ptr<TestDb> db;
};

// The server ends the kept connection: the read that meets it fails as a lost
// connection, and the next use opens a new one that reads.
TEST_F(KeptOwnConnectionLost, IsOpenedAfreshOnceTheServerHasEndedIt)
{
    std::unique_ptr<DbConnection> own;
    const QString pid = BackendOf(KeptOwnConnection(own));
    ASSERT_TRUE(LoseConnection(*ownServer(), pid, ConnectionLoss::BackendTerminated));
    try {
        BackendOf(KeptOwnConnection(own));
        ADD_FAILURE() << "the ended connection read";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.description().toStdString();
    }
    ASSERT_TRUE(own->isLost());
    const QString again = BackendOf(KeptOwnConnection(own));
    EXPECT_FALSE(again.isEmpty());
    EXPECT_NE(again, pid);
    EXPECT_FALSE(own->isLost());
}

}  // namespace
