// The program itself, started from the command line in a process of its own as the
// ERP's launcher starts it: a start the database or the access refuses shows its one
// box, then the program ends by itself, neither killed by a signal nor failing on its
// way out, with the status of a failed start; a normal end keeps the status 0, and so
// does an end a termination signal asked for, which ends the run as "&Sair" does.
// Whatever way the run ends, no connection is left open behind its entry.
#include "SignInFixture.h"

#include "app/ui/frmSobre.h"
#include "common/ErrorText.h"
#include "common/ui/ErrorBox.h"
#include "common/ui/ScreenParts.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "planning/AppLocks.h"
#include "planning/ui/LockWaitBox.h"
#include "planning/ui/frmGemQXRC.h"
#include "platform/DbSession.h"
#include "platform/DbSessionSeam.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/CallerScreen.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/TestPaths.h"
#include "tests/support/TestServer.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

#include <csignal>
#include <unistd.h>

namespace {

// A start from the command line that cannot go on, as it stands on the database the
// suite runs on.
struct RefusedStart {
    const char* name;
    QString connectString;
    QString user;       // the command line's user, for company 01
    QString firstLine;  // the box's first line (its whole text for a box of one line)
    QString notMade = {};  // a file the run must not make
};

class ProgramExitTest : public SignInFixture {
protected:
    void TearDown() override
    {
        for (const QString& database : madeDatabases)
            TestServer::dropDatabase(database);
        SignInFixture::TearDown();
    }

    QString serverConnect(const QString& database, const QString& user)
    {
        return Schema::serverConnectString(TestServer::socketFolder(), 5432, database, user,
                                           Schema::serverConnSettings(3000));
    }

    QList<RefusedStart> cases()
    {
        const QString ana = QStringLiteral("ANA");
        const QString noAccess = QStringLiteral("Verifique parâmetros de conexão e permissão de acesso.");
        QList<RefusedStart> list;
        if (db.onServer()) {
            madeDatabases.append(TestServer::createDatabase(false));
            list.append({"an empty server database", TestServer::programConnectString(madeDatabases.last()), ana,
                         kServerSchemaMissingLine});
            QString readOnly = db.connectString();
            readOnly.replace(QStringLiteral("ConnSettings={"),
                             QStringLiteral("ConnSettings={SET default_transaction_read_only=on;"));
            list.append({"a read-only database", readOnly, ana, kReadOnlyServerLine});
            list.append({"a database user without access to the tables",
                         serverConnect(db.serverDatabase(), TestServer::kPasswordRole) + QStringLiteral(";Password=") +
                             TestServer::kPasswordRolePassword,
                         ana, kPermissionDeniedLine});
        } else {
            const QString extension = TestPaths::extPath();
            const QString notADatabase = files.filePath(QStringLiteral("texto.db"));
            QFile text(notADatabase);
            EXPECT_TRUE(text.open(QIODevice::WriteOnly));
            text.write(QByteArray("Este arquivo não é um banco de dados.\n").repeated(200));
            text.close();
            list.append({"a file that is not a database", Schema::connectString(notADatabase, extension), ana,
                         kFileSchemaMissingLine});
            // A path typed by hand, without the driver's NoCreat.
            const QString missing = files.filePath(QStringLiteral("falta.db"));
            QString typed = Schema::connectString(missing, extension);
            typed.remove(QStringLiteral(";NoCreat=1"));
            list.append({"a missing file, the connect string without NoCreat", typed, ana, kDatabaseMissingLine, missing});
            const QString empty = files.filePath(QStringLiteral("vazio.db"));
            QFile(empty).open(QIODevice::WriteOnly);
            list.append({"a file without the program's tables", Schema::connectString(empty, extension), ana,
                         kFileSchemaMissingLine});
            QString readOnly = db.connectString();
            readOnly.replace(QStringLiteral("Database=") + db.path(),
                             QStringLiteral("Database=file:") + db.path() + QStringLiteral("?mode=ro"));
            list.append({"a read-only file", readOnly, ana, kReadOnlyFileLine});
        }
        list.append({"a user without access to the company", db.connectString(), QStringLiteral("BRUNO"), noAccess});
        return list;
    }

    // The rows a user's run keeps while it runs: its active connection, its session and
    // its locks.
    QString rowsOf(const QString& user)
    {
        const QString where = QStringLiteral(" WHERE TRIM(%1) = '") + user + u'\'';
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM InfoConex") + where.arg(QStringLiteral("CodigoMatricula"))) +
               u'/' + db.scalar(QStringLiteral("SELECT COUNT(*) FROM SESSAOQX") + where.arg(QStringLiteral("CODIGOMATRICULA"))) +
               u'/' + db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK") + where.arg(QStringLiteral("ALOCK_MATRICULA"))) +
               u'/' + db.scalar(QStringLiteral("SELECT COUNT(*) FROM LOCKSESSAOQX") + where.arg(QStringLiteral("ALOCK_MATRICULA")));
    }

    QTemporaryDir files;
    QStringList madeDatabases;
};

TEST_F(ProgramExitTest, ARefusedStartShowsItsBoxAndEndsByItselfWithTheFailedStatus)
{
    for (const RefusedStart& c : cases()) {
        SCOPED_TRACE(c.name);
        writeConnectionFile(QStringLiteral("QXTESTE.INI"), c.connectString);
        // The program folder is the program file's folder: the program linked into this
        // test's own folder, beside the connection files the cases write there. The
        // running copy's lock is the folder's, so this copy is alone. Its one box is
        // answered OK.
        ProgramProcess qx(folder.path());
        ASSERT_TRUE(qx.start(QStringLiteral("QXTESTE.INI         01ChamMod ") + c.user, {Mb::Ok}));
        const ProgramRun run = qx.finish();
        ASSERT_TRUE(run.ended) << "the program did not end by itself: " << run.errors.toStdString();
        ASSERT_EQ(run.boxes.size(), 1) << run.texts().join(u'|').toStdString() << run.errors.toStdString();
        EXPECT_EQ(run.boxes.first().text.section(u'\r', 0, 0), c.firstLine) << run.boxes.first().text.toStdString();
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << run.errors.toStdString();
        EXPECT_EQ(run.exitCode, kFailedRunStatus) << run.errors.toStdString();
        // Under the sanitizer build the program is built with it too: its end is clean.
        EXPECT_FALSE(run.errors.contains(QLatin1String("Sanitizer")) || run.errors.contains(QLatin1String("runtime error")))
            << run.errors.toStdString();
        if (!c.notMade.isEmpty()) {
            EXPECT_FALSE(QFile::exists(c.notMade));
        }
    }
}

// A box of the run the test named no answer for, or an answer its buttons lack: the run
// ends there, with the box written down unanswered, never taking its default answer.
TEST_F(ProgramExitTest, ABoxWithoutTheAnswerTheTestNamedEndsTheRunUnanswered)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    const QString noAccess = QStringLiteral("Verifique parâmetros de conexão e permissão de acesso.");
    const struct {
        const char* name;
        QList<int> answers;
        int answer;  // the answer the box took, 0 for none
        int status;
    } cases[] = {
        {"no answer named", {}, 0, ProgramBoxes::kUnansweredBoxStatus},
        {"an answer the box has no button for", {Mb::Yes}, 0, ProgramBoxes::kUnansweredBoxStatus},
        {"its answer", {Mb::Ok}, Mb::Ok, kFailedRunStatus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramProcess qx(folder.path());
        ASSERT_TRUE(qx.start(QStringLiteral("QXTESTE.INI         01ChamMod BRUNO"), c.answers));
        const ProgramRun run = qx.finish();
        ASSERT_TRUE(run.ended) << run.errors.toStdString();
        ASSERT_EQ(run.boxes.size(), 1) << run.texts().join(u'|').toStdString() << run.errors.toStdString();
        EXPECT_EQ(run.boxes.first().text.section(u'\r', 0, 0), noAccess);
        EXPECT_EQ(run.boxes.first().answer, c.answer);
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, c.status) << run.errors.toStdString();
    }
}

// The entry in this process, with the program's real end: however the run ends, it
// returns the run's status and leaves no connection open (the session's, a screen's own)
// and no claim on the running copy.
TEST_F(ProgramExitTest, TheEntryClosesEveryConnectionAndReturnsTheRunsStatus)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    const struct {
        const char* name;
        QString line;
        std::function<void()> onceShown;  // done once the main window shows
        int status;
        int boxes;
    } cases[] = {
        {"a start refused: no access to the company", QStringLiteral("QXTESTE.INI         01ChamMod BRUNO"), {},
         kFailedRunStatus, 1},
        {"the user closes the main window", QStringLiteral("QXTESTE.INI         02ChamMod ANA"),
         [] { MainWindow()->close(); }, 0, 0},
        {"an error's box ends the program", QStringLiteral("QXTESTE.INI         02ChamMod ANA"),
         [] { EndAfterError(AppError(ErrNo::OdbcCallFailed, QStringLiteral("Falhou."), QStringLiteral("ODBC"))); },
         kFailedRunStatus, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramEndSeam::install({});
        boxes.clear();
        ConnectString = db.connectString();
        const std::unique_ptr<DbConnection> own = OpenOwnConnection();
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&user, &c] {
            if (MainWindow() && MainWindow()->isVisible()) {
                user.stop();
                c.onceShown();
            }
        });
        if (c.onceShown)
            user.start(0);
        EXPECT_EQ(Main({c.line}), c.status) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(boxes.count(), c.boxes) << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(ProgramFailed(), c.status != 0);
        EXPECT_FALSE(SessionDatabase().isOpen());
        EXPECT_FALSE(own->isOpen());
        EXPECT_TRUE(ClaimSingleInstance());
        ReleaseSingleInstance();
        delete MainWindow();
    }
}

// An error's box that ends the program, asked for by a screen's handler that goes on
// after it: the main window closes (its screens with it) only once that handler is over,
// never inside it nor in a box it shows afterwards. Until then the screen stays whole
// and takes no key, while the later box takes its own; then the run ends as before, with
// the failed run's status and the user's rows gone.
TEST_F(ProgramExitTest, AnErrorsEndWaitsForTheHandlerThatAskedForIt)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    const struct {
        const char* name;
        bool laterBox;          // a modal dialog shown after the error's box
        bool processesEvents;   // events processed by hand after the box
    } cases[] = {
        {"nothing after the box", false, false},
        {"a dialog shown after the box", true, false},
        {"events processed by hand after the box", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramEndSeam::install({});
        boxes.clear();
        QPointer<CallerScreen> screen;
        bool stoodThroughTheHandler = false;
        QString typedBehind = QStringLiteral("(never typed)");
        QString typedInLaterBox = QStringLiteral("(never typed)");
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (!MainWindow() || !MainWindow()->isVisible())
                return;
            user.stop();
            screen = new CallerScreen(QStringLiteral("frmGemQXAnv"));
            ShowChildWindow(screen);
            QCoreApplication::processEvents();
            EndAfterError(AppError(ErrNo::OdbcCallFailed, QStringLiteral("Falhou."), QStringLiteral("ODBC")));
            if (c.processesEvents)
                QCoreApplication::processEvents();
            if (c.laterBox) {
                QDialog later(MainWindow());
                auto* answer = new QLineEdit(&later);
                later.setModal(true);
                QTimer::singleShot(0, &later, [&] {
                    // The screen behind the box takes no key; the box takes its own.
                    screen->QChaveRel->setFocus();
                    QTest::keyClicks(screen->QChaveRel, QStringLiteral("x"));
                    typedBehind = screen->QChaveRel->text();
                    answer->setFocus();
                    QTest::keyClicks(answer, QStringLiteral("sim"));
                    typedInLaterBox = answer->text();
                    later.accept();
                });
                later.exec();
            }
            // The rest of the handler, on its screen.
            stoodThroughTheHandler = screen && screen->isVisible() && MainWindow()->isEnding() &&
                                     !MainWindow()->isClosing() && !ProgramEnded();
            screen->QChaveRel->setText(QStringLiteral("depois"));
            screen->QChaveRel->setFocus();
        });
        user.start(0);
        EXPECT_EQ(Main({QStringLiteral("QXTESTE.INI         02ChamMod ANA")}), kFailedRunStatus)
            << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(stoodThroughTheHandler);
        EXPECT_FALSE(screen);
        EXPECT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
        if (c.laterBox) {
            EXPECT_EQ(typedBehind, QString());
            EXPECT_EQ(typedInLaterBox, QStringLiteral("sim"));
        }
        EXPECT_FALSE(SessionDatabase().isOpen());
        ConnectString = db.connectString();
        OpenSession();
        EXPECT_EQ(rowsOf(QStringLiteral("ANA")), QStringLiteral("0/0/0/0"));
        delete MainWindow();
        HeldInputSeam::release();
    }
}

// An end asked inside a modal dialog's loop, which a screen's handler opened and waits
// for in its exec(): a lookup's "&Processar" meeting a lost connection, the about dialog's
// registration meeting a catalogue it cannot read, a box the lookup shows with the loss
// met in its loop. The dialogs and boxes standing then are refused, the innermost first,
// each once the handler of its loop is over; each handler that opened one goes on after
// its exec() on screens still whole (the end waiting, the input held), and the main
// window closes once the screen's handler is over, back in the main loop. The run ends
// as an error's box ends it: one box, the failed run's status, the user's rows gone.
// Before, the close came in the dialog's loop, under the screen's handler and with the
// dialog still in front of the main window: the guard behind a box refused it, and the
// run, every window's input held, never ended.
TEST_F(ProgramExitTest, AnEndAskedInADialogsLoopComesOnceTheDialogsAreRefusedAndTheScreensHandlerIsOver)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    db.setDefaultUnit(QStringLiteral("MATRIZ"));
    // The function catalogue the about dialog registers in; nothing else these runs do
    // reads it.
    db.exec(QStringLiteral("DROP TABLE ERPQXMENUSEL"));
    // The lookup's read finds the connection gone (the driver's loss of a server's
    // connection, as the error comes from it; the embedded file never loses its own).
    const AppError lost(3146, QStringLiteral("server closed the connection unexpectedly"), QStringLiteral("ODBC 08S01"),
                        QStringLiteral("08S01"), DbCause::ConnectionLost);
    const auto loseTheItemRead = [lost] {
        DbSessionSeam::beforeStep([lost](const QString& step) {
            if (step.contains(QLatin1String("FROM ENGAITCD, ENGAITDT")))
                throw lost;
        });
    };
    QPointer<CallerScreen> screen;
    QStringList steps;
    // The screen, the main window and the run as the handler sees them now.
    const auto seen = [&] {
        if (!screen || !screen->isVisible() || !ScreenFrame(screen)->isVisible())
            return QStringLiteral("the screen closed");
        if (MainWindow()->isClosing() || ProgramEnded())
            return QStringLiteral("the main window closing");
        if (!MainWindow()->isEnding())
            return QStringLiteral("the end no longer waiting");
        if (!InputHeld(screen))
            return QStringLiteral("the screen taking input");
        return QStringLiteral("the screen whole, the end waiting");
    };
    // Runs `inLoop` as a handler of the modal window that comes next.
    const auto inNextModal = [](std::function<void(QWidget*)> inLoop) {
        QTimer::singleShot(0, qApp, [inLoop] { inLoop(QApplication::activeModalWidget()); });
    };
    const QString lookupAfterLoss = QStringLiteral("after the lookup: nothing chosen, the screen whole, the end waiting");
    const struct {
        const char* name;
        std::function<void()> handler;  // the screen's handler
        QStringList steps;
        QString box;  // the first line of the one box
    } cases[] = {
        {"a lookup's \"&Processar\" meets a lost connection",
         [&] {
             loseTheItemRead();
             inNextModal([&](QWidget* modal) {
                 auto* lookup = qobject_cast<frmBuscaItem*>(modal);
                 ASSERT_TRUE(lookup);
                 QTest::mouseClick(lookup->cmdConsultar, Qt::LeftButton);
                 steps << QStringLiteral("after \"&Processar\": ") + seen();
             });
             const bool chosen = OpenItemLookup();
             steps << QStringLiteral("after the lookup: %1, %2")
                          .arg(chosen ? QStringLiteral("chosen") : QStringLiteral("nothing chosen"), seen());
         },
         {QStringLiteral("after \"&Processar\": the screen whole, the end waiting"), lookupAfterLoss},
         kConnectionLostLine},
        {"a box the lookup shows, the loss met in its loop",
         [&] {
             inNextModal([&](QWidget* modal) {
                 auto* lookup = qobject_cast<frmBuscaItem*>(modal);
                 ASSERT_TRUE(lookup);
                 // The box waits in a loop of its own; the error's box is answered as ever.
                 MsgBoxSeam::install({});
                 inNextModal([&](QWidget*) {
                     boxes.answerAgain();
                     EndAfterError(lost);
                     steps << QStringLiteral("in the box's loop: ") + seen();
                 });
                 const int answer = MsgBox(QStringLiteral("Confirma a consulta?"), Mb::YesNo | Mb::Question);
                 steps << QStringLiteral("after the box: %1, the lookup %2, %3")
                              .arg(answer == Mb::No ? QStringLiteral("\"Não\"") : QStringLiteral("\"Sim\""),
                                   lookup->isVisible() ? QStringLiteral("standing") : QStringLiteral("gone"), seen());
             });
             const bool chosen = OpenItemLookup();
             steps << QStringLiteral("after the lookup: %1, %2")
                          .arg(chosen ? QStringLiteral("chosen") : QStringLiteral("nothing chosen"), seen());
         },
         {QStringLiteral("in the box's loop: the screen whole, the end waiting"),
          QStringLiteral("after the box: \"Não\", the lookup standing, the screen whole, the end waiting"),
          lookupAfterLoss},
         kConnectionLostLine},
        {"the about dialog's registration meets a catalogue it cannot read",
         [&] {
             inNextModal([&](QWidget* modal) {
                 auto* about = qobject_cast<frmSobre*>(modal);
                 ASSERT_TRUE(about);
                 QObject::connect(about, &QDialog::finished, [&](int result) {
                     steps << QStringLiteral("the about dialog %1")
                                  .arg(result == QDialog::Rejected ? QStringLiteral("refused") : QStringLiteral("accepted"));
                 });
                 QTest::mouseClick(about->cmdCarga, Qt::LeftButton);
                 steps << QStringLiteral("after the registration: ") + seen();
             });
             MainWindow()->menuItem(QStringLiteral("mnuAjudaSobre"))->trigger();
             steps << QStringLiteral("after the about dialog: ") + seen();
         },
         {QStringLiteral("after the registration: the screen whole, the end waiting"),
          QStringLiteral("the about dialog refused"), QStringLiteral("after the about dialog: the screen whole, the end waiting")},
         QStringLiteral("Error #")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramEndSeam::install({});
        boxes.clear();
        steps.clear();
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (!MainWindow() || !MainWindow()->isVisible())
                return;
            user.stop();
            screen = new CallerScreen(QStringLiteral("frmGemQXAnv"));
            ShowChildWindow(screen);
            QCoreApplication::processEvents();
            c.handler();
            // The rest of the handler, on its screen.
            screen->QChaveRel->setText(QStringLiteral("depois"));
            screen->QChaveRel->setFocus();
            steps << QStringLiteral("the screen's handler is over");
        });
        user.start(0);
        // A run that does not end fails here instead of at the case's time.
        QTimer stillRunning;
        stillRunning.setSingleShot(true);
        QObject::connect(&stillRunning, &QTimer::timeout, [] {
            ADD_FAILURE() << "the run did not end";
            QCoreApplication::exit(-1);
        });
        stillRunning.start(60000);
        EXPECT_EQ(Main({QStringLiteral("QXTESTE.INI         02ChamMod ANA")}), kFailedRunStatus)
            << boxes.texts().join(u'|').toStdString();
        DbSessionSeam::beforeStep({});
        boxes.answerAgain();
        QStringList expected = c.steps;
        expected << QStringLiteral("the screen's handler is over");
        EXPECT_EQ(steps, expected);
        EXPECT_FALSE(screen);
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
        EXPECT_TRUE(boxes.last().text.startsWith(c.box)) << boxes.last().text.toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(SessionDatabase().isOpen());
        ConnectString = db.connectString();
        OpenSession();
        EXPECT_EQ(rowsOf(QStringLiteral("ANA")), QStringLiteral("0/0/0/0"));
        delete MainWindow();
        HeldInputSeam::release();
    }
}

// A termination signal, as a desktop's log-out or a launcher sends it, ends the run as
// "&Sair" does: the user's active-connection row and the session's row go, and the
// program ends by itself with the status of a normal end, neither killed by the signal
// nor failing on its way out. Left to their default action the signals ended it on the
// spot, and both rows stayed behind it.
TEST_F(ProgramExitTest, ATerminationSignalEndsTheRunAsSairDoes)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    const struct {
        const char* name;
        QList<int> sent;
    } cases[] = {
        {"SIGTERM", {SIGTERM}},
        {"SIGHUP", {SIGHUP}},
        {"SIGINT", {SIGINT}},
        // A desktop's log-out (systemd ending the session) sends both at once: one end.
        {"a log-out's SIGTERM and SIGHUP", {SIGTERM, SIGHUP}},
        {"SIGHUP and SIGTERM", {SIGHUP, SIGTERM}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No box is expected: one would end the run unanswered, with a status of its own.
        ProgramProcess qx(folder.path());
        ASSERT_TRUE(qx.start(QStringLiteral("QXTESTE.INI         02ChamMod ANA")));
        // Up once its main window has recorded the user's connection.
        while (rowsOf(QStringLiteral("ANA")) != u"1/1/0/0" && !qx.process().waitForFinished(50)) {
        }
        ASSERT_EQ(qx.process().state(), QProcess::Running) << qx.process().readAllStandardError().toStdString();
        for (const int number : c.sent)
            ASSERT_EQ(::kill(pid_t(qx.process().processId()), number), 0);
        const ProgramRun run = qx.finish();
        ASSERT_TRUE(run.ended) << "the program did not end: " << run.errors.toStdString();
        EXPECT_EQ(run.exitStatus, QProcess::NormalExit) << run.errors.toStdString();
        EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
        EXPECT_EQ(rowsOf(QStringLiteral("ANA")), QStringLiteral("0/0/0/0"));
        EXPECT_TRUE(run.boxes.isEmpty()) << run.texts().join(u'|').toStdString();
        EXPECT_FALSE(run.errors.contains(QLatin1String("Sanitizer")) || run.errors.contains(QLatin1String("runtime error")))
            << run.errors.toStdString();
    }
}

// No wait, however long: a lock that is free when asked for.
class RecordFree : public LockWait {
public:
    bool waitAgain(const QString&, const QString&, const LockHolder&) override { return false; }
};

// The entry in this process, sent a termination signal while something stands in front
// of the main window and a screen holds a lock with work not saved. What stands in front
// is answered as Esc answers it, so nobody needs to be there: a question "Não" (its
// default is "Sim"), a dialog cancelled, the wait for a record another user holds given
// up. Then the run ends as "&Sair" ends it: the screen closes with its work unsaved and
// releases its lock as it closes, the user's active-connection and session rows go, and
// the entry returns 0. The other user's lock stays.
TEST_F(ProgramExitTest, ATerminationSignalAnswersWhatStandsInFrontAndEndsAsSairDoes)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    db.setDefaultUnit(QStringLiteral("MATRIZ"));
    const QString sequence = QStringLiteral("GRLASEQS");
    const QString otherRecord = QStringLiteral("RCS02");
    db.exec(QStringLiteral("INSERT INTO GRLALOCK (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ, ALOCK_MATRICULA, ALOCK_PROGRAMA) "
                           "VALUES ('%1', '%2', 'BRUNO', '%3')")
                .arg(sequence, LockKey(otherRecord), LockProgram(kLockProgramRequisitions)));
    const struct {
        const char* name;
        std::function<QString()> inFront;  // shown in front; what it answered
        QString answered;
    } cases[] = {
        {"a question whose default is yes",
         [] {
             MsgBoxSeam::install({});
             const int answer = MsgBox(QStringLiteral("Confirma a exclusão?"), Mb::YesNo | Mb::Question);
             return answer == Mb::No ? QStringLiteral("Não") : QStringLiteral("Sim");
         },
         QStringLiteral("Não")},
        {"the about dialog",
         [] {
             MainWindow()->menuItem(QStringLiteral("mnuAjudaSobre"))->trigger();
             return QStringLiteral("fechado");
         },
         QStringLiteral("fechado")},
        {"the wait for a record another user holds",
         [&] {
             LockWaitBox wait(MainWindow());
             const bool taken = TakeWaitingLock(SessionDatabase(), DbDialect, UserId, sequence, otherRecord,
                                                kLockProgramRequisitions, wait);
             return taken ? QStringLiteral("tomado") : QStringLiteral("desistido");
         },
         QStringLiteral("desistido")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramEndSeam::install({});
        boxes.clear();
        QString answered;
        QPointer<frmGemQXRC> requisition;
        QTimer user;
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (!MainWindow() || !MainWindow()->isVisible())
                return;
            user.stop();
            auto* caller = new CallerScreen(QStringLiteral("frmGemQXAnv"));
            ShowChildWindow(caller);
            requisition = OpenRequisitionRegister(caller, QStringLiteral("03.101.0457"), QStringLiteral("ROLAMENTO"));
            QCoreApplication::processEvents();
            type(requisition->txtQuantidade, QStringLiteral("12"));
            RecordFree free;
            ASSERT_TRUE(TakeWaitingLock(SessionDatabase(), DbDialect, UserId, sequence, QStringLiteral("RCS01"),
                                        kLockProgramRequisitions, free));
            ASSERT_EQ(rowsOf(QStringLiteral("ANA")), QStringLiteral("1/1/1/1"));
            // The signal comes once what stands in front waits for its answer.
            QTimer::singleShot(0, [] { ::kill(::getpid(), SIGTERM); });
            answered = c.inFront();
        });
        user.start(0);
        EXPECT_EQ(Main({QStringLiteral("QXTESTE.INI         02ChamMod ANA")}), 0)
            << boxes.texts().join(u'|').toStdString();
        EXPECT_EQ(answered, c.answered);
        EXPECT_FALSE(requisition);
        EXPECT_FALSE(SessionDatabase().isOpen());
        // The checks read through a session of their own.
        ConnectString = db.connectString();
        OpenSession();
        EXPECT_EQ(rowsOf(QStringLiteral("ANA")), QStringLiteral("0/0/0/0"));
        EXPECT_EQ(rowsOf(QStringLiteral("BRUNO")), QStringLiteral("0/0/1/0"));
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM SUPARCPC")), QStringLiteral("0"));
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
        delete MainWindow();
        boxes.answerAgain();
    }
}

}  // namespace
