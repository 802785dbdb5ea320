// A server that goes silent, on this machine: one that takes the connection and never
// answers, and a link whose packets stop arriving in the middle of a session. The
// program says so within a bound instead of waiting without end, and a second
// termination signal ends it wherever it waits.
#include "SignInFixture.h"

#include "common/ErrorText.h"
#include "common/ui/ProgramEnd.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/SilentServer.h"
#include "tests/support/TestServer.h"

#include <QElapsedTimer>
#include <QFile>

#include <csignal>
#include <unistd.h>

namespace {

using SilentServerTest = SignInFixture;

// A signal sent to `process` and not yet delivered: the system keeps one of a kind, so a
// second signal of the same kind sent before the first is delivered is no second one.
bool signalPending(pid_t process, int number)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(process));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const quint64 bit = quint64(1) << (number - 1);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigPnd:") || line.startsWith("ShdPnd:"))
            if (line.mid(7).trimmed().toULongLong(nullptr, 16) & bit)
                return true;
    return false;
}

// A start from the command line on a server that takes the connection and never answers,
// its connect string setting no time-out of its own: the program's login time-out ends
// the wait, the box says first that the server did not answer, and the start ends with
// the status of a failed start. Before, the start waited without end.
TEST_F(SilentServerTest, AStartOnAServerThatNeverAnswersSaysSoWithinAMinuteAndEnds)
{
    SilentServer silent;
    ASSERT_TRUE(silent.ok());
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), silent.connectString());
    ProgramProcess qx(folder.path());
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(qx.start(QStringLiteral("QXTESTE.INI         01ChamMod ANA"), {Mb::Ok}));
    ASSERT_TRUE(silent.waitForCaller(60000)) << qx.process().readAllStandardError().toStdString();
    const ProgramRun run = qx.finish(90000);
    ASSERT_TRUE(run.ended) << "the program still waits: " << run.errors.toStdString();
    EXPECT_LT(clock.elapsed(), 60000);
    ASSERT_EQ(run.boxes.size(), 1) << run.texts().join(u'|').toStdString() << run.errors.toStdString();
    EXPECT_EQ(run.boxes.first().text.section(u'\r', 0, 0), kServerNotAnsweringLine) << run.boxes.first().text.toStdString();
    EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << run.errors.toStdString();
    EXPECT_EQ(run.exitCode, kFailedRunStatus) << run.errors.toStdString();
}

// While the program waits inside the driver for a server that never answers, it never
// comes to rest, where a termination signal is taken: the first signal waits for that,
// and a second one, of any of the three, ends the program by its own default action.
// Before, the later signals added nothing and the program went on waiting.
TEST_F(SilentServerTest, ASecondTerminationSignalEndsTheProgramWhereverItWaits)
{
    const struct {
        const char* name;
        QList<int> sent;  // the last one ends the program
    } cases[] = {
        {"SIGTERM, then SIGINT", {SIGTERM, SIGINT}},
        {"SIGHUP, then SIGINT", {SIGHUP, SIGINT}},
        {"SIGINT twice", {SIGINT, SIGINT}},
        // A log-out sends SIGTERM and SIGHUP as one request, in either order: the next
        // signal ends it.
        {"a log-out's SIGTERM and SIGHUP, then SIGTERM", {SIGTERM, SIGHUP, SIGTERM}},
        {"a log-out's SIGHUP and SIGTERM, then SIGHUP", {SIGHUP, SIGTERM, SIGHUP}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SilentServer silent;
        ASSERT_TRUE(silent.ok());
        // A login time-out longer than the case's own bound: only the signal ends the wait.
        writeConnectionFile(QStringLiteral("QXTESTE.INI"), silent.connectString(QStringLiteral("connect_timeout=600")));
        ProgramProcess qx(folder.path());
        ASSERT_TRUE(qx.start(QStringLiteral("QXTESTE.INI         01ChamMod ANA")));
        // In the driver, waiting.
        ASSERT_TRUE(silent.waitForCaller(60000)) << qx.process().readAllStandardError().toStdString();
        const pid_t program = pid_t(qx.process().processId());
        for (qsizetype i = 0; i + 1 < c.sent.size(); ++i) {
            ASSERT_EQ(::kill(program, c.sent[i]), 0);
            while (signalPending(program, c.sent[i]) && !qx.process().waitForFinished(10)) {
            }
            ASSERT_EQ(qx.process().state(), QProcess::Running) << "signal " << i + 1 << " ended the wait";
        }
        ASSERT_EQ(::kill(program, c.sent.last()), 0);
        const ProgramRun run = qx.finish(60000);
        ASSERT_TRUE(run.ended) << "the program still waits: " << run.errors.toStdString();
        EXPECT_EQ(run.exitStatus, QProcess::CrashExit) << run.errors.toStdString();
        EXPECT_EQ(run.exitCode, c.sent.last()) << run.errors.toStdString();
        EXPECT_TRUE(run.boxes.isEmpty()) << run.texts().join(u'|').toStdString();
    }
}

// A session whose packets stop arriving (a link cut without a word, a host gone): what
// the program sends stays unacknowledged, and the client library's user time-out, which
// the connect string here sets short, ends the connection. The read fails as a lost
// connection within that bound, and every later step raises the same loss at once,
// without a call to the driver. Before, the read waited for the system's own time-out,
// a quarter of an hour and more.
TEST_F(SilentServerTest, ASessionWhosePacketsStopIsLostWithinTheUserTimeOut)
{
    if (!db.onServer())
        GTEST_SKIP() << "the embedded file has no network";
    const int bound = 120000;
    StallingProxy proxy(TestServer::socketFolder() + QStringLiteral("/.s.PGSQL.5432"), bound);
    ASSERT_TRUE(proxy.ok());
    const QString connect =
        Schema::serverConnectString(QStringLiteral("127.0.0.1"), proxy.port(), db.serverDatabase(), QStringLiteral("qx"),
                                    Schema::serverConnSettings(3000)) +
        QStringLiteral(";pqopt={tcp_user_timeout=2000 keepalives_idle=1 keepalives_interval=1 keepalives_count=2}");
    DbConnection session;
    session.open(connect);
    EXPECT_EQ(session.read(QStringLiteral("SELECT 1 AS um")).text(0).trimmed(), QStringLiteral("1"));
    proxy.stall();
    // A statement longer than what the proxy's side still takes in.
    const QString statement =
        QStringLiteral("SELECT LENGTH('") + QString(1 << 20, u'x') + QStringLiteral("') AS tamanho");
    QElapsedTimer clock;
    clock.start();
    try {
        session.read(statement);
        ADD_FAILURE() << "read";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isConnectionLost()) << e.sqlState().toStdString() << " " << e.description().toStdString();
        EXPECT_EQ(DatabaseCauseLine(e), kConnectionLostLine);
    }
    // Well within the proxy's own bound, after which it would close the link.
    EXPECT_LT(clock.elapsed(), bound / 4);
    try {
        session.read(QStringLiteral("SELECT 1 AS um"));
        ADD_FAILURE() << "read again";
    } catch (const AppError& e) {
        EXPECT_TRUE(e.isConnectionLost());
    }
}

}  // namespace
