// "Analise de Estoque Virtual Global" as a planner of several companies uses it: the sums
// per company over the companies the user may enter, the item and family totals, the
// sign selection, the family type, the empty results and the printed report; and the
// rules of the statement and the work rows without a window.
#include "app/ui/ScreenCatalog.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "dialogs/ui/frmCalendar.h"
#include "platform/DbSession.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/stockparams/test_stockanalysis_fixture.h"
#include "tests/support/ReportLayout.h"
#include "virtualstock/ui/frmGemQXEeg.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

TEST(GroupStockRules, TheSignSelectionCountsZeroAsPositiveAtThreeDecimals)
{
    // The flags stand in the order negative, positive, the same order as the two boxes of chkOpcao
    // in the window.
    const struct {
        const char* balance;
        bool negative, positive, kept;
    } cases[] = {
        {"-5", true, false, true},      {"-5", false, true, false},   {"0", true, false, false},
        {"0", false, true, true},       {"0", true, true, true},      {"3", true, false, false},
        {"3", false, true, true},       {"-0.0004", true, false, false}, {"-0.0004", false, true, true},
        {"-0.0005", true, false, true},
    };
    // The result of fromCText is dereferenced directly, so a balance added to the table has to be
    // a number it can parse. The streamed text names the failing case, since the loop shares one
    // expectation.
    for (const auto& c : cases)
        EXPECT_EQ(KeepGroupBalance(*Decimal::fromCText(QString::fromUtf8(c.balance)), c.negative, c.positive), c.kept)
            << c.balance << " " << c.negative << c.positive;
}

// The bounds end up inside quoted SQL text, so an apostrophe is turned into a blank, and the
// length is cut to what the family code (ten characters) and the procedência (one character) can
// hold.
TEST(GroupStockRules, TypedBoundsKeepTheirLastTenOrFirstCharacter)
{
    EXPECT_EQ(GroupFamilyBound(QStringLiteral("LIN'A")), QStringLiteral("LIN A"));
    // Twelve characters are cut from the left: "AB" goes and the last ten stay.
    EXPECT_EQ(GroupFamilyBound(QStringLiteral("ABCDEFGHIJKL")), QStringLiteral("CDEFGHIJKL"));
    EXPECT_EQ(GroupFamilyBound(QString()), QString());
    // An empty procedência bound becomes one blank, unlike an empty family bound, which stays
    // empty.
    EXPECT_EQ(GroupOriginBound(QString()), QStringLiteral(" "));
    // The apostrophe is replaced before the bound is used, so it gives the same single blank as an
    // empty box.
    EXPECT_EQ(GroupOriginBound(QStringLiteral("'")), QStringLiteral(" "));
    // Here the cut keeps the first character, the opposite end from the family bound.
    EXPECT_EQ(GroupOriginBound(QStringLiteral("FC")), QStringLiteral("F"));
}

TEST(GroupStockRules, EveryMovementIsReadAsZeroWhenEmptyOnEachDialect)
{
    // familyFrom is not set, so the statement is built with an empty lower family bound. The limit
    // is given as typed, day first.
    GroupStockFilters f;
    f.familyTo = QStringLiteral("ZZZZZZZZZZ");
    f.originFrom = QStringLiteral(" ");
    f.originTo = QStringLiteral("Z");
    f.limit = QStringLiteral("30042024");
    // These two dialects get COALESCE. CONV_NULL must not appear in their statement, which is why
    // its absence is checked as well.
    for (const char* dialect : {"ORACLE", "SQLSERVER"}) {
        const QString sql = GroupStockSql(f, QStringLiteral("ANA            "), QString::fromLatin1(dialect));
        EXPECT_TRUE(sql.contains(QStringLiteral("SUM(COALESCE(VIEWQXESTQVITA.COMPRAS,0)) AS COMPRAS"))) << dialect;
        EXPECT_FALSE(sql.contains(QStringLiteral("CONV_NULL"))) << dialect;
    }
    // A dialect name other than those two takes the CONV_NULL form.
    const QString other = GroupStockSql(f, QStringLiteral("ANA            "), QStringLiteral("SYBASEANY"));
    EXPECT_TRUE(other.contains(QStringLiteral("SUM(CONV_NULL(VIEWQXESTQVITA.VENDAS)) AS VENDAS")));
    // The typed 30042024 is turned round to 20240430. With the year first, comparing DATA as text
    // gives the same order as comparing dates, and the limit day itself is included.
    EXPECT_TRUE(other.contains(QStringLiteral("VIEWQXESTQVITA.DATA <= '20240430'")));
    // The user code goes into the statement with its trailing blanks, exactly as it was passed in.
    EXPECT_TRUE(other.contains(QStringLiteral("PERMISSAQX.MATRICULA = 'ANA            '")));
}

// Planner ANA may enter companies 01 and 02, not 03. Item A1 of sales family LINHA-A
// ("AUTOMOTIVA A") moves in both units of 01, in 02 and in 03, and once after the limit
// date 30/04/2024; item B1, of procedência F, only in 02, where its movements cancel
// out. As materials A1 is of FIXADORES, B1 of ROLAMENTO.
class GroupStock : public StockQueryFixture {
protected:
    // Prepares the data first and opens the window last, so each test starts with a window that
    // has not run a query.
    void SetUp() override
    {
        // The base set-up has to run first: the statements below use its db and change material
        // families that it already holds.
        StockQueryFixture::SetUp();
        // Movements are dated yyyymmdd, as the statement compares them. Each item has a 'V' and an
        // 'M' family row per unit, so the same movements can be totalled by sales family or by
        // material family. The row of 20240501 and those of company 03 are there to be left out.
        db.exec(QStringLiteral(
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA'), ('02', 'ANA'), ('03', 'OUTRO');"
            "INSERT INTO VIEWDETALHEFVENDAS (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES "
            " ('LINHA-A', 'Linha automotiva A', 'AUTOMOTIVA A');"
            "UPDATE VIEWDETALHEFMAT SET DESCABREVFAM = UPPER(DESCFAMILIA);"
            "INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES ('A1', 'ITEM A1 DO GRUPO'),"
            " ('B1', 'ITEM B1 SEM SALDO');"
            "INSERT INTO VIEWQXITEMFAMILIA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, TIPO, FAMILIA, PROCEDENCIA) VALUES "
            " ('01', 'MATRIZ', 'A1', 'V', 'LINHA-A', 'C'), ('01', 'FILIAL', 'A1', 'V', 'LINHA-A', 'C'),"
            " ('02', 'MATRIZ', 'A1', 'V', 'LINHA-A', 'C'), ('03', 'MATRIZ', 'A1', 'V', 'LINHA-A', 'C'),"
            " ('02', 'MATRIZ', 'B1', 'V', 'LINHA-A', 'F'),"
            " ('01', 'MATRIZ', 'A1', 'M', 'FIXADORES', 'C'), ('01', 'FILIAL', 'A1', 'M', 'FIXADORES', 'C'),"
            " ('02', 'MATRIZ', 'A1', 'M', 'FIXADORES', 'C'), ('03', 'MATRIZ', 'A1', 'M', 'FIXADORES', 'C'),"
            " ('02', 'MATRIZ', 'B1', 'M', 'ROLAMENTO', 'F');"
            "INSERT INTO VIEWQXESTQVITA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS,"
            " PROD_PREV, RESERVA_OP, VENDAS) VALUES "
            " ('01', 'MATRIZ', 'A1', '20240401', -3000, 0, 0, 0, 0, 0),"
            " ('01', 'FILIAL', 'A1', '20240402', 0, 0, 0, 0, 0, -2000),"
            " ('02', 'MATRIZ', 'A1', '20240410', 1000, 0, 500, 0, 0, 0),"
            " ('03', 'MATRIZ', 'A1', '20240401', 999, 0, 0, 0, 0, 0),"
            " ('01', 'MATRIZ', 'A1', '20240501', 0, 0, 0, 0, 0, -777),"
            " ('02', 'MATRIZ', 'B1', '20240405', 10, 0, 0, 0, 0, -10)"));
        s = open<frmGemQXEeg>();
    }

    // Types the limit date with Enter, which runs the date check, and then presses "&Consultar".
    // The default limit leaves out the movement of 01/05/2024.
    void query(const QString& limit = QStringLiteral("30042024"))
    {
        typeAndEnter(s->txtEntregaFinal, limit);
        click(s->cmdConsultar);
    }
    // Reads the eleven columns of a grid row, from the family or item code to the final balance.
    QStringList cells(int r) const { return row(*s->grdconsulta, r, 11); }
    // Compares with pure red exactly, so another shade would count as not red.
    bool red(int r, int c) const { return s->grdconsulta->cellForeColorAt(r, c) == QColor(255, 0, 0); }
    bool bold(int r, int c) const { return s->grdconsulta->cellFontBoldAt(r, c); }

    // Set at the end of SetUp and valid for the whole test body.
    frmGemQXEeg* s = nullptr;
};

TEST_F(GroupStock, SumsPerCompanyOverTheUsersCompaniesWithItemAndFamilyTotals)
{
    EXPECT_TRUE(s->windowTitle().startsWith(
        QStringLiteral("Analise de Estoque Virtual Global - Por Família de Vendas/Materiais - ANA (Metalúrgica Hor) - ")));
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    // The family total adds the company rows, not the item totals: -3.000 + 1.000 + 10 = -1.990
    // available, and -2.000 - 10 = -2.010 sold. B1 adds nothing to the final balance because its
    // 10 and -10 cancel out.
    const QStringList rows[] = {
        Texts({"Família/Produto", "Empresa", "Descrição", "P", "Disponível", "Recebimento", "Compras",
               "Prod. Prevista", "Reserva em Prod.", "Vendas", "Saldo Final"}),
        QStringList(11, QString()),
        Texts({"LINHA-A", "", "AUTOMOTIVA A", "", "", "", "", "", "", "", ""}),
        // Both units of company 01 in one row; 03 and the row after the limit never.
        Texts({"A1", "01", "ITEM A1 DO GRUPO", "C", "-3.000,000", "0,000", "0,000", "0,000", "0,000", "-2.000,000",
               "-5.000,000"}),
        Texts({"A1", "02", "ITEM A1 DO GRUPO", "C", "1.000,000", "0,000", "500,000", "0,000", "0,000", "0,000",
               "1.500,000"}),
        Texts({"A1", "TOTAL", "", "", "-2.000,000", "0,000", "500,000", "0,000", "0,000", "-2.000,000",
               "-3.500,000"}),
        QStringList(11, QString()),
        // A single company row: no item total.
        Texts({"B1", "02", "ITEM B1 SEM SALDO", "F", "10,000", "0,000", "0,000", "0,000", "0,000", "-10,000",
               "0,000"}),
        Texts({"LINHA-A", "TOTAL", "AUTOMOTIVA A", "", "-1.990,000", "0,000", "500,000", "0,000", "0,000",
               "-2.010,000", "-3.500,000"}),
        QStringList(11, QString()),
    };
    // Has to stop the test on failure, because the loop below uses the grid's row number as an
    // index into the expected rows.
    ASSERT_EQ(g.rows(), int(std::size(rows)));
    for (int r = 0; r < g.rows(); ++r)
        EXPECT_EQ(cells(r), rows[r]) << r;
    // Red only for a company's negative final balance.
    EXPECT_TRUE(red(3, 10));
    // The negative item total in row 5 and family total in row 8 stay in the normal colour, as do
    // the negative movements of row 3.
    EXPECT_FALSE(red(3, 4) || red(3, 9) || red(5, 10) || red(5, 4) || red(8, 10));
    // Bold marks the family heading, the item total and the family total. Company rows stay plain,
    // which lets other tests pick out headings by their font.
    EXPECT_TRUE(bold(2, 0) && bold(2, 2) && bold(5, 0) && bold(5, 1) && bold(5, 10) && bold(8, 2) && bold(8, 10));
    EXPECT_FALSE(bold(3, 0) || bold(3, 10) || bold(7, 10));
    EXPECT_EQ(g.cellAlignmentAt(3, 1), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.cellAlignmentAt(5, 1), FlexGrid::AlignCenterCenter);
    // The family total's "TOTAL" is left-aligned, whereas the item total's is centred like a
    // company code.
    EXPECT_EQ(g.cellAlignmentAt(8, 1), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(g.cellAlignmentAt(3, 10), FlexGrid::AlignRightCenter);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 2);
    // Three matches the company rows A1/01, A1/02 and B1/02; headings, totals and spacers are not
    // among them.
    EXPECT_EQ(s->grdCalculo().size(), 3u);
    EXPECT_TRUE(s->cmdImprimir->isEnabled() && s->cmdGeraArq->isEnabled());
    // The boxes as the check left them: unpadded families, the blank procedência (one
    // blank to the query) an empty box.
    EXPECT_EQ(s->txtFamiliaInicial->text(), QString());
    EXPECT_EQ(s->txtProcedenciaInicial->text(), QString());
}

// Once a grid is shown, a click on a sign box runs the query again without "&Consultar". The
// selection works on company rows, and the totals are then built from the rows that were kept.
TEST_F(GroupStock, TheSignBoxesKeepCompanyRowsByTheirFinalBalanceWithZeroAsPositive)
{
    query();
    // Both boxes start checked, so this click clears the positive one and leaves the negative one.
    click(s->chkOpcao[1]);  // "Negativo" alone
    // Refers to the grid itself, so the checks after later clicks read the refilled rows.
    const FlexGrid& g = *s->grdconsulta;
    // Headings, spacer, family heading, A1 in company 01, family total, spacer. A1 has one company
    // row left and so gets no item total; B1 disappears with its only row.
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(cells(3), Texts({"A1", "01", "ITEM A1 DO GRUPO", "C", "-3.000,000", "0,000", "0,000", "0,000", "0,000",
                               "-2.000,000", "-5.000,000"}));
    EXPECT_EQ(cells(4), Texts({"LINHA-A", "TOTAL", "AUTOMOTIVA A", "", "-3.000,000", "0,000", "0,000", "0,000",
                               "0,000", "-2.000,000", "-5.000,000"}));
    EXPECT_TRUE(red(3, 10));
    // The family total is -5.000 too, but a total is not shown in red.
    EXPECT_FALSE(red(4, 10));

    // Checks the positive box again before the other is cleared, so that at no point are both off,
    // which would bring up the message tested below.
    click(s->chkOpcao[1]);
    click(s->chkOpcao[0]);  // "Positivo" alone: the zero balance stays
    QStringList companies;
    // Collects the item codes of company 02's rows; heading, total and spacer rows have other text
    // in the second column.
    for (int r = 1; r < g.rows(); ++r)
        if (g.textMatrix(r, 1) == u"02")
            companies << g.textMatrix(r, 0);
    EXPECT_EQ(companies, Texts({"A1", "B1"}));
    // The last row is a spacer, so the family total is the one before it: 1.500 of A1 plus 0 of
    // B1.
    EXPECT_EQ(g.textMatrix(g.rows() - 2, 10), QStringLiteral("1.500,000"));

    // Neither: refused at the click and again at "&Consultar" and "&Imprimir".
    click(s->chkOpcao[1]);
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos uma opção deverá ser selecionada. Verifique e corrija"}));
    EXPECT_EQ(s->focusWidget(), s->chkOpcao[0]);
    click(s->cmdConsultar);
    click(s->cmdImprimir);
    // One message from the click on the box and one from each of the two buttons.
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(ends, 0);
}

// The option relabels the family boxes at once, but it starts a query only when results are
// already on display.
TEST_F(GroupStock, TheMaterialsFamilyTypeReRunsTheQueryAndKeepsTheTypedCodes)
{
    // Before a query the option only moves the focus.
    click(s->OptTipoFamilia[1]);
    EXPECT_EQ(s->lblFamilia->text(), QStringLiteral("Família de Materiais"));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaInicial);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    click(s->OptTipoFamilia[0]);
    EXPECT_EQ(s->lblFamilia->text(), QStringLiteral("Família de Vendas"));

    // "ZZZ" differs from the default upper bound yet still lies above the sales and material
    // families, so it shows whether the typed text survives without hiding rows.
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("ZZZ"));
    query();
    EXPECT_EQ(s->grdconsulta->textMatrix(2, 0), QStringLiteral("LINHA-A"));
    click(s->OptTipoFamilia[1]);
    EXPECT_EQ(s->lblFamilia->text(), QStringLiteral("Família de Materiais"));
    EXPECT_EQ(s->txtFamiliaFinal->text(), QStringLiteral("ZZZ"));
    QStringList headings;
    // A bold code with an empty company column is a family heading; the totals are bold as well
    // but carry "TOTAL" there.
    for (int r = 1; r < s->grdconsulta->rows(); ++r)
        if (bold(r, 0) && s->grdconsulta->textMatrix(r, 1).isEmpty())
            headings << s->grdconsulta->textMatrix(r, 0) + u'|' + s->grdconsulta->textMatrix(r, 2);
    // A1 and B1 share one sales family but belong to different material families, so the same
    // movements now fall under two headings.
    EXPECT_EQ(headings, Texts({"FIXADORES|PARAFUSOS E PORCAS", "ROLAMENTO|ROLAMENTOS"}));

    // "&Limpar" keeps the family type.
    click(s->cmdLimpar);
    EXPECT_TRUE(s->OptTipoFamilia[1]->isChecked());
    EXPECT_EQ(s->lblFamilia->text(), QStringLiteral("Família de Materiais"));
    // The upper bound returns to its default of ten Z, while the limit date is emptied and must be
    // typed again.
    EXPECT_EQ(s->txtFamiliaFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(s->txtEntregaFinal->text(), QString());
    // Printing and export are disabled again, as there is no longer a result to work on.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaInicial);
}

// Separates two ways to reach "Sem movimento": rows were read but the sign selection dropped them,
// or the statement returned none. Printing and export depend on the rows read, not on the rows
// shown.
TEST_F(GroupStock, SemMovimentoAllowsPrintingOnlyWhenRowsWereRead)
{
    // B1 alone is read, and its zero balance is not negative.
    typeAndEnter(s->txtProcedenciaInicial, QStringLiteral("F"));
    typeAndEnter(s->txtProcedenciaFinal, QStringLiteral("F"));
    // Clears the positive box before the first query. B1's balance of 10 - 10 = 0 counts as
    // positive and is therefore dropped.
    s->chkOpcao[1]->setChecked(false);
    query();
    EXPECT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem movimento"));
    EXPECT_TRUE(s->cmdImprimir->isEnabled() && s->cmdGeraArq->isEnabled());

    // No row read at all.
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("X"));
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("Y"));
    click(s->cmdConsultar);
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem movimento"));
    EXPECT_FALSE(s->cmdImprimir->isEnabled() || s->cmdGeraArq->isEnabled());

    // The checks: a family range upside down, a blank or impossible limit date.
    boxes.clear();
    // "Z" is above the "Y" still standing in the upper box. The message leaves the focus on the
    // upper box, not on the one just typed.
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("Z"));
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(),
              Texts({"O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"}));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaFinal);
    // An empty date is refused just like 31 February, so the limit cannot be left out.
    for (const char* typed : {"", "31022024"}) {
        boxes.clear();
        typeAndEnter(s->txtEntregaFinal, QString::fromUtf8(typed));
        EXPECT_EQ(boxes.texts(), Texts({"Data inválida, formato incorreto."})) << typed;
        EXPECT_EQ(s->focusWidget(), s->txtEntregaFinal) << typed;
    }
    // Six digits are accepted and the year is completed with 20, so 89 becomes 2089 and not 1989.
    typeAndEnter(s->txtEntregaFinal, QStringLiteral("311289"));
    EXPECT_EQ(s->txtEntregaFinal->text(), QStringLiteral("31122089"));
}

TEST_F(GroupStock, AnEmptyMovementCountsAsZeroAndKeepsTheRowsOtherMovements)
{
    // COMPRAS is NULL outright in this movement. It is dated within the limit and belongs to a
    // company ANA may enter, so its DISPONIVEL has to count.
    db.exec(QStringLiteral("INSERT INTO VIEWQXESTQVITA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, COMPRAS) "
                           "VALUES ('02', 'MATRIZ', 'A1', '20240411', 100, NULL)"));
    query();
    // 1.000 + 100 = 1.100 available, purchases stay at 500, and the final balance is 1.600. In
    // SQL, adding a NULL to a number gives NULL, which would lose the 100.
    EXPECT_EQ(cells(4), Texts({"A1", "02", "ITEM A1 DO GRUPO", "C", "1.100,000", "0,000", "500,000", "0,000", "0,000",
                               "0,000", "1.600,000"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(GroupStock, AnItemWithTwoProcedenciasInACompanyGivesTwoRowsAndATotal)
{
    // Gives FILIAL another procedência than MATRIZ, so the two units of company 01 no longer fall
    // into one row.
    db.exec(QStringLiteral("UPDATE VIEWQXITEMFAMILIA SET PROCEDENCIA = 'F' WHERE CODIGOEMP = '01' "
                           "AND CODIGOUNIDADE = 'FILIAL'"));
    query();
    const FlexGrid& g = *s->grdconsulta;
    // One more than the ten rows of the default query, because company 01 now takes two.
    ASSERT_EQ(g.rows(), 11);
    // Two rows of company 01, one per procedência, in either order.
    QStringList company01;
    for (int r : {3, 4}) {
        EXPECT_EQ(cells(r).mid(0, 3), Texts({"A1", "01", "ITEM A1 DO GRUPO"})) << r;
        company01 << cells(r)[3] + u'|' + cells(r)[10];
    }
    // Sorted because the order of the two rows is not fixed. The -3.000 of MATRIZ stays under C
    // and the -2.000 of FILIAL moves to F.
    company01.sort();
    EXPECT_EQ(company01, Texts({"C|-3.000,000", "F|-2.000,000"}));
    EXPECT_EQ(cells(5)[1], QStringLiteral("02"));
    EXPECT_EQ(cells(6)[1], QStringLiteral("TOTAL"));
    // Splitting a company's row leaves the item total as it was: -3.000 - 2.000 + 1.500.
    EXPECT_EQ(cells(6)[10], QStringLiteral("-3.500,000"));
}

// The names come with the rows: a press sends as many statements for three items as for
// one, and a family or item without a name shows a blank one, as a lookup left it.
TEST_F(GroupStock, TheNamesComeWithTheRowsWithoutAStatementPerCode)
{
    QStringList sent;
    // Runs one query and returns how many statements it sent. The hook keeps a reference to the
    // local list, so it is removed with an empty function before the count is returned.
    const auto press = [&] {
        sent.clear();
        StatementSeam::install([&sent](const QString& sql) { sent << sql; });
        query();
        StatementSeam::install({});
        return sent.size();
    };
    // Counted with A1 and B1 alone, as the baseline for the larger result.
    const qsizetype before = press();
    // C1 gets no description row and LINHA-B no family row, so they cover the blank names; C2 and
    // C3 cover the named items.
    db.exec(QStringLiteral(
        "INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES ('C2', 'ITEM C2 NOVO'), ('C3', 'ITEM C3 NOVO');"
        "INSERT INTO VIEWQXITEMFAMILIA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, TIPO, FAMILIA, PROCEDENCIA) VALUES "
        " ('01', 'MATRIZ', 'C1', 'V', 'LINHA-B', 'C'), ('01', 'MATRIZ', 'C2', 'V', 'LINHA-B', 'C'),"
        " ('01', 'MATRIZ', 'C3', 'V', 'LINHA-B', 'C');"
        "INSERT INTO VIEWQXESTQVITA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS,"
        " PROD_PREV, RESERVA_OP, VENDAS) VALUES "
        " ('01', 'MATRIZ', 'C1', '20240401', 1, 0, 0, 0, 0, 0),"
        " ('01', 'MATRIZ', 'C2', '20240401', 2, 0, 0, 0, 0, 0),"
        " ('01', 'MATRIZ', 'C3', '20240401', 3, 0, 0, 0, 0, 0)"));
    EXPECT_EQ(press(), before);
    const FlexGrid& g = *s->grdconsulta;
    QStringList named;
    // Picks the new family's heading, items and total. Names are trimmed so that a blank one
    // compares as empty.
    for (int r = 1; r < g.rows(); ++r)
        if (const QString code = g.textMatrix(r, 0).trimmed(); code.startsWith(u'C') || code == u"LINHA-B")
            named << code + u'|' + g.textMatrix(r, 1) + u'|' + g.textMatrix(r, 2).trimmed();
    // Each new item has one company row and so no item total. The missing family name stays blank
    // in the heading and in the total alike.
    EXPECT_EQ(named, Texts({"LINHA-B||", "C1|01|", "C2|01|ITEM C2 NOVO", "C3|01|ITEM C3 NOVO", "LINHA-B|TOTAL|"}));
    EXPECT_EQ(g.textMatrix(2, 2), QStringLiteral("AUTOMOTIVA A"));
    EXPECT_EQ(boxes.count(), 0);
}

// Prints the positive selection, so company 01's row of A1 is left out and the family total is
// 1.000 + 10 = 1.010 available with a final balance of 1.500.
TEST_F(GroupStock, TheReportPrintsTheTitleFilterAndTheGridRows)
{
    // Prepared before the click on "&Imprimir", which needs the printer answer.
    answerPrinter();
    s->chkOpcao[0]->setChecked(false);
    query();
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // The thirteen body lines are read from index 9 to 21, so at least 22 lines must exist before
    // they are indexed.
    ASSERT_GE(lines.size(), 22);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.4.3- Metalúrgica Horizonte")));
    ExpectLayout(lines, {{2, 1, "ANALISE DE ESTOQUE VIRTUAL GLOBAL ATÉ 30/04/2024"},
                         {2, 133, "DATA :"},
                         {4, 1, QStringLiteral("FAMÍLIA DE VENDAS    DE:  ATÉ ZZZZZZZZZZ") + QString(10, u' ')},
                         {4, 66, "PROCEDÊNCIA DE:   ATÉ Z"}});
    EXPECT_EQ(lines[4].mid(103).trimmed(), QStringLiteral("SELEÇÃO DE SALDO:  POSITIVO"));
    EXPECT_EQ(lines[6].trimmed(), QStringLiteral("FAM. DE VENDAS    DESCRIÇÃO"));
    EXPECT_EQ(at(lines[7], 75, 11), QStringLiteral("PROCEDÊNCIA"));
    EXPECT_TRUE(lines[8].endsWith(QStringLiteral("SALDO FINAL")));
    // An item that takes one grid row takes two lines on paper: code, description and procedência
    // first, then the company with its values. The family total is split in the same way.
    const QStringList body[] = {
        // The first spacer: one empty value line.
        {},
        Texts({"LINHA-A", "AUTOMOTIVA A"}), {},
        Texts({"A1", "ITEM A1 DO GRUPO", "C"}), Texts({"02", "1.000,000", "0,000", "500,000", "0,000", "0,000", "0,000", "1.500,000"}),
        {}, {},
        Texts({"B1", "ITEM B1 SEM SALDO", "F"}), Texts({"02", "10,000", "0,000", "0,000", "0,000", "0,000", "-10,000", "0,000"}),
        Texts({"LINHA-A", "AUTOMOTIVA A"}), Texts({"TOTAL", "1.010,000", "0,000", "500,000", "0,000", "0,000", "-10,000", "1.500,000"}),
        {}, {},
    };
    // Runs of blanks are collapsed here, so this loop checks content and order; the column
    // positions are checked separately after it.
    for (int i = 0; i < int(std::size(body)); ++i)
        EXPECT_EQ(lines[9 + i].simplified(), body[i].join(u' ')) << 9 + i;
    // Positions: heading 1, 19 and 75; company at 19, values ending at 57 … 155.
    ExpectLayout(lines, {{12, 75, "C"},
                         {13, 19, "02"},
                         {13, 41, "        1.000,000"},
                         {13, 75, "        500,000"},
                         {13, 139, "        1.500,000"}});
    EXPECT_EQ(s->focusWidget(), s->cmdFim);

    // A limit date made invalid after the query stops the report at its check.
    PrintSeam::clearPages();
    // setText skips the check that Enter would run, so the impossible day 32 is still in the box
    // when "&Imprimir" is pressed.
    s->txtEntregaFinal->setText(QStringLiteral("32042024"));
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.texts(), Texts({"Data inválida, formato incorreto."}));
    EXPECT_TRUE(PrintSeam::pages().isEmpty());
}

// The calendar opens on the typed date, or on the server's day when the box is empty. The chosen
// day comes back into the box and the focus moves on to "&Consultar".
TEST_F(GroupStock, F2OnTheLimitDateOpensTheCalendarOnTheServersDayOrTheTypedOne)
{
    // The first case steps right from 31/03/2024 to 01/04/2024 and so crosses a month end; the
    // second steps left from 15/06/2024 to 14/06/2024.
    const struct {
        const char* typed;
        QDate shown;
        Qt::Key move;
        const char* chosen;
    } cases[] = {
        {"", QDate(2024, 3, 31), Qt::Key_Right, "01042024"},
        {"150624", QDate(2024, 6, 15), Qt::Key_Left, "14062024"},
    };
    for (const auto& c : cases) {
        // Set without Enter, so the six-digit date has not been completed when F2 is pressed and
        // the calendar has to be opened from the short form.
        s->txtEntregaFinal->setText(QString::fromUtf8(c.typed));
        // Registered before F2 is sent, because the keys must reach the calendar once it is on
        // screen.
        WhenShown<frmCalendar>([&c](frmCalendar& d) {
            EXPECT_EQ(d.currentDate(), c.shown) << c.typed;
            QTest::keyClick(d.picMonth, c.move);
            QTest::keyClick(d.picMonth, Qt::Key_Return);
        });
        s->txtEntregaFinal->setFocus();
        QTest::keyClick(s->txtEntregaFinal, Qt::Key_F2);
        QCoreApplication::processEvents();
        // The Enter the calendar sends runs the date check.
        EXPECT_EQ(s->txtEntregaFinal->text(), QString::fromUtf8(c.chosen)) << c.typed;
        EXPECT_EQ(s->focusWidget(), s->cmdConsultar) << c.typed;
        // The calendar took the activation. The next case needs the main window active again for
        // setFocus and F2 to work.
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(GroupStock, TheExportWritesTheGridAsShown)
{
    query();
    const QStringList lines = exportFrom(s->cmdGeraArq);
    // One line per grid row, with headings and spacers included, so index 3 is A1 in company 01
    // just as in the grid.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("A1")));
    EXPECT_TRUE(lines[3].trimmed().endsWith(QStringLiteral("-5.000,000")));
}

TEST_F(GroupStock, TheMenuItemOpensTheScreen)
{
    const ScreenFactory make = FindScreenFactory(QStringLiteral("mnuGemQXEeg"));
    // Stops the test if the menu name has no factory, since the next line calls it.
    ASSERT_TRUE(make);
    Screen* screen = showOwned(make());
    EXPECT_EQ(screen->objectName(), QStringLiteral("frmGemQXEeg"));
}

}  // namespace
