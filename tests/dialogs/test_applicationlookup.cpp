// The application lookup, opened with F2 from the application box of a calling screen.
#include "common/SessionValues.h"
#include "dialogs/ApplicationSearch.h"
#include "dialogs/ui/frmGridAplicacao.h"
#include "tests/dialogs/LookupCaller.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Five applications with their partners and posting rules stand in a test database before each
// test. The dialog tests drive the real lookup over them from a calling screen, and the statement
// tests further down inherit the same rows and add near misses to them.
class ApplicationLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session's company and the default unit decide which posting rules count. They have
        // to match the '01' and 'MATRIZ' of the GRLAAPDT rows below, or the lookups would find
        // nothing.
        CompanyCode = QStringLiteral("01");
        db.setDefaultUnit(QStringLiteral("MATRIZ"));
        // The rows differ in what the filters ask about. ADMINISTRACAO allows entries and exits,
        // MANUT-MAQ entries only, and both PROJ-EXP rows exits only. PROJ-EXP-000 is the one
        // closed application, and PROJ-EXP-001 has a start date of eight blanks. QUALIDADE is open
        // but has a rule in company 02 alone, so it must turn up in no result. Codes, units and
        // centres are written with their padding blanks.
        db.exec(QStringLiteral(
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV) VALUES"
            " ('O', '90001', 'Metalúrgica Horizonte Ltda     ', 'HORIZONTE'),"
            " ('C', '00003', 'Montadora Sul Veículos S.A.', 'MONTSUL');"
            "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ABREVIADA, AAPLC_DATA_CAD, AAPLC_DATA_INI,"
            " AAPLC_DATA_ATU, AAPLC_DATA_ENC, AAPLC_MATR_ENC, AAPLC_STATUS, AAPLC_ENCERRADA, AAPLC_TIPO_EMPR,"
            " AAPLC_COD_EMPR) VALUES"
            " ('ADMINISTRACAO  ', 'Administração geral', 'ADMINISTRAÇÃO', '20200110', '20200201', '20240315', '',"
            "  '', 'A', 'N', 'O', '90001'),"
            " ('MANUT-MAQ      ', 'Manutenção de máquinas', 'MANUT MÁQUINAS', '20210305', '20210401', '20210401',"
            "  '', '', 'A', 'N', 'O', '90001'),"
            " ('PROJ-EXP-000   ', 'Projeto de expansão da linha 2', 'EXPANSÃO L2', '20220110', '20220301',"
            "  '20231220', '20231220', 'ADMIN          ', 'E', 'S', 'C', '00003'),"
            " ('PROJ-EXP-001   ', 'Projeto de expansão da linha 3', 'EXPANSÃO L3', '20240105', '        ',"
            "  '20240105', '', '', 'P', 'N', 'C', '00003'),"
            " ('QUALIDADE      ', 'Laboratório de qualidade', 'QUALIDADE', '20200110', '20200110', '20200110', '',"
            "  '', 'A', 'N', 'O', '90001');"
            "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO, AAPDT_PERMITE_ENT,"
            " AAPDT_PERMITE_SAI) VALUES"
            " ('01', 'MATRIZ  ', 'ADMINISTRACAO  ', 'CC-1000        ', 'S', 'S'),"
            " ('01', 'MATRIZ  ', 'MANUT-MAQ      ', 'CC-2200        ', 'S', 'N'),"
            " ('01', 'MATRIZ  ', 'PROJ-EXP-000   ', 'CC-3100        ', 'N', 'S'),"
            " ('01', 'MATRIZ  ', 'PROJ-EXP-001   ', 'CC-3100        ', 'N', 'S'),"
            // Another company's rules do not count here.
            " ('02', 'MATRIZ  ', 'QUALIDADE      ', 'CC-5000        ', 'S', 'S')"));
    }

    // Both members are built before SetUp runs, which needs the database for its inserts. The
    // tests read from boxes how many messages came up, and what the last one said.
    TestDb db;
    ScriptedBoxes boxes;
};

// One dialog serves the whole table of cases, so a case must not depend on what the one before it
// left typed or ticked.
TEST_F(ApplicationLookup, FiltersSelectTheApplicationsOfTheCompanyAndUnit)
{
    // A case starts from exits and open ticked, nothing typed; ask changes that state and codes is
    // what the grid must then list. Ticking neither open nor closed gives the same rows as ticking
    // both: the state then filters nothing.
    const struct {
        const char* what;
        std::function<void(frmGridAplicacao&)> ask;
        QStringList codes;
    } cases[] = {
        {"open, allowing exits", [](frmGridAplicacao&) {}, Texts({"ADMINISTRACAO", "PROJ-EXP-001"})},
        {"open, allowing entries",
         [](frmGridAplicacao& d) {
             // A click toggles, so these two turn exits off and entries on. PROJ-EXP-001 drops
             // out, as it permits exits only, and MANUT-MAQ comes in.
             ClickBox(d.CheckTipo(2));
             ClickBox(d.CheckTipo(1));
         },
         Texts({"ADMINISTRACAO", "MANUT-MAQ"})},
        {"open, allowing either", [](frmGridAplicacao& d) { ClickBox(d.CheckTipo(1)); },
         Texts({"ADMINISTRACAO", "MANUT-MAQ", "PROJ-EXP-001"})},
        {"closed only",
         [](frmGridAplicacao& d) {
             // Open goes off and closed goes on, which leaves the one application with
             // AAPLC_ENCERRADA 'S' that permits exits.
             ClickBox(d.chkSituacao(0));
             ClickBox(d.chkSituacao(1));
         },
         Texts({"PROJ-EXP-000"})},
        {"open and closed", [](frmGridAplicacao& d) { ClickBox(d.chkSituacao(1)); },
         Texts({"ADMINISTRACAO", "PROJ-EXP-000", "PROJ-EXP-001"})},
        {"neither state", [](frmGridAplicacao& d) { ClickBox(d.chkSituacao(0)); },
         Texts({"ADMINISTRACAO", "PROJ-EXP-000", "PROJ-EXP-001"})},
        {"a code pattern", [](frmGridAplicacao& d) { TypeInto(d.txtCodigo, QStringLiteral("PROJ%")); },
         Texts({"PROJ-EXP-001"})},
        {"one character of code filters nothing", [](frmGridAplicacao& d) { TypeInto(d.txtCodigo, QStringLiteral("Z")); },
         Texts({"ADMINISTRACAO", "PROJ-EXP-001"})},
        {"a short description", [](frmGridAplicacao& d) { TypeInto(d.txtNome, QStringLiteral("ADMIN%")); },
         Texts({"ADMINISTRACAO"})},
        {"a description fragment", [](frmGridAplicacao& d) { TypeInto(d.txtRazao, QStringLiteral("%linha 3%")); },
         Texts({"PROJ-EXP-001"})},
        {"a cost centre", [](frmGridAplicacao& d) { TypeInto(d.txtCentroCustos, QStringLiteral("CC-1%")); },
         Texts({"ADMINISTRACAO"})},
        {"a status", [](frmGridAplicacao& d) { TypeInto(d.txtStatus, QStringLiteral("P")); }, Texts({"PROJ-EXP-001"})},
        {"an apostrophe cannot end the literal",
         [](frmGridAplicacao& d) { TypeInto(d.txtRazao, QStringLiteral("x' OR AAPLC_DESCRICAO LIKE '%")); },
         Texts({""})},
    };
    // The step is queued before the lookup is opened, because the F2 further down does not return
    // until the dialog has closed; the step runs inside the dialog's own event loop. That is also
    // why it may hold the local cases by reference.
    WhenShown<frmGridAplicacao>([&](frmGridAplicacao& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            for (QLineEdit* box : {d.txtCodigo, d.txtNome, d.txtStatus, d.txtRazao, d.txtCentroCustos})
                box->clear();
            // The reset sets states outright instead of clicking, so it holds whatever the last
            // case left. The clicks in ask are right only from this known state.
            d.CheckTipo(1)->setChecked(false);
            d.CheckTipo(2)->setChecked(true);
            d.chkSituacao(0)->setChecked(true);
            d.chkSituacao(1)->setChecked(false);
            c.ask(d);
            Process(d);
            // The grid is read from row 1 on, below the titles. A search that finds nothing leaves
            // one blank row there, hence the single empty text expected of the apostrophe case,
            // whose whole input is taken as a pattern that matches no description.
            EXPECT_EQ(Codes(*d.grdconsulta, 0), c.codes);
        }
        // Escape in the grid must close the dialog. WhenShown reports a failure for a dialog still
        // visible after its step.
        QTest::keyClick(d.grdconsulta, Qt::Key_Escape);
    });
    // The 2 opens the lookup with the exits box ticked, the same box that CheckTipo(2) returns.
    LookupCaller caller(QStringLiteral("frmGemQXOpExp"), {QStringLiteral("txtAplicação")},
                        [] { OpenApplicationLookup(2); });
    caller.pressF2In(QStringLiteral("txtAplicação"));
    // None of the searches may bring up a message, the one without a result included.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

// The rule is tried twice, first on a grid not yet filled and then on one that holds rows, since a
// refused query must leave either as it was.
TEST_F(ApplicationLookup, WithoutAPostingKindTheUserIsToldAndTheGridStaysAsItWas)
{
    WhenShown<frmGridAplicacao>([this](frmGridAplicacao& d) {
        EXPECT_TRUE(d.CheckTipo(1)->hasFocus());
        EXPECT_EQ(d.lblComentario->text(), QStringLiteral("Escolha o tipo de Aplicação que deseja consultar"));
        Process(d);
        // A failed ASSERT leaves only this step, not the test. WhenShown then finds the dialog
        // open and rejects it, so the run goes on. The check must come first because last() needs
        // a box to read.
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().text, QStringLiteral("Pelo memos uma opção deverá ser selecionada."));
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        // Only the title row is there: the refused query did not even put in the blank row of an
        // empty result.
        EXPECT_EQ(d.grdconsulta->rows(), 1);
        ClickBox(d.CheckTipo(1));
        Process(d);
        EXPECT_EQ(Codes(*d.grdconsulta, 0), Texts({"ADMINISTRACAO", "MANUT-MAQ"}));
        // The second click takes the tick off again, so no kind is chosen. The query is refused
        // with a second message, and the two rows of the query before stay in the grid.
        ClickBox(d.CheckTipo(1));
        Process(d);
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_EQ(Codes(*d.grdconsulta, 0), Texts({"ADMINISTRACAO", "MANUT-MAQ"}));
        d.cmdFim->click();
    });
    LookupCaller caller(QStringLiteral("frmGemQXOpExp"), {QStringLiteral("txtAplicação")}, [] {
        // The dialog is built directly and not through OpenApplicationLookup, which would tick a
        // posting kind. This is how it comes up with neither kind chosen.
        frmGridAplicacao lookup;
        lookup.exec();
    });
    caller.pressF2In(QStringLiteral("txtAplicação"));
    // Leaving by cmdFim hands nothing back, so no Enter reaches the box and its check does not
    // run.
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(ApplicationLookup, RowsShowDatesAsDaysAndSortByTheStoredDates)
{
    WhenShown<frmGridAplicacao>([](frmGridAplicacao& d) {
        // With exits and open already ticked, these two clicks make all four boxes ticked, and the
        // four applications of company 01 are listed.
        ClickBox(d.CheckTipo(1));
        ClickBox(d.chkSituacao(1));
        Process(d);
        FlexGrid& g = *d.grdconsulta;
        EXPECT_EQ(g.fixedRows(), 1);
        EXPECT_EQ(g.fixedCols(), 1);
        // Columns 14 to 17 have no width. They keep the stored yyyymmdd dates behind the days
        // shown in columns 3 to 6, eleven columns to the left: 01/03/2022 in column 4 goes with
        // 20220301 in column 15.
        for (int c = 14; c < 18; ++c)
            EXPECT_EQ(g.colWidth(c), 0) << c;
        // The later reads of rows 3 and 4 rely on this order, so a mismatch ends the step here.
        ASSERT_EQ(Codes(g, 0), Texts({"ADMINISTRACAO", "MANUT-MAQ", "PROJ-EXP-000", "PROJ-EXP-001"}));
        QStringList titles, closed, project;
        for (int c = 0; c < 14; ++c)
            titles << g.textMatrix(0, c);
        // Row 0 holds the titles, so row 3 is PROJ-EXP-000, closed and with all its dates, and row
        // 4 is PROJ-EXP-001, which lacks two of them.
        for (int c = 0; c < 18; ++c) {
            closed << g.textMatrix(3, c);
            project << g.textMatrix(4, c);
        }
        EXPECT_EQ(titles, Texts({"Código", "Descrição", "Centro de Custo", "Cadastro", "Início", "Ult.Atual.",
                                 "Encerramento", "Matr. Enc.", "Status", "Tipo", "Código", "Razão Social", "Entrada",
                                 "Saída"}));
        EXPECT_EQ(closed, Texts({"PROJ-EXP-000   ", "Projeto de expansão da linha 2", "CC-3100", "10/01/2022",
                                 "01/03/2022", "20/12/2023", "20/12/2023", "ADMIN", "E", "C", "00003",
                                 "Montadora Sul Veículos S.A.", "N", "S", "20220110", "20220301", "20231220",
                                 "20231220"}));
        // No start date: ten blanks.
        EXPECT_EQ(project[4], QString(10, u' '));
        // The closing date is stored as an empty text and the start date as eight blanks; both
        // show as ten blanks, the width of a dd/mm/yyyy date.
        EXPECT_EQ(project[6], QString(10, u' '));
        // Dates are centred in their cells, while a name such as the partner's in column 11 stays
        // at the left.
        EXPECT_EQ(g.cellAlignmentAt(3, 3), int(FlexGrid::AlignCenterCenter));
        EXPECT_EQ(g.cellAlignmentAt(3, 11), int(FlexGrid::AlignLeftCenter));

        // The start dates tell the two orders apart. By the stored date 20210401 comes before
        // 20220301, so MANUT-MAQ precedes PROJ-EXP-000; by the text shown, 01/03/2022 would come
        // before 01/04/2021 and swap them.
        ClickCell(g, 0, 4);  // "Início", by the stored date: the blank one first
        EXPECT_EQ(Codes(g, 0), Texts({"PROJ-EXP-001", "ADMINISTRACAO", "MANUT-MAQ", "PROJ-EXP-000"}));
        // The current column is the one clicked, not the hidden column whose dates gave the order.
        EXPECT_EQ(g.col(), 4);
        // A second click on the same title turns the order round, and the blank date goes last.
        ClickCell(g, 0, 4);
        EXPECT_EQ(Codes(g, 0), Texts({"PROJ-EXP-000", "MANUT-MAQ", "ADMINISTRACAO", "PROJ-EXP-001"}));
        ClickCell(g, 0, 1);  // the toggle is shared: ascending again
        EXPECT_EQ(Codes(g, 0), Texts({"ADMINISTRACAO", "MANUT-MAQ", "PROJ-EXP-000", "PROJ-EXP-001"}));
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmGemQXOpExp"), {QStringLiteral("txtAplicação")},
                        [] { OpenApplicationLookup(2); });
    caller.pressF2In(QStringLiteral("txtAplicação"));
}

// The calling screen has two boxes, so the test can tell that the code goes to the box F2 was
// pressed in and not simply to the first one.
TEST_F(ApplicationLookup, TheChosenCodeGoesToTheFocusedBoxWhoseCheckRunsOnce)
{
    WhenShown<frmGridAplicacao>([](frmGridAplicacao& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Aplicação"));
        EXPECT_EQ(d.objectName(), QStringLiteral("frmGridAplicação"));
        // This dialog leaves the active program to its caller.
        EXPECT_EQ(ActiveProgram, QStringLiteral("frmGemQXOpExp"));
        // The lookup was opened with 2, so exits are ticked and entries are not; open applications
        // are ticked from the start.
        EXPECT_TRUE(d.CheckTipo(2)->isChecked());
        EXPECT_FALSE(d.CheckTipo(1)->isChecked());
        EXPECT_TRUE(d.chkSituacao(0)->isChecked());
        EXPECT_FALSE(d.chkSituacao(1)->isChecked());
        // Enter walks code, short description, status, description, cost centre.
        d.txtCodigo->setFocus();
        // Focus is checked before the key is pressed, so each pass proves where the Enter before
        // it led. The Enter in the cost centre box, the last one, must reach the query button.
        for (QLineEdit* box : {d.txtCodigo, d.txtNome, d.txtStatus, d.txtRazao, d.txtCentroCustos}) {
            EXPECT_TRUE(box->hasFocus()) << box->objectName().toStdString();
            QTest::keyClick(box, Qt::Key_Return);
        }
        EXPECT_TRUE(d.cmdConsultar->hasFocus());
        Process(d);
        EXPECT_EQ(d.lblComentario->text(), QStringLiteral("Consultando Aplicações. Para escolher clique duas vezes, "
                                                          "para ordenar selecione a coluna. F2-Copia seleção"));
        DoubleClickCell(*d.grdconsulta, 0, 2);  // the title row sorts and chooses nothing
        EXPECT_TRUE(d.isVisible());
        // The query gives ADMINISTRACAO with CC-1000 and PROJ-EXP-001 with CC-3100. Sorted by
        // centre ascending, row 2 is PROJ-EXP-001; a descending order would hand back the other
        // code, so the caller's text also proves the direction.
        DoubleClickCell(*d.grdconsulta, 2, 2);
    });
    LookupCaller caller(QStringLiteral("frmGemQXOpExp"), {QStringLiteral("txtOrdem"), QStringLiteral("txtAplicação")},
                        [] { OpenApplicationLookup(2); });
    caller.box(QStringLiteral("txtOrdem"))->setText(QStringLiteral("0000000001"));
    // This returns after the dialog has closed and the Enter it handed back has been delivered, so
    // the checks can be read straight away. The one entry expected keeps the code's trailing
    // blanks, fifteen characters in all.
    caller.pressF2In(QStringLiteral("txtAplicação"));
    EXPECT_EQ(caller.box(QStringLiteral("txtOrdem"))->text(), QStringLiteral("0000000001"));
    // The title click sorted by cost centre, ascending.
    EXPECT_EQ(caller.checks, Texts({"txtAplicação=PROJ-EXP-001   "}));
}

// The statement on its own, on the lookup's applications and near misses of each of its
// conditions: a search returns the rows that meet every condition, each with its
// columns under the names the lookup reads, once, ordered by code.
class ApplicationLookupStatement : public ApplicationLookup {
protected:
    void SetUp() override
    {
        // GoogleTest runs only the overriding SetUp, so the base one is called here. It sets the
        // company and the unit and inserts the partners and applications that the rows below are
        // meant to collide with.
        ApplicationLookup::SetUp();
        // PROJ-LINHA-4 permits entries only and PROJ-LINHA-5 exits only, so both are found only if
        // either kind is enough. Joining partners by code without their kind would give each of
        // them twice. PROJ-LINHA-7 has two rules, one wrong in its unit and the other in its
        // company, so neither may count.
        db.exec(QStringLiteral(
            // Partners of the other kind under the same codes: an application has one.
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV) VALUES"
            " ('C', '90001', 'Cliente de mesmo código', 'CLIENTE'),"
            " ('O', '00003', 'Outra de mesmo código', 'OUTRA');"
            // Inserted out of their codes' order.
            "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ABREVIADA, AAPLC_DATA_CAD, AAPLC_DATA_INI,"
            " AAPLC_DATA_ATU, AAPLC_DATA_ENC, AAPLC_MATR_ENC, AAPLC_STATUS, AAPLC_ENCERRADA, AAPLC_TIPO_EMPR,"
            " AAPLC_COD_EMPR) VALUES"
            " ('PROJ-LINHA-5   ', 'Projeto da linha 5', 'LINHA 5', '20230301', '20230401', '20240120', '20240120',"
            "  'ADMIN          ', 'P', 'S', 'O', '90001'),"
            " ('PROJ-LINHA-4   ', 'Projeto da linha 4', 'LINHA 4', '20230101', '20230201', '20240110', '20240110',"
            "  'ADMIN          ', 'P', 'S', 'C', '00003'),"
            // Each of these misses one condition of the search below.
            " ('PROJ-LINHA-6   ', 'Projeto da linha 6', 'LINHA 6', '20230101', '20230201', '20240110', '20240110',"
            "  'ADMIN          ', 'P', 'S', 'C', '00003'),"
            " ('PROJ-LINHA-7   ', 'Projeto da linha 7', 'LINHA 7', '20230101', '20230201', '20240110', '20240110',"
            "  'ADMIN          ', 'P', 'S', 'C', '00003'),"
            " ('PROJ-LINHA-8   ', 'Projeto da linha 8', 'LINHA 8', '20230101', '20230201', '20240110', '20240110',"
            "  'ADMIN          ', 'P', 'S', 'C', '00003'),"
            " ('PROJ-GALPAO    ', 'Projeto do galpão novo', 'GALPÃO', '20230101', '20230201', '20240110',"
            "  '20240110', 'ADMIN          ', 'P', 'S', 'C', '00003'),"
            " ('OBRA-LINHA-9   ', 'Obra da linha 9', 'OBRA L9', '20230101', '20230201', '20240110', '20240110',"
            "  'ADMIN          ', 'P', 'S', 'C', '00003');"
            "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO, AAPDT_PERMITE_ENT,"
            " AAPDT_PERMITE_SAI) VALUES"
            " ('01', 'MATRIZ  ', 'PROJ-LINHA-5   ', 'CC-3300        ', 'N', 'S'),"
            " ('01', 'MATRIZ  ', 'PROJ-LINHA-4   ', 'CC-3200        ', 'S', 'N'),"
            // Neither entries nor exits.
            " ('01', 'MATRIZ  ', 'PROJ-LINHA-6   ', 'CC-3100        ', 'N', 'N'),"
            // Another unit, another company.
            " ('01', 'FILIAL  ', 'PROJ-LINHA-7   ', 'CC-3100        ', 'S', 'S'),"
            " ('02', 'MATRIZ  ', 'PROJ-LINHA-7   ', 'CC-3100        ', 'S', 'S'),"
            // Another cost centre.
            " ('01', 'MATRIZ  ', 'PROJ-LINHA-8   ', 'CC-2200        ', 'S', 'S'),"
            " ('01', 'MATRIZ  ', 'PROJ-GALPAO    ', 'CC-3100        ', 'S', 'S'),"
            " ('01', 'MATRIZ  ', 'OBRA-LINHA-9   ', 'CC-3100        ', 'S', 'S')"));
    }

    // The statement for company 01 and unit MATRIZ.
    static QString statement(const ApplicationSearch& search)
    {
        // The unit is passed padded to eight characters, as the rule rows store it. This only
        // builds the text; the callers run it.
        return ApplicationSearchSql(search, QStringLiteral("01"), QStringLiteral("MATRIZ  "));
    }
    // The statement's rows, each cell without its blanks at the ends (the server pads
    // its fixed-width columns), joined by "|".
    QStringList rowsOf(const ApplicationSearch& search)
    {
        QStringList rows;
        for (const QString& row : db.rows(statement(search))) {
            // Empty cells survive the split, so columns keep their places. A value with a "|" in
            // it would be cut in two, and the test rows hold none.
            QStringList cells = row.split(u'|');
            for (QString& cell : cells)
                cell = cell.trimmed();
            rows << cells.join(u'|');
        }
        return rows;
    }
};

// The search sets all its conditions at once, and the data has a row that fails just one of them,
// so a condition lost from the statement shows up as an extra row.
TEST_F(ApplicationLookupStatement, GivesTheRowsThatMeetEveryConditionWithTheirPartnerOnceByCode)
{
    // Everything typed and ticked: entries or exits, code, a one-character short
    // description (which filters nothing), description, cost centre, status, closed only.
    ApplicationSearch search;
    search.entries = true;
    search.exits = true;
    search.code = QStringLiteral("PROJ%");
    // If this one character were applied as a filter, the result would be empty, since neither
    // expected application has X as its short description.
    search.shortDescription = QStringLiteral("X");
    search.description = QStringLiteral("%linha%");
    // This admits CC-3200 and CC-3300, the centres of the two expected rows, and drops
    // PROJ-LINHA-8, whose rule names CC-2200.
    search.costCentre = QStringLiteral("CC-3%");
    search.status = QStringLiteral("P");
    // Closed without open is what drops PROJ-EXP-001, which meets the code, description, centre
    // and status conditions.
    search.open = false;
    search.closed = true;
    // The columns in their order, as the lookup finds them by name (the server gives the
    // names in lower case).
    QStringList names;
    {
        // The block ends the reader's life before rowsOf runs the same statement again.
        const DbReader r = SessionDatabase().read(statement(search));
        for (int c = 0; c < r.fieldCount(); ++c)
            names << r.fieldName(c).toUpper();
    }
    EXPECT_EQ(names, Texts({"CODIGO", "DESCRICAO", "ABREVIADA", "CENTRO", "DATA_CAD", "DATA_INI", "DATA_ATU",
                            "DATA_ENC", "MATR_ENC", "STATUS", "ENCERRADA", "TIPO_EMPR", "COD_EMPR", "RAZAO_SOCIAL",
                            "PERMITE_ENT", "PERMITE_SAI"}));
    // PROJ-EXP-000 has status E, PROJ-EXP-001 is open; each PROJ-LINHA after 5 and the
    // other two miss one condition.
    EXPECT_EQ(rowsOf(search),
              Texts({"PROJ-LINHA-4|Projeto da linha 4|LINHA 4|CC-3200|20230101|20230201|20240110|20240110|ADMIN|P|S|C|"
                     "00003|Montadora Sul Veículos S.A.|S|N",
                     "PROJ-LINHA-5|Projeto da linha 5|LINHA 5|CC-3300|20230301|20230401|20240120|20240120|ADMIN|P|S|O|"
                     "90001|Metalúrgica Horizonte Ltda|N|S"}));
}

}  // namespace
