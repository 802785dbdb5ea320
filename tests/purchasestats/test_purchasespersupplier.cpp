// "Estatística de Compras no período" as the buyer ANA of company 01 uses it: purchases of
// two suppliers in 2005, in reais and dollars at two rate dates, the period, summary and
// total options chosen, the grids read (merged month titles, bold supplier totals, the
// "Total Geral" row), the company-access rule, typed apostrophes, the printed pages.
#include "PurchaseStatsFixture.h"

#include "common/SessionValues.h"
#include "common/ui/GridRoutines.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasestats/PurchasesPerSupplier.h"
#include "purchasestats/ui/MonthPeriodFields.h"
#include "purchasestats/ui/frmCeiQxEfp.h"
#include "tests/support/ReportLayout.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

// The fixture builds a small world of two suppliers, two dollar rates and purchases in two
// currencies, then opens the form. Tests choose the months, the summary and the total option, run
// the query and compare the main grid, the separate grid with the grand total, or the printed
// page. Amounts pass through the rate of their own date before they are added, so expected values
// must be worked out purchase by purchase. The last form test goes below the screen and drives the
// reading function with its own conversion, and a final one covers the list of month keys.
class PurchasesPerSupplier : public PurchaseStatsFixture {
protected:
    void SetUp() override
    {
        PurchaseStatsFixture::SetUp();
        CompanyCurrency = QStringLiteral("R$   ");
        // The dollar has a rate of 2,5 from the 1st and 2,0 from the 15th, so a purchase of the
        // 10th takes the earlier one and a purchase of the 20th the later. The last statements
        // give ANA companies 01 and 02 and take 03 away; ON CONFLICT lets the insert meet
        // permissions that are already there.
        db.exec(QStringLiteral(
            "INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES ('R$', 'Real'), ('USD', 'Dólar');"
            "INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES "
            " ('USD', '20050101', 2.5), ('USD', '20050115', 2.0);"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV) VALUES "
            " ('F', '00010', 'Aços Paulista Ltda', 'ACOS'), ('F', '00020', 'Borrachas Sul S.A.', 'BORSUL');"
            "INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES ('MAT-001', 'DISCO DE CORTE'), "
            " ('MAT-002', 'ESCOVA DE ACO');"
            "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES "
            " ('AB', 'Abrasivos', 'ABRAS'), ('BO', 'Borrachas', 'BORR');"
            "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'ANA'), ('02', 'ANA') ON CONFLICT DO NOTHING;"
            "DELETE FROM PERMISSAQX WHERE CODIGOEMP = '03'"));
        // January: 1.000 BRL on the 10th, 1.000 BRL on the 20th and 100 USD quoted on the
        // 15th (2,0000) to supplier 10; February to supplier 20; March without purchases.
        buy("00010", "AB", "MAT-001", "200501", "20050110", "R$", 10, 1000);
        buy("00010", "AB", "MAT-001", "200501", "20050120", "R$", 5, 1000);
        buy("00010", "BO", "MAT-002", "200501", "20050115", "USD", 1, 100);
        buy("00020", "BO", "MAT-002", "200502", "20050210", "R$", 4, 400);
        // Another company and a company the user may not enter.
        buy("00010", "AB", "MAT-001", "200501", "20050110", "R$", 1, 99999, "02", "FILIAL");
        // Such high values make a leak plain: with this row or the one above it, a January total
        // would no longer be near 2.200.
        buy("00010", "AB", "MAT-001", "200501", "20050110", "R$", 1, 77777, "03");
        s = open<frmCeiQxEfp>();
    }

    // Stores one purchase from a supplier of type F, by default for company 01 and unit MATRIZ.
    // The month decides the column it falls in and the rate date how it is converted; the two are
    // stored separately and nothing here keeps them in step.
    void buy(const char* supplier, const char* family, const char* item, const char* month, const char* rateDate,
             const char* currency, double quantity, double value, const char* company = "01",
             const char* unit = "MATRIZ")
    {
        // The eight texts are filled in together, then quantity and value take %9 and %10. Family
        // and item are padded to 10 and 16 characters, the same widths that the filters have in
        // the conversion test below.
        db.exec(QStringLiteral("INSERT INTO VIEWQXOCESTAV (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                               "FAMILIAMAT, CODIGOITEM, ANOMES, DATACOTA, MOEDA, QUANTIDADE, VALOR) VALUES "
                               "('%1', '%2', 'F', '%3', '%4', '%5', '%6', '%7', '%8', %9, %10)")
                    .arg(QString::fromUtf8(company), QString::fromUtf8(unit), QString::fromUtf8(supplier),
                         QString::fromUtf8(family).leftJustified(10), QString::fromUtf8(item).leftJustified(16),
                         QString::fromUtf8(month), QString::fromUtf8(rateDate), QString::fromUtf8(currency))
                    .arg(quantity)
                    .arg(value));
    }
    // Types both months without Enter, so the checks on them are left to the query.
    void months(const QString& from, const QString& to)
    {
        type(s->period->txtEntregaInicial, from);
        type(s->period->txtEntregaFinal, to);
    }
    void query() { click(s->cmdConsultar); }
    // Joins the cells of each row with a bar, so a whole grid compares as a list of short texts.
    // It starts at row 2 because both grids have two title rows.
    QStringList rows(const FlexGrid& grid, int from = 2) const
    {
        QStringList out;
        for (int r = from; r < grid.rows(); ++r)
            out << row(grid, r, grid.cols()).join(u'|');
        return out;
    }

    frmCeiQxEfp* s = nullptr;
};

TEST_F(PurchasesPerSupplier, EachPartIsConvertedAtItsOwnRateDateBeforeItIsAdded)
{
    months(QStringLiteral("012005"), QStringLiteral("012005"));
    // The options choose the level of detail: 0 gives one row per supplier, 1 splits suppliers by
    // item, and 2, the default, by family.
    click(s->optResumo[0]);
    typeAndEnter(s->txtMoeda, QStringLiteral("USD"));
    query();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    // 1.000 BRL at 2,5000 is 400, 1.000 BRL at 2,0000 is 500, and the 100 USD: 1.000.
    ASSERT_EQ(s->grdconsulta->cols(), 6);
    // 400 + 500 + 100 is 1.000 dollars, and the quantities 10 + 5 + 1 are 16. Adding the reais
    // first and converting once would give 800 + 100 at 2,5 or 1.000 + 100 at 2,0, so neither
    // short cut passes.
    EXPECT_EQ(rows(*s->grdconsulta), Texts({"00010|ACOS|16|1.000|16|1.000"}));
    EXPECT_EQ(rows(*s->grdConsultaT), Texts({"|Total Geral|16|1.000|16|1.000"}));
}

TEST_F(PurchasesPerSupplier, AQuarterHasTenColumnsUnderMergedTitlesAndAnoHidesTheMonthPairs)
{
    months(QStringLiteral("012005"), QStringLiteral("032005"));
    click(s->optOpcaoEmp[1]);
    query();
    const FlexGrid& g = *s->grdconsulta;
    // Two title columns, three months of two columns each and the total pair.
    ASSERT_EQ(g.cols(), 10);
    // The month's title is written in both columns of its pair; equal neighbours are what the
    // merging joins into one heading.
    EXPECT_EQ(row(g, 0, 10), Texts({"Código", "Fornecedor/Família", "Janeiro/2005", "Janeiro/2005", "Fevereiro/2005",
                                    "Fevereiro/2005", "Março/2005", "Março/2005", "Total", "Total"}));
    EXPECT_EQ(row(g, 1, 10), Texts({"", "", "Qtde.", "Valor", "Qtde.", "Valor", "Qtde.", "Valor", "Qtde.", "Valor"}));
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_GT(g.colWidth(6), 0);
    // Supplier 10 bought two families, supplier 20 one; each supplier closes with its
    // bold total; March shows its pair with zeros.
    EXPECT_EQ(rows(g), Texts({"AB|ABRAS|15|2.000|0|0|0|0|15|2.000", "BO|BORR|1|200|0|0|0|0|1|200",
                              "00010|ACOS|16|2.200|0|0|0|0|16|2.200", "BO|BORR|0|0|4|400|0|0|4|400",
                              "00020|BORSUL|0|0|4|400|0|0|4|400"}));
    // Row 4 is supplier 10's total, after the two title rows and its two families; row 2 is the
    // first family and stays in normal type.
    EXPECT_TRUE(g.data().cellFontBoldAt(4, 0));
    EXPECT_FALSE(g.data().cellFontBoldAt(2, 0));
    // The grand total adds the suppliers and not their families again: 16 + 4 is 20 and 2.200 +
    // 400 is 2.600. The 2.200 is 2.000 reais plus 100 dollars at 2,0.
    EXPECT_EQ(rows(*s->grdConsultaT), Texts({"|Total Geral|16|2.200|4|400|0|0|20|2.600"}));

    // "Ano" runs the query again at once and hides the month pairs in both grids.
    click(s->optOpcaoEmp[0]);
    // Columns 2 to 7 are the three month pairs, 8 and 9 the total. The months are hidden by a
    // width of 0 and not removed, so their texts and column numbers stay the same in both views.
    for (const FlexGrid* grid : {s->grdconsulta, s->grdConsultaT}) {
        for (int c = 2; c < 8; ++c)
            EXPECT_EQ(grid->colWidth(c), 0) << c;
        EXPECT_GT(grid->colWidth(8), 0);
        // The grand total sits in a grid of its own, so its column widths have to match those of
        // the main grid for the figures to line up.
        EXPECT_EQ(grid->colWidth(9), s->grdconsulta->colWidth(9));
    }
}

TEST_F(PurchasesPerSupplier, AFullGridKeepsTheRowsWrittenAfterTheMessage)
{
    months(QStringLiteral("012005"), QStringLiteral("032005"));
    click(s->optOpcaoEmp[1]);
    // The limit has to be set before the query, since it is reached while the rows are being
    // written.
    s->grdconsulta->setMaxCells(4 * 10);  // the two title rows and two rows
    query();
    EXPECT_EQ(boxes.texts(), QStringList{kGridFullNarrowSearch});
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    const FlexGrid& g = *s->grdconsulta;
    EXPECT_TRUE(g.isVisible());
    // Supplier 10's families stay; its total row and supplier 20 did not fit.
    EXPECT_EQ(rows(g), Texts({"AB|ABRAS|15|2.000|0|0|0|0|15|2.000", "BO|BORR|1|200|0|0|0|0|1|200"}));
    EXPECT_TRUE(s->grdConsultaT->isVisible());
    // Both families of supplier 10 were already added when its total row failed to fit, hence 16
    // and 2.200. Reading stops there, so the 400 of supplier 20 is missing and the grand total
    // covers only what was read.
    EXPECT_EQ(rows(*s->grdConsultaT), Texts({"|Total Geral|16|2.200|0|0|0|0|16|2.200"}));
    // A cut result is still a result: export and print stay available.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(PurchasesPerSupplier, TheEnterChainRunsFromTheSuppliersToConsultarWithItsOwnHint)
{
    typeAndEnter(s->txtCodigoEmpresaInicial, QStringLiteral("00001"));
    typeAndEnter(s->txtCodigoEmpresaFinal, QStringLiteral("00099"));
    typeAndEnter(s->period->txtEntregaInicial, QStringLiteral("012005"));
    // The final month is left as the user types it.
    EXPECT_TRUE(s->period->txtEntregaFinal->hasFocus());
    EXPECT_EQ(s->period->txtEntregaFinal->clipText(), QString());
    typeAndEnter(s->period->txtEntregaFinal, QStringLiteral("012005"));
    EXPECT_TRUE(s->txtFamiliaInicial->hasFocus());
    // The family and item fields are left as they are; Enter must lead through all four without a
    // message until the currency field.
    QTest::keyClick(s->txtFamiliaInicial, Qt::Key_Return);
    QTest::keyClick(s->txtFamiliaFinal, Qt::Key_Return);
    QTest::keyClick(s->txtProdutoInicial, Qt::Key_Return);
    QTest::keyClick(s->txtProdutoFinal, Qt::Key_Return);
    EXPECT_TRUE(s->txtMoeda->hasFocus());
    QTest::keyClick(s->txtMoeda, Qt::Key_Return);
    EXPECT_TRUE(s->cmdConsultar->hasFocus());
    // The hint belongs to the button and appears as it takes the focus, before it is pressed.
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Inicia a consulta com os parâmetros solicitados"));
    // On the button Enter no longer moves the focus but starts the query.
    QTest::keyClick(s->cmdConsultar, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    EXPECT_TRUE(s->grdconsulta->isVisible());
    // With a single month the month pair and the total pair are equal. Supplier 20 lies within the
    // typed range but bought only in February, so it has no row.
    EXPECT_EQ(rows(*s->grdconsulta), Texts({"AB|ABRAS|15|2.000|15|2.000", "BO|BORR|1|200|1|200",
                                            "00010|ACOS|16|2.200|16|2.200"}));

    // "&Limpar" puts every default back and the focus in the first family field.
    click(s->cmdLimpar);
    // The focus goes to the family field and not to the supplier field in which the Enter chain
    // above began.
    EXPECT_TRUE(s->txtFamiliaInicial->hasFocus());
    EXPECT_EQ(s->txtCodigoEmpresaFinal->text(), QStringLiteral("99999"));
    EXPECT_TRUE(s->optResumo[2]->isChecked());
    EXPECT_TRUE(s->optOpcaoEmp[0]->isChecked());
    EXPECT_FALSE(s->grdConsultaT->isVisible());
}

TEST_F(PurchasesPerSupplier, TheReportFollowsTheShownResultWhenARunStoppedAtAFailedCheck)
{
    months(QStringLiteral("012005"), QStringLiteral("032005"));
    click(s->optResumo[0]);
    // This first run is the one whose result must survive the failed run that follows.
    query();
    // "Fornecedor/Item" runs the query again, which stops at the blank currency: the
    // grids keep the result by supplier and so does the report.
    s->txtMoeda->setText(QStringLiteral(" "));
    click(s->optResumo[1]);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Moeda inválida, não pode estar em branco"));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // The second option is now the one selected, yet the heading still names the summary by
    // supplier: the report takes its title from the run that filled the grids and not from the
    // options as they stand.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ESTATÍSTICA DE COMPRAS NO PERÍODO- RESUMO POR : FORNECEDOR ")));
    ExpectLayout(lines, {{8, 1, "00010            - ACOS "},
                         {9, 1, "00020            - BORSUL"}});
}

TEST_F(PurchasesPerSupplier, PeriodChecksAndTheLongestPeriod)
{
    // A pair of months and the one message the query must give for it.
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Here only a final month before the initial one is refused; other tests query a single month.
    // January 2005 to January 2015 is 121 months, one above the limit.
    const Case cases[] = {
        {"", "012005", "Período inválido, informe mês e ano"},
        {"132005", "012005", "Mês inválido, formato incorreto."},
        {"022005", "012005", "Período final deve ser maior ao período inicial."},
        {"012005", "012015", "Período superior a 120 meses. Verifique e corrija"},
    };
    for (const Case& c : cases) {
        months(QString::fromUtf8(c.from), QString::fromUtf8(c.to));
        boxes.clear();
        query();
        // Exactly one box: the checks end at the first that fails, and no query follows that could
        // add the message for an empty result.
        ASSERT_EQ(boxes.count(), 1) << c.message;
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.message));
        // No result was built, so export and print stay disabled through all the cases.
        EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    }
}

TEST_F(PurchasesPerSupplier, WithoutAccessToTheCompanyNothingCountsAndTypedApostrophesChangeNoStatement)
{
    months(QStringLiteral("012005"), QStringLiteral("122005"));
    click(s->optResumo[0]);
    // An apostrophe and an attempt to widen the item range stay typed text.
    type(s->txtProdutoFinal, QStringLiteral("Z' OR 1=1 OR '"));
    query();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'\n').toStdString();
    // Each apostrophe has become a blank in the field itself, so the user sees the text that the
    // query really uses.
    EXPECT_EQ(s->txtProdutoFinal->text(), QStringLiteral("Z  OR 1=1 OR  "));
    // The last cell of the grand total is 2.600, the same as without the typed text. Had it
    // widened the query, the 99.999 of company 02 or the 77.777 of company 03 would be in the sum.
    // value(0) gives an empty text if there is no total row, which fails the comparison without a
    // crash.
    EXPECT_EQ(rows(*s->grdConsultaT).value(0).section(u'|', -1), QStringLiteral("2.600"));

    // The permission goes while the form is open and the same months stand in the fields. The
    // purchases still exist, so an empty result can only come from the access rule being applied
    // in each query.
    db.exec(QStringLiteral("DELETE FROM PERMISSAQX WHERE CODIGOEMP = '01'"));
    boxes.clear();
    query();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Não existe informação para os parâmetros informados."));
    EXPECT_TRUE(s->period->txtEntregaInicial->hasFocus());
}

TEST_F(PurchasesPerSupplier, TheAnoReportPrintsOneLinePerRecordAndBlankLinesAroundSupplierTotals)
{
    months(QStringLiteral("012005"), QStringLiteral("032005"));
    // Only the summary is changed; the total option keeps its default, Ano, so each record prints
    // just its total pair.
    click(s->optResumo[1]);
    query();
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ESTATÍSTICA DE COMPRAS NO PERÍODO- RESUMO POR : FORNECEDOR/ITEM")));
    // The quarter's months are not printed at all; the only figures stand from column 128 on,
    // under TOTAL. The 15 and 2.000 of MAT-001 are its two January purchases.
    ExpectLayout(lines, {{4, 1, "FORNECEDOR DE: 00000 ATÉ 99999"},
                         {4, 33, "PERÍODO DE: 1/2005 ATÉ 3/2005"},
                         {4, 66, "FAMÍLIA DE: "},
                         {4, 105, "COD.ITEM DE: "},
                         {6, 1, "FORNECEDOR/ITEM"},
                         {6, 142, "         TOTAL"},
                         {7, 128, "         QTDE.         VALOR"},
                         {8, 1, "MAT-001          - DISCO D"},
                         {8, 128, "            15         2.000"},
                         {9, 1, "MAT-002"}});
    EXPECT_TRUE(lines[10].trimmed().isEmpty());
    // The supplier's total follows its items, with an empty line on each side to set it apart.
    EXPECT_EQ(at(lines[11], 1, 24), QStringLiteral("00010            - ACOS "));
    EXPECT_TRUE(lines[12].trimmed().isEmpty());
    // The page may end with an empty line, in which case the grand total is the line before it.
    const QString last = lines.last().trimmed().isEmpty() ? lines[lines.size() - 2] : lines.last();
    EXPECT_TRUE(last.startsWith(QStringLiteral("TOTAL GERAL"))) << last.toStdString();
    // Two cells of 14 from column 128 on reach column 155, the right edge of the page.
    EXPECT_EQ(at(last, 128, 28), QStringLiteral("            20         2.600"));
}

TEST_F(PurchasesPerSupplier, TheMensalReportSpreadsSixMonthsOverTwoLinesPerRecord)
{
    months(QStringLiteral("012005"), QStringLiteral("062005"));
    click(s->optResumo[0]);
    // Mensal prints the month pairs that Ano hides, and six of them with the total make seven
    // pairs.
    click(s->optOpcaoEmp[1]);
    query();
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Four pairs, then two pairs and the total pair; one line of eight sub-titles.
    ExpectLayout(lines, {{6, 1, "FORNECEDOR"},
                         {6, 44, QStringLiteral("JANEIRO/2005").rightJustified(28)},
                         {7, 44, QStringLiteral("MAIO/2005").rightJustified(28)},
                         {7, 100, QStringLiteral("TOTAL").rightJustified(28)}});
    // The sub-titles are printed once for both heading lines: Qtde. and Valor for each of four
    // pairs, which is eight words.
    EXPECT_EQ(lines[8].trimmed().split(u' ', Qt::SkipEmptyParts).size(), 8);
    // 43 columns for the supplier and four pairs of 28 fill the 155 of a line. January therefore
    // stands at column 44; on the second line May is at 44, June at 72 and the total at 100.
    ExpectLayout(lines, {{9, 1, "00010            - ACOS "},
                         {9, 44, "            16         2.200"},
                         {10, 44, "             0"},
                         {10, 100, "            16         2.200"}});
}

// The rows alternate between (currency, rate date) pairs, short and long, Latin-1 and
// not: every part reaches the conversion with its own pair's texts, and the supplier
// and grand sums are the sums of the rows month by month.
TEST_F(PurchasesPerSupplier, EveryPartReachesTheConversionWithItsOwnCurrencyAndRateDate)
{
    // The purchases of the fixture are removed, so that only the parts listed here reach the
    // conversion.
    db.exec(QStringLiteral("DELETE FROM VIEWQXOCESTAV"));
    struct Part {
        const char* supplier;
        const char* item;
        const char* month;
        const char* date;
        const char* currency;
        double value;
    };
    // Neighbouring rows change only the currency, only the date, or both, and some pairs return
    // under another item or supplier. A text kept over from the row before would therefore meet a
    // different factor.
    const Part parts[] = {
        {"00010", "MAT-001", "200501", "20050110", "R$", 100},      {"00010", "MAT-001", "200501", "20050110", "USD", 10},
        {"00010", "MAT-001", "200501", "20050120", "USD", 20},      {"00010", "MAT-001", "200502", "20050210", "R$", 300},
        {"00010", "MAT-002", "200501", "20050111", "USD", 40},    {"00010", "MAT-002", "200502", "20050210", "€", 50},
        {"00020", "MAT-001", "200502", "20050210", "DÓLAR", 60},    {"00020", "MAT-001", "200502", "20050210", "€", 70},
        {"00020", "MAT-002", "200501", "20050110", "USD", 80},
    };
    for (const Part& p : parts)
        buy(p.supplier, "AB", p.item, p.month, p.date, p.currency, 1, p.value);
    // Each pair multiplies by its own factor, so a part converted with another pair's
    // texts changes the sums.
    const QHash<QString, int> factor{{"R$|20050110", 1},  {"USD|20050110", 2},      {"USD|20050120", 3},
                                     {"R$|20050210", 4},  {"USD|20050111", 5},    {"€|20050210", 6},
                                     {"DÓLAR|20050210", 7}};
    QStringList unknown;
    // Takes the place of the rate table. A pair that is not expected is noted and counts as 0, so
    // a damaged text shows both in the list of unknown pairs and in the sums; the trimming allows
    // for padded currencies.
    const PurchaseConversion convert = [&](const QString& currency, const Decimal& value, const QString& date) {
        const QString key = currency.trimmed() + u'|' + date;
        if (!factor.contains(key))
            unknown << key;
        return value * Decimal(factor.value(key));
    };
    PurchaseFilters f;
    f.monthFrom = QStringLiteral("200501");
    f.monthTo = QStringLiteral("200502");
    // From all blanks to all Z over the full width of 10 and 16 characters, the family and item
    // ranges leave out none of the parts above.
    f.familyFrom = QString(10, u' ');
    f.familyTo = QString(10, u'Z');
    f.itemFrom = QString(16, u' ');
    f.itemTo = QString(16, u'Z');
    PurchaseTotals totals;
    QStringList written;
    const auto text = [](const std::vector<Decimal>& sums, const Decimal& total) {
        QStringList t;
        for (const Decimal& d : sums)
            t << d.toText();
        return t.join(u' ') + QStringLiteral(" = ") + total.toText();
    };
    // The statement and the reader are given the same summary, as the reader has to find the
    // columns and order of rows that the statement delivers. The two month keys fix which position
    // of the sums each month takes.
    ASSERT_TRUE(ReadPurchasesPerSupplier(
        SessionDatabase(),
        PurchasesPerSupplierSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("ANA"), f,
                                PurchaseSummary::Item),
        PurchaseSummary::Item, {QStringLiteral("200501"), QStringLiteral("200502")}, convert, totals,
        [&](const PurchaseRow& r) {
            // Rows arrive one at a time in their final order; the mark tells a supplier's closing
            // row from an item's.
            written << (r.kind == PurchaseRowKind::SupplierTotal ? QStringLiteral("total ") : QString()) +
                           r.code.trimmed() + u' ' + text(r.values, r.totalValue);
        }));
    EXPECT_EQ(unknown, QStringList());
    // MAT-001 of supplier 10 has 100 x 1 + 10 x 2 + 20 x 3 = 180 in January and 300 x 4 = 1200 in
    // February. For supplier 20 it has 60 x 7 + 70 x 6 = 840. A month without parts stays a plain
    // 0, while a sum carries four decimals.
    EXPECT_EQ(written, Texts({"MAT-001 180.0000 1200.0000 = 1380.0000", "MAT-002 200.0000 300.0000 = 500.0000",
                              "total 00010 380.0000 1500.0000 = 1880.0000", "MAT-001 0 840.0000 = 840.0000",
                              "MAT-002 160.0000 0 = 160.0000", "total 00020 160.0000 840.0000 = 1000.0000"}));
    // The grand sums are those of the two suppliers: 380 + 160 is 540 for January and 1500 + 840
    // is 2340 for February.
    EXPECT_EQ(text(totals.values, totals.totalValue), QStringLiteral("540.0000 2340.0000 = 2880.0000"));
}

// Both end months belong to the period, the keys run on across the change of year, and a period
// that starts and ends in the same month still has one key.
TEST(PurchasesPerSupplierSql, TheMonthKeysOfAPeriod)
{
    EXPECT_EQ(PeriodMonthKeys(QDate(2005, 11, 1), QDate(2006, 2, 1)),
              QStringList({"200511", "200512", "200601", "200602"}));
    EXPECT_EQ(PeriodMonthKeys(QDate(2005, 1, 1), QDate(2005, 1, 1)), QStringList({"200501"}));
}

}  // namespace
