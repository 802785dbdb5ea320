// The sign-in window driven as a user drives it: the connection file, name,
// password, company, the three-failure rule and the password change.
#include "SignInFixture.h"
#include "common/ErrorText.h"

#include "app/ui/MDIMainLog.h"
#include "app/ui/frmAltSen.h"
#include "app/ui/mdiMain.h"
#include "platform/Settings.h"
#include "platform/ui/MsgBox.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/RealBoxes.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>
#include <QtTest/QTest>

namespace {

// Drives the sign-in window through its own boxes and keys, then judges the outcome by the message
// boxes recorded, the count of program ends, the main window's visibility and the rows left in the
// database. SignInTest prepares one connection file, a fixed clock and a window that has already
// read its file list, and its helpers type the way a user does, ending each box with Return.
// PasswordChangeTest builds on it to reach the password change from that window.
// ConfigurationOnlyTest starts from the bare fixture, so its tests write their own connection
// files before asking their window to list them. A check made on Return is skipped where a test
// sets a box's text directly, and several tests depend on that difference.
class SignInTest : public SignInFixture {
protected:
    // The order matters: the base set-up comes first because the connection file is written from
    // its db, and the file must exist before refreshFileList looks for it. With this one file in
    // the list the window takes it without being asked, so each test starts at the name box.
    void SetUp() override
    {
        SignInFixture::SetUp();
        writeConnectionFile(QStringLiteral("QXTESTE.INI"), db.connectString());
        // The server clock of the workstation dialect can be fixed; the statements of
        // the sign-in are the same on every dialect.
        DbDialect = QStringLiteral("SQLBASE");
        // Fixes today at 31 March 2025. The password change tests expect this very day in
        // AMATR_RENOVA, as 20250331; the renewal test fixes its own day for each case.
        Clock::fix(QDateTime(QDate(2025, 3, 31), QTime(10, 0)));
        window = new MDIMainLog(false);
        window->show();
        window->refreshFileList();
    }
    void TearDown() override
    {
        // signIn judges success by the main window being visible, so one left showing here could
        // pass for a successful sign-in in the next test.
        if (MainWindow())
            MainWindow()->hide();
        // A password change left open (the program ended under it) must not outlive the
        // sign-in window it points to: the next test would find it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<frmAltSen*>(w))
                delete w;
        delete window;
        SignInFixture::TearDown();
    }

    // Clearing first makes the text replace what the box held, such as the old password the change
    // window comes up with. The closing Return sets off the box's own check, which setText alone
    // does not.
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    }
    // Name, password and the company shown first; returns whether the main window came up.
    bool signIn(const QString& name, const QString& password, const QString& company = QString())
    {
        // Nothing stops after a refused name or password: the remaining keys are sent all the
        // same, and only the final state of the main window decides the result.
        type(window->txtNome, name);
        type(window->txtSenha, password);
        // Set as text because typing would not do it: any key but Enter in this box moves to the
        // next company. Left empty, the argument keeps the company the window shows by itself.
        if (!company.isEmpty())
            window->cboEmpresa->setEditText(company);
        QTest::keyClick(window->cboEmpresa, Qt::Key_Return);
        return MainWindow() && MainWindow()->isVisible();
    }
    // Has no WHERE, so every user in the table gets the same renewal date, whichever of them the
    // test signs in.
    void setRenewal(const QString& yyyymmdd)
    {
        db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_RENOVA = '%1'").arg(yyyymmdd));
    }

    // Owned by the fixture: made in SetUp and deleted in TearDown. A test may replace it, but must
    // delete the old one and leave a valid pointer or null, since type, signIn and TearDown all go
    // through it.
    MDIMainLog* window = nullptr;
};

TEST_F(SignInTest, TheSingleConnectionFileIsTakenAndTheUserSignsIn)
{
    // Nothing has been typed yet: these four lines check what refreshFileList alone did with a
    // single file. The file is chosen, its list is closed to the user and the name box is open.
    EXPECT_EQ(ConnectionFileName, QStringLiteral("QXTESTE.INI"));
    EXPECT_FALSE(window->flConexao->isEnabled());
    ASSERT_TRUE(window->txtNome->isEnabled());
    EXPECT_FALSE(window->mnuConfig->isEnabled());

    type(window->txtNome, QStringLiteral("ANA"));
    // The name as the check settles it, without the blanks that pad it.
    EXPECT_EQ(window->txtNome->text(), QStringLiteral("ANA"));
    type(window->txtSenha, QStringLiteral("senha"));
    ASSERT_EQ(window->cboEmpresa->count(), 2);
    EXPECT_EQ(window->cboEmpresa->currentText(), QStringLiteral("01"));
    EXPECT_EQ(ModuleCall, QStringLiteral("ChamadaModulo"));
    // Any key but Enter shows the next company; the user cannot type one.
    QTest::keyClick(window->cboEmpresa, Qt::Key_7);
    EXPECT_EQ(window->cboEmpresa->currentText(), QStringLiteral("02"));

    // A lock left behind by ANA, put in just before the last Return. The count of 0 further down
    // shows that signing in removes it.
    db.exec(QStringLiteral("INSERT INTO GRLALOCK VALUES ('ITEM', 'K1', 'ANA', 'ERPQX01')"));
    QTest::keyClick(window->cboEmpresa, Qt::Key_Return);
    ASSERT_TRUE(MainWindow() && MainWindow()->isVisible());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(CompanyCode, QStringLiteral("02"));
    // The global keeps the name padded with blanks to 15 characters, while the box showed it bare:
    // ANA is followed by 12 blanks. Code comparing UserId with a name must allow for the padding.
    EXPECT_EQ(UserId, QStringLiteral("ANA").leftJustified(15));
    EXPECT_EQ(CompanyName, QStringLiteral("Horizonte Nordeste SA"));
    EXPECT_TRUE(UserHasFunctionList);
    EXPECT_EQ(window->lblNomeEmpresa->text(), CompanyName);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLALOCK")), QStringLiteral("0"));
    // Counted for company 02, the one reached with the key, and not for 01, which the box showed
    // first.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM DOCNUMERO WHERE CODIGOEMP = '02'")), QStringLiteral("1"));
}

// A screen reader names each box by its label; the hint line at the bottom holds each of
// its texts whole in the room the window was laid out with, clear of its bottom edge.
TEST_F(SignInTest, EachBoxIsNamedByItsLabelAndTheHintLineHoldsEveryHintWhole)
{
    EXPECT_EQ(window->txtNome->accessibleName(), QStringLiteral("Nome"));
    EXPECT_EQ(window->txtSenha->accessibleName(), QStringLiteral("Senha"));
    EXPECT_EQ(window->cboEmpresa->accessibleName(), QStringLiteral("Empresa"));
    EXPECT_EQ(window->flConexao->accessibleName(), QStringLiteral("Conexão"));
    for (QWidget* box : {static_cast<QWidget*>(window->txtNome), static_cast<QWidget*>(window->txtSenha),
                         static_cast<QWidget*>(window->cboEmpresa)}) {
        // Asks the accessibility layer itself, since that is what a screen reader is given; the
        // widget's accessibleName property checked above is only one source for it.
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(a);
        EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << box->objectName().toStdString();
    }

    QLabel* hint = window->lblComentario;
    // The size to hold is measured with an empty hint, so no text has had a chance to widen the
    // window. Each hint set afterwards must fit that room and leave the size unchanged.
    hint->clear();
    window->adjustSize();
    QCoreApplication::processEvents();
    const QSize laidOut = window->size();
    QStringList hints = {QStringLiteral("Informe o seu nome/matrícula (até 15 caracteres)"),
                         QStringLiteral("Informe a sua senha (até 8 caracteres)"),
                         QStringLiteral("Informe o Código da empresa (Até 2 dígitos)"),
                         QStringLiteral("Carregando programa. Aguarde...")};
    // The connecting hint is tried with each dialect name because its length varies with the name.
    // The texts are copies held by this test, so a hint reworded in the window has to be reworded
    // here too.
    for (const char* dialect : {"ORACLE", "SQLSERVER", "SQLBASE", "SYBASEANY", "SYBASESRV", "ACCESS"})
        hints << QStringLiteral("Conectando ao Servidor de Banco de Dados %1. Aguarde...").arg(QLatin1String(dialect));
    for (const QString& text : hints) {
        SCOPED_TRACE(text.toStdString());
        hint->setText(text);
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), laidOut);
        const QFontMetrics fm(hint->font());
        // A label cuts off a text wider than its contents without any sign of it, so the width the
        // font needs is compared with the room the label really has.
        EXPECT_GE(hint->contentsRect().width(), fm.horizontalAdvance(text));
        EXPECT_GE(hint->contentsRect().height(), fm.lineSpacing());
        // The label's lower edge in the window's coordinates. At least the font's descent must
        // remain below it, so that the line does not sit on the window's edge.
        const QPoint bottom = hint->mapTo(window, QPoint(0, hint->height()));
        EXPECT_GE(window->height() - bottom.y(), fm.descent()) << "the line ends at " << bottom.y();
    }
}

// A database that takes no writes: the sign-in's first write (the user's leftover locks)
// shows its error once and the program ends there, without a main window.
TEST_F(SignInTest, ADatabaseThatTakesNoWritesShowsItsErrorOnceAndEnds)
{
    // Set on the session's own connection, which refreshFileList opened during SetUp. Reads still
    // work, so name, password and company pass their checks and the first thing to fail is a
    // write.
    SessionDatabase().execute(db.onServer() ? QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY")
                                            : QStringLiteral("PRAGMA query_only = ON"));
    EXPECT_FALSE(signIn(QStringLiteral("ANA"), QStringLiteral("senha")));
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 1) << boxes.texts().join(u'|').toStdString();
    // What the user can do about it first, then the driver's error.
    EXPECT_TRUE(boxes.last().text.startsWith((db.onServer() ? kReadOnlyServerLine : kReadOnlyFileLine) +
                                             QStringLiteral("\rError #")))
        << boxes.last().text.toStdString();
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(!MainWindow() || !MainWindow()->isVisible());
}

// The box holds a single digit and the sign-in must settle it as two: 1 becomes 01, in the lookup
// and in CompanyCode alike.
TEST_F(SignInTest, ACompanyShownAsOneIsLookedUpAsZeroOne)
{
    EXPECT_TRUE(signIn(QStringLiteral("ANA"), QStringLiteral("SENHA"), QStringLiteral("1")));
    EXPECT_EQ(CompanyCode, QStringLiteral("01"));
}

TEST_F(SignInTest, EachFailedCheckSaysWhyAndTheThirdEndsTheProgram)
{
    // First failure, typed box by box. The name box is emptied afterwards, so the next attempt has
    // to fill in all three boxes again.
    EXPECT_FALSE(signIn(QStringLiteral("ANA"), QStringLiteral("ERRADA")));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Senha inválida do usuário "));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_TRUE(window->txtNome->text().isEmpty());
    // Registrations are exact, whatever the server's comparison: a name clicked past
    // in lower case with a company shown is still refused.
    window->txtNome->setText(QStringLiteral("ana"));
    window->txtSenha->setText(QStringLiteral("SENHA"));
    window->cboEmpresa->setEditText(QStringLiteral("01"));
    QTest::keyClick(window->cboEmpresa, Qt::Key_Return);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Usuário não cadastrado"));
    EXPECT_EQ(ends, 0);
    // A character outside the alphabet is not dropped to match a shorter password.
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_SENHA = '%1' WHERE AMATR_MATRICULA = 'ANA'")
                .arg(ScramblePassword(QStringLiteral("AB"), QStringLiteral("1"))));
    // Third attempt: the stored password is now AB. It is first typed correctly with Return, then
    // AB# is put in the box without a Return, so only the check made at the company box sees the
    // extra character. If # were dropped, AB# would match AB and the user would get in.
    type(window->txtNome, QStringLiteral("ANA"));
    type(window->txtSenha, QStringLiteral("AB"));
    window->txtSenha->setText(QStringLiteral("AB#"));
    QTest::keyClick(window->cboEmpresa, Qt::Key_Return);
    EXPECT_FALSE(MainWindow() && MainWindow()->isVisible());
    ASSERT_GE(boxes.count(), 3);
    // The last failure shows two boxes, the reason and then the refusal that ends the program, so
    // the reason is the last but one.
    EXPECT_EQ(boxes.shown()[boxes.count() - 2].text, QStringLiteral("Senha inválida do usuário "));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Usuário não autorizado, número de tentativas excedido."));
    EXPECT_EQ(boxes.last().icon(), Mb::Critical);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Sinto muito!!!"));
    EXPECT_EQ(ends, 1);
}

// The boundary of the three-failure rule: two failures still leave a third attempt, and a right
// password on it signs in without ending the program.
TEST_F(SignInTest, TwoFailuresThenTheRightPasswordSignsIn)
{
    EXPECT_FALSE(signIn(QStringLiteral("ANA"), QStringLiteral("X1")));
    EXPECT_FALSE(signIn(QStringLiteral("ANA"), QStringLiteral("X2")));
    EXPECT_TRUE(signIn(QStringLiteral("ANA"), QStringLiteral("SENHA")));
    EXPECT_EQ(ends, 0);
}

TEST_F(SignInTest, RenewalDatesExpireThreeMonthsLater)
{
    struct Case {
        const char* today;
        const char* renewal;
        bool signsIn;
    } cases[] = {
        {"20250331", "20241231", true},   // exactly three months
        {"20250401", "20241231", false},  // one day more
        {"20250228", "20241130", true},   // 30 November runs to the last day of February
        {"20250301", "20241130", false},
        {"20250331", "00000000", false},
        {"20250331", "2024AB01", false},  // unreadable: as a password never changed
    };
    for (const Case& c : cases) {
        // Each case sets its own day before the window exists. In the third, 30 November plus
        // three months would be 30 February, which falls back to 28 February 2025: that day still
        // signs in, and 1 March does not.
        Clock::fix(QDateTime(QDate::fromString(QString::fromLatin1(c.today), QStringLiteral("yyyyMMdd")), QTime(9, 0)));
        setRenewal(QString::fromLatin1(c.renewal));
        delete window;  // a fresh window: the failures of the other cases do not count
        // Kept in the member, not in a local, because signIn types into window and TearDown
        // deletes it.
        window = new MDIMainLog(false);
        window->show();
        window->refreshFileList();
        const bool ok = signIn(QStringLiteral("BRUNO"), QStringLiteral("B1"));
        EXPECT_EQ(ok, c.signsIn) << c.today << " " << c.renewal;
        if (!ok) {
            EXPECT_EQ(boxes.last().text, QStringLiteral("Senha expirou e deverá ser alterada "));
            EXPECT_EQ(window->txtNome->text().trimmed(), QStringLiteral("BRUNO"));  // the name stays
        }
        // Without this the case after a successful one would seem to succeed too: the first case
        // signs in, and the second, which must be refused, would find the main window still
        // visible.
        if (MainWindow())
            MainWindow()->hide();
    }
}

// CAIO gets a row among the users and none that gives him a company. The one box comes at the
// Return on the password, before any company could be chosen, and the company list stays empty.
TEST_F(SignInTest, AUserWithoutCompaniesIsToldSoAtThePassword)
{
    db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_SENHA, AMATR_RENOVA) VALUES ('CAIO', '', '20250101')"));
    type(window->txtNome, QStringLiteral("CAIO"));
    type(window->txtSenha, QStringLiteral("ABC"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Usuário não possui permissão de acesso cadastrada."));
    EXPECT_EQ(window->cboEmpresa->count(), 0);
}

TEST_F(SignInTest, NameTypedWithAQuoteNeverChangesAnotherUsersPassword)
{
    // Every user's stored password is read, in a fixed order, and compared as a whole afterwards.
    // Were the name placed as it stands between the quotes of a statement, its condition would
    // hold for every row and all the passwords would change at once.
    const QStringList before = db.rows(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR ORDER BY AMATR_MATRICULA"));
    window->txtNome->setText(QStringLiteral("X' OR 'A'='A"));  // clicked past, never pressed Enter
    window->txtSenha->setText(QStringLiteral("SENHA"));
    window->openPasswordChange();
    frmAltSen* change = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<frmAltSen*>(w))
            change = c;
    ASSERT_NE(change, nullptr);
    change->txtSenhaAnterior->setText(QStringLiteral("SENHA"));
    // Opened by hand because the old password was set without a Return; in the normal course,
    // Return on the right old password is what enables this box. That lets confirm run with a name
    // no check has settled.
    change->txtSenhaAtual->setEnabled(true);
    change->txtSenhaAtual->setText(QStringLiteral("NOVA1"));
    change->confirm();
    EXPECT_EQ(db.rows(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR ORDER BY AMATR_MATRICULA")), before);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Matrícula não cadastrada, verifique e corrija."));
}

// Shares SignInTest's window and its count of failures, and adds the way into the password change.
// The tests read the stored password back from the database, so they see what was written and not
// only what the windows show.
class PasswordChangeTest : public SignInTest {
protected:
    // Leaves the password without a Return, so the change opens on text the sign-in has not
    // checked, even a wrong one. The sign-in window must be disabled while the change stands.
    // Returns null if no visible change window is found, which callers have to test before using
    // it.
    frmAltSen* open(const QString& typedPassword)
    {
        type(window->txtNome, QStringLiteral("ANA"));
        window->txtSenha->setText(typedPassword);
        QTest::mouseClick(window->cmdAlterarSenha, Qt::LeftButton);
        EXPECT_FALSE(window->isEnabled());
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<frmAltSen*>(w); c && c->isVisible())
                return c;
        return nullptr;
    }
};

TEST_F(PasswordChangeTest, ANewPasswordIsStoredWithTodayAndHandedBack)
{
    frmAltSen* change = open(QStringLiteral("senha"));
    ASSERT_NE(change, nullptr);
    // The password is handed over in capitals and padded to eight places: senha arrives as SENHA
    // and three blanks.
    EXPECT_EQ(change->txtSenhaAnterior->text(), QStringLiteral("SENHA   "));
    EXPECT_FALSE(change->cmdConfirma->isEnabled());
    type(change->txtSenhaAnterior, QStringLiteral("SENHA"));
    ASSERT_TRUE(change->txtSenhaAtual->isEnabled());
    type(change->txtSenhaAtual, QStringLiteral("nova22"));
    ASSERT_TRUE(change->cmdConfirma->isEnabled());
    QTest::mouseClick(change->cmdConfirma, Qt::LeftButton);
    // Stored scrambled, and from the capitals: nova22 was typed, NOVA22 is what gets scrambled and
    // what goes back to the sign-in window, with two blanks to make eight.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")),
              ScramblePassword(QStringLiteral("NOVA22"), QStringLiteral("1")));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMATR_RENOVA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")),
              QStringLiteral("20250331"));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->txtSenha->text(), QStringLiteral("NOVA22  "));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

TEST_F(PasswordChangeTest, EnterOnTheFocusedConfirmaStoresTheNewPassword)
{
    frmAltSen* change = open(QStringLiteral("SENHA"));
    ASSERT_NE(change, nullptr);
    type(change->txtSenhaAnterior, QStringLiteral("SENHA"));
    type(change->txtSenhaAtual, QStringLiteral("NOVA7"));
    // An accepted new password moves the focus to the confirm button by itself; the Return sent
    // next stands for a user who just presses Enter again.
    ASSERT_EQ(change->focusWidget(), change->cmdConfirma);
    QTest::keyClick(change->cmdConfirma, Qt::Key_Return);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")),
              ScramblePassword(QStringLiteral("NOVA7"), QStringLiteral("1")));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->txtSenha->text(), QStringLiteral("NOVA7   "));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

TEST_F(PasswordChangeTest, RefusedNewPasswordsAndAnUnconfirmedChangeKeepTheOldOne)
{
    frmAltSen* change = open(QStringLiteral("SENHA"));
    ASSERT_NE(change, nullptr);
    type(change->txtSenhaAnterior, QStringLiteral("SENHA"));
    type(change->txtSenhaAtual, QStringLiteral("SENHA"));
    // The same password is refused and its box emptied, so the next one starts clean.
    EXPECT_EQ(boxes.last().text, QStringLiteral("A nova senha deverá ser diferente a anterior, verifique e corrija"));
    EXPECT_TRUE(change->txtSenhaAtual->text().isEmpty());
    // The blank in the middle is outside the permitted characters. This refusal shows two boxes, a
    // short one and then the rule, which with the box before them makes the three asserted.
    type(change->txtSenhaAtual, QStringLiteral("A B"));
    ASSERT_GE(boxes.count(), 3);
    EXPECT_EQ(boxes.shown()[boxes.count() - 2].text, QStringLiteral("Verifique a senha digitada."));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Senha inválida, favor informe a senha até oito(8) posições usando "
                                                "(ABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890)"));
    EXPECT_FALSE(change->cmdConfirma->isEnabled());
    // A password that would be accepted, so that only the missing confirmation keeps it from being
    // stored.
    type(change->txtSenhaAtual, QStringLiteral("OUTRA"));
    QTest::mouseClick(change->cmdFim, Qt::LeftButton);  // never confirmed
    // Exactly the text open put there, without padding: a password handed back would have come
    // padded to eight places.
    EXPECT_EQ(window->txtSenha->text(), QStringLiteral("SENHA"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")),
              ScramblePassword(QStringLiteral("SENHA"), QStringLiteral("1")));
}

// The count is common to both windows: X1 fails at the sign-in, X2 and X3 as the old password in
// the change, and the third ends the program. Opening the change with a wrong password in the box
// counts for nothing by itself.
TEST_F(PasswordChangeTest, WrongOldPasswordsCountTowardTheThreeFailures)
{
    EXPECT_FALSE(signIn(QStringLiteral("ANA"), QStringLiteral("X1")));
    frmAltSen* change = open(QStringLiteral("X2"));
    ASSERT_NE(change, nullptr);
    type(change->txtSenhaAnterior, QStringLiteral("X2"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Senha anterior não confere"));
    EXPECT_EQ(ends, 0);
    type(change->txtSenhaAnterior, QStringLiteral("X3"));
    EXPECT_EQ(boxes.last().text, QStringLiteral("Usuário não autorizado, número de tentativas excedido."));
    EXPECT_EQ(ends, 1);
}

TEST_F(PasswordChangeTest, ALockedUserRowKeepsTheOldPassword)
{
    frmAltSen* change = open(QStringLiteral("SENHA"));
    ASSERT_NE(change, nullptr);
    type(change->txtSenhaAnterior, QStringLiteral("SENHA"));
    type(change->txtSenhaAtual, QStringLiteral("NOVA"));
    // A second connection plays the other user. It takes the row only after both passwords have
    // been typed and accepted, so the lock is met by the write and not by the checks before it.
    DbConnection other;
    other.open(db.connectString());
    other.beginTrans();
    // Another user holds the very row the new password is written to.
    other.execute(QStringLiteral("UPDATE GRLAMATR SET AMATR_NOME = 'x' WHERE AMATR_MATRICULA = 'ANA'"));
    // Clicked while the other transaction is still open. The rollback has to come after it, or
    // there would be no lock to meet.
    QTest::mouseClick(change->cmdConfirma, Qt::LeftButton);
    other.rollback();
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário")});
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AMATR_SENHA FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA'")),
              ScramblePassword(QStringLiteral("SENHA"), QStringLiteral("1")));
    EXPECT_EQ(window->txtSenha->text(), QStringLiteral("SENHA"));
    EXPECT_TRUE(window->isEnabled());
    // The failed write must not leave its transaction open, or the session would go on holding it
    // after the user was told that nothing was saved.
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// Derives from SignInFixture directly, so no connection file is written and no window shown in
// advance. Each test keeps its window as a local, which is destroyed before the fixture's TearDown
// runs.
class ConfigurationOnlyTest : public SignInFixture {};

TEST_F(ConfigurationOnlyTest, TheConfigurationCodeOpensNoDatabaseAndOnlyAllowsConfiguring)
{
    writeConnectionFile(QStringLiteral("CONFIG.INI"), QStringLiteral("TOVUK"));
    // Closed and cleared beforehand, so that a database found open at the end could only have been
    // opened by the window.
    SessionDatabase().close();
    ConnectString.clear();
    MDIMainLog window(false);
    window.show();
    window.refreshFileList();
    EXPECT_TRUE(window.mnuConfig->isEnabled());
    EXPECT_FALSE(window.txtNome->isEnabled());
    EXPECT_FALSE(SessionDatabase().isOpen());
    window.close();
    EXPECT_EQ(ends, 1);
}

// A box in front of the sign-in window: a screen reader's choice of "&Configurar" or
// "&Sair" behind it does nothing, and the box answers its Return. With the box answered,
// "&Configurar" opens the configuration.
TEST_F(ConfigurationOnlyTest, BehindABoxItsMenuDoesNothingAndTheBoxAnswers)
{
    writeConnectionFile(QStringLiteral("CONFIG.INI"), QStringLiteral("TOVUK"));
    SessionDatabase().close();
    ConnectString.clear();
    MDIMainLog window(false);
    window.show();
    window.refreshFileList();
    ASSERT_TRUE(window.mnuConfig->isEnabled());
    ASSERT_TRUE(window.mnuSai->isEnabled());

    // Any other window that comes up is noted and closed.
    QStringList opened;
    // Message boxes are let through because the handler below answers them. Everything else modal
    // is closed at once, which also lets the configuration opened at the end of the test return.
    ModalWatch others([&](QWidget* modal) {
        if (qobject_cast<QMessageBox*>(modal))
            return;
        opened << QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    bool answered = false;
    RealBoxes real([&](QMessageBox* box) {
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(window.menuBar());
        ASSERT_TRUE(bar);
        // Presses every entry of the menu bar while the box stands. The events are then processed
        // before the Return, so a window or an ending that a press had set going would show itself
        // while the box is still in front.
        for (int i = 0; i < bar->childCount(); ++i)
            bar->child(i)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCoreApplication::processEvents();
        // Sent to the box's native window and not to a chosen button, so it goes where the focus
        // really is. If a press had upset the box, it would still be visible and answered would
        // stay false.
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        answered = !box->isVisible();
    });
    MsgBox(QStringLiteral("Verifique e corrija"), Mb::Exclamation);
    EXPECT_TRUE(answered);
    EXPECT_EQ(opened, QStringList());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ends, 0);

    // The same menu entry with no box in front: it now opens the configuration, which shows that
    // the silence before came from the box and not from a dead entry.
    window.mnuConfig->trigger();
    EXPECT_EQ(opened, QStringList{QStringLiteral("frmConfiguracao")});
    window.close();
    EXPECT_EQ(ends, 1);
}

TEST_F(ConfigurationOnlyTest, NoConnectionFileClosesTheWindow)
{
    // No file has been written. The window reports it and closes by itself during refreshFileList:
    // the program ends once, though the test never closes the window.
    MDIMainLog window(false);
    window.show();
    window.refreshFileList();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Não existem opções de Conexão. Contacte o Suporte do Aplicativo"));
    EXPECT_EQ(boxes.last().icon(), Mb::Critical);
    EXPECT_EQ(ends, 1);
}

TEST_F(ConfigurationOnlyTest, AServerThatIsNotRunningIsSaidInABoxAndTheHintLineNoLongerSaysConnecting)
{
    // The connection file of a server stopped since: its socket folder is there, its
    // server is not.
    QTemporaryDir stopped;
    writeConnectionFile(QStringLiteral("QXDEMO-SERVER.INI"),
                        Schema::serverConnectString(stopped.path(), 5432, QStringLiteral("qxdemo"), QStringLiteral("qx"),
                                                    Schema::serverConnSettings(3000)));
    // A second file keeps the window from taking the first by itself, and gives the user something
    // else to choose when the server does not answer.
    writeConnectionFile(QStringLiteral("QXDEMO.INI"), db.connectString());
    SessionDatabase().close();
    MDIMainLog window(false);
    window.show();
    window.refreshFileList();
    // Return acts on the current item, so the test goes no further unless that is the stopped
    // server's file.
    ASSERT_EQ(window.flConexao->currentItem()->text(), QStringLiteral("QXDEMO-SERVER.INI"));
    window.flConexao->setFocus();
    QTest::keyClick(window.flConexao, Qt::Key_Return);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(SessionDatabase().isOpen());
    EXPECT_EQ(window.lblComentario->text(), QString());
    // The other file may be chosen.
    EXPECT_TRUE(window.flConexao->isEnabled());
}

TEST_F(ConfigurationOnlyTest, KeysPickFilesByTheirInitialWhateverTheCase)
{
    for (const char* name : {"ALFA.INI", "beta.ini", "GAMA.INI", "ZETA.INI"})
        writeConnectionFile(QString::fromLatin1(name), db.connectString());
    MDIMainLog window(false);
    window.show();
    window.refreshFileList();
    struct Case {
        char key;
        const char* selected;
    } cases[] = {{'b', "beta.ini"}, {'G', "GAMA.INI"}, {'c', "GAMA.INI"}, {'x', "ZETA.INI"}, {'a', "ALFA.INI"}};
    // Expects the first file, from the top, whose initial is not before the key, ignoring case. No
    // file begins with c, so c passes ALFA and beta and stops at GAMA; x goes on to ZETA; a then
    // comes back up to ALFA, so the search does not depend on the previous selection.
    for (const Case& c : cases) {
        QTest::keyClick(window.flConexao, c.key);
        EXPECT_EQ(window.flConexao->currentItem()->text(), QString::fromLatin1(c.selected)) << c.key;
    }
    EXPECT_TRUE(window.flConexao->isEnabled());  // letters only select
}

}  // namespace
