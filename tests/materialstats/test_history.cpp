// The three history screens as the planner uses them in May 2024: the grid with its
// two merged title rows, the month and range messages with their focus, the document
// boxes of the consumption screen, the history modes that query again, the return
// screen's 22 columns, "Sem movimento", "&Limpar", and the report and export of the
// query that filled the grid.
#include "HistoryFixture.h"

#include "app/ui/ScreenCatalog.h"

#include <QCheckBox>
#include <QLabel>

namespace {

using History = HistoryFixture;

// Follows one full query from the screen's opening state to the filled grid, checking each column
// of AC-1 against the rows of twoItems().
TEST_F(History, TheConsumptionQueryShowsOneRowPerItemUnderTwoMergedTitleRows)
{
    twoItems();
    openHistory<frmGemQXPrc>();
    EXPECT_TRUE(h->windowTitle().startsWith(QStringLiteral("Histórico de consumo - ANA (Metalúrgica Hor) - ")));
    // The month starts as that of the pinned server clock, read without the mask's separator.
    EXPECT_EQ(h->txtEntregaInicial->clipText(), QStringLiteral("052024"));
    EXPECT_EQ(enabledButtons(h), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    consult();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *h->grdconsulta;
    ASSERT_EQ(g.cols(), 23);
    // Two title rows and two items: AC-2 shows on its stock alone, while TI-1 has neither movement
    // nor stock and gets no row.
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(row(g, 0).mid(0, 6), Texts({"Código do Item", "Total", "Média", "Média", "Média", "Média Histórica"}));
    EXPECT_EQ(row(g, 0).mid(16), Texts({"Média Histórica", "Consumo", "Estoque", "Entradas", "Descrição", "U/M",
                                        "Proc."}));
    EXPECT_EQ(row(g, 1).mid(0, 7), Texts({"", "Consumo", "Histórica", "2023", "Ult. 12 meses", "Jan.", "Fev."}));
    EXPECT_EQ(row(g, 1).mid(16), Texts({"Dez.", "Reservado", "Disponível", "Prev.", "", "", ""}));
    // AC-1: 49 over 16 months (01/2023 to 05/2024); 2023: 23 / 12; 05/2023 to 04/2024: 39 / 12;
    // January (10 + 20) / 2, May 13; firm 50 + planned 5 after May; 9 expected.
    EXPECT_EQ(row(g, 2), Texts({"AC-1", "49", "3", "2", "3", "15", "0", "0", "6", "13", "0", "0", "0", "0", "0", "0",
                                "0", "55", "42", "9", "Chapa de aço", "PC", "C"}));
    EXPECT_EQ(row(g, 3).mid(0, 2), Texts({"AC-2", "0"}));
    // The stock of 7.5 shows as 8, since the grid holds whole numbers.
    EXPECT_EQ(row(g, 3).mid(17), Texts({"0", "8", "0", "Barra redonda", "PC", "F"}));
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.row(), 2);
    EXPECT_EQ(g.col(), 1);
    EXPECT_EQ(g.mergeCells(), FlexGrid::MergeRestrictAll);
    EXPECT_TRUE(g.mergeRow(0));
    // Only title rows may merge. In an item row, equal neighbours such as the run of zeros from
    // June to December would otherwise join into one cell.
    EXPECT_FALSE(g.mergeRow(2));
    for (int c = 0; c < 23; ++c)
        EXPECT_GT(g.colWidth(c), 0) << c;
    EXPECT_TRUE(h->cmdImprimir->isEnabled());
    EXPECT_TRUE(h->cmdGeraArq->isEnabled());
    EXPECT_EQ(h->focusWidget(), h->grdconsulta);
}

// Counts queries through the disabling of "&Consultar", so the counter has to be attached before
// the first click that might start one.
TEST_F(History, AHistoryModeClickQueriesAgainOnlyOnceAResultShows)
{
    twoItems();
    openHistory<frmGemQXPrc>();
    QueryCounter counter(h->cmdConsultar);
    click(h->optDias[1]);
    EXPECT_EQ(counter.queries, 0);
    // Without a result the click just hands the focus to the query button.
    EXPECT_EQ(h->focusWidget(), h->cmdConsultar);
    consult();
    EXPECT_EQ(counter.queries, 1);
    EXPECT_EQ(h->grdconsulta->textMatrix(0, 5), QStringLiteral("Total Histórico"));
    // January as a total is 10 + 20 = 30, where the average showed 15.
    EXPECT_EQ(h->grdconsulta->textMatrix(2, 5), QStringLiteral("30"));
    click(h->optDias[3]);
    EXPECT_EQ(counter.queries, 2);
    EXPECT_EQ(h->grdconsulta->textMatrix(0, 5), QStringLiteral("Total em 2024"));
    // Only the 20 of January 2024 is left; the 10 of 2023 drops out.
    EXPECT_EQ(h->grdconsulta->textMatrix(2, 5), QStringLiteral("20"));
    // Enter on an option acts as its click without changing it.
    h->optDias[3]->setFocus();
    QTest::keyClick(h->optDias[3], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.queries, 3);
    EXPECT_TRUE(h->optDias[3]->isChecked());
}

// Covers a month above 12, month 00 and an empty field, which has a message of its own, then a
// short entry that is accepted.
TEST_F(History, TheMonthFieldRefusesWhatIsNoMonthAndKeepsTheFocus)
{
    openHistory<frmGemQXPrc>();
    struct Case {
        const char* typed;
        const char* message;
    };
    const Case cases[] = {{"132024", "Mês inválido, formato incorreto."},
                          {"002024", "Mês inválido, formato incorreto."},
                          {"", "Período inválido, informe mês e ano"}};
    for (const Case& c : cases) {
        boxes.clear();
        typeMonth(QString::fromUtf8(c.typed));
        EXPECT_EQ(boxes.texts(), Texts({c.message})) << c.typed;
        EXPECT_EQ(h->focusWidget(), h->txtEntregaInicial) << c.typed;
    }
    boxes.clear();
    // Four digits are enough: 0324 is completed to 03/2024, and the focus moves on.
    typeMonth(QStringLiteral("0324"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(h->txtEntregaInicial->clipText(), QStringLiteral("032024"));
    EXPECT_EQ(h->focusWidget(), h->cmdConsultar);
    // A wrong month stops the query too.
    typeMonth(QStringLiteral("13"));
    // Drops whatever the Enter in typeMonth() raised, so the message compared next comes from the
    // query's own check.
    boxes.clear();
    consult();
    EXPECT_EQ(boxes.texts(), Texts({"Mês inválido, formato incorreto."}));
    EXPECT_FALSE(h->grdconsulta->isVisible());
}

// Both ranges are entered reversed, TINTAS to ACO and F to C, to show that the checks wait for the
// query and run in order.
TEST_F(History, TheRangesAreCheckedWhenTheQueryStartsAndEqualProcedenciasPass)
{
    twoItems();
    openHistory<frmGemQXPrd>();
    // Enter only moves on, from the last range box to the month.
    typeAndEnter(h->txtFamiliaInicial, QStringLiteral("TINTAS"));
    EXPECT_EQ(h->focusWidget(), h->txtFamiliaFinal);
    typeAndEnter(h->txtFamiliaFinal, QStringLiteral("ACO"));
    EXPECT_EQ(h->focusWidget(), h->txtProcedenciaInicial);
    typeAndEnter(h->txtProcedenciaInicial, QStringLiteral("F"));
    typeAndEnter(h->txtProcedenciaFinal, QStringLiteral("C"));
    EXPECT_EQ(h->focusWidget(), h->txtEntregaInicial);
    EXPECT_EQ(boxes.count(), 0);
    consult();
    // One message for two reversed ranges: the check stops at the family, and the procedência is
    // reported only once that is put right.
    EXPECT_EQ(boxes.texts(),
              Texts({"O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"}));
    EXPECT_EQ(h->focusWidget(), h->txtFamiliaFinal);
    // The apostrophe makes the final family "TINTAS" plus a blank, which still passes against
    // TINTAS.
    typeAndEnter(h->txtFamiliaFinal, QStringLiteral("TINTAS'"));
    boxes.clear();
    consult();
    EXPECT_EQ(boxes.texts(),
              Texts({"O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija"}));
    // The focus goes to the initial box here, but to the final box for the family.
    EXPECT_EQ(h->focusWidget(), h->txtProcedenciaInicial);
    typeAndEnter(h->txtProcedenciaInicial, QStringLiteral("C"));
    boxes.clear();
    consult();
    EXPECT_EQ(boxes.count(), 0);
    // The statement compared the codes padded; the boxes hold what was typed, the
    // apostrophe a blank.
    EXPECT_EQ(h->txtFamiliaFinal->text(), QStringLiteral("TINTAS "));
    EXPECT_EQ(h->shownQuery().originFrom, QStringLiteral("C"));
    EXPECT_TRUE(h->grdconsulta->isVisible());
}

// chkOpcao[0] stands for the firm reservations and chkOpcao[1] for the planned ones, as the
// figures 5 and 55 below show.
TEST_F(History, UntickingBothDocumentBoxesIsRefusedUntilOneIsTickedAgain)
{
    twoItems();
    openHistory<frmGemQXPrc>();
    click(h->chkOpcao[0]);
    EXPECT_EQ(boxes.count(), 0);
    click(h->chkOpcao[1]);
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos uma opção deverá ser escolhida"}));
    EXPECT_EQ(h->focusWidget(), h->chkOpcao[0]);
    // The refusal leaves both boxes unticked, so the query has to repeat the check itself.
    EXPECT_FALSE(h->chkOpcao[0]->isChecked());
    EXPECT_FALSE(h->chkOpcao[1]->isChecked());
    boxes.clear();
    consult();
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos uma opção deverá ser escolhida"}));
    EXPECT_FALSE(h->grdconsulta->isVisible());
    // No result shows yet, so ticking the box starts no query and consult() is needed.
    click(h->chkOpcao[1]);
    boxes.clear();
    consult();
    EXPECT_EQ(boxes.count(), 0);
    // Planned only: the 5 after May.
    EXPECT_EQ(h->grdconsulta->textMatrix(2, 17), QStringLiteral("5"));
    // A ticked box clicked after a result queries again: firm and planned.
    QueryCounter counter(h->cmdConsultar);
    click(h->chkOpcao[0]);
    EXPECT_EQ(counter.queries, 1);
    EXPECT_EQ(h->grdconsulta->textMatrix(2, 17), QStringLiteral("55"));
}

// Three items separate the cases: returns that cancel out, an expected return alone, and a row of
// zeros.
TEST_F(History, TheReturnScreenHasNoDocumentsAndTwentyTwoColumns)
{
    item(QStringLiteral("D1"));
    item(QStringLiteral("D2"));
    item(QStringLiteral("D3"));
    returned(QStringLiteral("D1"), {"20231105|4", "20231106|-4", "20240110|9"});
    returned(QStringLiteral("D2"), {"20240910|0|6"});
    returned(QStringLiteral("D3"), {"20240110|0|0"});
    openHistory<frmGemQXPrd>();
    EXPECT_TRUE(h->windowTitle().startsWith(QStringLiteral("Histórico de devolução - ")));
    // The pointer is null on this screen, so code shared by the screens must test it before use.
    EXPECT_EQ(h->fraDocumentos, nullptr);
    EXPECT_TRUE(h->findChildren<QCheckBox*>().isEmpty());
    consult();
    const FlexGrid& g = *h->grdconsulta;
    ASSERT_EQ(g.cols(), 22);
    EXPECT_EQ(row(g, 0).mid(16), Texts({"Média Histórica", "Devolução", "Estoque", "Descrição", "U/M", "Proc."}));
    EXPECT_EQ(row(g, 1).mid(0, 2), Texts({"", "Devolução"}));
    EXPECT_EQ(row(g, 1).mid(17), Texts({"Prev.", "Disponível", "", "", ""}));
    // Two titles, D1 and D2. D3 has a row, but with nothing returned, expected or in stock it is
    // left out.
    ASSERT_EQ(g.rows(), 4);
    // D1: November cancels out but starts the count: 9 over 6 months (11/2023 to 05/2024).
    EXPECT_EQ(row(g, 2).mid(0, 6), Texts({"D1", "9", "2", "0", "1", "9"}));
    // Months start at column 5, so 15 is November, where 4 - 4 leaves 0.
    EXPECT_EQ(g.textMatrix(2, 15), QStringLiteral("0"));
    // D2: an expected return alone, in column 17.
    EXPECT_EQ(row(g, 3), Texts({"D2", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
                                "6", "0", "Item D2", "PC", "C"}));
}

// Both halves show the same single row; what differs is whether the statement returned anything,
// and the two buttons go by that.
TEST_F(History, NothingLeftShowsSemMovimentoAndTheButtonsFollowTheStatement)
{
    item(QStringLiteral("N1"));
    openHistory<frmGemQXPre>();
    consult();
    // The statement had no row: the row shows, printing and export stay off.
    EXPECT_EQ(row(*h->grdconsulta, 2), QStringList({QStringLiteral("Sem movimento")}) + QStringList(21));
    EXPECT_FALSE(h->cmdImprimir->isEnabled());
    EXPECT_FALSE(h->cmdGeraArq->isEnabled());
    // Rows that fold into nothing: the same row, with printing and export on.
    entered(QStringLiteral("N1"), {"20240110|0|0"});
    consult();
    EXPECT_EQ(h->grdconsulta->rows(), 3);
    EXPECT_EQ(h->grdconsulta->textMatrix(2, 0), QStringLiteral("Sem movimento"));
    EXPECT_TRUE(h->cmdImprimir->isEnabled());
    EXPECT_TRUE(h->cmdGeraArq->isEnabled());
}

// Mode, a document box, the initial family and the month are moved off their defaults first, so
// the checks below see what the button restores.
TEST_F(History, LimparPutsTheDefaultsBack)
{
    twoItems();
    openHistory<frmGemQXPrc>();
    click(h->optDias[2]);
    click(h->chkOpcao[0]);
    typeAndEnter(h->txtFamiliaInicial, QStringLiteral("B"));
    typeMonth(QStringLiteral("012024"));
    consult();
    click(h->cmdLimpar);
    EXPECT_FALSE(h->grdconsulta->isVisible());
    EXPECT_EQ(enabledButtons(h), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    // The initial family goes back to empty, while the final boxes go back to their highest codes.
    EXPECT_TRUE(h->txtFamiliaInicial->text().isEmpty());
    EXPECT_EQ(h->txtFamiliaFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(h->txtProcedenciaFinal->text(), QStringLiteral("Z"));
    // Back to the month of the server's clock, not the 01/2024 typed before.
    EXPECT_EQ(h->txtEntregaInicial->clipText(), QStringLiteral("052024"));
    EXPECT_TRUE(h->optDias[0]->isChecked());
    EXPECT_TRUE(h->chkOpcao[0]->isChecked());
    EXPECT_TRUE(h->chkOpcao[1]->isChecked());
    EXPECT_EQ(h->focusWidget(), h->txtFamiliaInicial);
}

TEST_F(History, TheThreeMenuItemsOpenTheirScreens)
{
    for (const char* menu : {"mnuGemQXPrc", "mnuGemQXPrd", "mnuGemQXPre"})
        EXPECT_TRUE(ScreenCatalogItems().contains(QString::fromLatin1(menu))) << menu;
    // The lookup yields a factory and the second pair of parentheses calls it. The widget belongs
    // to the test, so the unique_ptr deletes it.
    std::unique_ptr<QWidget> entries(FindScreenFactory(QStringLiteral("mnuGemQXPre"))());
    EXPECT_EQ(entries->objectName(), QStringLiteral("frmGemQXPre"));
}

}  // namespace
