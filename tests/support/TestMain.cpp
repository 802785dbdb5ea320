#include "platform/HeapReuse.h"
#include "platform/Workstation.h"
#include "platform/ui/ProgramFont.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// A test that scripts a dialog answers it from a timer; a failed expectation there
// returns before the answer, and the dialog would wait for it until the case's time ran
// out. Any failure therefore closes every modal window still open, as soon as the event
// loop runs again: the case ends failed, at once.
class CloseDialogsOnFailure : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult& result) override
    {
        if (!result.failed())
            return;
        QTimer::singleShot(0, qApp, [] {
            while (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->done(QDialog::Rejected);
                else
                    modal->close();
                if (QApplication::activeModalWidget() == modal)
                    break;  // one that refuses to close: the case's time ends it
            }
        });
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // The workstation's locale the run was started under (LC_ALL, LANG, ...): one this
    // machine lacks would leave the process in "C" without a word, and the run would
    // pass where the users' desktops fail. It stops here instead, saying so.
    if (!std::setlocale(LC_ALL, "")) {
        const char* all = std::getenv("LC_ALL");
        const char* lang = std::getenv("LANG");
        std::fprintf(stderr,
                     "The locale this run asks for (LC_ALL=\"%s\", LANG=\"%s\") is not installed on this machine, "
                     "so no test was run (scripts/setup.sh generates pt_BR.UTF-8, de_DE.UTF-8 and en_US.UTF-8).\n",
                     all ? all : "", lang ? lang : "");
        return 1;
    }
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
    // The workstation's printers stay out of the tests: Qt's print dialog asks the CUPS
    // server for its printers and opens on its default one, where the tests expect the
    // dialog of a workstation without a printer. A server socket that does not exist
    // leaves the dialog with printing to a file alone; no default printer is named either.
    qputenv("CUPS_SERVER", QFile::encodeName(QDir::tempPath() + QStringLiteral("/no-printer-server.sock")));
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    HeapReuse::keepFreedMemory();
    QApplication app(argc, argv);
    // The screens are measured in the font the program draws them in.
    UseProgramFont();
    Workstation::forceFormats();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CloseDialogsOnFailure);
    if (TestServer::active()) {
        if (const int skipped = TestServer::prepareRun())
            return skipped;
    }
    const int result = RUN_ALL_TESTS();
    if (TestServer::active())
        TestServer::dropLeftovers();
    return result;
}
