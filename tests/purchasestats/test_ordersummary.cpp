// "Resumo em Ordens de Compra" as the buyer uses it: the statistics of company 01's
// default unit summarised by order type, supplier and buyer, the columns decided by
// statistics row 5, the range checks before a query, the options that run it again,
// and the printed rows wrapped after six cells.
#include "purchasestats/PurchaseOrderSummary.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "purchasestats/ui/frmCeiQXEtt.h"
#include "tests/purchasestats/PurchaseStatsFixture.h"

#include "platform/ui/MaskEdBox.h"
#include "tests/support/ReportLayout.h"

#include <QPushButton>

namespace {

// Besides being checked in its own test, this text is accepted in the range cases, where a valid
// range may simply match no orders.
const char* const kNoInformation = "Não existe informação para os parâmetros informados.";

// The fixture loads orders of a few types, suppliers and buyers, opens the form and leaves each
// test to choose options, type ranges and read the grid or the printed page. A statistics row
// number groups the orders into grid rows, while the keys found in row 5 become the columns, so
// most expectations come from adding up the counts given to the stat helper. The form remembers
// whether a query has returned rows: options only move the focus before that and run the query
// again after it. Tests therefore depend on the order of clicks.
class OrderSummary : public PurchaseStatsFixture {
protected:
    void SetUp() override
    {
        PurchaseStatsFixture::SetUp();
        db.exec(QStringLiteral(
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('F', '00001', 'AÇOS PAULISTA'),"
            " ('F', '00002', 'FIXAR');"
            "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) VALUES ('CMPR', '01', 'CARLA'), ('CMPR', '02', 'JORGE')"));
        // Row 5 counts 12 for N (7 + 5) and 3 for E; row 1 counts 4 for N; X has rows
        // but none in row 5. Supplier 00009 and buyer 07 are registered nowhere.
        stat("N", "F00001", "01", "20050105", 5, 7);
        stat("N", "F00002", "02", "20050110", 5, 5);
        // Neither this supplier nor this buyer has a row in the name tables above, so the
        // summaries by supplier and buyer must show the 3 orders under a blank title.
        stat("E", "F00009", "07", "20050120", 5, 3);
        stat("N", "F00001", "01", "20050105", 1, 4);
        // Type X appears in rows 1 and 3 only. It must neither open a column nor slip into the
        // totals of those rows.
        stat("X", "F00002", "02", "20050110", 1, 9);
        stat("X", "F00002", "02", "20050110", 3, 2);
        // Another unit and another company.
        db.exec(QStringLiteral(
            "INSERT INTO VIEWQXOCESTAT (EMPRESA, UNIDADE, TIPOOC, TipoEmpresa, CodigoEmpresa, APLICACAO, COMPRADOR,"
            " EMISSAO, SEQUENCIA, TITULO, NROREGISTROS) VALUES"
            " ('01', 'FILIAL  ', 'Q', 'F', '00001', 'APL', '01', '20050105', 5, 'OCS NO PERÍODO', 100),"
            " ('02', 'MATRIZ  ', 'Q', 'F', '00001', 'APL', '01', '20050105', 5, 'OCS NO PERÍODO', 100)"));
        s = open<frmCeiQXEtt>();
    }

    // Adds one count for company 01 and its default unit. The partner is given as type and code in
    // one text, so F00001 is stored as F and 00001. The row picks its title from the list below
    // and must lie within 0 to 5.
    void stat(const char* type, const char* partner, const char* buyer, const char* emission, int row, double count)
    {
        const char* titles[] = {"", "OCS EMITIDAS", "", "OCS ATRASADAS", "", "OCS NO PERÍODO"};
        // The five texts are filled in together as %1 to %5; the chained calls then fill %6 to %8
        // in order, so the order of these calls must follow the placeholders.
        db.exec(QStringLiteral("INSERT INTO VIEWQXOCESTAT (EMPRESA, UNIDADE, TIPOOC, TipoEmpresa, CodigoEmpresa,"
                               " APLICACAO, COMPRADOR, EMISSAO, SEQUENCIA, TITULO, NROREGISTROS) VALUES ('01',"
                               " 'MATRIZ  ', '%1', '%2', '%3', 'MANUT-MAQ', '%4', '%5', %6, '%7', %8)")
                    .arg(QString::fromLatin1(type), QString::fromLatin1(partner).left(1),
                         QString::fromLatin1(partner).mid(1), QString::fromLatin1(buyer),
                         QString::fromLatin1(emission))
                    .arg(row)
                    .arg(QString::fromUtf8(titles[row]))
                    .arg(count));
    }
    void query() { click(s->cmdConsultar); }

    frmCeiQXEtt* s = nullptr;
};

TEST_F(OrderSummary, RowFiveDecidesTheColumnsAndEachRowCountsTheListedKeysOnly)
{
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Resumo em Ordens de Compra - ANA (Metalúrgica Hor) - ")));
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    // The title, the two keys of row 5 and the total. A column for X, or for the type Q of the
    // other unit and company, would make more.
    ASSERT_EQ(g.cols(), 4);
    // N comes before E because it has more orders in row 5, 12 against 3; the alphabet would put E
    // first.
    EXPECT_EQ(row(g, 0, 4), Texts({"Nº DE REGISTROS x TIPO OC", "N", "E", "Total Geral"}));
    // The heading is padded on the left to 20 characters, which the trimmed texts above do not
    // show.
    EXPECT_EQ(g.textMatrix(0, 1), QString(19, u' ') + u'N');
    // Row 3 holds only X, which has no column: its cells and total are 0.
    EXPECT_EQ(column(g, 0), Texts({"OCS EMITIDAS", "OCS ATRASADAS", "OCS NO PERÍODO"}));
    // X has 9 orders in this row, but the total is 4 and not 13: it adds the listed columns, not
    // everything in the row.
    EXPECT_EQ(row(g, 1, 4), Texts({"OCS EMITIDAS", "4", "0", "4"}));
    EXPECT_EQ(row(g, 2, 4), Texts({"OCS ATRASADAS", "0", "0", "0"}));
    // 12 is 7 + 5 over two suppliers and buyers: orders of one type are added up before the
    // columns are ordered.
    EXPECT_EQ(row(g, 3, 4), Texts({"OCS NO PERÍODO", "12", "3", "15"}));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.col(), 0);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));

    // Fewest orders first: the keys reversed, "Total Geral" still last.
    click(s->OptOrdenacao[1]);
    EXPECT_EQ(row(*s->grdconsulta, 0, 4), Texts({"Nº DE REGISTROS x TIPO OC", "E", "N", "Total Geral"}));
    // The values move together with their headings, while the total of 15 stays last.
    EXPECT_EQ(row(*s->grdconsulta, 3, 4), Texts({"OCS NO PERÍODO", "3", "12", "15"}));
}

TEST_F(OrderSummary, KeyTitlesAreShortNamesAndBlankForPartnersAndBuyersRegisteredNowhere)
{
    click(s->OptResumo[1]);  // before any query the focus goes to the initial date
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    query();
    // Three suppliers appear from the most orders to the fewest. The one found nowhere keeps its
    // column and its count and only lacks a name.
    EXPECT_EQ(row(*s->grdconsulta, 0, 5),
              Texts({"Nº DE REGISTROS x FORNECEDOR", "AÇOS PAULISTA", "FIXAR", "", "Total Geral"}));
    EXPECT_EQ(row(*s->grdconsulta, 3, 5), Texts({"OCS NO PERÍODO", "7", "5", "3", "15"}));
    // After rows came back a key option runs the query at once.
    click(s->OptResumo[3]);
    // Only the first four cells are read, so the total column is not part of this comparison.
    // CARLA has 7, JORGE 5 and the unregistered buyer 3.
    EXPECT_EQ(row(*s->grdconsulta, 0, 4), Texts({"Nº DE REGISTROS x COMPRADOR", "CARLA", "JORGE", ""}));
}

TEST_F(OrderSummary, AnOrderOptionBeforeAnyQueryGivesConsultarTheFocusAndAfterOneRunsItAgain)
{
    // The focus is first put elsewhere, so that finding it on the query button can only come from
    // the option.
    s->txtInicial->setFocus();
    click(s->OptOrdenacao[1]);
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    query();
    // The option chosen before the query already holds for the first run: 3 comes before 12.
    EXPECT_EQ(row(*s->grdconsulta, 3, 4), Texts({"OCS NO PERÍODO", "3", "12", "15"}));
    click(s->OptOrdenacao[0]);
    EXPECT_EQ(row(*s->grdconsulta, 3, 4), Texts({"OCS NO PERÍODO", "12", "3", "15"}));
}

TEST_F(OrderSummary, TheRangesAreCheckedInOrderWithTheirMessagesAndFocus)
{
    // A pair of fields named by their common beginning, the two ends typed into them, and the
    // message and focus expected. An empty message marks a range that must be accepted.
    struct Case {
        const char* field;
        const char* from;
        const char* to;
        const char* message;  // empty: passes
        const char* focus;
    };
    // Equal ends are accepted. After a refusal the order type and buyer send the focus back to
    // their initial field, the other ranges to their final one, so the focus has to be stated case
    // by case.
    const Case cases[] = {
        {"txtTipoOC", "A", "A", "", ""},
        {"txtTipoOC", "B", "A", "Tipo de Ordem de Compra inicial deverá ser menor que o final", "txtTipoOCInicial"},
        {"txtTipoEmpresa", "T", "F", "O Tipo de Empresa inicial deverá ser menor ou igual a final. Verifique e corrija",
         "txtTipoEmpresaFinal"},
        {"txtCódigoEmpresa", "00500", "00100",
         "O Código de Empresa inicial deverá ser menor ou igual a final. Verifique e corrija",
         "txtCódigoEmpresaFinal"},
        {"txtAplicação", "B", "A", "Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija",
         "txtAplicaçãoFinal"},
        {"txtComprador", "02", "02", "", ""},
        {"txtComprador", "02", "01", "Código de Comprador inicial deverá ser menor que o final", "txtCompradorInicial"},
        {"txt", "10012005", "05012005", "Data final deverá ser maior ou igual a inicial. Verifique e corrija.",
         "txtFinal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SCOPED_TRACE(c.from);
        // Putting the defaults back first keeps the range of the previous case from raising its
        // own message in this one.
        click(s->cmdLimpar);
        const QString field = QString::fromUtf8(c.field);
        // The fields are looked up by object name, the case's beginning plus Inicial or Final;
        // "txt" alone gives the two date fields. The object names carry accents that the member
        // names do not, such as txtCódigoEmpresaInicial.
        type(s->findChild<QLineEdit*>(field + QStringLiteral("Inicial")), QString::fromUtf8(c.from));
        type(s->findChild<QLineEdit*>(field + QStringLiteral("Final")), QString::fromUtf8(c.to));
        boxes.clear();
        query();
        const QString message = QString::fromUtf8(c.message);
        if (message.isEmpty()) {
            // No order has type A, so A to A is accepted and then finds nothing, while buyer 02
            // has orders and raises no box. Both outcomes mean that the range check passed.
            EXPECT_TRUE(boxes.count() == 0 || boxes.texts() == Texts({kNoInformation})) << boxes.texts().join(u'|').toStdString();
        } else {
            EXPECT_EQ(boxes.texts(), QStringList{message});
            EXPECT_EQ(s->focusWidget()->objectName(), QString::fromUtf8(c.focus));
            EXPECT_FALSE(s->grdconsulta->isVisible());
        }
    }
    // F 00500 to T 00100 lies in order as joined text, but the codes alone do not.
    click(s->cmdLimpar);
    type(s->txtCodigoEmpresaInicial, QStringLiteral("500"));
    type(s->txtCodigoEmpresaFinal, QStringLiteral("100"));
    boxes.clear();
    query();
    // The typed 500 has been filled up to five digits. Codes are compared as texts of equal
    // length, so that 00500 is greater than 00100.
    EXPECT_EQ(s->txtCodigoEmpresaInicial->text(), QStringLiteral("00500"));
    EXPECT_EQ(boxes.texts(), Texts({"O Código de Empresa inicial deverá ser menor ou igual a final. Verifique e corrija"}));
}

TEST_F(OrderSummary, TheDatesAreOptionalWithThisScreensOwnMessages)
{
    typeAndEnter(s->txtInicial, QStringLiteral("32012005"));
    EXPECT_EQ(boxes.texts(), Texts({"Data Inválida. Verifique e corrija."}));
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
    // A six-digit date is completed with its century, 050105 to 05012005, before the focus moves
    // on.
    typeAndEnter(s->txtInicial, QStringLiteral("050105"));
    EXPECT_EQ(s->txtInicial->clipText(), QStringLiteral("05012005"));
    EXPECT_EQ(s->focusWidget(), s->txtFinal);
    typeAndEnter(s->txtFinal, QStringLiteral("99"));
    // The box of the first wrong date is still in the list, so only the last text belongs to the
    // final date.
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Data final inválida. Verifique e corrija."));
    typeAndEnter(s->txtFinal, QStringLiteral("05012005"));  // equal dates pass
    // The two boxes are those of the wrong dates; neither correct date has added one, not even the
    // final date equal to the initial.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(s->focusWidget(), s->txtTipoOCInicial);
    // Enter in a text field only moves on, through the partner fields type, type, code, code.
    QStringList path;
    // Each Enter goes to whichever field holds the focus at that moment, so the recorded path is
    // the form's own order and a field that kept the focus would appear twice.
    for (int i = 0; i < 5; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        path << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(path, Texts({"txtTipoOCFinal", "txtTipoEmpresaInicial", "txtTipoEmpresaFinal", "txtCódigoEmpresaInicial",
                           "txtCódigoEmpresaFinal"}));
    // F2 does nothing on a partner-type field.
    s->txtTipoEmpresaInicial->setFocus();
    QTest::keyClick(s->txtTipoEmpresaInicial, Qt::Key_F2);
    // Pending events are run first, so that a chooser opened with a delay would also be noticed
    // below.
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtTipoEmpresaInicial->text(), QStringLiteral("F"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(OrderSummary, NoKeyInRowFiveSaysSoAndLeavesTheGridHidden)
{
    // The latest order of the fixture is from 20 January 2005, so from 1 February on row 5 has no
    // key and there is nothing to build columns from.
    typeAndEnter(s->txtInicial, QStringLiteral("01022005"));
    query();
    EXPECT_EQ(boxes.texts(), Texts({kNoInformation}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
    EXPECT_TRUE(s->cmdConsultar->isEnabled());
}

TEST_F(OrderSummary, TheReportWrapsEachRowAfterSixCellsUnderAQuantityLineOfSix)
{
    // Eight more order types in row 5 beside N and E: ten keys, eleven cells a row.
    for (const char* type : {"A", "B", "C", "D", "F", "G", "H", "I"})
        stat(type, "F00001", "01", "20050301", 5, 40 + 2 * (type[0] - 'A'));
    query();
    // The title, ten keys and the total. The eight new types count 40, 42 and so on up to 56,
    // except that E is skipped, so each has more orders than N with 12 or E with 3.
    ASSERT_EQ(s->grdconsulta->cols(), 12);
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Each entry gives the index in the line list, counted from 0, then the column, counted from
    // 1, and the text expected there. With no range typed, the header shows all dates and the
    // partner range from F-00000 to T-99999.
    ExpectLayout(lines, {{2, 1, "RESUMO EM ORDENS DE COMPRA POR TIPO DE ORDEM DE COMPRA "},
                         {4, 1, "EMISSÃO : TODAS"},
                         {5, 1, "TIPO DE ORDEM DE COMPRA DE:   ATÉ"},
                         {5, 40, "FORNECEDOR DE: F-00000 ATÉ T-99999"},
                         {5, 131, "COMPRADOR DE:    ATÉ Z"}});
    EXPECT_EQ(lines[7].left(29), QStringLiteral("Nº DE REGISTROS X TIPO OC").leftJustified(29));
    // 29 characters of title and six cells of 21 make 155, which is why the seventh cell has to go
    // to a second line.
    EXPECT_EQ(lines[7].size(), 155);
    EXPECT_EQ(lines[8].left(29), QString(29, u' '));
    EXPECT_EQ(lines[9], QString(29, u' ') + QStringLiteral("     QTD.").rightJustified(21).repeated(6));
    // Although the second heading line has only five cells, the quantity line below it always has
    // six, as it serves both lines of a record.
    const qsizetype period = lines.indexOf(QRegularExpression(QStringLiteral("OCS NO PERÍODO .*")));
    ASSERT_GT(period, 9);
    EXPECT_EQ(lines[period].size(), 155);
    EXPECT_EQ(lines[period + 1].left(29), QString(29, u' '));
    // Eleven cells less the six of the first line leave five: four keys and the total.
    EXPECT_EQ(lines[period + 1].mid(29).split(u' ', Qt::SkipEmptyParts).size(), 5);
    // No empty line after a row.
    const qsizetype first = lines.indexOf(QRegularExpression(QStringLiteral("OCS EMITIDAS .*")));
    // With two lines to a record, the next title stands exactly two lines further down; an empty
    // line between them would move it to three.
    EXPECT_TRUE(lines[first + 2].startsWith(QStringLiteral("OCS ATRASADAS"))) << lines[first + 2].toStdString();
}

TEST_F(OrderSummary, TheEmissionLineShowsTheDatesThroughTheirDigitMask)
{
    // Only the zero at the very front is dropped, so 05012005 becomes 5/01/2005 with the month's
    // zero kept, and a date without a leading zero is unchanged.
    EXPECT_EQ(DigitMask(QStringLiteral("05012005"), QStringLiteral("##/##/####")), QStringLiteral("5/01/2005"));
    EXPECT_EQ(DigitMask(QStringLiteral("31122005"), QStringLiteral("##/##/####")), QStringLiteral("31/12/2005"));
    typeAndEnter(s->txtInicial, QStringLiteral("05012005"));
    query();
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    // With only the initial date given, the line names that date alone, where it says TODAS when
    // both are empty.
    EXPECT_EQ(PrintSeam::pages()[0].lines[4].trimmed(), QStringLiteral("EMISSÃO DE: 5/01/2005"));
}

}  // namespace
