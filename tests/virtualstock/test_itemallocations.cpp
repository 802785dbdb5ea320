// The allocations and the sales-order deliveries of an item: their rows, row rules and
// totals, the sorting, the report of two-line records with its closing total, and the
// hand-off of a row to the date-change screens, whose return queries again.
#include "tests/support/ReportLayout.h"
#include "tests/virtualstock/ItemDetailFixture.h"
#include "virtualstock/ItemDetails.h"
#include "virtualstock/ui/frmGemQXAlo.h"
#include "virtualstock/ui/frmGemQXPV.h"

#include <QKeyEvent>

namespace {

// Allocations of PAR-002 (the material-family fixture's second item) to orders of the
// items ROL-001 and PAR-003: OP1 10 requested and 4 issued, OP2 5 and 5 (issued in full,
// over two complements), OP3 list 1 lines 01 (3, 1) and 02 (2,5, 0); FILIAL's OP9 is
// never listed. Customers C 00006 and C 00007; PAR-002's sales-order lines are added by
// the tests that need them.
class ItemAllocations : public ItemDetailFixture {
protected:
    void SetUp() override
    {
        ItemDetailFixture::SetUp();
        RegisterItemDetailScreens();
        db.exec(QStringLiteral(
            "INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_APLICACAO,"
            " AOPSF_DATA_INI, AOPSF_DATA_EFET) VALUES "
            " ('01', 'MATRIZ  ', 'OP1       ', 'ROL-001         ', 'PROD-SERIE', '20240405', '20240401'),"
            " ('01', 'MATRIZ  ', 'OP2       ', 'ROL-001         ', 'PROD-SERIE', '20240406', '20240401'),"
            " ('01', 'MATRIZ  ', 'OP3       ', 'PAR-003         ', 'MANUT-MAQ', '20240410', '20240402'),"
            " ('01', 'FILIAL  ', 'OP9       ', 'ROL-001         ', 'PROD-SERIE', '20240401', '20240401');"
            "INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, AALOC_LINHA, AALOC_COMPL,"
            " AALOC_COD_ITEM, AALOC_QTD_REQ, AALOC_QTD_ATENDIDA) VALUES "
            " ('01', 'MATRIZ  ', 'OP1       ', '1', '01 ', '00', 'PAR-002         ', 10, 4),"
            " ('01', 'MATRIZ  ', 'OP2       ', '1', '01 ', '00', 'PAR-002         ', 3, 3),"
            " ('01', 'MATRIZ  ', 'OP2       ', '1', '01 ', '01', 'PAR-002         ', 2, 2),"
            " ('01', 'MATRIZ  ', 'OP3       ', '1', '01 ', '00', 'PAR-002         ', 3, 1),"
            " ('01', 'MATRIZ  ', 'OP3       ', '1', '02 ', '00', 'PAR-002         ', 2.5, 0),"
            " ('01', 'FILIAL  ', 'OP9       ', '1', '01 ', '00', 'PAR-002         ', 99, 0);"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES "
            " ('C', '00006', 'JOAO B SILVA'), ('C', '00007', 'COTRISERRA')"));
    }

    // A sales-order line of PAR-002 with its instalments "instalment|status|ordered|
    // delivered|expected|contractual".
    void salesLine(const char* order, const char* line, const char* customer,
                   std::initializer_list<const char*> instalments)
    {
        db.exec(QStringLiteral("INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, "
                               "APECD_TIPO_CLI, APECD_CLIENTE) VALUES ('01', 'MATRIZ  ', '%1', 'C', '%2') "
                               "ON CONFLICT DO NOTHING;"
                               "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, "
                               "APEIT_COD_ITEM, APEIT_APLICACAO) VALUES ('01', 'MATRIZ  ', '%1', '%3', "
                               "'PAR-002         ', 'MANUT-MAQ      ')")
                    .arg(QString::fromLatin1(order), QString::fromLatin1(customer), QString::fromLatin1(line)));
        for (const char* i : instalments) {
            const QStringList v = QString::fromLatin1(i).split(u'|');
            db.exec(QStringLiteral("INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, "
                                   "APEPC_PARCELA, APEPC_STATUS, APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE, APEPC_DATA_PREV, "
                                   "APEPC_DATA_CONTR) VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3', '%4', %5, %6, '%7', "
                                   "'%8')")
                        .arg(QString::fromLatin1(order), QString::fromLatin1(line), v[0], v[1], v[2], v[3], v[4],
                             v[5]));
        }
    }

    // PAR-002's drill-down menu from the analysis by material family.
    QWidget* par002Menu()
    {
        if (!s) {
            openAnalysis();
            query();
        }
        return OpenGridSel3(s, {QStringLiteral("PAR-002         "), QStringLiteral("PARAFUSO SEXTAVADO M8 X 30"),
                                QString()});
    }
    frmGemQXAlo* allocations() { return openDetail<frmGemQXAlo>(par002Menu(), "cmdConsultaAlo"); }
    frmGemQXPV* salesDeliveries() { return openDetail<frmGemQXPV>(par002Menu(), "cmdConsultaPV"); }
};

// A date-change screen as the planning screens will be: it reads the caller's hand-off
// boxes and grid by name, and closes back to it.
class DateChangeStub : public Screen {
public:
    explicit DateChangeStub(QWidget* caller) : Screen(QStringLiteral("stub"))
    {
        auto box = [caller](const char* name) {
            auto* b = caller->findChild<QLineEdit*>(QString::fromLatin1(name));
            return b ? b->text() : QStringLiteral("<none>");
        };
        received = {box("PChaveRel"), box("SChaveRel"), box("TChaveRel"), box("xLinha"), box("xParcela")};
        resize(200, 100);
    }
    QStringList received;
};

QPointer<DateChangeStub> lastStub;

void RegisterStubs()
{
    for (const char* name : {"frmGemQXOpsA", "frmGemQXOpFx", "frmGemQXPva", "frmGemQXPvFx"})
        RegisterItemDetailChild(QString::fromLatin1(name), [](ItemDetailScreen* caller) -> Screen* {
            auto* stub = new DateChangeStub(caller);
            stub->setAttribute(Qt::WA_DeleteOnClose);
            lastStub = stub;
            return stub;
        });
}

TEST_F(ItemAllocations, OpenLinesShowWithTheirThreeTotalsAndSortByBalance)
{
    frmGemQXAlo* alo = allocations();
    ASSERT_TRUE(alo);
    EXPECT_EQ(alo->windowTitle().left(19), QStringLiteral("Alocações do Item -"));
    // OP2 is issued in full: not listed, in no total. Every allocation line of the item
    // shows, whatever the state of its order.
    EXPECT_EQ(rowsOf(*alo->grdconsulta, 11),
              QStringList({"OP1|1|01|PROD-SERIE|05/04/2024|01/04/2024|10,000|4,000|6,000|ROL-001|ROLAMENTO 6204-2Z",
                           "OP3|1|01|MANUT-MAQ|10/04/2024|02/04/2024|3,000|1,000|2,000|PAR-003|PORCA SEXTAVADA M8",
                           "OP3|1|02|MANUT-MAQ|10/04/2024|02/04/2024|2,500|0,000|2,500|PAR-003|PORCA SEXTAVADA M8"}));
    for (int c : {1, 2, 5, 11, 12, 13, 14})
        EXPECT_EQ(alo->grdconsulta->colWidth(c), 0) << c;
    EXPECT_EQ(alo->grdconsulta->textMatrix(1, 11), QStringLiteral("20240405"));
    EXPECT_EQ(alo->lblTotalRequisitada->text(), QStringLiteral("15,500"));
    EXPECT_EQ(alo->lblTotalAtendida->text(), QStringLiteral("5,000"));
    EXPECT_EQ(alo->lblTotalSaldo->text(), QStringLiteral("10,500"));

    alo->grdconsulta->clicked(0, 8);
    EXPECT_EQ(trimmedColumn(*alo->grdconsulta, 8), QStringList({"2,000", "2,500", "6,000"}));
    alo->grdconsulta->clicked(0, 8);
    EXPECT_EQ(trimmedColumn(*alo->grdconsulta, 8), QStringList({"6,000", "2,500", "2,000"}));

    // Esc does nothing here.
    QTest::keyClick(alo->grdconsulta, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(alo->isVisible());
}

TEST_F(ItemAllocations, WithoutRowsNothingPrintsAndABlankItemIsRefused)
{
    RegisterStubs();
    db.exec(QStringLiteral("DELETE FROM ADMAALOC"));
    frmGemQXAlo* alo = allocations();
    ASSERT_TRUE(alo);
    EXPECT_EQ(rowsOf(*alo->grdconsulta, 1), QStringList({"Sem movimento"}));
    EXPECT_FALSE(alo->cmdImprimir->isEnabled());
    EXPECT_FALSE(alo->cmdAntecipa->isEnabled());
    EXPECT_EQ(alo->lblTotalSaldo->text(), QStringLiteral("0,000"));
    // "Sem movimento" cannot be double-clicked.
    DoubleClickCell(*alo->grdconsulta, 1, 0);
    EXPECT_TRUE(alo->isEnabled());
    EXPECT_FALSE(lastStub);

    alo->txtProduto->setText(QString());
    alo->requery();
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Código de Item inválido. Não pode estar em branco"));
}

TEST_F(ItemAllocations, TheReportPrintsTwoLinesPerRecordAndTheGrandTotal)
{
    frmGemQXAlo* alo = allocations();
    ASSERT_TRUE(alo);
    answerPrinter();
    click(alo->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList lines = PrintSeam::pages()[0].lines;
    EXPECT_EQ(at(lines[2], 1, 18), QStringLiteral("ALOCAÇÕES DO ITEM "));
    EXPECT_EQ(lines[4].trimmed(), QStringLiteral("ITEM : PAR-002          PARAFUSO SEXTAVADO M8 X 30"));
    ASSERT_GE(lines.size(), 15);
    // The first record: order, list, line, application, start, effective date, the three
    // quantities; under it the order's item and its description.
    ExpectLayout(lines, {{7, 1, "OP1"},
                         {7, 12, "1"},
                         {7, 14, "01"},
                         {7, 18, "PROD-SERIE"},
                         {7, 34, "05/04/2024"},
                         {7, 45, "01/04/2024"},
                         {7, 106, "          10,000            4,000            6,000"},
                         {8, 12, "ROL-001"},
                         {8, 29, "ROLAMENTO 6204-2Z"},
                         {11, 1, "OP3"},
                         {11, 14, "02"}});
    EXPECT_EQ(lines[13].trimmed(), QString());
    const QString total = lines[14];
    EXPECT_EQ(total.left(11), QStringLiteral("TOTAL GERAL"));
    // The totals end at columns 121, 138 and 155.
    ExpectLayout(lines, {{14, 106, "          15,500"},
                         {14, 123, "           5,000"},
                         {14, 140, "          10,500"}});
    EXPECT_EQ(total.size(), 155);
    EXPECT_TRUE(alo->cmdAntecipa->isEnabled() == IsItemDetailChildRegistered(QStringLiteral("frmGemQXOpFx")));
}

TEST_F(ItemAllocations, ADoubleClickHandsTheOrderToTheStartDateChangeAndItsReturnQueriesAgain)
{
    frmGemQXAlo* alo = allocations();
    ASSERT_TRUE(alo);
    // No date-change screen yet (unless an earlier test of this run registered one):
    // the double click does nothing, the range button is off.
    if (!IsItemDetailChildRegistered(QStringLiteral("frmGemQXOpsA"))) {
        DoubleClickCell(*alo->grdconsulta, 1, 0);
        EXPECT_TRUE(alo->isEnabled());
        EXPECT_FALSE(alo->cmdAntecipa->isEnabled());
    }

    RegisterStubs();
    alo->requery();
    EXPECT_TRUE(alo->cmdAntecipa->isEnabled());
    alo->grdconsulta->clicked(0, 8);
    DoubleClickCell(*alo->grdconsulta, 1, 3);
    ASSERT_TRUE(lastStub);
    EXPECT_FALSE(alo->isEnabled());
    EXPECT_EQ(lastStub->received, QStringList({"PAR-002         ", "PARAFUSO SEXTAVADO M8 X 30", "OP3", "<none>",
                                               "<none>"}));
    // The start date changed meanwhile; closing the child shows the query's order again.
    db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_INI = '20240401' WHERE AOPSF_NUM_OP = 'OP3'"));
    lastStub->close();
    settle();
    EXPECT_TRUE(alo->isEnabled());
    EXPECT_EQ(trimmedColumn(*alo->grdconsulta, 0), QStringList({"OP3", "OP3", "OP1"}));
    EXPECT_EQ(alo->grdconsulta->textMatrix(1, 4), QStringLiteral("01/04/2024"));

    // A line with a blank list cannot be double-clicked.
    db.exec(QStringLiteral("UPDATE ADMAALOC SET AALOC_LISTA = ' ' WHERE AALOC_NUM_OP = 'OP1'"));
    alo->requery();
    ASSERT_EQ(alo->grdconsulta->textMatrix(3, 0), QStringLiteral("OP1"));
    DoubleClickCell(*alo->grdconsulta, 3, 0);
    EXPECT_TRUE(alo->isEnabled());

    click(alo->cmdAntecipa);
    ASSERT_TRUE(lastStub);
    EXPECT_FALSE(alo->isEnabled());
    lastStub->close();
    settle();
    EXPECT_TRUE(alo->isEnabled());
}

TEST_F(ItemAllocations, SalesDeliveriesListTheOpenInstalmentsOfTheVirtualStockStatuses)
{
    salesLine("0000000500", "001", "00006",
              {"001|L|100|40|20240420|20240415", "002|L|30|0|20240405|20240401", "003|L|10|10|20240410|20240410",
               "004|E|50|0|20240401|20240401", "005|C|50|0|20240401|20240401", "006|N|50|0|20240401|20240401"});
    salesLine("0000000400", "002", "00007", {"001|L|8|2|20240420|20240420"});
    // "E" and "C" never show, even when granted; "N" has no grant.
    db.exec(QStringLiteral("INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
                           " ('01', 'MATRIZ', 'PED', 'ESTQV', 'E'), ('01', 'MATRIZ', 'PED', 'ESTQV', 'C'),"
                           " ('01', 'MATRIZ', 'PED', 'SPEDV', 'N')"));
    frmGemQXPV* pv = salesDeliveries();
    ASSERT_TRUE(pv);
    EXPECT_EQ(rowsOf(*pv->grdconsulta, 6),
              QStringList({"0000000500|05/04/2024|01/04/2024|30,000|C 00006 - JOAO B SILVA|MANUT-MAQ",
                           "0000000400|20/04/2024|20/04/2024|6,000|C 00007 - COTRISERRA|MANUT-MAQ",
                           "0000000500|20/04/2024|15/04/2024|60,000|C 00006 - JOAO B SILVA|MANUT-MAQ"}));
    EXPECT_EQ(pv->lblTotalSaldo->text(), QStringLiteral("96,000"));
    EXPECT_EQ(pv->grdconsulta->textMatrix(3, 6), QStringLiteral("001"));
    EXPECT_EQ(pv->grdconsulta->textMatrix(3, 7), QStringLiteral("001"));

    // Without the virtual stock's grant nothing shows.
    db.exec(QStringLiteral("DELETE FROM PermStatusQX WHERE FUNCAO = 'ESTQV'"));
    pv->requery();
    EXPECT_EQ(rowsOf(*pv->grdconsulta, 1), QStringList({"Sem movimento"}));
    EXPECT_FALSE(pv->cmdImprimir->isEnabled());

    // A blank item is no error here: it finds nothing.
    const int shown = boxes.count();
    pv->txtProduto->clear();
    pv->requery();
    EXPECT_EQ(boxes.count(), shown);
}

TEST_F(ItemAllocations, ADoubleClickOnASecondInstalmentPassesItsLineAndInstalment)
{
    RegisterStubs();
    salesLine("0000000500", "001", "00006", {"001|L|100|40|20240420|20240415", "002|L|30|0|20240405|20240401"});
    salesLine("0000000500", "002", "00006", {"001|L|5|0|20240410|20240410"});
    frmGemQXPV* pv = salesDeliveries();
    ASSERT_TRUE(pv);
    ASSERT_EQ(trimmedColumn(*pv->grdconsulta, 1), QStringList({"05/04/2024", "10/04/2024", "20/04/2024"}));
    // Sorted by balance, descending after ascending: the second instalment of line 001
    // (30,000) stands second.
    pv->grdconsulta->clicked(0, 3);
    pv->grdconsulta->clicked(0, 3);
    ASSERT_EQ(pv->grdconsulta->textMatrix(2, 3), QStringLiteral("30,000"));
    DoubleClickCell(*pv->grdconsulta, 2, 0);
    ASSERT_TRUE(lastStub);
    EXPECT_FALSE(pv->isEnabled());
    EXPECT_EQ(lastStub->received,
              QStringList({"PAR-002         ", "PARAFUSO SEXTAVADO M8 X 30", "0000000500", "001", "002"}));

    db.exec(QStringLiteral("UPDATE VNDAPEPC SET APEPC_DATA_PREV = '20240425' WHERE APEPC_LINHA = '001' AND "
                           "APEPC_PARCELA = '002'"));
    lastStub->close();
    settle();
    EXPECT_TRUE(pv->isEnabled());
    // The query's order, not the last sort's.
    EXPECT_EQ(trimmedColumn(*pv->grdconsulta, 1), QStringList({"10/04/2024", "20/04/2024", "25/04/2024"}));

    answerPrinter();
    click(pv->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList lines = PrintSeam::pages()[0].lines;
    ExpectLayout(lines, {{7, 1, "0000000500"},
                         {7, 12, "10/04/2024"},
                         {7, 23, "10/04/2024"},
                         {7, 34, "C 00006 - JOAO B SILVA"},
                         {7, 65, "MANUT-MAQ"},
                         {7, 140, "           5,000"}});
    EXPECT_EQ(lines.size(), 10);
}

}  // namespace
