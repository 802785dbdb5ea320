// "Códigos de Funções do Sistema" as the administrator uses it: a code typed or chosen
// and checked, the catalogue row included, changed and deleted, the walk around the
// codes, the list with its menu headings, and the faults it must not have.
#include "admin/ui/frmTabQXFun.h"

#include "AdminFixture.h"
#include "common/ErrorText.h"
#include "tests/support/RefusedWrites.h"
#include "tests/support/SecondCopy.h"
#include "admin/FunctionCatalog.h"
#include "dialogs/ui/frmGridAll.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Runs the function-code screen the way its user does and then calls the catalogue functions under
// it directly. Enter on a code, or choosing one from the list or the F2 dialog, looks it up and
// decides which edit buttons go on: include for a new code, change and delete for a catalogued
// one. After a write the focus is back in the code field and the list shows the table as it now
// is. Some tests change the table behind the screen between check and write, since the write must
// notice. The table itself is read through row() and codes(), independently of the screen.
class FunctionCatalog : public AdminFixture {
protected:
    // Codes are stored padded to 8 characters but the other texts are not, so a row later written
    // by the screen can be told from a seeded one by its padding. Code 23 is used by BRUNO in
    // company 02 while ANA runs the screen, and 421 alone is in another module.
    void SetUp() override
    {
        AdminFixture::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES "
            " ('1       ', '1-. &Tabelas', 'mnuTabQX', 'ERPQX'),"
            " ('11      ', '1.1-. &Utilitários', 'mnuTabQXUtl', 'ERPQX'),"
            " ('111     ', '1.1.1-. Funções', 'mnuTabQXFun', 'ERPQX'),"
            " ('12      ', '1.2-. Parâmetros para Impressão', 'mnuTabQXImp', 'ERPQX'),"
            " ('23      ', '2.3-. Cobertura de Estoque', 'mnuGemQXCob', 'ERPQX'),"
            " ('421     ', '4.2.1-. Estatísticas de Compras', 'mnuCeiQXEst', 'OUTRO');"
            // Code 23 is used in another company by another user.
            "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO) VALUES "
            " ('02', 'BRUNO', '23', 'Cobertura')"));
    }

    // The catalogue row of a code as "DESCRICAO|NOME|MODULO", or "".
    QString row(const QString& code)
    {
        return db.scalar(QStringLiteral("SELECT DESCRICAO || '|' || NOME || '|' || MODULO FROM ERPQXMENUSEL "
                                        "WHERE FUNCAO = '%1'")
                             .arg(code));
    }
    QString codes()
    {
        return db.rows(QStringLiteral("SELECT TRIM(FUNCAO) FROM ERPQXMENUSEL ORDER BY FUNCAO")).join(u',');
    }
    // These buttons stay on when no code has been checked; comparing enabledButtons with this list
    // shows that the edit buttons are all off.
    static QStringList nav() { return Texts({"cmdAnterior", "cmdFim", "cmdLimpar", "cmdPróximo"}); }
    static void typeInto(QLineEdit* field, const QString& text) { type(field, text); }
};

TEST_F(FunctionCatalog, OpensFromTheMenuWithTheNoteAndTheCatalogueListedHeadingsUnderlined)
{
    auto* s = openFromMenu<frmTabQXFun>(QStringLiteral("mnuTabQXFun"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(menuItem(QStringLiteral("mnuTabQXFun"))->isEnabled());
    EXPECT_TRUE(menuItem(QStringLiteral("mnuTabQXFun"))->isChecked());
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Códigos de Funções do Sistema - ANA (Metalúrgica Hor) - ")))
        << s->windowTitle().toStdString();
    EXPECT_EQ(ActiveProgram, QStringLiteral("frmTabQXFun"));
    EXPECT_EQ(s->lblNota->text(),
              QStringLiteral("As informações desta tabela podem ser incluídas automaticamente pela opção \"Incluir/"
                             "Atualizar Funções\" na opção do menu \"? - Sobre\".  Deverá ser executado módulo a "
                             "módulo."));
    EXPECT_TRUE(isRed(s->lblNota));
    EXPECT_TRUE(s->lblNota->font().bold());
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Código de Função do Sistema. F2 - Consulta Funções"));
    EXPECT_EQ(enabledButtons(s), nav());

    FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    QStringList titles;
    for (int c = 0; c < g.cols(); ++c)
        titles << g.textMatrix(0, c);
    EXPECT_EQ(titles, Texts({"Função", "Descrição", "Nome", "Módulo"}));
    EXPECT_EQ(Column(g, 0), Texts({"1       ", "11      ", "111     ", "12      ", "23      ", "421     "}));
    // The ampersand is dropped in the list, while the description field still shows it as stored.
    EXPECT_EQ(Column(g, 1), Texts({"1-. Tabelas", "1.1-. Utilitários", "1.1.1-. Funções",
                                   "1.2-. Parâmetros para Impressão", "2.3-. Cobertura de Estoque",
                                   "4.2.1-. Estatísticas de Compras"}));
    EXPECT_EQ(Column(g, 3), Texts({"ERPQX", "ERPQX", "ERPQX", "ERPQX", "ERPQX", "OUTRO"}));
    QList<bool> underlined;
    for (int r = 1; r < g.rows(); ++r)
        underlined << g.cellFontUnderlineAt(r, 1);
    EXPECT_EQ(underlined, (QList<bool>{true, true, false, false, false, false}));
    // The description column fills the list but for a margin.
    EXPECT_EQ(g.colWidth(0) + g.colWidth(1) + g.colWidth(2) + g.colWidth(3), FlexGrid::pixelsToTwips(g.width()) - 400);

    click(s->cmdFim);
    EXPECT_FALSE(menuItem(QStringLiteral("mnuTabQXFun"))->isChecked());
    EXPECT_TRUE(MainWindow()->area()->subWindowList().isEmpty());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionCatalog, TheKeyCheckPadsTheCodeAndTellsBlankNewAndCataloguedCodesApart)
{
    auto* s = open<frmTabQXFun>();
    // "typed" is what goes in and "held" what the field shows afterwards. The padding serves the
    // lookup and is not written into the field, so 12 stays 12, while an apostrophe is replaced in
    // place and 99'9 becomes 99 9.
    const struct {
        const char* typed;
        const char* held;
        bool refused;
        const char* description;
        QStringList edit;
    } cases[] = {
        {"", "", true, "", {}},
        {"   ", "   ", true, "", {}},
        {"12", "12", false, "1.2-. Parâmetros para Impressão", Texts({"cmdAlterar", "cmdExcluir"})},
        {"1", "1", false, "1-. &Tabelas", Texts({"cmdAlterar", "cmdExcluir"})},
        {"99'9", "99 9", false, "", Texts({"cmdIncluir"})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        click(s->cmdLimpar);
        enter(s->txtCodigo, QString::fromUtf8(c.typed));
        EXPECT_EQ(s->txtCodigo->text(), QString::fromUtf8(c.held));
        EXPECT_EQ(editButtons(s), c.edit);
        EXPECT_EQ(s->txtDescricao->text(), QString::fromUtf8(c.description));
        // A refused code leaves the label as it was and the focus in the code; an accepted one,
        // new or catalogued, marks the label red and moves on to the description.
        if (c.refused) {
            EXPECT_EQ(boxes.texts(), QStringList{kInvalidFunctionCode});
            EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
            EXPECT_TRUE(s->txtCodigo->hasFocus());
            EXPECT_FALSE(isRed(s->lblCodigo));
        } else {
            EXPECT_EQ(boxes.texts(), QStringList());
            EXPECT_TRUE(isRed(s->lblCodigo));
            EXPECT_TRUE(s->txtDescricao->hasFocus());
        }
    }
    // Back in the code the label takes the button-text colour again.
    click(s->txtCodigo);
    EXPECT_EQ(s->lblCodigo->palette().color(QPalette::WindowText), s->palette().color(QPalette::ButtonText));
    // Entering the code field again withdraws the edit buttons, so a code altered after its check
    // cannot be written without a new one.
    EXPECT_EQ(editButtons(s), QStringList());
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionCatalog, IncludeStoresPaddedTextsWithApostrophesAsBlanksAndABlankNameIsAccepted)
{
    auto* s = open<frmTabQXFun>();
    enter(s->txtCodigo, QStringLiteral("77"));
    typeInto(s->txtDescricao, QStringLiteral("Teste d'água"));
    // Enter walks the fields and stops on "&Incluir", the one edit button enabled.
    QTest::keyClick(s->txtDescricao, Qt::Key_Return);
    EXPECT_TRUE(s->txtNome->hasFocus());
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("Teste d água"));
    // The name stays empty here; the row read below holds it as 80 blanks.
    QTest::keyClick(s->txtNome, Qt::Key_Return);
    typeInto(s->txtModulo, QStringLiteral("QX"));
    QTest::keyClick(s->txtModulo, Qt::Key_Return);
    EXPECT_TRUE(s->cmdIncluir->hasFocus());
    QTest::keyClick(s->cmdIncluir, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(row(QStringLiteral("77")), QStringLiteral("Teste d água").leftJustified(80) + u'|' + QString(80, u' ') +
                                             u'|' + QStringLiteral("QX").leftJustified(80));
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_EQ(enabledButtons(s), nav());
    EXPECT_EQ(Column(*s->grdconsulta, 0).join(u','), QStringLiteral("1       ,11      ,111     ,12      ,23      ,"
                                                                     "421     ,77      "));
    EXPECT_EQ(boxes.texts(), QStringList());

    // A blank description is refused and nothing is written.
    enter(s->txtCodigo, QStringLiteral("78"));
    // Three blanks count as no description at all, although the column would take them. The
    // refusal also ends the edit: the focus goes back to the code and the edit buttons go off.
    typeInto(s->txtDescricao, QStringLiteral("   "));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{kBlankDescription});
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(row(QStringLiteral("78")), QString());
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_EQ(enabledButtons(s), nav());
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionCatalog, AlterRewritesTheThreeTextsOfTheCodeOnly)
{
    auto* s = open<frmTabQXFun>();
    enter(s->txtCodigo, QStringLiteral("421"));
    EXPECT_EQ(s->txtModulo->text(), QStringLiteral("OUTRO"));
    typeInto(s->txtModulo, QStringLiteral("ERPQX"));
    typeInto(s->txtNome, QStringLiteral("mnuCeiQXEst'"));
    click(s->cmdAlterar);
    EXPECT_EQ(row(QStringLiteral("421")), QStringLiteral("4.2.1-. Estatísticas de Compras").leftJustified(80) + u'|' +
                                              QStringLiteral("mnuCeiQXEst ").leftJustified(80) + u'|' +
                                              QStringLiteral("ERPQX").leftJustified(80));
    // Still without padding, as seeded: the change left this row alone.
    EXPECT_EQ(row(QStringLiteral("23")), QStringLiteral("2.3-. Cobertura de Estoque|mnuGemQXCob|ERPQX"));
    EXPECT_EQ(Column(*s->grdconsulta, 3)[5], QStringLiteral("ERPQX"));
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(FunctionCatalog, ACodeAnyAuthorisationUsesStaysAndAnUnusedOneGoesWithoutAQuestion)
{
    auto* s = open<frmTabQXFun>();
    enter(s->txtCodigo, QStringLiteral("23"));
    // The one use is in company 02 under BRUNO, so a check limited to the current company or user
    // would let the delete through.
    click(s->cmdExcluir);
    EXPECT_EQ(boxes.texts(), QStringList{kFunctionInUse});
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_FALSE(kFunctionInUse.endsWith(u'.'));
    EXPECT_EQ(codes(), QStringLiteral("1,11,111,12,23,421"));
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_EQ(enabledButtons(s), nav());

    boxes.clear();
    enter(s->txtCodigo, QStringLiteral("421"));
    click(s->cmdExcluir);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(codes(), QStringLiteral("1,11,111,12,23"));
    // The fields keep the deleted row; Enter now finds a new code.
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("421"));
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("4.2.1-. Estatísticas de Compras"));
    QTest::keyClick(s->txtCodigo, Qt::Key_Return);
    EXPECT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionCatalog, PreviousAndNextWrapThroughTheEnds)
{
    // An empty code sorts before the lowest, so next gives 1. From 421 nothing is higher and the
    // walk starts over at 1; from 1 nothing is lower and it goes to 421. From 2, which is not
    // catalogued, previous gives 12, as the text 2 sorts after 12.
    const struct {
        const char* name;
        bool emptyCatalogue;
        const char* from;
        bool next;
        const char* code;
        const char* description;
    } cases[] = {
        {"next from an empty code", false, "", true, "1", "1-. &Tabelas"},
        {"next", false, "12", true, "23", "2.3-. Cobertura de Estoque"},
        {"next past the highest", false, "421", true, "1", "1-. &Tabelas"},
        {"previous", false, "12", false, "111", "1.1.1-. Funções"},
        {"previous below the lowest", false, "1", false, "421", "4.2.1-. Estatísticas de Compras"},
        {"previous from a code between", false, "2", false, "12", "1.2-. Parâmetros para Impressão"},
        {"next on an empty catalogue", true, "12", true, "", "typed"},
        {"previous on an empty catalogue", true, "12", false, "ZZZZZZZZ", "typed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows are not put back, so the two empty-catalogue cases have to stay last.
        if (c.emptyCatalogue)
            db.exec(QStringLiteral("DELETE FROM ERPQXMENUSEL"));
        auto* s = open<frmTabQXFun>();
        s->txtCodigo->setText(QString::fromUtf8(c.from));
        // A marker: it is overwritten when a row is found and stays when there is none. On the
        // empty catalogue the code field ends with the value from which the search goes round,
        // empty for next and a run of Z for previous.
        s->txtDescricao->setText(QStringLiteral("typed"));
        click(c.next ? s->cmdProximo : s->cmdAnterior);
        EXPECT_EQ(s->txtCodigo->text(), QString::fromUtf8(c.code));
        EXPECT_EQ(s->txtDescricao->text(), QString::fromUtf8(c.description));
        // The row shown is changed only after Enter on its code.
        EXPECT_TRUE(s->txtCodigo->hasFocus());
        EXPECT_EQ(editButtons(s), QStringList());
        EXPECT_FALSE(isRed(s->lblCodigo));
        EXPECT_EQ(boxes.texts(), QStringList());
        deleteOwned();
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionCatalog, TitlesSortWithOneToggleStartingDescendingAndADoubleClickShowsTheStoredRow)
{
    auto* s = open<frmTabQXFun>();
    FlexGrid& g = *s->grdconsulta;
    const struct {
        int col;
        const char* column0;
    } clicks[] = {
        {0, "421,23,12,111,11,1"},      // descending first
        {0, "1,11,111,12,23,421"},      // then ascending
        {1, "421,23,12,111,11,1"},      // the one toggle: descending again
        {3, "23,12,111,11,1,421"},      // ascending by module; equal modules keep their order
    };
    for (const auto& c : clicks) {
        // Row 0 is the title row. The direction belongs to the grid and not to the column, so the
        // third click sorts descending although column 1 was not sorted before. The fourth is
        // ascending and stable: the ERPQX rows keep the order 23, 12, 111, 11, 1 and OUTRO puts
        // 421 at the end.
        ClickCell(g, 0, c.col);
        QStringList trimmed;
        for (const QString& code : Column(g, 0))
            trimmed << code.trimmed();
        EXPECT_EQ(trimmed.join(u','), QLatin1String(c.column0)) << c.col;
    }
    // Column counts from the first data row and the grid from the title, hence the 1 added. After
    // the last sort 11 is at index 3, so its grid row is 4.
    const int heading = int(Column(g, 0).indexOf(QStringLiteral("11      "))) + 1;
    EXPECT_TRUE(g.cellFontUnderlineAt(heading, 1));  // the mark moves with its row
    DoubleClickCell(g, heading, 2);
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("11"));
    // The ampersand is back, which the list does not show, so this text cannot have been copied
    // from the cells.
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("1.1-. &Utilitários"));
    EXPECT_EQ(s->txtNome->text(), QStringLiteral("mnuTabQXUtl"));
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    EXPECT_TRUE(s->txtDescricao->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
}

TEST_F(FunctionCatalog, F2ChoosesACodeWhoseCheckLeavesTheEditButtonsOn)
{
    auto* s = open<frmTabQXFun>();
    // Must be set up before the key is pressed, because the chooser is modal and would otherwise
    // wait with nobody to answer it.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione um Código"));
        FlexGrid& g = *d.grdconsulta;
        ASSERT_EQ(g.rows(), 7);
        DoubleClickCell(g, 5, 0);
    });
    QTest::keyClick(s->txtCodigo, Qt::Key_F2);
    QCoreApplication::processEvents();
    // The screen has to be active again, since its returning focus is what could switch the
    // buttons off.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtCodigo->text(), QStringLiteral("23"));
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("2.3-. Cobertura de Estoque"));
    // The window's focus coming back after the chooser does not undo the check.
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    EXPECT_TRUE(s->txtDescricao->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
    // F2 elsewhere does nothing.
    QTest::keyClick(s->txtDescricao, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(FunctionCatalog, ACodeCataloguedByAnotherUserSinceItsCheckIsRefusedAndNothingEnds)
{
    auto* s = open<frmTabQXFun>();
    enter(s->txtCodigo, QStringLiteral("55"));
    ASSERT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    typeInto(s->txtDescricao, QStringLiteral("Minha"));
    // Slips in after the check said the code was new, so the include button is on for a code that
    // now exists.
    db.exec(QStringLiteral("INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO) VALUES ('55      ', 'Do outro')"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{kFunctionAlreadyCatalogued});
    EXPECT_EQ(row(QStringLiteral("55")), QStringLiteral("Do outro||"));
    // The list shows the other user's row; the fields keep what was typed.
    EXPECT_TRUE(Column(*s->grdconsulta, 0).contains(QStringLiteral("55      ")));
    EXPECT_EQ(s->txtDescricao->text().trimmed(), QStringLiteral("Minha"));

    // One deleted since its check cannot be changed.
    boxes.clear();
    enter(s->txtCodigo, QStringLiteral("12"));
    // The opposite case: change is still offered for a row that has gone.
    db.exec(QStringLiteral("DELETE FROM ERPQXMENUSEL WHERE FUNCAO = '12'"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList{kFunctionNotCatalogued});
    EXPECT_EQ(row(QStringLiteral("12")), QString());
    // Both refusals must leave no transaction open, since an open one could keep locks against
    // other users.
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

TEST_F(FunctionCatalog, AWriteThatMeetsAnotherUsersLockChangesNothingAndKeepsTheFields)
{
    auto* s = open<frmTabQXFun>();
    enter(s->txtCodigo, QStringLiteral("56"));
    typeInto(s->txtDescricao, QStringLiteral("Nova"));
    {
        // Holds the lock for this block only; it is released before the table is read below.
        OtherUser other(db);
        click(s->cmdIncluir);
    }
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(row(QStringLiteral("56")), QString());
    EXPECT_EQ(s->txtDescricao->text().trimmed(), QStringLiteral("Nova"));
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

TEST(FunctionCatalogStatements, TypedTextsEnterTheirLiteralsClearedAndPadded)
{
    EXPECT_EQ(FunctionCodeKey(QStringLiteral("12")), QStringLiteral("12      "));
    // Nine characters are cut to the 8 of the column, with the apostrophe turned into a blank.
    EXPECT_EQ(FunctionCodeKey(QStringLiteral("1'2345678")), QStringLiteral("1 234567"));
    EXPECT_EQ(CatalogColumnText(QStringLiteral("X' OR 'A'='A")).size(), 80);
    // The quote before OR would have ended the literal; with it replaced, the whole text stays
    // inside as a code.
    EXPECT_FALSE(FunctionDeleteSql(QStringLiteral("X' OR 'A'='A")).contains(u'\'' + QStringLiteral(" OR ")));
    // The digit and the blank left by the apostrophe are padded with 6 more blanks.
    EXPECT_EQ(FunctionDeleteSql(QStringLiteral("1'")), QStringLiteral("DELETE FROM ERPQXMENUSEL WHERE FUNCAO = '1       ' "));
}

}  // namespace

namespace {

// A code another user catalogued between the replay of the check and the write: the
// database refuses the insert on its key, and that user's row stays.
TEST_F(FunctionCatalog, AnInsertTheDatabaseRefusesOnItsKeyGivesAMessageAndAFreshList)
{
    // Staged so that the screen's own check still finds 57 free and the refusal comes from the
    // insert itself; the user must get the same message as when the check finds the row.
    StagedRefusal otherUser(db, WriteRefusal::DuplicateKey, QStringLiteral("INSERT"), QStringLiteral("ERPQXMENUSEL"),
                            QStringLiteral("INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES "
                                           "('57      ', 'Do outro usuário', 'mnuOutro', 'ERP/QX')"));
    auto* s = open<frmTabQXFun>();
    enter(s->txtCodigo, QStringLiteral("57"));
    typeInto(s->txtDescricao, QStringLiteral("Nova"));
    click(s->cmdIncluir);
    // Without this the test could pass although the other user's row was never written.
    EXPECT_TRUE(otherUser.otherUserStored());
    EXPECT_EQ(boxes.texts(), QStringList{kFunctionAlreadyCatalogued});
    EXPECT_EQ(codes(), QStringLiteral("1,11,111,12,23,421,57"));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT DESCRICAO FROM ERPQXMENUSEL WHERE FUNCAO = '57'")),
              QStringLiteral("Do outro usuário"));
    EXPECT_EQ(s->txtDescricao->text().trimmed(), QStringLiteral("Nova"));
    EXPECT_TRUE(s->txtCodigo->hasFocus());
    // The title, the six seeded rows and the other user's row make 8, so the list has been read
    // again.
    EXPECT_EQ(s->grdconsulta->rows(), 8);
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

// The engine's delete: a code stays while any authorisation of any company and user
// uses it; an unused one is deleted without a refusal; one the catalogue does not hold
// (another user deleted it since it was shown) is said to be gone.
TEST_F(FunctionCatalog, TheDeleteCountsTheUsesBeforeItDeletes)
{
    // The cases share one catalogue and run in order: 421 disappears in the second and stays away
    // in the later lists.
    const struct {
        const char* code;
        QString told;
        const char* codesAfter;
    } cases[] = {
        {"23", kFunctionInUse, "1,11,111,12,23,421"},
        {"421", QString(), "1,11,111,12,23"},
        {"99", kChangedMeanwhileMessage, "1,11,111,12,23"},
        {"23'", kFunctionInUse, "1,11,111,12,23"},  // the apostrophe a blank: still "23"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The key is padded first, so 23 with and without an apostrophe becomes the same 8
        // characters and is counted alike. An empty result means the delete raised no refusal.
        EXPECT_EQ(Told([&] { return DeleteFunction(SessionDatabase(), FunctionCodeKey(QString::fromUtf8(c.code))); }),
                  c.told);
        EXPECT_EQ(codes(), QString::fromUtf8(c.codesAfter));
    }
}

// The catalogue row and its neighbours as the fields show them: the texts without their
// trailing blanks; past either end nothing.
TEST_F(FunctionCatalog, TheRowAndItsNeighboursComeWithoutTrailingBlanks)
{
    const auto shown = [](const std::optional<CatalogueFunction>& f) {
        return f ? QStringList{f->code, f->description, f->name, f->module}.join(u'|') : QStringLiteral("none");
    };
    // The code is the exception: it keeps its padding to 8 while the three texts lose theirs.
    EXPECT_EQ(shown(ReadCatalogueFunction(SessionDatabase(), QStringLiteral("12"))),
              QStringLiteral("12      |1.2-. Parâmetros para Impressão|mnuTabQXImp|ERPQX"));
    EXPECT_EQ(shown(ReadCatalogueFunction(SessionDatabase(), QStringLiteral("13"))), QStringLiteral("none"));
    const struct {
        const char* code;
        bool previous;
        const char* found;
    } cases[] = {{"12", false, "23      "}, {"12", true, "111     "}, {"421", false, "none"}, {"1", true, "none"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // There is no wrap at this level: past 421 or before 1 nothing comes back, and going round
        // the ends is left to the screen.
        const auto near = ReadNeighbourFunction(SessionDatabase(), QString::fromUtf8(c.code), c.previous);
        EXPECT_EQ(near ? near->code : QStringLiteral("none"), QString::fromUtf8(c.found));
    }
}

}  // namespace
