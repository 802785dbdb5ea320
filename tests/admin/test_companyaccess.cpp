// "Permissão de Acesso a Empresas" as the administrator uses it: a user typed or chosen
// and checked, the list that follows the user field, a company checked against the
// view of companies and units, access granted, renewed and withdrawn, and the faults
// typed text must not cause.
#include "admin/ui/frmTabQXPerEmp.h"

#include "AdminFixture.h"
#include "tests/support/RefusedWrites.h"
#include "admin/AdminUsers.h"
#include "admin/CompanyAccess.h"
#include "app/Credentials.h"
#include "dialogs/ui/frmGridAll.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Each test starts from the base fixture's rows plus those added here. The mix is chosen so that
// every company stands for a case: 01 has no date, 02 also has an authorisation row, 03 is granted
// but not in the view, 04 is granted and in the view.
class CompanyAccessScreen : public AdminFixture {
protected:
    void SetUp() override
    {
        // The base runs first because the rows below go on top of what it stores. The 01|ANA
        // access that kAnaRows expects, for one, is not among the inserts here.
        AdminFixture::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV, MOEDA) VALUES "
            " ('04', 'MATRIZ', 'Horizonte Trading International Inc.', 'HORIZ TRADING', 'US$');"
            // ANA's access to 01 has no date; company 03 is missing from the view.
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA, DATAATUAL, MATRATUAL) VALUES "
            " ('02', 'ANA', TO_DATE('10012025','DDMMYYYY'), 'PAULO'),"
            " ('03', 'ANA', TO_DATE('05022025','DDMMYYYY'), 'PAULO'),"
            " ('04', 'ANA', TO_DATE('01032025','DDMMYYYY'), 'BRUNO'),"
            " ('01', 'BRUNO', TO_DATE('01032025','DDMMYYYY'), 'ANA');"
            "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO) VALUES ('02', 'ANA', '23')"));
    }

    // A column's cells without the trailing blanks of codes read at their width.
    static QStringList listed(const FlexGrid& g, int col)
    {
        // The cells are compared without padding, so a code read as "ANA" plus twelve blanks
        // counts as "ANA".
        QStringList cells;
        for (QString c : Column(g, col)) {
            // A cell made only of blanks is left whole, because its trimmed form is empty and the
            // loop stops at once. That is why a missing date is expected as ten blanks and not as
            // an empty string.
            while (c.endsWith(u' ') && !c.trimmed().isEmpty())
                c.chop(1);
            cells << c;
        }
        return cells;
    }
    // Pads a user to the 15 characters the access functions take: "BRUNO" gets ten blanks after
    // it.
    static QString user(const char* registration) { return QString::fromUtf8(registration).leftJustified(15); }
};

// The text accessRows() gives for the untouched table: company|user|date as yyyymmdd|writer,
// ordered by company and then user, with ";" between records and none at the end. It holds BRUNO's
// row as well as ANA's, so comparing against it shows that nobody's access changed.
const QString kAnaRows = QStringLiteral("01|ANA|NULL|;01|BRUNO|20250301|ANA;02|ANA|20250110|PAULO;"
                                        "03|ANA|20250205|PAULO;04|ANA|20250301|BRUNO");

// Follows the screen from the menu to a confirmed user. Confirming does four things at once: the
// text becomes upper case, the name is shown, the focus moves to the company and the list fills.
TEST_F(CompanyAccessScreen, OpensFromTheMenuAndListsEachCompanyOfTheConfirmedUserOnce)
{
    auto* s = openFromMenu<frmTabQXPerEmp>(QStringLiteral("mnuTabQXPerEmp"));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(menuItem(QStringLiteral("mnuTabQXPerEmp"))->isEnabled());
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Permissão de Acesso a Empresas - ANA (Metalúrgica Hor) - ")))
        << s->windowTitle().toStdString();
    EXPECT_TRUE(s->txtMatricula->hasFocus());
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Sigla do Usuário (até 15 caracteres). F2 - Consulta Usuários. "
                                                       "F3 - Consulta usúarios com permissão"));
    // Until a user and a company have been checked, only leaving and clearing are possible.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdFim", "cmdLimpar"}));

    enter(s->txtMatricula, QStringLiteral("ana"));
    EXPECT_EQ(s->txtMatricula->text(), QStringLiteral("ANA"));
    EXPECT_EQ(s->lblNomeUsuario->text(), QStringLiteral("Ana Lima"));
    EXPECT_TRUE(isRed(s->lblMatricula));
    EXPECT_TRUE(s->txtCodigoEmpresa->hasFocus());
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Informe o código da Empresa. F2 - Consulta Empresas. F3 - "
                                                       "Consulta Empresas com permissão previamente cadastrada."));

    // Company 01 once, though the view holds two units of it; 03 is not in the view.
    FlexGrid& g = *s->grdconsulta;
    QStringList titles;
    for (int c = 0; c < 5; ++c)
        titles << g.textMatrix(0, c);
    EXPECT_EQ(titles, Texts({"Empresa", "Descrição", "Matr. Atual.", "Data", ""}));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(listed(g, 0), Texts({"01", "02", "04"}));
    EXPECT_EQ(listed(g, 1), Texts({"HORIZONTE", "HORIZ COMPONENTES", "HORIZ TRADING"}));
    EXPECT_EQ(listed(g, 2), Texts({"", "PAULO", "BRUNO"}));
    // The first row has no date, and its cell is ten blanks, the width of dd/mm/yyyy.
    EXPECT_EQ(listed(g, 3), Texts({"          ", "10/01/2025", "01/03/2025"}));
    // The hidden fifth column repeats the date as yyyymmdd, so that it can be sorted as text. The
    // visible form would sort wrongly: "01/03/2025" comes before "10/01/2025" although March is
    // later. A missing date gets eight zeros and so sorts before any real one.
    EXPECT_EQ(listed(g, 4), Texts({"00000000", "20250110", "20250301"}));
    EXPECT_EQ(g.colWidth(4), 0);
    EXPECT_EQ(g.cellAlignmentAt(1, 3), FlexGrid::AlignCenterCenter);

    click(s->cmdFim);
    EXPECT_FALSE(menuItem(QStringLiteral("mnuTabQXPerEmp"))->isChecked());
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

// The list is read again for the text as it stands, with no Enter. The match is on the whole code:
// "B" finds nothing although BRUNO begins with it.
TEST_F(CompanyAccessScreen, TheListFollowsTheUserFieldAsItIsTyped)
{
    auto* s = open<frmTabQXPerEmp>();
    FlexGrid& g = *s->grdconsulta;
    // A list without rows still shows one blank line under the titles, so the expected value is
    // one empty text and not an empty list.
    const struct {
        const char* typed;
        QStringList companies;
    } steps[] = {
        {"B", Texts({""})},
        {"BRUNO", Texts({"01"})},
        {"ANA", Texts({"01", "02", "04"})},
        {"ana", Texts({""})},  // upper case only once confirmed, as on the server
        {"", Texts({""})},
    };
    for (const auto& step : steps) {
        type(s->txtMatricula, QString::fromUtf8(step.typed));
        EXPECT_EQ(listed(g, 0), step.companies) << step.typed;
    }
    EXPECT_EQ(boxes.texts(), QStringList());
}

// A refused company leaves no description, no edit button and the focus in its field; an accepted
// one moves the focus to the button that fits.
TEST_F(CompanyAccessScreen, TheCompanyCheckRefusesBlankLongAndUnknownCodesAndWritesNothing)
{
    auto* s = open<frmTabQXPerEmp>();
    // The rows are kept from before the first check and compared after the last, as checking must
    // never write.
    const QString rows = accessRows();
    ASSERT_EQ(rows, kAnaRows);
    enter(s->txtMatricula, QStringLiteral("ANA"));
    // The cases run in order on one screen. 03 is refused although ANA holds a row for it, because
    // a company must be in the view first. "123" is too long, while "12 " loses its trailing blank
    // and is looked up as 12. 02 passes in between, so the case after it also shows that the
    // description and buttons of an accepted company are cleared again.
    const struct {
        const char* typed;
        const char* message;  // nullptr: the company passes
        const char* held;
        const char* name;
        QStringList edit;
    } cases[] = {
        {"03", "Empresa não cadastrada, verifique e corrija", "03", "", {}},
        {"", "Código de Empresa inválido. Corrija e tente novamente.", "", "", {}},
        {"  ", "Código de Empresa inválido. Corrija e tente novamente.", "  ", "", {}},
        {"123", "Código de Empresa inválido. Corrija e tente novamente.", "123", "", {}},
        {"1", "Empresa não cadastrada, verifique e corrija", "1", "", {}},
        {"02", nullptr, "02", "HORIZ COMPONENTES", Texts({"cmdAlterar", "cmdExcluir"})},
        {"12 ", "Empresa não cadastrada, verifique e corrija", "12", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Emptied for each case, so that the one box expected below belongs to this code and not
        // to the case before.
        boxes.clear();
        enter(s->txtCodigoEmpresa, QString::fromUtf8(c.typed));
        EXPECT_EQ(s->txtCodigoEmpresa->text(), QString::fromUtf8(c.held));
        EXPECT_EQ(s->lblDescricao->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(editButtons(s), c.edit);
        if (c.message) {
            EXPECT_EQ(boxes.texts(), Texts({c.message}));
            EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
            EXPECT_TRUE(s->txtCodigoEmpresa->hasFocus());
        } else {
            EXPECT_EQ(boxes.texts(), QStringList());
            EXPECT_TRUE(isRed(s->lblCodigoEmpresa));
            EXPECT_TRUE(s->cmdAlterar->hasFocus());
        }
    }
    EXPECT_EQ(accessRows(), rows);
    EXPECT_EQ(ends, 0);
}

// Grants 02 to BRUNO, who holds only 01, and then reads the result through the functions the
// sign-in uses, not only through the table.
TEST_F(CompanyAccessScreen, IncludeGrantsTheCompanyAndTheSignInOffersIt)
{
    auto* s = open<frmTabQXPerEmp>();
    enter(s->txtMatricula, QStringLiteral("bruno"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"01"}));
    enter(s->txtCodigoEmpresa, QStringLiteral("02"));
    EXPECT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    EXPECT_TRUE(s->cmdIncluir->hasFocus());
    // The check has left the focus on the button, so Return alone completes the grant, without the
    // mouse.
    QTest::keyClick(s->cmdIncluir, Qt::Key_Return);
    QCoreApplication::processEvents();

    EXPECT_EQ(boxes.texts(), QStringList());
    // The leading ";" ties the match to the start of a record. The writer is ANA, the user signed
    // in, and not BRUNO, who receives the access.
    EXPECT_TRUE(accessRows().contains(QStringLiteral(";02|BRUNO|%1|ANA;").arg(today()))) << accessRows().toStdString();
    // accessRows() shows the codes without padding, so their stored width needs a query of its
    // own: both must be 15 long.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT LENGTH(MATRICULA) || '/' || LENGTH(MATRATUAL) FROM PERMISSAQX "
                                       "WHERE CODIGOEMP = '02' AND MATRICULA = 'BRUNO'")),
              QStringLiteral("15/15"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"01", "02"}));
    EXPECT_TRUE(s->txtCodigoEmpresa->hasFocus());
    // A finished write closes the edit: no button can repeat it until a company is checked again.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdFim", "cmdLimpar"}));

    // The sign-in offers both companies and signs in to the new one.
    EXPECT_EQ(UserCompanies(SessionDatabase(), user("BRUNO")), Texts({"01", "02"}));
    DbReader r = SessionDatabase().read(CompanyAccessSelect(QStringLiteral("02"), user("BRUNO")));
    // The reader must stand on a row before ReadCompanyAccess takes its columns, so an empty
    // result stops the test here.
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(ReadCompanyAccess(r).shortName, QStringLiteral("HORIZ COMPONENTES"));
}

// Renewing and withdrawing are tried in turn on the same row, ANA's access to 02.
TEST_F(CompanyAccessScreen, AlterRenewsOnlyTheDateAndWriterAndDeleteLeavesTheAuthorisations)
{
    auto* s = open<frmTabQXPerEmp>();
    enter(s->txtMatricula, QStringLiteral("ANA"));
    enter(s->txtCodigoEmpresa, QStringLiteral("02"));
    click(s->cmdAlterar);
    // Only one record of the full text is replaced, so the comparison also shows that the other
    // four rows were left as they were.
    QString expected = kAnaRows;
    expected.replace(QStringLiteral("02|ANA|20250110|PAULO"), QStringLiteral("02|ANA|%1|ANA").arg(today()));
    EXPECT_EQ(accessRows(), expected);
    EXPECT_EQ(listed(*s->grdconsulta, 2), Texts({"", "ANA", "BRUNO"}));

    // The company is entered again because its check is what offers the delete button.
    enter(s->txtCodigoEmpresa, QStringLiteral("02"));
    click(s->cmdExcluir);
    EXPECT_EQ(boxes.texts(), QStringList());  // no question
    EXPECT_FALSE(accessRows().contains(QStringLiteral("02|ANA")));
    // The authorisation stored for ANA in 02 outlives the access it went with: the delete touches
    // PERMISSAQX alone.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM AUTORIZAMATQX WHERE CODIGOEMP = '02'")),
              QStringLiteral("1"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"01", "04"}));
    EXPECT_TRUE(s->txtCodigoEmpresa->hasFocus());
    EXPECT_EQ(ends, 0);
}

// Typed text ends up inside SQL literals. These steps drive an apostrophe and a whole condition
// through the list, the user check, the company check and the delete statement.
TEST_F(CompanyAccessScreen, TypedApostrophesAndPastedConditionsChangeNothingAndTheProgramGoesOn)
{
    auto* s = open<frmTabQXPerEmp>();
    // An apostrophe reaches the list as a blank, and the check finds no such user.
    type(s->txtMatricula, QStringLiteral("D'ARC"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({""}));
    QTest::keyClick(s->txtMatricula, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtMatricula->text(), QStringLiteral("D ARC"));
    EXPECT_EQ(boxes.texts(), QStringList{kInactiveUser});
    EXPECT_EQ(boxes.last().icon(), 0);
    EXPECT_EQ(boxes.last().buttons(), Mb::OkOnly);
    EXPECT_TRUE(s->txtMatricula->hasFocus());

    // A condition pasted into the user, then a company confirmed: no row is found, so
    // only "&Incluir" is offered, and its replay refuses the user.
    boxes.clear();
    // The text goes in by insert() over the selection, so it arrives in one change, as a paste
    // does, and not key by key.
    click(s->txtMatricula);
    s->txtMatricula->selectAll();
    s->txtMatricula->insert(QStringLiteral("X' OR 'A'='A"));
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({""}));
    enter(s->txtCodigoEmpresa, QStringLiteral("01"));
    EXPECT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    // The user was never confirmed with Enter. The click repeats the checks before writing, and it
    // is this repeat that stops the insert.
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{kInactiveUser});
    EXPECT_EQ(accessRows(), kAnaRows);
    // Nor would the delete's own statement reach another row.
    EXPECT_EQ(RunWrite(CompanyAccessDeleteSql(QStringLiteral("01"), QStringLiteral("X' OR 'A'='A"))), 0);
    EXPECT_EQ(accessRows(), kAnaRows);

    // A user typed without Enter is taken as its check writes it: the company check
    // finds the existing row and offers no "&Incluir" that would meet its key.
    boxes.clear();
    type(s->txtMatricula, QStringLiteral("ana"));
    enter(s->txtCodigoEmpresa, QStringLiteral("01"));
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    // click() on a disabled QPushButton does nothing, so this would write or show a box only if
    // the button had wrongly been left enabled.
    s->cmdIncluir->click();
    EXPECT_EQ(accessRows(), kAnaRows);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

// A character the driver could not carry, typed where a code goes (a code, not a free
// text, so no check of its own): the session refuses each statement holding it as an
// error whose box names the character, nothing is written, and the program goes on.
TEST_F(CompanyAccessScreen, ACharacterTheDriverCannotCarryInACodeIsAnErrorAndTheProgramGoesOn)
{
    auto* s = open<frmTabQXPerEmp>();
    // One character to the reader, but two UTF-16 units in a QString.
    const QString emoji = QStringLiteral("\U0001F600");
    const QString count = QStringLiteral("SELECT COUNT(*) FROM PERMISSAQX");
    const QString before = db.scalar(count);
    const QString refused = QStringLiteral("O caractere \"") + emoji +
                            QStringLiteral("\" não pode ser enviado ao banco de dados.");
    // True when every box is either the refusal naming the character or the inactive user message.
    // It is also true with no box at all, so the first use is paired with a check that some box
    // came.
    const auto onlyRefusals = [&] {
        for (const QString& text : boxes.texts())
            if (!(text.startsWith(QLatin1String("Error #  3421")) && text.contains(refused)) &&
                text != kInactiveUser)
                return false;
        return true;
    };
    type(s->txtMatricula, QStringLiteral("A"));
    // The emoji comes as one key with its two halves, as a keyboard or an input method
    // sends it.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, emoji);
    QApplication::sendEvent(s->txtMatricula, &press);
    QCoreApplication::processEvents();
    // If the field had dropped or split the pair, the rest of the test would prove nothing, so it
    // stops here.
    ASSERT_EQ(s->txtMatricula->text(), QStringLiteral("A") + emoji);
    QTest::keyClick(s->txtMatricula, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(onlyRefusals()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(ends, 0);
    EXPECT_TRUE(s->isVisible());

    boxes.clear();
    enter(s->txtCodigoEmpresa, QStringLiteral("01"));
    // The button is pressed whatever the check decided about it; the row count below must hold
    // either way.
    s->cmdIncluir->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(onlyRefusals()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(db.scalar(count), before);
    EXPECT_EQ(ends, 0);

    // The user corrected, the screen works as before.
    enter(s->txtMatricula, QStringLiteral("BRUNO"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"01"}));
    EXPECT_TRUE(onlyRefusals()) << boxes.texts().join(u'|').toStdString();
    EXPECT_EQ(db.scalar(count), before);
    EXPECT_EQ(ends, 0);
}

// Between the check and the click, db changes the row behind the screen's back. The write must go
// by the table as it is then, not by the buttons offered earlier.
TEST_F(CompanyAccessScreen, AKeyGrantedOrWithdrawnByAnotherUserSinceItsCheckIsRefused)
{
    auto* s = open<frmTabQXPerEmp>();
    enter(s->txtMatricula, QStringLiteral("BRUNO"));
    enter(s->txtCodigoEmpresa, QStringLiteral("02"));
    ASSERT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    db.exec(QStringLiteral("INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA, MATRATUAL) VALUES ('02', 'BRUNO', 'PAULO')"));
    click(s->cmdIncluir);
    EXPECT_EQ(boxes.texts(), QStringList{kAccessAlreadyGranted});
    // The other user's row stays as stored, with PAULO as writer and no date. Had the grant gone
    // through, it would show ANA and today.
    EXPECT_TRUE(accessRows().contains(QStringLiteral("02|BRUNO|NULL|PAULO"))) << accessRows().toStdString();
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"01", "02"}));  // the list shows it now

    boxes.clear();
    enter(s->txtCodigoEmpresa, QStringLiteral("01"));
    ASSERT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    db.exec(QStringLiteral("DELETE FROM PERMISSAQX WHERE CODIGOEMP = '01' AND MATRICULA = 'BRUNO'"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList{kAccessNotGranted});
    EXPECT_FALSE(accessRows().contains(QStringLiteral("01|BRUNO|")));
    // A refusal must also close its transaction, or the session would carry it into the next
    // write.
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

TEST_F(CompanyAccessScreen, TitlesSortDescendingFirstForTextAndDateAndADoubleClickChecksTheCompany)
{
    auto* s = open<frmTabQXPerEmp>();
    enter(s->txtMatricula, QStringLiteral("ANA"));
    FlexGrid& g = *s->grdconsulta;
    // The order of the clicks matters, as the direction turns with each click and not per title:
    // descending, ascending and so on across the table. Title 2 is clicked only once and still
    // comes ascending, because the click on title 1 before it was descending.
    const struct {
        int col;
        const char* companies;
    } clicks[] = {
        {0, "04,02,01"},  // descending first
        {0, "01,02,04"},
        {3, "04,02,01"},  // the date by its key, descending; no date sorts as 00000000
        {3, "01,02,04"},
        {1, "01,04,02"},  // HORIZONTE, HORIZ TRADING, HORIZ COMPONENTES
        {2, "01,04,02"},  // ascending writers: none, BRUNO, PAULO
    };
    for (const auto& c : clicks) {
        ClickCell(g, 0, c.col);
        EXPECT_EQ(listed(g, 0).join(u','), QLatin1String(c.companies)) << c.col;
    }
    // Row 2 is counted in the order left by the last sort, 01, 04, 02, so it is company 04. The
    // click falls on the writer's column, yet the company of the row is taken and checked.
    DoubleClickCell(g, 2, 2);
    EXPECT_EQ(s->txtCodigoEmpresa->text(), QStringLiteral("04"));
    EXPECT_EQ(s->lblDescricao->text(), QStringLiteral("HORIZ TRADING"));
    EXPECT_EQ(editButtons(s), Texts({"cmdAlterar", "cmdExcluir"}));
    EXPECT_TRUE(s->cmdAlterar->hasFocus());
    EXPECT_EQ(boxes.texts(), QStringList());
}

// A choice made in a dialog is checked at once, as if typed and confirmed; a dialog closed without
// a choice leaves the fields alone.
TEST_F(CompanyAccessScreen, ChoosersOfferActiveUsersAndTheViewsCompaniesAndTheirCheckHolds)
{
    auto* s = open<frmTabQXPerEmp>();
    // The handler is set before the key is pressed, because the dialog opens during the key press
    // and has to be answered there.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Matrícula"));
        FlexGrid& g = *d.grdconsulta;
        EXPECT_EQ(listed(g, 0), Texts({"ANA", "BRUNO"}));  // CARLA is inactive
        DoubleClickCell(g, 2, 0);
    });
    QTest::keyClick(s->txtMatricula, Qt::Key_F2);
    QCoreApplication::processEvents();
    // The screen is made active again and its events are run, so that the focus coming back is
    // already handled when the fields are compared.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtMatricula->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(s->lblNomeUsuario->text(), QStringLiteral("Bruno Teles"));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"01"}));
    EXPECT_TRUE(s->txtCodigoEmpresa->hasFocus());

    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Empresa "));
        FlexGrid& g = *d.grdconsulta;
        EXPECT_EQ(Column(g, 0), Texts({"01", "01", "02", "04"}));  // one line per unit row
        // Row 3 is company 02, since 01 takes the first two rows, one for each unit.
        DoubleClickCell(g, 3, 0);
    });
    QTest::keyClick(s->txtCodigoEmpresa, Qt::Key_F2);
    QCoreApplication::processEvents();
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtCodigoEmpresa->text(), QStringLiteral("02"));
    // The window's focus coming back after the chooser does not undo the check.
    EXPECT_EQ(editButtons(s), Texts({"cmdIncluir"}));
    EXPECT_TRUE(s->cmdIncluir->hasFocus());

    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Empresa com permissão previamente cadastrada"));
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"01", "01", "02", "04"}));
        d.reject();
    });
    click(s->txtCodigoEmpresa);
    QTest::keyClick(s->txtCodigoEmpresa, Qt::Key_F3);
    QCoreApplication::processEvents();
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Matrícula com permissão para a Empresa atual"));
        EXPECT_EQ(listed(*d.grdconsulta, 0), Texts({"ANA", "BRUNO"}));
        d.reject();
    });
    click(s->txtMatricula);
    QTest::keyClick(s->txtMatricula, Qt::Key_F3);
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"01"}));
    // Without a choice the list follows the next key typed.
    s->txtMatricula->selectAll();
    // Backspace over the whole selection empties the field in one key, and the list goes down to
    // its single blank line.
    QTest::keyClick(s->txtMatricula, Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({""}));
    EXPECT_EQ(boxes.texts(), QStringList());
}

// These functions work on text alone, so the test needs neither the fixture nor a database.
TEST(CompanyAccessStatements, TypedCompaniesAndUsersAsTheStatementsTakeThem)
{
    // Trailing blanks do not count towards the length: "12 " is valid, "1 2" is three characters
    // and is not. The key is built for invalid text too: apostrophes become blanks, then the text
    // is padded or cut to two, so "'1" gives " 1" and "123" gives "12".
    const struct {
        const char* typed;
        bool valid;
        const char* key;
    } companies[] = {
        {"01", true, "01"},  {"1", true, "1 "},   {"1 ", true, "1 "},  {"12 ", true, "12"},
        {" 1", true, " 1"},  {"'1", true, " 1"},  {"123", false, "12"}, {"", false, "  "},
        {"  ", false, "  "}, {"1 2", false, "1 "},
    };
    for (const auto& c : companies) {
        EXPECT_EQ(IsCompanyTextValid(QString::fromUtf8(c.typed)), c.valid) << c.typed;
        EXPECT_EQ(CompanyKey(QString::fromUtf8(c.typed)), QString::fromUtf8(c.key)) << c.typed;
    }
    // The user key is upper case, accented letters included, with apostrophes as blanks and a
    // width of exactly 15: shorter codes are padded, and the 17 letters below lose their last two.
    EXPECT_EQ(UserKey(QStringLiteral("ana")), QStringLiteral("ANA            "));
    EXPECT_EQ(UserKey(QStringLiteral("d'arc")), QStringLiteral("D ARC          "));
    EXPECT_EQ(UserKey(QStringLiteral("joão")), QStringLiteral("JOÃO           "));
    EXPECT_EQ(UserKey(QStringLiteral("ABCDEFGHIJKLMNOPQ")), QStringLiteral("ABCDEFGHIJKLMNO"));
    // Counting apostrophes shows that none of the typed ones is left. The row and delete
    // statements hold two literals, hence 4; the list, known by its SELECT DISTINCT, holds one,
    // hence 2. Left in, the typed text would add four for the user and one for the company.
    for (const QString& sql : {CompanyAccessListSql(QStringLiteral("X' OR 'A'='A")),
                               CompanyAccessRowSql(QStringLiteral("0'"), QStringLiteral("X' OR 'A'='A")),
                               CompanyAccessDeleteSql(QStringLiteral("0'"), QStringLiteral("X' OR 'A'='A"))})
        EXPECT_EQ(sql.count(u'\''), 4 - (sql.startsWith(QLatin1String("SELECT DISTINCT")) ? 2 : 0))
            << sql.toStdString();
}

}  // namespace

namespace {

// A lock is a passing refusal, so both fields keep their text and the user can try again without
// retyping.
TEST_F(CompanyAccessScreen, AWriteThatMeetsAnotherUsersLockChangesNothingAndKeepsTheFields)
{
    auto* s = open<frmTabQXPerEmp>();
    enter(s->txtMatricula, QStringLiteral("BRUNO"));
    enter(s->txtCodigoEmpresa, QStringLiteral("02"));
    {
        // The inner block keeps the other user's lock for the click alone; it is gone before the
        // table is read below.
        OtherUser other(db);
        click(s->cmdIncluir);
    }
    EXPECT_EQ(boxes.texts(), Texts({"Impossível gravar dados, Registro está bloqueado por outro usuário"}));
    EXPECT_EQ(accessRows(), kAnaRows);
    EXPECT_EQ(s->txtMatricula->text(), QStringLiteral("BRUNO"));
    EXPECT_EQ(s->txtCodigoEmpresa->text(), QStringLiteral("02"));
    EXPECT_TRUE(s->txtCodigoEmpresa->hasFocus());
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

}  // namespace

namespace {

// The key another user grants between the replay of the checks and the write: the
// database refuses the insert on its key, and that user's row stays.
TEST_F(CompanyAccessScreen, AnInsertTheDatabaseRefusesOnItsKeyGivesAMessageAndAFreshList)
{
    // Staged before the screen opens, so that it is waiting when the INSERT on PERMISSAQX is sent.
    // The checks before it still find the key free.
    StagedRefusal otherUser(db, WriteRefusal::DuplicateKey, QStringLiteral("INSERT"), QStringLiteral("PERMISSAQX"),
                            QStringLiteral("INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA, DATAATUAL, MATRATUAL) "
                                           "VALUES ('02', 'BRUNO', TO_DATE('01042025','DDMMYYYY'), 'PAULO')"));
    auto* s = open<frmTabQXPerEmp>();
    enter(s->txtMatricula, QStringLiteral("BRUNO"));
    enter(s->txtCodigoEmpresa, QStringLiteral("02"));
    click(s->cmdIncluir);
    // The repeated check gives the same message when it finds the key taken. This line shows that
    // the refusal came from the insert itself.
    EXPECT_TRUE(otherUser.otherUserStored());
    EXPECT_EQ(boxes.texts(), QStringList{kAccessAlreadyGranted});
    // replace() changes the string it is called on, so it works on a copy of the constant. BRUNO's
    // record falls after ANA's within company 02, with the other user's date and writer.
    EXPECT_EQ(accessRows(), QString(kAnaRows).replace(QStringLiteral("02|ANA|20250110|PAULO;"),
                                                      QStringLiteral("02|ANA|20250110|PAULO;02|BRUNO|20250401|PAULO;")));
    EXPECT_EQ(listed(*s->grdconsulta, 0), Texts({"01", "02"}));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    EXPECT_EQ(ends, 0);
}

}  // namespace
