// "Analise de Estoque Virtual - Produtos com PV" as the planner uses it: the items with
// open sales-order instalments, their projected stock under their sales family, the
// rules that leave an item out, the typed orders and dates, the choosers, the drill-down
// shared with the analysis by material family, and the printed header.
#include "app/ui/ScreenCatalog.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/frmTabConPi.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/TextFit.h"
#include "tests/virtualstock/ProjectedStockFixture.h"
#include "virtualstock/ui/frmGemQXAvv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <set>

namespace {

// Company 01 on 31/03/2024: item A1 of sales family LINHA-A with a released order
// "0000000123" (line 1, instalment 1, 100 ordered, 40 delivered, expected 20/04/2024,
// application PROD-SERIE) and projected stock on three dates whose balance ends at 40;
// "L" counts for both the selection of products in sales orders ("SPEDV") and the
// virtual stock ("ESTQV"). The material-family fixture's items have no sales family.
class SalesFamily : public ProjectedStockFixture {
protected:
    void SetUp() override
    {
        ProjectedStockFixture::SetUp();
        // LINHA-C and SEM-USO are there to be missed: the chooser tests expect neither, as the
        // family has no item and the application gets no order that qualifies.
        db.exec(QStringLiteral(
            "INSERT INTO VIEWDETALHEFVENDAS (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES "
            " ('LINHA-A', 'Linha automotiva A', 'AUTOMOTIVA A'), ('LINHA-B', 'Linha agrícola B', 'AGRICOLA B'),"
            " ('LINHA-C', 'Linha sem itens', 'SEM ITENS');"
            "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO) VALUES ('PROD-SERIE', 'Produção seriada'),"
            " ('MANUT-MAQ', 'Manutenção de máquinas'), ('SEM-USO', 'Aplicação sem pedidos');"
            "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
            " ('01', 'MATRIZ', 'PED', 'SPEDV', 'L'), ('01', 'MATRIZ', 'PED', 'ESTQV', 'L')"));
        salesItem("A1", "LINHA-A", "ITEM A1 DE TESTE");
        // Each row is item, date, opening ("N" for NULL) and six movements. The openings follow
        // from the row before: 0 + 50 = 50, then 50 - 20 = 30, then 30 + 10 = 40, the final
        // balance the tests look for.
        projected({"A1|20240401|N|50|0|0|0|0|0", "A1|20240415|50|0|0|0|0|0|-20", "A1|20240601|30|0|0|10|0|0|0"});
        instalment("A1", "0000000123", "L", 100, 40, "20240420");
    }

    // An item needs three rows to be found: its description, its origin in the company and unit,
    // and its link to a sales family. The family is not checked here, so a test can name one that
    // does not exist.
    void salesItem(const char* item, const char* family, const char* description, const char* origin = "C")
    {
        // The code is padded to 16 characters, as the other rows and the filters have it. One
        // arg() call with all four texts fills the markers in a single pass, so a text is never
        // searched for markers again.
        db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('%1', '%3');"
                               "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA)"
                               " VALUES ('01', 'MATRIZ', '%1', '%4');"
                               "INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) VALUES ('%1', '%2')")
                    .arg(QString::fromUtf8(item).leftJustified(16, u' '), QString::fromUtf8(family),
                         QString::fromUtf8(description), QString::fromUtf8(origin)));
    }
    // Line 001 of the order for the item, and its instalment 001.
    void instalment(const char* item, const char* order, const char* status, int ordered, int delivered,
                    const char* expected, const char* application = "PROD-SERIE")
    {
        // Each arg() call fills the lowest markers still open, so the calls must keep this order:
        // the first takes %1 to %3, the two quantities %4 and %5, the last %6 and %7. Line and
        // instalment are fixed at 001, which is why tests that add several give each its own order
        // number.
        db.exec(QStringLiteral("INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, "
                               "APEIT_COD_ITEM, APEIT_APLICACAO) VALUES ('01', 'MATRIZ', '%2', '001', '%1', '%7');"
                               "INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, "
                               "APEPC_PARCELA, APEPC_STATUS, APEPC_DATA_PREV, APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE) "
                               "VALUES ('01', 'MATRIZ', '%2', '001', '001', '%3', '%6', %4, %5)")
                    .arg(QString::fromUtf8(item).leftJustified(16, u' '), QString::fromUtf8(order),
                         QString::fromUtf8(status))
                    .arg(ordered)
                    .arg(delivered)
                    .arg(QString::fromUtf8(expected), QString::fromUtf8(application)));
    }

    frmGemQXAvv* openSales() { return v = open<frmGemQXAvv>(); }

    // Replaces the box's content through key events, so the mask sees the digits as if typed. It
    // does not press Enter; a test that wants the check on leaving the box sends Return itself.
    static void typeDate(MaskEdBox* box, const QString& digits)
    {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, digits);
    }
    // The items a grid lists, in order.
    static QStringList itemsOf(const FlexGrid& g)
    {
        QStringList codes;
        // Row 0 holds the column titles. An item and its family both close with a TOTAL line, but
        // only the family's has a description in column 2, so an empty one there marks the item's.
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 1).trimmed() == u"TOTAL" && g.textMatrix(r, 2).isEmpty())
                codes << g.textMatrix(r, 0).trimmed();
        return codes;
    }
    // The items the statement lists for the filters, each once.
    static QStringList listed(const SalesFamilyFilters& f)
    {
        QStringList codes;
        for (DbReader r = SessionDatabase().read(
                 SalesFamilyProjectedStockSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), f, DbDialect));
             !r.eof(); r.moveNext()) {
            const QString code = r.text(r.col(u"COD_ITEM")).trimmed();
            // The statement gives a row per date, so an item repeats on neighbouring rows. Only
            // neighbours are merged: an item that came back after another one would be listed
            // twice and fail the comparison.
            if (codes.isEmpty() || codes.last() != code)
                codes << code;
        }
        return codes;
    }
    // The widest ranges, from blanks or zeros up to Z's, padded to the width of each code. The
    // expected dates and the two balance choices keep their defaults, so a test narrows one filter
    // and knows that it alone changed the list.
    static SalesFamilyFilters openFilters()
    {
        SalesFamilyFilters f;
        f.orderFrom = QStringLiteral("0000000000");
        f.orderTo = QStringLiteral("ZZZZZZZZZZ");
        f.familyFrom = QString(10, u' ');
        f.familyTo = QString(10, u'Z');
        f.itemFrom = QString(16, u' ');
        f.itemTo = QString(16, u'Z');
        f.applicationFrom = QString(15, u' ');
        f.applicationTo = QString(15, u'Z');
        return f;
    }

    // Null until openSales() runs, so a test has to open the screen before it uses this. The tests
    // built on listed() work on the statement alone and never open it.
    frmGemQXAvv* v = nullptr;
};

TEST(SalesFamilyChecks, OrderNumbersAreZeroFilledAndDatesReadAsDayMonthYear)
{
    // The order is filled on the left to ten characters and an apostrophe becomes a blank: "12'3"
    // has four characters, so six zeros go before "12 3". An empty box gives ten zeros, the lowest
    // order.
    const struct {
        const char* typed;
        const char* order;
    } orders[] = {{"123", "0000000123"}, {"", "0000000000"}, {"ZZZZZZZZZZ", "ZZZZZZZZZZ"}, {"12'3", "00000012 3"}};
    for (const auto& o : orders)
        EXPECT_EQ(ZeroFilledOrder(QString::fromUtf8(o.typed)), QString::fromUtf8(o.order)) << o.typed;

    // An empty or blank date passes with an empty value, which stands for no bound. Only eight
    // digits, or six with a two-digit year, are read as a date; four or seven are refused.
    const struct {
        const char* digits;
        bool passed;
        const char* value;
    } dates[] = {
        {"", true, ""},           {"        ", true, ""},          {"20042024", true, "20042024"},
        {"200424", true, "20042024"}, {"311299", true, "31121999"}, {"31022024", false, ""},
        {"2004", false, ""},      {"2004202", false, ""},
    };
    for (const auto& d : dates) {
        const FilterCheck check = CheckExpectedDate(QString::fromUtf8(d.digits));
        EXPECT_EQ(check.notice.isEmpty(), d.passed) << d.digits;
        EXPECT_EQ(check.value, QString::fromUtf8(d.value)) << d.digits;
        // The notice of an accepted date must have no text at all, so the one comparison covers
        // both outcomes.
        EXPECT_EQ(check.notice.message(), d.passed ? QString() : QStringLiteral("Data inválida, formato incorreto")) << d.digits;
    }
}

TEST_F(SalesFamily, TheDefaultFiltersListTheItemWithAnOpenInstalmentOnEveryProjectedDate)
{
    openSales();
    EXPECT_TRUE(
        v->windowTitle().startsWith(QStringLiteral("Analise de Estoque Virtual - Produtos com PV - ANA (Metalúrgica Hor) - ")));
    click(v->cmdConsultar);
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *v->grdconsulta;
    // Eight rows: the column titles, the family's heading, three dates, the item's total, the
    // family's total and the spacer.
    ASSERT_EQ(g.rows(), 8);
    EXPECT_EQ(row(g, 1, 12), Texts({"LINHA-A", "", "AUTOMOTIVA A", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(g.cellFontBoldAt(1, 0) && g.cellFontBoldAt(1, 2));
    // Every date of the view, also those far from the instalment's expected date.
    EXPECT_EQ(row(g, 2, 12), Texts({"A1", "01/04/2024", "ITEM A1 DE TESTE", "C", "0,000", "50,000", "0,000", "0,000",
                                    "0,000", "0,000", "0,000", "50,000"}));
    EXPECT_EQ(row(g, 3, 12), Texts({"A1", "15/04/2024", "ITEM A1 DE TESTE", "C", "50,000", "0,000", "0,000", "0,000",
                                    "0,000", "0,000", "-20,000", "30,000"}));
    EXPECT_EQ(row(g, 4, 12), Texts({"A1", "01/06/2024", "ITEM A1 DE TESTE", "C", "30,000", "0,000", "0,000",
                                    "10,000", "0,000", "0,000", "0,000", "40,000"}));
    // The total takes the opening of the first date and the final of the last, and adds only the
    // movements: 0 + 50 + 10 - 20 = 40. Adding the openings or finals of the three dates would
    // count the same stock again.
    EXPECT_EQ(row(g, 5, 12), Texts({"A1", "TOTAL", "", "", "0,000", "50,000", "0,000", "10,000", "0,000", "0,000",
                                    "-20,000", "40,000"}));
    EXPECT_EQ(row(g, 6, 12), Texts({"LINHA-A", "TOTAL", "AUTOMOTIVA A", "", "0,000", "50,000", "0,000", "10,000",
                                    "0,000", "0,000", "-20,000", "40,000"}));
    EXPECT_EQ(row(g, 7, 12), QStringList(12, QString()));
    // The code and date columns stay in place when the grid scrolls sideways, so a figure can
    // still be matched to its row.
    EXPECT_EQ(g.fixedCols(), 2);
    EXPECT_TRUE(v->cmdImprimir->isEnabled() && v->cmdGeraArq->isEnabled());
    // The boxes show the values the query used, without the blanks that pad a code.
    EXPECT_EQ(v->txtPedidoInicial->text(), QStringLiteral("0000000000"));
    // The lower bound of the family is ten blanks and so shows as an empty box, while an upper
    // bound of Z's has nothing to trim.
    EXPECT_EQ(v->txtFamiliaInicial->text(), QString());
    EXPECT_EQ(v->txtAplicacaoFinal->text(), QString(15, u'Z'));
}

// On a small screen (1024 x 768) the other columns leave "Descrição" less than its texts
// need: it keeps the width of its widest text and the grid scrolls sideways, where it was
// narrowed to what was left, a few pixels.
TEST_F(SalesFamily, WhereTheOtherColumnsLeaveLittleRoomTheDescriptionsShowWholeAndTheGridScrolls)
{
    openSales();
    click(v->cmdConsultar);
    FlexGrid& g = *v->grdconsulta;
    ASSERT_EQ(g.rows(), 8);
    int others = 0;
    // Column 2 is the description; the sum of the others tells how wide the grid must be to leave
    // it almost nothing.
    for (int c = 0; c < g.cols(); ++c)
        if (c != 2)
            others += g.colWidth(c);
    // A grid whose room (its width less 400 twips) leaves the description 300 twips.
    g.setFixedWidth(FlexGrid::twipsToPixels(others + 300 + 400));
    // The new width has to reach the grid before the second query, which sets the columns for the
    // room it finds.
    QCoreApplication::processEvents();
    click(v->cmdConsultar);
    ASSERT_EQ(g.rows(), 8);
    const QList<CutText> cut = FindCutTexts(&g);
    EXPECT_TRUE(cut.isEmpty()) << DescribeCutTexts(QStringLiteral("frmGemQXAvv"), cut).toStdString();
    // Column widths are kept in twips and font metrics give pixels, so one side is converted
    // before they are compared.
    EXPECT_GE(g.colWidth(2), FlexGrid::pixelsToTwips(g.fontMetrics().horizontalAdvance(QStringLiteral("ITEM A1 DE TESTE"))));
    // A maximum above zero means that the columns together are wider than the view, so the text
    // was kept whole by scrolling and not by squeezing another column.
    EXPECT_GT(g.horizontalScrollBar()->maximum(), 0);
}

TEST_F(SalesFamily, AnItemIsLeftOutByEachRuleOnItsInstalmentsFamilyAndBalance)
{
    // These grants keep the cases apart: "C" is granted to the selection of products, so X-CANC is
    // left out for being cancelled and not for a missing grant. "N" is granted to the virtual
    // stock only, so X-ESTQV shows that this grant is not enough.
    db.exec(QStringLiteral("INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
                           " ('01', 'MATRIZ', 'PED', 'SPEDV', 'C'), ('01', 'MATRIZ', 'PED', 'ESTQV', 'N')"));
    const auto positiveAlone = [](SalesFamilyFilters& f) { f.negative = false; };
    // The bound lies between X-DATA's instalment of 05/04/2024 and A1's of 20/04/2024, so it drops
    // the first and keeps the second.
    const auto fromTenth = [](SalesFamilyFilters& f) { f.expectedFrom = QStringLiteral("10042024"); };
    // Equal bounds pick a single application. They are padded to 15 characters, the width
    // openFilters() uses for this range.
    const auto serialOnly = [](SalesFamilyFilters& f) {
        f.applicationFrom = PadRight(QStringLiteral("PROD-SERIE"), 15);
        f.applicationTo = f.applicationFrom;
    };
    const struct {
        const char* item;
        const char* family;
        const char* status;
        // Out of 100 ordered in each case, so 40 leaves 60 open and 100 leaves nothing to deliver.
        int delivered;
        const char* expected;
        const char* application;
        const char* rows;  // projected rows after the item's code
        std::function<void(SalesFamilyFilters&)> filter;  // none: the rule leaves it out at once
    } cases[] = {
        // Cancelled, even where "C" is granted to the selection.
        {"X-CANC", "LINHA-A", "C", 40, "20240420", "PROD-SERIE", "|20240401|N|10|0|0|0|0|-1", {}},
        // A status the virtual stock counts, but not the selection of products.
        {"X-ESTQV", "LINHA-A", "N", 40, "20240420", "PROD-SERIE", "|20240401|N|10|0|0|0|0|-1", {}},
        {"X-ENTREGUE", "LINHA-A", "L", 100, "20240420", "PROD-SERIE", "|20240401|N|10|0|0|0|0|-1", {}},
        {"X-SEMFAM", "SEM-NOME", "L", 40, "20240420", "PROD-SERIE", "|20240401|N|10|0|0|0|0|-1", {}},
        // Its sales movements add up to nothing.
        {"X-ZERO", "LINHA-A", "L", 40, "20240420", "PROD-SERIE", "|20240401|N|10|0|0|0|0|0", {}},
        {"X-NEG", "LINHA-B", "L", 40, "20240420", "PROD-SERIE", "|20240401|N|-10|0|0|0|0|-1", positiveAlone},
        {"X-DATA", "LINHA-B", "L", 40, "20240405", "PROD-SERIE", "|20240401|N|10|0|0|0|0|-1", fromTenth},
        {"X-APLIC", "LINHA-B", "L", 40, "20240420", "MANUT-MAQ", "|20240401|N|10|0|0|0|0|-1", serialOnly},
    };
    // The orders run from 0000000201, clear of A1's 0000000123.
    int n = 200;
    for (const auto& c : cases) {
        salesItem(c.item, c.family, "ITEM EXCLUIDO");
        // The temporary byte array lives until the call ends, so the pointer taken from it stays
        // valid while the rows are inserted.
        instalment(c.item, QString::number(++n).rightJustified(10, u'0').toUtf8().constData(), c.status, 100,
                   c.delivered, c.expected, c.application);
        projected({(QString::fromUtf8(c.item) + QString::fromUtf8(c.rows)).toUtf8().constData()});
    }
    // Read once, after all the cases are in, so each item is judged among the others and one rule
    // cannot hide behind an empty list.
    const QStringList byDefault = listed(openFilters());
    for (const auto& c : cases) {
        const QString item = QString::fromUtf8(c.item);
        // An empty function converts to false: such a case must already be missing with the open
        // filters, and there is no filter to try.
        if (!c.filter) {
            EXPECT_FALSE(byDefault.contains(item)) << c.item;
            continue;
        }
        // Listed by default; the filter is what leaves it out, and A1 stays.
        EXPECT_TRUE(byDefault.contains(item)) << c.item;
        // Each case starts from fresh open filters, so a restriction from the case before cannot
        // be what leaves the item out.
        SalesFamilyFilters f = openFilters();
        c.filter(f);
        const QStringList codes = listed(f);
        EXPECT_FALSE(codes.contains(item)) << c.item;
        EXPECT_TRUE(codes.contains(QStringLiteral("A1"))) << c.item;
    }
    // The order is part of the check: A1 comes first with LINHA-A, then the items of LINHA-B by
    // code.
    EXPECT_EQ(byDefault, Texts({"A1", "X-APLIC", "X-DATA", "X-NEG"}));
    // "Negativo" alone keeps only the negative one; both boxes still ask for sales.
    SalesFamilyFilters negative = openFilters();
    // X-NEG ends at 0 - 10 - 1 = -11, the only balance below zero among the items that qualify.
    negative.positive = false;
    EXPECT_EQ(listed(negative), Texts({"X-NEG"}));
}

TEST_F(SalesFamily, TheExpectedDatesBoundTheInstalmentsThatQualifyAnItem)
{
    // Both bounds include their own day: the instalment of 20/04/2024 qualifies from or up to that
    // date, and is lost one day later or earlier. An empty bound leaves that side open.
    const struct {
        const char* from;
        const char* to;
        bool listed;
    } cases[] = {
        {"", "", true},         {"20042024", "", true},  {"21042024", "", false},        {"", "20042024", true},
        {"", "19042024", false}, {"01042024", "30042024", true}, {"21042024", "30042024", false},
    };
    for (const auto& c : cases) {
        SalesFamilyFilters f = openFilters();
        f.expectedFrom = QString::fromUtf8(c.from);
        f.expectedTo = QString::fromUtf8(c.to);
        EXPECT_EQ(listed(f), c.listed ? Texts({"A1"}) : QStringList()) << c.from << "-" << c.to;
    }
}

TEST_F(SalesFamily, TypedOrdersAreZeroFilledAndRangesAndDatesChecked)
{
    openSales();
    // Typed short on purpose: the zeros are looked for after the query, together with the item, so
    // the padded number is known to be the one that found order 0000000123.
    typeAndEnter(v->txtPedidoInicial, QStringLiteral("123"));
    EXPECT_EQ(v->focusWidget(), v->txtPedidoFinal);
    typeAndEnter(v->txtPedidoFinal, QStringLiteral("123"));
    EXPECT_EQ(v->focusWidget(), v->txtFamiliaInicial);
    click(v->cmdConsultar);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(v->txtPedidoInicial->text(), QStringLiteral("0000000123"));
    EXPECT_EQ(v->txtPedidoFinal->text(), QStringLiteral("0000000123"));
    EXPECT_EQ(itemsOf(*v->grdconsulta), Texts({"A1"}));

    // The initial order above the final: nothing is queried, the grid keeps its rows.
    typeAndEnter(v->txtPedidoInicial, QStringLiteral("200"));
    click(v->cmdConsultar);
    EXPECT_EQ(boxes.texts(),
              Texts({"O número do Pedido inicial deverá ser menor ou igual a final. Verifique e corrija"}));
    EXPECT_EQ(v->focusWidget(), v->txtPedidoFinal);
    EXPECT_EQ(itemsOf(*v->grdconsulta), Texts({"A1"}));
    // Emptying the box puts the initial order back at the lowest value. Otherwise the order range
    // would still be wrong and its message would come up in the later queries.
    typeAndEnter(v->txtPedidoInicial, QString());

    // Dates: a wrong one at Enter, a final before the initial at Enter and at the query.
    boxes.clear();
    // Eight digits but no such day, so the refusal comes from the calendar and not from the
    // length. The focus must stay in the box for the date to be typed again.
    typeDate(v->txtInicial, QStringLiteral("31022024"));
    QTest::keyClick(v->txtInicial, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), Texts({"Data inválida, formato incorreto"}));
    EXPECT_EQ(v->focusWidget(), v->txtInicial);
    typeDate(v->txtInicial, QStringLiteral("200424"));
    QTest::keyClick(v->txtInicial, Qt::Key_Return);
    EXPECT_EQ(v->txtInicial->maskedText(), QStringLiteral("20/04/2024"));
    EXPECT_EQ(v->focusWidget(), v->txtFinal);
    boxes.clear();
    typeDate(v->txtFinal, QStringLiteral("19042024"));
    QTest::keyClick(v->txtFinal, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), Texts({"Data final deve ser maior ou igual a data inicial"}));
    EXPECT_EQ(v->focusWidget(), v->txtFinal);
    boxes.clear();
    // The query repeats the check made at Enter, since a date can be left in the box without being
    // corrected. It stops there with one message and puts the focus back on the final date.
    click(v->cmdConsultar);
    EXPECT_EQ(boxes.texts(), Texts({"Data final deve ser maior ou igual a data inicial"}));
    EXPECT_EQ(v->focusWidget(), v->txtFinal);
    // The same day as the initial date is accepted, which also clears the way for the item check
    // below.
    typeDate(v->txtFinal, QStringLiteral("20042024"));
    QTest::keyClick(v->txtFinal, Qt::Key_Return);
    EXPECT_EQ(v->focusWidget(), v->txtAplicacaoInicial);

    // Equal items pass; an initial item above the final is refused.
    boxes.clear();
    typeAndEnter(v->txtProdutoInicial, QStringLiteral("B"));
    typeAndEnter(v->txtProdutoFinal, QStringLiteral("A"));
    click(v->cmdConsultar);
    EXPECT_EQ(boxes.texts(), Texts({"Código do Item inicial deverá ser menor que o final. Verifique e corrija"}));
}

TEST_F(SalesFamily, TheBalanceBoxesRequeryAfterRowsAndOneMustStayTicked)
{
    salesItem("B1", "LINHA-B", "ITEM B1 NEGATIVO");
    // B1 ends at -10 - 5 = -15 and A1 at 40, so each balance box has exactly one item to show or
    // hide.
    projected({"B1|20240401|N|-10|0|0|0|0|-5"});
    instalment("B1", "0000000124", "L", 10, 0, "20240420");
    openSales();
    // Before any query a click only moves the focus to "&Consultar".
    click(v->chkOpcao[1]);
    EXPECT_FALSE(v->grdconsulta->isVisible());
    EXPECT_EQ(v->focusWidget(), v->cmdConsultar);
    // Ticks the box again, so the first query below runs with both balances.
    click(v->chkOpcao[1]);

    click(v->cmdConsultar);
    EXPECT_EQ(itemsOf(*v->grdconsulta), Texts({"A1", "B1"}));
    // Once there are rows, a click on a box queries at once. Box 1 is the positive balance, so
    // clearing it leaves only B1.
    click(v->chkOpcao[1]);
    EXPECT_EQ(itemsOf(*v->grdconsulta), Texts({"B1"}));
    // Clearing the last ticked box is answered with the message and no query, so the rows of the
    // previous choice stay on the grid.
    click(v->chkOpcao[0]);
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos uma opção de saldo deverá ser selecionada. Verifique e corrija"}));
    EXPECT_EQ(v->focusWidget(), v->chkOpcao[0]);
    EXPECT_EQ(itemsOf(*v->grdconsulta), Texts({"B1"}));
    // The button refuses in the same way as the box did, which makes the second message.
    click(v->cmdConsultar);
    EXPECT_EQ(boxes.count(), 2);
    // Box 0 is still clear at this point, so ticking box 1 asks for positive balances alone and
    // brings A1 back.
    click(v->chkOpcao[1]);
    EXPECT_EQ(itemsOf(*v->grdconsulta), Texts({"A1"}));

    click(v->cmdLimpar);
    EXPECT_FALSE(v->grdconsulta->isVisible());
    EXPECT_TRUE(v->chkOpcao[0]->isChecked() && v->chkOpcao[1]->isChecked());
    EXPECT_EQ(v->txtPedidoFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(v->txtAplicacaoFinal->text(), QString(15, u'Z'));
    EXPECT_EQ(v->txtInicial->clipText(), QString());
    // With the rows gone there is nothing to print or export, so those two buttons must be off
    // again.
    EXPECT_EQ(enabledButtons(v), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(v->focusWidget(), v->txtPedidoInicial);
}

TEST_F(SalesFamily, TheChoosersOfferOpenOrdersAndApplicationsOfTheVirtualStockHighestFirst)
{
    // "N" counts for the virtual stock only and "S" for the selection of products only, so the
    // orders offered show which of the two grants the choosers go by.
    db.exec(QStringLiteral("INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
                           " ('01', 'MATRIZ', 'PED', 'ESTQV', 'N'), ('01', 'MATRIZ', 'PED', 'SPEDV', 'S')"));
    salesItem("B1", "LINHA-B", "ITEM B1");
    projected({"B1|20240401|N|10|0|0|0|0|-5"});
    instalment("B1", "0000000200", "N", 10, 0, "20240420", "MANUT-MAQ");  // the virtual stock's only
    instalment("B1", "0000000300", "S", 10, 0, "20240420", "SEM-USO");    // the selection's only
    instalment("B1", "0000000050", "L", 10, 0, "20240420");
    instalment("B1", "0000000400", "L", 10, 10, "20240420", "SEM-USO");   // delivered
    openSales();
    // The handler has to be in place before F2 is pressed, since that key is what opens the dialog
    // it acts on.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione um Pedido de Vendas"));
        // Highest first. 0000000300 is missing because its status is not granted to the virtual
        // stock, and 0000000400 because all 10 of its 10 are delivered.
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"0000000200", "0000000123", "0000000050"}));
        QStringList items = Column(*d.grdconsulta, 1);
        for (QString& item : items)
            item = item.trimmed();
        EXPECT_EQ(items, Texts({"B1", "A1", "B1"}));
        DoubleClickCell(*d.grdconsulta, 1, 0);
    });
    v->txtPedidoInicial->setFocus();
    QTest::keyClick(v->txtPedidoInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(v->txtPedidoInicial->text(), QStringLiteral("0000000200"));
    EXPECT_EQ(v->focusWidget(), v->txtPedidoFinal);

    const struct {
        QLineEdit* box;
        const char* title;
        // In the order the dialog must show them: applications from the highest code down,
        // families from the lowest up. SEM-USO is missing although two orders name it, as neither
        // of them is offered either.
        QStringList codes;
    } choosers[] = {
        {v->txtAplicacaoFinal, "Selecione uma Aplicação", Texts({"PROD-SERIE", "MANUT-MAQ"})},
        // Families of items with projected stock only.
        {v->txtFamiliaInicial, "Selecione uma Família de Vendas", Texts({"LINHA-A", "LINHA-B"})},
    };
    for (const auto& c : choosers) {
        WhenShown<frmGridAll>([&c](frmGridAll& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
            // Codes come padded to their CHAR column's width where the database keeps them so.
            QStringList codes;
            for (const QString& code : Column(*d.grdconsulta, 0))
                codes << code.trimmed();
            EXPECT_EQ(codes, c.codes);
            // Row 0 holds the titles, so row 2 is the second code, the codes[1] expected in the
            // box. Taking the second shows that the chosen row counts and not just the first.
            DoubleClickCell(*d.grdconsulta, 2, 0);
        });
        // The dialog before it took the activation; the window must be active again for the focus
        // and the F2 key to reach the box.
        v->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_F2);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.box->text().trimmed(), c.codes[1]);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(SalesFamily, OneDrillDownMenuServesBothAnalysesAndAChildReturnKeepsTheRows)
{
    RegisterStockParameterView();
    // Opens the material-family analysis from the base fixture, reached through s, next to this
    // one in v. Both need rows, because the drill-down starts from a row.
    openAnalysis();
    query();
    openSales();
    click(v->cmdConsultar);
    const int rows = v->grdconsulta->rows();
    SetMenuItemChecked(QStringLiteral("mnuGemQXAnv"), true);
    SetMenuItemChecked(QStringLiteral("mnuGemQXAvv"), true);
    // Counts only visible menus, so one that was closed but not yet destroyed does not count.
    const auto shownMenus = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmGridSel3" && w->isVisible())
                ++n;
        return n;
    };

    // The material-family analysis has the menu: a double click here does nothing.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    DoubleClickCell(*s->grdconsulta, 2, 0);
    // A screen is disabled while the menu it opened is up. The steps below rest on this one
    // holding the menu, so the test stops if it does not.
    ASSERT_FALSE(s->isEnabled());
    v->activateWindow();
    DoubleClickCell(*v->grdconsulta, 2, 0);
    EXPECT_TRUE(v->isEnabled());
    // The refused double click must not write any key either: the empty field shows that nothing
    // was prepared for a menu that did not open.
    EXPECT_EQ(v->chaves.PChaveRel->text(), QString());
    EXPECT_EQ(shownMenus(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmGridSel3" && w->isVisible())
            w->close();
    EXPECT_TRUE(s->isEnabled());

    // This one takes it; the other's double click then does nothing.
    v->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(v));
    // Row 3 is A1's second date, so the three keys can be told apart from the first row's: the
    // padded code, the description and 15/04/2024.
    DoubleClickCell(*v->grdconsulta, 3, 2);
    EXPECT_FALSE(v->isEnabled());
    EXPECT_EQ(v->chaves.PChaveRel->text(), QStringLiteral("A1              "));
    EXPECT_EQ(v->chaves.SChaveRel->text(), QStringLiteral("ITEM A1 DE TESTE"));
    EXPECT_EQ(v->chaves.TChaveRel->text(), QStringLiteral("15/04/2024"));
    // The earlier double click on this screen may have left its key here. Clearing it first lets
    // the empty field below prove that the second click wrote nothing.
    s->chaves.PChaveRel->clear();
    DoubleClickCell(*s->grdconsulta, 2, 0);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->chaves.PChaveRel->text(), QString());

    QWidget* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmGridSel3" && w->isVisible())
            menu = w;
    ASSERT_TRUE(menu);
    click(menu->findChild<QPushButton*>(QStringLiteral("cmdParamEstq")));
    frmTabConPi* view = shownWindow<frmTabConPi>();
    ASSERT_TRUE(view);
    activeOwned(view);
    // The child view carries the name of the screen it was opened from, which shows that the
    // shared menu passed on this analysis and not the other.
    EXPECT_EQ(view->ChaveTela->text(), QStringLiteral("frmGemQXAvv"));
    EXPECT_EQ(view->txtProduto->text(), QStringLiteral("A1              "));
    view->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(v->isEnabled());
    // The return leaves "Voltar" in this key and the focus on the query button. The row count and
    // A1's last final balance show that the old result is still there.
    EXPECT_EQ(v->chaves.QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(v->focusWidget(), v->cmdConsultar);
    EXPECT_EQ(v->grdconsulta->rows(), rows);
    EXPECT_EQ(v->grdconsulta->textMatrix(4, 11), QStringLiteral("40,000"));
    // The marks set at the start are taken off again, as SetMenuItemChecked works by menu name and
    // is not tied to either window.
    SetMenuItemChecked(QStringLiteral("mnuGemQXAnv"), false);
    SetMenuItemChecked(QStringLiteral("mnuGemQXAvv"), false);
}

TEST_F(SalesFamily, TheReportHeaderShowsTheBoxesAsTheyStand)
{
    // The printer question is answered in advance, so each click on the print button below runs
    // through to a page.
    answerPrinter();
    openSales();
    click(v->cmdConsultar);
    const struct {
        const char* from;
        const char* to;
        const char* printed;
    } cases[] = {
        {"01042024", "30042024", "DATA PREVISTA DE: 01/04/2024 ATÉ 30/04/2024"},
        {"01042024", "", "DATA PREVISTA DE: 01/04/2024"},
        {"", "30042024", "DATA PREVISTA ATÉ: 30/04/2024"},
        {"", "", "DATA PREVISTA : TODAS"},
    };
    for (const auto& c : cases) {
        PrintSeam::clearPages();
        // The texts are set straight into the boxes, with no Enter and no new query, so what is
        // printed can only come from the boxes as they stand.
        v->txtInicial->setText(QString::fromUtf8(c.from));
        v->txtFinal->setText(QString::fromUtf8(c.to));
        click(v->cmdImprimir);
        ASSERT_EQ(PrintSeam::pages().size(), 1) << c.printed;
        const QStringList& lines = PrintSeam::pages()[0].lines;
        ASSERT_GE(lines.size(), 12);
        // The date range takes the first 52 columns of this line; the application starts at column
        // 53 and would spoil a comparison with the whole line.
        EXPECT_EQ(at(lines[5], 1, 52).trimmed(), QString::fromUtf8(c.printed));
    }
    EXPECT_EQ(boxes.count(), 0);

    // Typed after the query and printed without a check; both balance boxes: "TODOS".
    PrintSeam::clearPages();
    v->txtPedidoInicial->setText(QStringLiteral("12"));
    click(v->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.4.2- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ANALISE DE ESTOQUE VIRTUAL - PRODUTOS COM PV ")));
    // The order prints as "12", without zeros. The field is 35 characters wide and cuts the rest:
    // 21 for the label, 2 for the order and 5 for " ATÉ " leave 7 of the ten Z's.
    EXPECT_EQ(at(lines[4], 1, 35), QStringLiteral("PEDIDO DE VENDAS DE: 12 ATÉ ZZZZZZZ"));
    // Here the blanks of the initial family are printed, unlike in its box: 22 for the label, 10
    // blanks, 5 for " ATÉ " and 10 Z's make the 47 characters.
    EXPECT_EQ(at(lines[4], 53, 47), QStringLiteral("FAMÍLIA DE VENDAS DE: ") + QString(10, u' ') +
                                        QStringLiteral(" ATÉ ") + QString(10, u'Z'));
    ExpectLayout(lines, {{4, 106, "PRODUTO DE: "},
                         {5, 53, "APLICAÇÃO DE: "}});
    EXPECT_EQ(at(lines[5], 106, 50).trimmed(), QStringLiteral("SELEÇÃO DE SALDO: TODOS"));
    EXPECT_EQ(lines[7].trimmed(), QStringLiteral("FAMÍLIA DE VENDAS/DESCRIÇÃO"));
    EXPECT_EQ(lines[10].trimmed(), QStringLiteral("LINHA-A          AUTOMOTIVA A"));
    ExpectLayout(lines, {{12, 1, "A1"},
                         {13, 12, "01/04/2024"},
                         {13, 139, "           50,000"}});

    // One box alone.
    PrintSeam::clearPages();
    v->chkOpcao[0]->setChecked(false);
    click(v->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    EXPECT_EQ(at(PrintSeam::pages()[0].lines[5], 106, 50).trimmed(), QStringLiteral("SELEÇÃO DE SALDO:  POSITIVO"));
}

TEST_F(SalesFamily, TheMenuItemOpensTheScreen)
{
    const ScreenFactory make = FindScreenFactory(QStringLiteral("mnuGemQXAvv"));
    // An empty factory means that the menu name is not registered; stopping here keeps the next
    // line from calling it.
    ASSERT_TRUE(make);
    Screen* screen = showOwned(make());
    EXPECT_EQ(screen->objectName(), QStringLiteral("frmGemQXAvv"));
}

}  // namespace
