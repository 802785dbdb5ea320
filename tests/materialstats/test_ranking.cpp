// "ABC Movimentação de Materiais" as the planner uses it in May 2024: the four option
// frames, the summary and the detailed layouts on four families, the ranking with ties,
// the title clicks, the messages of the ranges, the grouping switch that gives up
// "Unid. Medida", and the movement views' faults the screen rides over.
#include "RankingFixture.h"

#include "app/ui/ScreenCatalog.h"
#include "common/SessionValues.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/Clipboard.h"

#include <QLabel>

namespace {

using Ranking = RankingFixture;

// Takes the default options and traces each figure from the four families. A family's movement is
// inputs minus outputs, with outputs stored negative, so ACO with 50 in and -100 out moves 150.
// That is 150 / 300 = 50,00 % of the period's total, and 150 / 5 months = 30 on average.
TEST_F(Ranking, TheSummaryRanksTheFamiliesByTheirShareOfThePeriod)
{
    fourFamilies();
    openRanking();
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("ABC Movimentação de Materiais - ANA (Metalúrgica Hor) - ")));
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdGrafPos->isEnabled());
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    // "Ano Atual" in May: January to May, five months. T = 140 − (−160) = 300.
    EXPECT_EQ(s->PeriodFirstMonth, QStringLiteral("012024"));
    EXPECT_EQ(s->PeriodLastMonth, QStringLiteral("052024"));
    EXPECT_EQ(s->MonthCount, 5);
    ASSERT_EQ(g.cols(), 10);
    EXPECT_EQ(row(g, 0), Texts({"Família de Materiais", "U/M", "Nº de registros", "Movimentação no Período",
                                "Média no Período", "Participação", "", "", "", ""}));
    // Columns 6 to 9 repeat columns 2 to 5, with the share stripped of its percent sign. The title
    // clicks sort on these copies, so a shown column added or moved in the summary must keep its
    // copy four columns to the right.
    EXPECT_EQ(row(g, 1), Texts({"ACO-Aços e chapas", "KG  ", "3", "150", "30", "50,00 %", "3", "150", "30", "50,00"}));
    EXPECT_EQ(row(g, 2), Texts({"TINTAS-Tintas", "KG  ", "4", "90", "18", "30,00 %", "4", "90", "18", "30,00"}));
    // Equal shares keep the order of their codes.
    EXPECT_EQ(row(g, 3), Texts({"FIXADORES-Parafusos e porcas", "KG  ", "3", "30", "6", "10,00 %", "3", "30", "6",
                                "10,00"}));
    EXPECT_EQ(row(g, 4), Texts({"ROLAMENTO-Rolamentos", "KG  ", "1", "30", "6", "10,00 %", "1", "30", "6", "10,00"}));
    // The first six columns are the visible ones; the value copies behind them have width zero.
    for (int c = 0; c < 10; ++c)
        EXPECT_EQ(g.colWidth(c) > 0, c < 6) << c;
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 0);
    EXPECT_EQ(s->focusWidget(), s->grdconsulta);

    const FlexGrid& t = *s->grdconsultaT;
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(row(t, 0), Texts({"Família de Materiais", "Nº de registros", "Total no Período", "Média no Período"}));
    // The total line adds the records of all four families, 3 + 4 + 3 + 1 = 11, and divides the
    // period's 300 by the same five months to give 60.
    EXPECT_EQ(row(t, 1), Texts({"Total Geral", "11", "300", "60"}));
    EXPECT_EQ(t.fixedCols(), 1);
    // The totals grid has no unit column, so its label column takes the width of both the label
    // and the unit columns above it. From there on, each total stands under its own column, one
    // index lower than in the ranking grid.
    EXPECT_EQ(t.colWidth(0), g.colWidth(0) + g.colWidth(1));
    EXPECT_EQ(t.colWidth(1), g.colWidth(2));
    EXPECT_EQ(t.colWidth(2), g.colWidth(3));
    EXPECT_EQ(t.colWidth(3), g.colWidth(4));
    // The shown columns fill the grid's width but 400 twips.
    int shown = 0;
    for (int c = 0; c < 6; ++c)
        shown += g.colWidth(c);
    EXPECT_EQ(shown, FlexGrid::pixelsToTwips(g.width()) - 400);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdGrafPos", "cmdImprimir",
                                        "cmdLimpar"}));
}

// In the detailed layout outputs and inputs have separate shares, each against its own total, and
// the ranking follows the outputs' share. TINTAS, second in the summary with 90, comes last here
// because it has no outputs at all.
TEST_F(Ranking, TheDetailedLayoutRanksByTheOutputsShareAndShowsZeroWithoutOutputs)
{
    fourFamilies();
    openRanking();
    click(s->chkDetalhe);  // no result yet: only the focus moves
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    query();
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.cols(), 18);
    EXPECT_EQ(row(g, 0).mid(0, 10),
              Texts({"Família de Materiais", "U/M", "Saídas no Período", "Média no Período", "Participação",
                     "Entradas no Período", "Média no Período", "Participação", "Nº de registros",
                     "Saldo no Período"}));
    // S = −160, E = 140.
    EXPECT_EQ(row(g, 1), Texts({"ACO-Aços e chapas", "KG  ", "-100", "-20", "62,50 %", "50", "10", "35,71 %", "3",
                                "-50", "-100", "-20", "62,50", "50", "10", "35,71", "3", "-50"}));
    // FIXADORES and ROLAMENTO have equal output shares, so the order of their codes decides
    // between them. TINTAS follows with zero.
    EXPECT_EQ(column(g, 0), Texts({"ACO-Aços e chapas", "FIXADORES-Parafusos e porcas", "ROLAMENTO-Rolamentos",
                                   "TINTAS-Tintas"}));
    EXPECT_EQ(row(g, 4), Texts({"TINTAS-Tintas", "KG  ", "0", "0", "0,00 %", "90", "18", "64,29 %", "4", "90", "0",
                                "0", "0,00", "90", "18", "64,29", "4", "90"}));
    for (int c = 0; c < 18; ++c)
        EXPECT_EQ(g.colWidth(c) > 0, c < 10) << c;
    const FlexGrid& t = *s->grdconsultaT;
    EXPECT_EQ(row(t, 0), Texts({"Família de Materiais", "Saídas no Período", "Média no Período", "",
                                "Entradas no Período", "Média no Período", "", "Nº de registros",
                                "Saldo no Período"}));
    // The two share columns hold a single blank in the total line, not an empty string. The
    // balance is 140 - 160 = -20, and both averages divide by five months.
    EXPECT_EQ(row(t, 1), Texts({"Total Geral", "-160", "-32", " ", "140", "28", " ", "11", "-20"}));
    for (int c = 1; c < 9; ++c)
        EXPECT_EQ(t.colWidth(c), g.colWidth(c + 1)) << c;

    // A range whose rows only came in: every outputs share is zero, and all stay equal.
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("TINTAS"));
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("TINTAS"));
    query();
    // With no outputs in the range, the output share has a zero divisor and must come out as 0,00
    // %. TINTAS is now the only family with inputs, so its 90 is the whole of them and its share
    // rises from 64,29 % to 100,00 %.
    EXPECT_EQ(row(g, 1).mid(0, 8), Texts({"TINTAS-Tintas", "KG  ", "0", "0", "0,00 %", "90", "18", "100,00 %"}));
    EXPECT_EQ(boxes.count(), 0);
}

// One ascending or descending flag serves the whole grid and flips with each title click,
// whichever column is clicked. The four clicks therefore run ascending, descending, ascending,
// descending. The order of the clicks matters: one added in between reverses the expectations
// after it.
TEST_F(Ranking, TitleClicksSortOnTheHiddenValuesWithOneFlagForEveryColumn)
{
    fourFamilies();
    openRanking();
    query();
    FlexGrid& g = *s->grdconsulta;
    ClickCell(g, 0, 5);  // "Participação", ascending first
    EXPECT_EQ(column(g, 9), Texts({"10,00", "10,00", "30,00", "50,00"}));
    ClickCell(g, 0, 5);  // then descending
    EXPECT_EQ(column(g, 9), Texts({"50,00", "30,00", "10,00", "10,00"}));
    ClickCell(g, 0, 2);  // another title: ascending again, on the records
    EXPECT_EQ(column(g, 6), Texts({"1", "3", "3", "4"}));
    // The labels have no copy to sort on, so column 0 is compared by its own text. This is the
    // fourth click, hence the descending order.
    ClickCell(g, 0, 0);  // the labels themselves, descending
    EXPECT_EQ(column(g, 0), Texts({"TINTAS-Tintas", "ROLAMENTO-Rolamentos", "FIXADORES-Parafusos e porcas",
                                   "ACO-Aços e chapas"}));
    ClickCell(g, 1, 3);  // a row below the titles does not sort
    EXPECT_EQ(column(g, 0).first(), QStringLiteral("TINTAS-Tintas"));
}

// The rule is that an option changed before any result only sets the choice and moves the focus,
// while the same change over a shown result queries at once. The counter is created before the
// first query, so each expected count includes all earlier ones.
TEST_F(Ranking, OptionsRunTheQueryAgainOnlyWhileAResultIsShown)
{
    fourFamilies();
    // This one NFV row is the movement that the second movement option finds. The families' own
    // rows do not belong to it, which is why ACO stands alone in the first result.
    move({"NFV|20240410|ACO|AC-1|1|-40|0"});
    openRanking();
    QueryCounter counter(s->cmdConsultar);
    click(s->optOpcaoEmp[3]);  // no result: the focus moves to the initial family
    EXPECT_EQ(counter.queries, 0);
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaInicial);
    click(s->optMovimento[1]);
    EXPECT_EQ(counter.queries, 0);
    EXPECT_EQ(s->MovementLabel, QStringLiteral("Expedição"));
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    click(s->optOpcaoEmp[0]);
    query();
    EXPECT_EQ(counter.queries, 1);
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"ACO-Aços e chapas"}));
    // With a result shown every change queries again.
    click(s->optMovimento[0]);
    EXPECT_EQ(counter.queries, 2);
    // Back on the first movement option the four families return: four rows and the title row make
    // five.
    EXPECT_EQ(s->grdconsulta->rows(), 5);
    // Enter on an option does what its click does, without changing it.
    s->optQuantidade[1]->setFocus();
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Ocupação em peso (kg)"));
    QTest::keyClick(s->optQuantidade[1], Qt::Key_Return);
    EXPECT_EQ(counter.queries, 3);
    // Enter queries again with the choice that is already checked. The focused weight or volume
    // option gets only its hint shown, and the first one stays selected until a real click.
    EXPECT_TRUE(s->optQuantidade[0]->isChecked());
    click(s->optQuantidade[1]);
    EXPECT_EQ(counter.queries, 4);
    // ACO's 150 kg become 300.
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 3), QStringLiteral("300"));  // m3: kg × 2
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 1), QStringLiteral("M3  "));
    // Hints follow the screen's choices.
    s->optOpcaoEmp[2]->setFocus();
    // The hint joins two sources: the movement option that is checked supplies the opening words,
    // and the option that merely has the focus supplies the rest. Setting the focus does not check
    // the option.
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Movimentação para Produção nos últimos 12 meses."));
    s->optResumo[4]->setFocus();
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Movimentação para Produção resumido por Localização."));
}

// A grouping clicked while a replay runs keeps the replay's mode: the replay's later
// changes of the options still run no query, and its mode ends with it.
TEST_F(Ranking, AGroupingClickedInsideAReplayLeavesTheReplayQuiet)
{
    fourFamilies();
    openRanking();
    query();
    QueryCounter counter(s->cmdConsultar);
    // The replay hands back the value of its function, so the mode is read after both clicks but
    // before the replay ends. A grouping click that switched the mode off on its way out would
    // give false here, and the movement click after it would query over the shown result.
    const bool quietToTheEnd = s->replay([this] {
        s->optResumo[1]->click();
        s->optMovimento[1]->click();
        return s->validating();
    });
    EXPECT_TRUE(quietToTheEnd);
    EXPECT_EQ(counter.queries, 0);
    EXPECT_FALSE(s->validating());
    // The choices are still recorded while the replay is quiet; only the queries are held back.
    EXPECT_EQ(s->GroupingIndex, 1);
    EXPECT_EQ(s->MovementLabel, QStringLiteral("Expedição"));
}

// The fourth quantity option can be chosen only while the grouping is by item. Going back to
// another grouping must drop it, return to the first quantity and query once for both changes
// together.
TEST_F(Ranking, UnitOfMeasureGoesWithTheItemGroupingAndGivesWayInOneQuery)
{
    move({"RQP|20240110|ACO|AC-1|1|-10|0"}, "PC");
    move({"RQP|20240210|ACO|AC-1|1|-3|0"}, "CX");
    openRanking();
    EXPECT_FALSE(s->optQuantidade[3]->isEnabled());
    click(s->optResumo[1]);
    EXPECT_TRUE(s->optQuantidade[3]->isEnabled());
    click(s->optQuantidade[3]);
    query();
    // One row per item and unit: the item counted in boxes and in pieces.
    EXPECT_EQ(column(*s->grdconsulta, 1), Texts({"PC ", "CX "}));
    // The fourth option reads a quantity that is ten times the weight in these rows, so outputs of
    // 10 and 3 show as 100 and 30.
    EXPECT_EQ(column(*s->grdconsulta, 3), Texts({"100", "30"}));
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"AC-1-", "AC-1-"}));

    QueryCounter counter(s->cmdConsultar);
    click(s->optResumo[0]);
    // Returning the quantity to its first option is itself a change over a shown result. It must
    // stay silent, or the count here would be two.
    EXPECT_EQ(counter.queries, 1);
    EXPECT_TRUE(s->optQuantidade[0]->isChecked());
    EXPECT_FALSE(s->optQuantidade[3]->isEnabled());
    // Without the split by unit, both rows fall into one family row in kilograms: two records and
    // 10 + 3 = 13.
    EXPECT_EQ(row(*s->grdconsulta, 1).mid(0, 4), Texts({"ACO-Aços e chapas", "KG  ", "2", "13"}));
}

// Checks run in a fixed order when the query starts: first the families, then the procedências. A
// failed check shows one message, puts the focus on the final box of that range and starts no
// query.
TEST_F(Ranking, TheRangesAreSettledAndComparedOnlyWhenTheQueryStarts)
{
    fourFamilies();
    openRanking();
    QueryCounter counter(s->cmdConsultar);
    // Enter only moves the focus, whatever was typed.
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("TINTAS"));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaFinal);
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("ACO"));
    EXPECT_EQ(s->focusWidget(), s->txtProcedenciaInicial);
    EXPECT_EQ(boxes.count(), 0);
    query();
    // TINTAS sorts after ACO, so the range is reversed. Nothing was said while typing; the message
    // comes from the query.
    EXPECT_EQ(boxes.texts(), Texts({"O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"}));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaFinal);
    EXPECT_EQ(counter.queries, 0);
    EXPECT_TRUE(s->cmdLimpar->isEnabled());

    boxes.clear();
    // This family range is in order, so the check goes on to the procedências, where F after C is
    // the reversed pair.
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("F'X"));
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("ZZ"));
    typeAndEnter(s->txtProcedenciaInicial, QStringLiteral("F"));
    typeAndEnter(s->txtProcedenciaFinal, QStringLiteral("C"));
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    query();
    EXPECT_EQ(boxes.texts(),
              Texts({"A Procedência do Item inicial deverá ser menor ou igual a final. Verifique e corrija"}));
    EXPECT_EQ(s->focusWidget(), s->txtProcedenciaFinal);
    EXPECT_EQ(counter.queries, 0);
    // The apostrophe became a blank; the boxes keep no padding.
    EXPECT_EQ(s->txtFamiliaInicial->text(), QStringLiteral("F X"));
    EXPECT_EQ(s->txtFamiliaFinal->text(), QStringLiteral("ZZ"));

    boxes.clear();
    // An empty initial value counts as lowest, so the range from empty to Z passes.
    typeAndEnter(s->txtProcedenciaInicial, QString());
    typeAndEnter(s->txtProcedenciaFinal, QStringLiteral("Z"));
    query();
    EXPECT_EQ(boxes.count(), 0);
    // A blank sorts before the letter I, so FIXADORES lies above "F X" and is kept along with
    // ROLAMENTO and TINTAS.
    EXPECT_EQ(column(*s->grdconsulta, 0).size(), 3);  // "F X" leaves ACO out
}

// Groups are read in code order and ranked only afterwards, so a full grid cuts by code and not by
// share. TINTAS is missing here although its 90 would rank second.
TEST_F(Ranking, AGridThatCannotTakeMoreRowsKeepsThoseReadRankedWithTheirTotals)
{
    fourFamilies();
    openRanking();
    // Thirty cells hold three rows of ten columns: the title row and two families.
    s->grdconsulta->setMaxCells(3 * 10);
    query();
    EXPECT_EQ(boxes.texts(), Texts({"Informação selecionada excede a capacidade da consulta, delimite a seleção "
                                    "através dos parâmetros"}));
    EXPECT_EQ(boxes.last().icon(), 0);
    // The first two groups in code order, ranked; the records are theirs, the total the period's.
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"ACO-Aços e chapas", "FIXADORES-Parafusos e porcas"}));
    // The records count only the rows kept, 3 + 3 = 6, while 300 and 60 come from the totals read
    // for the whole period.
    EXPECT_EQ(row(*s->grdconsultaT, 1), Texts({"Total Geral", "6", "300", "60"}));
    EXPECT_TRUE(s->grdconsulta->isVisible());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdGrafPos", "cmdImprimir",
                                        "cmdLimpar"}));
    EXPECT_EQ(ends, 0);
}

// The totals and the groups are read separately and can disagree. When the totals find movement
// but the groups come back empty, the screen shows one line of text in place of the warning box.
TEST_F(Ranking, GroupsTheScreensOwnReadDoesNotSeeShowSemMovimento)
{
    // Rows the session wrote and has not committed: its totals count them, the grouped
    // read through the screen's own connection finds none.
    openRanking();
    SessionDatabase().beginTrans();
    SessionDatabase().execute(QStringLiteral(
        "INSERT INTO VIEWQXESTMOVI (EMPRESA, UNIDADE, DOCUMENTO, DATAMOV, FAMILIAMAT, NROREGISTROS, QTDKGS, QTDKGE,"
        " QTDKG) VALUES ('01', 'MATRIZ', 'RQP', '20240105', 'ACO', 1, -10, 0, -10)"));
    query();
    // The rollback has to wait until the query is done, because the totals see the row only while
    // the transaction is open. It then leaves the table as it was.
    SessionDatabase().rollback();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(row(g, 1), Texts({"Sem movimento", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(g.isVisible());
    // The totals grid keeps just its titles, and printing, the file and the chart stay off because
    // there is nothing ranked to give them.
    EXPECT_EQ(s->grdconsultaT->rows(), 1);
    EXPECT_EQ(row(*s->grdconsultaT, 0),
              Texts({"Família de Materiais", "Nº de registros", "Total no Período", "Média no Período"}));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
}

// A query must write to the screen it was called on, not to whichever one is active. The second
// screen opens last and holds the activation, so results sent to the active window would turn up
// in its grids.
TEST_F(Ranking, AQueryFillsItsOwnScreenWhileAnotherIsActive)
{
    fourFamilies();
    frmGemQXEstEst* first = openRanking();
    frmGemQXEstEst* second = open<frmGemQXEstEst>();
    ASSERT_TRUE(second->isActiveWindow());
    first->consultar();
    EXPECT_EQ(first->grdconsulta->rows(), 5);
    EXPECT_GT(first->grdconsulta->colWidth(0), 0);
    EXPECT_EQ(first->grdconsultaT->textMatrix(1, 2), QStringLiteral("300"));
    EXPECT_FALSE(second->grdconsulta->isVisible());
    // Even the titles must still be blank on the second screen; the loop would catch a layout step
    // applied to the wrong one.
    for (int c = 0; c < second->grdconsulta->cols(); ++c)
        EXPECT_EQ(second->grdconsulta->textMatrix(0, c), QString()) << c;
}

// A successful query comes first so that the grids are visible. The failing one then has to hide
// them again, and not merely leave them as they were at opening.
TEST_F(Ranking, NoMovementInThePeriodWarnsAndLeavesTheGridsHidden)
{
    fourFamilies();
    openRanking();
    click(s->optOpcaoEmp[1]);  // "Mês Atual": May has ROLAMENTO
    query();
    ASSERT_TRUE(s->grdconsulta->isVisible());
    // No family lies between S and SZ: ROLAMENTO sorts before the range and TINTAS after it.
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("S"));
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("SZ"));
    query();
    EXPECT_EQ(boxes.texts(), Texts({"Não existe informação para os parâmetros informados."}));
    EXPECT_EQ(boxes.last().icon(), int(Mb::Exclamation));
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->grdconsultaT->isVisible());
    EXPECT_EQ(s->focusWidget(), s->optOpcaoEmp[0]);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
}

// Three kinds of bad amounts are taken in turn, with the table emptied in between. A total of zero
// still shows its rows, whereas a total made only of nulls counts as no information.
TEST_F(Ranking, MovementTheViewGaveWrongSignsOrNullsStillShows)
{
    // Outputs stored with the inputs' sign: S = 50 and E = 50 make T zero.
    move({"RQP|20240110|ACO|AC-1|1|50|0", "APP|20240110|TINTAS|TI-1|1|0|50"});
    openRanking();
    query();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
    // With a total of 50 - 50 = 0 there is nothing to divide by, so both shares are set to zero.
    EXPECT_EQ(column(*s->grdconsulta, 5), Texts({"0,00 %", "0,00 %"}));
    EXPECT_EQ(row(*s->grdconsultaT, 1), Texts({"Total Geral", "2", "0", "0"}));

    // A view that leaves the outputs empty: the inputs alone rank.
    db.exec(QStringLiteral("DELETE FROM VIEWQXESTMOVI"));
    move({"RQP|20240110|ACO|AC-1|1|NULL|0", "APP|20240110|TINTAS|TI-1|NULL|NULL|40"});
    query();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
    // Null records and null outputs count as zero. The 40 that came in is then the whole total,
    // giving 100,00 % and 40 / 5 = 8 on average.
    EXPECT_EQ(row(*s->grdconsulta, 1).mid(0, 6),
              Texts({"TINTAS-Tintas", "KG  ", "0", "40", "8", "100,00 %"}));
    EXPECT_EQ(row(*s->grdconsulta, 2).mid(0, 6), Texts({"ACO-Aços e chapas", "KG  ", "1", "0", "0", "0,00 %"}));

    // Nothing but empty amounts: no information.
    db.exec(QStringLiteral("DELETE FROM VIEWQXESTMOVI"));
    move({"RQP|20240110|ACO|AC-1|1|NULL|NULL"});
    query();
    EXPECT_EQ(boxes.texts(), Texts({"Não existe informação para os parâmetros informados."}));
    EXPECT_EQ(ends, 0);
}

// A label is the code, a dash and the name with its trailing blanks cut off. The amounts 60 and 40
// keep the same group first under each grouping, so only the labels change from case to case.
TEST_F(Ranking, LabelsComeFromTheNamesOfEachGroupingAndACodeWithoutOneKeepsItsDash)
{
    // L-XX-9 has a name only under FILIAL. The screen works for MATRIZ, so that name must not be
    // picked up and the last case expects a bare dash.
    db.exec(QStringLiteral(
        "INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES ('AC-1', 'CHAPA AÇO 2 MM   ');"
        "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ABREVIADA) VALUES ('A', 'Almoxarifado', 'ALM');"
        "INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO) VALUES"
        " ('01', 'MATRIZ', 'L-AC-1', 'Rua A'), ('01', 'FILIAL', 'L-XX-9', 'Outra unidade')"));
    move({"RQP|20240110|ACO|AC-1|1|-60|0", "APP|20240110|XYZ|XX-9|1|0|40"});
    openRanking();
    const struct {
        int grouping;
        const char* first;
        const char* second;
    } cases[] = {
        {0, "ACO-Aços e chapas", "XYZ-"},
        {1, "AC-1-CHAPA AÇO 2 MM", "XX-9-"},
        {2, "A-Almoxarifado", "X-"},
        {3, "RQP-Requisição para produção", "APP-Apontamento"},
        {4, "L-AC-1-Rua A", "L-XX-9-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.grouping);
        click(s->optResumo[c.grouping]);
        // The print button is enabled only when there is a result, so it tells whether the click
        // already queried. The first round needs the explicit query; the later ones run from the
        // click itself.
        if (!s->cmdImprimir->isEnabled())
            query();
        EXPECT_EQ(column(*s->grdconsulta, 0), Texts({c.first, c.second}));
        // The totals, the groups and one statement of names.
        EXPECT_EQ(s->lastQueryStatements(), 3);
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Each choice is moved away from its start before clearing, and a result is on screen, so any
// option reset without care would set off a query of its own.
TEST_F(Ranking, LimparGoesBackToTheStartWithoutAQuery)
{
    fourFamilies();
    openRanking();
    click(s->optResumo[1]);
    // This click works only after the item grouping above, which enables the option.
    click(s->optQuantidade[3]);
    click(s->chkDetalhe);
    click(s->optMovimento[1]);
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("B"));
    click(s->optMovimento[0]);
    query();
    ASSERT_TRUE(s->cmdImprimir->isEnabled());
    QueryCounter counter(s->cmdConsultar);
    click(s->cmdLimpar);
    EXPECT_EQ(counter.queries, 1);  // "&Consultar" off for a moment, no query
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_TRUE(s->PeriodFirstMonth.isEmpty());
    EXPECT_TRUE(s->optOpcaoEmp[0]->isChecked());
    EXPECT_TRUE(s->optResumo[0]->isChecked());
    EXPECT_EQ(s->GroupingIndex, 0);
    EXPECT_TRUE(s->optQuantidade[0]->isChecked());
    EXPECT_FALSE(s->optQuantidade[3]->isEnabled());
    EXPECT_FALSE(s->chkDetalhe->isChecked());
    EXPECT_EQ(s->txtFamiliaInicial->text(), QString());
    // Clearing opens the ranges fully: the initial boxes go empty and the final ones take the
    // highest letters, so the next query leaves no family out.
    EXPECT_EQ(s->txtFamiliaFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(s->txtProcedenciaFinal->text(), QStringLiteral("Z"));
    EXPECT_EQ(s->focusWidget(), s->optOpcaoEmp[0]);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
}

// The range boxes depend on the query button: while it is disabled they give the focus away again,
// and once it is enabled they keep it.
TEST_F(Ranking, TheRangeBoxesRefuseTheFocusWhileNoQueryMayStart)
{
    openRanking();
    s->cmdConsultar->setEnabled(false);
    s->txtFamiliaFinal->setFocus();
    // Handling the pending events first lets a focus change that was put off take effect before
    // the check.
    QCoreApplication::processEvents();
    EXPECT_NE(s->focusWidget(), static_cast<QWidget*>(s->txtFamiliaFinal));
    s->cmdConsultar->setEnabled(true);
    s->txtFamiliaFinal->setFocus();
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaFinal);
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Informe o Código da Família final. F2 - Consulta Famílias."));
    // Esc leaves the screen open.
    QTest::keyClick(s->txtFamiliaFinal, Qt::Key_Escape);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(Ranking, F2ChoosesAFamilyOrAProcedenciaAndCopiesFromTheGrid)
{
    fourFamilies();
    openRanking();
    // The handler has to be in place before F2 is pressed, because it acts on the dialog when that
    // appears.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Família de Materiais"));
        EXPECT_EQ(Column(*d.grdconsulta, 0).size(), 4);
        // Row 0 holds the titles, so row 2 is the second family in code order, FIXADORES. Choosing
        // it fills the box and moves the focus on as Enter would.
        DoubleClickCell(*d.grdconsulta, 2, 0);
    });
    s->txtFamiliaInicial->setFocus();
    QTest::keyClick(s->txtFamiliaInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtFamiliaInicial->text().trimmed(), QStringLiteral("FIXADORES"));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaFinal);

    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Procedência"));
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"C", "F"}));
        DoubleClickCell(*d.grdconsulta, 1, 0);
    });
    s->activateWindow();
    // The dialog took the activation with it. The screen must be active again before the next box
    // can properly receive the focus and the key.
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    s->txtProcedenciaFinal->setFocus();
    QTest::keyClick(s->txtProcedenciaFinal, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtProcedenciaFinal->text(), QStringLiteral("C"));
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);

    query();
    s->grdconsulta->setRow(1);
    s->grdconsulta->setCol(0);
    // The selection runs from row 1, column 0 to this row and the column below, which makes two
    // rows of two cells.
    s->grdconsulta->setRowSel(2);
    s->grdconsulta->setColSel(1);
    QTest::keyClick(s->grdconsulta, Qt::Key_F2);
    // In the copied text each cell ends with a tab and each row with a carriage return, the last
    // ones included, and the unit keeps its padding. ACO is absent because the range now starts at
    // FIXADORES, which puts TINTAS first.
    EXPECT_EQ(Clipboard::text(), QStringLiteral("TINTAS-Tintas\tKG  \t\rFIXADORES-Parafusos e porcas\tKG  \t\r"));
}

TEST_F(Ranking, TheMenuItemOpensTheScreen)
{
    const ScreenFactory factory = FindScreenFactory(QStringLiteral("mnuGemQXEstEst"));
    // Stops the test here if the menu name is not registered, before the factory is called.
    ASSERT_TRUE(bool(factory));
    Screen* screen = factory();
    EXPECT_NE(qobject_cast<frmGemQXEstEst*>(screen), nullptr);
    // The screen was created straight from the factory and never shown, so the test deletes it
    // itself.
    delete screen;
}

}  // namespace
