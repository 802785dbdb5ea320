// "Performance do Fornecedor" as the buyer uses it: receipts of three suppliers in
// January to March 2005 rated by quality (partial, zero and over-acceptance) and by
// delay (within a month and across a month's end), the checks before a query, the
// options that run it again, and the printed pages.
#include "purchasestats/ui/frmCeiQxPFr.h"
#include "tests/purchasestats/PurchaseStatsFixture.h"

#include "common/ui/ReportFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/ReportLayout.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Drives the supplier performance form through its own fields, buttons and check boxes, and reads
// the outcome from the grid, the message boxes and the captured pages. SetUp fills the tables
// first and opens the form last, leaving it in s for the tests. Figures are counted by hand from
// these receipts, so a change to a seeded quantity or date changes the expected texts of several
// tests. A test that prints runs a query first and arranges the printer's answer before clicking
// the print button. Options behave differently before and after a result is on screen, which makes
// the order of clicks matter.
class SupplierPerformance : public PurchaseStatsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything is written to db.
        PurchaseStatsFixture::SetUp();
        // Customer 00001 has the same code as the first supplier, so a lookup of the name by code
        // alone could find the wrong one.
        db.exec(QStringLiteral(
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('F', '00001', 'AÇOS PAULISTA'),"
            " ('F', '00002', 'FIXAR'), ('F', '00003', 'ROLBRASIL'), ('C', '00001', 'CLIENTE UM');"
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('CHAPA-01        ', 'CHAPA DE AÇO 2MM'),"
            " ('PARAF-01        ', 'PARAFUSO M8'), ('ROL-01          ', 'ROLAMENTO 6204')"));
        // Supplier 00001: five lines of one item; 00002: 10/5 and 30/30; 00003 the delays.
        note("0000000001", "00001", "20050110");
        // Accepted 8 + 0 + 12 + 0 + 7 = 27 of received 10 + 0 + 10 + 10 + 9 = 39, which is 69,23.
        // The over-accepted line enters the sums with its full 12; held to 10 it would give 64,10.
        lines("0000000001", "CHAPA-01", {{10, 8}, {0, 0}, {10, 12}, {10, 0}, {9, 7}});
        note("0000000002", "00002", "20050120");
        lines("0000000002", "PARAF-01", {{10, 5}, {30, 30}});
        // Everything is accepted, so this supplier rates 100,00 by quality and differs from the
        // others by its delays.
        note("0000000003", "00003", "20050305");
        lines("0000000003", "ROL-01", {{1, 1}, {2, 2}, {3, 3}});
        // The note's number serves as the order number too, since lines() stores it in both
        // columns. The delays are 5, 9 and −70, the last one across the end of January; their mean
        // is −56 ÷ 3, shown as −19.
        instalment("0000000003", "01", "20050310", "20050305");
        instalment("0000000003", "02", "20050314", "20050305");
        instalment("0000000003", "03", "20050131", "20050201");
        // A line whose item is not registered, a receipt of a customer, of another unit
        // and of another company: none of them ever shows.
        note("0000000004", "00002", "20050120");
        // If this line counted, supplier 00002 would fall from 87,50 to 25,71, which is 36 of 140.
        lines("0000000004", "SEM-CADASTRO", {{100, 1}});
        // Each of these receipts has 1 received and 0 accepted under code 00001. If all three
        // slipped in, the first supplier would show 64,29, or 27 of 42, instead of 69,23. Two of
        // them repeat note number 0000000001, so header and lines have to be matched by company
        // and unit as well as by number.
        db.exec(QStringLiteral(
            "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO, ANRMC_FORNECEDOR,"
            " ANRMC_DATA_CHE) VALUES ('01', 'MATRIZ  ', '0000000005', 'C', '00001', '20050120'),"
            " ('01', 'FILIAL  ', '0000000001', 'F', '00001', '20050120'),"
            " ('02', 'MATRIZ  ', '0000000001', 'F', '00001', '20050120');"
            "INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, ANRMI_COD_ITEM,"
            " ANRMI_QTD_RECEBIDA, ANRMI_QTD_ACEITA) VALUES ('01', 'MATRIZ  ', '0000000005', '001', 'CHAPA-01', 1, 0),"
            " ('01', 'FILIAL  ', '0000000001', '001', 'CHAPA-01', 1, 0),"
            " ('02', 'MATRIZ  ', '0000000001', '001', 'CHAPA-01', 1, 0)"));
        s = open<frmCeiQxPFr>();
    }

    // Stores the header of a receipt for a supplier (type F) in company 01 and the main unit. The
    // arrival is a yyyymmdd text, and it is the date that the form's date range is compared with.
    void note(const char* nrm, const char* supplier, const char* arrival)
    {
        db.exec(QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO,"
                               " ANRMC_FORNECEDOR, ANRMC_DATA_CHE) VALUES ('01', 'MATRIZ  ', '%1', 'F', '%2', '%3')")
                    .arg(QString::fromLatin1(nrm), QString::fromLatin1(supplier), QString::fromLatin1(arrival)));
    }
    // Lines 001, 002… of the note, each with its received and accepted quantity and the
    // instalment of the same number (01, 02…) of order "OC" + the note.
    void lines(const char* nrm, const char* item, std::initializer_list<std::pair<double, double>> quantities)
    {
        int n = 0;
        for (const auto& [received, accepted] : quantities) {
            ++n;
            // The first marker stands twice, as note number and as order number. Each arg() call
            // fills the lowest marker still open, so the calls must stay in the order of the
            // markers.
            db.exec(QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM,"
                                   " ANRMI_COD_ITEM, ANRMI_QTD_RECEBIDA, ANRMI_QTD_ACEITA, ANRMI_TIPO_OC, ANRMI_OC,"
                                   " ANRMI_LINHA_OC, ANRMI_PARCELA) VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3', %4, %5,"
                                   " 'N', '%1', '01', '%6')")
                        .arg(QString::fromLatin1(nrm))
                        .arg(n, 3, 10, QLatin1Char('0'))
                        .arg(QString::fromLatin1(item))
                        .arg(received)
                        .arg(accepted)
                        .arg(n, 2, 10, QLatin1Char('0')));
        }
    }
    void instalment(const char* oc, const char* parcela, const char* contractual, const char* expected)
    {
        // The delay is the contractual date's number minus the expected one's, so it is positive
        // when the contractual date is the later of the two.
        db.exec(QStringLiteral("INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC,"
                               " AOCPC_LINHA_OC, AOCPC_PARCELA, AOCPC_DATA_CONT, AOCPC_DATA_PREV) VALUES"
                               " ('01', 'MATRIZ  ', 'N', '%1', '01', '%2', '%3', '%4')")
                    .arg(QString::fromLatin1(oc), QString::fromLatin1(parcela), QString::fromLatin1(contractual),
                         QString::fromLatin1(expected)));
    }

    void query() { click(s->cmdConsultar); }
    // The heading is left out, so index 0 here is row 1 of the grid.
    QStringList result() const { return column(*s->grdconsulta, PerformanceCol::Result); }
    // The printed record lines: those below the header's closing rule on every page.
    static QStringList body(const PrintSeam::CapturedPage& page, int headerLines)
    {
        return page.lines.mid(headerLines - 1);
    }

    // Set at the end of SetUp, and so valid in every test body.
    frmCeiQxPFr* s = nullptr;
};

// With detail on, the grid holds the heading in row 0, then for each supplier its own row, a row
// for the item and the item's lines. Supplier 00001 therefore takes rows 1 to 7 and 00002 starts
// at row 8.
TEST_F(SupplierPerformance, QualityRatesEachLineItemAndSupplierByTheirSummedQuantities)
{
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Performance do Fornecedor - ANA (Metalúrgica Hor) - ")));
    // This click also ticks the box, so the query that follows is a detailed one.
    click(s->chkDetalhe);  // before any query: the focus only moves
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->focusWidget(), s->txtCodigoEmpresaInicial);
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    EXPECT_EQ(row(g, 0, 8), Texts({"Forn.", "Código do Item", "NRM", "Linha", "Qtd. Recebida", "Qtd. Aceita",
                                   "Entrega(%)", "Descrição"}));
    EXPECT_EQ(row(g, 1, 8), Texts({"00001", "", "", "", "", "", "69,23", "AÇOS PAULISTA"}));
    EXPECT_EQ(row(g, 2, 8), Texts({"", "CHAPA-01", "", "", "", "", "69,23", "CHAPA DE AÇO 2MM"}));
    EXPECT_EQ(row(g, 3, 8), Texts({"", "", "0000000001", "001", "10,000", "8,000", "80,00", ""}));
    // Index 2 is grid row 3, the first receipt line. A line with nothing received and one with 12
    // accepted of 10 both show 100,00: the single percentage is capped, while the supplier's sum
    // above keeps the 12.
    EXPECT_EQ(result().mid(2, 5), Texts({"80,00", "100,00", "100,00", "0,00", "77,78"}));
    // 100 × 35 ÷ 40, not the mean of 50 and 100.
    EXPECT_EQ(row(g, 8, 8), Texts({"00002", "", "", "", "", "", "87,50", "FIXAR"}));
    // Item and line rows leave the supplier column empty; filtering on a digit keeps the rows that
    // name a supplier.
    EXPECT_EQ(column(g, 0).filter(QRegularExpression(QStringLiteral("\\d"))), Texts({"00001", "00002", "00003"}));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.cellAlignmentAt(3, PerformanceCol::Value1), FlexGrid::AlignRightCenter);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));

    // Unticked after rows came back: the query runs again, suppliers only.
    click(s->chkDetalhe);
    EXPECT_EQ(row(*s->grdconsulta, 0, 8), Texts({"Forn.", "", "", "", "", "", "Média Entrega(%)", "Descrição"}));
    EXPECT_EQ(result(), Texts({"69,23", "87,50", "100,00"}));
    // The detail columns stay in the grid with no width, so the column numbers are the same with
    // and without detail.
    for (int c = PerformanceCol::Item; c <= PerformanceCol::Value2; ++c)
        EXPECT_EQ(s->grdconsulta->colWidth(c), 0) << c;
    // "Detalhado por Produto" alone: each supplier followed by its items.
    click(s->chkDetalheP);
    EXPECT_EQ(column(*s->grdconsulta, PerformanceCol::Item), Texts({"", "CHAPA-01", "", "PARAF-01", "", "ROL-01"}));
}

// Uses the same receipts, but a line needs its order's instalment to have a delay. Suppliers 00001
// and 00002 have none and drop out altogether, which leaves the heading, one supplier, one item
// and three lines.
TEST_F(SupplierPerformance, DelayIsADifferenceOfDateNumbersAveragedPerItem)
{
    click(s->optRel[1]);  // before any query: the focus goes to "&Consultar"
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    click(s->chkDetalhe);
    query();
    const FlexGrid& g = *s->grdconsulta;
    EXPECT_EQ(row(g, 0, 8), Texts({"Forn.", "Código do Item", "NRM", "Linha", "Dt. Contratual", "Dt. Entrega",
                                   "Atraso(dd)", "Descrição"}));
    // Only the lines with an instalment take part.
    ASSERT_EQ(g.rows(), 6);
    // Both levels show −19 because the supplier has a single item.
    EXPECT_EQ(row(g, 1, 8), Texts({"00003", "", "", "", "", "", "-19", "ROLBRASIL"}));
    EXPECT_EQ(row(g, 2, 8), Texts({"", "ROL-01", "", "", "", "", "-19", "ROLAMENTO 6204"}));
    EXPECT_EQ(row(g, 3, 8), Texts({"", "", "0000000003", "001", "10/03/2005", "05/03/2005", "5", ""}));
    EXPECT_EQ(result().mid(2), Texts({"5", "9", "-70"}));
    // The two value columns hold dates here and are centred; for quality the first of them holds
    // quantities and is aligned to the right.
    EXPECT_EQ(g.cellAlignmentAt(3, PerformanceCol::Value1), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.cellAlignmentAt(0, PerformanceCol::Value2), FlexGrid::AlignCenterCenter);

    // With a result on screen the option runs the query itself. The detail box is still ticked,
    // hence "Entrega(%)" and not the "Média Entrega(%)" of the list without detail.
    click(s->optRel[0]);  // back to "Qualidade": runs again
    EXPECT_EQ(s->grdconsulta->textMatrix(0, PerformanceCol::Result), QStringLiteral("Entrega(%)"));
}

// A short code is filled with zeros to five digits, so "2" finds supplier 00002. The two codes are
// compared when the query starts and not on leaving the field: for a moment the initial code 00500
// stands above the final 00003 without a message.
TEST_F(SupplierPerformance, SupplierCodesArePaddedAndComparedBeforeTheQuery)
{
    type(s->txtCodigoEmpresaInicial, QStringLiteral("2"));
    type(s->txtCodigoEmpresaFinal, QStringLiteral("3"));
    query();
    EXPECT_EQ(s->txtCodigoEmpresaInicial->text(), QStringLiteral("00002"));
    EXPECT_EQ(s->txtCodigoEmpresaFinal->text(), QStringLiteral("00003"));
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"00002", "00003"}));

    typeAndEnter(s->txtCodigoEmpresaInicial, QStringLiteral("00500"));
    EXPECT_EQ(s->focusWidget(), s->txtCodigoEmpresaFinal);  // Enter only moves on
    typeAndEnter(s->txtCodigoEmpresaFinal, QStringLiteral("00100"));
    EXPECT_EQ(boxes.count(), 0);
    query();
    EXPECT_EQ(boxes.texts(),
              Texts({"O Código de Empresa inicial deverá ser menor ou igual a final. Verifique e corrija"}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    // The focus goes to the final code, the field to be corrected.
    EXPECT_EQ(s->focusWidget(), s->txtCodigoEmpresaFinal);
    // The previous result stays as it was.
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"00002", "00003"}));
    // A query refused at the check must leave its button enabled, or the user could not try again
    // after correcting the code.
    EXPECT_TRUE(s->cmdConsultar->isEnabled());
}

TEST_F(SupplierPerformance, DatesAreOpenBoundsAndAFinalDateBeforeTheInitialIsRefused)
{
    // Day 32 does not exist, so the focus stays in the field. The six digits of the next entry are
    // accepted and the year is completed to 2005.
    typeAndEnter(s->txtInicial, QStringLiteral("320105"));
    EXPECT_EQ(boxes.texts(), Texts({"Data inválida, formato incorreto."}));
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
    typeAndEnter(s->txtInicial, QStringLiteral("150105"));
    EXPECT_EQ(s->txtInicial->clipText(), QStringLiteral("15012005"));
    EXPECT_EQ(s->focusWidget(), s->txtFinal);
    // Unlike the supplier codes, the dates are compared as soon as Enter is pressed in the final
    // one.
    typeAndEnter(s->txtFinal, QStringLiteral("10012005"));
    EXPECT_EQ(boxes.texts().last(), QStringLiteral("Data Final deve ser maior ou igual a data inicial"));
    EXPECT_EQ(s->focusWidget(), s->txtFinal);
    typeAndEnter(s->txtFinal, QStringLiteral("31012005"));
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    // From 15 to 31 January one registered receipt line remains, that of 20 January from 00002.
    // Supplier 00001 delivered on the 10th and 00003 in March.
    query();
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"00002"}));

    // A final date alone: only the upper bound, printed as such.
    s->txtInicial->clear();
    typeAndEnter(s->txtFinal, QStringLiteral("15012005"));
    // Two messages were shown earlier in this test; clearing them lets the next count speak for
    // this query alone.
    boxes.clear();
    query();
    EXPECT_EQ(boxes.count(), 0);
    // The receipt of 10 January now falls inside the range, as there is no lower bound any more.
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"00001"}));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_EQ(at(lines[4], 1, 30), QStringLiteral("FORNECEDOR DE: 00000 ATÉ 99999"));
    EXPECT_EQ(at(lines[4], 46, 40).trimmed(), QStringLiteral("CHEGADA ATÉ: 15/01/2005"));
}

// The notice takes up a row of the grid, but it does not count as a result: printing and the file
// export stay disabled, and clicking an option does not start another query.
TEST_F(SupplierPerformance, NoReceiptInTheRangesShowsSemMovimentoAndNothingToPrint)
{
    type(s->txtCodigoEmpresaInicial, QStringLiteral("00500"));
    query();
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"Sem movimento"}));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    EXPECT_TRUE(s->grdconsulta->isVisible());
    // An option clicked now only moves the focus.
    click(s->chkDetalheP);
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"Sem movimento"}));
    EXPECT_EQ(s->focusWidget(), s->txtCodigoEmpresaInicial);
}

TEST_F(SupplierPerformance, TheDetailedReportBreaksItsPagesBeforeThePageEnd)
{
    // Enough lines for three pages.
    note("0000000009", "00002", "20050215");
    // The list serves for its length; the quantities 5 and 4 are written in the statement itself.
    // These lines carry no order, which quality does not need.
    std::vector<std::pair<double, double>> many(130, {5, 4});
    for (size_t i = 0; i < many.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM,"
                               " ANRMI_COD_ITEM, ANRMI_QTD_RECEBIDA, ANRMI_QTD_ACEITA) VALUES ('01', 'MATRIZ  ',"
                               " '0000000009', '%1', 'PARAF-01', 5, 4)")
                    .arg(int(i) + 1, 3, 10, QLatin1Char('0')));
    click(s->chkDetalhe);
    query();
    answerPrinter();
    click(s->cmdImprimir);
    const QList<PrintSeam::CapturedPage>& pages = PrintSeam::pages();
    ASSERT_GE(pages.size(), 2);
    TelaOptImp().showPrinter();
    // The limit is asked of the report page and not written as a number, so the check follows the
    // page's own settings.
    const int linesPerPage = ReportPage().linesPerPage();
    int lineRows = 0;
    for (const PrintSeam::CapturedPage& page : pages) {
        const QStringList& lines = page.lines;
        ExpectLayout(lines, {{2, 1, "PERFORMANCE DO FORNECEDOR DETALHADO POR NRM"},
                             {4, 46, "CHEGADA : TODAS"}});
        // Ten letters and 129 blanks put the heading of the result 139 characters after that of
        // the supplier. The headings are checked inside the loop because each page has to repeat
        // them.
        EXPECT_EQ(lines[6].trimmed(), QStringLiteral("FORNECEDOR") + QString(129, u' ') + QStringLiteral("MÉDIA ENTREGA(%)"));
        ExpectLayout(lines, {{7, 7, "CÓDIGO DE ITEM"},
                             {7, 99, "QTD. RECEBIDA"},
                             {7, 146, "ENTREGA(%)"}});
        EXPECT_LE(lines.size(), linesPerPage);
        // Lines of receipts are recognised by the note number at column 80. The nine zeros fit
        // notes 1 to 9 alike, so one test finds the old lines and the 130 new ones.
        for (const QString& line : lines)
            if (at(line, 80, 10).startsWith(QStringLiteral("000000000")))
                ++lineRows;
    }
    // All 140 lines are printed once across the page breaks, and the line with the unregistered
    // item is not among them.
    EXPECT_EQ(lineRows, 5 + 2 + 3 + 130);
    const QStringList& first = pages[0].lines;
    // Searching a string list with a pattern requires the whole entry to match, so this finds the
    // line that begins with the supplier's code and not one with the note number ending in 00001.
    // A result of −1 would make the positions below meaningless, hence the assertion.
    const qsizetype supplier = first.indexOf(QRegularExpression(QStringLiteral("00001 .*")));
    ASSERT_GT(supplier, 0);
    ExpectLayout(first, {{supplier, 7, "AÇOS PAULISTA"},
                         {supplier, 139, "            69,23"},
                         {supplier + 1, 7, "CHAPA-01"},
                         {supplier + 1, 24, "CHAPA DE AÇO 2MM"},
                         {supplier + 2, 80, "0000000001 001"},
                         {supplier + 2, 97, "         10,000           8,000"}});
}

// The second click on the box leaves it unticked while the grid still holds the detailed rows. The
// report must follow the grid: it prints the detailed title and the ten receipt lines, 5 + 2 + 3,
// though the option now says otherwise.
TEST_F(SupplierPerformance, TheReportPrintsTheShownResultEvenWhenARerunStoppedAtACheck)
{
    click(s->chkDetalhe);
    query();
    // Kept for comparison, to show that the refused query did not touch the grid.
    const int rows = s->grdconsulta->rows();
    // A date that does not read, then the box unticked: the query stops at the check and
    // the detailed result stays on screen.
    type(s->txtInicial, QStringLiteral("99"));
    click(s->chkDetalhe);
    EXPECT_EQ(boxes.texts(), Texts({"Data inválida, formato incorreto."}));
    EXPECT_EQ(s->grdconsulta->rows(), rows);
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_EQ(at(lines[2], 1, 43), QStringLiteral("PERFORMANCE DO FORNECEDOR DETALHADO POR NRM"));
    int lineRows = 0;
    for (const QString& line : lines)
        if (at(line, 80, 10).startsWith(QStringLiteral("000000000")))
            ++lineRows;
    EXPECT_EQ(lineRows, 10);
}

// The disabled query button is what marks the form as busy. While it is off, a supplier field that
// receives the focus passes it on to the form itself; once it is on again, the field keeps the
// focus and shows its hint.
TEST_F(SupplierPerformance, TheSupplierFieldsRefuseTheFocusWhileAQueryOrPrintRuns)
{
    s->txtInicial->setFocus();
    s->cmdConsultar->setEnabled(false);  // as while a query or a print runs
    s->txtCodigoEmpresaFinal->setFocus();
    // Pending events are handled before the focus is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), s);
    s->cmdConsultar->setEnabled(true);
    s->txtCodigoEmpresaFinal->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), s->txtCodigoEmpresaFinal);
    EXPECT_EQ(s->lblComentario->text(),
              QStringLiteral("Informe o Código do Fornecedor Final. F2 - Consulta Fornecedores"));
}

// The detail option, the final code and the final date are changed first, so that the reset has
// something to undo. With the grid hidden again there is nothing to print or export, and those two
// buttons are off.
TEST_F(SupplierPerformance, LimparResetsTheFiltersAndOptionsWithoutAQuery)
{
    click(s->chkDetalheP);
    query();
    type(s->txtCodigoEmpresaFinal, QStringLiteral("00002"));
    typeAndEnter(s->txtFinal, QStringLiteral("01022005"));
    click(s->cmdLimpar);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->txtCodigoEmpresaInicial->text(), QStringLiteral("00000"));
    EXPECT_EQ(s->txtCodigoEmpresaFinal->text(), QStringLiteral("99999"));
    EXPECT_TRUE(s->txtFinal->clipText().trimmed().isEmpty());
    EXPECT_TRUE(s->optRel[0]->isChecked());
    EXPECT_FALSE(s->chkDetalheP->isChecked());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(s->focusWidget(), s->txtCodigoEmpresaInicial);
}

// The list offers each supplier once, although 00002 has two notes, and the customer with code
// 00001 adds no entry.
TEST_F(SupplierPerformance, F2InASupplierFieldOffersTheSuppliersWithReceipts)
{
    s->txtCodigoEmpresaFinal->setFocus();
    QStringList offered;
    // Registered before the key is pressed, as it has to be waiting when the chooser appears. Row
    // 0 is the heading, so row 2 is the second supplier, 00002.
    WhenShown<frmGridAll>([&](frmGridAll& chooser) {
        offered = Column(*chooser.grdconsulta, 0);
        DoubleClickCell(*chooser.grdconsulta, 2, 0);
    });
    QTest::keyClick(s->txtCodigoEmpresaFinal, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(offered, Texts({"00001", "00002", "00003"}));
    EXPECT_EQ(s->txtCodigoEmpresaFinal->text(), QStringLiteral("00002"));
    EXPECT_EQ(s->focusWidget(), s->txtInicial);  // the chooser's Enter moved on
}

}  // namespace
