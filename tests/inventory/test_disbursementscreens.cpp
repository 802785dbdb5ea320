// The two cash-out forecast screens as the planner uses them on 15/03/2024: the dates,
// suppliers and currency typed, "&Consultar" clicked, the grid read, the detail box
// running the query again, the checks and their messages, the buttons left after a
// failed check, the sorts, the printed pages and the file.
#include "DisbursementFixture.h"

#include "inventory/Disbursement.h"
#include "inventory/ui/frmGemQxDOc.h"
#include "inventory/ui/frmGemQxDRc.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/ReportLayout.h"

namespace {

// ---- The report's emission line -------------------------------------------------------

TEST(DisbursementEmissionLine, FourFormsWithTheDatesThroughADigitMask)
{
    // Dates are the eight digits ddmmyyyy as typed, without separators.
    struct Case {
        const char* initial;
        const char* final;
        const char* line;
    };
    // The day loses its leading zero while the month keeps it: "05012005" gives "5/01/2005". A
    // blank date drops its half of the line, and two blank ones give the text for all.
    const Case cases[] = {
        {"05012005", "31122005", "EMISSÃO DE: 5/01/2005 ATÉ 31/12/2005"},
        {"10012024", "", "EMISSÃO DE: 10/01/2024"},
        {"", "01022024", "EMISSÃO ATÉ: 1/02/2024"},
        {"", "", "EMISSÃO : TODAS"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EmissionFilterText(QString::fromUtf8(c.initial), QString::fromUtf8(c.final)),
                  QString::fromUtf8(c.line))
            << c.initial << " " << c.final;
}

// ---- Purchase orders --------------------------------------------------------------------

class OrderScreen : public DisbursementFixture {
protected:
    // The screen opens on tables without the test's orders. Each test adds them afterwards, and
    // they are seen because the query reads at the click.
    void SetUp() override
    {
        DisbursementFixture::SetUp();
        s = open<frmGemQxDOc>();
    }
    // Takes digits as ddmmyyyy; the mask of the fields supplies the separators.
    void range(const QString& from, const QString& to)
    {
        type(s->txtInicial, from);
        type(s->txtFinal, to);
    }
    void query() { click(s->cmdConsultar); }
    // Joins the cells of each row below the title with bars. The last cell is the detail text, so
    // a row without detail ends in a bar.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 1; r < s->grdconsulta->rows(); ++r)
            out << row(*s->grdconsulta, r, ScheduleCol::Count).join(u'|');
        return out;
    }

    frmGemQxDOc* s = nullptr;
};

TEST_F(OrderScreen, ThreePaymentsOfAThousandWithTheirRunningTotalsAndTheirDetailLines)
{
    order("1001", "00010", "030", "20240301", 10, 100);
    range(QStringLiteral("01032024"), QStringLiteral("31122024"));
    query();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    EXPECT_EQ(rows(), Texts({"14/04/2024|333,33|333,33|", "14/05/2024|333,33|666,67|", "13/06/2024|333,33|1.000,00|"}));
    // The detail column exists even when it is not asked for; it is hidden by a width of zero,
    // which is why rows() still returns its empty cell.
    EXPECT_EQ(s->grdconsulta->colWidth(ScheduleCol::Detail), 0);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());

    // The detail box runs the query again at once: one line per payment under its day.
    click(s->chkDetalhe);
    EXPECT_EQ(s->grdconsulta->textMatrix(0, ScheduleCol::Detail),
              QStringLiteral("Tipo/OC/Linha/Parc.-Fornecedor-Aplicação"));
    // The payment row leaves the date and the running total blank, since both belong to the day
    // above it.
    EXPECT_EQ(rows().mid(0, 2), Texts({"14/04/2024|333,33|333,33|",
                                       "|333,33||N/1001/1/01 - F00010-Aços Paulista Ltda - MANUT"}));
    // Three days with one payment each make 3 + 3 rows.
    EXPECT_EQ(rows().size(), 6);
}

TEST_F(OrderScreen, IpiAddsToThePriceAndEventsReplaceTheOrdersDeliveries)
{
    order("1002", "00010", "999", "20240320", 3, 10, 5);
    order("1004", "00020", "030", "20240401", 10, 100);
    // The open event has a blank status here, and an empty one in the forecast tests; both count
    // as open. The one with 'L' does not, so the day shows 500,00.
    db.exec(QStringLiteral(
        "INSERT INTO SUPAOCEV (AOCEV_EMPRESA, AOCEV_UNIDADE, AOCEV_TIPO_OC, AOCEV_OC, AOCEV_EVENTO, AOCEV_APLICACAO, "
        " AOCEV_DATA_CONT_VE, AOCEV_VALOR, AOCEV_MOEDA, AOCEV_STATUS, AOCEV_TIPO) VALUES "
        " ('01', 'MATRIZ', 'N', '1004', '1', 'MANUT', '20240410', 500, 'R$', ' ', 'I'),"
        " ('01', 'MATRIZ', 'N', '1004', '2', 'MANUT', '20240410', 300, 'R$', 'L', 'I')"));
    range(QStringLiteral("01032024"), QStringLiteral("31122024"));
    query();
    // 3 x 10 plus 5% is 31,50, and the event brings the running total to 531,50. None of the 1000
    // from the second order's deliveries appears.
    EXPECT_EQ(rows(), Texts({"20/03/2024|31,50|31,50|", "10/04/2024|500,00|531,50|"}));
}

TEST_F(OrderScreen, AnotherCurrencyConvertsAtTheBaseDateAndNamesItselfInTheReportTitle)
{
    order("1005", "00010", "999", "20240401", 10, 100);
    range(QStringLiteral("01032024"), QStringLiteral("31122024"));
    typeAndEnter(s->txtMoeda, QStringLiteral("USD"));
    EXPECT_EQ(s->txtMoeda->text(), QStringLiteral("USD"));
    query();
    EXPECT_EQ(rows(), Texts({"01/04/2024|200,00|200,00|"}));

    // The printer's answer has to be set before the click, because the click runs the printing to
    // its end.
    answerPrinter(dir.filePath(QStringLiteral("doc.pdf")));
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.6.2- Metalúrgica Horizonte"))) << lines[1].toStdString();
    // The blanks after the currency are part of the comparison, so any further word in the title
    // would fail it.
    EXPECT_EQ(lines[2].left(40), QStringLiteral("DESEMBOLSO EM ORDENS DE COMPRA EM USD   "));
    // Entries are line, column and text, with lines counted from 0 and columns from 1. Amounts are
    // right-aligned in 17 places: the total starts at 121 and ends at 137, the same column where
    // its heading, 11 letters from 127, ends.
    ExpectLayout(lines, {{4, 1, "EMISSÃO DE: 1/03/2024 ATÉ 31/12/2024"},
                         {4, 46, "FORNECEDOR DE: F-00000 ATÉ T-99999"},
                         {6, 1, "DATA PREVISTA"},
                         {6, 127, "VALOR TOTAL"},
                         {6, 141, "VALOR ACUMULADO"},
                         {7, 1, "01/04/2024"},
                         {7, 121, "           200,00"},
                         {7, 139, "           200,00"}});
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("doc.pdf"))).size(), 0);
    // Printing leaves the focus on the exit button.
    EXPECT_TRUE(s->cmdFim->hasFocus());
}

TEST_F(OrderScreen, TheDetailedReportPrintsOneLinePerPaymentUnderTheSecondTitleLine)
{
    order("1001", "00010", "030", "20240301", 10, 100);
    range(QStringLiteral("01032024"), QStringLiteral("31122024"));
    click(s->chkDetalhe);
    query();
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_EQ(lines[2].left(49), QStringLiteral("DESEMBOLSO EM ORDENS DE COMPRA DETALHADO EM R$   "));
    ExpectLayout(lines, {{7, 16, "TIPO/OC/LINHA/PARC.-FORNECECOR-APLICAÇÃO"},
                         {8, 1, "14/04/2024"},
                         {9, 16, QStringLiteral("N/1001/1/01 - F00010-Aços Paulista Ltda - MANUT").leftJustified(50)},
                         {9, 121, "           333,33"}});
    // The date columns of a payment line stay blank, so the date is printed once per day.
    EXPECT_TRUE(at(lines[9], 1, 15).trimmed().isEmpty());
    EXPECT_EQ(at(lines[12], 139, 17), QStringLiteral("         1.000,00"));
}

TEST_F(OrderScreen, EachCheckStopsTheQueryWithItsMessageAndLeavesTheNavigationButtonsOn)
{
    struct Case {
        const char* from;
        const char* to;
        const char* typeFrom;
        const char* codeTo;
        const char* currency;
        const char* message;
    };
    // Each case breaks one rule and keeps the other filters valid, so the single message names the
    // rule that failed. 31/02 is complete but does not exist. The type "Z" lies above the screen's
    // final type "T", and an empty final code sorts below "00001".
    const Case cases[] = {
        {"", "31122024", "F", "99999", "R$", "Data inválida, deverá ser informada."},
        {"01032024", "", "F", "99999", "R$", "Data inválida, deverá ser informada."},
        {"01032024", "31022024", "F", "99999", "R$", "Data inválida, formato incorreto."},
        {"01042024", "01032024", "F", "99999", "R$", "Data Final deve ser maior ou igual a data inicial"},
        {"01032024", "31122024", "Z", "99999", "R$",
         "O Tipo de Empresa inicial deverá ser menor ou igual a final. Verifique e corrija"},
        {"01032024", "31122024", "F", "", "R$", "O Código de Empresa inicial deverá ser menor ou igual a final. "
                                                "Verifique e corrija"},
        {"01032024", "31122024", "F", "99999", " ", "Moeda inválida, não pode estar em branco"},
        {"01032024", "31122024", "F", "99999", "EUR", "Moeda não cadastrada. Verifique e corrija"},
    };
    order("1001", "00010", "030", "20240301", 10, 100);
    for (const Case& c : cases) {
        // All filters are set again in each round, so the bad value of one case does not carry
        // over to the next.
        range(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        s->txtTipoEmpresaInicial->setText(QString::fromUtf8(c.typeFrom));
        s->txtCodigoEmpresaInicial->setText(QStringLiteral("00001"));
        s->txtCodigoEmpresaFinal->setText(QString::fromUtf8(c.codeTo));
        // Set directly and not typed, because a blank currency field takes the company's currency
        // when it gets the focus, and the blank case would then never reach its check.
        s->txtMoeda->setText(QString::fromUtf8(c.currency));
        // Emptied so that the count below is of this case's messages alone.
        boxes.clear();
        query();
        ASSERT_EQ(boxes.count(), 1) << c.message;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        // Printing and the file stay off because no query has succeeded yet. After an earlier
        // success they would stay on, as the tests of a stopped run show.
        EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"})) << c.message;
        EXPECT_FALSE(s->grdconsulta->isVisible());
    }
    // "&Fim" works after the failed check.
    click(s->cmdFim);
    EXPECT_FALSE(s->isVisible());
}

TEST_F(OrderScreen, TheSupplierRangeSelectsTheOrdersAndAnEmptyResultIsOneBlankRow)
{
    order("1001", "00010", "999", "20240401", 1, 100);
    order("1002", "00020", "999", "20240402", 1, 50);
    range(QStringLiteral("01032024"), QStringLiteral("31122024"));
    // The field fills the code with zeros to its five places, so "20" selects supplier 00020 and
    // leaves out the order of 00010.
    type(s->txtCodigoEmpresaInicial, QStringLiteral("20"));
    type(s->txtCodigoEmpresaFinal, QStringLiteral("20"));
    query();
    EXPECT_EQ(s->txtCodigoEmpresaInicial->text(), QStringLiteral("00020"));
    EXPECT_EQ(rows(), Texts({"02/04/2024|50,00|50,00|"}));

    // A range that ends before today drops every payment: one blank row, nothing to print.
    range(QStringLiteral("01012024"), QStringLiteral("29022024"));
    query();
    // The blank row has all four cells empty. The grid is visible, so the number of rows cannot
    // tell an empty result from a single day; the disabled buttons do.
    EXPECT_EQ(rows(), Texts({"|||"}));
    EXPECT_TRUE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
}

TEST_F(OrderScreen, TheReportFollowsTheShownResultWhenARunStoppedAtAFailedCheck)
{
    order("1001", "00010", "030", "20240301", 10, 100);
    range(QStringLiteral("01032024"), QStringLiteral("31122024"));
    // This first query fixes what the grid and the report show. The steps below change the fields
    // and the box without a new result.
    query();
    // The detail box runs the query again, which stops at the blank date: the grid
    // keeps the result without detail, and so does its report.
    type(s->txtInicial, QString());
    click(s->chkDetalhe);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Data inválida, deverá ser informada."));
    // The box stays ticked although the grid has no detail, so the state of the box does not tell
    // what is shown.
    EXPECT_TRUE(s->chkDetalhe->isChecked());
    EXPECT_EQ(rows().size(), 3);
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Neither the title nor the dates follow the fields: the title has no word for detail, and the
    // emission line keeps 1/03/2024 although the initial date is now blank.
    EXPECT_EQ(lines[2].left(37), QStringLiteral("DESEMBOLSO EM ORDENS DE COMPRA EM R$ "));
    ExpectLayout(lines, {{4, 1, "EMISSÃO DE: 1/03/2024 ATÉ 31/12/2024"},
                         {7, 1, "14/04/2024"}});
}

TEST_F(OrderScreen, AFullGridKeepsItsRowsPrintableAndTheNavigationButtonsOn)
{
    order("1001", "00010", "030", "20240301", 10, 100);
    range(QStringLiteral("01032024"), QStringLiteral("31122024"));
    // Set before the query, since the limit acts while the rows are being added. The third day,
    // 13/06, no longer fits.
    s->grdconsulta->setMaxCells(3 * ScheduleCol::Count);  // the titles and two days
    query();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Informação selecionada excede a capacidade da consulta, delimite a "
                                                "seleção através dos parâmetros"));
    // Rows already placed stay with their correct running totals; the grid is cut, not emptied.
    EXPECT_EQ(rows(), Texts({"14/04/2024|333,33|333,33|", "14/05/2024|333,33|666,67|"}));
    // A cut result can still be printed and written to a file, unlike an empty one.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(OrderScreen, LimparRestoresTheFiltersAndUnticksTheDetailWithoutAQuery)
{
    order("1001", "00010", "030", "20240301", 10, 100);
    range(QStringLiteral("01032024"), QStringLiteral("31122024"));
    query();
    click(s->chkDetalhe);
    // The final type, the currency and the dates are all moved away from their starting values, so
    // the checks below cannot pass by chance.
    type(s->txtTipoEmpresaFinal, QStringLiteral("G"));
    s->txtMoeda->setText(QStringLiteral("USD  "));
    click(s->cmdLimpar);
    EXPECT_FALSE(s->chkDetalhe->isChecked());
    // The hidden grid is the sign that unticking the box ran no query: a click by the user on the
    // same box would run one.
    EXPECT_FALSE(s->grdconsulta->isVisible());
    // clipText() gives the digits without the mask, so a cleared date is an empty text here.
    EXPECT_EQ(s->txtInicial->clipText(), QString());
    EXPECT_EQ(s->txtTipoEmpresaFinal->text(), QStringLiteral("T"));
    EXPECT_EQ(s->txtMoeda->text(), CompanyCurrency.trimmed());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_TRUE(s->txtInicial->hasFocus());
    // A blank currency takes the company's when it gets the focus (shown without its
    // trailing blanks, as every field that gets the focus).
    s->txtMoeda->clear();
    s->txtMoeda->setFocus();
    EXPECT_EQ(s->txtMoeda->text(), QStringLiteral("R$"));
    // While a query runs the field hands the focus back to the screen.
    s->cmdConsultar->setEnabled(false);
    s->txtTipoEmpresaInicial->setFocus();
    EXPECT_FALSE(s->txtTipoEmpresaInicial->hasFocus());
}

// ---- Purchase requisitions --------------------------------------------------------------

class RequisitionScreen : public DisbursementFixture {
protected:
    // The rows are in place before the screen opens. The open quantities are 6 (January) and 5
    // (December) of MAT-001 and 2 of MAT-002. MAT-001 costs 100 / 4 = 25 and MAT-002, without a
    // receipt, costs zero.
    void SetUp() override
    {
        DisbursementFixture::SetUp();
        item("MAT-001", "AB", "DISCO DE CORTE 7 POL", "A");
        item("MAT-002", "AB", "ESCOVA DE ACO", "A");
        requisition("RC1", "MAT-001", "20240110", 10, 4, "20240405");
        requisition("RC2", "MAT-001", "20231201", 5, 0, "20240301");
        requisition("RC4", "MAT-002", "20240115", 2, 0, "20240410");
        receipt("NR1", "1", "MAT-001", "20240105", 100, 4);
        s = open<frmGemQxDRc>();
    }
    void query() { click(s->cmdConsultar); }
    // Stops at the instalment column, so the hidden sort keys to its right stay out of the texts.
    QStringList rows(int from = 1) const
    {
        QStringList out;
        for (int r = from; r < s->grdconsulta->rows(); ++r)
            out << row(*s->grdconsulta, r, RequisitionCol::Instalment + 1).join(u'|');
        return out;
    }

    frmGemQxDRc* s = nullptr;
};

TEST_F(RequisitionScreen, JanuaryValuesTheOpenQuantityAtTheLatestReceiptCostAndTheDetailListsEveryInstalment)
{
    type(s->txtInicial, QStringLiteral("01012024"));
    type(s->txtFinal, QStringLiteral("31012024"));
    query();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    // Only January's 6 units count for MAT-001, and 6 x 25 is 150,00. The item without a cost is
    // still listed, with zeros.
    EXPECT_EQ(rows(), Texts({"MAT-001|DISCO DE CORTE 7 POL|6,000|PC|25,00|150,00|",
                             "MAT-002|ESCOVA DE ACO|2,000|PC|0,00|0,00|"}));
    // The hidden sort keys take no room.
    EXPECT_EQ(s->grdconsulta->colWidth(RequisitionCol::TotalKey), 0);
    EXPECT_EQ(s->grdconsulta->colWidth(RequisitionCol::Instalment), 0);

    click(s->chkDetalhe);
    // The detail brings a second title row. rows() starts at row 1, so that title is the first
    // entry of the list below.
    EXPECT_EQ(s->grdconsulta->fixedRows(), 2);
    // The December instalment of 5 is listed although the item's quantity is 6, as the range
    // limits the quantity and not the detail. A blank row closes each item.
    EXPECT_EQ(rows(1), Texts({"||Quantidade|U/M|||RC/Parc.-Necessidade-Aplicação",
                              "MAT-001|DISCO DE CORTE 7 POL|6,000|PC|25,00|150,00|",
                              "||5,000|PC|||RC2/01 - 01/03/2024 - MANUT", "||6,000|PC|||RC1/01 - 05/04/2024 - MANUT",
                              "||||||", "MAT-002|ESCOVA DE ACO|2,000|PC|0,00|0,00|",
                              "||2,000|PC|||RC4/01 - 10/04/2024 - MANUT", "||||||"}));
    // The file holds the eight rows above and the first title row, nine lines in all.
    EXPECT_EQ(exportFrom(s->cmdGeraArq).size(), 9);
}

TEST_F(RequisitionScreen, TheFirstTitleClickSortsDescendingAndEachLaterOneFlipsTheDirection)
{
    query();
    // First click, descending: 11 x 25 = 275 comes before 0.
    ClickCell(*s->grdconsulta, 0, RequisitionCol::Total);
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, RequisitionCol::Item), Texts({"MAT-001", "MAT-002"}));
    // The direction belongs to the grid and not to a column, so this second click is ascending
    // even though the column is new.
    ClickCell(*s->grdconsulta, 0, RequisitionCol::Item);
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, RequisitionCol::Item), Texts({"MAT-001", "MAT-002"}));
    // The values must be compared as numbers: as texts, "2,000" would come before "11,000" in a
    // descending sort.
    ClickCell(*s->grdconsulta, 0, RequisitionCol::Quantity);
    // 11,000 against 2,000 descending.
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, RequisitionCol::Item), Texts({"MAT-001", "MAT-002"}));
    // Fourth click, ascending again: DISCO before ESCOVA. The click after it repeats the column
    // and reverses the rows.
    ClickCell(*s->grdconsulta, 0, RequisitionCol::Description);
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, RequisitionCol::Item), Texts({"MAT-001", "MAT-002"}));
    ClickCell(*s->grdconsulta, 0, RequisitionCol::Description);
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, RequisitionCol::Item), Texts({"MAT-002", "MAT-001"}));

    // With the detail a title click does nothing.
    click(s->chkDetalhe);
    const QStringList before = rows();
    ClickCell(*s->grdconsulta, 0, RequisitionCol::Total);
    EXPECT_EQ(rows(), before);
}

TEST_F(RequisitionScreen, TheDetailedReportPrintsTheSecondTitleLineOnceAndEveryRowBelowIt)
{
    answerPrinter(dir.filePath(QStringLiteral("drc.pdf")));
    // With only the initial date given, the emission line has its first half alone, and the
    // December requisition stays out of the quantity but not out of the detail.
    type(s->txtInicial, QStringLiteral("01012024"));
    click(s->chkDetalhe);
    query();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_EQ(lines[2].left(54), QStringLiteral("DESEMBOLSO EM REQUISIÇÃO DE COMPRAS DETALHADO EM R$   "));
    EXPECT_EQ(at(lines[4], 1, 22), QStringLiteral("EMISSÃO DE: 1/01/2024"));
    // Quantities, unit values and totals are right-aligned in 17 places under their headings: the
    // quantity runs from 98 to 114, where its heading from 105 ends too.
    ExpectLayout(lines, {{6, 1, "CÓDIGO DE ITEM"},
                         {6, 18, "DESCRIÇÃO"},
                         {6, 105, "QUANTIDADE"},
                         {6, 127, "VALOR UNIT."},
                         {6, 145, "VALOR TOTAL"},
                         {7, 18, "RC/PARC.-NECESSIDADE-APLICAÇÃO"},
                         {8, 1, "MAT-001"},
                         {8, 98, "            6,000"},
                         {8, 116, "PC"},
                         {8, 121, "            25,00"},
                         {8, 139, "           150,00"},
                         {9, 18, "RC2/01 - 01/03/2024 - MANUT"},
                         {9, 98, "            5,000"},
                         {10, 18, "RC1/01 - 05/04/2024 - MANUT"}});
    EXPECT_TRUE(lines[11].trimmed().isEmpty());
    EXPECT_EQ(at(lines[12], 1, 7), QStringLiteral("MAT-002"));
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("drc.pdf"))).size(), 0);
}

TEST_F(RequisitionScreen, TheReportFollowsTheShownResultWhenARunStoppedAtAFailedCheck)
{
    click(s->chkDetalhe);
    query();
    // Unticking runs the query again, which stops at the bad date: the grid keeps its
    // detail rows and the report still prints them under both title lines.
    type(s->txtFinal, QStringLiteral("32012024"));
    click(s->chkDetalhe);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Data inválida, formato incorreto."));
    // Unlike a failed check on a fresh screen, printing and the file stay on, because the earlier
    // result is still shown.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("DESEMBOLSO EM REQUISIÇÃO DE COMPRAS DETALHADO EM ")));
    // The emission line says all dates, those of the shown result, and not the bad date now in the
    // field. The detail lines are printed although the box is no longer ticked.
    ExpectLayout(lines, {{4, 1, "EMISSÃO : TODAS"},
                         {7, 18, "RC/PARC.-NECESSIDADE-APLICAÇÃO"},
                         {8, 1, "MAT-001"},
                         {9, 18, "RC2"}});
}

TEST_F(RequisitionScreen, AFullGridKeepsItsRowsPrintableAndTheNavigationButtonsOn)
{
    // The limit counts cells of all columns, the hidden sort keys included, so two rows of the
    // full width are needed for the titles and one item.
    s->grdconsulta->setMaxCells(2 * RequisitionCol::Count);  // the titles and one item
    query();
    EXPECT_EQ(boxes.last().text, QStringLiteral("Informação selecionada excede a capacidade da consulta, delimite a "
                                                "seleção através dos parâmetros"));
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, RequisitionCol::Item), Texts({"MAT-001"}));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(RequisitionScreen, BlankDatesAreOpenBoundsAndAnEmptyResultIsOneBlankRow)
{
    query();
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, RequisitionCol::Quantity), Texts({"11,000", "2,000"}));
    // The requisitions are dated in December and January, so February selects none of them.
    type(s->txtInicial, QStringLiteral("01022024"));
    type(s->txtFinal, QStringLiteral("28022024"));
    query();
    // Seven empty cells, the columns up to the instalment, make the one blank row.
    EXPECT_EQ(rows(), Texts({"||||||"}));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    // The typed filter survives an empty result, so the user can widen the range without typing it
    // again.
    EXPECT_EQ(s->txtInicial->clipText(), QStringLiteral("01022024"));
}
}  // namespace
