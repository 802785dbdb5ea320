// "Encerra alterando a data contratual da OC?": the buyer closes his open request on
// order N 0000000100, line 01, instalment 01 (contractual date 01/05/2024, asked for
// 14/05/2024; order revision "07", nothing received), with the new date ("&Sim") or
// without ("&Não"), and the notices queued to planner PAULO, buyer CARLA and the
// supplier's two purchasing addresses. Today is 02/05/2024; weekends of May are not
// working days.
#include "mail/ui/frmMovQxEn.h"
#include "purchasing/ChangeRequestClosing.h"
#include "purchasing/ui/ChangeRequestClosingLink.h"
#include "purchasing/ui/frmCeiQxBxs.h"
#include "purchasing/ui/frmCeiQxBxsAtu.h"
#include "tests/support/ChangeRequestClosingRows.h"
#include "tests/support/SignedInFixture.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/RealBoxes.h"
#include "tests/support/UserInput.h"

#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "common/ui/ScreenParts.h"
#include "mail/ui/MailBoxes.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/AppError.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Both expected subjects are exactly 80 characters wide, the width the notices are queued with.
// This text is 70 characters with its trailing blank, so ten blanks are added. The other one is
// longer than the column and stops in the middle of its last word. notices() does not trim the
// subject, so the padding is part of what is compared.
const QString kSubjectYes =
    PadRight(QStringLiteral("Solicitação de alteração de data contratual em OC 0000000100 efetuada "), 80);
const QString kSubjectNo = QStringLiteral(
    "Solicitação de alteração de data contratual em OC 0000000100 encerrada sem alter");

// The list as the dialog meets it: disabled while the dialog is open.
class ListStandIn : public Screen {
public:
    ListStandIn() : Screen(QStringLiteral("frmCeiQxBxs")) { resize(300, 200); }
};

// Each test puts the rows into the state it needs, opens the dialog on them, presses its buttons,
// and then reads the tables back through the small query helpers below. What the user was told is
// checked through the recorded boxes. A test that opens the dialog several times shares one
// database between its passes, so it must undo what the previous pass wrote before the next one
// starts.
class Closing : public SignedInFixture {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // notices() and body() splice this text into their ORDER BY, so it has to be filled before
        // either is called. Without it, which notice was queued first could not be checked.
        mailOrder = ServerNeutral::InsertionOrder(db, QStringLiteral("GRLAEVML"));
        // The server's clock.
        db.exec(QStringLiteral("DROP VIEW GRLATABS;"
                               "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*,"
                               " TO_DATE('02052024 101530', 'DDMMYYYY HH24MISS') AS SYSDATE FROM GRLATABS_DADOS"));
        // The signed-in user is replaced by one whose name has an apostrophe and accents and whose
        // address carries trailing blanks. The notices therefore have to cope with both: the full
        // name has 28 characters, of which the body shows the first 20.
        db.exec(QStringLiteral(
            "DELETE FROM GRLAMATR WHERE AMATR_MATRICULA = 'ANA';"
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_ABREVIADA, AMATR_EMAIL, AMATR_CMPR) VALUES"
            " ('ANA', 'Ana Lúcia D''Ávila Figueiredo', 'ANA', 'ana.avila@horizonte.com.br                        ',"
            " '01')"));
        db.exec(ChangeRequestClosingRows());
    }

    // The order, its instalment and the open request, as at the start.
    void orderRows() { db.exec(ChangeRequestOrderRows()); }

    void request(const char* order, const char* previous, const char* asked, const char* planner,
                 const QString& observation, bool concluded = false)
    {
        db.exec(ChangeRequestRow(order, previous, asked, planner, observation, concluded));
    }

    // The dialog as the list opens it.
    frmCeiQxBxsAtu* openDialog(const char* order = "0000000100", const char* previous = "20240501")
    {
        list = showOwned(new ListStandIn);
        ChangeRequestHandOff h;
        h.caller = list;
        h.PChaveRel = QStringLiteral("N");
        h.SChaveRel = QLatin1String(order);
        h.TChaveRel = QStringLiteral("01");
        h.QChaveRel = QStringLiteral("01");
        h.RChaveRel = QLatin1String(previous);
        h.VChaveRel = QStringLiteral("01");
        h.UChaveRel = QStringLiteral("01");
        // The list is disabled before the dialog is built, in the same order as the real hand-off.
        list->setEnabled(false);
        auto* d = showOwned(new frmCeiQxBxsAtu(h));
        // Lets the pending events run, so that the load is over and its boxes are recorded when
        // the caller gets the dialog. Tests that clear the boxes do so after this call when they
        // want to ignore the load's messages.
        QCoreApplication::processEvents();
        return d;
    }
    // By default returns the expected date and the contractual date, in that order, as
    // "20240501|20240501". There is no WHERE, so it relies on the table holding a single
    // instalment.
    QString instalment(const QString& columns = QStringLiteral("AOCPC_DATA_PREV || '|' || AOCPC_DATA_CONT"))
    {
        return db.scalar(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM SUPAOCPC"));
    }
    // The last part is the untrimmed lengths of the two names written one after the other: "1515"
    // means that both are 15 wide. The names themselves are trimmed for reading, so a lost padding
    // shows only there.
    QString header()
    {
        return db.scalar(QStringLiteral("SELECT AOCCD_REVISAO || '|' || rtrim(AOCCD_REVISOR) || '|' || AOCCD_DATA_REV ||"
                                        " '|' || AOCCD_DATA_AUTO || '|' || rtrim(AOCCD_AUTORIZADOR) ||"
                                        " '|' || length(AOCCD_REVISOR) || length(AOCCD_AUTORIZADOR) FROM SUPAOCCD"));
    }
    // An open, untouched request reads "NULL||0|": no date, nobody who concluded it, an
    // observation of length 0. After a closing from the dialog the length is 1000, because the
    // observation is written back padded to its full width.
    QString conclusion(const char* order = "0000000100")
    {
        return db.scalar(QStringLiteral("SELECT COALESCE(TO_CHAR(DataConclusao, 'YYYY-MM-DD HH24:MI:SS'), 'NULL') || '|' || rtrim(MatriculaCon) ||"
                                        " '|' || length(Observacao) || '|' || rtrim(Observacao) FROM REGALTOC WHERE"
                                        " OC = '%1'")
                             .arg(QLatin1String(order)));
    }
    // The queued notices, oldest first: PARA | PARANOME | ASSUNTO, without trailing blanks.
    QStringList notices()
    {
        QStringList rows;
        DbReader r = SessionDatabase().read(
            QStringLiteral("SELECT PARA, PARANOME, ASSUNTO FROM GRLAEVML ORDER BY ") + mailOrder);
        for (; !r.eof(); r.moveNext())
            rows << QStringList{r.text(0).trimmed(), r.text(1).trimmed(), r.text(2)}.join(u'|');
        return rows;
    }
    // Takes a zero-based position in the order of queueing and returns the text untrimmed, so a
    // comparison also covers the padding to 2000 characters.
    QString body(int row = 0)
    {
        return db.scalar(QStringLiteral("SELECT MENSAGEM FROM GRLAEVML ORDER BY %1 LIMIT 1 OFFSET %2")
                             .arg(mailOrder)
                             .arg(row));
    }

    QPointer<ListStandIn> list;
    // The order GRLAEVML's rows were queued in (the table has no key).
    QString mailOrder;
};

// Checks the text functions alone, without a dialog or a database: the fixed lines, the way the
// observation is cut into pieces, the limit on the whole body, and the test for whether there is
// anybody to notify.
TEST(ClosingNoticeText, BodyLinesObservationPiecesAndSubjects)
{
    ClosingNotice n;
    n.orderType = QStringLiteral("N");
    n.order = QStringLiteral("0000000100");
    n.line = QStringLiteral("01");
    n.instalment = QStringLiteral("01");
    n.supplierText = QStringLiteral("F00015-AÇOS F15");
    n.item = QStringLiteral("01.001.0001");
    n.description = QStringLiteral("PARAFUSO SEXTAVADO");
    n.ordered = Decimal(1250.5);
    n.previousDate = QStringLiteral("01052024");
    n.newDate = QStringLiteral("14052024");
    // Padded as a 15-wide column delivers it. The body must still read "ANA-Ana", so the code is
    // trimmed before the dash.
    n.user = QStringLiteral("ANA").leftJustified(15);
    n.userName = QStringLiteral("Ana Lúcia D'Ávila Figueiredo");
    QString observation;
    // 120 letters give two full pieces of 55 and a rest of 10, which covers both a cut inside the
    // text and a short last piece.
    for (int i = 0; i < 120; ++i)
        observation += QChar(u'a' + i % 26);
    // Position 60 lies inside the second piece (55 to 109), so a line break copied through would
    // show up as an extra line there. The expected text has a blank in its place.
    observation[60] = u'\n';
    // The 880 blanks added here must not produce further, empty pieces in the body.
    n.observation = PadRight(observation, 1000);
    const QString head = QStringLiteral(
        "\nT/OC/Linha/Parc.: N/0000000100/01/01 \nFornecedor: F00015-AÇOS F15 \nItem: 01.001.0001-PARAFUSO SEXTAVADO "
        "\nQuantidade: 1.250,500 \nData anterior: 01/05/2024 \nNova data    : 14/05/2024 \n"
        "Solicitante: ANA-Ana Lúcia D'Ávila Fi \n\n");
    QString pieces = observation;
    pieces[60] = u' ';
    EXPECT_EQ(ClosingNoticeBody(n), head + QStringLiteral("Observação de alteração de data contratual da OC:\n") +
                                        pieces.mid(0, 55) + QStringLiteral(" \n") + pieces.mid(55, 55) +
                                        QStringLiteral(" \n") + pieces.mid(110, 10) + QStringLiteral(" \n"));
    // No observation: no heading; a short name is padded; no quantity read: no number.
    n.observation = QString(1000, u' ');
    n.userName = QStringLiteral("Ana");
    // A quantity that was not read is different from zero: the label stays and nothing follows it.
    n.ordered.reset();
    EXPECT_EQ(ClosingNoticeBody(n),
              QStringLiteral("\nT/OC/Linha/Parc.: N/0000000100/01/01 \nFornecedor: F00015-AÇOS F15 \nItem: "
                             "01.001.0001-PARAFUSO SEXTAVADO \nQuantidade:  \nData anterior: 01/05/2024 \nNova data    : "
                             "14/05/2024 \nSolicitante: ANA-Ana                  \n\n"));
    // Cut at 2000.
    n.observation = QString(1000, u'x');
    // 1500 characters of supplier plus 1000 of observation are over the limit even before the
    // labels are counted, so the result must be exactly 2000 long.
    n.supplierText = QString(1500, u's');
    EXPECT_EQ(ClosingNoticeBody(n).size(), 2000);

    EXPECT_EQ(ClosingNoticeSubject(QStringLiteral("0000000100"), true), kSubjectYes);
    EXPECT_EQ(ClosingNoticeSubject(QStringLiteral("0000000100"), false), kSubjectNo);
    // One usable address among the three is enough, and blanks around it do not matter. A word
    // without an at sign, blanks alone or a lone semicolon do not count as addresses.
    EXPECT_TRUE(ClosingNoticesWanted(QStringLiteral(" a@b "), QString(), QString()));
    EXPECT_FALSE(ClosingNoticesWanted(QStringLiteral("x"), QStringLiteral("  "), QStringLiteral(";")));
}

// Calls the queueing function directly, with an insert that can be made to fail at a chosen
// recipient. This shows what remains in the queue, what the user is told, and whether the program
// is asked to end.
TEST_F(Closing, ALockOnANoticeKeepsTheOnesQueuedBeforeAndSkipsTheRest)
{
    const ClosingUser user{QStringLiteral("Ana"), QStringLiteral("ana.avila@horizonte.com.br")};
    // The second recipient has a name but no address. Even the case without failure therefore
    // queues three notices out of four, and passing over that recipient does not stop the ones
    // after it.
    const QList<NoticeRecipient> recipients = {{QStringLiteral("paulo@x.com.br"), QStringLiteral("PAULO")},
                                               {QString(), QStringLiteral("SEM EMAIL")},
                                               {QStringLiteral("carla@x.com.br"), QStringLiteral("CARLA")},
                                               {QStringLiteral("a@f.com.br;b@f.com.br"), QString()}};
    struct Case {
        const char* name;
        const char* failingTo;  // the notice whose insert fails
        int error;
        QStringList queued;
        QStringList boxes;
        bool ends;
    };
    // A lock stops the queueing with a message but lets the program go on: if CARLA's notice is
    // locked, PAULO's stays and the supplier's is not tried. Error 3146 stands for the failures
    // that are not locks: the notices already queued stay too, but the main window is asked to
    // close.
    const std::vector<Case> cases = {
        {"no failure", "", 0, Texts({"paulo@x.com.br", "carla@x.com.br", "a@f.com.br;b@f.com.br"}), {}, false},
        {"lock on the buyer's", "carla@x.com.br", ErrNo::RecordLocked, Texts({"paulo@x.com.br"}),
         Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}), false},
        {"lock on the planner's", "paulo@x.com.br", ErrNo::RecordLocked, {},
         Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}), false},
        {"another error", "a@f.com.br;b@f.com.br", 3146, Texts({"paulo@x.com.br", "carla@x.com.br"}), {}, true},
    };
    for (const Case& c : cases) {
        db.exec(QStringLiteral("DELETE FROM GRLAEVML"));
        const Notice n = QueueClosingNotices(SessionDatabase(), user, QStringLiteral("Assunto"), QStringLiteral("Corpo"),
                                             recipients, DbDialect, [&c](DbTransaction& t, const OutgoingMail& m) {
                                                 // The row is written first and the error thrown
                                                 // afterwards. If the failing notice is missing from
                                                 // the queue, its own insert was rolled back, while
                                                 // the notices before it, already committed, were not
                                                 // touched.
                                                 InsertOutgoingMail(t, m, DbDialect);
                                                 if (m.to == QLatin1String(c.failingTo))
                                                     throw AppError(c.error, QStringLiteral("falha"),
                                                                    QStringLiteral("teste"));
                                             });
        QStringList queued;
        for (const QString& row : notices())
            queued << row.section(u'|', 0, 0);
        EXPECT_EQ(queued, c.queued) << c.name;
        QStringList shown;
        // Only boxes of the exclamation style are compared, so a box of another style does not
        // count as a difference in the last case. That case is judged by closeMainWindow instead.
        for (const BoxMessage& b : n.boxes)
            if (b.style == Mb::Exclamation)
                shown << b.text;
        EXPECT_EQ(shown, c.boxes) << c.name;
        EXPECT_EQ(n.closeMainWindow, c.ends) << c.name;
    }
}

// The complete path of "&Sim": load, edited observation, closing, three notices, and the reload
// that follows. The other tests mostly vary one condition of this path and check only what that
// condition changes.
TEST_F(Closing, SimMovesBothDatesRaisesTheRevisionConcludesTheRequestAndQueuesThreeNotices)
{
    db.exec(QStringLiteral("UPDATE REGALTOC SET Observacao = 'Fornecedor pediu mais prazo'"));
    auto* d = openDialog();
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Encerra alterando a data contratual da OC?"));
    EXPECT_FALSE(d->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(QStringList({d->txtTipoOc->text(), d->txtOC->text(), d->txtLinhaOC->text(), d->txtParcelaOC->text(),
                           d->txtDataCont->clipText(), d->txtNovaData->clipText(), d->txtPlanejador->text(),
                           d->lblDescPlanejador->text().trimmed(), d->txtDescricao->text()}),
              Texts({"N", "0000000100", "01", "01", "01052024", "14052024", "02", "PAULO",
                     "Fornecedor pediu mais prazo"}));
    // With an open request on an open order both closing buttons are offered. The focus starts on
    // "&Limpar", so pressing Enter at once does not close anything.
    EXPECT_EQ(enabledButtons(d), Texts({"cmdAlterar", "cmdEmail", "cmdExcluir", "cmdFim", "cmdLimpar"}));
    EXPECT_TRUE(d->cmdLimpar->hasFocus());
    EXPECT_EQ(d->lblComentario->text(), QStringLiteral("Cancelar a operação em andamento"));
    EXPECT_FALSE(d->reloadPending());

    // The apostrophe is there on purpose: it is stored as a blank, giving "fornecedor s", and the
    // notice shows the same replaced text. The apostrophe in the user's name, by contrast, is kept
    // in the notice.
    d->txtDescricao->setText(QStringLiteral("Prazo do fornecedor's aceito"));
    click(d->cmdAlterar);

    EXPECT_EQ(instalment(), QStringLiteral("20240514|20240514"));
    // Revision "07" becomes "08", with ANA as reviser and today as its date. The earlier
    // authorisation is withdrawn: its date goes to zeros and the authoriser's name to blanks,
    // still 15 wide.
    EXPECT_EQ(header(), QStringLiteral("08|ANA|20240502|00000000||1515"));
    EXPECT_EQ(conclusion(), QStringLiteral("2024-05-02 10:15:30|ANA|1000|Prazo do fornecedor s aceito"));
    // The order is planner, buyer, supplier. The supplier's two addresses travel in one notice,
    // joined by a semicolon and without a recipient name, so there are three rows and not four.
    EXPECT_EQ(notices(),
              QStringList({QStringLiteral("paulo.siqueira@horizonte.com.br|PAULO|") + kSubjectYes,
                           QStringLiteral("carla.araujo@horizonte.com.br|CARLA|") + kSubjectYes,
                           QStringLiteral("compras@acos.com.br;vendas@acos.com.br||") + kSubjectYes}));
    const QString expected = PadRight(
        QStringLiteral("\nT/OC/Linha/Parc.: N/0000000100/01/01 \nFornecedor: F00015-AÇOS F15 \nItem: "
                       "01.001.0001-PARAFUSO SEXTAVADO \nQuantidade: 1.250,500 \nData anterior: 01/05/2024 \n"
                       "Nova data    : 14/05/2024 \nSolicitante: ANA-Ana Lúcia D'Ávila Fi \n\n"
                       "Observação de alteração de data contratual da OC:\nPrazo do fornecedor s aceito \n"),
        2000);
    // The three recipients get the same text, down to the padding; only the address and the name
    // differ from row to row.
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(body(row), expected) << row;
    // The sending time loses its seconds, 10:15:00, while the conclusion of the request keeps
    // them, 10:15:30. Sender address and name are stored at their column widths of 50 and 40.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DISTINCT DE || '|' || DENOME || '|' || TO_CHAR(DATAENVIO, 'YYYY-MM-DD HH24:MI:SS') FROM GRLAEVML")),
              PadRight(QStringLiteral("ana.avila@horizonte.com.br"), 50) + u'|' +
                  PadRight(QStringLiteral("Ana Lúcia D'Ávila Figueiredo"), 40) + QStringLiteral("|2024-05-02 10:15:00"));
    // The reload finds the request concluded.
    EXPECT_EQ(boxes.texts(), Texts({"Solicitação concluída."}));
    // After the closing the dialog stays open with both closing buttons off and the focus on
    // "&Voltar". The reload stays pending, because this load did not find an open request.
    EXPECT_EQ(enabledButtons(d), Texts({"cmdEmail", "cmdFim", "cmdLimpar"}));
    EXPECT_TRUE(d->cmdFim->hasFocus());
    EXPECT_TRUE(d->reloadPending());
    EXPECT_EQ(ends, 0);
}

// In the main window, whose menu bar has "&Sair" on the letter of "&Sim": Alt+S presses
// "&Sim", which closes the request with the new date; with "&Sim" disabled then (the
// request concluded) Alt+S does nothing, pressed twice, and the program runs on.
TEST_F(Closing, InTheMainWindowAltSPressesSimAndNeverEndsTheProgram)
{
    registerCompanyAccess();
    auto* requests = openFromMenu<frmCeiQxBxs>(QStringLiteral("mnuCeiQXBxs"));
    ASSERT_NE(requests, nullptr);
    MainWindow()->activateWindow();
    // A letter with Alt is matched against the shortcuts of the active window, so the test stops
    // here if the main window does not become active. Otherwise a key press without effect would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    ChangeRequestHandOff h;
    h.caller = requests;
    h.PChaveRel = QStringLiteral("N");
    h.SChaveRel = QStringLiteral("0000000100");
    h.TChaveRel = QStringLiteral("01");
    h.QChaveRel = QStringLiteral("01");
    h.RChaveRel = QStringLiteral("20240501");
    h.VChaveRel = QStringLiteral("01");
    h.UChaveRel = QStringLiteral("01");
    requests->setEnabled(false);
    // A QPointer, because the dialog could be freed by a key press that goes to the wrong place.
    // The later checks then see null instead of a dangling pointer.
    QPointer<frmCeiQxBxsAtu> d = new frmCeiQxBxsAtu(h);
    ShowChildWindow(d);
    QCoreApplication::processEvents();
    ASSERT_TRUE(d->cmdAlterar->isEnabled());
    boxes.clear();
    // The key goes to the native window and not to a widget, so Qt resolves it among the shortcuts
    // of the whole window, where the menu bar and the dialog compete for the same letter.
    const auto altS = [] { QTest::keyClick(MainWindow()->windowHandle(), Qt::Key_S, Qt::AltModifier); };

    altS();
    // The effect is awaited in the database, for up to five seconds, instead of being expected as
    // soon as the key press returns.
    EXPECT_TRUE(QTest::qWaitFor([this] { return instalment() == QStringLiteral("20240514|20240514"); }, 5000));
    EXPECT_EQ(boxes.texts(), Texts({"Solicitação concluída."}));
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->cmdAlterar->isEnabled());
    for (int press = 0; press < 2; ++press) {
        altS();
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(d && d->isVisible());
    EXPECT_EQ(boxes.texts(), Texts({"Solicitação concluída."}));
    EXPECT_FALSE(MainWindow()->isClosing());
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, APartlyReceivedInstalmentKeepsItsContractualDateAlsoWhenTheReceiptCameAfterTheLoad)
{
    for (const bool afterLoad : {false, true}) {
        // Both passes use the same rows, so the dates, the quantities, the revision and the
        // conclusion written by the first pass are put back before the second.
        db.exec(QStringLiteral("DELETE FROM GRLAEVML; UPDATE REGALTOC SET DataConclusao = NULL, MatriculaCon = '';"
                               " UPDATE SUPAOCPC SET AOCPC_DATA_PREV = '20240501', AOCPC_DATA_CONT = '20240501',"
                               " AOCPC_QNT_REC = 0, AOCPC_QNT_ACEITA = 0; UPDATE SUPAOCCD SET AOCCD_REVISAO = '07'"));
        if (!afterLoad)
            db.exec(QStringLiteral("UPDATE SUPAOCPC SET AOCPC_QNT_REC = 300"));
        auto* d = openDialog();
        // The quantity arrives when the dialog has already loaded the instalment with nothing
        // received. The contractual date can stay only if the closing reads the row again. The two
        // passes also use different columns, received and accepted, so either quantity is enough.
        if (afterLoad)
            db.exec(QStringLiteral("UPDATE SUPAOCPC SET AOCPC_QNT_ACEITA = 200"));
        click(d->cmdAlterar);
        // Only the expected date moves to 14/05. The contractual date stays at 01/05, yet the
        // revision still rises and the request is still concluded.
        EXPECT_EQ(instalment(), QStringLiteral("20240514|20240501")) << afterLoad;
        EXPECT_EQ(header().left(2), QStringLiteral("08")) << afterLoad;
        EXPECT_TRUE(conclusion().startsWith(QStringLiteral("2024-05-02 10:15:30|ANA|"))) << afterLoad;
        deleteOwned();
        boxes.clear();
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, AChangedNewDateStillConcludesAndARequestConcludedElsewhereWritesNothing)
{
    auto* d = openDialog();
    // One day later than the request asked for. The request has to be found and concluded all the
    // same, so the closing cannot look it up by the date in this field.
    d->txtNovaData->setText(QStringLiteral("15052024"));
    click(d->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Solicitação concluída."}));
    EXPECT_EQ(instalment(), QStringLiteral("20240515|20240515"));
    // The reload shows the date the order took, not the one the request asked for; so
    // does every later reload of the closed request.
    EXPECT_EQ(d->txtNovaData->clipText(), QStringLiteral("15052024"));
    click(d->cmdLimpar);
    EXPECT_EQ(d->txtNovaData->clipText(), QStringLiteral("15052024"));
    EXPECT_TRUE(conclusion().startsWith(QStringLiteral("2024-05-02 10:15:30|ANA|")));
    ASSERT_EQ(notices().size(), 3);
    EXPECT_TRUE(body(0).contains(QStringLiteral("Nova data    : 15/05/2024 \n")));

    // Concluded by someone else after the load: neither button writes or queues.
    for (const bool yes : {true, false}) {
        deleteOwned();
        boxes.clear();
        db.exec(QStringLiteral("DELETE FROM GRLAEVML;"));
        orderRows();
        auto* e = openDialog();
        // The dialog has loaded an open request and still offers both buttons when this change
        // arrives, so the refusal has to come from a new check at the moment of the press.
        db.exec(QStringLiteral("UPDATE REGALTOC SET DataConclusao = TO_DATE('20240502090000', 'YYYYMMDDHH24MISS'),"
                               " MatriculaCon = 'OUTRO'"));
        click(yes ? e->cmdAlterar : e->cmdExcluir);
        // Two boxes: the first is the refusal by the closing, the second comes from the reload
        // that follows it and finds the request concluded.
        EXPECT_EQ(boxes.texts(),
                  Texts({"Solicitação para OC não cadastrada ou encerrada. Verifique e corrija", "Solicitação concluída."}))
            << yes;
        EXPECT_EQ(instalment(), QStringLiteral("20240501|20240501")) << yes;
        EXPECT_EQ(header().left(2), QStringLiteral("07")) << yes;
        // OUTRO's name and time are still there and the observation still has length 0, so the
        // later press has not overwritten the earlier conclusion.
        EXPECT_EQ(conclusion(), QStringLiteral("2024-05-02 09:00:00|OUTRO|0|")) << yes;
        EXPECT_EQ(notices(), QStringList()) << yes;
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, AClosedOrderOffersNaoOnlyWhichLeavesTheOrderAndNotifiesThePlanner)
{
    db.exec(QStringLiteral("UPDATE SUPAOCCD SET AOCCD_DATA_FECHA = '20240430'"));
    for (const bool byEnter : {false, true}) {
        // Only the request and the queue are reset between the passes. "&Não" does not change the
        // order or its instalment, so these need no repair.
        db.exec(QStringLiteral("DELETE FROM GRLAEVML; UPDATE REGALTOC SET DataConclusao = NULL, MatriculaCon = ''"));
        boxes.clear();
        auto* d = openDialog();
        EXPECT_EQ(boxes.texts(), Texts({"OC encerrada. Solicitação só permitira encerramento"})) << byEnter;
        EXPECT_EQ(enabledButtons(d), Texts({"cmdEmail", "cmdExcluir", "cmdFim", "cmdLimpar"})) << byEnter;
        EXPECT_TRUE(d->cmdExcluir->hasFocus()) << byEnter;
        EXPECT_EQ(d->lblComentario->text(),
                  QStringLiteral("Confirmar encerramento de solicitação sem alteração da OC."));
        boxes.clear();
        if (byEnter) {
            // Enter in "Observação" goes to "&Não", and Enter there closes.
            d->txtDescricao->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(d->txtDescricao, QStringLiteral("Sem prazo"));
            QTest::keyClick(d->txtDescricao, Qt::Key_Return);
            EXPECT_TRUE(d->cmdExcluir->hasFocus());
            EXPECT_EQ(d->txtDescricao->text(), QStringLiteral("Sem prazo"));
            QTest::keyClick(d->cmdExcluir, Qt::Key_Return);
            QCoreApplication::processEvents();
        } else {
            click(d->cmdExcluir);
        }
        EXPECT_EQ(instalment(), QStringLiteral("20240501|20240501")) << byEnter;
        // The names as the ERP's CHAR(15) keeps them, padded.
        EXPECT_EQ(header(), QStringLiteral("07|PEDRO|20240405|20240406|DIRETOR|1515")) << byEnter;
        EXPECT_TRUE(conclusion().startsWith(QStringLiteral("2024-05-02 10:15:30|ANA|1000|"))) << byEnter;
        // One notice, to the planner alone: the contractual date has not changed, so the buyer and
        // the supplier get nothing.
        EXPECT_EQ(notices(), QStringList(QStringLiteral("paulo.siqueira@horizonte.com.br|PAULO|") + kSubjectNo))
            << byEnter;
        // A closed order: the load read neither the item nor the quantity.
        EXPECT_TRUE(body().contains(QStringLiteral("\nItem: - \nQuantidade:  \n"))) << body().toStdString();
        EXPECT_EQ(boxes.texts(), Texts({"Solicitação concluída."})) << byEnter;
        deleteOwned();
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, TheNewDateIsCheckedAndFTwoOpensTheCalendarOnlyThere)
{
    auto* d = openDialog();
    struct Case {
        const char* typed;
        const char* message;
    };
    // In turn: no date, a day that February does not have, today itself (the date has to be later,
    // not equal), and 18/05/2024, a Saturday. Each case fails on one rule only, so the message
    // shows which check answered.
    const Case cases[] = {
        {"", "Data inválida. Corrija e tente novamente."},
        {"31022024", "Data inválida. Corrija e tente novamente."},
        {"02052024", "Data deverá ser maior a hoje. Corrija e tente novamente."},
        {"18052024", "Data improdutiva. Corrija e tente novamente."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        d->txtNovaData->setFocus();
        d->txtNovaData->setText(QLatin1String(c.typed));
        // Enter in the field runs the same check as "&Sim" does below, and each of the two shows
        // its message once.
        QTest::keyClick(d->txtNovaData, Qt::Key_Return);
        EXPECT_EQ(boxes.texts(), QStringList(QString::fromUtf8(c.message))) << c.typed;
        // "&Sim" refuses it as well and writes nothing.
        boxes.clear();
        click(d->cmdAlterar);
        EXPECT_EQ(boxes.texts(), QStringList(QString::fromUtf8(c.message))) << c.typed;
        EXPECT_EQ(instalment(), QStringLiteral("20240501|20240501"));
        EXPECT_TRUE(d->cmdLimpar->isEnabled());
    }
    // Issued on 01/04: a date before it is refused; a six-digit date takes its century.
    db.exec(QStringLiteral("UPDATE SUPAOCCD SET AOCCD_DATA_EMISSAO = '20240520'"));
    // The issue date was changed behind the dialog, so "&Limpar" loads the order again before the
    // next date is typed.
    click(d->cmdLimpar);
    boxes.clear();
    d->txtNovaData->setFocus();
    // 15/05/2024 is later than today and a working day, so the only rule it breaks is the issue
    // date, set to 20/05 above. The field is expanded to eight digits even though the date is
    // refused.
    d->txtNovaData->setText(QStringLiteral("150524"));
    QTest::keyClick(d->txtNovaData, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), Texts({"Data deverá ser maior a emissão da Ordem de Compra. Corrija e tente novamente."}));
    EXPECT_EQ(d->txtNovaData->clipText(), QStringLiteral("15052024"));
    EXPECT_EQ(ends, 0);
}

// The notices are secondary to the closing: with nobody to write from or to, the request is still
// concluded and the queue simply stays empty.
TEST_F(Closing, NoticesFollowTheAddressesThereAre)
{
    // A user without an address closes without notices.
    db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_EMAIL = '%1' WHERE AMATR_MATRICULA = 'ANA'").arg(QString(50, u' ')));
    auto* d = openDialog();
    click(d->cmdAlterar);
    EXPECT_TRUE(conclusion().startsWith(QStringLiteral("2024-05-02 10:15:30|ANA|")));
    EXPECT_EQ(notices(), QStringList());
    deleteOwned();

    // A planner without an address, "&Não": the closing goes, no notice.
    db.exec(QStringLiteral("DELETE FROM GRLAEVML; UPDATE REGALTOC SET DataConclusao = NULL, MatriculaCon = '',"
                           " Planejador = '03'"));
    boxes.clear();
    d = openDialog();
    click(d->cmdExcluir);
    EXPECT_TRUE(conclusion().startsWith(QStringLiteral("2024-05-02 10:15:30|ANA|")));
    EXPECT_EQ(notices(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, ASupplierListLongerThanItsColumnIsRefusedWithAWordAndTheOtherNoticesGo)
{
    QStringList many;
    // Six addresses of 52 characters each (40 letters plus "@acos.com.br") make 312 characters
    // before any separator, well over the limit of 250 for the list.
    for (int i = 4; i <= 9; ++i)
        many << QStringLiteral("('F', '00015', 'ORDEM-COMPRA-%1', '%2@acos.com.br')")
                    .arg(i)
                    .arg(QString(40, QChar(u'a' + i)));
    db.exec(QStringLiteral("INSERT INTO SUPAMAIL (AMAIL_TIPO, AMAIL_CODIGO, AMAIL_IDENTIFICA, AMAIL_E_MAIL_WWW) VALUES ") +
            many.join(u','));
    auto* d = openDialog();
    click(d->cmdAlterar);
    EXPECT_EQ(instalment(), QStringLiteral("20240514|20240514"));
    EXPECT_TRUE(conclusion().startsWith(QStringLiteral("2024-05-02 10:15:30|ANA|")));
    // The supplier's notice is dropped as a whole; the list is not cut to fit. The planner's and
    // the buyer's go out as usual, and the closing itself stands.
    EXPECT_EQ(notices(), QStringList({QStringLiteral("paulo.siqueira@horizonte.com.br|PAULO|") + kSubjectYes,
                                      QStringLiteral("carla.araujo@horizonte.com.br|CARLA|") + kSubjectYes}));
    EXPECT_EQ(boxes.texts(),
              Texts({"Lista de e-mails excede 250 caracteres, verifique e corrija", "Solicitação concluída."}));
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, ALockOnTheClosingWritesNothingAndTheDialogGoesOn)
{
    auto* d = openDialog();
    {
        // Lives only for the length of the click, so the closing meets the lock and the checks
        // after the block read the tables without it.
        OtherUser other(db);
        click(d->cmdAlterar);
    }
    // One box only. The reload after the failed closing adds none, because it finds the request
    // still open.
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(instalment(), QStringLiteral("20240501|20240501"));
    EXPECT_EQ(conclusion(), QStringLiteral("NULL||0|"));
    EXPECT_EQ(notices(), QStringList());
    // Reloaded: still open, both buttons back.
    EXPECT_EQ(enabledButtons(d), Texts({"cmdAlterar", "cmdEmail", "cmdExcluir", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, TheLoadWarnsAboutWhatItCannotFindAndKeepsTheReloadPending)
{
    // Concluded already: both buttons stay off; "&Email" still works.
    db.exec(QStringLiteral("UPDATE REGALTOC SET DataConclusao = TO_DATE('20240430110000', 'YYYYMMDDHH24MISS'), MatriculaCon = 'X'"));
    auto* d = openDialog();
    EXPECT_EQ(boxes.texts(), Texts({"Solicitação concluída."}));
    EXPECT_EQ(enabledButtons(d), Texts({"cmdEmail", "cmdFim", "cmdLimpar"}));
    EXPECT_TRUE(d->reloadPending());
    // "&Limpar" getting the focus again loads again.
    boxes.clear();
    // The focus has to leave "&Limpar" first, since it is the gain of focus that triggers a
    // pending reload. The box, cleared just before, appearing again is the proof that the load ran
    // a second time.
    d->cmdFim->setFocus(Qt::TabFocusReason);
    d->cmdLimpar->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.texts(), Texts({"Solicitação concluída."}));
    deleteOwned();

    struct Case {
        const char* name;
        const char* fixture;
        QStringList messages;
        QStringList buttons;
    };
    // A missing order or instalment only brings a warning and leaves both buttons on; "&Sim" makes
    // its own check when pressed. A closed instalment takes "&Sim" away, and a missing request
    // takes away both.
    const std::vector<Case> cases = {
        {"no request", "DELETE FROM REGALTOC",
         Texts({"Solicitação para OC não cadastrada ou encerrada. Verifique e corrija"}),
         Texts({"cmdEmail", "cmdFim", "cmdLimpar"})},
        {"no order", "DELETE FROM SUPAOCCD",
         Texts({"OC não cadastrada. Verifique e corrija"}),
         Texts({"cmdAlterar", "cmdEmail", "cmdExcluir", "cmdFim", "cmdLimpar"})},
        {"no instalment", "DELETE FROM SUPAOCPC",
         Texts({"Parcela da OC não cadastrada. Verifique e corrija"}),
         Texts({"cmdAlterar", "cmdEmail", "cmdExcluir", "cmdFim", "cmdLimpar"})},
        {"closed instalment", "UPDATE SUPAOCPC SET AOCPC_DATA_FECH = '20240430'",
         Texts({"Parcela da OC encerrada. Solicitação só permitira encerramento"}),
         Texts({"cmdEmail", "cmdExcluir", "cmdFim", "cmdLimpar"})},
    };
    for (const Case& c : cases) {
        // Brings back the rows that the previous case deleted or changed, so each case starts from
        // an open request on an open order.
        orderRows();
        db.exec(QString::fromLatin1(c.fixture));
        boxes.clear();
        auto* e = openDialog();
        EXPECT_EQ(boxes.texts(), c.messages) << c.name;
        EXPECT_EQ(enabledButtons(e), c.buttons) << c.name;
        deleteOwned();
    }
    EXPECT_EQ(ends, 0);
}

// A buyer opens a request whose order instalment is closed: the dialog loads under the
// box "Parcela da OC encerrada...". "&Voltar" pressed behind the box, by a screen reader
// (which reaches it where the mouse cannot) or by a click, does nothing: the dialog is
// not closed, nor freed, under the box that its own load opened; the box answered, the
// dialog stands as loaded and "&Voltar" closes it.
TEST_F(Closing, VoltarReachedBehindTheBoxOfItsLoadDoesNothing)
{
    db.exec(QStringLiteral("UPDATE SUPAOCPC SET AOCPC_DATA_FECH = '20240430'"));
    for (const char* way : {"screen reader", "click"}) {
        SCOPED_TRACE(way);
        bool pressed = false;
        // Real message boxes are used here, because the press has to happen while the box is open
        // over the dialog. The function runs at that moment, before the box is answered.
        RealBoxes real([&](QMessageBox*) {
            frmCeiQxBxsAtu* behind = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<frmCeiQxBxsAtu*>(w))
                    behind = d;
            // A failure here leaves only this function, not the test. The flag then stays false,
            // and the wait further down runs out and reports it.
            ASSERT_TRUE(behind);
            if (QLatin1String(way) == QLatin1String("click"))
                behind->cmdFim->click();
            else
                PressAccessibly(behind->cmdFim);
            pressed = true;
        });
        // The dialog as the list opens it; its load shows the box before it is active.
        list = showOwned(new ListStandIn);
        ChangeRequestHandOff h;
        h.caller = list;
        h.PChaveRel = QStringLiteral("N");
        h.SChaveRel = QStringLiteral("0000000100");
        h.TChaveRel = h.QChaveRel = h.VChaveRel = h.UChaveRel = QStringLiteral("01");
        h.RChaveRel = QStringLiteral("20240501");
        list->setEnabled(false);
        QPointer<frmCeiQxBxsAtu> d = new frmCeiQxBxsAtu(h);
        d->show();
        d->activateWindow();
        // Waits for both things, the press made and the box gone, because the dialog can be judged
        // only after its load has returned.
        EXPECT_TRUE(QTest::qWaitFor([&] { return pressed && !QApplication::activeModalWidget(); }, 10000));
        EXPECT_TRUE(pressed);
        EXPECT_EQ(real.texts(), Texts({"Parcela da OC encerrada. Solicitação só permitira encerramento"}));
        // A dialog closed by the press would be waiting for its deferred deletion. Carrying that
        // out now turns the pointer to null if it was closed, instead of letting it look alive for
        // a while.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(enabledButtons(d), Texts({"cmdEmail", "cmdExcluir", "cmdFim", "cmdLimpar"}));
        d->cmdFim->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(d);
        // Does nothing when "&Voltar" has freed the dialog, as the pointer is null then. If the
        // check above failed, it removes the dialog before the next pass.
        delete d.data();
        deleteOwned();
    }
    EXPECT_EQ(ends, 0);
}

// The order is changed after the load, while "&Sim" is still enabled. The refusal therefore comes
// from the closing's own check, and its wording differs in part from the messages of the load.
TEST_F(Closing, SimRefusesAMissingOrClosedOrderWithoutWriting)
{
    struct Case {
        const char* change;
        const char* message;
    };
    const Case cases[] = {
        {"DELETE FROM SUPAOCPC", "OC ou parcela não cadastradas. Solicitação só permitira encerramento"},
        {"UPDATE SUPAOCCD SET AOCCD_DATA_FECHA = '20240502'", "OC encerrada. Solicitação só permitira encerramento"},
        {"UPDATE SUPAOCPC SET AOCPC_DATA_FECH = '20240502'",
         "Parcela encerrada. Solicitação só permitira encerramento"},
    };
    for (const Case& c : cases) {
        auto* d = openDialog();
        db.exec(QString::fromLatin1(c.change));
        boxes.clear();
        click(d->cmdAlterar);
        EXPECT_EQ(boxes.texts(), QStringList(QString::fromUtf8(c.message))) << c.change;
        EXPECT_EQ(conclusion(), QStringLiteral("NULL||0|")) << c.change;
        EXPECT_EQ(notices(), QStringList()) << c.change;
        EXPECT_TRUE(d->cmdLimpar->isEnabled());
        deleteOwned();
        // Undoes whichever of the three changes was made: the order is opened again and the
        // instalment replaced by a new, open row, so the next case starts with a dialog that
        // offers "&Sim".
        db.exec(QStringLiteral("DELETE FROM SUPAOCPC; UPDATE SUPAOCCD SET AOCCD_DATA_FECHA = '00000000';"
                               "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC,"
                               " AOCPC_LINHA_OC, AOCPC_PARCELA, AOCPC_DATA_PREV, AOCPC_DATA_CONT, AOCPC_QNT_ENC)"
                               " VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01', '20240501', '20240501', 10)"));
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, EmailOpensTheComposeWindowForTheSupplierAndItsClosingEnablesTheDialog)
{
    auto* d = openDialog();
    click(d->cmdEmail);
    auto* compose = shownWindow<frmMovQxEn>();
    ASSERT_NE(compose, nullptr);
    // Shows later that closing the compose window frees it and does not merely hide it.
    QPointer<frmMovQxEn> guard(compose);
    // The dialog waits for the mail disabled, its controls not greyed.
    EXPECT_FALSE(d->isEnabled());
    // While disabled, the button text has the same colour as when active, so the dialog looks
    // unchanged although it accepts no input.
    EXPECT_EQ(d->cmdFim->palette().color(QPalette::Disabled, QPalette::ButtonText),
              d->cmdFim->palette().color(QPalette::Active, QPalette::ButtonText));
    EXPECT_EQ(compose->txtPara->text(), QStringLiteral("compras@acos.com.br;vendas@acos.com.br"));
    EXPECT_EQ(compose->xParamTela->text(), QStringLiteral("frmCeiQxBxsAtu"));
    click(compose->cmdFim);
    EXPECT_TRUE(guard.isNull());
    EXPECT_TRUE(d->isEnabled());

    // A supplier without purchasing addresses: the message, nothing opens.
    db.exec(QStringLiteral("UPDATE SUPAOCCD SET AOCCD_FORN = '00016'"));
    boxes.clear();
    // The dialog has not been opened again since the supplier was changed, so the addresses are
    // looked up at the press and not kept from the load.
    click(d->cmdEmail);
    EXPECT_EQ(boxes.texts(), Texts({"Fornecedor não possui email cadastrado, verifique e corrija"}));
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    EXPECT_TRUE(d->isEnabled());
    EXPECT_EQ(ends, 0);
}

TEST_F(Closing, TheListOpensTheDialogAndVoltarBringsItBack)
{
    RegisterChangeRequestClosing([](const ChangeRequestHandOff& h) { return new frmCeiQxBxsAtu(h); });
    // The registration outlives the test, so it is cleared by a guard. That also works when one of
    // the ASSERT lines below leaves the test early.
    const auto unregister = qScopeGuard([] { RegisterChangeRequestClosing({}); });
    auto* s = showOwned(new frmCeiQxBxs);
    QCoreApplication::processEvents();
    ASSERT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    click(s->cmdConsultar);
    ASSERT_EQ(s->grdconsulta->textMatrix(1, 3), QStringLiteral("0000000100"));
    // Opens the dialog the way the buyer does, from the row of the order, so this test also covers
    // the values the list hands over. The other tests fill them in by hand.
    DoubleClickCell(*s->grdconsulta, 1, 3);
    QCoreApplication::processEvents();
    auto* d = shownWindow<frmCeiQxBxsAtu>();
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(d->txtOC->text(), QStringLiteral("0000000100"));
    EXPECT_EQ(d->txtNovaData->clipText(), QStringLiteral("14052024"));
    click(d->cmdFim);
    EXPECT_TRUE(s->isEnabled());
    // Besides enabling the list again, the dialog leaves the word "Voltar" in this field of the
    // list, and the focus lands on the list's own "cmdFim".
    EXPECT_EQ(s->QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
    EXPECT_EQ(ends, 0);
}

}  // namespace
