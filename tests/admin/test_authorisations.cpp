// "Cadastro de Autorizações" and "Copiar Autorizações" as the administrator uses them:
// a user checked and listed, functions granted, changed and withdrawn, all of a user's
// rows removed, the rows copied to a range of users, and the faults typed text and
// concurrent writers must not cause.
#include "admin/ui/frmTabQXPer.h"
#include "admin/ui/frmTabQXPerCop.h"

#include "AdminFixture.h"
#include "tests/support/RefusedWrites.h"
#include "admin/AdminUsers.h"
#include "admin/FunctionAuthorisations.h"
#include "app/Credentials.h"
#include "common/ErrorText.h"
#include "common/ui/CallerHold.h"
#include "common/SessionValues.h"
#include "common/ui/ScreenParts.h"
#include "dialogs/ui/frmGridAll.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CloseWays.h"
#include "tests/support/SecondCopy.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <optional>

namespace {

class Authorisations : public AdminFixture {
protected:
    void SetUp() override
    {
        AdminFixture::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) VALUES "
            " ('DIEGO', 'Diego Rocha', 'S'), ('EVA', 'Eva Prado', 'S');"
            // Function codes padded to their width, as the ERP's CHAR keeps them.
            "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) VALUES "
            " ('11      ', '&Cadastros', 'mnuCad', 'ERP/QX'),"
            " ('111     ', 'Códigos de Funções', 'mnuTabQXFun', 'ERP/QX'),"
            " ('112     ', 'Permissões a Funções', 'mnuTabQXPer', 'ERP/QX'),"
            " ('23      ', 'Parâmetros de Estoque', 'mnuGem', 'ERP/QX');"
            // ANA restricted in both companies, with a code the catalogue lacks and an
            // undated row; BRUNO in 01 with one row; the inactive CARLA with one row.
            "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL) VALUES "
            " ('01', 'ANA', '11      ', 'menu', TO_DATE('01022025','DDMMYYYY'), 'PAULO'),"
            " ('01', 'ANA', '111     ', 'catálogo', TO_DATE('10012025','DDMMYYYY'), 'PAULO'),"
            " ('01', 'ANA', '23      ', '', TO_DATE('01032025','DDMMYYYY'), 'BRUNO'),"
            " ('01', 'ANA', '999     ', 'outro módulo', NULL, 'PAULO'),"
            " ('02', 'ANA', '111     ', '', TO_DATE('01032025','DDMMYYYY'), 'PAULO'),"
            " ('01', 'BRUNO', '23      ', 'antiga', TO_DATE('05052024','DDMMYYYY'), 'PAULO'),"
            " ('02', 'BRUNO', '11      ', '', TO_DATE('05052024','DDMMYYYY'), 'PAULO'),"
            " ('01', 'CARLA', '23      ', '', TO_DATE('05052024','DDMMYYYY'), 'PAULO')"));
    }

    // The rows of a company and user as "function|observation|date|writer", by function.
    QString rowsOf(const char* company, const char* user)
    {
        return db.rows(QStringLiteral("SELECT TRIM(FUNCAO), TRIM(DESCRICAO), TO_CHAR(DATAATUAL, 'YYYYMMDD'), "
                                      "TRIM(MATRATUAL) FROM AUTORIZAMATQX WHERE CODIGOEMP = '%1' AND MATRICULA = '%2' "
                                      "ORDER BY FUNCAO")
                           .arg(QLatin1String(company), QLatin1String(user)))
            .join(u';');
    }
    // Every row of the table, for "nothing changed".
    QString allRows()
    {
        return db.rows(QStringLiteral("SELECT CODIGOEMP, TRIM(MATRICULA), TRIM(FUNCAO), TRIM(DESCRICAO), "
                                      "TO_CHAR(DATAATUAL, 'YYYYMMDD'), TRIM(MATRATUAL) FROM AUTORIZAMATQX "
                                      "ORDER BY CODIGOEMP, MATRICULA, FUNCAO"))
            .join(u';');
    }
    // A column's cells without the trailing blanks of codes read at their width.
    static QStringList listed(const FlexGrid& g, int col)
    {
        QStringList cells;
        for (const QString& c : Column(g, col))
            cells << trimmedRight(c);
        return cells;
    }
    static QString trimmedRight(QString c)
    {
        while (c.endsWith(u' '))
            c.chop(1);
        return c;
    }
    static QString user(const char* registration) { return QString::fromUtf8(registration).leftJustified(15); }
};

const char* kAnaIn01 = "11|menu|20250201|PAULO;111|catálogo|20250110|PAULO;23||20250301|BRUNO;999|outro módulo|NULL|PAULO";

TEST_F(Authorisations, AConfirmedUserListsCataloguedAndUncataloguedFunctionsByCode)
{
    auto* s = open<frmTabQXPer>();
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Cadastro de Autorizações - ANA"))) << s->windowTitle().toStdString();
    EXPECT_EQ(s->lblAviso->text(), QStringLiteral("Usuários com autorização plena ao sistema não deverão ser cadastrados"));
    EXPECT_TRUE(s->lblAviso->font().bold());
    EXPECT_TRUE(s->txtMatricula->hasFocus());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdFim", "cmdLimpar"}));

    enter(s->txtMatricula, QStringLiteral("ana"));
    EXPECT_EQ(s->txtMatricula->text(), QStringLiteral("ANA"));
    EXPECT_EQ(s->lblNomeUsuario->text(), QStringLiteral("Ana Lima"));
    EXPECT_TRUE(isRed(s->lblMatricula));
    EXPECT_TRUE(s->txtFuncao->hasFocus());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdCopiar", "cmdExcluirTodas", "cmdFim", "cmdLimpar"}));

    FlexGrid& g = *s->grdconsulta;
    QStringList titles;
    for (int c = 0; c < 7; ++c)
        titles << g.textMatrix(0, c);
    EXPECT_EQ(titles, Texts({"Função", "Descrição", "Observação", "Data Atual.", "Matr. Atual.", "Módulo", ""}));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.colWidth(6), 0);
    EXPECT_EQ(listed(g, 0), Texts({"11", "111", "23", "999"}));
    EXPECT_EQ(listed(g, 1), Texts({"Cadastros", "Códigos de Funções", "Parâmetros de Estoque", ""}));
    EXPECT_EQ(listed(g, 2), Texts({"menu", "catálogo", "", "outro módulo"}));
    EXPECT_EQ(listed(g, 3), Texts({"01/02/2025", "10/01/2025", "01/03/2025", ""}));
    EXPECT_EQ(listed(g, 4), Texts({"PAULO", "PAULO", "BRUNO", "PAULO"}));
    EXPECT_EQ(listed(g, 5), Texts({"ERP/QX", "ERP/QX", "ERP/QX", ""}));
    EXPECT_TRUE(g.cellFontUnderlineAt(1, 1));
    EXPECT_FALSE(g.cellFontUnderlineAt(2, 1));
    EXPECT_EQ(g.cellAlignmentAt(1, 3), FlexGrid::AlignCenterCenter);

    // The date title: oldest first, then newest first.
    ClickCell(g, 0, 3);
    EXPECT_EQ(listed(g, 3), Texts({"", "10/01/2025", "01/02/2025", "01/03/2025"}));
    ClickCell(g, 0, 3);
    EXPECT_EQ(listed(g, 3), Texts({"01/03/2025", "01/02/2025", "10/01/2025", ""}));

    // A double click brings the row into the fields and finds it.
    DoubleClickCell(g, 2, 0);
    EXPECT_EQ(s->txtFuncao->text(), QStringLiteral("11"));
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("menu"));
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));

    // A user without rows: one empty row, nothing to copy or delete.
    enter(s->txtMatricula, QStringLiteral("diego"));
    EXPECT_EQ(listed(g, 0), Texts({""}));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdFim", "cmdLimpar"}));

    // An inactive user: the OK-only box without icon, the name still shown.
    enter(s->txtMatricula, QStringLiteral("carla"));
    EXPECT_EQ(boxes.texts(), QStringList{kInactiveUser});
    EXPECT_EQ(boxes.last().icon(), 0);
    EXPECT_EQ(boxes.last().buttons(), Mb::OkOnly);
    EXPECT_EQ(s->lblNomeUsuario->text(), QStringLiteral("Carla Mendes"));
    EXPECT_TRUE(s->txtMatricula->hasFocus());
    EXPECT_EQ(ends, 0);
}

TEST_F(Authorisations, IncludeStoresTodayAndTheWriterAndTheNextSignInShowsTheItem)
{
    auto* s = open<frmTabQXPer>();
    enter(s->txtMatricula, QStringLiteral("ana"));
    enter(s->txtFuncao, QStringLiteral("112"));
    EXPECT_EQ(s->txtFuncao->text(), QStringLiteral("112"));
    EXPECT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    EXPECT_TRUE(s->txtDescricao->hasFocus());
    enter(s->txtDescricao, QStringLiteral("teste"));
    EXPECT_TRUE(s->cmdIncluir->hasFocus());
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(rowsOf("01", "ANA"), QString::fromUtf8(kAnaIn01).replace(
                                       QStringLiteral("23|"), QStringLiteral("112|teste|%1|ANA;23|").arg(today())));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LENGTH(MATRICULA) || '/' || LENGTH(FUNCAO) || '/' || LENGTH(DESCRICAO) "
                                       "FROM AUTORIZAMATQX WHERE FUNCAO = '112'")),
              QStringLiteral("15/8/30"));
    EXPECT_EQ(listed(*s->grdconsulta, 0).size(), 5);
    EXPECT_TRUE(s->txtMatricula->hasFocus());

    // "&Alterar" renews only the observation, the date and the writer.
    UserId = user("BRUNO");
    enter(s->txtFuncao, QStringLiteral("111"));
    EXPECT_EQ(s->txtDescricao->text(), QStringLiteral("catálogo"));
    enter(s->txtDescricao, QStringLiteral("revisto"));
    click(s->cmdAlterar);
    EXPECT_TRUE(rowsOf("01", "ANA").contains(QStringLiteral("111|revisto|%1|BRUNO").arg(today())));

    // "&Excluir" asks nothing and removes the one row.
    enter(s->txtFuncao, QStringLiteral("999"));
    click(s->cmdExcluir);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_FALSE(rowsOf("01", "ANA").contains(QStringLiteral("999|")));
    // ANA's next sign-in: the item is shown and opens the screen; a function she
    // does not hold is not shown.
    UserId = user("ANA");
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('01', 'ANA', '1')"));
    auto* again = openFromMenu<frmTabQXPer>(QStringLiteral("mnuTabQXPer"));
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(UserHasFunctionList);
    EXPECT_TRUE(menuItem(QStringLiteral("mnuTabQXPer"))->isVisible());
    EXPECT_FALSE(menuItem(QStringLiteral("mnuTabQXPerEmp"))->isEnabled());

    EXPECT_EQ(ends, 0);
}

TEST_F(Authorisations, DeleteAllAsksAndRemovesTheUsersRowsInTheSignedInCompanyOnly)
{
    auto* s = open<frmTabQXPer>();
    enter(s->txtMatricula, QStringLiteral("ANA"));
    const QString before = allRows();
    boxes.answer(Mb::No);
    click(s->cmdExcluirTodas);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Todas as permissões da matrícula serão excluídas.\n\rConfirma a exclusão? "));
    EXPECT_EQ(boxes.last().title, QStringLiteral("ATENÇÃO!!!"));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(boxes.last().buttons(), Mb::YesNo);
    EXPECT_EQ(allRows(), before);
    EXPECT_TRUE(s->txtMatricula->hasFocus());

    boxes.answer(Mb::Yes);
    click(s->cmdExcluirTodas);
    EXPECT_EQ(rowsOf("01", "ANA"), QString());
    EXPECT_EQ(rowsOf("02", "ANA"), QStringLiteral("111||20250301|PAULO"));
    EXPECT_EQ(rowsOf("01", "BRUNO"), QStringLiteral("23|antiga|20240505|PAULO"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({""}));
    EXPECT_FALSE(s->cmdExcluirTodas->isEnabled());
    EXPECT_FALSE(s->cmdCopiar->isEnabled());
    EXPECT_EQ(ends, 0);
}

TEST_F(Authorisations, TypedTextCancelledChoosersAndUnconfirmedUsersLoseNoOtherUsersRows)
{
    auto* s = open<frmTabQXPer>();
    const QString before = allRows();

    // A pasted condition lists nothing and offers nothing to delete or copy.
    click(s->txtMatricula);
    s->txtMatricula->selectAll();
    s->txtMatricula->insert(QStringLiteral("X' OR 'A'='A"));
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({""}));
    EXPECT_FALSE(s->cmdExcluirTodas->isEnabled());
    EXPECT_EQ(RunWrite(AuthorisationDeleteAllSql(CompanyCode, QStringLiteral("X' OR 'A'='A"))), 0);
    type(s->txtMatricula, QStringLiteral("D'ARC"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({""}));
    EXPECT_EQ(allRows(), before);

    // A chooser closed without a choice, then another user typed: the list follows, and
    // "&Excluir Todas" removes the listed user's rows only.
    enter(s->txtMatricula, QStringLiteral("ANA"));
    WhenShown<frmGridAll>([](frmGridAll& d) { d.reject(); });
    QTest::keyClick(s->txtMatricula, Qt::Key_F2);
    QCoreApplication::processEvents();
    type(s->txtMatricula, QStringLiteral("BRUNO"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"23"}));
    EXPECT_EQ(s->listedUser(), QStringLiteral("BRUNO"));
    boxes.answer(Mb::Yes);
    click(s->cmdExcluirTodas);
    EXPECT_EQ(rowsOf("01", "BRUNO"), QString());
    EXPECT_EQ(rowsOf("01", "ANA"), QString::fromUtf8(kAnaIn01));

    // "ana" without Enter: the function check finds ANA's row and offers no "&Incluir".
    boxes.clear();
    type(s->txtMatricula, QStringLiteral("ana"));
    enter(s->txtFuncao, QStringLiteral("111"));
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    // A function added by another user after its check: "&Incluir" is refused.
    type(s->txtMatricula, QStringLiteral("ana"));
    enter(s->txtFuncao, QStringLiteral("112"));
    ASSERT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, MATRATUAL) VALUES "
                           "('01', 'ANA', '112', 'PAULO')"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{kAuthorisationExists});
    EXPECT_TRUE(rowsOf("01", "ANA").contains(QStringLiteral("112||NULL|PAULO")));
    // And one removed since: "&Alterar" is refused.
    boxes.clear();
    enter(s->txtFuncao, QStringLiteral("112"));
    ASSERT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    db.exec(QStringLiteral("DELETE FROM AUTORIZAMATQX WHERE FUNCAO = '112'"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList{kAuthorisationMissing});
    EXPECT_EQ(rowsOf("01", "ANA"), QString::fromUtf8(kAnaIn01));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

// The function another user authorises between the replay of the checks and the write
// (which takes the function's catalogue row first): the database refuses the insert on
// its key, and that user's row stays.
TEST_F(Authorisations, AnInsertTheDatabaseRefusesOnItsKeyGivesAMessageAndAFreshList)
{
    StagedRefusal otherUser(db, WriteRefusal::DuplicateKey, QStringLiteral("INSERT"), QStringLiteral("AUTORIZAMATQX"),
                            QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, "
                                           "DATAATUAL, MATRATUAL) VALUES ('01', 'BRUNO', '112     ', 'do outro', "
                                           "TO_DATE('01042025','DDMMYYYY'), 'PAULO')"),
                            QStringLiteral("BEGIN"));
    auto* s = open<frmTabQXPer>();
    enter(s->txtMatricula, QStringLiteral("BRUNO"));
    enter(s->txtFuncao, QStringLiteral("112"));
    click(s->cmdIncluir);
    EXPECT_TRUE(otherUser.otherUserStored());
    EXPECT_EQ(boxes.texts(), QStringList{kAuthorisationExists});
    EXPECT_EQ(rowsOf("01", "BRUNO"), QStringLiteral("112|do outro|20250401|PAULO;23|antiga|20240505|PAULO"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"112", "23"}));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

// The copy, run as the copy screen runs it.
TEST_F(Authorisations, CopyAddsTheMissingFunctionsOrReplacesEachTargetsRows)
{
    const QString date = todayLiteral();
    const QString kNone;
    const QString anaAsCopied =
        QStringLiteral("11|menu|%1|ANA;111|catálogo|%1|ANA;23||%1|ANA;999|outro módulo|%1|ANA").arg(today());
    const struct {
        const char* name;
        const char* initial;
        const char* final;
        bool replace;
        const QString& stop;  // the notice's message; empty when every target was copied
        int done;
        QString bruno, diego;
    } cases[] = {
        {"add", "", "ZZZZZZZZZZZZZZZ", false, kNone, 3,
         QStringLiteral("11|menu|%1|ANA;111|catálogo|%1|ANA;23|antiga|20240505|PAULO;999|outro módulo|%1|ANA")
             .arg(today()),
         anaAsCopied},
        {"replace", "", "ZZZZZZZZZZZZZZZ", true, kNone, 3, anaAsCopied, anaAsCopied},
        {"no target", "X", "Y", true, kNoCopyTargets, 0,
         QStringLiteral("23|antiga|20240505|PAULO"), QString()},
        {"only the origin", "ANA", "ANA", false, kNoCopyTargets, 0,
         QStringLiteral("23|antiga|20240505|PAULO"), QString()},
        {"lower case bounds", "a", "z", false, kNoCopyTargets, 0,
         QStringLiteral("23|antiga|20240505|PAULO"), QString()},
        {"one target", "DIEGO", "DIEGO", false, kNone, 1,
         QStringLiteral("23|antiga|20240505|PAULO"), anaAsCopied},
    };
    const QString carla = rowsOf("01", "CARLA");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM AUTORIZAMATQX WHERE MATRICULA IN ('DIEGO', 'EVA') OR "
                               "(MATRICULA = 'BRUNO' AND CODIGOEMP = '01');"
                               "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL) "
                               "VALUES ('01', 'BRUNO', '23', 'antiga', TO_DATE('05052024','DDMMYYYY'), 'PAULO')"));
        AuthorisationCopy copy{user("ANA"), RangeBoundText(QString::fromUtf8(c.initial)),
                               RangeBoundText(QString::fromUtf8(c.final)), c.replace, date, CompanyCode, UserId};
        const Outcome<AuthorisationCopyDone> result = CopyAuthorisations(SessionDatabase(), copy);
        EXPECT_EQ(result.notice.message(), c.stop);
        EXPECT_EQ(result.value.targets, c.done);
        EXPECT_EQ(rowsOf("01", "BRUNO"), c.bruno);
        EXPECT_EQ(rowsOf("01", "DIEGO"), c.diego);
        EXPECT_EQ(rowsOf("01", "CARLA"), carla);                           // inactive
        EXPECT_EQ(rowsOf("02", "BRUNO"), QStringLiteral("11||20240505|PAULO"));  // the other company
        EXPECT_EQ(rowsOf("01", "ANA"), QString::fromUtf8(kAnaIn01));
        // A second run adds nothing.
        if (!c.replace && c.stop.isEmpty()) {
            const QString once = allRows();
            CopyAuthorisations(SessionDatabase(), copy);
            EXPECT_EQ(allRows(), once);
        }
    }
}

TEST_F(Authorisations, AReplaceFromAUserWithoutRowsOrALockedTargetLeavesNoTargetWithoutRows)
{
    const QString before = allRows();
    AuthorisationCopy empty{user("DIEGO"), RangeBoundText({}), QString(15, u'Z'), true, todayLiteral(), CompanyCode, UserId};
    const Notice refused = CopyAuthorisations(SessionDatabase(), empty).notice;
    EXPECT_EQ(refused.message(), kOriginWithoutRows);
    EXPECT_EQ(refused.boxes.first().style, Mb::Exclamation);
    EXPECT_EQ(allRows(), before);

    // Another user holds the database from the second target on.
    std::optional<OtherUser> other;
    AuthorisationCopy copy{user("ANA"), RangeBoundText({}), QString(15, u'Z'), true, todayLiteral(), CompanyCode, UserId};
    const auto result = CopyAuthorisations(SessionDatabase(), copy, [&](const QString& target) {
        if (target.trimmed() == u"DIEGO")
            other.emplace(db);
    });
    other.reset();
    EXPECT_EQ(result.notice.message(), kLockMessage);
    EXPECT_EQ(result.value.targets, 1);
    EXPECT_EQ(result.value.stoppedTarget.trimmed(), QStringLiteral("DIEGO"));
    EXPECT_EQ(rowsOf("01", "BRUNO").count(u';'), 3);
    EXPECT_EQ(rowsOf("01", "DIEGO"), QString());
    EXPECT_EQ(rowsOf("01", "EVA"), QString());
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// Another user removes the origin's rows after the copy looked at them: the replace
// finds none to insert and stops before the first target is left without rows.
TEST_F(Authorisations, AReplaceWhoseOriginLosesItsRowsMeanwhileLeavesEveryTargetAsItWas)
{
    const QString before = rowsOf("01", "BRUNO");
    SecondCopy other(db);
    QString otherTold = QStringLiteral("(never acted)");
    Outcome<AuthorisationCopyDone> result;
    {
        InTheGap gap(QStringLiteral("BEGIN"), [&] {
            otherTold = other.attempt([](DbConnection& c) {
                DeleteUserAuthorisations(c, QStringLiteral("01"), QStringLiteral("ANA"));
            });
        });
        AuthorisationCopy copy{user("ANA"), RangeBoundText({}), QString(15, u'Z'), true, todayLiteral(), CompanyCode,
                               UserId};
        result = CopyAuthorisations(SessionDatabase(), copy);
        EXPECT_TRUE(gap.happened());
    }
    EXPECT_EQ(otherTold, QString());
    EXPECT_EQ(result.notice.message(), kOriginWithoutRows);
    EXPECT_EQ(result.value.targets, 0);
    EXPECT_EQ(rowsOf("01", "BRUNO"), before);
    EXPECT_EQ(rowsOf("01", "ANA"), QString());
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// Another user gives a target a function during the copy, before the copy's insert for
// that target: on the server the target's key refuses the copied row, the copy says that
// another user included the record and stops there, as every other insert does, and the
// program goes on; on the embedded file the other user's write waits for the copy's (the
// file has one lock) and is then refused by the key the copy wrote.
TEST_F(Authorisations, AFunctionAnotherUserGivesATargetDuringTheCopyStopsItThereWithTheIncludedBox)
{
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, MATRATUAL) VALUES "
                           "('01', 'ANA', '112', 'PAULO'), ('01', 'ANA', '1', 'PAULO')"));
    auto* s = openFromMenu<frmTabQXPer>(QStringLiteral("mnuTabQXPer"));
    ASSERT_NE(s, nullptr);
    enter(s->txtMatricula, QStringLiteral("ana"));
    click(s->cmdCopiar);
    frmTabQXPerCop* c = s->copyScreen();
    ASSERT_NE(c, nullptr);
    c->chkSubstituir->setChecked(true);
    const QString diego = rowsOf("01", "DIEGO");
    SecondCopy other(db);
    QString otherTold = QStringLiteral("(never acted)");
    {
        // A code the catalogue lacks (999): nothing of the catalogue's is taken for it.
        InTheGap gap(QStringLiteral("INSERT INTO AUTORIZAMATQX"), [&] {
            otherTold = other.attempt([](DbConnection& c) {
                WriteAuthorisation(c, true, QStringLiteral("01"), QStringLiteral("BRUNO"), QStringLiteral("999"),
                                   QStringLiteral("do outro"), QStringLiteral("PAULO"), DbDialect);
            });
        });
        click(c->cmdIncluir);
        EXPECT_TRUE(gap.happened());
    }
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(c->isVisible());
    EXPECT_TRUE(c->cmdIncluir->isEnabled());
    EXPECT_FALSE(SessionDatabase().inTransaction());
    if (db.onServer()) {
        EXPECT_EQ(otherTold, QString());
        EXPECT_EQ(boxes.texts(), QStringList{kIncludedMeanwhileMessage});
        // BRUNO keeps his rows and the other user's; the targets after him are untouched.
        EXPECT_EQ(rowsOf("01", "BRUNO"),
                  QStringLiteral("23|antiga|20240505|PAULO;999|do outro|%1|PAULO").arg(today()));
        EXPECT_EQ(rowsOf("01", "DIEGO"), diego);
    } else {
        EXPECT_EQ(otherTold, kLockMessage);
        EXPECT_EQ(boxes.texts(), QStringList());
        EXPECT_EQ(rowsOf("01", "BRUNO").count(u';'), 5);
        EXPECT_EQ(rowsOf("01", "DIEGO").count(u';'), 5);
        // The other user goes on, and meets the row the copy wrote.
        EXPECT_EQ(other.attempt([](DbConnection& c) {
                      WriteAuthorisation(c, true, QStringLiteral("01"), QStringLiteral("BRUNO"), QStringLiteral("999"),
                                         QStringLiteral("do outro"), QStringLiteral("PAULO"), DbDialect);
                  }),
                  kIncludedMeanwhileMessage);
    }
}

TEST_F(Authorisations, TheCopyScreenOpensBesideItsWaitingCallerAndGivesItBackOnClosing)
{
    // The administrator may use this screen.
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, MATRATUAL) VALUES "
                           "('01', 'ANA', '112', 'PAULO'), ('01', 'ANA', '1', 'PAULO')"));
    auto* s = openFromMenu<frmTabQXPer>(QStringLiteral("mnuTabQXPer"));
    ASSERT_NE(s, nullptr);
    enter(s->txtMatricula, QStringLiteral("ana"));
    click(s->cmdCopiar);
    frmTabQXPerCop* c = s->copyScreen();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Copiar Autorizações"));
    // The caller waits disabled, its controls not greyed.
    EXPECT_FALSE(s->isEnabled());
    EXPECT_TRUE(IsCallerHeld(s));
    EXPECT_EQ(s->txtMatricula->palette().color(QPalette::Disabled, QPalette::Text),
              s->txtMatricula->palette().color(QPalette::Active, QPalette::Text));
    EXPECT_EQ(c->txtCodigo->text(), QStringLiteral("ANA"));
    EXPECT_EQ(c->txtNome->text(), QStringLiteral("Ana Lima"));
    EXPECT_FALSE(c->txtCodigo->isEnabled());
    EXPECT_EQ(c->txtMatriculaFinal->text(), QStringLiteral("ZZZZZZZZZZZZZZZ"));
    EXPECT_FALSE(c->chkSubstituir->isChecked());

    // A reversed range: the message, nothing written, the focus on "&Fim".
    const QString before = allRows();
    enter(c->txtMatriculaInicial, QStringLiteral("b"));
    enter(c->txtMatriculaFinal, QStringLiteral("a"));
    click(c->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{kRangeReversed});
    EXPECT_EQ(c->txtMatriculaInicial->text(), QStringLiteral("b"));  // not upper-cased
    EXPECT_TRUE(c->cmdFim->hasFocus());
    EXPECT_EQ(allRows(), before);

    // "&Limpar", then a replace copy to the whole range.
    boxes.clear();
    click(c->cmdLimpar);
    EXPECT_EQ(c->txtMatriculaInicial->text(), QString());
    EXPECT_TRUE(c->txtMatriculaInicial->hasFocus());
    c->chkSubstituir->setChecked(true);
    click(c->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(rowsOf("01", "EVA").count(u';'), 5);
    EXPECT_TRUE(c->cmdFim->hasFocus());

    click(c->cmdFim);
    EXPECT_TRUE(s->isEnabled());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(s->copyScreen(), nullptr);

    // Closed through its own window too.
    click(s->cmdCopiar);
    ASSERT_NE(s->copyScreen(), nullptr);
    EXPECT_FALSE(s->isEnabled());
    ScreenFrame(s->copyScreen())->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(ends, 0);
}

// The authorisations asked to close every way while the copy is open: they stay,
// disabled, and the copy stays in front and copies. Once the copy has closed the same
// way closes them, and their menu item opens them again.
TEST_F(Authorisations, AskedToCloseWhileTheCopyIsOpenTheCallerStaysUntilTheCopyCloses)
{
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, MATRATUAL) VALUES "
                           "('01', 'ANA', '112', 'PAULO'), ('01', 'ANA', '1', 'PAULO')"));
    QPointer<frmTabQXPer> s = openFromMenu<frmTabQXPer>(QStringLiteral("mnuTabQXPer"));
    ASSERT_NE(s, nullptr);
    bool copied = false;
    for (CloseWay way : kFrameCloseWays) {
        SCOPED_TRACE(CloseWayName(way));
        if (!s) {
            menuItem(QStringLiteral("mnuTabQXPer"))->trigger();
            QCoreApplication::processEvents();
            s = qobject_cast<frmTabQXPer*>(MainWindow()->area()->activeSubWindow()->widget());
            ASSERT_TRUE(s);
        }
        enter(s->txtMatricula, QStringLiteral("ana"));
        click(s->cmdCopiar);
        QPointer<frmTabQXPerCop> c = s->copyScreen();
        ASSERT_TRUE(c);
        AskToClose(s, way, menuItem(QStringLiteral("mnuJan"))->menu());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->isVisible());
        EXPECT_FALSE(s->isEnabled());
        ASSERT_TRUE(c);
        EXPECT_EQ(MainWindow()->area()->activeSubWindow(), ScreenFrame(c));
        // Its menu item brings the same screen forward, and the copy in front of it.
        menuItem(QStringLiteral("mnuTabQXPer"))->trigger();
        QTest::qWait(50);
        EXPECT_EQ(MainWindow()->area()->activeSubWindow(), ScreenFrame(c));
        int screens = 0;
        for (QMdiSubWindow* sub : MainWindow()->area()->subWindowList())
            screens += sub->widget() && sub->widget()->objectName() == u"frmTabQXPer";
        EXPECT_EQ(screens, 1);
        if (!copied) {
            c->chkSubstituir->setChecked(true);
            click(c->cmdIncluir);
            EXPECT_EQ(boxes.texts(), QStringList());
            EXPECT_EQ(rowsOf("01", "EVA").count(u';'), 5);
            copied = true;
        }
        click(c->cmdFim);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(c);
        EXPECT_TRUE(s->isEnabled());
        if (way == CloseWay::Janela)
            continue;
        AskToClose(s, way, menuItem(QStringLiteral("mnuJan"))->menu());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(s);
        EXPECT_TRUE(menuItem(QStringLiteral("mnuTabQXPer"))->isEnabled());
        EXPECT_FALSE(menuItem(QStringLiteral("mnuTabQXPer"))->isChecked());
    }
    EXPECT_EQ(ends, 0);
}

// Back from the copy (its "&Fim", its frame's close box, a close of its frame) in the
// main window, the authorisations come back as they were left: active, the focus on
// "&Copiar Autorizações" as the window's focus comes back, not as a new entry into the
// user's box (which would empty the list and turn the buttons off), the list and the
// buttons as they were.
TEST_F(Authorisations, BackFromTheCopyTheScreenIsAsItWasLeft)
{
    db.exec(QStringLiteral("INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, MATRATUAL) VALUES "
                           "('01', 'ANA', '112', 'PAULO'), ('01', 'ANA', '1', 'PAULO')"));
    frmTabQXPer* s = openFromMenu<frmTabQXPer>(QStringLiteral("mnuTabQXPer"));
    ASSERT_NE(s, nullptr);
    MainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    enter(s->txtMatricula, QStringLiteral("ana"));
    for (CloseWay way : {CloseWay::ScreenClose, CloseWay::CloseBox, CloseWay::FrameClose}) {
        SCOPED_TRACE(CloseWayName(way));
        s->cmdCopiar->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        const ReturnedScreen left = ReturnedScreenOf(s);
        ASSERT_EQ(left.focus, QStringLiteral("cmdCopiar"));
        const int rows = s->grdconsulta->rows();
        click(s->cmdCopiar);
        QPointer<frmTabQXPerCop> c = s->copyScreen();
        ASSERT_TRUE(c);
        if (way == CloseWay::ScreenClose)
            click(c->cmdFim);
        else
            AskToClose(c, way);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(c);
        EXPECT_EQ(ReturnedScreenOf(s), left);
        EXPECT_EQ(s->grdconsulta->rows(), rows);
    }
    EXPECT_EQ(ends, 0);
}

TEST(AuthorisationStatements, TypedTextReachesEveryStatementAsAQuotedLiteral)
{
    for (const QString& sql :
         {AuthorisationListSql(CompanyCode, QStringLiteral("X' OR 'A'='A")),
          AuthorisationRowSql(CompanyCode, QStringLiteral("X' OR 'A'='A"), QStringLiteral("1'")),
          AuthorisationDeleteSql(CompanyCode, QStringLiteral("X' OR 'A'='A"), QStringLiteral("1'")),
          AuthorisationDeleteAllSql(CompanyCode, QStringLiteral("X' OR 'A'='A")),
          AuthorisationInsertSql(CompanyCode, QStringLiteral("X'"), QStringLiteral("1'"), QStringLiteral("o'k"),
                                 QStringLiteral("NULL"), UserId),
          CopyTargetsSql({QStringLiteral("A'"), QStringLiteral("B'"), QStringLiteral("C'"), false, QString(), CompanyCode,
                          UserId})})
        EXPECT_FALSE(sql.contains(QLatin1String("OR 'A'"))) << sql.toStdString();
    EXPECT_EQ(ObservationText(QStringLiteral("d'água")), QStringLiteral("d água").leftJustified(30));
    EXPECT_EQ(RangeBoundText(QStringLiteral("ab'c")), QStringLiteral("ab c").leftJustified(15));
}

}  // namespace
