// The receipts statistics and the two stock-transaction screens as the planner uses
// them in May 2024: the month titles of the query's server date, the grids with their
// hidden sort keys, what the joins leave out, NULL buckets, the one sort flag, the
// range checks, the twins' options and their totals grid.
#include "StockStatisticsFixture.h"

#include "app/ui/ScreenCatalog.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridAll.h"

#include <QGroupBox>
#include <QLabel>

namespace {

using Statistics = StockStatisticsFixture;

// The three dates are the awkward ones for month arithmetic. January has to reach back into the
// year before, and the two 31sts look back on months that have no such day: from 31/08/2024 the
// oldest title is February. The server date's day must not make a month repeat or drop out.
TEST(SixMonthTitles, AreTheSixCalendarMonthsBeforeTheServersMonthThenItsOwn)
{
    struct Case {
        QDate date;
        QStringList titles;
    };
    const Case cases[] = {
        {QDate(2024, 1, 10),
         {"07/2023", "08/2023", "09/2023", "10/2023", "11/2023", "12/2023", "01/2024"}},
        {QDate(2024, 3, 31),
         {"09/2023", "10/2023", "11/2023", "12/2023", "01/2024", "02/2024", "03/2024"}},
        {QDate(2024, 8, 31),
         {"02/2024", "03/2024", "04/2024", "05/2024", "06/2024", "07/2024", "08/2024"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SixMonthTitles(c.date), c.titles) << c.date.toString().toStdString();
}

// Of the four codes only AC-1 has a row in every table of the join, so the grid holds the titles
// and one row. Each other code lacks exactly one row, which shows that every one of those joins
// leaves an item out by itself.
TEST_F(Statistics, TheReceiptsGridShowsEachJoinedItemWithItsAverageAndHiddenKeys)
{
    // The list holds the six closed months, oldest first, then the current month and the expected
    // receipts. The average is not in it: it takes column 7, so 7.5 lands in column 8 and 12 in
    // column 9. The value 2500.456 is there to be rounded to 2.500,46.
    receivedItem(QStringLiteral("AC-1"), "1|2|3|4|5|6|7.5|12", QStringLiteral("1234.5"), 2500.456);
    // Each lacks one row of the five-way join: cost, stock, item of the unit.
    item(QStringLiteral("AC-2"));
    received(QStringLiteral("AC-2"), "9|9|9|9|9|9|9|9");
    stock(QStringLiteral("AC-2"), QStringLiteral("1"));
    item(QStringLiteral("AC-3"));
    received(QStringLiteral("AC-3"), "9|9|9|9|9|9|9|9");
    cost(QStringLiteral("AC-3"), 1);
    received(QStringLiteral("AC-4"), "9|9|9|9|9|9|9|9");
    stock(QStringLiteral("AC-4"), QStringLiteral("1"));
    cost(QStringLiteral("AC-4"), 1);
    openReceipts();
    EXPECT_TRUE(r->windowTitle().startsWith(QStringLiteral("Estatísticas de Recebimentos - ANA (Metalúrgica Hor) - ")));
    click(r->cmdConsultar);
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *r->grdconsulta;
    // Thirteen columns are for the user. The other eleven repeat columns 1 to 11 without the
    // thousands separator, so the key of column c is column c + 12: 1.234,500 in column 10 has
    // 1234,500 in column 22.
    ASSERT_EQ(g.cols(), 24);
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(row(g, 0).mid(0, 13),
              Texts({"Código do Item", "11/2023", "12/2023", "01/2024", "02/2024", "03/2024", "04/2024",
                     "Média Ult. 6 meses", "05/2024", "Recebtos. Prev.", "Disponível", "Vlr. Estoque (R$)",
                     "Descrição"}));
    // (1 + ... + 6) / 6 = 3,5.
    EXPECT_EQ(row(g, 1), Texts({"AC-1", "1,000", "2,000", "3,000", "4,000", "5,000", "6,000", "3,500", "7,500",
                                "12,000", "1.234,500", "2.500,46", "Item AC-1", "1,000", "2,000", "3,000", "4,000",
                                "5,000", "6,000", "3,500", "7,500", "12,000", "1234,500", "2500,46"}));
    for (int c = 0; c <= 12; ++c)
        EXPECT_GT(g.colWidth(c), 0) << c;
    // The keys are hidden by a width of zero alone. They still count in cols() and in the text of
    // a row, so code that walks the columns has to stop at 12 to get what the user sees.
    for (int c = 13; c < 24; ++c)
        EXPECT_EQ(g.colWidth(c), 0) << c;
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.cellForeColorAt(1, 0), g.cellForeColorAt(0, 0));
    EXPECT_TRUE(r->cmdImprimir->isEnabled());
    EXPECT_TRUE(r->cmdGeraArq->isEnabled());
    EXPECT_EQ(r->focusWidget(), r->grdconsulta);
}

TEST_F(Statistics, ANullBucketShowsZeroAndTheQueryGoesOn)
{
    // The NULLs stand in the oldest month, the current month and the expected receipts. The first
    // also reaches the average, although the other five months add up to 30.
    receivedItem(QStringLiteral("N-1"), "NULL|6|6|6|6|6|NULL|NULL");
    receivedItem(QStringLiteral("N-2"), "6|6|6|6|6|6|1|1");
    openReceipts();
    click(r->cmdConsultar);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *r->grdconsulta;
    ASSERT_EQ(g.rows(), 3);
    // A NULL part leaves the server's sum NULL: the average reads 0.
    EXPECT_EQ(row(g, 1).mid(0, 10),
              Texts({"N-1", "0,000", "6,000", "6,000", "6,000", "6,000", "6,000", "0,000", "0,000", "0,000"}));
    // N-2 is read after the row with the NULLs, so its average, 36 / 6, shows that the read went
    // on to the end.
    EXPECT_EQ(g.textMatrix(2, 7), QStringLiteral("6,000"));
}

// The item exists and only the family typed as the start of the range leaves it out, so this is a
// query that ran and found nothing, not a range refused by the checks.
TEST_F(Statistics, AnEmptyReceiptsResultShowsSemMovimentoWithPrintAndExportOff)
{
    receivedItem(QStringLiteral("AC-1"), "1|1|1|1|1|1|1|1");
    openReceipts();
    typeAndEnter(r->txtFamiliaInicial, QStringLiteral("TINTAS"));
    click(r->cmdConsultar);
    const FlexGrid& g = *r->grdconsulta;
    // The message takes a row of its own under the titles, so an empty result has as many rows as
    // a result of one item. The row count cannot tell them apart; the text or the disabled buttons
    // can.
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("Sem movimento"));
    EXPECT_EQ(row(g, 1).mid(1).join(QString()), QString());
    EXPECT_FALSE(r->cmdImprimir->isEnabled());
    EXPECT_FALSE(r->cmdGeraArq->isEnabled());
    EXPECT_EQ(r->focusWidget(), r->grdconsulta);
}

// Three cases each put one pair of codes in the wrong order and the last has equal ends in every
// pair, which must pass, for the origin too. A wrong family or item range sends the focus to its
// final box, a wrong origin range to its initial box.
TEST_F(Statistics, TheReceiptsRangesAreNormalisedAndCheckedOnlyWhenTheQueryStarts)
{
    struct Case {
        const char* familyFrom;
        const char* familyTo;
        const char* itemFrom;
        const char* itemTo;
        const char* originFrom;
        const char* originTo;
        const char* message;  // empty: the query runs
        const char* focus;
    };
    const Case cases[] = {
        {"TINTAS", "ACO", "", "Z", "", "Z",
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", "txtFamiliaFinal"},
        {"", "ZZZZZZZZZZ", "B", "A", "", "Z",
         "O Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija", "txtProdutoFinal"},
        {"", "ZZZZZZZZZZ", "", "Z", "F", "C",
         "O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija", "txtProcedenciaInicial"},
        {"ACO", "ACO", "A'1", "A'1", "C", "C", "", "grdconsulta"},
    };
    // One screen serves all the cases, so each case types all six boxes again. What the last case
    // typed is what the checks after the loop read.
    openReceipts();
    for (const Case& c : cases) {
        boxes.clear();
        QLineEdit* boxesInOrder[] = {r->txtFamiliaInicial,     r->txtFamiliaFinal,    r->txtProdutoInicial,
                                     r->txtProdutoFinal,       r->txtProcedenciaInicial, r->txtProcedenciaFinal};
        const char* values[] = {c.familyFrom, c.familyTo, c.itemFrom, c.itemTo, c.originFrom, c.originTo};
        QueryCounter counter(r->cmdConsultar);
        for (int i = 0; i < 6; ++i)
            typeAndEnter(boxesInOrder[i], QString::fromUtf8(values[i]));
        // Enter only moved on: nothing was checked yet.
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(r->focusWidget(), r->cmdConsultar);
        click(r->cmdConsultar);
        if (*c.message) {
            EXPECT_EQ(boxes.texts(), Texts({c.message}));
            // A refused range must stop before the query, not just show its message after it.
            EXPECT_EQ(counter.queries, 0);
        } else {
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_EQ(counter.queries, 1);
        }
        EXPECT_EQ(r->focusWidget()->objectName(), QString::fromUtf8(c.focus));
    }
    // The query takes the codes padded; the boxes keep what was typed, the apostrophe
    // made a blank.
    EXPECT_EQ(r->txtFamiliaInicial->text(), QStringLiteral("ACO"));
    EXPECT_EQ(r->txtProdutoInicial->text(), QStringLiteral("A 1"));
    EXPECT_EQ(r->shownQuery().itemTo, QStringLiteral("A 1             "));
}

// The columns share one flag, and it means opposite things for the two kinds: off sorts text
// descending and numbers ascending, on sorts text ascending and numbers descending. Each title
// click sorts and then turns it. The clicks on 0, 1, 1, 12 and 0 therefore find it off, on, off,
// on and off.
TEST_F(Statistics, OneSortFlagTurnsWithEveryTitleClick)
{
    // The amounts are chosen so that text order and value order differ. Compared as text,
    // descending, they would read 30,000, 200,000, 1,000; by value they read 200,000, 30,000,
    // 1,000.
    receivedItem(QStringLiteral("A"), "1|0|0|0|0|0|0|0");
    receivedItem(QStringLiteral("B"), "30|0|0|0|0|0|0|0");
    receivedItem(QStringLiteral("C"), "200|0|0|0|0|0|0|0");
    openReceipts();
    click(r->cmdConsultar);
    FlexGrid& g = *r->grdconsulta;
    // The signal is emitted directly with row 0, the title row, so no mouse position or column
    // width matters. Pending events are handled first, so that nothing left from the click before
    // is still waiting.
    const auto clickTitle = [&g](int col) {
        QCoreApplication::processEvents();
        emit g.clicked(0, col);
    };
    // The first click on a text column sorts it descending.
    clickTitle(0);
    EXPECT_EQ(column(g, 0), Texts({"C", "B", "A"}));
    // The flag has turned: a number column sorts descending, by value.
    clickTitle(1);
    EXPECT_EQ(column(g, 1), Texts({"200,000", "30,000", "1,000"}));
    clickTitle(1);
    EXPECT_EQ(column(g, 1), Texts({"1,000", "30,000", "200,000"}));
    // A click below the titles sorts nothing and keeps the flag: on, so the text
    // column now ascends.
    emit g.clicked(2, 0);
    EXPECT_EQ(column(g, 0), Texts({"A", "B", "C"}));
    // The descriptions sort like the codes, so the rows stay as they were. It is the next click
    // that proves this one turned the flag: column 0 then descends, where a flag still on would
    // have made it ascend.
    clickTitle(12);
    EXPECT_EQ(column(g, 0), Texts({"A", "B", "C"}));
    clickTitle(0);
    EXPECT_EQ(column(g, 0), Texts({"C", "B", "A"}));
}

TEST_F(Statistics, TheReceiptsItemChooserOpensWithItsPresetsAndGivesTheFocusBack)
{
    openReceipts();
    r->txtProdutoFinal->setFocus();
    QCoreApplication::processEvents();
    bool seen = false, oc = false, nrm = false;
    // The callback is set up before the key press because the chooser opens while F2 is handled.
    // It copies the two checks into local variables, so that nothing has to touch the dialog after
    // it is rejected.
    WhenShown<frmBuscaItem>([&](frmBuscaItem& d) {
        seen = true;
        oc = d.chkOC(0)->isChecked();
        nrm = d.chkNRM(0)->isChecked();
        d.reject();
    });
    QTest::keyClick(r->txtProdutoFinal, Qt::Key_F2);
    QCoreApplication::processEvents();
    // This tells a chooser that never opened from one that opened without its presets.
    ASSERT_TRUE(seen);
    EXPECT_TRUE(oc);
    EXPECT_TRUE(nrm);
    EXPECT_EQ(r->focusWidget(), r->txtProdutoFinal);
}

// ---- The twins ---------------------------------------------------------------------

TEST_F(Statistics, TheDocumentScreenSumsTheViewRowsOfATypeOfTheChosenKind)
{
    // The second argument is the kind that the options choose by. The first query, with the option
    // the screen opens with, takes the two types of kind C; the later click on option 1 takes APP
    // alone.
    documentType(QStringLiteral("RQP"), QStringLiteral("C"), QStringLiteral("Requisição"));
    documentType(QStringLiteral("NFV"), QStringLiteral("C"));
    documentType(QStringLiteral("APP"), QStringLiteral("E"));
    moved(QStringLiteral("RQP"), "10|20|30|40|50|60|70");
    // A second row for the same type makes the grid add: 10 + 1,4 shows as 11 and 70 + 5 as 75.
    // The fractions also let the average and the totals show whether they start from the amounts
    // or from the rounded cells.
    moved(QStringLiteral("RQP"), "1.4|0|0|0|0|0.3|5");
    moved(QStringLiteral("NFV"), "1|1|1|1|1|1|1");
    moved(QStringLiteral("APP"), "9|9|9|9|9|9|9");
    // This row belongs to another unit but has the same type code. If the unit were not part of
    // the filter, RQP would show 511 in its first month.
    moved(QStringLiteral("RQP"), "500|500|500|500|500|500|500", "VIEWQXESTDOC", "DOCUMENTO", QStringLiteral("FILIAL"));
    openTransactions<frmGemQXEstTtp>();
    EXPECT_TRUE(t->windowTitle().startsWith(
        QStringLiteral("Estatística de Transações de Estoque por Tipo de Movimento - ANA (Metalúrgica Hor) - ")));
    EXPECT_EQ(t->txtInicial->objectName(), QStringLiteral("txtDocumentoInicial"));
    EXPECT_EQ(t->txtFinal->text(), QStringLiteral("ZZZZZ"));
    click(t->cmdConsultar);
    const FlexGrid& g = *t->grdconsulta;
    // Ten columns show and eight are hidden keys, one for each amount in columns 1 to 8.
    ASSERT_EQ(g.cols(), 18);
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(row(g, 0).mid(0, 10), Texts({"Documento", "11/2023", "12/2023", "01/2024", "02/2024", "03/2024",
                                           "04/2024", "Média Ult. 6 meses", "05/2024", "Descrição"}));
    EXPECT_EQ(row(g, 1).mid(0, 10), Texts({"NFV", "1", "1", "1", "1", "1", "1", "1", "1", "Documento NFV"}));
    // 11,4 + 20 + 30 + 40 + 50 + 60,3 = 211,7, / 6 = 35,28.
    EXPECT_EQ(row(g, 2), Texts({"RQP", "11", "20", "30", "40", "50", "60", "35", "75", "Requisição", "11", "20", "30",
                                "40", "50", "60", "35", "75"}));
    for (int c = 10; c < 18; ++c)
        EXPECT_EQ(g.colWidth(c), 0) << c;
    // The totals of the amounts as read: 12,4 + ... ; the average 35,28 + 1.
    const FlexGrid& totals = *t->grdconsultaT;
    ASSERT_EQ(totals.rows(), 2);
    ASSERT_EQ(totals.cols(), 10);
    EXPECT_EQ(row(totals, 0), Texts({"Total", "11/2023", "12/2023", "01/2024", "02/2024", "03/2024", "04/2024",
                                     "Média Ult. 6 meses", "05/2024", " "}));
    EXPECT_EQ(row(totals, 1), Texts({"", "12", "21", "31", "41", "51", "61", "36", "76", "TOTAL EM TRANSAÇÕES"}));
    for (int c = 0; c < 9; ++c)
        EXPECT_GE(totals.colWidth(c), g.colWidth(c)) << c;
    EXPECT_EQ(totals.fixedRows(), 1);
    EXPECT_EQ(totals.fixedCols(), 1);
    EXPECT_TRUE(t->cmdImprimir->isEnabled());

    // "Entrada": the types of entries only.
    click(t->optTipo[1]);
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("APP"));
    EXPECT_EQ(t->shownQuery().option, 1);
}

// Adding the cells would give 0 for the first month and 3 for the current one. The amounts give
// 1,2 and 1,5, which round to 1 and 2, so both columns tell the two ways apart, one on each side.
TEST_F(Statistics, TheTotalsAddTheAmountsAsReadNotAsShown)
{
    for (const char* code : {"A", "B", "C"}) {
        documentType(QString::fromLatin1(code), QStringLiteral("C"));
        moved(QString::fromLatin1(code), "0.4|0|0|0|0|0|0.5");
    }
    openTransactions<frmGemQXEstTtp>();
    click(t->cmdConsultar);
    EXPECT_EQ(column(*t->grdconsulta, 1), Texts({"0", "0", "0"}));
    EXPECT_EQ(column(*t->grdconsulta, 8), Texts({"1", "1", "1"}));
    // 1,2 and 1,5.
    EXPECT_EQ(t->grdconsultaT->textMatrix(1, 1), QStringLiteral("1"));
    EXPECT_EQ(t->grdconsultaT->textMatrix(1, 8), QStringLiteral("2"));
}

TEST_F(Statistics, TheLocationScreenGroupsByTheLocationsOfTheChosenUse)
{
    location(QStringLiteral("A-01"), QStringLiteral("S"));
    location(QStringLiteral("P-01"), QStringLiteral("P"), QStringLiteral("Linha de montagem"));
    location(QStringLiteral("E-01"), QStringLiteral("E"));
    movedAt(QStringLiteral("A-01"), "6|6|6|6|6|6|6");
    // One month of 12 and five of zero still divide by six, so the average is 2. The current
    // month's 3 stays out of it; with it the sum would be 15.
    movedAt(QStringLiteral("P-01"), "12|0|0|0|0|0|3");
    movedAt(QStringLiteral("E-01"), "1|1|1|1|1|1|1");
    openTransactions<frmGemQXEstTtl>();
    // The title of the query, not the form's design caption.
    EXPECT_TRUE(t->windowTitle().startsWith(
        QStringLiteral("Estatística de Transações de Estoque por uso da Localização - ")));
    EXPECT_EQ(t->Label1->text(), QStringLiteral("Localização"));
    EXPECT_EQ(t->fraTipo->title(), QStringLiteral("Uso de Localização"));
    EXPECT_EQ(t->txtFinal->objectName(), QStringLiteral("txtLocalizacaoFinal"));
    EXPECT_EQ(t->txtFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    // setChecked emits no clicked signal, so choosing the option this way cannot start a query.
    // The one result comes from "&Consultar".
    t->optTipo[1]->setChecked(true);
    click(t->cmdConsultar);
    const FlexGrid& g = *t->grdconsulta;
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Localização"));
    EXPECT_EQ(row(g, 1).mid(0, 10), Texts({"P-01", "12", "0", "0", "0", "0", "0", "2", "3", "Linha de montagem"}));
}

// The rule under test is that an option click queries only while print is enabled, which takes a
// result with rows. An empty result counts as none, even though its grid is showing.
TEST_F(Statistics, AnOptionClickQueriesAgainOnlyWhileAResultShowsAndLimparRunsNoQuery)
{
    documentType(QStringLiteral("RQP"), QStringLiteral("C"));
    // APP has a type but no movement, so "Entrada" is a valid choice with an empty result. The
    // Return key on it further down depends on that.
    documentType(QStringLiteral("APP"), QStringLiteral("E"));
    moved(QStringLiteral("RQP"), "1|1|1|1|1|1|1");
    openTransactions<frmGemQXEstTtp>();
    QueryCounter counter(t->cmdConsultar);
    // No result yet: the focus goes to "&Consultar".
    click(t->optTipo[2]);
    EXPECT_EQ(counter.queries, 0);
    EXPECT_EQ(t->focusWidget(), t->cmdConsultar);
    // A result of "Devolução" is empty: print is off, so a click only moves the focus.
    click(t->cmdConsultar);
    EXPECT_EQ(counter.queries, 1);
    EXPECT_EQ(t->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem movimento"));
    click(t->optTipo[0]);
    EXPECT_EQ(counter.queries, 1);
    // The first option finds RQP again, so print comes back on and the next option click has a
    // result to replace.
    click(t->cmdConsultar);
    EXPECT_EQ(counter.queries, 2);
    // Now a result with rows shows: the click queries again at once.
    click(t->optTipo[1]);
    EXPECT_EQ(counter.queries, 3);
    QTest::keyClick(t->optTipo[1], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.queries, 3);  // the "Entrada" result is empty
    // "&Limpar" selects the first option without a query.
    click(t->optTipo[0]);
    click(t->cmdConsultar);
    // The count is taken afresh so that the click after it is judged alone. That click must query,
    // because the first option's result has rows, and it leaves the third option chosen for
    // "&Limpar" to undo.
    const int before = counter.queries;
    click(t->optTipo[2]);
    ASSERT_EQ(counter.queries, before + 1);
    // (Its query buttons go off and on again, but nothing is read: the grids stay hidden.)
    click(t->cmdLimpar);
    EXPECT_TRUE(t->optTipo[0]->isChecked());
    EXPECT_FALSE(t->grdconsulta->isVisible());
    EXPECT_FALSE(t->grdconsultaT->isVisible());
    EXPECT_EQ(t->focusWidget(), t->txtInicial);
}

// The fixture adds no type and no movement here. The totals do not depend on a row having been
// added: they start at zero, and their grid is built and shown all the same, while print and
// export stay off.
TEST_F(Statistics, AnEmptyResultStillBuildsTheTotalsGridWithZeros)
{
    openTransactions<frmGemQXEstTtp>();
    click(t->cmdConsultar);
    // Eighteen cells joined give seventeen bars, so this one comparison also proves that every
    // cell after the message is empty, the hidden keys included.
    EXPECT_EQ(row(*t->grdconsulta, 1).join(u'|'), QStringLiteral("Sem movimento") + QString(17, u'|'));
    const FlexGrid& totals = *t->grdconsultaT;
    ASSERT_EQ(totals.rows(), 2);
    EXPECT_EQ(totals.textMatrix(0, 0), QStringLiteral("Total"));
    EXPECT_EQ(totals.textMatrix(0, 1), QStringLiteral("11/2023"));
    EXPECT_EQ(row(totals, 1), Texts({"", "0", "0", "0", "0", "0", "0", "0", "0", "TOTAL EM TRANSAÇÕES"}));
    EXPECT_TRUE(totals.isVisible());
    EXPECT_FALSE(t->cmdImprimir->isEnabled());
    EXPECT_FALSE(t->cmdGeraArq->isEnabled());
}

// Both boxes are left by Enter with the range already the wrong way round, and no message appears
// until "&Consultar". The refused text stays in the boxes, so the user corrects it instead of
// typing it again.
TEST_F(Statistics, TheTwinsRangeIsCheckedWhenTheQueryStarts)
{
    openTransactions<frmGemQXEstTtl>();
    typeAndEnter(t->txtInicial, QStringLiteral("B"));
    typeAndEnter(t->txtFinal, QStringLiteral("A"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(t->focusWidget(), t->cmdConsultar);
    click(t->cmdConsultar);
    EXPECT_EQ(boxes.texts(),
              Texts({"O Código da Localização inicial deverá ser menor ou igual a final. Verifique e corrija"}));
    EXPECT_EQ(t->focusWidget(), t->txtFinal);
    EXPECT_EQ(t->txtInicial->text(), QStringLiteral("B"));
}

TEST_F(Statistics, TheDocumentChooserListsTheTypesOfTheCompanyAndUnit)
{
    documentType(QStringLiteral("RQP"), QStringLiteral("C"));
    // This type has the same company and the same kind as RQP and differs in its unit, so only the
    // filter on the unit can keep it out of the list.
    db.exec(QStringLiteral("INSERT INTO GRLADOCU (ADOCU_EMPRESA, ADOCU_UNIDADE, ADOCU_CODIGO, ADOCU_DESCRICAO,"
                           " ADOCU_ESTATISTICA) VALUES ('01', 'FILIAL', 'XYZ', 'Outra', 'C')"));
    openTransactions<frmGemQXEstTtp>();
    t->txtInicial->setFocus();
    QStringList codes;
    WhenShown<frmGridAll>([&](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione um Tipo de Documento"));
        // Row 0 holds the titles. The codes are trimmed so that blanks padding a code do not
        // matter. If the chooser never opened, the list would stay empty and the last check would
        // fail.
        for (int i = 1; i < d.grdconsulta->rows(); ++i)
            codes << d.grdconsulta->textMatrix(i, 0).trimmed();
        d.reject();
    });
    QTest::keyClick(t->txtInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(codes, Texts({"RQP"}));
}

TEST_F(Statistics, TheLocationChooserListsTheLocationsOfTheCompanyAndUnit)
{
    location(QStringLiteral("L-01"), QStringLiteral("G"));
    // As with the document types, only the unit differs: the company and the G are those of L-01,
    // so nothing else could leave L-99 out.
    db.exec(QStringLiteral("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO,"
                           " ALOCA_GENERICO) VALUES ('01', 'FILIAL', 'L-99', 'Outra', 'G')"));
    openTransactions<frmGemQXEstTtl>();
    t->txtInicial->setFocus();
    QStringList codes;
    WhenShown<frmGridAll>([&](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Localização"));
        for (int i = 1; i < d.grdconsulta->rows(); ++i)
            codes << d.grdconsulta->textMatrix(i, 0).trimmed();
        d.reject();
    });
    QTest::keyClick(t->txtInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(codes, Texts({"L-01"}));
}

TEST_F(Statistics, TheThreeMenuItemsOpenTheirScreens)
{
    const std::pair<const char*, const char*> items[] = {
        {"mnuGemQXEstRec", "frmGemQXEstRec"}, {"mnuGemQXEstTtp", "frmGemQXEstTtp"}, {"mnuGemQXEstTtl", "frmGemQXEstTtl"}};
    for (const auto& [menu, screen] : items) {
        // This has to stop the test before the next line, where the factory found for the name is
        // called at once without a check of its own.
        ASSERT_TRUE(ScreenCatalogItems().contains(QString::fromLatin1(menu))) << menu;
        // The factory hands over a plain pointer that the caller owns. The unique_ptr destroys
        // each screen before the next one is made.
        std::unique_ptr<QWidget> opened(FindScreenFactory(QString::fromLatin1(menu))());
        EXPECT_EQ(opened->objectName(), QString::fromLatin1(screen));
    }
}

}  // namespace
