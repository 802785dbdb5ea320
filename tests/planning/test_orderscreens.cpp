// The production orders of an item and the generation of new ones, as the planner
// reaches them from an analysis on 10/03/2026: the order and date checks, the grid,
// a start-date change, the generation's checks and a run, and the way back.
#include "OrderScreensFixture.h"

namespace {

// Follows the focus and the enabled state of both screens as well as the grid's contents: the
// analysis must be locked while the orders are open and usable again, with its focus set, once
// they close.
TEST_F(OrderScreens, TheGridListsTheItemsChangeableOrdersAndSortsTheQuantityByItsKey)
{
    frmGemQXOpsf* s = openOrders();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Ordem de Produção - ANA")));
    EXPECT_FALSE(analysis->isEnabled());
    EXPECT_EQ(s->ChaveTela->text(), QStringLiteral("frmGemQXAnv"));
    EXPECT_EQ(s->focusWidget(), s->txtOP);
    const FlexGrid& g = *s->grdconsulta;
    // The rows come by date, not by number: 51 has the lowest number but stands last because it
    // starts on 20/03. This order is the baseline that the two sorts below must change.
    EXPECT_EQ(column(g, 0), QStringList({"0000000064", "0000000065", "0000000051"}));
    EXPECT_EQ(column(g, 1), QStringList({"18/03/2026", "19/03/2026", "20/03/2026"}));
    EXPECT_EQ(column(g, 2), QStringList({"08:00", "08:00", "08:00"}));
    // These dates fit a cycle of three production days with the start counted as the first. From
    // 18/03 the count is 18, 19 and 23, because the plant stops on the 20th and the 21st and 22nd
    // are a weekend.
    EXPECT_EQ(column(g, 3), QStringList({"23/03/2026", "24/03/2026", "25/03/2026"}));
    EXPECT_EQ(column(g, 4), QStringList({"300,000", "25,500", "1.250,000"}));
    // Width zero keeps column 10 in the grid but out of the user's sight.
    EXPECT_EQ(g.colWidth(10), 0);
    // No order has been checked yet, so neither action may be available. Filling the grid alone
    // must not enable them.
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_FALSE(s->cmdExcluir->isEnabled());

    // "Qtd. a Produzir": by the number, not by the text; then the other way.
    ClickCell(*s->grdconsulta, 0, 4);
    // Sorted as text, "1.250,000" would come first, then "25,500" and "300,000". By value the
    // order is 25,5, 300 and 1250, so this expectation fails if the column is compared by its
    // formatted text.
    EXPECT_EQ(column(g, 4), QStringList({"25,500", "300,000", "1.250,000"}));
    ClickCell(*s->grdconsulta, 0, 4);
    EXPECT_EQ(column(g, 4), QStringList({"1.250,000", "300,000", "25,500"}));

    // Closing hands control back through the analysis: it is enabled, its QChaveRel box receives
    // "Voltar" and its focus goes to the query button.
    click(s->cmdFim);
    EXPECT_TRUE(analysis->isEnabled());
    EXPECT_EQ(analysis->QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(analysis->focusWidget(), analysis->cmdConsultar);
}

// The cases run one after another on the same open screen, so the order of the table matters: 51
// must stay last because the need date checked after the loop is the one it leaves in the date
// field.
TEST_F(OrderScreens, TheOrderCheckRefusesWhatCannotChangeAndProposesTheNeedDate)
{
    frmGemQXOpsf* s = openOrders();
    ASSERT_TRUE(s);
    struct Case {
        const char* typed;
        bool passes;
    };
    const Case cases[] = {
        {"60", false},  // another item
        {"61", false},  // closed
        {"62", false},  // labour booked in company 02
        {"63", false},  // in cost calculation
        {"64", true},   // printed
        {"65", true},   // effective
        {"51", true},
    };
    for (const Case& c : cases) {
        boxes.clear();
        typeAndEnter(s->txtOP, QString::fromLatin1(c.typed));
        // The typed number is filled with zeros on the left to ten digits, so "64" becomes
        // "0000000064". This happens for refused orders too, so the user sees which number was
        // looked up.
        EXPECT_EQ(s->txtOP->text(), QStringLiteral("00000000") + QString::fromLatin1(c.typed));
        EXPECT_EQ(s->cmdAlterar->isEnabled(), c.passes) << c.typed;
        EXPECT_EQ(s->cmdExcluir->isEnabled(), c.passes) << c.typed;
        if (c.passes) {
            EXPECT_EQ(boxes.count(), 0) << c.typed;
            // An order that passes moves the focus on to the date, while a refused one keeps it on
            // the number for correction.
            EXPECT_EQ(s->focusWidget(), s->txtDataInicio) << c.typed;
        } else {
            // The four refusals share one text, so the box does not tell which condition failed.
            // The exact list also proves that a refusal shows a single box.
            EXPECT_EQ(boxes.texts(), QStringList{kFiveLines}) << c.typed;
            EXPECT_EQ(s->focusWidget(), s->txtOP) << c.typed;
        }
    }
    // 51 proposes its need date.
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("25/03/2026"));

    boxes.clear();
    // A blank number gets a message of its own instead of the five-line refusal.
    typeAndEnter(s->txtOP, QStringLiteral("  "));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Número inválido. Corrija e tente novamente.")});
}

TEST_F(OrderScreens, TheDateCheckWantsAFutureProductionDay)
{
    frmGemQXOpsf* s = openOrders();
    ASSERT_TRUE(s);
    // An order that passes the check comes first, as it would for a user: the date is tried only
    // with a changeable order in place.
    typeAndEnter(s->txtOP, QStringLiteral("51"));
    const std::pair<const char*, const char*> cases[] = {
        {"10032026", "Data fora do período. Corrija e tente novamente."},
        {"20032026", "Data improdutiva. Corrija e tente novamente."},
        {"05012027", "Data improdutiva. Corrija e tente novamente."},
    };
    // 10/03 is today, so the new start has to be later than today. Neither 20/03/2026, a Friday,
    // nor 05/01/2027, a Tuesday, falls on a weekend, so production days cannot be judged by the
    // weekday alone. Order 51 itself starts on 20/03: an existing start may be a day that the
    // check refuses as a new one.
    for (const auto& [typed, message] : cases) {
        boxes.clear();
        typeAndEnter(s->txtDataInicio, QString::fromLatin1(typed));
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(message)}) << typed;
        EXPECT_EQ(s->focusWidget(), s->txtDataInicio) << typed;
    }
    boxes.clear();
    // Six digits are enough: 110326 is read as 11/03/2026 and rewritten in full. It is also
    // tomorrow, the earliest day that can pass.
    typeAndEnter(s->txtDataInicio, QStringLiteral("110326"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("11/03/2026"));
    EXPECT_EQ(s->focusWidget(), s->cmdAlterar);
}

TEST_F(OrderScreens, AChangeMovesTheOrderAndTheGridShowsIt)
{
    frmGemQXOpsf* s = openOrders();
    ASSERT_TRUE(s);
    // A double click proposes the current start; the order check runs quietly.
    QTest::mouseDClick(s->grdconsulta->viewport(), Qt::LeftButton, {}, CellCentre(*s->grdconsulta, 3, 1));
    QCoreApplication::processEvents();
    // Row 0 holds the headings, so row 3 is the third order, 51.
    EXPECT_EQ(s->txtOP->text(), QStringLiteral("0000000051"));
    // The way in decides the proposal: a double click gives the current start, 20/03, whereas
    // typing the number gives the need date, 25/03.
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("20/03/2026"));
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->txtDataInicio);

    typeAndEnter(s->txtDataInicio, QStringLiteral("30032026"));
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    // Only the start was typed, yet the need date moves with it: 30/03, 31/03 and 01/04 are the
    // three production days. The table keeps dates as year, month and day without separators.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT AOPSF_DATA_INI || ' ' || AOPSF_DATA_NEC FROM CPRAOPSF WHERE "
                                       "AOPSF_NUM_OP = '0000000051'")),
              QStringLiteral("20260330 20260401"));
    EXPECT_EQ(column(*s->grdconsulta, 0), QStringList({"0000000064", "0000000065", "0000000051"}));
    EXPECT_EQ(column(*s->grdconsulta, 1).last(), QStringLiteral("30/03/2026"));
    // After a change the screen is ready for another order, and the button stays off until that
    // order has passed the check.
    EXPECT_EQ(s->focusWidget(), s->txtOP);
    EXPECT_FALSE(s->cmdAlterar->isEnabled());

    // A blank line (an item without orders) disables the buttons again.
    db.exec(QStringLiteral("DELETE FROM CPRAOPSF"));
    click(s->cmdLimpar);
    // An empty result still leaves one blank row under the headings. The double click below needs
    // that row, hence the assertion.
    ASSERT_EQ(s->grdconsulta->rows(), 2);
    QTest::mouseDClick(s->grdconsulta->viewport(), Qt::LeftButton, {}, CellCentre(*s->grdconsulta, 1, 1));
    QCoreApplication::processEvents();
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->txtOP);
}

// The refusal does not close the generation screen: it stays open with its button disabled, and
// its entries must then stay quiet.
TEST_F(OrderScreens, ABoughtItemGetsTheSevenLineBoxAndNoGeneration)
{
    frmGemQXOpsf* s = openOrders(QStringLiteral("ROLAM"));
    ASSERT_TRUE(s);
    click(s->cmdGeraOP);
    // The cast gives null for a screen of another type, so the assertion below stops the test
    // before the pointer is used.
    auto* g = qobject_cast<frmGemQXOpExp*>(s->generationScreen());
    ASSERT_TRUE(g);
    activeOwned(g);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(boxes.texts(),
              QStringList{QStringLiteral(
                  "Item não permite cadastramento de Ordem de Produção. \rVerifique: \r   Informações de Custo do "
                  "Item.\r   Status do Item.\r   Permissão da Procedência do Item.\r   Estrutura do Item para a "
                  "ultima revisão efetivada.\rCorrija e tente novamente.")});
    EXPECT_FALSE(g->cmdGeraOP->isEnabled());
    // Enter in the application then checks nothing; the box does not come back when
    // the screen is activated again.
    boxes.clear();
    typeAndEnter(g->txtAplicacao, QStringLiteral("XYZ"));
    g->activateWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.count(), 0);
    // A checked application ends either in a box or in a name on this label. With neither, the
    // check did not run.
    EXPECT_EQ(g->lblNomeAplicacao->text(), QString());
}

TEST_F(OrderScreens, TheGenerationChecksItsEntriesThenRunsAndTheOrdersScreenListsTheOrder)
{
    frmGemQXOpsf* s = openOrders();
    ASSERT_TRUE(s);
    click(s->cmdGeraOP);
    auto* g = qobject_cast<frmGemQXOpExp*>(s->generationScreen());
    ASSERT_TRUE(g);
    activeOwned(g);
    EXPECT_TRUE(g->windowTitle().startsWith(QStringLiteral("Gera Ordem de Produção - ANA")));
    // The item code keeps its trailing blanks. The pending runs inserted below use the same padded
    // form.
    EXPECT_EQ(g->txtProduto->text(), QStringLiteral("BOMBA           "));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(g->cmdGeraOP->isEnabled());
    EXPECT_EQ(QStringList({g->lblLoteEconomico->text(), g->lblLoteMaximo->text(), g->lblPedidoMultiplo->text(),
                           g->lblUnidMedida->text(), g->lblProcedencia->text(), g->lblLeadTime->text()}),
              QStringList({"10,000", "100,000", "5,000", "PC ", "F", "3"}));
    // The proposed quantity is the economic lot, 10, the smallest one the checks below accept.
    EXPECT_EQ(g->txtQuantidade->text(), QStringLiteral("10"));

    typeAndEnter(g->txtAplicacao, QStringLiteral("NADA"));
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("Aplicação não cadastrada, sem permissão ou encerrada. Verifique e corrija"));
    typeAndEnter(g->txtAplicacao, QStringLiteral("PROD-SERIE"));
    EXPECT_EQ(g->lblNomeAplicacao->text(), QStringLiteral("Produção seriada"));
    EXPECT_EQ(g->focusWidget(), g->txtDataInicio);

    // Need dates: a start (three production days back) not after today, a day the
    // plant stops, then a good one.
    const std::pair<const char*, const char*> dates[] = {
        {"12032026", "Data fora do período. Corrija e tente novamente."},
        {"20032026", "Data improdutiva. Corrija e tente novamente."},
    };
    for (const auto& [typed, message] : dates) {
        boxes.clear();
        // Counting back from 12/03 with that day included gives 12, 11 and 10, so the start would
        // be today and is refused as out of the period.
        typeAndEnter(g->txtDataInicio, QString::fromLatin1(typed));
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(message)}) << typed;
    }
    boxes.clear();
    // Counting back from 30/03 gives 30, 27 and 26, skipping the weekend. The start is therefore
    // 26/03, the date the generated order shows at the end.
    typeAndEnter(g->txtDataInicio, QStringLiteral("30032026"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(g->focusWidget(), g->txtQuantidade);

    const std::pair<const char*, const char*> quantities[] = {
        {"5", "Quantidade informada menor que Lote Econômico. Verifique e corrija"},
        {"105", "Quantidade informada maior que Lote Máximo. Verifique e corrija"},
        {"12", "Quantidade requisitada não é multipla do item. Verifique e corrija"},
        {"123456789", "Quantidade inválida. Verifique e corrija"},
        {"0", "Quantidade inválida. Verifique e corrija"},
    };
    // The item allows 10 to 100 in steps of 5. Both 5 and 105 are multiples and break only a
    // limit, while 12 is within the limits and breaks only the step. 0 and 123456789 also lie
    // outside the limits but get the invalid-quantity message, so that check has to come before
    // the lot checks.
    for (const auto& [typed, message] : quantities) {
        boxes.clear();
        typeAndEnter(g->txtQuantidade, QString::fromLatin1(typed));
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(message)}) << typed;
    }
    boxes.clear();
    typeAndEnter(g->txtQuantidade, QStringLiteral("20"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(g->focusWidget(), g->cmdGeraOP);

    // Another user's pending run of the item keeps this one from starting.
    db.exec(QStringLiteral("INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, STATUS, DATAATUAL, "
                           "CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', 'BOMBA           ', 'BOMBA           ', '0', "
                           "'00000000', 'PAULO          ')"));
    click(g->cmdGeraOP);
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Produto em uso na geração de OP por outro usuário"));
    // The count of seven is the state before any run: a refused start must not leave an order
    // behind.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CPRAOPSF")), QStringLiteral("7"));

    // The user's own run, left by a copy of hers that still counts as alive (one killed
    // a moment ago): the box says it is hers, not another user's.
    db.exec(QStringLiteral("DELETE FROM GERAOPMPS;"
                           "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, STATUS, DATAATUAL, "
                           "CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', 'BOMBA           ', 'BOMBA           ', '0', "
                           "'00000000', 'ANA            ');"
                           "INSERT INTO GERAOPSESSAO (CODIGOEMP, CODIGOUNIDADE, CODIGOMATRICULA, PRODUTO, SESSAO) VALUES "
                           "('01', 'MATRIZ  ', 'ANA            ', 'BOMBA           ', 'COPIA-INTERROMPIDA');"
                           "INSERT INTO SESSAOQX (SESSAO, CODIGOMATRICULA, ATUALIZADO) VALUES "
                           "('COPIA-INTERROMPIDA', 'ANA            ', '99991231235959')"));
    boxes.clear();
    // The planted session is dated at the end of the year 9999, so it cannot grow old enough to
    // release the item, whatever the clock says when the test runs.
    click(g->cmdGeraOP);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Produto em uso na geração de OP por outra execução sua, interrompida há pouco ou ainda em "
                             "andamento em outra estação. Uma execução interrompida libera o produto em 2 minutos."));
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CPRAOPSF")), QStringLiteral("7"));
    // The session is deleted by its name so that other rows of SESSAOQX stay untouched.
    db.exec(QStringLiteral("DELETE FROM GERAOPSESSAO; DELETE FROM SESSAOQX WHERE SESSAO = 'COPIA-INTERROMPIDA'"));

    db.exec(QStringLiteral("DELETE FROM GERAOPMPS"));
    boxes.clear();
    click(g->cmdGeraOP);
    // On failure the texts of the unexpected boxes are printed, which tells which check stopped
    // the run.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    const FlexGrid& grid = *g->grdconsulta;
    // One heading row and one order: the 20 pieces are not split. The assertion protects the cell
    // reads below.
    ASSERT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.textMatrix(1, 0), QStringLiteral("0000000071"));
    EXPECT_EQ(grid.textMatrix(1, 2), QStringLiteral("26/03/2026"));
    EXPECT_EQ(grid.textMatrix(1, 4), QStringLiteral("30/03/2026"));
    EXPECT_EQ(grid.textMatrix(1, 5), QStringLiteral("20,000"));
    // A finished run disables its own button, so a second click cannot generate the same order
    // again.
    EXPECT_FALSE(g->cmdGeraOP->isEnabled());
    EXPECT_EQ(g->focusWidget(), g->cmdFim);

    click(g->cmdFim);
    EXPECT_TRUE(s->isEnabled());
    // The new order appears without a query by the user, so the orders screen has to reload its
    // grid when the generation closes.
    EXPECT_TRUE(column(*s->grdconsulta, 0).contains(QStringLiteral("0000000071")));
}

}  // namespace
