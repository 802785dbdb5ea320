// The command-line start: its columns, the access check, the version row, the
// user's leftover locks and the second copy.
#include "SignInFixture.h"

#include "app/ui/Startup.h"
#include "common/ErrorText.h"
#include "app/ui/mdiMain.h"
#include "platform/QtTranslations.h"
#include "platform/ui/ProgramIcon.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QStyle>

#include <QCoreApplication>
#include <QLockFile>
#include <QThread>
#include "platform/AppInfo.h"
#include <QProcess>

namespace {

// Runs the program's start against a test database and checks what it leaves behind: session
// values, rows, message boxes and the number of program ends. The cases that start the whole
// program write a connection file and pass StartProgram one line of fixed columns; others call a
// single step directly, setting UserId or CompanyCode by hand first. A start leaves a window and
// the single-instance claim behind, so those cases clean up before they end. The last two cases
// are a pair: the first runs the second in a child process to hold the claim.
TEST(CommandLine, ColumnsOfEveryShortLength)
{
    // The file name takes offsets 0 to 19, the company 20 and 21, the module call 22 to 29 and the
    // user 30 to 44. The X comes after them and must not reach the user.
    const QString full = QStringLiteral("QXDEMO.INI          01ChamMod ANA            X");
    for (int length = 0; length <= full.size(); ++length) {
        const CommandLineFields f = ParseCommandLine(full.left(length));
        EXPECT_EQ(f.fileName, full.left(qMin(length, 20)));
        // The bound matters because mid() with a negative count returns the whole rest of the
        // string. At length 19 the count would be -1; at length 21 it is 1 and the company is "0".
        EXPECT_EQ(f.company, full.mid(20, qBound(0, length - 20, 2)));
        // A cut module call is not padded: length 25 gives "Cha".
        EXPECT_EQ(f.moduleCall, length <= 22 ? QString() : full.mid(22, qMin(8, length - 22)));
        EXPECT_EQ(f.user.size(), 15);
        // The user, unlike the other columns, is filled to its full width: length 31 gives "A" and
        // 14 blanks, length 0 gives 15 blanks.
        EXPECT_EQ(f.user, full.mid(30, qBound(0, length - 30, 15)).leftJustified(15, u' '));
    }
    // Arguments are joined by one blank. "ChamMod" has seven letters, so that blank completes its
    // column of eight and ANA lands at offset 30.
    EXPECT_EQ(CommandLineText({QStringLiteral("QXDEMO.INI          01ChamMod"), QStringLiteral("ANA")}),
              QStringLiteral("QXDEMO.INI          01ChamMod ANA"));
}

using StartupTest = SignInFixture;

TEST_F(StartupTest, CommandLineStartLoadsTheUserAndShowsTheMainWindow)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    // The file name keeps its padding in the session value and is opened trimmed.
    ASSERT_TRUE(StartProgram({QStringLiteral("QXTESTE.INI         02ChamMod ANA")}));
    EXPECT_EQ(ConnectionFileName, QStringLiteral("QXTESTE.INI         "));
    EXPECT_EQ(CompanyCode, QStringLiteral("02"));
    EXPECT_EQ(UserId, QStringLiteral("ANA            "));
    EXPECT_EQ(ModuleCall, QStringLiteral("ChamMod "));
    // The names are not on the command line, so they show that the rows of company 02 were read.
    EXPECT_EQ(CompanyName, QStringLiteral("Horizonte Nordeste SA"));
    EXPECT_EQ(CompanyShortName, QStringLiteral("Nordeste"));
    EXPECT_TRUE(UserHasFunctionList);
    EXPECT_EQ(AutoArrangeWindows, QStringLiteral("N"));
    EXPECT_EQ(AttachmentFolder, QStringLiteral("\\\\srv\\anexos"));
    ASSERT_NE(MainWindow(), nullptr);
    EXPECT_TRUE(MainWindow()->isVisible());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(ends, 0);
    MainWindow()->hide();
    ReleaseSingleInstance();
}

// Every window shows the program's own icon: the main window, its child windows' title
// bars (which otherwise show the toolkit's logo) and the boxes.
TEST_F(StartupTest, EveryWindowShowsTheProgramsOwnIcon)
{
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    ASSERT_TRUE(StartProgram({QStringLiteral("QXTESTE.INI         02ChamMod ANA")}));
    // QIcon has no equality, so icons are compared as images rendered at one size.
    const QImage toolkitLogo =
        QApplication::style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(32, 32).toImage();
    // The child is given no icon, so its title bar shows what a window gets by default.
    auto* child = new QWidget;
    child->setWindowTitle(QStringLiteral("frmGemQXCob"));
    QMdiSubWindow* sub = MainWindow()->area()->addSubWindow(child);
    sub->show();
    // The box need not be shown: windowIcon() falls back on the application's icon when a window
    // has none of its own.
    QMessageBox box;
    for (QWidget* w : std::initializer_list<QWidget*>{MainWindow(), sub, &box}) {
        SCOPED_TRACE(w->metaObject()->className());
        const QIcon icon = w->windowIcon();
        // Two null icons would give equal images, so the comparison with ProgramIcon() needs this
        // check first.
        ASSERT_FALSE(icon.isNull());
        EXPECT_NE(icon.pixmap(32, 32).toImage(), toolkitLogo);
        EXPECT_EQ(icon.pixmap(32, 32).toImage(), ProgramIcon().pixmap(32, 32).toImage());
    }
    // The subwindow owns the child widget, so this deletes both.
    delete sub;
    MainWindow()->hide();
    ReleaseSingleInstance();
}

TEST_F(StartupTest, QtsOwnDialogsSpeakPortugueseOnceTheProgramStarts)
{
    struct Text {
        const char* context;
        const char* english;
        const char16_t* portuguese;
    } texts[] = {
        {"QPrintDialog", "Print", u"Imprimir"},
        {"QFileDialog", "Save As", u"Salvar como"},
        {"QPlatformTheme", "Cancel", u"Cancelar"},
    };
    // Without a catalogue Qt gives its English texts back unchanged.
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
    ASSERT_TRUE(StartProgram({QStringLiteral("QXTESTE.INI         02ChamMod ANA")}));
    for (const Text& t : texts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.english), QString::fromUtf16(t.portuguese)) << t.english;
    // A leading slash makes the path absolute, independent of the directory the program is started
    // from.
    EXPECT_TRUE(QtTranslationsFolder().startsWith(QLatin1Char('/')));
    MainWindow()->hide();
    ReleaseSingleInstance();
}

TEST_F(StartupTest, NoAccessRowEndsTheProgramWhateverTheCommandLineHolds)
{
    writeConnectionFile(QStringLiteral("QX.INI"), db.connectString());
    // This is a lock ClearUserLocks would remove for BRUNO. It must survive, which shows that a
    // refused start stops before touching the locks.
    db.exec(QStringLiteral("INSERT INTO GRLALOCK VALUES ('ITEM', 'K1', 'BRUNO', 'ERPQX01')"));
    const QString lines[] = {
        QStringLiteral("QX.INI              01ChamMod BRUNO"),             // no access to 01
        QStringLiteral("QX.INI              02ChamMod ' OR 1=1 --"),      // registration that is SQL
        QStringLiteral("QX.INI              2 ChamMod ANA"),               // company not two digits
    };
    for (const QString& line : lines) {
        // Boxes and ends add up across starts, so they are reset to let each line be held to
        // exactly one of both.
        ProgramEndSeam::reset();
        boxes.clear();
        ends = 0;
        EXPECT_FALSE(StartProgram({line})) << line.toStdString();
        ASSERT_EQ(boxes.count(), 1) << line.toStdString();
        EXPECT_EQ(boxes.last().text, QStringLiteral("Verifique parâmetros de conexão e permissão de acesso."));
        EXPECT_EQ(boxes.last().style, Mb::OkOnly);
        EXPECT_EQ(ends, 1);
        ReleaseSingleInstance();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("1"));
}

TEST_F(StartupTest, AFailedAccessReadEndsTheProgramAfterTheErrorBox)
{
    UserId = QStringLiteral("ANA").leftJustified(15);
    CompanyCode = QStringLiteral("01");
    // Without the table the read itself fails, which is a different path from a read that finds no
    // access row.
    db.exec(QStringLiteral("DROP TABLE AUTORIZAMATQX"));
    EXPECT_FALSE(LoadSessionParameters());
    ASSERT_EQ(boxes.count(), 1);
    // A table of the program missing at the start: the box sends the administrator to
    // the database's set-up first.
    EXPECT_TRUE(boxes.last().text.startsWith((db.onServer() ? kServerSchemaMissingLine : kFileSchemaMissingLine) +
                                             QStringLiteral("\rError #")))
        << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("  Erro verificando permissão de acesso/parâmetros de ambiente ")));
    EXPECT_EQ(ends, 1);
}

// A database the workstation may only read: the start's first write fails, its error box
// shows once and the program ends; the main window never opens to fail the same way
// again, neither at its activation nor on its way out.
TEST_F(StartupTest, AReadOnlyDatabaseShowsItsErrorOnceAndEndsTheProgram)
{
    QString readOnly = db.connectString();
    if (db.onServer())
        readOnly.replace(QStringLiteral("ConnSettings={"), QStringLiteral("ConnSettings={SET default_transaction_read_only=on;"));
    else
        readOnly.replace(QStringLiteral("Database=") + db.path(),
                         QStringLiteral("Database=file:") + db.path() + QStringLiteral("?mode=ro"));
    // replace() leaves the text as it was when nothing matches, and the start would then run on a
    // writable database.
    ASSERT_NE(readOnly, db.connectString());
    writeConnectionFile(QStringLiteral("QXTESTE.INI"), readOnly);
    EXPECT_FALSE(StartProgram({QStringLiteral("QXTESTE.INI         02ChamMod ANA")}));
    // Events the start left pending run now, so a second box raised by them would be counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.last().text.contains(QLatin1String(db.onServer() ? "read-only transaction" : "readonly database")))
        << boxes.last().text.toStdString();
    // What the user can do about it comes first, in the system's words; the number, the
    // driver's text, its origin and the context follow.
    const QStringList lines = boxes.last().text.split(u'\r');
    ASSERT_GE(lines.size(), 5);
    EXPECT_EQ(lines[0], db.onServer() ? kReadOnlyServerLine : kReadOnlyFileLine);
    EXPECT_TRUE(lines[1].startsWith(QLatin1String("Error #  "))) << lines[1].toStdString();
    EXPECT_TRUE(lines[3].startsWith(QLatin1String("    (Origem : ODBC "))) << lines[3].toStdString();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(!MainWindow() || !MainWindow()->isVisible());
    SessionDatabase().close();
    ReleaseSingleInstance();
}

TEST_F(StartupTest, VersionRowIsInsertedOnceThenUpdated)
{
    CompanyCode = QStringLiteral("01");
    RecordProgramVersion(QStringLiteral("ERP/QX"));
    // leftJustified() pads a short version to ten characters but leaves a longer one whole, so
    // left(10) does the cutting.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT NUMERO FROM DOCNUMERO WHERE CODIGOEMP = '01' AND CODIGO = 'ERP/QX'")),
              AppInfo::versionSpaced().leftJustified(10, u' ').left(10));
    // A different value makes the second call's write visible, since the version itself has not
    // changed.
    db.exec(QStringLiteral("UPDATE DOCNUMERO SET NUMERO = 'velha'"));
    RecordProgramVersion(QStringLiteral("ERP/QX"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCNUMERO")), QStringLiteral("1"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT TRIM(NUMERO) FROM DOCNUMERO")), AppInfo::versionSpaced().left(10).trimmed());
}

TEST_F(StartupTest, OnlyTheUsersOwnProgramLocksAreCleared)
{
    // K3 has the right user but another program, K4 the right program but another user, so both
    // conditions are needed to keep them.
    db.exec(QStringLiteral("INSERT INTO GRLALOCK VALUES ('ITEM', 'K1', 'ANA', 'ERPQX01'), ('ITEM', 'K2', 'ANA', 'ERPQXOP'),"
                           " ('ITEM', 'K3', 'ANA', 'DOVRA'), ('ITEM', 'K4', 'BRUNO', 'ERPQX01')"));
    UserId = QStringLiteral("ANA").leftJustified(15);
    ClearUserLocks();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT TRIM(ALOCK_CHAVE_ARQ) FROM GRLALOCK ORDER BY 1")).join(u','),
              QStringLiteral("K3,K4"));
}

TEST(SingleInstance, ASecondCopyIsRefusedAndACrashedOneIsNot)
{
    ASSERT_TRUE(ClaimSingleInstance());
    // Another process holding the lock: a child that claims it and waits.
    ReleaseSingleInstance();
    QProcess holder;
    // The child is this same test executable, narrowed to the holder case.
    holder.setProgram(QCoreApplication::applicationFilePath());
    holder.setArguments({QStringLiteral("--gtest_filter=SingleInstanceHolder.*"), QStringLiteral("--gtest_also_run_disabled_tests")});
    holder.setProcessChannelMode(QProcess::MergedChannels);
    holder.start();
    ASSERT_TRUE(holder.waitForReadyRead(10000));
    // The test framework prints its own lines first, so reading goes on until HOLDING tells that
    // the claim is made. Ten seconds without output end the wait.
    while (!holder.readAll().contains("HOLDING") && holder.waitForReadyRead(10000)) {
    }
    EXPECT_FALSE(ClaimSingleInstance());
    holder.kill();  // a crash: the lock file stays behind
    // kill() does not wait for the process to go, and a claim made while the holder still lives
    // would be refused.
    holder.waitForFinished();
    EXPECT_TRUE(ClaimSingleInstance());
    ReleaseSingleInstance();
}

// The DISABLED_ prefix keeps this case out of ordinary runs, where it would only sleep; the
// parent's second argument lifts it.
TEST(SingleInstanceHolder, DISABLED_HoldsTheLockUntilKilled)
{
    ASSERT_TRUE(ClaimSingleInstance());
    std::printf("HOLDING\n");
    // Output to a pipe is buffered, so without the flush the parent would not see the word during
    // the sleep.
    std::fflush(stdout);
    // The sleep is limited, so a child whose parent never kills it still ends.
    QThread::sleep(30);
}

}  // namespace
