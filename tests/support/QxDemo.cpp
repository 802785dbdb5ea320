#include "tests/support/QxDemo.h"

#include "schema/SchemaBuilder.h"
#include "tests/support/TestServer.h"

#include <QHash>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>

namespace {
// The server database made for each demo of this process.
QHash<QString, QString>& ServerDemos()
{
    static QHash<QString, QString> demos;
    return demos;
}
}  // namespace

bool RunQxDemo(const QString& database, const QString& ini)
{
    QStringList arguments;
    if (TestServer::active()) {
        const QString name = TestServer::createDatabase(false);
        ServerDemos().insert(database, name);
        arguments = {QStringLiteral("--connect"), TestServer::programConnectString(name), QStringLiteral("--ini"), ini};
    } else {
        arguments = {QStringLiteral("--database"), database, QStringLiteral("--ini"), ini, QStringLiteral("--extension"),
                     QStringLiteral(QX_EXT_PATH)};
    }
    QProcess qxdemo;
    // How long the generator takes depends on the machine (a sanitizer build takes
    // several times longer): the test waits for its end, and the test's own time-out
    // (ctest's) is the bound. A test ended by that time-out takes the generator with it.
    qxdemo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    qxdemo.start(QStringLiteral(QX_DEMO_PATH), arguments);
    const bool finished = qxdemo.waitForFinished(-1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(qxdemo.exitCode(), 0) << qxdemo.readAllStandardError().toStdString();
    return finished && qxdemo.exitCode() == 0;
}

QString DemoConnectString(const QString& database)
{
    const auto server = ServerDemos().constFind(database);
    if (server != ServerDemos().constEnd())
        return TestServer::programConnectString(*server);
    return Schema::connectString(database, QStringLiteral(QX_EXT_PATH));
}
