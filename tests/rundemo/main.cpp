// qxtestdemo: makes the demo a test run's demo tests share, for the database
// QX_TEST_DATABASE chooses (tests/TestSchedule.cmake runs it as ctest's fixture before
// the tests that copy it; tests/support/QxDemo.h).
#include "tests/support/QxDemo.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // The ODBC drivers as the build registers them, as for every test.
    if (qgetenv("ODBCSYSINI").isEmpty())
        qputenv("ODBCSYSINI", TestPaths::odbcSysIni());
    QCoreApplication app(argc, argv);
    if (TestServer::active() && !TestServer::reachable() && qEnvironmentVariableIsEmpty("QX_TEST_SERVER_REQUIRED")) {
        // The server's tests skip themselves too.
        std::printf("[  SKIPPED ] no test server at %s\n", qPrintable(TestServer::socketFolder()));
        return 77;
    }
    return MakeRunDemo();
}
