// "Estatísticas de Compras" as the buyer uses it: the month fields and their checks,
// the period chooser over the working-day calendar, the six counts of December 2004 to
// February 2005 with their totals and means, the suppliers row of every company, and
// the printed records wrapped after eight cells.
#include "purchasestats/MonthlyPurchaseStats.h"
#include "purchasestats/ui/MonthPeriodFields.h"
#include "purchasestats/ui/frmCeiQXEst.h"
#include "tests/purchasestats/PurchaseStatsFixture.h"

#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/MaskEdBox.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Each test starts from the same seeded tables and a freshly opened form. Months go in through the
// two mask fields, the query button fills the grid, and the checks then read the grid, the
// scripted message boxes, the focus or the kept printer pages. The box list is shared through a
// whole test, so a test that looks for one message clears it first or counts on it being empty.
// The seed mixes rows that must count with rows of another unit, company, month or partner type,
// so a lost condition in a query shows up as a wrong number.
class MonthlyStatistics : public PurchaseStatsFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the inserts below go through its database and
        // the form is opened on top of its session.
        PurchaseStatsFixture::SetUp();
        // For company 01 and its default unit the orders are 4, 3 and 3. The 50 of March, the 70
        // of FILIAL and the 80 of company 02 must stay out of the three-month query.
        // VIEWQXNROEMPCAD has no company column, only a partner type, and its 9 of type C must not
        // be counted as suppliers. The calendar rows hold five days in three different months.
        db.exec(QStringLiteral(
            "INSERT INTO VIEWQXNROOCEMIT (EMPRESA, UNIDADE, MES, NROREGISTROS) VALUES"
            " ('01', 'MATRIZ  ', '200412', 4), ('01', 'MATRIZ  ', '200501', 3), ('01', 'MATRIZ  ', '200502', 3),"
            " ('01', 'MATRIZ  ', '200503', 50), ('01', 'FILIAL  ', '200501', 70), ('02', 'MATRIZ  ', '200501', 80);"
            "INSERT INTO VIEWQXNROCOTITEM (EMPRESA, UNIDADE, MES, NROREGISTROS) VALUES"
            " ('01', 'MATRIZ  ', '200412', 1234), ('02', 'MATRIZ  ', '200412', 7);"
            "INSERT INTO VIEWQXNRONRMOCDT (EMPRESA, UNIDADE, MES, NROREGISTROS) VALUES ('02', 'MATRIZ  ', '200501', 5);"
            "INSERT INTO VIEWQXNROEMPCAD (TIPOEMPRESA, MES, NROREGISTROS) VALUES ('F', '200412', 2), ('F', '200501', 1),"
            " ('C', '200501', 9);"
            "INSERT INTO CPRACALE (ACALE_DATA) VALUES ('20041201'), ('20041215'), ('20050301'), ('20050315'),"
            " ('20050401')"));
        s = open<frmCeiQXEst>();
    }

    MaskEdBox* initial() const { return s->period->txtEntregaInicial; }
    MaskEdBox* final() const { return s->period->txtEntregaFinal; }
    // The order matters: Enter in the initial field overwrites the final one with the following
    // month, so the final month has to be typed second.
    void range(const QString& from, const QString& to)
    {
        typeAndEnter(initial(), from);
        typeAndEnter(final(), to);
    }
    void query() { click(s->cmdConsultar); }

    frmCeiQXEst* s = nullptr;
};

TEST_F(MonthlyStatistics, ThreeMonthsShowEachCountWithItsTotalAndMean)
{
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Estatísticas de Compras - ANA (Metalúrgica Hor) - ")));
    range(QStringLiteral("122004"), QStringLiteral("022005"));
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    // One title column, three months, the total and the mean make six columns; the heading and the
    // six counts make seven rows.
    ASSERT_EQ(g.cols(), 6);
    ASSERT_EQ(g.rows(), 7);
    EXPECT_EQ(row(g, 0, 6), Texts({"Nº DE REGISTROS", "Dezembro/2004", "Janeiro/2005", "Fevereiro/2005", "Total",
                                   "Média"}));
    // Read straight from the cell, the title keeps a blank on both sides, which the row helper's
    // expected texts do not have.
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral(" COTAÇÕES REGISTRADAS NO MÊS "));
    // 1.234 in December and nothing in the other two months gives a mean of 1.234 / 3 = 411,33:
    // empty months count in the divisor. The 7 quotations of company 02 are left out.
    EXPECT_EQ(row(g, 1, 6), Texts({"COTAÇÕES REGISTRADAS NO MÊS", "1.234", "0", "0", "1.234", "411,33"}));
    EXPECT_EQ(row(g, 2, 6), Texts({"OCS EMITIDAS NO MÊS", "4", "3", "3", "10", "3,33"}));
    EXPECT_EQ(row(g, 3, 6), Texts({"NRMS RECEBIDAS NO MÊS", "0", "0", "0", "0", "0,00"}));
    // 2 + 1 + 0 is 3, a mean of 1,00. With the 9 partners of type C, January would show 10.
    EXPECT_EQ(row(g, 4, 6), Texts({"FORNECEDORES CADASTRADOS NO MÊS", "2", "1", "0", "3", "1,00"}));
    EXPECT_EQ(row(g, 5, 6), Texts({"ENTREGAS COM ATRASO", "0", "0", "0", "0", "0,00"}));
    EXPECT_EQ(g.textMatrix(6, 0), QStringLiteral(" ENTREGAS COM DIVERGÊNCIA DE QTDES. "));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.cellAlignmentAt(2, 4), FlexGrid::AlignRightCenter);
    EXPECT_EQ(g.cellAlignmentAt(0, 1), FlexGrid::AlignRightCenter);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(s->focusWidget(), s->grdconsulta);
    EXPECT_EQ(s->lblComentario->text(),
              QStringLiteral("Consultando as informações conforme parâmetros solicitados. F2-Copia seleção"));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
}

TEST_F(MonthlyStatistics, TheSuppliersRowIsTheSameInEveryCompany)
{
    range(QStringLiteral("122004"), QStringLiteral("022005"));
    query();
    const QStringList first = row(*s->grdconsulta, 4, 6);
    // The company is changed while the form stays open, so the second query has to take the code
    // afresh and not one kept from opening.
    CompanyCode = QStringLiteral("02");
    query();
    EXPECT_EQ(row(*s->grdconsulta, 4, 6), first);
    // This row proves that the company really changed: only the 80 orders of January belong to
    // company 02, and 80 / 3 is 26,67.
    EXPECT_EQ(row(*s->grdconsulta, 2, 6), Texts({"OCS EMITIDAS NO MÊS", "0", "80", "0", "80", "26,67"}));
}

TEST_F(MonthlyStatistics, TheInitialMonthPutsTheNextMonthIntoTheFinalField)
{
    // December is the telling month here, since the following month also has to carry the year
    // over to 2005.
    typeAndEnter(initial(), QStringLiteral("122004"));
    EXPECT_EQ(initial()->maskedText(), QStringLiteral("12/2004"));
    EXPECT_EQ(final()->maskedText(), QStringLiteral("01/2005"));
    EXPECT_EQ(s->focusWidget(), final());
    typeAndEnter(initial(), QStringLiteral("0105"));  // a two-digit year
    EXPECT_EQ(initial()->clipText(), QStringLiteral("012005"));
    // The final field already held 01/2005 and is overwritten again, so a month that stands there
    // does not survive Enter in the initial field.
    EXPECT_EQ(final()->clipText(), QStringLiteral("022005"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MonthlyStatistics, MonthsThatDoNotFormALaterRangeOfAtMost120MonthsAreRefused)
{
    // One pair of months with the single message it must raise and the field that must get the
    // focus back.
    struct Case {
        const char* from;
        const char* to;
        const char* message;
        bool focusOnFinal;
    };
    // The first three rows fail on the initial month alone, the others on the final month or on
    // the pair. Equal months are refused as well as reversed ones, and January 2000 to January
    // 2010 is 121 months counting both ends.
    const Case cases[] = {
        {"132005", "012006", "Mês inválido, formato incorreto.", false},
        {"002005", "012006", "Mês inválido, formato incorreto.", false},
        {"", "012006", "Período inválido, informe mês e ano", false},
        {"012005", "012005", "Período de comparação deve ser maior ao período de consulta.", true},
        {"022005", "012005", "Período de comparação deve ser maior ao período de consulta.", true},
        {"012005", "132005", "Mês inválido, formato incorreto.", true},
        {"012000", "012010", "Período superior a 120 meses. Verifique e corrija", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        SCOPED_TRACE(c.to);
        type(initial(), QString::fromUtf8(c.from));
        type(final(), QString::fromUtf8(c.to));
        // Clearing after the typing leaves only the boxes that the query itself raises.
        boxes.clear();
        query();
        EXPECT_EQ(boxes.texts(), Texts({c.message}));
        EXPECT_EQ(s->focusWidget(), c.focusOnFinal ? static_cast<QWidget*>(final()) : initial());
        EXPECT_FALSE(s->grdconsulta->isVisible());
    }
    // 120 months pass, and so do the range checks at Enter.
    boxes.clear();
    type(initial(), QStringLiteral("012000"));
    typeAndEnter(final(), QStringLiteral("122009"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    query();
    // January 2000 to December 2009 is exactly 120 months; with the title, total and mean columns
    // that makes 123, and column 120 holds the last month.
    EXPECT_EQ(s->grdconsulta->cols(), 123);
    EXPECT_EQ(s->grdconsulta->textMatrix(0, 120), QStringLiteral("Dezembro/2009"));
    // One month more makes 121, and this time Enter alone must refuse it, without a query.
    typeAndEnter(final(), QStringLiteral("012010"));
    EXPECT_EQ(boxes.texts(), Texts({"Período superior a 120 meses. Verifique e corrija"}));
    EXPECT_EQ(s->focusWidget(), final());
}

TEST_F(MonthlyStatistics, ThePeriodChooserTurnsItsChoiceMonthFirstBeforeTheCheckRuns)
{
    initial()->setFocus();
    QStringList offered;
    // The handler is set before F2 is pressed, because the chooser opens during that key press and
    // has to be answered while it is up.
    WhenShown<frmGridAll>([&](frmGridAll& chooser) {
        offered = Column(*chooser.grdconsulta, 0);
        DoubleClickCell(*chooser.grdconsulta, 2, 0);
    });
    QTest::keyClick(initial(), Qt::Key_F2);
    QCoreApplication::processEvents();
    // The five calendar days shrink to three months, each listed once and the latest first. With
    // the heading in row 0, the double click on row 2 picks 2005/03.
    EXPECT_EQ(offered, Texts({"2005/04", "2005/03", "2004/12"}));
    EXPECT_EQ(boxes.count(), 0);
    // The chooser hands back year first, 2005/03, and the field must hold 03/2005 by the time its
    // check reads it; the final field then gets April as after Enter.
    EXPECT_EQ(initial()->maskedText(), QStringLiteral("03/2005"));
    EXPECT_EQ(final()->maskedText(), QStringLiteral("04/2005"));
    EXPECT_EQ(s->focusWidget(), final());

    // Closed without a choice: the field keeps its month, and its check finds it whole.
    initial()->setFocus();
    WhenShown<frmGridAll>([](frmGridAll& chooser) { QTest::keyClick(&chooser, Qt::Key_Escape); });
    QTest::keyClick(initial(), Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(initial()->maskedText(), QStringLiteral("03/2005"));
    // Without a choice the focus stays where it was; it does not move on to the final field as it
    // did after the double click.
    EXPECT_EQ(s->focusWidget(), initial());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MonthlyStatistics, TwelveMonthsPrintEightCellsThenTheRestUnder35BlanksThenAnEmptyLine)
{
    range(QStringLiteral("012005"), QStringLiteral("122005"));
    query();
    // Twelve months plus title, total and mean. The fourteen cells beside the title do not fit on
    // one line and are split into eight and six.
    ASSERT_EQ(s->grdconsulta->cols(), 15);
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_EQ(at(lines[2], 1, 46), QStringLiteral("ESTATÍSTICAS DE COMPRAS DE: 1/2005 ATÉ 12/2005"));
    EXPECT_TRUE(lines[3].trimmed().isEmpty());
    // A title of 35 characters and eight cells of 15 fill the line of 155. FEVEREIRO/2005 has 14
    // characters, so right(15) leaves it a single blank in front.
    EXPECT_EQ(lines[4], QStringLiteral("Nº DE REGISTROS").leftJustified(35) + QStringLiteral("   JANEIRO/2005") +
                            QStringLiteral("   FEVEREIRO/2005").right(15) + QStringLiteral("     MARÇO/2005") +
                            QStringLiteral("     ABRIL/2005") + QStringLiteral("      MAIO/2005") +
                            QStringLiteral("     JUNHO/2005") + QStringLiteral("     JULHO/2005") +
                            QStringLiteral("    AGOSTO/2005"));
    // The second heading line starts with 35 blanks so that its six cells stand under the first
    // six of the line above.
    QString rest(35, u' ');
    for (const char* title : {"SETEMBRO/2005", "OUTUBRO/2005", "NOVEMBRO/2005", "DEZEMBRO/2005", "TOTAL", "MÉDIA"})
        rest += QString::fromUtf8(title).rightJustified(15);
    EXPECT_EQ(lines[5], rest);
    // indexOf with an expression matches whole strings, hence the closing .* in the pattern. The
    // leading blank belongs to the grid's title cell.
    const qsizetype orders = lines.indexOf(QRegularExpression(QStringLiteral(" OCS EMITIDAS NO MÊS .*")));
    ASSERT_GT(orders, 5);
    EXPECT_EQ(lines[orders].size(), 155);
    EXPECT_EQ(lines[orders].mid(35, 30), QStringLiteral("              3              3"));
    EXPECT_EQ(lines[orders + 1].left(35), QString(35, u' '));
    // September to December are empty. The year's total is 3 + 3 + 50 = 56, as March counts here
    // and December 2004 does not, and 56 / 12 is 4,67.
    EXPECT_EQ(lines[orders + 1].mid(35).split(u' ', Qt::SkipEmptyParts), Texts({"0", "0", "0", "0", "56", "4,67"}));
    // value() gives an empty text past the end of the page where an index would fail; the line
    // after it must already be the next record.
    EXPECT_TRUE(lines.value(orders + 2).trimmed().isEmpty());
    EXPECT_TRUE(lines[orders + 3].startsWith(QStringLiteral(" NRMS RECEBIDAS NO MÊS ")));
    EXPECT_EQ(PrintSeam::pages()[0].rules, 2);
}

TEST_F(MonthlyStatistics, LimparEmptiesTheMonthsAndHidesTheGrid)
{
    range(QStringLiteral("122004"), QStringLiteral("022005"));
    query();
    click(s->cmdLimpar);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_TRUE(initial()->clipText().trimmed().isEmpty());
    EXPECT_TRUE(final()->clipText().trimmed().isEmpty());
    // Compared with the state after a query, exporting and printing are off again, because there
    // is no result left for them to work on.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(s->focusWidget(), initial());
}

}  // namespace
