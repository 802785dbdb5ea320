#include "platform/HeapReuse.h"
#include "platform/Workstation.h"
#include "platform/ui/ProgramFont.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

int main(int argc, char** argv)
{
    // Every test runs in a process of its own, many side by side, and the demo generator
    // writes its files into fixed folders of the temporary folder: a temporary folder of
    // this process's own keeps one test's files from being emptied under another. A test
    // program a test starts shares its parent's, as the program's copies share one.
    std::optional<QTemporaryDir> ownTemp;
    if (qgetenv("QX_TEST_TMPDIR").isEmpty()) {
        ownTemp.emplace(QDir::tempPath() + QStringLiteral("/qxtest-XXXXXX"));
        if (ownTemp->isValid()) {
            qputenv("TMPDIR", QFile::encodeName(ownTemp->path()));
            qputenv("QX_TEST_TMPDIR", QFile::encodeName(ownTemp->path()));
        }
    }
    // The ODBC drivers as the build registers them (its own odbcinst.ini): the
    // machine's may keep a driver's log on, one file in /tmp for every test process.
    if (qgetenv("ODBCSYSINI").isEmpty())
        qputenv("ODBCSYSINI", TestPaths::odbcSysIni());
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    HeapReuse::keepFreedMemory();
    QApplication app(argc, argv);
    // The screens are measured in the font the program draws them in.
    UseProgramFont();
    Workstation::forceFormats();
    ::testing::InitGoogleTest(&argc, argv);
    if (TestServer::active()) {
        if (const int skipped = TestServer::prepareRun())
            return skipped;
    }
    const int result = RUN_ALL_TESTS();
    if (TestServer::active())
        TestServer::dropLeftovers();
    return result;
}
