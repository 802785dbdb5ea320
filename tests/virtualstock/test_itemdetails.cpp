// The item detail screens as the planner meets them: opened from a row of either
// analysis by family or of the open requisitions, each opening its own screen that
// queries its item and returns to its own caller; the purchase-order deliveries with
// their row rule and total, the stock by location with its uses, flags and four totals,
// the sorting by title, the re-query through "&Limpar", the keys, and the reports.
#include "common/ui/GridRoutines.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/ReportLayout.h"
#include "tests/virtualstock/ItemDetailFixture.h"
#include "virtualstock/ItemDetails.h"

#include <QKeyEvent>

namespace {

// These rules are plain functions, so the test calls them directly, with neither a fixture nor a
// database.
TEST(ItemDetailRules, LocationTextsAndPartnerText)
{
    // The match is exact and case-sensitive: "S" gives "Geral", while a lowercase "s", an unknown
    // letter and an empty code all fall to "Indefinido" instead of failing.
    const struct {
        const char* code;
        const char* use;
    } uses[] = {{"S", "Geral"}, {"E", "Expedição"}, {"P", "Produção"}, {"X", "Indefinido"}, {"", "Indefinido"},
                {"s", "Indefinido"}};
    for (const auto& u : uses)
        EXPECT_EQ(LocationUse(QString::fromUtf8(u.code)), QString::fromUtf8(u.use)) << u.code;
    // Only the blocked state has a text. An unblocked location gives an empty string, so its
    // column in the grid and in the report stays blank.
    EXPECT_EQ(LocationBlock(u"S"), QStringLiteral("Bloqueado"));
    EXPECT_EQ(LocationBlock(u"N"), QString());
    // The stored status turns into a yes/no letter: "A" shows as "S", while "I" and an empty
    // status both show as "N". A location without a status therefore counts as not active here.
    EXPECT_EQ(LocationActive(u"A"), QStringLiteral("S"));
    EXPECT_EQ(LocationActive(u"I"), QStringLiteral("N"));
    EXPECT_EQ(LocationActive(u""), QStringLiteral("N"));

    // The name arrives padded with blanks and must be trimmed, or the padding would show in the
    // grid and widen the partner column.
    EXPECT_EQ(PartnerText(u"F", u"00123", u"ACME                "), QStringLiteral("F 00123 - ACME"));
    EXPECT_EQ(ShownStoredDate(u"20240405"), QStringLiteral("05/04/2024"));
    // A stored value that is no yyyymmdd date comes back unchanged, so "0" shows as "0" and is not
    // cut into day, month and year.
    EXPECT_EQ(ShownStoredDate(u"0"), QStringLiteral("0"));
    // The key is brought to exactly sixteen characters: "D'AGUA" has six and gains ten blanks,
    // while twenty X are cut to sixteen. The apostrophe stays single here, because doubling it
    // belongs to the building of the statement.
    EXPECT_EQ(DetailItemKey(QStringLiteral("D'AGUA")), QStringLiteral("D'AGUA          "));
    EXPECT_EQ(DetailItemKey(QString(20, u'X')), QString(16, u'X'));
}

// Inactive and blocked are each totalled in full, yet a location that is both must reduce the
// available stock once. In the first case 150 in stock, 100 inactive and 100 blocked leave 50;
// subtracting both totals would give -50.
TEST(ItemDetailRules, ALocationBothInactiveAndBlockedIsTakenOnceOffTheAvailableStock)
{
    struct Row {
        int quantity;
        const char16_t* use;
        const char16_t* block;
        const char16_t* status;
    };
    // The five numbers after the rows are the expected totals, in the order in which the loop
    // below compares them.
    struct Case {
        const char* name;
        QList<Row> rows;
        int stock, inactive, blocked, shipping, available;
    };
    // In the third case the two conditions fall on different locations, so both are taken off: 120
    // - 30 - 40 = 50. Together with the first case this tells a rule applied per location from one
    // applied to the totals.
    const QList<Case> cases = {
        {"inactive and blocked at once, beside 50 free", {{100, u"S", u"S", u"I"}, {50, u"S", u"N", u"A"}}, 150, 100,
         100, 0, 50},
        // Shipping stock stays available.
        {"with shipping stock", {{100, u"S", u"S", u"I"}, {50, u"S", u"N", u"A"}, {20, u"E", u"N", u"A"}}, 170, 100,
         100, 20, 70},
        {"one inactive, another blocked",
         {{30, u"S", u"N", u"I"}, {40, u"P", u"S", u"A"}, {50, u"S", u"N", u"A"}}, 120, 30, 40, 0, 50},
        // A negative stock in a blocked location gives back to the available stock.
        {"negative stock blocked", {{-5, u"S", u"S", u"I"}, {10, u"S", u"N", u"A"}}, 5, -5, -5, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The totals accumulate with each add, so every case needs a fresh object; a shared one
        // would carry the quantities of the case before.
        LocationTotals t;
        for (const Row& r : c.rows)
            t.add(Decimal(r.quantity), r.use, r.block, r.status);
        EXPECT_EQ(t.stock, Decimal(c.stock));
        EXPECT_EQ(t.inactive, Decimal(c.inactive));
        EXPECT_EQ(t.blocked, Decimal(c.blocked));
        EXPECT_EQ(t.shipping, Decimal(c.shipping));
        EXPECT_EQ(t.available(), Decimal(c.available));
    }
}

using ItemDetails = ItemDetailFixture;

// An item code goes into the SQL text itself, so an apostrophe in it has to be doubled to stay
// part of the literal. One code must find its order, and the other must not change the condition.
TEST_F(ItemDetails, TheStatementsDoubleAnApostropheOfTheItemCode)
{
    DbReader r = SessionDatabase().read(
        PurchaseOrderDeliveriesSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("D'AGUA-01")));
    ASSERT_FALSE(r.eof());
    EXPECT_EQ(r.text(u"OC"), QStringLiteral("0000000300"));
    EXPECT_EQ(r.number(u"SALDO"), 2.0);
    // With its apostrophes doubled, this whole text is one item code that no row has. If it ended
    // the literal early, the OR would be true for every row and the reader would not be at its
    // end.
    DbReader none = SessionDatabase().read(
        StockByLocationSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("X' OR '1'='1")));
    EXPECT_TRUE(none.eof());
}

// The balance is what is still to be received, converted to the stock unit by the instalment's
// factor. The rows come ordered by expected date, so order 0000000099 of 02/04 stands before
// 0000000101 of 10/04.
TEST_F(ItemDetails, PurchaseOrderDeliveriesListOpenInstalmentsInStockUnits)
{
    frmGemQXOC* oc = openDetail<frmGemQXOC>(materialMenu(), "cmdConsultaOC");
    ASSERT_TRUE(oc);
    EXPECT_EQ(oc->txtProduto->text(), QStringLiteral("PAR-001         "));
    EXPECT_EQ(oc->lblDescricaoProduto->text(), QStringLiteral("PARAFUSO SEXTAVADO M8 X 20"));
    // The detail screen keeps the name of the screen that opened it, which tells it where to
    // return.
    EXPECT_EQ(oc->ChaveTela->text(), QStringLiteral("frmGemQXAnv"));
    EXPECT_TRUE(oc->windowTitle().startsWith(QStringLiteral("Entregas Previstas em Ordens de Compra - ANA (")));
    // Closed orders and instalments, a received instalment, a factor of 0 and another
    // unit are not listed; 10 ordered less 4 received times 12 is 72.
    EXPECT_EQ(rowsOf(*oc->grdconsulta, 7),
              QStringList({"I|0000000099|02/04/2024|01/04/2024|12,500|F 00456 - BETA LTDA|MANUT-MAQ",
                           "N|0000000101|10/04/2024|05/04/2024|72,000|F 00123 - ACME|PROD-SERIE"}));
    // Columns 7 to 9 are hidden keys. The dates keep their stored yyyymmdd form, in which text
    // order is also date order; the shown dd/mm/yyyy form would sort by day first.
    EXPECT_EQ(oc->grdconsulta->textMatrix(2, 7), QStringLiteral("20240410"));
    EXPECT_EQ(oc->grdconsulta->textMatrix(2, 8), QStringLiteral("20240405"));
    EXPECT_EQ(oc->grdconsulta->textMatrix(2, 9), QStringLiteral("72,000"));
    for (int c = 7; c <= 9; ++c)
        EXPECT_EQ(oc->grdconsulta->colWidth(c), 0) << c;
    // The total is the sum of the listed balances, 12,500 + 72,000. A row left out of the grid
    // must be left out here too.
    EXPECT_EQ(oc->lblTotalSaldo->text(), QStringLiteral("84,500"));
    EXPECT_TRUE(oc->cmdImprimir->isEnabled());
    EXPECT_EQ(oc->focusWidget(), oc->grdconsulta);
}

TEST_F(ItemDetails, AnItemWithoutRowsShowsSemMovimentoAndABlankItemIsRefusedOnlyByTheOrders)
{
    // This item has no open deliveries. The grid then holds one text row in place of records, the
    // total is zero and printing is off.
    frmGemQXOC* oc = openDetail<frmGemQXOC>(requisitionMenu(QStringLiteral("SEM-001"), QStringLiteral("ARRUELA")),
                                            "cmdConsultaOC");
    ASSERT_TRUE(oc);
    EXPECT_EQ(rowsOf(*oc->grdconsulta, 1), QStringList({"Sem movimento"}));
    EXPECT_EQ(oc->lblTotalSaldo->text(), QStringLiteral("0,000"));
    EXPECT_FALSE(oc->cmdImprimir->isEnabled());

    // Three blanks count as blank just as an empty box does, so the check must look at the trimmed
    // text.
    oc->txtProduto->setText(QStringLiteral("   "));
    oc->requery();
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Código de Item inválido. Não pode estar em branco"));
    EXPECT_EQ(oc->lblDescricaoProduto->text(), QString());
    // The refusal leaves the query early, and that path too has to switch the buttons back on, or
    // the user could neither query again nor leave.
    EXPECT_TRUE(oc->cmdLimpar->isEnabled() && oc->cmdFim->isEnabled());
    oc->cmdFim->click();
    settle();

    // The stock by location runs with sixteen blanks and finds nothing.
    const int shown = boxes.count();
    // The number of messages was taken just before, so an equal count after the query shows that
    // this screen raised none for the same blank item.
    frmGemQXEst* est = openDetail<frmGemQXEst>(materialMenu(), "cmdEstqLoc");
    ASSERT_TRUE(est);
    est->txtProduto->setText(QString());
    est->requery();
    EXPECT_EQ(boxes.count(), shown);
    // The query writes the padded key back into the box, so an empty box comes back holding
    // sixteen blanks.
    EXPECT_EQ(est->txtProduto->text(), QString(16, u' '));
    EXPECT_EQ(rowsOf(*est->grdconsulta, 1), QStringList({"Sem movimento"}));
    EXPECT_EQ(est->lblTotalemEstq->text(), QStringLiteral("0,000"));
}

// Unlike the deliveries, the stock has no row rule: a location with zero stock and one with a
// negative quantity are listed as well, because both belong to the picture of the item.
TEST_F(ItemDetails, StockByLocationShowsEveryLocationWithItsFlagsAndFourTotals)
{
    frmGemQXEst* est = openDetail<frmGemQXEst>(materialMenu(), "cmdEstqLoc");
    ASSERT_TRUE(est);
    EXPECT_EQ(rowsOf(*est->grdconsulta, 6),
              QStringList({"A-01|50,000|Geral||S|Rua A, coluna 1", "EXP-01|20,000|Expedição||S|Expedição",
                           "INAT|100,000|Geral|Bloqueado|N|Quarentena desativada",
                           "PROD-01|0,000|Produção||S|Linha de produção",
                           "ZZZ|-5,000|Indefinido||S|Área sem uso definido"}));
    // The code shows as read, padded.
    EXPECT_EQ(est->grdconsulta->textMatrix(1, 0), QStringLiteral("A-01      "));
    // Column 6 is the hidden key of the quantity column.
    EXPECT_EQ(est->grdconsulta->textMatrix(5, 6), QStringLiteral("-5,000"));
    // 165 in all, 100 of it inactive and blocked at once, taken off once.
    EXPECT_EQ(est->lblTotalemEstq->text(), QStringLiteral("65,000"));
    // The same location, INAT with 100,000, makes up both totals, being inactive and blocked. The
    // two are therefore not parts that add up to the stock.
    EXPECT_EQ(est->lblTotalInativo->text(), QStringLiteral("100,000"));
    EXPECT_EQ(est->lblTotalBloqueado->text(), QStringLiteral("100,000"));
    EXPECT_EQ(est->lblTotalemExpedicao->text(), QStringLiteral("20,000"));
    // Use, block and active are as wide as their longest possible text.
    EXPECT_EQ(est->grdconsulta->colWidth(3),
              FlexGrid::textWidthTwips(QStringLiteral("  Bloqueado  "), est->grdconsulta->font()));

    // "Quantidade" sorts on its hidden key: ascending first, then descending.
    est->grdconsulta->clicked(0, 1);
    // The order is by value and not by text: as text "100,000" would come before "20,000", and the
    // sign of "-5,000" would not count as a sign.
    EXPECT_EQ(trimmedColumn(*est->grdconsulta, 1),
              QStringList({"-5,000", "0,000", "20,000", "50,000", "100,000"}));
    est->grdconsulta->clicked(0, 1);
    EXPECT_EQ(trimmedColumn(*est->grdconsulta, 1),
              QStringList({"100,000", "50,000", "20,000", "0,000", "-5,000"}));
}

// One flag serves all the columns, and each sort flips it. Numbers sort ascending while it is off,
// texts while it is on, so the direction of a click depends on the clicks before it, even those on
// other columns.
TEST_F(ItemDetails, SortingFollowsOneFlagAndATitleOutsideTheTableFlipsNothing)
{
    frmGemQXOC* oc = openDetail<frmGemQXOC>(materialMenu(), "cmdConsultaOC");
    ASSERT_TRUE(oc);
    FlexGrid& g = *oc->grdconsulta;
    // The steps form one sequence, and their order matters: each starts from the flag and the row
    // order left by the step before. The flag starts off, which is why the first click on the
    // balance sorts ascending.
    const struct {
        int col;
        bool flagAfter;
        const char* firstOrder;
    } clicks[] = {
        // Balance (a number): ascending while the flag is off.
        {4, true, "0000000099"},
        // Then descending.
        {4, false, "0000000101"},
        // A hidden key column is outside the table: nothing moves, the flag stays.
        {8, false, "0000000101"},
        // Number, then a text column: the text sorts ascending.
        {4, true, "0000000099"},
        {5, false, "0000000101"},  // "F 00123 - ACME" before "F 00456 - BETA LTDA"
        // Text while the flag is off: descending.
        {5, true, "0000000099"},
    };
    for (const auto& c : clicks) {
        // Row 0 is the title row, so this stands for the user's click on a column title.
        g.clicked(0, c.col);
        EXPECT_EQ(oc->sortFlag(), c.flagAfter) << c.col;
        EXPECT_EQ(g.textMatrix(1, 1), QString::fromLatin1(c.firstOrder)) << c.col;
    }
    // A click below the titles sorts nothing.
    g.clicked(1, 4);
    // The flag is still as the last step of the table left it, so the click on a record neither
    // sorted nor flipped it.
    EXPECT_EQ(oc->sortFlag(), true);

    // Tab onto "&Limpar" runs the query again: the query's order comes back.
    db.exec(QStringLiteral("UPDATE SUPAOCPC SET AOCPC_QNT_REC = 5 WHERE AOCPC_OC = '0000000101' AND AOCPC_PARCELA = '01'"));
    // The focus starts on the button after "&Limpar", so that a Shift+Tab moves back onto it as a
    // user would.
    oc->cmdFim->setFocus();
    QTest::keyClick(oc->cmdFim, Qt::Key_Backtab);
    settle();
    EXPECT_EQ(rowsOf(g, 5), QStringList({"I|0000000099|02/04/2024|01/04/2024|12,500",
                                         "N|0000000101|10/04/2024|05/04/2024|60,000"}));
    EXPECT_EQ(oc->lblTotalSaldo->text(), QStringLiteral("72,500"));
    EXPECT_EQ(oc->focusWidget(), oc->grdconsulta);

    // Only the user's move brings a query: the focus put there by the program, or coming
    // back with the window, does not.
    db.exec(QStringLiteral("UPDATE SUPAOCPC SET AOCPC_QNT_REC = 6 WHERE AOCPC_OC = '0000000101' AND AOCPC_PARCELA = '01'"));
    // By now 6 are received, and a query would show (10 - 6) x 12 = 48,000. The grid still showing
    // 60,000 proves that none ran.
    oc->cmdLimpar->setFocus();
    settle();
    EXPECT_EQ(g.textMatrix(2, 4), QStringLiteral("60,000"));
    // F2 on the grid copies its selection; elsewhere it does nothing.
    g.setFocus();
    // The selection is a single cell. The copied text ends each cell with a tab and each row with
    // a carriage return, so the one "I" becomes "I", tab, return.
    g.setRow(1);
    g.setCol(0);
    QTest::keyClick(&g, Qt::Key_F2);
    EXPECT_EQ(Clipboard::text(), QStringLiteral("I\t\r"));
}

// A query that processes events can meet a key press meant to close its own screen. Closing in the
// middle would take the grid away from the loop that fills it, so Esc has to count only once the
// query is done.
TEST_F(ItemDetails, EscDuringAQueryLeavesTheScreenOpen)
{
    frmGemQXEst* est = openDetail<frmGemQXEst>(materialMenu(), "cmdEstqLoc");
    ASSERT_TRUE(est);
    // The query lets the message loop run while its buttons are off: an Esc waiting
    // there then does nothing.
    QCoreApplication::postEvent(est, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The key was posted and not sent, so it stays in the queue until the message loop runs within
    // this call.
    est->requery();
    settle();
    EXPECT_TRUE(est->isVisible());
    // Five locations and the title row: the query went on to its end in spite of the key.
    EXPECT_EQ(est->grdconsulta->rows(), 6);
    // With the query done, Esc closes it.
    QTest::keyClick(est->grdconsulta, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(detailsShown<frmGemQXEst>().isEmpty());
    EXPECT_TRUE(s->isEnabled());
}

// Each screen from each analysis, closed by "&Voltar" and by Esc.
TEST_F(ItemDetails, EachScreenReturnsToTheAnalysisThatOpenedIt)
{
    // Both analyses are opened and filled once, before the loop, so each round can also show that
    // the other one is left alone.
    openAnalysis();
    query();
    v = open<frmGemQXAvv>();
    click(v->cmdConsultar);
    // The row counts are kept to compare after each return: neither grid may lose or gain rows
    // through a detail screen opening and closing.
    const int materialRows = s->grdconsulta->rows();
    const int salesRows = v->grdconsulta->rows();
    ASSERT_GT(salesRows, 2);
    const struct {
        bool sales;
        const char* button;
        bool escape;
    } cases[] = {{false, "cmdConsultaOC", false}, {false, "cmdConsultaOC", true}, {false, "cmdEstqLoc", false},
                 {false, "cmdEstqLoc", true},     {true, "cmdConsultaOC", false}, {true, "cmdConsultaOC", true},
                 {true, "cmdEstqLoc", false},     {true, "cmdEstqLoc", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sales ? "sales " : "materials ") + c.button + (c.escape ? " Esc" : " Voltar"));
        // The two analyses are different classes, so both sides of the choice are cast to their
        // common base; the loop then treats them alike.
        Screen* analysis = c.sales ? static_cast<Screen*>(v) : static_cast<Screen*>(s);
        const QString menuItem = c.sales ? QStringLiteral("mnuGemQXAvv") : QStringLiteral("mnuGemQXAnv");
        // The box receives "Voltar" when a detail screen returns. It is cleared in each round,
        // because the text left by the round before would satisfy the check by itself.
        auto* marker = analysis->findChild<QLineEdit*>(QStringLiteral("QChaveRel"));
        marker->clear();
        QWidget* menu = c.sales ? salesMenu() : materialMenu();
        ItemDetailScreen* detail = std::string(c.button) == "cmdEstqLoc"
                                       ? static_cast<ItemDetailScreen*>(openDetail<frmGemQXEst>(menu, c.button))
                                       : static_cast<ItemDetailScreen*>(openDetail<frmGemQXOC>(menu, c.button));
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->ChaveTela->text(), analysis->objectName());
        // While the detail is open its caller is disabled, and so is the caller's menu item, which
        // would otherwise be a second way to it. Both must be released on return.
        EXPECT_FALSE(analysis->isEnabled());
        EXPECT_FALSE(IsMenuItemEnabled(menuItem));
        // More than two rows means the titles and at least two records. "Sem movimento" takes a
        // single row, so an empty result cannot pass.
        EXPECT_GT(detail->grdconsulta->rows(), 2);

        if (c.escape)
            QTest::keyClick(detail->grdconsulta, Qt::Key_Escape);
        else
            click(detail->cmdFim);
        settle();
        EXPECT_TRUE(detailsShown<ItemDetailScreen>().isEmpty());
        EXPECT_TRUE(analysis->isEnabled());
        EXPECT_TRUE(IsMenuItemEnabled(menuItem));
        // Both ways of closing must do the whole return: enable the caller and its menu item,
        // leave the marker and put the focus on the query button. An Esc that merely closed the
        // window would fail here.
        EXPECT_EQ(marker->text(), QStringLiteral("Voltar"));
        EXPECT_EQ(analysis->focusWidget(), analysis->findChild<QWidget*>(QStringLiteral("cmdConsultar")));
        EXPECT_EQ(s->grdconsulta->rows(), materialRows);
        EXPECT_EQ(v->grdconsulta->rows(), salesRows);
    }
}

// The same screen class serves several callers, so what depends on the caller, such as the menu
// number in the report's header and the place it returns to, must come from the one that opened
// it.
TEST_F(ItemDetails, OpenedFromTheRequisitionsItReturnsThereAndItsReportNamesThatMenu)
{
    frmGemQXOC* oc = openDetail<frmGemQXOC>(requisitionMenu(QStringLiteral("ROL-001"), QStringLiteral("ROLAMENTO")),
                                            "cmdConsultaOC");
    ASSERT_TRUE(oc);
    EXPECT_EQ(oc->ChaveTela->text(), QStringLiteral("frmCeiQXRCs"));
    EXPECT_EQ(rowsOf(*oc->grdconsulta, 2), QStringList({"N|0000000200"}));
    EXPECT_FALSE(rcs->isEnabled());
    EXPECT_FALSE(IsMenuItemEnabled(QStringLiteral("mnuCeiQXRCs")));

    // The printer question is answered in advance, because the click below runs the whole printing
    // before it returns.
    answerPrinter();
    click(oc->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList page = PrintSeam::pages()[0].lines;
    ASSERT_GE(page.size(), 8);
    EXPECT_TRUE(page[1].startsWith(QStringLiteral("QX -4.7- Metalúrgica Horizonte"))) << page[1].toStdString();
    EXPECT_EQ(at(page[2], 1, 38), QStringLiteral("ENTREGAS PREVISTAS EM ORDENS DE COMPRA"));
    EXPECT_EQ(page[4].trimmed(), QStringLiteral("ITEM : ROL-001          ROLAMENTO"));
    // After printing, the focus goes to the "&Voltar" button and not back to the grid.
    EXPECT_EQ(oc->focusWidget(), oc->cmdFim);

    click(oc->cmdFim);
    settle();
    EXPECT_TRUE(rcs->isEnabled());
    EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuCeiQXRCs")));
    EXPECT_EQ(rcs->QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(rcs->focusWidget(), rcs->cmdConsultar);
}

// Two screens of one class are open at once, each with its own item. State shared between them
// would show as mixed rows, a wrong menu number in a report, or a return to the wrong caller.
TEST_F(ItemDetails, TheRequisitionsAndAnAnalysisEachHoldTheirOwnScreen)
{
    frmGemQXOC* fromAnalysis = openDetail<frmGemQXOC>(materialMenu(), "cmdConsultaOC");
    frmGemQXOC* fromRequisitions = openDetail<frmGemQXOC>(
        requisitionMenu(QStringLiteral("ROL-001"), QStringLiteral("ROLAMENTO")), "cmdConsultaOC");
    ASSERT_TRUE(fromAnalysis && fromRequisitions);
    ASSERT_NE(fromAnalysis, fromRequisitions);
    EXPECT_EQ(rowsOf(*fromAnalysis->grdconsulta, 2), QStringList({"I|0000000099", "N|0000000101"}));
    EXPECT_EQ(rowsOf(*fromRequisitions->grdconsulta, 2), QStringList({"N|0000000200"}));

    // Each report prints its own rows under its own caller's menu.
    answerPrinter();
    click(fromAnalysis->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    EXPECT_TRUE(PrintSeam::pages()[0].lines[1].startsWith(QStringLiteral("QX -2.4.1- ")));
    EXPECT_TRUE(PrintSeam::pages()[0].lines.join(u'\n').contains(QStringLiteral("0000000101")));
    EXPECT_FALSE(PrintSeam::pages()[0].lines.join(u'\n').contains(QStringLiteral("0000000200")));

    // Each closes back to its own caller, the other left waiting for its own.
    click(fromRequisitions->cmdFim);
    settle();
    EXPECT_TRUE(rcs->isEnabled());
    // The analysis is still disabled and its marker still empty: closing the other screen has not
    // touched it, as its own detail is still open.
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(s->chaves.QChaveRel->text(), QString());
    fromAnalysis->activateWindow();
    click(fromAnalysis->cmdFim);
    settle();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuGemQXAnv")));
    EXPECT_EQ(s->chaves.QChaveRel->text(), QStringLiteral("Voltar"));
}

// A report of one-line records: L − 10 of them fill page 1 under the 9 header lines.
TEST_F(ItemDetails, TheFirstPageHoldsTheHeaderAndLinesPerPageLessTenRecords)
{
    answerPrinter();
    // The printer is chosen before the page length is read, since the number of records to insert
    // is worked out from that length.
    TelaOptImp().showPrinter();
    const int linesPerPage = ReportPage().linesPerPage();
    ASSERT_GT(linesPerPage, 20);
    // Two more than fit on page 1, so the break must fall at a known place. With 60 lines per
    // page, for instance, that is 52 records: 50 on the first page and 2 on the second.
    const int records = linesPerPage - 10 + 2;
    QString rows;
    // Each pass adds one row of values, with a comma before all but the first. The number is
    // padded to three digits, L001, L002 and so on, so that the order of the codes is the order of
    // the numbers.
    for (int i = 1; i <= records; ++i)
        rows += QStringLiteral("%1('01', 'MATRIZ  ', 'L%2', 'Local %2', 'S', 'N', 'A')")
                    .arg(i == 1 ? QString() : QStringLiteral(","))
                    .arg(i, 3, 10, QLatin1Char('0'));
    // The second statement takes its locations from the first one's rows, giving each the same
    // very large quantity, which is used below to test a number wider than its field.
    db.exec(QStringLiteral("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO, "
                           "ALOCA_GENERICO, ALOCA_BLOQUEADO, ALOCA_STATUS) VALUES ") +
            rows +
            QStringLiteral("; INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, "
                           "AESTQ_QTD_ESTOQUE) SELECT '01', 'MATRIZ  ', 'ROL-001         ', ALOCA_LOCALIZACAO, "
                           "12345678901234.5 FROM GRLALOCA WHERE ALOCA_LOCALIZACAO LIKE 'L%'"));
    materialMenu();
    // ROL-001 is listed last in the analysis: open its stock through a second hand-off.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmGridSel3" && w->isVisible())
            w->close();
    s->chaves.PChaveRel->setText(QStringLiteral("ROL-001         "));
    QWidget* menu = OpenGridSel3(s, {QStringLiteral("ROL-001         "), QStringLiteral("ROLAMENTO"), QString()});
    frmGemQXEst* est = openDetail<frmGemQXEst>(menu, "cmdEstqLoc");
    ASSERT_TRUE(est);
    // One row per inserted location and the titles: no other location of this item may be listed,
    // or the page counts below would be off.
    ASSERT_EQ(est->grdconsulta->rows(), records + 1);

    PrintSeam::clearPages();
    click(est->cmdImprimir);
    const QList<PrintSeam::CapturedPage>& pages = PrintSeam::pages();
    ASSERT_EQ(pages.size(), 2);
    // A record is recognised by an L followed by a digit, which leaves out the title line that
    // begins with "LOCALIZAÇÃO". The length is tested before the second character is read.
    const auto recordsOn = [](const PrintSeam::CapturedPage& p) {
        QStringList codes;
        for (const QString& line : p.lines)
            if (line.startsWith(u'L') && line.size() > 4 && line[1].isDigit())
                codes << line.left(4);
        return codes;
    };
    EXPECT_EQ(recordsOn(pages[0]).size(), linesPerPage - 10);
    EXPECT_EQ(recordsOn(pages[1]).size(), 2);
    EXPECT_EQ(pages[0].lines[6].left(11), QStringLiteral("LOCALIZAÇÃO"));
    // The item line is printed again on the second page, so a page taken by itself still tells
    // which item it belongs to.
    EXPECT_EQ(pages[1].lines[4].trimmed(), QStringLiteral("ITEM : ROL-001          ROLAMENTO"));
    // A quantity wider than its field prints whole, ending at the field's end.
    const QString first = pages[0].lines[7];
    EXPECT_EQ(first.left(4), QStringLiteral("L001"));
    EXPECT_EQ(first.size(), 155);
    // The field covers columns 139 to 155, 17 characters, but the number needs 22. It grows to the
    // left and starts at column 134, keeping its end in line with the other quantities.
    EXPECT_TRUE(first.endsWith(QStringLiteral(" 12.345.678.901.234,500"))) << first.toStdString();
    ExpectLayout(pages[0].lines, {{7, 93, "Geral"},
                                  {7, 117, "S"}});
}

TEST_F(ItemDetails, TheStockReportEndsWithItsFourTotalLines)
{
    frmGemQXEst* est = openDetail<frmGemQXEst>(materialMenu(), "cmdEstqLoc");
    ASSERT_TRUE(est);
    answerPrinter();
    click(est->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.4.1- ")));
    EXPECT_EQ(at(lines[2], 1, 23), QStringLiteral("ESTOQUE POR LOCALIZAÇÃO"));
    EXPECT_EQ(lines[4].trimmed(), QStringLiteral("ITEM : PAR-001          PARAFUSO SEXTAVADO M8 X 20"));
    QStringList records;
    for (int i = 7; i < 12; ++i)
        records << at(lines[i], 1, 10).trimmed() + u'|' + at(lines[i], 139, 17).trimmed();
    EXPECT_EQ(records, QStringList({"A-01|50,000", "EXP-01|20,000", "INAT|100,000", "PROD-01|0,000", "ZZZ|-5,000"}));
    ExpectLayout(lines, {{8, 93, "Expedição"},
                         {9, 104, "Bloqueado"}});
    ASSERT_GE(lines.size(), 17);
    EXPECT_EQ(lines[12].trimmed(), QString());
    QStringList totals;
    // The totals follow one blank line. Index 116 is column 117, where each label starts, and the
    // figures end in the same column as the quantities of the records.
    for (int i = 13; i < 17; ++i) {
        EXPECT_EQ(lines[i].indexOf(QRegularExpression(QStringLiteral("\\S"))), 116) << i;
        totals << at(lines[i], 117, 12).trimmed() + u'|' + at(lines[i], 139, 17).trimmed();
    }
    EXPECT_EQ(totals, QStringList({"DISPONÍVEL|65,000", "BLOQUEADO|100,000", "EM EXPEDIÇÃO|20,000",
                                   "INATIVO|100,000"}));
    EXPECT_EQ(est->focusWidget(), est->cmdFim);
}

// The grid can fill up before the rows run out. The screen then warns, keeps what it has and stays
// usable, and its total must match the rows shown: 12,500 and not the 84,500 of the whole result.
TEST_F(ItemDetails, AFullGridKeepsTheRowsItTookWithTheirTotal)
{
    frmGemQXOC* oc = openDetail<frmGemQXOC>(materialMenu(), "cmdConsultaOC");
    ASSERT_TRUE(oc);
    // Room for the titles and one row.
    oc->grdconsulta->setMaxCells(20);
    oc->requery();
    EXPECT_EQ(boxes.texts().last(),
              QStringLiteral("Informação selecionada excede a capacidade da consulta, não será mostrada toda a "
                             "informação"));
    EXPECT_EQ(rowsOf(*oc->grdconsulta, 2), QStringList({"I|0000000099"}));
    EXPECT_EQ(oc->lblTotalSaldo->text(), QStringLiteral("12,500"));
    EXPECT_TRUE(oc->cmdImprimir->isEnabled());
    EXPECT_TRUE(oc->cmdLimpar->isEnabled() && oc->cmdFim->isEnabled());
    EXPECT_EQ(ends, 0);
}

// The engine's reads of the deliveries and the stock: only the rows with an open
// balance of the deliveries, every location of the stock, each as its row shows it.
TEST_F(ItemDetails, TheReadsHandOnlyTheRowsTheirScreensShow)
{
    const QString company = QStringLiteral("01"), unit = QStringLiteral("MATRIZ  ");
    const struct {
        const char* item;
        QStringList deliveries;
    } cases[] = {
        {"PAR-001         ",
         {"I|0000000099|20240402|20240401|F 00456 - BETA LTDA|MANUT-MAQ|12.500",
          "N|0000000101|20240410|20240405|F 00123 - ACME|PROD-SERIE|72.000"}},
        {"ROL-001         ", {"N|0000000200|20240405|20240404|F 00123 - ACME|PROD-SERIE|3.000"}},
        {"D'AGUA-01       ", {"N|0000000300|20240406|20240405|F 00456 - BETA LTDA|PROD-SERIE|2.000"}},
        {"SEM-001         ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        QStringList rows;
        // The result tells whether any row was handed over, so a caller can choose "Sem movimento"
        // without counting. The last item of the table covers that case, with no rows and a false
        // result.
        const bool any = ReadPurchaseOrderDeliveries(
            SessionDatabase(), company, unit, QString::fromUtf8(c.item), [&](const PurchaseDeliveryRow& d) {
                // The row carries raw values: dates as stored and the balance with a decimal
                // point. Turning them into 10/04/2024 and 72,000 is left to the screen.
                rows << QStringList{d.orderType, d.order, d.expected, d.need, d.partner, d.application,
                                    d.balance.toText()}
                            .join(u'|');
            });
        EXPECT_EQ(any, !c.deliveries.isEmpty());
        EXPECT_EQ(rows, c.deliveries);
    }
    QStringList locations;
    LocationTotals totals;
    // Each row goes to the list and to the totals in the same callback, so the total is built from
    // the very rows that were read: 165 less the 100 inactive and blocked gives 65.
    ReadStockByLocation(SessionDatabase(), company, unit, QStringLiteral("PAR-001         "),
                        [&](const LocationStockRow& l) {
                            locations << l.location.trimmed() + u'|' + l.quantity.toText();
                            totals.add(l.quantity, l.use, l.block, l.status);
                        });
    EXPECT_EQ(locations.size(), 5);
    EXPECT_EQ(locations.first(), QStringLiteral("A-01|50.000"));
    EXPECT_EQ(totals.available(), Decimal(65));
}

}  // namespace
