#include "app/ui/Startup.h"

#include "app/Credentials.h"
#include "app/ProgramRows.h"
#include "app/ui/ConnectionFile.h"
#include "app/ui/MDIMainLog.h"
#include "app/ui/frmSplash.h"
#include "app/ui/mdiMain.h"
#include "common/ErrorText.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/ProgramEnd.h"
#include "common/SessionRegistry.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "platform/AppInfo.h"
#include "platform/HeapReuse.h"
#include "platform/ui/MsgBox.h"
#include "platform/ProgramFolder.h"
#include "platform/QtTranslations.h"
#include "platform/TerminationSignals.h"
#include "platform/Workstation.h"
#include "common/ui/ApplicationFilters.h"
#include "platform/ui/BlockedInput.h"
#include "platform/ui/ProgramFont.h"
#include "platform/ui/ProgramIcon.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QLockFile>
#include <QScopeGuard>
#include <QTimer>
#include <memory>
#include <unistd.h>

QString CommandLineText(const QStringList& arguments) { return arguments.join(u' '); }

CommandLineFields ParseCommandLine(const QString& line)
{
    CommandLineFields f;
    f.fileName = line.mid(0, 20);
    f.company = line.mid(20, 2);
    f.moduleCall = line.mid(22, 8);
    f.user = line.mid(30, 15).leftJustified(15, u' ');
    return f;
}

namespace {
const QString kAccessContext = QStringLiteral("Erro verificando permissão de acesso/parâmetros de ambiente");

bool isTwoDigits(const QString& s) { return s.size() == 2 && s.at(0).isDigit() && s.at(1).isDigit(); }

std::unique_ptr<QLockFile>& instanceLock()
{
    static std::unique_ptr<QLockFile> lock;
    return lock;
}
}  // namespace

bool LoadSessionParameters()
{
    try {
        // A company that is not two digits has no access row by definition; it never
        // reaches the statement.
        bool found = false;
        if (isTwoDigits(CompanyCode)) {
            if (const auto access = ReadCompanyAccessRow(SessionDatabase(), CompanyCode, UserId)) {
                found = true;
                AssignCompanyValues(*access);
            }
        }
        // Tables that answer are not yet a database the program can work on: its first
        // screen would meet a server function it lacks, and end there.
        CheckServerFunctions(SessionDatabase(), DbDialect);
        if (!found) {
            MsgBox(QStringLiteral("Verifique parâmetros de conexão e permissão de acesso."), Mb::OkOnly);
            EndProgramAfterFailure();
            return false;
        }
        LoadUserEnvironment(SessionDatabase(), CompanyCode, UserId);
    } catch (const AppError& e) {
        // An unchecked user must never reach the menu: the start ends here.
        QApplication::restoreOverrideCursor();
        ShowError(SignInError(e), kAccessContext);
        EndProgramAfterFailure();
        return false;
    }
    return true;
}

void RecordProgramVersion(const QString& programCode)
{
    try {
        StoreProgramVersion(SessionDatabase(), CompanyCode, programCode, AppInfo::versionSpaced());
    } catch (const AppError&) {
        // The version row is informative; the start goes on without it.
    }
}

void ClearUserLocks()
{
    try {
        ClearProgramLocks(SessionDatabase(), UserId);
    } catch (const AppError& e) {
        if (e.number() == ErrNo::RecordLocked) {
            ShowLockMessage();
            return;
        }
        ShowError(SignInError(e));
        // The start cannot go on: the main window closes, or, not shown yet, never opens
        // to meet the same error at its first write.
        if (mdiMain* main = MainWindow(); main && main->isVisible())
            main->closeMainWindow();
        else
            EndProgramAfterFailure();
    }
}

void StartUserSession()
{
    StartSession(SessionDatabase(), UserId, DbDialect);
    static QTimer* refresh = nullptr;
    if (!refresh) {
        refresh = new QTimer(qApp);
        refresh->setInterval(kSessionRefreshSeconds * 1000 / 2);
        QObject::connect(refresh, &QTimer::timeout, [] {
            if (SessionDatabase().isOpen())
                RefreshSession(SessionDatabase(), DbDialect);
        });
    }
    refresh->start();
}

bool ClaimSingleInstance()
{
    const QByteArray folder = QCryptographicHash::hash(ProgramFolder::path().toUtf8(), QCryptographicHash::Sha1).toHex();
    const QString path = QDir::tempPath() + QStringLiteral("/qx-%1-%2.lock").arg(getuid()).arg(QString::fromLatin1(folder.left(16)));
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0))
        return false;
    instanceLock() = std::move(lock);
    return true;
}

void ReleaseSingleInstance() { instanceLock().reset(); }

bool StartProgram(const QStringList& arguments)
{
    // Before the first window: what keeps a screen reader from the windows behind a box,
    // checked in place (platform/ui/BlockedInput.h).
    InstallBlockedInputAccessibility();
    // The workstation's side of every window: Qt's own dialogs in Portuguese, Enter
    // pressing the focused command button, the access keys of the screen in use acting
    // on its controls, and the program's own icon.
    LoadQtTranslations();
    InstallApplicationFilters();
    UseProgramIcon();
    const QString line = CommandLineText(arguments);
    const bool fromCommandLine = !line.isEmpty();
    if (fromCommandLine) {
        const CommandLineFields f = ParseCommandLine(line);
        UserId = QuotesToSpaces(f.user);
        CompanyCode = QuotesToSpaces(f.company);
        ConnectionFileName = f.fileName;
        ModuleCall = f.moduleCall;
        ReadConnectionFile(ProgramFolder::file(f.fileName.trimmed()));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QCoreApplication::processEvents();
    }
    if (!ClaimSingleInstance()) {
        QApplication::restoreOverrideCursor();
        MsgBox(AppInfo::productName() + QStringLiteral(" já esta sendo executado em outra janela."), Mb::Exclamation);
        return false;
    }
    if (!ConnectString.isEmpty()) {
        try {
            OpenSession();
        } catch (const AppError& e) {
            // The database refused the connection: the box says what failed, and a start
            // from the command line, which has no other connection to offer, ends.
            QApplication::restoreOverrideCursor();
            ShowError(e);
            EndProgramAfterFailure();
            return false;
        }
        if (!LoadSessionParameters())
            return false;
        RecordProgramVersion(kProgramCode);
        ClearUserLocks();
        StartUserSession();
        QApplication::restoreOverrideCursor();
        if (MainWindowEnding())
            return false;
        ShowMainWindow();
    } else {
        QApplication::restoreOverrideCursor();
        auto* splash = new frmSplash;
        splash->show();
        QCoreApplication::processEvents();
        auto* signIn = new MDIMainLog(fromCommandLine);
        signIn->setAttribute(Qt::WA_DeleteOnClose);
        signIn->show();
        if (splash)
            splash->close();
    }
    return !ProgramEnded();
}

bool EndOnTerminationSignal()
{
    if (ProgramEnded())
        return true;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return false;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else
            modal->close();
        return false;
    }
    if (mdiMain* main = MainWindow(); main && main->isVisible()) {
        // A close under way (a box of its own answered just now), or one asked for by a
        // handler not yet over, goes on by itself.
        if (!main->isEnding())
            main->close();
        return ProgramEnded();
    }
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* signIn = qobject_cast<MDIMainLog*>(w); signIn && signIn->isVisible()) {
            signIn->close();
            return ProgramEnded();
        }
    EndProgram();
    return true;
}

int Main(const QStringList& arguments)
{
    TerminationSignals::catchSignals(EndOnTerminationSignal);
    // However the run ends (the user's end, a refused start, an error whose box ends
    // it, a termination signal), the session and every other connection close here,
    // before the program's entry returns and the process takes its static objects and
    // libraries down. A signal that comes after that takes its default action.
    const auto end = qScopeGuard([] {
        CloseSession();
        CloseEveryConnection();
        ReleaseSingleInstance();
        TerminationSignals::release();
    });
    if (!StartProgram(arguments))
        return kFailedRunStatus;
    const int code = QApplication::exec();
    return ProgramFailed() ? kFailedRunStatus : code;
}

int RunProgram(int& argc, char** argv)
{
    // glibc re-reads the zone file on every local-time conversion unless TZ is set.
    if (qgetenv("TZ").isEmpty())
        qputenv("TZ", ":/etc/localtime");
    HeapReuse::keepFreedMemory();
    QApplication app(argc, argv);
    UseProgramFont();
    Workstation::forceFormats();
    QStringList arguments = QApplication::arguments();
    arguments.removeFirst();
    return Main(arguments);
}
