// "Envio de E-mails" as a user writes and sends a message: the sender read when the To
// box gets the focus, typing limits, the body's line breaks, picking attachments, the
// check, the queued row, and a send that meets a lock.
#include "MailFixture.h"

#include "common/Format.h"
#include "mail/ui/MailBoxes.h"
#include "mail/ui/frmMovEMLEn.h"
#include "platform/ui/WholeInput.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/TestPaths.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kAnaAddress = QStringLiteral("ana.avila@horizonte.com.br");
const QString kListHint = QStringLiteral("Informe um ou mais e-mails separados por ; (ponto e virgula) ");

class ComposeWindow : public MailFixture {
protected:
    void TearDown() override
    {
        DbDialect = QStringLiteral("ORACLE");
        MailFixture::TearDown();
    }
    frmMovEMLEn* open() { return showOwned(new frmMovEMLEn); }

    static void type(QWidget* box, const QString& text)
    {
        box->setFocus();
        QCoreApplication::processEvents();
        keys(box, text);
    }
    // Typing, accented letters included (which QTest's key table lacks).
    static void keys(QWidget* box, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, c.unicode() < 128 ? QTest::asciiToKey(char(c.unicode())) : 0,
                            Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
            QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &release);
        }
    }
    // A message with To, subject and body typed.
    static void write(frmMovEMLEn* s, const QString& to, const QString& subject, const QString& body)
    {
        type(s->txtPara, to);
        type(s->txtAssunto, subject);
        type(s->txtMensagem, body);
    }
    // A click on the box itself (the check box is wider than its caption).
    static void tick(QCheckBox* box)
    {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        QCoreApplication::processEvents();
    }
    static QStringList boxTexts(frmMovEMLEn* s)
    {
        return {s->txtPara->text(),  s->txtCC->text(),   s->txtCCo->text(),  s->txtAssunto->text(),
                s->txtMensagem->text(), s->txtAnexo->text(), s->txtAnexo1->text()};
    }
};

TEST_F(ComposeWindow, OpensFromTheEmailMenuReadyToWriteWithTheSenderRead)
{
    auto* s = openFromMenu<frmMovEMLEn>(QStringLiteral("mnuMovEmlEn"));
    ASSERT_NE(s, nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(MainWindow()->menuItem(QStringLiteral("mnuMovEmlEn"))->isChecked());
    EXPECT_TRUE(s->windowTitle().startsWith(
        QStringLiteral("Envio de E-mails - ANA (Metalúrgica Horizonte Indústria e Comércio Ltda) - ")))
        << s->windowTitle().toStdString();
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmMovEMLEn"));
    EXPECT_TRUE(s->txtPara->hasFocus());
    EXPECT_EQ(s->lblComentario->text(), kListHint);
    EXPECT_EQ(s->xUsuario->text().trimmed(), kAnaAddress);
    EXPECT_FALSE(s->xUsuario->isVisible());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdCC", "cmdCCo", "cmdFim", "cmdLimpar", "cmdPara"}));
    EXPECT_EQ(boxes.texts(), QStringList());

    // The order of tabs.
    QStringList order;
    QWidget* w = s->txtPara;
    for (int i = 0; i < 14; ++i, w = w->nextInFocusChain()) {
        while (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(s))
            w = w->nextInFocusChain();
        order << w->objectName();
    }
    EXPECT_EQ(order, Texts({"txtPara", "txtCC", "txtCCo", "txtAssunto", "txtMensagem", "txtAnexo", "txtAnexo1",
                            "chkComCopia", "cmdAlterar", "cmdLimpar", "cmdFim", "cmdPara", "cmdCC", "cmdCCo"}));

    click(s->cmdFim);
    EXPECT_FALSE(MainWindow()->menuItem(QStringLiteral("mnuMovEmlEn"))->isChecked());
    EXPECT_TRUE(MainWindow()->area()->subWindowList().isEmpty());
    EXPECT_EQ(ends, 0);
}

TEST_F(ComposeWindow, SendQueuesTheRowAsTheUserWroteItAndClearsTheWindowForTheNext)
{
    auto* s = open();
    const QString report = file(QStringLiteral("relatorio.txt"));
    db.exec(QStringLiteral("INSERT INTO PARAMQXIMPEMAIL (LOCALEMAIL, LOCALANEXO) VALUES ('%1', '%1')").arg(files.path()));
    write(s, QStringLiteral("bruno.tavares@horizonte.com.br;cecilia.moura@horizonte.com.br"),
          QStringLiteral("Pedido d'água"), QStringLiteral("Linha 1"));
    QTest::keyClick(s->txtMensagem, Qt::Key_Return);
    keys(s->txtMensagem, QStringLiteral("Linha 2"));
    nextFile = report;
    click(s->txtAnexo);
    EXPECT_EQ(s->txtAnexo->text(), u'"' + report + u'"');
    EXPECT_EQ(requests.back().initialFolder, files.path());
    tick(s->chkComCopia);
    ASSERT_TRUE(s->chkComCopia->isChecked());
    click(s->cmdAlterar);

    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(mailRows(), QStringList(QStringList{
                              PadRight(kAnaAddress, 50), PadRight(QStringLiteral("Ana Lúcia D'Ávila"), 40),
                              PadRight(QStringLiteral("bruno.tavares@horizonte.com.br;cecilia.moura@horizonte.com.br"), 250),
                              QString(40, u' '), QString(250, u' '),
                              // Copy to self with no Cc list: the sender alone.
                              PadRight(kAnaAddress, 250),
                              // Typed apostrophes are stored as blanks.
                              PadRight(QStringLiteral("Pedido d água"), 80),
                              PadRight(QStringLiteral("Linha 1\nLinha 2"), 2000),
                              PadRight(u'"' + report + u'"', 150), QString(150, u' '), QString(10, u' '),
                              QString(10, u' ')}
                              .join(u'|')));
    const QString sent = db.scalar(QStringLiteral("SELECT DATAENVIO FROM GRLAEVML"));
    EXPECT_TRUE(sent.endsWith(QStringLiteral(":00"))) << sent.toStdString();
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM GRLAEVML WHERE DATAEFE IS NULL")), u"1");

    // Ready for the next message: boxes empty, the copy tick kept, the sender read again.
    EXPECT_EQ(boxTexts(s), QStringList(7, QString()));
    EXPECT_TRUE(s->chkComCopia->isChecked());
    EXPECT_TRUE(s->txtPara->hasFocus());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdCC", "cmdCCo", "cmdFim", "cmdLimpar", "cmdPara"}));

    // With a Cc list the sender goes last; only a Bcc list is enough.
    type(s->txtCC, QStringLiteral("cecilia.moura@horizonte.com.br"));
    type(s->txtCCo, QStringLiteral("bruno.tavares@horizonte.com.br"));
    type(s->txtAssunto, QStringLiteral("Segundo"));
    type(s->txtMensagem, QStringLiteral("Corpo"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(mailRows(QStringLiteral("RTRIM(PARA), RTRIM(COPIA), RTRIM(COPIAESC)")).value(1),
              QStringLiteral("|cecilia.moura@horizonte.com.br;ana.avila@horizonte.com.br|bruno.tavares@horizonte.com.br"));
    EXPECT_EQ(ends, 0);
}

TEST_F(ComposeWindow, AUserWhoCannotSendIsToldOnceAndTheSendButtonsStayOff)
{
    const struct {
        const char* user;
        const char* message;
    } cases[] = {
        {"NINGUEM", "Usuário não esta cadastrado no sistema."},
        {"DARIO", "Usuário não possui e-mail cadastrado no sistema."},
    };
    for (const auto& c : cases) {
        boxes.clear();
        UserId = QString::fromLatin1(c.user).leftJustified(15, u' ');
        auto* s = open();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(boxes.texts(), Texts({c.message})) << c.user;
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        EXPECT_EQ(enabledButtons(s), Texts({"cmdFim", "cmdLimpar"})) << c.user;
        // "&Limpar" brings the focus back to the To box, which reads the user again.
        click(s->cmdLimpar);
        EXPECT_EQ(boxes.count(), 2) << c.user;
        EXPECT_EQ(enabledButtons(s), Texts({"cmdFim", "cmdLimpar"})) << c.user;
        // Moving on and back by Tab reads him again too.
        QTest::keyClick(s->txtPara, Qt::Key_Tab);
        QTest::keyClick(s->txtCC, Qt::Key_Backtab);
        QCoreApplication::processEvents();
        EXPECT_EQ(boxes.count(), 3) << c.user;
        deleteOwned();
    }
    EXPECT_EQ(mailCount(), 0);
}

TEST_F(ComposeWindow, ALockedTableKeepsTheMessageAsTypedAndItCanBeSentAgain)
{
    auto* s = open();
    write(s, QStringLiteral("bruno.tavares@horizonte.com.br"), QStringLiteral("Urgente"), QStringLiteral("Texto"));
    type(s->txtCC, QStringLiteral("cecilia.moura@horizonte.com.br"));
    tick(s->chkComCopia);
    {
        OtherUser other(db);
        click(s->cmdAlterar);
    }
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(mailCount(), 0);
    EXPECT_EQ(s->txtPara->text().trimmed(), QStringLiteral("bruno.tavares@horizonte.com.br"));
    // The Cc list without the sender the send had added.
    EXPECT_EQ(s->txtCC->text().trimmed(), QStringLiteral("cecilia.moura@horizonte.com.br"));
    EXPECT_EQ(s->txtAssunto->text().trimmed(), QStringLiteral("Urgente"));
    EXPECT_EQ(s->txtMensagem->text().trimmed(), QStringLiteral("Texto"));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdCC", "cmdCCo", "cmdFim", "cmdLimpar", "cmdPara"}));

    boxes.clear();
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(mailRows(QStringLiteral("RTRIM(COPIA)")),
              Texts({"cecilia.moura@horizonte.com.br;ana.avila@horizonte.com.br"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(ComposeWindow, AfterARefusedCheckOrALockTheListsKeepWhatWasTypedAndShowTheirAddresses)
{
    auto* s = open();
    const QString bruno = QStringLiteral("bruno.tavares@horizonte.com.br");
    const QString cecilia = QStringLiteral("cecilia.moura@horizonte.com.br");
    type(s->txtPara, bruno);
    type(s->txtCC, cecilia);
    type(s->txtMensagem, QStringLiteral("Texto"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Assunto inválido."}));
    // The boxes hold what was typed, the caret where the typing left it: the blanks the
    // row pads its columns with stay out of them.
    EXPECT_EQ(s->txtPara->text(), bruno);
    EXPECT_EQ(s->txtCC->text(), cecilia);
    EXPECT_EQ(s->txtPara->cursorPosition(), bruno.size());
    EXPECT_EQ(s->txtCC->cursorPosition(), cecilia.size());
    EXPECT_TRUE(s->txtAssunto->hasFocus());

    // The same after a send that meets a lock, the copy to self taken back.
    boxes.clear();
    keys(s->txtAssunto, QStringLiteral("Urgente"));
    tick(s->chkComCopia);
    {
        OtherUser other(db);
        click(s->cmdAlterar);
    }
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(s->txtCC->text(), cecilia);
    EXPECT_EQ(s->txtPara->text(), bruno);
    EXPECT_TRUE(showsItsStart(s->txtCC));

    // Going back to the To box selects it whole with its start in view.
    s->txtPara->setFocus(Qt::BacktabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtPara->selectedText(), s->txtPara->text());
    EXPECT_TRUE(showsItsStart(s->txtPara));
    EXPECT_EQ(mailCount(), 0);
    EXPECT_EQ(ends, 0);
}

// A refused send leaves every box as typed, so what is typed next enters it: a box the
// check had filled to its column with blanks would look empty and take nothing more.
TEST_F(ComposeWindow, AfterARefusedSendWhatIsTypedNextEntersEveryBox)
{
    auto* s = open();
    const QString bruno = QStringLiteral("bruno.tavares@horizonte.com.br");
    const QString cecilia = QStringLiteral("cecilia.moura@horizonte.com.br");
    type(s->txtPara, bruno);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Assunto inválido."}));
    EXPECT_TRUE(s->txtAssunto->hasFocus());
    EXPECT_EQ(boxTexts(s), QStringList({bruno, QString(), QString(), QString(), QString(), QString(), QString()}));

    boxes.clear();
    keys(s->txtAssunto, QStringLiteral("Urgente"));
    QTest::mouseClick(s->txtMensagem->viewport(), Qt::LeftButton);
    keys(s->txtMensagem, QStringLiteral("Texto"));
    clickOnCharacter(s->txtPara, -1);
    QTest::keyClick(s->txtPara, Qt::Key_End);
    keys(s->txtPara, u';' + cecilia);
    EXPECT_EQ(boxTexts(s),
              QStringList({bruno + u';' + cecilia, QString(), QString(), QStringLiteral("Urgente"),
                           QStringLiteral("Texto"), QString(), QString()}));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(mailRows(QStringLiteral("RTRIM(PARA), RTRIM(ASSUNTO), RTRIM(MENSAGEM)")),
              QStringList(bruno + u';' + cecilia + QStringLiteral("|Urgente|Texto")));
    EXPECT_EQ(ends, 0);
}

TEST_F(ComposeWindow, ADatabaseWithoutADateTimeLiteralRefusesTheSendAndKeepsTheMessage)
{
    auto* s = open();
    write(s, QStringLiteral("bruno.tavares@horizonte.com.br"), QStringLiteral("Assunto"), QStringLiteral("Texto"));
    DbDialect = QStringLiteral("ACCESS");
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList(kMailNotSupported));
    EXPECT_EQ(mailCount(), 0);
    EXPECT_EQ(s->txtMensagem->text().trimmed(), QStringLiteral("Texto"));
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(ends, 0);
}

TEST_F(ComposeWindow, TheCheckNamesTheBoxToCorrectAndLetsTheUserGoOn)
{
    auto* s = open();
    // Nothing but blanks and apostrophes in the lists.
    type(s->txtPara, QStringLiteral("  ''"));
    type(s->txtCC, QStringLiteral("'"));
    type(s->txtAssunto, QStringLiteral("Assunto"));
    type(s->txtMensagem, QStringLiteral("Texto"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(),
              Texts({"E-mail para envio inválido, favor informar alguma das opções (Para,Cc,Copia Oculta)"}));
    EXPECT_EQ(s->txtPara->text(), QString());
    EXPECT_EQ(s->txtCC->text(), QString());
    EXPECT_TRUE(s->txtPara->hasFocus());
    // The other boxes hold their texts as typed.
    EXPECT_EQ(s->txtAssunto->text(), QStringLiteral("Assunto"));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdCC", "cmdCCo", "cmdFim", "cmdLimpar", "cmdPara"}));

    // A list longer than its column, as the address book writes it back, is refused whole.
    boxes.clear();
    const QString list = QStringList(10, QStringLiteral("bruno.tavares@horizonte.com.br")).join(u';');  // 309
    s->txtPara->setText(list);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Lista de e-mails excede 250 caracteres, verifique e corrija"}));
    EXPECT_EQ(s->txtPara->text(), list);
    EXPECT_TRUE(s->txtPara->hasFocus());

    // A path that names no file.
    boxes.clear();
    s->txtPara->setText(QStringLiteral("bruno.tavares@horizonte.com.br"));
    s->txtAnexo1->setText(QStringLiteral("\"/nao/existe.txt\""));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Arquivo anexo não encontrado ou sem permissão de leitura, verifique e corrija"}));
    EXPECT_TRUE(s->txtAnexo1->hasFocus());
    EXPECT_EQ(mailCount(), 0);
    EXPECT_EQ(ends, 0);
}

// The program ended on a body with an emoji: the driver could not carry it. Every box is
// checked before the send; a character the database cannot hold as typed is refused,
// named with its box, and nothing is queued.
TEST_F(ComposeWindow, ACharacterTheDatabaseCannotHoldIsRefusedWithItsBoxAndNothingIsQueued)
{
    auto* s = open();
    const QString emoji = QStringLiteral("\U0001F600");
    type(s->txtPara, QStringLiteral("bruno.tavares@horizonte.com.br"));
    type(s->txtAssunto, QStringLiteral("Teste"));
    type(s->txtMensagem, QStringLiteral("Oi "));
    // The emoji comes as one key with its two halves, as a keyboard or an input method sends it.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, emoji);
    QApplication::sendEvent(s->txtMensagem, &press);
    keys(s->txtMensagem, QStringLiteral(" fim"));
    ASSERT_EQ(s->txtMensagem->text(), QStringLiteral("Oi ") + emoji + QStringLiteral(" fim"));
    const QStringList typed = boxTexts(s);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList(QStringLiteral("O caractere \"") + emoji +
                                         QStringLiteral("\" de Mensagem não pode ser gravado no banco de dados, "
                                                        "verifique e corrija.")));
    EXPECT_EQ(boxes.last().style, Mb::Exclamation);
    EXPECT_EQ(mailCount(), 0);
    EXPECT_EQ(boxTexts(s), typed);
    EXPECT_TRUE(s->txtMensagem->hasFocus());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdCC", "cmdCCo", "cmdFim", "cmdLimpar", "cmdPara"}));
    EXPECT_EQ(ends, 0);

    // A character of the basic plane beyond Windows-1252 in the subject: the same.
    boxes.clear();
    s->txtMensagem->setText(QStringLiteral("Oi fim"));
    s->txtAssunto->setText(QStringLiteral("Ω"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList(QStringLiteral("O caractere \"Ω\" de Assunto não pode ser gravado no banco "
                                                        "de dados, verifique e corrija.")));
    EXPECT_TRUE(s->txtAssunto->hasFocus());
    EXPECT_EQ(mailCount(), 0);

    // Corrected, the message goes.
    boxes.clear();
    s->txtAssunto->setText(QStringLiteral("Teste nº 2 – “ok” €"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    // The one row, read as the file and the server both can.
    ASSERT_EQ(mailCount(), 1);
    DbReader sent = SessionDatabase().read(QStringLiteral("SELECT RTRIM(ASSUNTO), RTRIM(MENSAGEM) FROM GRLAEVML"));
    EXPECT_EQ(sent.text(0), QStringLiteral("Teste nº 2 – “ok” €"));
    EXPECT_EQ(sent.text(1), QStringLiteral("Oi fim"));
    EXPECT_EQ(ends, 0);
}

// The outside sender would mail the company's database: the database in use, picked
// in the file dialog or typed, is refused in either attachment box and nothing is queued.
TEST_F(ComposeWindow, TheDatabaseInUseIsRefusedAsAnAttachmentAndNothingIsQueued)
{
    // An embedded database open in the program, whichever database the run is on.
    const QString file = files.path() + QStringLiteral("/qx.db");
    Schema::createDatabase(file);
    DbConnection embedded;
    embedded.open(Schema::connectString(file, TestPaths::extPath()));
    auto* s = open();
    write(s, QStringLiteral("bruno.tavares@horizonte.com.br"), QStringLiteral("Base"), QStringLiteral("Segue"));
    nextFile = file;
    click(s->txtAnexo);
    ASSERT_EQ(s->txtAnexo->text(), u'"' + file + u'"');
    boxes.clear();
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(),
              Texts({"Arquivo anexo é o banco de dados em uso e não pode ser enviado, verifique e corrija"}));
    EXPECT_EQ(boxes.last().style, Mb::Exclamation);
    EXPECT_TRUE(s->txtAnexo->hasFocus());
    EXPECT_EQ(mailCount(), 0);

    boxes.clear();
    s->txtAnexo->clear();
    s->txtAnexo1->setText(file + QStringLiteral("-wal"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(),
              Texts({"Arquivo anexo é o banco de dados em uso e não pode ser enviado, verifique e corrija"}));
    EXPECT_TRUE(s->txtAnexo1->hasFocus());
    EXPECT_EQ(mailCount(), 0);
    EXPECT_EQ(ends, 0);
}

// The boxes hold their limits on what is typed and pasted, aloud: a key typed into a full
// box and a paste that would not fit whole are refused with a tip, the box as it was; a
// paste that fits enters whole. A paste used to keep what had room and drop the rest
// without a word.
TEST_F(ComposeWindow, BoxesHoldTheirLimitsOnTypingAndPaste)
{
    auto* s = open();
    QStringList refusals;
    WatchRefusals([&refusals](QWidget* box, const QString& why) { refusals << box->objectName() + u' ' + why; });
    type(s->txtPara, QString(251, u'p'));
    EXPECT_EQ(s->txtPara->text(), QString(250, u'p'));
    type(s->txtAssunto, QString(81, u'a'));
    EXPECT_EQ(s->txtAssunto->text(), QString(80, u'a'));
    EXPECT_EQ(refusals, Texts({"txtPara Campo completo (250 caracteres): \"p\" não foi aceito.",
                               "txtAssunto Campo completo (80 caracteres): \"a\" não foi aceito."}));
    refusals.clear();

    s->txtAnexo1->setFocus();
    s->txtAnexo1->setText(QString(148, u'x'));
    QApplication::clipboard()->setText(QStringLiteral("12345"));
    s->txtAnexo1->setCursorPosition(3);
    QTest::keyClick(s->txtAnexo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s->txtAnexo1->text(), QString(148, u'x'));
    QApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keyClick(s->txtAnexo1, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s->txtAnexo1->text(), QStringLiteral("xxx12") + QString(145, u'x'));
    EXPECT_EQ(refusals, Texts({"txtAnexo1 Campo completo (150 caracteres): \"12345\" não foi colado."}));
    refusals.clear();

    s->txtMensagem->setFocus();
    s->txtMensagem->setText(QString(1995, u'm'));
    QApplication::clipboard()->setText(QStringLiteral("abcdefgh"));
    s->txtMensagem->moveCursor(QTextCursor::End);
    QTest::keyClick(s->txtMensagem, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s->txtMensagem->text(), QString(1995, u'm'));
    // A line break counts one: CR LF pasted is one.
    QApplication::clipboard()->setText(QStringLiteral("abc\r\nd"));
    QTest::keyClick(s->txtMensagem, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(s->txtMensagem->text(), QString(1995, u'm') + QStringLiteral("abc\nd"));
    keys(s->txtMensagem, QStringLiteral("z"));
    QTest::keyClick(s->txtMensagem, Qt::Key_Return);
    EXPECT_EQ(s->txtMensagem->text(), QString(1995, u'm') + QStringLiteral("abc\nd"));
    EXPECT_EQ(refusals, Texts({"txtMensagem Campo completo (2000 caracteres): \"abcdefgh\" não foi colado.",
                               "txtMensagem Campo completo (2000 caracteres): \"z\" não foi aceito.",
                               "txtMensagem Campo completo (2000 caracteres)."}));
    WatchRefusals({});
}

TEST_F(ComposeWindow, ABreakInTheBodyGoesToItsEndWhereverTheCaretStands)
{
    auto* s = open();
    type(s->txtMensagem, QStringLiteral("primeira"));
    QTextCursor c = s->txtMensagem->textCursor();
    c.setPosition(3);
    s->txtMensagem->setTextCursor(c);
    QTest::keyClick(s->txtMensagem, Qt::Key_Return);
    QTest::keyClick(s->txtMensagem, Qt::Key_Enter, Qt::ShiftModifier);
    keys(s->txtMensagem, QStringLiteral("segunda"));
    EXPECT_EQ(s->txtMensagem->text(), QStringLiteral("primeira\n\nsegunda"));
    // Enter in the boxes above only moves on.
    s->txtPara->setFocus();
    for (const char* next : {"txtCC", "txtCCo", "txtAssunto", "txtMensagem"}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(next));
    }
    EXPECT_EQ(s->txtAssunto->text(), QString());
}

TEST_F(ComposeWindow, F1F2AndEscDoNothingHere)
{
    auto* s = open();
    for (Qt::Key key : {Qt::Key_F1, Qt::Key_F2, Qt::Key_Escape}) {
        QTest::keyClick(s->txtPara, key);
        QTest::keyClick(s->txtMensagem, key);
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(ComposeWindow, PickingAnAttachmentStartsInTheBoxsFolderAndCancelKeepsTheBox)
{
    auto* s = open();
    // No parameter row: the message, and the dialog opens all the same.
    s->txtAnexo->setText(QStringLiteral("\"/digitado/antes.txt\""));
    click(s->txtAnexo);
    EXPECT_EQ(boxes.texts(), Texts({"Verifique os parâmetros de anexos de Email. Corrija e tente novamente."}));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].filters, Texts({"Todos os Arquivos (*.*)", "Arquivos Texto(*.txt)"}));
    EXPECT_EQ(requests[0].filterIndex, 2);
    EXPECT_EQ(requests[0].initialFolder, QString());
    // Cancelled: the typed path stays.
    EXPECT_EQ(s->txtAnexo->text(), QStringLiteral("\"/digitado/antes.txt\""));

    const QString second = QDir(files.path()).filePath(QStringLiteral("segunda"));
    QDir().mkpath(second);
    db.exec(QStringLiteral("INSERT INTO PARAMQXIMPEMAIL (LOCALEMAIL, LOCALANEXO) VALUES ('/nao/existe', '%1')")
                .arg(second));
    boxes.clear();
    nextFile = QStringLiteral("/home/ana/planilha.csv");
    click(s->txtAnexo);
    EXPECT_EQ(boxes.texts(), Texts({"Diretório de anexo inválido. Verifique e corrija"}));
    EXPECT_EQ(requests.back().initialFolder, QString());
    EXPECT_EQ(s->txtAnexo->text(), QStringLiteral("\"/home/ana/planilha.csv\""));

    boxes.clear();
    nextFile.reset();
    click(s->txtAnexo1);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(requests.back().initialFolder, second);
    EXPECT_EQ(s->txtAnexo1->text(), QString());
    EXPECT_EQ(requests.size(), 3u);
}

}  // namespace

namespace {

TEST_F(ComposeWindow, SwitchingBackToTheWindowDoesNotReadTheSenderAgain)
{
    UserId = QStringLiteral("DARIO").leftJustified(15, u' ');
    db.exec(QStringLiteral("INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'DARIO')"));
    auto* s = openFromMenu<frmMovEMLEn>(QStringLiteral("mnuMovEmlEn"));
    ASSERT_NE(s, nullptr);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), Texts({"Usuário não possui e-mail cadastrado no sistema."}));
    QMdiSubWindow* compose = MainWindow()->area()->activeSubWindow();
    MainWindow()->menuItem(QStringLiteral("mnuTabAmb"))->trigger();
    QCoreApplication::processEvents();
    ASSERT_NE(MainWindow()->area()->activeSubWindow(), compose);
    MainWindow()->area()->setActiveSubWindow(compose);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(s->txtPara->hasFocus());
    EXPECT_EQ(boxes.count(), 1);
    // A click in the box is the user going there: the sender is read again.
    click(s->txtCC);
    EXPECT_EQ(boxes.count(), 1);
    click(s->txtPara);
    EXPECT_EQ(boxes.count(), 2);
}

}  // namespace

namespace {

TEST_F(ComposeWindow, EachBoxAndButtonShowsItsHint)
{
    auto* s = open();
    const struct {
        QWidget* control;
        const char* hint;
    } cases[] = {
        {s->txtCC, "Informe um ou mais e-mails separados por ; (ponto e virgula) "},
        {s->txtCCo, "Informe um ou mais e-mails separados por ; (ponto e virgula) "},
        {s->txtAssunto, "Informe o assunto"},
        {s->txtMensagem, "Corpo do e-mail"},
        {s->txtAnexo, "Selecione ou informe um arquivo a anexar no email"},
        {s->txtAnexo1, "Selecione ou informe um arquivo a anexar no email"},
        {s->cmdAlterar, "Envia o e-mail"},
        {s->cmdLimpar, "Cancelar a operação em andamento"},
        {s->cmdFim, "Terminar a execução do programa"},
        {s->txtPara, "Informe um ou mais e-mails separados por ; (ponto e virgula) "},
    };
    for (const auto& c : cases) {
        c.control->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(s->lblComentario->text(), QString::fromUtf8(c.hint)) << c.control->objectName().toStdString();
    }
    // Typed apostrophes turn into blanks as the focus leaves a box, but not in a path.
    s->txtAssunto->setText(QStringLiteral("d'água"));
    s->txtAnexo->setText(QStringLiteral("\"/home/ana/d'água.txt\""));
    s->txtAssunto->setFocus(Qt::TabFocusReason);
    s->txtAnexo->setFocus(Qt::TabFocusReason);
    s->cmdFim->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtAssunto->text(), QStringLiteral("d água"));
    EXPECT_EQ(s->txtAnexo->text(), QStringLiteral("\"/home/ana/d'água.txt\""));
}

}  // namespace
