// What the six-month statistics hand on: the receipts report (the figures at their
// columns, the stock value ending at 154, the grid's sorted order, the ranges of the
// query that filled the grid), the twins' report (the option's suffix, "DATA:", the
// average ending at 139, the totals block that can open a page of its own) and the
// twins' export with the totals after a line of two blanks.
#include "StockStatisticsFixture.h"

#include "common/ui/ReportFrame.h"
#include "tests/support/ReportLayout.h"

#include <QFile>

namespace {

class StatisticsOutput : public StockStatisticsFixture {
protected:
    // The lines that start a group's record ("D" and its number).
    static int groupLines(const QStringList& lines)
    {
        int n = 0;
        for (const QString& l : lines)
            n += l.size() > 1 && l[0] == u'D' && l[1].isDigit() ? 1 : 0;
        return n;
    }
    static QString right(const char* text, int width) { return RightAlign(QString::fromUtf8(text), width); }
};

TEST_F(StatisticsOutput, TheReceiptsReportPrintsTwoLinesAnItemInTheGridsOrder)
{
    receivedItem(QStringLiteral("AC-1"), "1|2|3|4|5|6|7|8", QStringLiteral("9"), 1234567.891);
    receivedItem(QStringLiteral("AC-2"), "10|0|0|0|0|0|0|0");
    openReceipts();
    typeAndEnter(r->txtFamiliaInicial, QStringLiteral("ACO"));
    click(r->cmdConsultar);
    // Sorted by code, descending; then a box edited after the query.
    emit r->grdconsulta->clicked(0, 0);
    typeAndEnter(r->txtFamiliaInicial, QStringLiteral("TINTAS"));
    answerPrinter();
    click(r->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.5.1- Metalúrgica Horizonte")));
    ExpectLayout(lines, {{2, 1, "ESTATÍSTICAS DE RECEBIMENTOS EM R$  "},
                         {2, 133, "DATA : 15/05/2024 10:45"}});
    const int filter = lineStarting(lines, QStringLiteral("FAMÍLIA DE MATERIAIS DE: "));
    ASSERT_GT(filter, 0);
    ExpectLayout(lines, {{filter, 1, "FAMÍLIA DE MATERIAIS DE: ACO        ATÉ ZZZZZZZZZZ "},
                         {filter, 54, "CÓDIGO DE ITEM DE: "},
                         {filter, 113, "PROCEDÊNCIA DE:   ATÉ Z"}});
    const int titles = lineStarting(lines, QStringLiteral("CÓDIGO DE ITEM "));
    ASSERT_GT(titles, filter);
    ExpectLayout(lines, {{titles, 41, "11/2023"},
                         {titles, 131, "04/2024"},
                         {titles, 149, "05/2024"}});
    ExpectLayout(lines, {{titles + 1, 84, "MÉDIA ULT. 6 MESES"},
                         {titles + 1, 105, "RECEBTOS. PREV."},
                         {titles + 1, 128, "DISPONÍVEL"},
                         {titles + 1, 140, "VALOR NO ESTOQUE"}});

    const int first = titles + 2;
    EXPECT_TRUE(lines[first].startsWith(QStringLiteral("AC-2")));
    EXPECT_EQ(at(lines[first], 31, 17), right("10,000", 17));
    EXPECT_TRUE(lines[first + 3].startsWith(QStringLiteral("AC-1")));
    ExpectLayout(lines, {{first + 3, 31, right("1,000", 17)},
                         {first + 3, 121, right("6,000", 17)},
                         {first + 3, 139, right("7,000", 17)}});
    const QString& b = lines[first + 4];
    ExpectLayout(lines, {{first + 4, 18, "Item AC-1"},
                         {first + 4, 85, right("3,500", 17)},
                         {first + 4, 103, right("8,000", 17)},
                         {first + 4, 121, right("9,000", 17)},
                         // The stock value ends at 154, one before its title.
                         {first + 4, 139, right("1.234.567,89", 16)}});
    EXPECT_EQ(b.size(), 154);
}

TEST_F(StatisticsOutput, TheTwinsReportPrintsTheOptionTheAverageAtOneThirtyNineAndTheTotals)
{
    location(QStringLiteral("P-01"), QStringLiteral("P"), QStringLiteral("Linha de montagem"));
    movedAt(QStringLiteral("P-01"), "12|24|36|48|60|72|5");
    openTransactions<frmGemQXEstTtl>();
    click(t->optTipo[1]);
    click(t->cmdConsultar);
    typeAndEnter(t->txtInicial, QStringLiteral("Z"));
    answerPrinter();
    click(t->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.5.3- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ESTATISTICAS DE TRANSAÇÕES DE ESTOQUE POR USO DA LOCALIZAÇÃO")));
    ExpectLayout(lines, {{2, 61, " - PRODUÇÃO"},
                         {2, 133, "DATA:  "},
                         {2, 140, "15/05/2024 10:45"}});
    EXPECT_EQ(lines[4].trimmed(), QStringLiteral("LOCALIZAÇÃO DE:            ATÉ ZZZZZZZZZZ"));
    const int titles = lineStarting(lines, QStringLiteral("LOCALIZAÇÃO  "));
    ASSERT_GT(titles, 4);
    ExpectLayout(lines, {{titles, 101, "11/2023"},
                         {titles, 149, "02/2024"},
                         {titles + 1, 101, "03/2024"},
                         {titles + 1, 117, "04/2024"},
                         {titles + 1, 125, "MÉD.ULT. 6 MESES"},
                         {titles + 1, 149, "05/2024"}});
    const QString& l1 = lines[titles + 2];
    EXPECT_TRUE(l1.startsWith(QStringLiteral("P-01")));
    ExpectLayout(lines, {{titles + 2, 12, "Linha de montagem"},
                         {titles + 2, 93, right("12", 15)},
                         {titles + 2, 141, right("48", 15)}});
    ExpectLayout(lines, {{titles + 3, 93, right("60", 15)},
                         // (12 + 24 + 36 + 48 + 60 + 72) / 6 = 42, ending at 139.
                         {titles + 3, 125, right("42", 15) + u' '},
                         {titles + 3, 141, right("5", 15)}});
    const int total = lineStarting(lines, QStringLiteral("TOTAL EM TRANSAÇÕES"));
    ASSERT_EQ(total, titles + 6);
    ExpectLayout(lines, {{total, 141, right("48", 15)},
                         {total + 1, 125, right("42", 15)}});
}

TEST_F(StatisticsOutput, TheTotalsOpenAPageOfTheirOwnWhenTheyWouldReachThePageEnd)
{
    answerPrinter();
    TelaOptImp().showPrinter();
    const int linesPerPage = ReportPage().linesPerPage();
    ASSERT_GT(linesPerPage, 30);
    // Before group j (from 0) the count is 10 + 3 j, and a group goes on the page while
    // that plus 3 stays below the page's lines. Then the totals need the count plus 2
    // below it: the most groups that fit leave 10 + 3 n + 2 at the page's lines or past
    // it exactly when linesPerPage - 10 is 1 or 2 more than a multiple of 3; otherwise
    // the totals still fit.
    int groups = 0;
    while (10 + 3 * groups + 3 < linesPerPage)
        ++groups;
    const bool totalsApart = 10 + 3 * groups + 2 >= linesPerPage;
    for (int i = 0; i < groups; ++i) {
        const QString code = QStringLiteral("D%1").arg(i, 2, 10, QLatin1Char('0'));
        documentType(code, QStringLiteral("C"));
        moved(code, "1|1|1|1|1|1|1");
    }
    openTransactions<frmGemQXEstTtp>();
    click(t->cmdConsultar);
    ASSERT_EQ(t->grdconsulta->rows(), groups + 1);
    answerPrinter();
    click(t->cmdImprimir);
    const QList<PrintSeam::CapturedPage>& pages = PrintSeam::pages();
    ASSERT_EQ(pages.size(), totalsApart ? 2 : 1);
    if (totalsApart) {
        EXPECT_EQ(at(pages[1].lines[1], 151, 5), QStringLiteral("    2"));
        EXPECT_GT(lineStarting(pages[1].lines, QStringLiteral("TOTAL EM TRANSAÇÕES")), 0);
        EXPECT_EQ(groupLines(pages[1].lines), 0);
    } else {
        EXPECT_GT(lineStarting(pages[0].lines, QStringLiteral("TOTAL EM TRANSAÇÕES")), 0);
    }
    // One more group always sends the totals to the next page.
    const QString code = QStringLiteral("D%1").arg(groups, 2, 10, QLatin1Char('0'));
    documentType(code, QStringLiteral("C"));
    moved(code, "1|1|1|1|1|1|1");
    click(t->cmdConsultar);
    answerPrinter();
    click(t->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 2);
    EXPECT_EQ(groupLines(PrintSeam::pages()[0].lines), groups);
    EXPECT_GT(lineStarting(PrintSeam::pages()[1].lines, QStringLiteral("TOTAL EM TRANSAÇÕES")), 0);
}

TEST_F(StatisticsOutput, TheTwinsExportWritesTheResultThenTwoBlanksThenTheTotals)
{
    documentType(QStringLiteral("RQP"), QStringLiteral("C"), QStringLiteral("Requisição"));
    moved(QStringLiteral("RQP"), "6|6|6|6|6|6|3");
    openTransactions<frmGemQXEstTtp>();
    click(t->cmdConsultar);
    const QString path = dir.filePath(QStringLiteral("transacoes.txt"));
    frmTabExpGrid* dialog = openExport(t->cmdGeraArq, path);
    ASSERT_NE(dialog, nullptr);
    const std::optional<QString> exported = writtenText(dialog, path);
    ASSERT_TRUE(exported);
    const QStringList lines = exported->split(QStringLiteral("\r\n"));
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Documento")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("RQP")));
    EXPECT_EQ(lines[2], QStringLiteral("  "));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Total")));
    EXPECT_TRUE(lines[4].contains(QStringLiteral("TOTAL EM TRANSA")));
}

TEST_F(StatisticsOutput, TheReceiptsExportNeedsAResultRow)
{
    openReceipts();
    click(r->cmdConsultar);
    ASSERT_EQ(r->grdconsulta->rows(), 2);
    EXPECT_FALSE(r->cmdGeraArq->isEnabled());
    // The grid's title row alone is too little.
    r->grdconsulta->setRows(1);
    r->geraArq();
    EXPECT_EQ(boxes.texts(), Texts({"Dados insuficientes para gerar arquivo"}));
}

}  // namespace
