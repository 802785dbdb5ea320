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

// The server ends the kept connection while it stands idle: its next use reads on a new
// one without a word. Ended during a use, after a read on it, the loss is raised.
TEST_F(KeptOwnConnectionLost, IsOpenedAfreshWhenTheServerEndedItWhileIdleAndRaisesTheLossMidUse)
{
    std::unique_ptr<DbConnection> own;
    const QString first = BackendOf(KeptOwnConnection(own));
    ASSERT_TRUE(LoseConnection(*ownServer(), first, ConnectionLoss::BackendTerminated));
    const long long before = StatementSeam::connectionsOpened();
    const QString second = BackendOf(KeptOwnConnection(own));
    EXPECT_FALSE(second.isEmpty());
    EXPECT_NE(second, first);
    EXPECT_EQ(StatementSeam::connectionsOpened(), before + 1);
    EXPECT_FALSE(own->isLost());
    // A long read takes the same way.
    ASSERT_TRUE(LoseConnection(*ownServer(), second, ConnectionLoss::BackendTerminated));
    DbReader r = KeptOwnConnection(own).readLong(QStringLiteral("SELECT pg_backend_pid()"));
    const QString third = r.text(0);
    r = DbReader();
    EXPECT_NE(third, second);

    // Lost in the middle of a use: said, never read around.
    ASSERT_TRUE(LoseConnection(*ownServer(), third, ConnectionLoss::BackendTerminated));
    try {
        BackendOf(*own);
        ADD_FAILURE() << "the ended connection read";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.description().toStdString();
    }
    EXPECT_TRUE(own->isLost());
    EXPECT_NE(BackendOf(KeptOwnConnection(own)), third);
}

}  // namespace
