// "Procedências com Permissão para geração de OP" as the planner uses it: a procedência
// typed or chosen and checked, its permission included, changed and deleted, the list
// of the unit's permissions, navigation around them, and writes that meet a lock.
#include "stockparams/ui/frmGemQXPro.h"

#include "PermissionsFixture.h"
#include "dialogs/ui/frmGridAll.h"
#include "stockparams/PlanningPermissions.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Seeds one unit with the permissions B, F and X, where X has no row among the five procedências,
// plus one row of another unit and one of another company. The expected lists, navigation steps
// and joined key strings below are spelled out from these five rows, so a row added here changes
// many of them.
class Procedencias : public PermissionsFixture {
protected:
    // The base set-up has to run first, because the inserts count on the tables being there.
    void SetUp() override
    {
        PermissionsFixture::SetUp();
        // Codes are stored padded: the unit to 8 characters, the observation to 30 and the user to
        // 15. The dates of B and F are such that text order and date order disagree: "10/01/2025"
        // is the greater text but the earlier day.
        db.exec(QStringLiteral(
            "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO) VALUES "
            " ('B', 'Beneficiado'), ('C', 'Comprado'), ('F', 'Fabricado'), ('I', 'Importado'), ('M', 'Montado');"
            "INSERT INTO PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA, DESCRICAO, DATAATUAL, CODIGOMATRICULA) "
            "VALUES "
            " ('01', 'MATRIZ  ', 'F', 'Linha de montagem 1           ', TO_DATE('10012025','DDMMYYYY'), "
            "  'PAULO          '),"
            " ('01', 'MATRIZ  ', 'B', 'Pintura e zincagem            ', TO_DATE('05022025','DDMMYYYY'), "
            "  'ANA            '),"
            // A permission whose procedência the ERP no longer knows is not listed.
            " ('01', 'MATRIZ  ', 'X', 'Procedência extinta           ', TO_DATE('01032025','DDMMYYYY'), "
            "  'PAULO          '),"
            // Another unit and another company are never shown nor touched.
            " ('01', 'FILIAL  ', 'C', 'Filial                        ', TO_DATE('01032025','DDMMYYYY'), "
            "  'PAULO          '),"
            " ('02', 'MATRIZ  ', 'I', 'Outra empresa                 ', TO_DATE('01032025','DDMMYYYY'), "
            "  'PAULO          ')"));
    }

    // The unit's permission of a procedência as "observation|user|stored today", or "".
    QString permission(const QString& key)
    {
        // The observation comes back with its padding, so a test can tell that 30 characters were
        // stored, while the user is trimmed. The unit is given as 'MATRIZ' against a stored
        // 'MATRIZ  ', which matches only where trailing blanks do not count in a comparison. A row
        // without a date yields 0, since a null does not satisfy the WHEN.
        return db.scalar(QStringLiteral("SELECT DESCRICAO || '|' || TRIM(CODIGOMATRICULA) || '|' || "
                                        "CASE WHEN DATAATUAL = %1 THEN 1 ELSE 0 END FROM PROCGERAOP WHERE CODIGOEMP = '01' AND "
                                        "CODIGOUNIDADE = 'MATRIZ' AND PROCEDENCIA = '%2'")
                             .arg(todayLiteral(), key));
    }
    QString allowedKeys()
    {
        // Reads the whole table, so a write that strays into another unit or company changes the
        // result too. The seed alone gives 01FILIALC, 01MATRIZB, 01MATRIZF, 01MATRIZX and
        // 02MATRIZI, joined without a separator.
        return db.rows(QStringLiteral("SELECT CODIGOEMP || TRIM(CODIGOUNIDADE) || PROCEDENCIA FROM PROCGERAOP "
                                      "ORDER BY CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA"))
            .join(QString());
    }
    // A key typed into the emptied key box, then Enter.
    static void enterKey(frmGemQXPro* s, const QString& key)
    {
        click(s->txtCodigo);
        // Without this the new key would be joined to one left in the box by an earlier check.
        s->txtCodigo->clear();
        typeAndEnter(s->txtCodigo, key);
    }
    static void typeObservation(frmGemQXPro* s, const QString& text)
    {
        click(s->txtDescricao);
        // The old text is selected and removed with the Delete key, so the box sees the change as
        // a user's edit and not as a text set from code.
        s->txtDescricao->selectAll();
        QTest::keyClick(s->txtDescricao, Qt::Key_Delete);
        QTest::keyClicks(s->txtDescricao, text);
    }
};

TEST_F(Procedencias, OpensFromTheMenuWithTheUnitsPermissionsListedAndFimUnticksIt)
{
    auto* s = openFromMenu<frmGemQXPro>(QStringLiteral("mnuGemQXPro"));
    // The test stops here when the menu opened no screen, since the pointer is used from the next
    // lines on.
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(menuItem(QStringLiteral("mnuGemQXPro"))->isChecked());
    EXPECT_TRUE(s->windowTitle().startsWith(
        QStringLiteral("Procedências com Permissão para geração de OP - ANA (HORIZONTE) - ")))
        << s->windowTitle().toStdString();
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmGemQXPro"));
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Sigla da Procedência. F2 - Consulta Procedências. F3 - "
                                                       "Consulta Procedências com Permissão para geração de OP"));
    // The helper reports the buttons in sorted order, so expected lists must be sorted as well.
    // The texts are button names, which is why the member cmdProximo appears as "cmdPróximo".
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));

    FlexGrid& g = *s->grdconsulta;
    EXPECT_TRUE(g.isVisible());
    // Three rows are the titles, B and F. X drops out for want of a description, the other two for
    // their unit or company.
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    QStringList titles;
    for (int c = 0; c < 5; ++c)
        titles << g.textMatrix(0, c);
    EXPECT_EQ(titles, Texts({"Procedência", "Descrição", "Observação", "Ult. Atualização", ""}));
    // Each inner list is one column read downwards, with the rows in key order. The sixth column
    // repeats the date as year, month and day, so that its text order is also its date order:
    // "20250110" comes before "20250205".
    const QList<QStringList> columns = {Texts({"B", "F"}),
                                        Texts({"Beneficiado", "Fabricado"}),
                                        Texts({"Pintura e zincagem", "Linha de montagem 1"}),
                                        Texts({"05/02/2025", "10/01/2025"}),
                                        Texts({"ANA", "PAULO"}),
                                        Texts({"20250205", "20250110"})};
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(Column(g, c), columns[c]) << c;
    // The date key is there for sorting and stays out of sight by having no width.
    EXPECT_EQ(g.colWidth(5), 0);

    // The pointer s is not used after this click, because the window leaves the main window's
    // area.
    click(s->cmdFim);
    EXPECT_FALSE(menuItem(QStringLiteral("mnuGemQXPro"))->isChecked());
    EXPECT_TRUE(MainWindow()->area()->subWindowList().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(Procedencias, TheKeyCheckTellsMissingUnknownNewAndAllowedProcedenciasApart)
{
    auto* s = open<frmGemQXPro>();
    // A case with a message expects a refusal, one without expects the key to be accepted; buttons
    // names what is enabled beyond the four navigation buttons. A blank counts as no key at all,
    // "f" is not taken for "F", and an apostrophe has to come back as an unknown code and not
    // upset the lookup. C has a description but no permission in this unit, F has both.
    const struct {
        const char* typed;
        const char* message;  // nullptr: accepted
        const char* name;
        const char* observation;
        QStringList buttons;
    } cases[] = {
        {"", "Código de Procedência inválido, verifique e corrija", "", "", {}},
        {" ", "Código de Procedência inválido, verifique e corrija", "", "", {}},
        {"X", "Código de Procedência não cadastrado, verifique e corrija", "", "", {}},
        {"f", "Código de Procedência não cadastrado, verifique e corrija", "", "", {}},
        {"'", "Código de Procedência não cadastrado, verifique e corrija", "", "", {}},
        {"C", nullptr, "Comprado", "", {QStringLiteral("cmdIncluir")}},
        {"F", nullptr, "Fabricado", "Linha de montagem 1",
         {QStringLiteral("cmdAlterar"), QStringLiteral("cmdExcluir")}},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so that the comparison with a one-element list also proves that a
        // single message was shown.
        boxes.clear();
        // Puts the screen back to key entry. A new code keeps whatever observation is already
        // shown, so text from an earlier case would otherwise fail the empty observation expected
        // for C.
        click(s->cmdLimpar);
        enterKey(s, QString::fromUtf8(c.typed));
        const QStringList nav = Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"});
        QStringList expected = nav + c.buttons;
        // For C the list becomes cmdAnterior, cmdFim, cmdIncluir, cmdLimpar, cmdPróximo. Unsorted,
        // cmdIncluir would stand at the end and the comparison would fail.
        expected.sort();
        EXPECT_EQ(enabledButtons(s), expected) << c.typed;
        EXPECT_EQ(s->lblDescProcedencia->text(), QString::fromUtf8(c.name)) << c.typed;
        EXPECT_EQ(s->txtDescricao->text(), QString::fromUtf8(c.observation)) << c.typed;
        if (c.message) {
            EXPECT_EQ(boxes.texts(), Texts({c.message})) << c.typed;
            EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
            EXPECT_TRUE(s->txtCodigo->hasFocus()) << c.typed;
            // The red label marks an accepted key, so a refused one must leave it in its usual
            // colour and keep the focus for another try.
            EXPECT_FALSE(isRed(s->lblCodigo)) << c.typed;
        } else {
            EXPECT_EQ(boxes.texts(), QStringList()) << c.typed;
            // An accepted key hands the focus on to the observation, and the comment line changes
            // with it.
            EXPECT_TRUE(s->txtDescricao->hasFocus()) << c.typed;
            EXPECT_TRUE(isRed(s->lblCodigo)) << c.typed;
            EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Observação da permissão da Procedência"));
        }
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Procedencias, IncludeStoresTheObservationShownWithApostrophesAsBlanksForTheNewKey)
{
    auto* s = open<frmGemQXPro>();
    // F is loaded first to put a stored observation in the box, which the following new key is
    // then expected to leave alone.
    enterKey(s, QStringLiteral("F"));
    ASSERT_EQ(s->txtDescricao->text(), QStringLiteral("Linha de montagem 1"));
    // Another, new code keeps the observation in the box.
    enterKey(s, QStringLiteral("M"));
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("Linha de montagem 1"));
    // Thirteen characters with two apostrophes. Each apostrophe becomes one blank, so the length
    // stays 13 and storing it adds 17 blanks to reach 30.
    typeObservation(s, QStringLiteral("Kit d'O'Brien"));
    // Enter leaves the box for "&Incluir", the one edit button enabled.
    QTest::keyClick(s->txtDescricao, Qt::Key_Return);
    EXPECT_TRUE(s->cmdIncluir->hasFocus());
    // The blanks are visible as soon as the box is left, before anything is saved, so the user
    // sees what will be stored.
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("Kit d O Brien"));
    QTest::keyClick(s->cmdIncluir, Qt::Key_Return);
    // Lets work queued by the key press finish before the table is read.
    QCoreApplication::processEvents();

    // The new row carries the signed-in user and today's date, neither of which was typed.
    EXPECT_EQ(permission(QStringLiteral("M")), QStringLiteral("Kit d O Brien                 |ANA|1"));
    // Back to key entry with the list read again.
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_FALSE(isRed(s->lblCodigo));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));
    EXPECT_EQ(Column(*s->grdconsulta, 0), Texts({"B", "F", "M"}));
    // The list shows the observation without the padding that the table holds.
    EXPECT_EQ(Column(*s->grdconsulta, 2)[2], QStringLiteral("Kit d O Brien"));
    // M has joined between F and X, and the other rows are where they were, the two outside this
    // unit included.
    EXPECT_EQ(allowedKeys(), QStringLiteral("01FILIALC01MATRIZB01MATRIZF01MATRIZM01MATRIZX02MATRIZI"));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(Procedencias, AlterChangesOnlyTheObservationDateAndUserAndDeleteRemovesAtOnce)
{
    auto* s = open<frmGemQXPro>();
    enterKey(s, QStringLiteral("F"));
    // Typed over the observation that the check of F loaded.
    typeObservation(s, QStringLiteral("Linha 2"));
    click(s->cmdAlterar);
    // Seven characters and 23 blanks. The user and the date change along with the text: the seeded
    // row had another user and a day in the past.
    EXPECT_EQ(permission(QStringLiteral("F")), QStringLiteral("Linha 2                       |ANA|1"));
    // The list is read again after the save and keeps its key order, so the changed text is in the
    // second row.
    EXPECT_EQ(Column(*s->grdconsulta, 2), Texts({"Pintura e zincagem", "Linha 2"}));
    EXPECT_EQ(Column(*s->grdconsulta, 4), Texts({"ANA", "ANA"}));

    enterKey(s, QStringLiteral("B"));
    // No question is asked before the row goes: the list of messages is still empty at the end of
    // the test.
    click(s->cmdExcluir);
    // An empty result means that no row is left, since an existing row would at least give the two
    // separators.
    EXPECT_EQ(permission(QStringLiteral("B")), QString());
    EXPECT_EQ(Column(*s->grdconsulta, 0), Texts({"F"}));
    // The boxes keep the deleted row's texts; it reads as new now.
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("B"));
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("Pintura e zincagem"));
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    // Enter on the key still in the box runs the check again. It finds no permission for B this
    // time and offers cmdIncluir in place of cmdAlterar and cmdExcluir.
    QTest::keyClick(s->txtCodigo, Qt::Key_Return);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdIncluir", "cmdLimpar", "cmdPróximo"}));
    // B alone is missing compared with the seed; F was changed in place.
    EXPECT_EQ(allowedKeys(), QStringLiteral("01FILIALC01MATRIZF01MATRIZX02MATRIZI"));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(Procedencias, IncludingAnAllowedProcedenciaWritesNothingAndSaysSo)
{
    auto* s = open<frmGemQXPro>();
    // Allowed by another user after this screen found the code new.
    enterKey(s, QStringLiteral("C"));
    // Makes sure the screen took C for new. Without that the click below would not reach the
    // duplicate case.
    ASSERT_TRUE(s->cmdIncluir->isEnabled());
    // Written behind the screen's back, so its enabled cmdIncluir is now out of date and the
    // include itself has to notice the row. The observation goes in without padding, which is why
    // it is compared that way below.
    db.exec(QStringLiteral("INSERT INTO PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA, DESCRICAO, CODIGOMATRICULA) "
                           "VALUES ('01', 'MATRIZ  ', 'C', 'Do outro usuário', 'BRUNO          ')"));
    typeObservation(s, QStringLiteral("Minha"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), Texts({"Permissão da Procedência já cadastrada, verifique e corrija"}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    // Observation and user are both read back, to show that neither was overwritten by the refused
    // include.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DESCRICAO || TRIM(CODIGOMATRICULA) FROM PROCGERAOP WHERE "
                                       "CODIGOUNIDADE = 'MATRIZ' AND PROCEDENCIA = 'C'")),
              QStringLiteral("Do outro usuárioBRUNO"));
    // The key now reads as allowed: the observation can be changed instead.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdAnterior", "cmdExcluir", "cmdFim", "cmdLimpar", "cmdPróximo"}));

    // A refusal has to end the transaction as well, or the next write would start inside the old
    // one.
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

TEST_F(Procedencias, AWriteThatMeetsAnotherUsersLockChangesNothingAndTheScreenGoesOn)
{
    auto* s = open<frmGemQXPro>();
    enterKey(s, QStringLiteral("C"));
    typeObservation(s, QStringLiteral("Nova"));
    {
        // The other user exists just for this block and is gone at the closing brace, before the
        // table is read back.
        OtherUser other(db);
        click(s->cmdIncluir);
    }
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    // The failed include left no row for C.
    EXPECT_EQ(permission(QStringLiteral("C")), QString());
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    // The screen is back at key entry, as after a save that worked, so the key has to be entered
    // again before another attempt.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}));

    enterKey(s, QStringLiteral("F"));
    {
        OtherUser other(db);
        click(s->cmdExcluir);
    }
    // The messages were not emptied in between: one from the include and one from this delete.
    EXPECT_EQ(boxes.count(), 2);
    // The row is the seeded one down to its user, and the final 0 says that its date was not
    // renewed.
    EXPECT_EQ(permission(QStringLiteral("F")), QStringLiteral("Linha de montagem 1           |PAULO|0"));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);

    // Once the other user is done, the same include goes through.
    enterKey(s, QStringLiteral("C"));
    // Needed again, because the check of F put its own observation in the box and the new code C
    // would keep that one.
    typeObservation(s, QStringLiteral("Nova"));
    click(s->cmdIncluir);
    EXPECT_EQ(permission(QStringLiteral("C")), QStringLiteral("Nova                          |ANA|1"));
}

TEST_F(Procedencias, PreviousAndNextWalkTheAllowedKeysAndWrapAround)
{
    auto* s = open<frmGemQXPro>();
    // Each step starts from the key the step before left in the box, so the order of the rows
    // matters: B, F, X, round to B, then back to X and F.
    const struct {
        bool next;
        const char* key;
        const char* observation;
    } steps[] = {
        {true, "B", "Pintura e zincagem"},   // from an empty box: the lowest
        {true, "F", "Linha de montagem 1"},
        {true, "X", "Procedência extinta"},  // allowed, though the ERP no longer knows it
        {true, "B", "Pintura e zincagem"},   // past the highest: the lowest
        {false, "X", "Procedência extinta"}, // below the lowest: the highest below "Z"
        {false, "F", "Linha de montagem 1"},
    };
    for (const auto& step : steps) {
        boxes.clear();
        // One click both moves to a neighbour and checks the key found, without an Enter.
        click(step.next ? s->cmdProximo : s->cmdAnterior);
        EXPECT_EQ(s->txtCodigo->text(), QLatin1String(step.key));
        EXPECT_EQ(s->txtDescricao->text(), QString::fromUtf8(step.observation));
        // X is found among the permissions, so its observation is shown, but the check that
        // follows finds no description and refuses it.
        if (QLatin1String(step.key) == u"X") {
            EXPECT_EQ(boxes.texts(), Texts({"Código de Procedência não cadastrado, verifique e corrija"}));
        } else {
            EXPECT_EQ(boxes.texts(), QStringList()) << step.key;
            EXPECT_EQ(enabledButtons(s),
                      Texts({"cmdAlterar", "cmdAnterior", "cmdExcluir", "cmdFim", "cmdLimpar", "cmdPróximo"}));
            EXPECT_TRUE(isRed(s->lblCodigo));
            EXPECT_FALSE(s->lblDescProcedencia->text().isEmpty());
        }
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(Procedencias, WithNoAllowedKeyNextLeavesABlankAndPreviousLeavesZ)
{
    // Takes the rows of this unit code in both companies and leaves the C of the other unit, which
    // neither button may find. It runs before the screen opens, so the list is empty from the
    // start.
    db.exec(QStringLiteral("DELETE FROM PROCGERAOP WHERE CODIGOUNIDADE = 'MATRIZ'"));
    auto* s = open<frmGemQXPro>();
    click(s->cmdProximo);
    // The blank key the search stopped at: an empty box.
    EXPECT_EQ(s->txtCodigo->text(), QString());
    EXPECT_EQ(boxes.texts(), Texts({"Código de Procedência inválido, verifique e corrija"}));
    boxes.clear();
    click(s->cmdAnterior);
    // Z is the upper bound that the backward search starts from. It stays in the box when nothing
    // lies below it, and then fails the check as an unknown code.
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("Z"));
    EXPECT_EQ(boxes.texts(), Texts({"Código de Procedência não cadastrado, verifique e corrija"}));
    // An empty list is one empty row, which a double click ignores.
    FlexGrid& g = *s->grdconsulta;
    // The titles and the one empty row.
    ASSERT_EQ(g.rows(), 2);
    DoubleClickCell(g, 1, 0);
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("Z"));
    // Still the message about Z; the double click added none.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(Procedencias, F2ChoosesAProcedenciaWhoseCheckRunsOnce)
{
    auto* s = open<frmGemQXPro>();
    // The handler has to be in place before F2 is pressed, since it checks the dialog and picks
    // from it while the dialog is up.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Procedência"));
        FlexGrid& g = *d.grdconsulta;
        // The dialog offers the five known procedências, with or without a permission.
        EXPECT_EQ(Column(g, 0), Texts({"B", "C", "F", "I", "M"}));
        EXPECT_EQ(Column(g, 1)[4], QStringLiteral("Montado"));
        // Grid row 0 holds the titles, so row 5 is M, the entry at index 4 of the column read
        // above.
        DoubleClickCell(g, 5, 0);
    });
    QTest::keyClick(s->txtCodigo, Qt::Key_F2);
    QCoreApplication::processEvents();
    // A widget has the keyboard focus only in the active window, so the screen must be active
    // again before the focus is checked.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("M"));
    EXPECT_EQ(s->lblDescProcedencia->text(), QStringLiteral("Montado"));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAnterior", "cmdFim", "cmdIncluir", "cmdLimpar", "cmdPróximo"}));
    // One Enter: the check moved the focus to the observation, and no second Enter
    // carried it on to "&Incluir".
    EXPECT_TRUE(s->txtDescricao->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(Procedencias, F3OffersTheAllowedKeysAndAKeyTheErpLostIsRefusedOnce)
{
    auto* s = open<frmGemQXPro>();
    WhenShown<frmGridAll>([](frmGridAll& d) {
        FlexGrid& g = *d.grdconsulta;
        // This dialog reads the permissions and not the descriptions, so X is offered although the
        // main list leaves it out. The observations appear with their padding.
        EXPECT_EQ(Column(g, 0), Texts({"B", "F", "X"}));
        EXPECT_EQ(Column(g, 1), Texts({"Pintura e zincagem            ", "Linha de montagem 1           ",
                                       "Procedência extinta           "}));
        DoubleClickCell(g, 3, 0);
    });
    QTest::keyClick(s->txtCodigo, Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("X"));
    // Exactly one message, so the choice was checked once.
    EXPECT_EQ(boxes.texts(), Texts({"Código de Procedência não cadastrado, verifique e corrija"}));
    // F2 and F3 do nothing on the other controls.
    QTest::keyClick(s->txtDescricao, Qt::Key_F2);
    QTest::keyClick(s->txtDescricao, Qt::Key_F3);
    QCoreApplication::processEvents();
    // A dialog opened by either key would be the active modal widget here.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(Procedencias, TitlesSortWithOneToggleAndADoubleClickChecksTheRowsKey)
{
    auto* s = open<frmGemQXPro>();
    FlexGrid& g = *s->grdconsulta;
    // Read again once the screen stands at its size: the shown columns fill the list
    // but for a margin.
    click(s->cmdLimpar);
    int shown = 0;
    for (int c = 0; c < 5; ++c)
        shown += g.colWidth(c);
    // Column widths are in twips and the widget's width in pixels, hence the conversion. The sixth
    // column is left out of the sum, being hidden.
    EXPECT_EQ(shown, FlexGrid::pixelsToTwips(g.width()) - 400);
    // One toggle serves every title and flips with each click. Text columns sort descending while
    // it is off and ascending while it is on; the date column goes the other way round. The four
    // clicks therefore give text descending, dates descending, dates ascending, text ascending.
    ClickCell(g, 0, 1);  // first click: text descending
    EXPECT_EQ(Column(g, 1), Texts({"Fabricado", "Beneficiado"}));
    ClickCell(g, 0, 3);  // the toggle is on: dates descending
    // Sorted as text, "10/01/2025" would come first in descending order; February ahead of January
    // shows that the date key was used.
    EXPECT_EQ(Column(g, 3), Texts({"05/02/2025", "10/01/2025"}));
    ClickCell(g, 0, 3);
    EXPECT_EQ(Column(g, 3), Texts({"10/01/2025", "05/02/2025"}));
    ClickCell(g, 0, 4);  // on again: text ascending
    EXPECT_EQ(Column(g, 4), Texts({"ANA", "PAULO"}));

    // The toggle is off again, so the text sorts descending and F moves to the first row, which
    // the next double click relies on.
    DoubleClickCell(g, 0, 0);  // the title row: its first click sorts, nothing loads
    EXPECT_EQ(Column(g, 0), Texts({"F", "B"}));
    EXPECT_EQ(s->txtCodigo->text(), QString());
    // The click is on the observation column, yet it is the key of the row that gets loaded.
    DoubleClickCell(g, 1, 2);
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("F"));
    EXPECT_EQ(s->lblDescProcedencia->text(), QStringLiteral("Fabricado"));
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("Linha de montagem 1"));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdAlterar", "cmdAnterior", "cmdExcluir", "cmdFim", "cmdLimpar", "cmdPróximo"}));
    EXPECT_TRUE(s->txtDescricao->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(Procedencias, AListTheGridCannotHoldShowsTheRowsReadAndSaysNotAllIsShown)
{
    auto* s = open<frmGemQXPro>();
    // Twelve cells are six columns by two rows. The titles and B use them up, and F would need 18.
    s->grdconsulta->setMaxCells(6 * 2);  // the titles and one row
    // The list was already read when the screen opened, so the limit takes effect with this second
    // reading.
    click(s->cmdLimpar);
    EXPECT_EQ(boxes.texts(), Texts({"Informação selecionada excede a capacidade da consulta, não será mostrada toda a "
                                    "informação"}));
    EXPECT_EQ(boxes.last().icon(), 0);
    FlexGrid& g = *s->grdconsulta;
    EXPECT_TRUE(g.isVisible());
    // The list must be usable again after the reading was cut short.
    EXPECT_TRUE(g.isEnabled());
    EXPECT_EQ(Column(g, 0), Texts({"B"}));
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_EQ(ends, 0);
}

// The engine's reads: the ERP's description only for a code stored as the key, the
// unit's permission and its neighbours as the fields show them.
TEST_F(Procedencias, TheEngineReadsTheKeyAsStoredAndTheObservationWithoutItsBlanks)
{
    // Turns a missing value into the word "none", which keeps it apart from a value that is there
    // but empty.
    const auto text = [](const std::optional<QString>& t) { return t.value_or(QStringLiteral("none")); };
    // The key has to match exactly: "f" does not find "F", and neither a blank nor the code X has
    // a description.
    const struct {
        const char* key;
        const char* description;
    } lookups[] = {{"F", "Fabricado"}, {"f", "none"}, {"X", "none"}, {" ", "none"}};
    for (const auto& c : lookups) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(text(ReadProcedenciaDescription(SessionDatabase(), QString::fromUtf8(c.key))),
                  QString::fromUtf8(c.description));
    }
    const auto shown = [](const std::optional<ProcedenciaPermission>& p) {
        return p ? p->key + u'|' + p->observation : QStringLiteral("none");
    };
    const QString unit = QStringLiteral("MATRIZ  ");
    EXPECT_EQ(shown(ReadProcedenciaPermission(SessionDatabase(), QStringLiteral("01"), unit, QStringLiteral("F"))),
              QStringLiteral("F|Linha de montagem 1"));
    // The other unit has a permission for C, so finding one here would mean that the unit was
    // ignored.
    EXPECT_EQ(shown(ReadProcedenciaPermission(SessionDatabase(), QStringLiteral("01"), unit, QStringLiteral("C"))),
              QStringLiteral("none"));
    // The read itself does not wrap: below B there is none. Going round to the other end, as the
    // buttons do, takes a further search by the caller.
    const struct {
        const char* key;
        bool previous;
        const char* shown;
    } neighbours[] = {{"B", false, "F|Linha de montagem 1"}, {"F", true, "B|Pintura e zincagem"},
                      {"B", true, "none"}};
    for (const auto& c : neighbours) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(shown(ReadNeighbourProcedencia(SessionDatabase(), QStringLiteral("01"), unit,
                                                 QString::fromUtf8(c.key), c.previous)),
                  QString::fromUtf8(c.shown));
    }
}

}  // namespace
