#include "tests/support/QxDemo.h"

#include <QProcess>
#include <gtest/gtest.h>

bool RunQxDemo(const QString& database, const QString& ini)
{
    QProcess qxdemo;
    qxdemo.start(QStringLiteral(QX_DEMO_PATH), {QStringLiteral("--database"), database, QStringLiteral("--ini"), ini,
                                                 QStringLiteral("--extension"), QStringLiteral(QX_EXT_PATH)});
    // How long the generator takes depends on the machine (a sanitizer build takes
    // several times longer): the test waits for its end, and the test's own time-out
    // (ctest's) is the bound.
    const bool finished = qxdemo.waitForFinished(-1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(qxdemo.exitCode(), 0) << qxdemo.readAllStandardError().toStdString();
    return finished && qxdemo.exitCode() == 0;
}
