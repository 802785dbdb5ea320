// The about window: what it shows, and the registration of the menu's functions in
// the function catalogue.
#include "SignInFixture.h"

#include "app/ui/Startup.h"
#include "app/ui/frmSobre.h"
#include "app/ui/mdiMain.h"
#include "common/ui/ErrorBox.h"
#include "common/MenuTree.h"
#include "platform/AppInfo.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

namespace {

// Signs BRUNO in to company 02 without showing a window; a test that needs the main window shows
// it and deletes it itself.
class AboutTest : public SignInFixture {
protected:
    void SetUp() override
    {
        SignInFixture::SetUp();
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(14, 37, 52)));
        UserId = QStringLiteral("BRUNO").leftJustified(15, u' ');
        CompanyCode = QStringLiteral("02");
        ASSERT_TRUE(LoadSessionParameters());
    }
    // The code is given without padding although the registration stores it in 8 characters, so
    // the lookups rely on a comparison that ignores trailing blanks. Both arguments go into the
    // SQL as they are.
    QString catalogue(const QString& column, const QString& code)
    {
        return db.scalar(QStringLiteral("SELECT %1 FROM ERPQXMENUSEL WHERE FUNCAO = '%2'").arg(column, code));
    }
};

TEST_F(AboutTest, SobreShowsTheProgramAndTheScreenActiveBeforeIt)
{
    // Set by hand to stand for a screen that was active before; the title carries another time
    // (14:00) than the clock (14:37), so the test can tell the remembered title from a newly built
    // one.
    ActiveProgram = QStringLiteral("frmGemQXCob");
    ActiveProgramTitle = QStringLiteral("Cobertura de Estoque - BRUNO (Horizonte Norde) - 31/03/2025 14:00");
    ShowMainWindow();
    QCoreApplication::processEvents();
    bool seen = false;
    // The about window is modal: trigger() below does not return until it closes. The checks are
    // therefore queued first and run from the window's own event loop.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<frmSobre*>(QApplication::activeModalWidget());
        // An ASSERT in a lambda leaves only the lambda; the flag set after it lets the test itself
        // notice that the checks were not reached.
        ASSERT_NE(about, nullptr);
        seen = true;
        EXPECT_EQ(about->lblProduto->text(), AppInfo::productName());
        EXPECT_EQ(about->lblVersao->text(), QStringLiteral("Versão ") + AppInfo::versionSpaced());
        EXPECT_EQ(about->lblModulo->text(), AppInfo::title());
        EXPECT_EQ(about->txtDescricao->text(), ActiveProgramTitle);
        EXPECT_EQ(about->txtPrograma->text(), QStringLiteral("frmGemQXCob"));
        // The caption is built from the session: the user without padding, the short name of
        // company 02, and 14:37:52 cut to the minute.
        EXPECT_EQ(about->windowTitle(), QStringLiteral("Sobre ") + AppInfo::productName() +
                                            QStringLiteral(" - BRUNO (Nordeste) - 31/03/2025 14:37"));
        EXPECT_TRUE(about->cmdCarga->isDefault());
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // Integer division on both sides: a window 401 wide on a screen of 1920 belongs at (1920 -
        // 401) / 2 = 759.
        EXPECT_EQ(about->pos(), QPoint((screen.width() - about->frameGeometry().width()) / 2,
                                       (screen.height() - about->frameGeometry().height()) / 2));
        // Closing the window ends its event loop and lets trigger() return; without it the test
        // would hang here.
        QTest::keyClick(about, Qt::Key_Escape);
    });
    QAction* sobre = MainWindow()->menuItem(QStringLiteral("mnuAjudaSobre"));
    sobre->trigger();
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(sobre->isChecked());
    // The about window must not register itself as the active program, or it would describe itself
    // the next time.
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmGemQXCob"));
    // This fixture's TearDown does not delete the main window, which would otherwise stay for the
    // next test.
    delete MainWindow();
}

// The title is left filled on purpose: an empty program name alone must blank both boxes.
TEST_F(AboutTest, WithoutAnActiveScreenTheBoxesStayEmpty)
{
    ActiveProgram.clear();
    ActiveProgramTitle = QStringLiteral("left over");
    frmSobre about;
    EXPECT_TRUE(about.txtDescricao->text().isEmpty());
    EXPECT_TRUE(about.txtPrograma->text().isEmpty());
}

TEST_F(AboutTest, RegistrationFillsTheCatalogueFromTheMenuAndRefreshesIt)
{
    frmSobre about;
    QTest::mouseClick(about.cmdCarga, Qt::LeftButton);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ERPQXMENUSEL")), QStringLiteral("57"));
    // LENGTH counts trailing blanks too, so this proves that all 57 rows are padded to the full
    // widths, 8 for the code and 80 for the texts.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ERPQXMENUSEL WHERE LENGTH(FUNCAO) = 8 AND LENGTH(DESCRICAO) = 80 "
                                       "AND LENGTH(NOME) = 80 AND LENGTH(MODULO) = 80")),
              QStringLiteral("57"));
    QStringList codes;
    for (const MenuEntry& e : NumberedMenu())
        codes << QString::number(e.code).leftJustified(8, u' ');
    // Sorted as text, to match ORDER BY on a text column: "213" comes before "23", though the
    // number is larger.
    codes.sort();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT FUNCAO FROM ERPQXMENUSEL ORDER BY FUNCAO")), codes);
    // The digits of the code become the numbering in front of the caption: 213 gives "2.1.3-. ".
    EXPECT_EQ(catalogue(QStringLiteral("DESCRICAO"), QStringLiteral("213")),
              QStringLiteral("2.1.3-. Permissão para status do Pedido de Vendas").leftJustified(80, u' '));
    // A caption with double quotes has to reach the table unchanged.
    EXPECT_EQ(catalogue(QStringLiteral("DESCRICAO"), QStringLiteral("256")),
              QStringLiteral("2.5.6-. Tempo de \"vida\" na Localização").leftJustified(80, u' '));
    EXPECT_EQ(catalogue(QStringLiteral("NOME"), QStringLiteral("23")), QStringLiteral("mnuGemQXCob").leftJustified(80, u' '));
    EXPECT_EQ(catalogue(QStringLiteral("MODULO"), QStringLiteral("23")), AppInfo::title().leftJustified(80, u' '));
    EXPECT_EQ(about.focusWidget(), about.cmdok);

    // The administration edited one row and added a function of its own.
    db.exec(QStringLiteral("UPDATE ERPQXMENUSEL SET DESCRICAO = 'Cobertura (antiga)', NOME = 'x' WHERE FUNCAO = '23';"
                           "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES ('999', 'Outra', 'mnuOutra', 'X')"));
    // The second run meets 57 rows of the menu, one of them edited, and one foreign row. It must
    // rewrite the edited row instead of adding another, and leave 999 alone: 57 + 1 = 58.
    QTest::mouseClick(about.cmdCarga, Qt::LeftButton);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ERPQXMENUSEL")), QStringLiteral("58"));
    EXPECT_EQ(catalogue(QStringLiteral("DESCRICAO"), QStringLiteral("23")),
              QStringLiteral("2.3-. Cobertura de Estoque").leftJustified(80, u' '));
    EXPECT_EQ(catalogue(QStringLiteral("NOME"), QStringLiteral("23")), QStringLiteral("mnuGemQXCob").leftJustified(80, u' '));
    // Still without padding, which shows that the registration did not touch this row.
    EXPECT_EQ(catalogue(QStringLiteral("DESCRICAO"), QStringLiteral("999")), QStringLiteral("Outra"));
    EXPECT_EQ(boxes.count(), 0);
}

// Another workstation registers the same functions and holds the user's connection row
// while this one registers them and its about window is closed: the lock message shows
// once, and neither the registration nor the main window's activation that follows the
// closing ends the program.
TEST_F(AboutTest, RegistrationUnderAnotherConnectionsWriteSaysLockedOnceAndEndsNothing)
{
    ShowMainWindow();
    QCoreApplication::processEvents();
    const QString connectionRow =
        QStringLiteral("SELECT COUNT(*) FROM InfoConex WHERE CodigoMatricula = 'BRUNO' AND Aplicacao = 'ERP/QX'");
    // The main window's activation must have written the row by now; otherwise the update below
    // would match nothing and hold no row of BRUNO's.
    ASSERT_EQ(db.scalar(connectionRow), QStringLiteral("1"));
    // The very rows the registration and the activation write, held uncommitted.
    std::unique_ptr<DbConnection> other = OpenOwnConnection();
    // The transaction stays open until the rollback further down, across the registration, the
    // closing and the activation.
    other->beginTrans();
    for (const MenuEntry& e : NumberedMenu())
        other->execute(QStringLiteral("INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES ('%1', 'x', 'x', 'x')")
                           .arg(FunctionCode(e.code)));
    // Setting the column to itself changes no value but is still a write, which is all the lock
    // needs.
    other->execute(QStringLiteral("UPDATE InfoConex SET Conexao = Conexao WHERE CodigoMatricula = 'BRUNO' AND "
                                  "Aplicacao = 'ERP/QX'"));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<frmSobre*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        seen = true;
        QTest::mouseClick(about->cmdCarga, Qt::LeftButton);
        // The focus moves on to cmdok even when the registration was refused.
        EXPECT_EQ(about->focusWidget(), about->cmdok);
        QTest::keyClick(about, Qt::Key_Escape);
    });
    MainWindow()->menuItem(QStringLiteral("mnuAjudaSobre"))->trigger();
    ASSERT_TRUE(seen);
    // Sent by hand, so that the activation takes place whether or not the window system delivers
    // one after the closing.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(MainWindow(), &activate);
    QCoreApplication::processEvents();
    // Two writes were refused but one message is expected: the registration tells of the lock, the
    // connection row is skipped silently.
    EXPECT_EQ(boxes.texts(), QStringList{kLockMessage});
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(MainWindow()->isVisible());
    other->rollback();
    // Zero shows that the other connection's rows went with its rollback and that the refused
    // registration left no row of its own behind.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ERPQXMENUSEL")), QStringLiteral("0"));

    frmSobre about;
    QTest::mouseClick(about.cmdCarga, Qt::LeftButton);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM ERPQXMENUSEL")), QStringLiteral("57"));
    // Still the one box from the locked attempt; the successful registration adds none.
    EXPECT_EQ(boxes.count(), 1);
    delete MainWindow();
}

// Unlike a lock, a missing table is a real failure: one error box, and the end of the program
// asked for once.
TEST_F(AboutTest, ACatalogueThatCannotBeReadShowsOneBoxAndEndsTheProgram)
{
    db.exec(QStringLiteral("DROP TABLE ERPQXMENUSEL"));
    frmSobre about;
    QTest::mouseClick(about.cmdCarga, Qt::LeftButton);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QLatin1String("Error #")));
    EXPECT_EQ(ends, 1);
}

}  // namespace
