// "Permissão para Status de Pedidos" as the planner uses it: a planning function
// chosen, its statuses ticked and saved, the list of the unit's rows, navigation
// around the functions, and saves that meet another user's lock.
#include "stockparams/ui/frmGemQXPSt.h"

#include "PermissionsFixture.h"
#include "platform/DbSession.h"
#include "platform/ui/Clipboard.h"
#include "stockparams/PlanningPermissions.h"
#include "tests/support/TestServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

namespace {

// Seeds one unit with two functions: ESTQV with the statuses blank and L, and SPEDV with L alone.
// CONSP has a row in another unit but none here, so it serves as the new function in these tests.
class StatusPermissions : public PermissionsFixture {
protected:
    void SetUp() override
    {
        PermissionsFixture::SetUp();
        // Five rows in all, three of them in the unit under test. A later test compares the
        // table's row count with 5 to show that refused input wrote nothing.
        db.exec(QStringLiteral(
            "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, DATAATUAL, "
            "CODIGOMATRICULA) VALUES "
            " ('01', 'MATRIZ  ', 'PED', 'ESTQV', ' ', TO_DATE('10012025','DDMMYYYY'), 'PAULO          '),"
            " ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'L', TO_DATE('10012025','DDMMYYYY'), 'PAULO          '),"
            " ('01', 'MATRIZ  ', 'PED', 'SPEDV', 'L', TO_DATE('05022025','DDMMYYYY'), 'ANA            '),"
            // Another unit and another company are never shown nor touched.
            " ('01', 'FILIAL  ', 'PED', 'CONSP', 'S', TO_DATE('01032025','DDMMYYYY'), 'PAULO          '),"
            " ('02', 'MATRIZ  ', 'PED', 'ESTQV', 'S', TO_DATE('01032025','DDMMYYYY'), 'PAULO          ')"));
    }

    // The unit's statuses of a function, in order, as "' '", "L", "S".
    QString statuses(const QString& function)
    {
        // The quotes keep a blank status visible and apart from no rows at all: one blank row
        // gives "' '", no row gives an empty string.
        QStringList quoted;
        for (const QString& status :
             db.rows(QStringLiteral("SELECT STATUS FROM PermStatusQX WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ' "
                                    "AND DOCUMENTO = 'PED' AND FUNCAO = '%1' ORDER BY STATUS")
                         .arg(function)))
            quoted << u'\'' + status + u'\'';
        return quoted.join(u',');
    }
    QString otherUnitsRows()
    {
        // The condition is the exact opposite of the unit under test, so any change elsewhere
        // shows up. The seed gives 01FILIALCONSPS and 02MATRIZESTQVS.
        return db.rows(QStringLiteral("SELECT CODIGOEMP || TRIM(CODIGOUNIDADE) || FUNCAO || STATUS "
                                      "FROM PermStatusQX WHERE NOT (CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ') "
                                      "ORDER BY CODIGOEMP, CODIGOUNIDADE, FUNCAO, STATUS"))
            .join(u',');
    }
    static QList<bool> ticks(frmGemQXPSt* s)
    {
        // The boxes stand for the statuses blank, L and S, in this order.
        return {s->chkStatus[0]->isChecked(), s->chkStatus[1]->isChecked(), s->chkStatus[2]->isChecked()};
    }
    // The function chosen from the list, then Enter.
    static void choose(frmGemQXPSt* s, int index)
    {
        click(s->txtFuncao->lineEdit());
        // Index 0 is CONSP, 1 is ESTQV and 2 is SPEDV. Tests rely on the Enter that follows to
        // have the choice checked, so picking an entry is not enough by itself.
        s->txtFuncao->setCurrentIndex(index);
        QTest::keyClick(s->txtFuncao, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
};

TEST_F(StatusPermissions, OpensFromTheMenuWithTheUnitsRowsListedAndFimUnticksIt)
{
    auto* s = openFromMenu<frmGemQXPSt>(QStringLiteral("mnuGemQXPSt"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(menuItem(QStringLiteral("mnuGemQXPSt"))->isChecked());
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Permissão para Status de Pedidos - ANA (HORIZONTE) - ")))
        << s->windowTitle().toStdString();
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmGemQXPSt"));
    EXPECT_TRUE(s->txtFuncao->hasFocus());
    EXPECT_EQ(s->txtFuncao->currentText(), QString());
    // With no function chosen yet, the three boxes start out ticked.
    EXPECT_EQ(ticks(s), (QList<bool>{true, true, true}));
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Selecione a função do aplicativo."));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));

    FlexGrid& g = *s->grdconsulta;
    EXPECT_TRUE(g.isVisible());
    // The titles and one row per stored status, so ESTQV takes two rows.
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.cols(), 6);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    // The two hidden columns are left out here; their contents are compared below.
    EXPECT_EQ((QStringList{g.textMatrix(0, 0), g.textMatrix(0, 1), g.textMatrix(0, 2), g.textMatrix(0, 3)}),
              Texts({"Função", "Status", "Ult. Atualização", ""}));
    // "Novo" is a blank status; the hidden columns hold the date key and the list index.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Column(g, c),
                  (QList<QStringList>{Texts({"Estoque Virtual", "Estoque Virtual", "Seleção de Produtos em Pedidos"}),
                                      Texts({" ", "L", "L"}), Texts({"10/01/2025", "10/01/2025", "05/02/2025"}),
                                      Texts({"PAULO", "PAULO", "ANA"}), Texts({"20250110", "20250110", "20250205"}),
                                      Texts({"1", "1", "2"})})[c])
            << c;
    // Hidden by having no width, though still readable as text and usable for sorting.
    EXPECT_EQ(g.colWidth(4), 0);
    EXPECT_EQ(g.colWidth(5), 0);

    // From here on s is not used, because the window leaves the main window's area.
    click(s->cmdFim);
    EXPECT_FALSE(menuItem(QStringLiteral("mnuGemQXPSt"))->isChecked());
    EXPECT_TRUE(MainWindow()->area()->subWindowList().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(StatusPermissions, IncludeWritesTheTickedStatusesOfANewFunctionWithTheDateAndUser)
{
    auto* s = open<frmGemQXPSt>();
    // Typed, as the list text.
    click(s->txtFuncao->lineEdit());
    // Typing the full text of the entry is accepted just as picking it from the list is.
    typeAndEnter(s->txtFuncao, QStringLiteral("Consumo Previsto"));
    // With no box ticked nothing is written and nothing said.
    for (QCheckBox* box : s->chkStatus)
        click(box);
    // With the three boxes cleared by the loop above there is nothing to insert, and the save ends
    // without a word.
    click(s->cmdIncluir);
    EXPECT_EQ(statuses(QStringLiteral("CONSP")), QString());
    EXPECT_EQ(boxes.count(), 0);
    // A second round of clicks ticks the three boxes again for the include that follows.
    for (QCheckBox* box : s->chkStatus)
        click(box);
    // The function is chosen afresh, so the label and the buttons checked next are those of a new
    // check.
    choose(s, 0);
    EXPECT_TRUE(isRed(s->lblFuncao));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdIncluir", "cmdLimpar", "cmdPróximo"}));
    EXPECT_TRUE(s->chkStatus[0]->hasFocus());
    // A function without rows keeps the boxes as they were: all ticked after loading.
    EXPECT_EQ(ticks(s), (QList<bool>{true, true, true}));

    click(s->cmdIncluir);
    // One click wrote three rows, one for each ticked box.
    EXPECT_EQ(statuses(QStringLiteral("CONSP")), QStringLiteral("' ','L','S'"));
    // Counts only rows with today's date and the signed-in user, so 3 means that each new row
    // carries both.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PermStatusQX WHERE FUNCAO = 'CONSP' AND CODIGOUNIDADE = "
                                       "'MATRIZ' AND DATAATUAL = %1 AND CODIGOMATRICULA = 'ANA            '")
                            .arg(todayLiteral())),
              QStringLiteral("3"));
    // Back to choosing a function, the list showing the new rows.
    EXPECT_TRUE(s->txtFuncao->hasFocus());
    EXPECT_FALSE(isRed(s->lblFuncao));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));
    // CONSP sorts ahead of ESTQV and SPEDV, so its three statuses lead the list, followed by blank
    // and L of ESTQV and L of SPEDV.
    EXPECT_EQ(Column(*s->grdconsulta, 1), Texts({" ", "L", "S", " ", "L", "L"}));
    // The day is asked of the session's database and not of the local clock, so the comparison
    // uses the same source as the rest of the session.
    EXPECT_EQ(Column(*s->grdconsulta, 2)[0], GetServerNow(SessionDatabase(), DbDialect).toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(otherUnitsRows(), QStringLiteral("01FILIALCONSPS,02MATRIZESTQVS"));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(StatusPermissions, AlterReplacesTheFunctionsStatusesAndNoBoxLeavesNone)
{
    auto* s = open<frmGemQXPSt>();
    choose(s, 1);
    // The boxes now follow the stored rows: blank and L are there, S is not.
    EXPECT_EQ(ticks(s), (QList<bool>{true, true, false}));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));

    // Two clicks turn ticked, ticked, clear into clear, ticked, ticked, which is L and S.
    click(s->chkStatus[0]);
    click(s->chkStatus[2]);
    click(s->cmdAlterar);
    EXPECT_EQ(statuses(QStringLiteral("ESTQV")), QStringLiteral("'L','S'"));
    // L was stored before with an older date and another user. A count of 2 shows that it was
    // written anew along with S and not left as it was.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PermStatusQX WHERE FUNCAO = 'ESTQV' AND CODIGOEMP = '01' "
                                       "AND CODIGOUNIDADE = 'MATRIZ' AND DATAATUAL = %1 AND CODIGOMATRICULA = 'ANA'")
                            .arg(todayLiteral())),
              QStringLiteral("2"));
    // The other function of the same unit keeps its row.
    EXPECT_EQ(statuses(QStringLiteral("SPEDV")), QStringLiteral("'L'"));

    choose(s, 1);
    EXPECT_EQ(ticks(s), (QList<bool>{false, true, true}));
    // Set directly and not clicked, so the boxes end up clear whatever they held before.
    for (QCheckBox* box : s->chkStatus)
        box->setChecked(false);
    // Unlike an include without ticks, this one does change the table: the old rows are removed
    // and none takes their place.
    click(s->cmdAlterar);
    EXPECT_EQ(statuses(QStringLiteral("ESTQV")), QString());
    // A function without rows considers no status: it is new again.
    choose(s, 1);
    // The check finds no rows any more, so cmdIncluir is offered and cmdAlterar is not.
    EXPECT_TRUE(s->cmdIncluir->isEnabled());
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(otherUnitsRows(), QStringLiteral("01FILIALCONSPS,02MATRIZESTQVS"));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(StatusPermissions, AnAlterThatMeetsALockPartWayKeepsTheEarlierStatusesAndCanBeRepeated)
{
    // The third status's insert has to write where another connection holds a lock:
    // the delete and the first inserts have already run when it fails. The lock is on
    // a table of its own, so that nothing else meets it: on the file an attached
    // database another connection writes in, on the server a table another
    // connection locks.
    QTemporaryDir lockDir;
    // Declared after the temporary directory and so destroyed before it: the connection lets go of
    // the file before the directory is removed.
    Schema::Database other;
    // Just one of the two connections is used, depending on where the tests run. Both play the
    // other user who holds the lock.
    std::unique_ptr<DbConnection> otherOnServer;
    // The statement the trigger runs in either setup. It is what has to wait for the lock, since
    // the save itself does not name this table.
    const QString addLockedRow = QStringLiteral("INSERT INTO TRAVA (X) VALUES (1)");
    if (db.onServer()) {
        db.exec(QStringLiteral("CREATE TABLE TRAVA (X INTEGER)"));
        // Fires for the status S alone. With L and S ticked, the old rows are deleted, L goes in,
        // and then S sets off the insert that meets the lock.
        db.afterEachRow(QStringLiteral("PERMSTATUS_TRAVA"), QStringLiteral("INSERT"), QStringLiteral("PermStatusQX"),
                        addLockedRow, QStringLiteral("NEW.STATUS = 'S'"));
        otherOnServer = std::make_unique<DbConnection>();
        // A connection of its own is needed, because a session is not held up by its own lock.
        otherOnServer->open(TestServer::fixtureConnectString(db.serverDatabase()));
        // The table lock lasts as long as this transaction, which is ended further down once the
        // failure has been checked.
        otherOnServer->beginTrans();
        otherOnServer->execute(QStringLiteral("LOCK TABLE TRAVA IN EXCLUSIVE MODE"));
    } else {
        const QString lockPath = lockDir.filePath(QStringLiteral("trava.db"));
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(lockPath.toUtf8().constData(), &handle), SQLITE_OK);
        // Hands the raw handle to its owner at once, so it is released even if a later step ends
        // the test.
        other.reset(handle);
        // The table is created and committed here, before the screen's session attaches the file
        // and before the lock is taken.
        Schema::exec(other.get(), QStringLiteral("CREATE TABLE TRAVA (X INTEGER);"));
        // Attached to the session that the screen writes with, so that its trigger can reach the
        // table in the second file.
        SessionDatabase().execute(QStringLiteral("ATTACH DATABASE '%1' AS trava").arg(lockPath));
        // It has to be a temporary trigger: in SQLite an ordinary one cannot write to a table of
        // another attached database.
        SessionDatabase().execute(QStringLiteral("CREATE TEMP TRIGGER PERMSTATUS_TRAVA AFTER INSERT ON main.PermStatusQX "
                                                 "WHEN NEW.STATUS = 'S' BEGIN %1; END")
                                      .arg(addLockedRow));
        // IMMEDIATE takes the write lock on this file at once. The main database stays free, so
        // the delete and the insert of L are not held up.
        Schema::exec(other.get(), QStringLiteral("BEGIN IMMEDIATE; INSERT INTO TRAVA (X) VALUES (0);"));
    }

    auto* s = open<frmGemQXPSt>();
    choose(s, 1);
    // Shows that opening and checking are not affected by the lock; the save is the first step to
    // meet it.
    ASSERT_TRUE(s->cmdAlterar->isEnabled());
    click(s->chkStatus[0]);
    click(s->chkStatus[2]);  // "L" and "S"
    click(s->cmdAlterar);

    // Asserted, because the last message is read on the next line and there has to be one.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário"));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_FALSE(SessionDatabase().inTransaction());
    // The blank status is back, so the delete was undone together with the insert of L.
    EXPECT_EQ(statuses(QStringLiteral("ESTQV")), QStringLiteral("' ','L'"));
    // The rows still have their old date and user. Had they been written again and not restored,
    // both would differ.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PermStatusQX WHERE FUNCAO = 'ESTQV' AND CODIGOEMP = '01' "
                                       "AND DATAATUAL = TO_DATE('10012025','DDMMYYYY') AND CODIGOMATRICULA = 'PAULO'")),
              QStringLiteral("2"));
    // The screen goes on as after a save.
    EXPECT_TRUE(s->txtFuncao->hasFocus());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));
    EXPECT_EQ(ends, 0);

    // Once the other user is done, the same change goes through.
    if (otherOnServer)
        otherOnServer->commitTrans();
    else
        Schema::exec(other.get(), QStringLiteral("COMMIT;"));
    // After the failure the screen is back at choosing a function. The check reads blank and L
    // from the table again, so the same two clicks lead to L and S once more.
    choose(s, 1);
    click(s->chkStatus[0]);
    click(s->chkStatus[2]);
    click(s->cmdAlterar);
    EXPECT_EQ(statuses(QStringLiteral("ESTQV")), QStringLiteral("'L','S'"));
    // Still the one message from the failed save.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(StatusPermissions, IncludeOfAFunctionThatGotRowsMeanwhileWritesNothing)
{
    auto* s = open<frmGemQXPSt>();
    choose(s, 0);
    // Confirms that the screen took the function for new before the other user's row arrives.
    ASSERT_TRUE(s->cmdIncluir->isEnabled());
    // Inserted past the screen, which goes on offering cmdIncluir although the function now has a
    // row.
    db.exec(QStringLiteral("INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, "
                           "CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', 'PED', 'CONSP', 'L', 'BRUNO          ')"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), Texts({"Permissão para status da função já cadastrada, verifique e corrija"}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    // The three ticked boxes were not added to the other user's L: the include is refused as a
    // whole.
    EXPECT_EQ(statuses(QStringLiteral("CONSP")), QStringLiteral("'L'"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT CODIGOMATRICULA FROM PermStatusQX WHERE FUNCAO = 'CONSP' AND "
                                       "CODIGOUNIDADE = 'MATRIZ'")),
              QStringLiteral("BRUNO          "));
    // The function now reads as one that has rows.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));
    // The refused save must not leave its transaction open for the next one.
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

TEST_F(StatusPermissions, PreviousAndNextWalkTheFunctionsWithRowsAndWrapAround)
{
    auto* s = open<frmGemQXPSt>();
    // The buttons belong to the open screen, so the steps can be listed only once it exists.
    struct Step {
        QPushButton* button;
        const char* shown;
        QList<bool> ticks;
    };
    // Each step goes on from the function shown by the one before. CONSP is passed over because
    // its row belongs to another unit.
    const Step steps[] = {
        {s->cmdProximo, "Estoque Virtual", {true, true, false}},                // the lowest from nothing chosen
        {s->cmdProximo, "Seleção de Produtos em Pedidos", {false, true, false}},
        {s->cmdProximo, "Estoque Virtual", {true, true, false}},                // past the highest: the lowest
        {s->cmdAnterior, "Seleção de Produtos em Pedidos", {false, true, false}},  // below the lowest: the highest
        {s->cmdAnterior, "Estoque Virtual", {true, true, false}},
    };
    for (const Step& step : steps) {
        click(step.button);
        EXPECT_EQ(s->txtFuncao->currentText(), QString::fromUtf8(step.shown));
        // The ticks are replaced and not added to: after ESTQV with blank and L, SPEDV shows L
        // alone.
        EXPECT_EQ(ticks(s), step.ticks) << step.shown;
        // The check ran in validation mode: the buttons follow the function shown.
        EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));
        EXPECT_TRUE(isRed(s->lblFuncao));
    }
    // What is shown is what "&Alterar" changes.
    click(s->chkStatus[0]);
    click(s->cmdAlterar);
    EXPECT_EQ(statuses(QStringLiteral("ESTQV")), QStringLiteral("'L'"));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(StatusPermissions, WithOneFunctionBothWaysShowItAndWithNoneNothingChanges)
{
    // Leaves ESTQV as the one function of this unit with rows.
    db.exec(QStringLiteral("DELETE FROM PermStatusQX WHERE FUNCAO = 'SPEDV'"));
    auto* s = open<frmGemQXPSt>();
    click(s->cmdAnterior);
    EXPECT_EQ(s->txtFuncao->currentText(), QStringLiteral("Estoque Virtual"));
    // Nothing lies below the only function, so the search goes round to the highest, which is the
    // same one.
    click(s->cmdAnterior);
    EXPECT_EQ(s->txtFuncao->currentText(), QStringLiteral("Estoque Virtual"));
    click(s->cmdProximo);
    EXPECT_EQ(s->txtFuncao->currentText(), QStringLiteral("Estoque Virtual"));

    // Empties the table for every unit, so neither direction has anything to find.
    db.exec(QStringLiteral("DELETE FROM PermStatusQX"));
    click(s->cmdLimpar);
    // Clearing the middle box gives a pattern that differs from the usual three ticks, so a reset
    // or a reload would be noticed below.
    click(s->chkStatus[1]);
    click(s->cmdProximo);
    // This is the entry that cmdLimpar left in place. The search changes neither it nor the ticks,
    // but the function is still checked and, having no rows, can be included.
    EXPECT_EQ(s->txtFuncao->currentText(), QStringLiteral("Consumo Previsto"));
    EXPECT_EQ(ticks(s), (QList<bool>{true, false, true}));
    EXPECT_TRUE(s->cmdIncluir->isEnabled());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(StatusPermissions, AFunctionThatIsNoListEntryOrEmptyIsRefused)
{
    auto* s = open<frmGemQXPSt>();
    // Blanks alone count as no entry. Part of an entry is not completed, and a text in other
    // letter case is not matched.
    const struct {
        const char* typed;
        const char* message;
    } cases[] = {
        {"", "Função deverá ser informada"},
        {"   ", "Função deverá ser informada"},
        {"Estoque", "Função inválida, verifique e corrija"},
        {"estoque virtual", "Função inválida, verifique e corrija"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        click(s->txtFuncao->lineEdit());
        // The text of the case before is removed with keys, as a user would do it, before the next
        // one is typed.
        s->txtFuncao->lineEdit()->selectAll();
        QTest::keyClick(s->txtFuncao, Qt::Key_Delete);
        typeAndEnter(s->txtFuncao, QString::fromUtf8(c.typed));
        // The messages are emptied for each case, so this also proves that a single one was shown.
        EXPECT_EQ(boxes.texts(), Texts({c.message})) << c.typed;
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        EXPECT_TRUE(s->txtFuncao->hasFocus());
        EXPECT_FALSE(isRed(s->lblFuncao));
        EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"})) << c.typed;
    }
    // The seeded rows and no others.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM PermStatusQX")), QStringLiteral("5"));
}

TEST_F(StatusPermissions, TitlesSortWithOneToggleAndADoubleClickLoadsTheRowsFunction)
{
    // Gives the list a third function and a date that tells the two orders apart: "20/12/2024" is
    // the greatest of the texts but the earliest day.
    db.exec(QStringLiteral("INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, DATAATUAL, "
                           "CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', 'PED', 'CONSP', 'S', "
                           "TO_DATE('20122024','DDMMYYYY'), 'CARLA          ')"));
    auto* s = open<frmGemQXPSt>();
    FlexGrid& g = *s->grdconsulta;
    // Read again once the screen stands at its size: the shown columns fill the list
    // but for a margin.
    click(s->cmdLimpar);
    // The four visible columns share the grid's width, turned from pixels into twips to match the
    // column widths, less 400.
    EXPECT_EQ(g.colWidth(0) + g.colWidth(1) + g.colWidth(2) + g.colWidth(3), FlexGrid::pixelsToTwips(g.width()) - 400);
    // One toggle is shared by the titles and flips with each click. Text sorts descending while it
    // is off and ascending while it is on, dates the other way round.
    ClickCell(g, 0, 0);  // first click: text descending
    EXPECT_EQ(Column(g, 0), Texts({"Seleção de Produtos em Pedidos", "Estoque Virtual", "Estoque Virtual",
                                   "Consumo Previsto"}));
    ClickCell(g, 0, 2);  // the toggle is on: dates descending
    // Sorted as text, 20/12/2024 would head this list; it comes last because the hidden date key
    // is compared.
    EXPECT_EQ(Column(g, 2), Texts({"05/02/2025", "10/01/2025", "10/01/2025", "20/12/2024"}));
    ClickCell(g, 0, 2);
    EXPECT_EQ(Column(g, 2), Texts({"20/12/2024", "10/01/2025", "10/01/2025", "05/02/2025"}));
    ClickCell(g, 0, 3);  // on again: text ascending
    EXPECT_EQ(Column(g, 3), Texts({"ANA", "CARLA", "PAULO", "PAULO"}));

    // F2 in the grid copies the selection; F2 anywhere else does nothing.
    ClickCell(g, 1, 0);
    QTest::keyClick(&g, Qt::Key_F2);
    // The copied cell is followed by a tab and the row by a carriage return, even for a single
    // cell.
    EXPECT_EQ(Clipboard::text(), QStringLiteral("Seleção de Produtos em Pedidos\t\r"));
    // Emptied first, so that text found afterwards could only come from the second F2.
    Clipboard::setText(QString());
    QTest::keyClick(s->txtFuncao, Qt::Key_F2);
    EXPECT_EQ(Clipboard::text(), QString());

    DoubleClickCell(g, 0, 1);  // the title row: its first click sorts, nothing loads
    // The toggle is off for this fifth title click, so the statuses run S, L, L, blank.
    EXPECT_EQ(Column(g, 1), Texts({"S", "L", "L", " "}));
    EXPECT_EQ(s->txtFuncao->currentText(), QStringLiteral("Consumo Previsto"));  // as "&Limpar" left it
    EXPECT_EQ(ticks(s), (QList<bool>{true, true, true}));
    // Row 2 is the first of the two rows with L. Equal texts keep the order of the sort before, so
    // SPEDV stands ahead of ESTQV here.
    DoubleClickCell(g, 2, 1);
    EXPECT_EQ(s->txtFuncao->currentText(), QStringLiteral("Seleção de Produtos em Pedidos"));
    EXPECT_EQ(ticks(s), (QList<bool>{false, true, false}));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));
    EXPECT_TRUE(s->chkStatus[0]->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(StatusPermissions, AnEmptyListHasOneEmptyRowThatADoubleClickIgnores)
{
    // Removes the rows with this unit code in both companies; the other unit's row stays and must
    // not fill the list.
    db.exec(QStringLiteral("DELETE FROM PermStatusQX WHERE CODIGOUNIDADE = 'MATRIZ'"));
    auto* s = open<frmGemQXPSt>();
    FlexGrid& g = *s->grdconsulta;
    // The titles and one row without content.
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(Column(g, 0), Texts({""}));
    DoubleClickCell(g, 1, 0);
    EXPECT_EQ(s->txtFuncao->currentText(), QString());
    EXPECT_EQ(boxes.count(), 0);
}

// The engine's read of a function: its rows' statuses while the key stays the same,
// the unit given however padded; the neighbours of a code, nothing past either end.
TEST_F(StatusPermissions, AFunctionsRowsAreReadWhileTheirKeyStaysTheSame)
{
    // Joins document, function and quoted statuses into one text, in the order they were read, so
    // order is compared as well. A missing function gives "none".
    const auto shown = [](const std::optional<StatusFunction>& f) {
        if (!f)
            return QStringLiteral("none");
        QStringList quoted;
        for (const QString& s : f->statuses)
            quoted << u'\'' + s + u'\'';
        return f->document + u'|' + f->function + u'|' + quoted.join(u',');
    };
    // The unit is passed both padded and bare and has to match the padded one stored. CONSP is
    // found in one unit and not in the other.
    const struct {
        const char* unit;
        const char* function;
        const char* shown;
    } reads[] = {
        {"MATRIZ  ", "ESTQV", "PED|ESTQV|' ','L'"},
        {"MATRIZ", "SPEDV", "PED|SPEDV|'L'"},
        {"MATRIZ  ", "CONSP", "none"},
        {"FILIAL  ", "CONSP", "PED|CONSP|'S'"},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.function);
        EXPECT_EQ(shown(ReadStatusFunction(SessionDatabase(), QStringLiteral("01"), QString::fromUtf8(c.unit),
                                           QString::fromUtf8(c.function))),
                  QString::fromUtf8(c.shown));
    }
    // The starting code need not have rows: CONSP has none in this unit and still leads on to
    // ESTQV. Past either end the result is "none", so wrapping round is left to the caller.
    const struct {
        const char* code;
        bool previous;
        const char* shown;
    } neighbours[] = {
        {"CONSP", false, "PED|ESTQV|' ','L'"},
        {"ESTQV", false, "PED|SPEDV|'L'"},
        {"SPEDV", false, "none"},
        {"SPEDV", true, "PED|ESTQV|'L',' '"},  // nearest first: the statuses too
        {"ESTQV", true, "none"},
    };
    for (const auto& c : neighbours) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(shown(ReadNeighbourStatusFunction(SessionDatabase(), QStringLiteral("01"),
                                                    QStringLiteral("MATRIZ  "), QString::fromUtf8(c.code),
                                                    c.previous)),
                  QString::fromUtf8(c.shown));
    }
}

// A save replaces the function's rows in one write; with no box ticked and nothing to
// replace it writes nothing at all.
TEST_F(StatusPermissions, ASaveWritesTheTickedStatusesOrNothing)
{
    const QString unit = QStringLiteral("MATRIZ  ");
    // Padded to the 15 characters in which users are stored.
    const QString user = QStringLiteral("ANA").leftJustified(15);
    // The cases build on one another in a single database. CONSP without statuses leaves no row,
    // so the next case can still insert it as new. ESTQV goes from blank and L to S alone, and
    // SPEDV with an empty list loses its L.
    const struct {
        const char* function;
        QStringList statuses;
        bool replace;
        const char* after;
    } cases[] = {
        {"CONSP", {}, false, ""},
        {"CONSP", {QStringLiteral(" "), QStringLiteral("S")}, false, "' ','S'"},
        {"ESTQV", {QStringLiteral("S")}, true, "'S'"},
        {"SPEDV", {}, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.function);
        // Called without a screen, so nothing but the arguments decides what is written.
        SaveStatusFunction(SessionDatabase(), QStringLiteral("01"), unit, user, kSalesOrderDocument,
                           QString::fromUtf8(c.function), c.statuses, DbDialect, c.replace);
        EXPECT_EQ(statuses(QString::fromUtf8(c.function)), QString::fromUtf8(c.after));
        // Holds for the case that writes nothing too: a save must not leave a transaction behind.
        EXPECT_FALSE(SessionDatabase().inTransaction());
    }
    EXPECT_EQ(otherUnitsRows(), QStringLiteral("01FILIALCONSPS,02MATRIZESTQVS"));
}

}  // namespace
