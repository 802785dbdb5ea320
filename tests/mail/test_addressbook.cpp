// "Catalogo de Endereços" in both variants: the users with an address, the add
// buttons, the sort by a title, F2, and the lists written back into the compose window
// however the book closes.
#include "common/ui/Screen.h"
#include "MailFixture.h"

#include "mail/ui/AddressBook.h"
#include "mail/ui/MailBoxes.h"
#include "mail/ui/frmMovEMLEn.h"
#include "platform/ui/FlexGrid.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CloseWays.h"

#include <QClipboard>
#include <QLabel>
#include <QPushButton>

namespace {

// Reads from row 1 down, so the title row stays out of the result, and trims each cell so that
// padding cannot make a comparison fail. A grid with only its title row gives an empty list.
QStringList column(const FlexGrid& g, int col)
{
    QStringList out;
    for (int r = 1; r < g.rows(); ++r)
        out << g.textMatrix(r, col).trimmed();
    return out;
}

// The compose window for a handed recipient as the book sees it: the sender's address,
// the three lists and "&Enviar".
struct HandedRecipientCaller {
    // Owns the boxes and the button as their Qt parent, so the raw pointers below are valid only
    // as long as this struct lives. The book is handed this window alone, not those pointers, so
    // the object names set in the constructor are what tell the boxes apart.
    Screen window{QStringLiteral("frmMovQxEn")};
    QLineEdit* xUsuario;
    QLineEdit* txtPara;
    QLineEdit* txtCC;
    QLineEdit* txtCCo;
    QPushButton* cmdAlterar;

    explicit HandedRecipientCaller(const QString& sender)
    {
        const auto box = [this](const char* name, int y) {
            auto* b = new QLineEdit(&window);
            b->setObjectName(QString::fromLatin1(name));
            b->move(10, y);
            return b;
        };
        xUsuario = box("xUsuario", 0);
        xUsuario->hide();
        xUsuario->setText(sender);
        txtPara = box("txtPara", 10);
        txtPara->setText(QStringLiteral("fornecedor@externo.com.br"));
        txtCC = box("txtCC", 40);
        // The Cc list starts filled so that the test can see it emptied: after "&Limpar" and
        // "&Voltar" in the book, this text has to be gone.
        txtCC->setText(QStringLiteral("digitado@antes.com.br"));
        txtCCo = box("txtCCo", 70);
        cmdAlterar = new QPushButton(QStringLiteral("&Enviar"), &window);
        cmdAlterar->setObjectName(QStringLiteral("cmdAlterar"));
        cmdAlterar->move(10, 100);
        window.resize(300, 150);
        window.show();
        window.activateWindow();
        // The later check that the button has the focus can only hold in an active window. EXPECT
        // is used because a fatal ASSERT returns from its function, which a constructor does not
        // allow.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

class AddressBooks : public MailFixture {
protected:
    // Finds an open book of the given type among the top-level windows, or returns null, so the
    // same call also proves that the book has closed. Hidden widgets are passed over because a
    // closed window may still exist for a while. A book inside the main window is not top-level;
    // the tests that run there ask ActiveChildWindow() instead.
    template <typename B>
    B* book()
    {
        B* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<B*>(w); b && b->isVisible())
                found = b;
        return found;
    }
    // Selects a user by clicking the address cell. The search starts at row 1 because a click on
    // row 0 sorts the grid. An address that is not listed clicks nothing and reports nothing: the
    // earlier selection stays and the next add button would use it.
    static void selectAddress(AddressBook* b, const QString& address)
    {
        FlexGrid& g = *b->grdconsulta;
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 1).trimmed() == address)
                ClickCell(g, r, 1);
        QCoreApplication::processEvents();
    }
};

TEST_F(AddressBooks, TheGeneralBookFillsTheComposeWindowsThreeListsWhenItCloses)
{
    auto* compose = showOwned(new frmMovEMLEn);
    compose->txtPara->setText(QStringLiteral("digitado@antes.com.br"));
    compose->txtCCo->setText(QStringLiteral("outro@antes.com.br"));
    click(compose->cmdCC);
    auto* b = book<frmMovEMLCx>();
    ASSERT_NE(b, nullptr);
    QCoreApplication::processEvents();
    EXPECT_FALSE(compose->isEnabled());
    // The book starts from the lists typed in the compose window.
    EXPECT_EQ(b->txtPara->text(), QStringLiteral("digitado@antes.com.br"));
    // The book was opened with the Cc button, yet it shows all three lists as they stood; the
    // opener does not decide what is loaded.
    EXPECT_EQ(b->txtCC->text(), QString());
    EXPECT_EQ(b->txtCCo->text(), QStringLiteral("outro@antes.com.br"));
    EXPECT_EQ(b->windowTitle(), QStringLiteral("Catalogo de Endereços"));
    EXPECT_EQ(b->objectName(), QStringLiteral("frmMovEMLCx"));

    FlexGrid& g = *b->grdconsulta;
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Nome"));
    EXPECT_EQ(g.textMatrix(0, 1), QStringLiteral("Endereço"));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    QStringList addresses = column(g, 1);
    // Sorted here because the order of the rows before a title is clicked is not part of what is
    // checked, only which users are listed.
    addresses.sort();
    // Dário has no address and is not listed.
    EXPECT_EQ(addresses, Texts({"ana.avila@horizonte.com.br", "bruno.tavares@horizonte.com.br",
                                "cecilia.moura@horizonte.com.br"}));
    EXPECT_EQ(enabledButtons(b), Texts({"cmdCC", "cmdCCo", "cmdFim", "cmdLimpar", "cmdPara"}));

    // Titles sort the rows, ascending first, then descending.
    ClickCell(g, 0, 0);
    EXPECT_EQ(column(g, 0), Texts({"Ana Lúcia D'Ávila", "Bruno Tavares", "Cecília Moura"}));
    // This is the first click on this title, yet the rows come out descending: the direction turns
    // with each of these two clicks, not separately for each column.
    ClickCell(g, 0, 1);
    EXPECT_EQ(column(g, 1), Texts({"cecilia.moura@horizonte.com.br", "bruno.tavares@horizonte.com.br",
                                   "ana.avila@horizonte.com.br"}));

    // The same address may go in twice.
    selectAddress(b, QStringLiteral("bruno.tavares@horizonte.com.br"));
    click(b->cmdPara);
    click(b->cmdPara);
    selectAddress(b, QStringLiteral("cecilia.moura@horizonte.com.br"));
    click(b->cmdCC);
    EXPECT_EQ(b->txtPara->text(), QStringLiteral("digitado@antes.com.br;bruno.tavares@horizonte.com.br;"
                                                 "bruno.tavares@horizonte.com.br"));
    // An empty list takes the address alone, while a filled one gets ";" first, as in the To list
    // above. Neither ends in a separator.
    EXPECT_EQ(b->txtCC->text(), QStringLiteral("cecilia.moura@horizonte.com.br"));


    // Esc and F1 do nothing; F2 copies only from the grid.
    QApplication::clipboard()->clear();
    QTest::keyClick(b->txtCC, Qt::Key_F2);
    EXPECT_EQ(QApplication::clipboard()->text(), QString());
    QTest::keyClick(b->txtCC, Qt::Key_Escape);
    QTest::keyClick(b->grdconsulta, Qt::Key_F1);
    EXPECT_TRUE(b->isVisible());
    EXPECT_TRUE(started.isEmpty());
    b->grdconsulta->setFocus();
    QTest::keyClick(b->grdconsulta, Qt::Key_F2);
    // The row copied is the one selected last, for the Cc list. Each cell is followed by a tab and
    // the row ends in a carriage return, so two cells give name, tab, address, tab, return.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Cecília Moura\tcecilia.moura@horizonte.com.br\t\r"));

    // The button without a hint stands between controls that have one, so the loop also shows that
    // the label is emptied and does not keep the grid's text.
    for (const auto& [control, hint] : {std::pair<QWidget*, const char*>{b->grdconsulta,
                                          "E-mails de usuários, selecione a coluna para ordenação. F2-Copia seleção"},
                                         {b->cmdPara, ""},
                                         {b->cmdLimpar, "Cancelar a operação em andamento"},
                                         {b->cmdFim, "Terminar a execução do programa"}}) {
        control->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        EXPECT_EQ(b->lblComentario->text(), QString::fromUtf8(hint)) << control->objectName().toStdString();
    }

    // In spite of the hint just read, this button closes only the book; the compose window must
    // come back enabled.
    click(b->cmdFim);
    EXPECT_EQ(book<frmMovEMLCx>(), nullptr);
    EXPECT_TRUE(compose->isEnabled());
    // Each list replaced by the book's, the Bcc list as it was typed.
    EXPECT_EQ(compose->txtPara->text(), QStringLiteral("digitado@antes.com.br;bruno.tavares@horizonte.com.br;"
                                                       "bruno.tavares@horizonte.com.br"));
    EXPECT_EQ(compose->txtCC->text(), QStringLiteral("cecilia.moura@horizonte.com.br"));
    EXPECT_EQ(compose->txtCCo->text(), QStringLiteral("outro@antes.com.br"));
    // The focus goes to the send button, not back to the Cc button that opened the book.
    EXPECT_TRUE(compose->cmdAlterar->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

// The general compose window of the main window's menu, back from its book however the
// book is left ("&Voltar", its frame's close box, a close of its frame): active, the
// book's lists written in, "&Enviar" with the focus and its hint, its buttons as before.
TEST_F(AddressBooks, InTheMainWindowTheComposeWindowComesBackWithEnviarFocused)
{
    auto* compose = openFromMenu<frmMovEMLEn>(QStringLiteral("mnuMovEmlEn"));
    ASSERT_NE(compose, nullptr);
    MainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    compose->txtPara->setText(QStringLiteral("digitado@antes.com.br"));
    // Puts the focus away from "&Enviar" before the first round, so that finding it there
    // afterwards is the work of the return.
    compose->txtAssunto->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Taken before any book is opened; each return below is compared with this same list.
    const QStringList buttons = ReturnedScreenOf(compose).buttons;
    for (CloseWay way : {CloseWay::ScreenClose, CloseWay::CloseBox, CloseWay::FrameClose}) {
        SCOPED_TRACE(CloseWayName(way));
        // The round before left an address here. Without the clearing the book would start with it
        // and add it again, giving the same address twice joined by ";".
        compose->txtCC->clear();
        click(compose->cmdCC);
        QPointer<frmMovEMLCx> b = qobject_cast<frmMovEMLCx*>(ActiveChildWindow());
        ASSERT_TRUE(b);
        selectAddress(b, QStringLiteral("cecilia.moura@horizonte.com.br"));
        click(b->cmdCC);
        if (way == CloseWay::ScreenClose)
            click(b->cmdFim);
        else
            AskToClose(b, way);
        // Carries out the deletions that closing has only posted, so that the null check on the
        // QPointer tells a deleted book from one that is merely hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(b);
        EXPECT_EQ(compose->txtCC->text(), QStringLiteral("cecilia.moura@horizonte.com.br"));
        // The To list was not touched in the book, but it is written back as well, so it has to
        // survive the round trip in every round.
        EXPECT_EQ(compose->txtPara->text(), QStringLiteral("digitado@antes.com.br"));
        EXPECT_EQ(ReturnedScreenOf(compose),
                  (ReturnedScreen{true, QStringLiteral("cmdAlterar"), QStringLiteral("Envia o e-mail"), buttons}));
    }
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

// In the main window, whose menu bar has "&Volta" on the same letter as the book's
// "&Voltar": Alt+V in the book goes back to the compose window, with what was typed and
// what was chosen, and the program runs on.
TEST_F(AddressBooks, InTheMainWindowAltVInTheBookGoesBackToTheComposeWindow)
{
    auto* compose = openFromMenu<frmMovEMLEn>(QStringLiteral("mnuMovEmlEn"));
    ASSERT_NE(compose, nullptr);
    MainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    compose->txtPara->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(compose->txtPara, QStringLiteral("digitado@antes.com.br"));
    click(compose->cmdCC);
    QPointer<frmMovEMLCx> b = qobject_cast<frmMovEMLCx*>(ActiveChildWindow());
    ASSERT_TRUE(b);
    selectAddress(b, QStringLiteral("cecilia.moura@horizonte.com.br"));
    click(b->cmdCC);
    // The key goes to the main window's own handle, not to the book, so it arrives as a real key
    // press would and the menu bar and the book can both claim the letter.
    QTest::keyClick(MainWindow()->windowHandle(), Qt::Key_V, Qt::AltModifier);
    // The wait ends as soon as the book is deleted and fails after two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&b] { return !b; }, 2000));
    EXPECT_EQ(ActiveChildWindow(), compose);
    EXPECT_EQ(compose->txtPara->text(), QStringLiteral("digitado@antes.com.br"));
    EXPECT_EQ(compose->txtCC->text(), QStringLiteral("cecilia.moura@horizonte.com.br"));
    EXPECT_FALSE(MainWindow()->isClosing());
    EXPECT_EQ(started, QList<QStringList>());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(AddressBooks, GoingBackWithoutChoosingKeepsTheAddressesTypedAndLimparEmptiesThem)
{
    auto* compose = showOwned(new frmMovEMLEn);
    const QStringList typed = {QStringLiteral("bruno.tavares@horizonte.com.br;externo@fornecedor.com.br"),
                               QStringLiteral("cecilia.moura@horizonte.com.br"), QStringLiteral("auditoria@grupo.com.br")};
    compose->txtPara->setText(typed[0]);
    // The trailing blanks are left out of the expected values: the book shows the list without
    // them, and that shorter text is what comes back to the compose window.
    compose->txtCC->setText(typed[1] + QStringLiteral("   "));
    compose->txtCCo->setText(typed[2]);
    // Whichever address button opens the book, and whichever way it closes.
    for (QPushButton* opener : {compose->cmdPara, compose->cmdCC, compose->cmdCCo}) {
        SCOPED_TRACE(opener->objectName().toStdString());
        click(opener);
        auto* b = book<frmMovEMLCx>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(QStringList({b->txtPara->text(), b->txtCC->text(), b->txtCCo->text()}), typed);
        if (opener == compose->cmdCC)
            b->close();
        else
            click(b->cmdFim);
        QCoreApplication::processEvents();
        EXPECT_EQ(book<frmMovEMLCx>(), nullptr);
        EXPECT_EQ(QStringList({compose->txtPara->text(), compose->txtCC->text(), compose->txtCCo->text()}), typed);
        EXPECT_TRUE(compose->isEnabled());
    }
    // "&Limpar" in the book is the way to empty them.
    click(compose->cmdPara);
    auto* b = book<frmMovEMLCx>();
    ASSERT_NE(b, nullptr);
    click(b->cmdLimpar);
    click(b->cmdFim);
    // Empty lists are written back too. If the book skipped them as "nothing chosen", the typed
    // addresses would stay here.
    EXPECT_EQ(QStringList({compose->txtPara->text(), compose->txtCC->text(), compose->txtCCo->text()}),
              QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(AddressBooks, AListLongerThanTheBoxTakesFromTheKeyboardGoesBackWholeAndTheSendRefusesIt)
{
    auto* compose = showOwned(new frmMovEMLEn);
    click(compose->cmdPara);
    auto* b = book<frmMovEMLCx>();
    ASSERT_NE(b, nullptr);
    selectAddress(b, QStringLiteral("cecilia.moura@horizonte.com.br"));
    // Nine is the smallest count that passes the limit of 250: each address has 30 characters, so
    // eight with seven separators make 247, and nine with eight make 278.
    for (int i = 0; i < 9; ++i)
        click(b->cmdPara);
    const QString list = QStringList(9, QStringLiteral("cecilia.moura@horizonte.com.br")).join(u';');  // 278
    EXPECT_EQ(b->txtPara->text(), list);
    // Closed by its close box: the same writing back.
    b->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(compose->txtPara->text(), list);

    // Subject and body are filled in so that the length of the list is the only thing left for the
    // send to refuse.
    compose->txtAssunto->setText(QStringLiteral("Assunto"));
    compose->txtMensagem->setText(QStringLiteral("Texto"));
    click(compose->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Lista de e-mails excede 250 caracteres, verifique e corrija"}));
    EXPECT_EQ(compose->txtPara->text(), list);
    EXPECT_EQ(mailCount(), 0);
}

TEST_F(AddressBooks, TheHandedRecipientsBookKeepsCcAndBccOnlyAndWritesThemBack)
{
    // The sender is padded to 50 characters, 26 of address and 24 blanks. The book must still take
    // this as an address, while 50 blanks alone count as none.
    HandedRecipientCaller caller(PadRight(QStringLiteral("ana.avila@horizonte.com.br"), 50));
    auto* b = new frmMovQxCx(&caller.window);
    ShowChildWindow(b);
    ASSERT_TRUE(QTest::qWaitForWindowActive(b));
    QCoreApplication::processEvents();
    EXPECT_FALSE(caller.window.isEnabled());
    EXPECT_EQ(b->objectName(), QStringLiteral("frmMovQxCx"));
    // In this variant the To button and box are null, so code that works on either book through
    // AddressBook has to check them before use.
    EXPECT_EQ(b->cmdPara, nullptr);
    EXPECT_EQ(b->txtPara, nullptr);
    EXPECT_EQ(enabledButtons(b), Texts({"cmdCC", "cmdCCo", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(b->grdconsulta->fixedCols(), 0);
    // One title row and the three users with an address. The sender is among them and can be
    // chosen, as happens further down.
    EXPECT_EQ(b->grdconsulta->rows(), 4);
    b->grdconsulta->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(b->lblComentario->text(), QStringLiteral("E-mails de usuários, selecione a coluna para ordenação."));
    // F2 is not handled here.
    QApplication::clipboard()->clear();
    QTest::keyClick(b->grdconsulta, Qt::Key_F2);
    EXPECT_EQ(QApplication::clipboard()->text(), QString());

    selectAddress(b, QStringLiteral("bruno.tavares@horizonte.com.br"));
    click(b->cmdCCo);
    click(b->cmdLimpar);
    EXPECT_EQ(b->txtCCo->text(), QString());
    // No row is selected again after "&Limpar": it empties the lists but leaves the grid's
    // selection, so this click adds the same user once more.
    click(b->cmdCCo);
    selectAddress(b, QStringLiteral("ana.avila@horizonte.com.br"));
    click(b->cmdCCo);
    click(b->cmdFim);
    EXPECT_TRUE(caller.window.isEnabled());
    EXPECT_EQ(caller.txtPara->text(), QStringLiteral("fornecedor@externo.com.br"));
    // The text the caller started with was loaded into the book and emptied there by "&Limpar";
    // closing wrote the empty list over it.
    EXPECT_EQ(caller.txtCC->text(), QString());
    EXPECT_EQ(caller.txtCCo->text(), QStringLiteral("bruno.tavares@horizonte.com.br;ana.avila@horizonte.com.br"));
    EXPECT_TRUE(caller.cmdAlterar->hasFocus());
}

TEST_F(AddressBooks, ASenderWithoutAnAddressOrNoUserWithOneShowsSemContatos)
{
    for (int round = 0; round < 2; ++round) {
        // Round 0 has a blank sender while other users still have addresses; round 1 has a proper
        // sender but nobody to list. The update must wait for round 1, or both reasons would hold
        // at once in round 0 and neither would be tested alone.
        if (round == 1)
            db.exec(QStringLiteral("UPDATE GRLAMATR SET AMATR_EMAIL = ''"));
        HandedRecipientCaller caller(round == 0 ? QString(50, u' ') : QStringLiteral("ana.avila@horizonte.com.br"));
        auto* b = new frmMovQxCx(&caller.window);
        ShowChildWindow(b);
        QCoreApplication::processEvents();
        // The title row and one row that holds only the message.
        EXPECT_EQ(b->grdconsulta->rows(), 2) << round;
        EXPECT_EQ(b->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem Contatos")) << round;
        EXPECT_EQ(b->grdconsulta->textMatrix(1, 1), QString()) << round;
        // The add buttons are off, so the message row cannot be put into a list as if it were an
        // address.
        EXPECT_EQ(enabledButtons(b), Texts({"cmdFim", "cmdLimpar"})) << round;
        click(b->cmdFim);
        EXPECT_TRUE(caller.window.isEnabled());
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(AddressBooks, TheComposeWindowClosedWhileItsBookIsOpenIsNotWrittenInto)
{
    auto* compose = new frmMovEMLEn;
    showOwned(compose);
    click(compose->cmdCCo);
    auto* b = book<frmMovEMLCx>();
    ASSERT_NE(b, nullptr);
    QPointer<AddressBook> guard(b);
    // The book must outlive this: it is still closed through its pointer on the next line, so it
    // cannot be a child of the compose window. When it closes, its caller is already gone and
    // there is nothing to write the lists into.
    delete compose;
    b->close();
    QCoreApplication::processEvents();
    // The book still has to be deleted on closing, even with no caller to return to.
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(ends, 0);
}

}  // namespace
