// What the movement ranking hands on: the printed report (title, filters of the query
// that filled the grid, each layout's columns, the totals and the page break), the
// ranking graph from results of 12, 11, 2 and 1 groups and from the detailed layout,
// and the file export of the result grid.
#include "RankingFixture.h"

#include "common/ui/ReportFrame.h"
#include "tests/support/ReportLayout.h"

namespace {

class RankingOutput : public RankingFixture {
protected:
    // Groups L01 ... Ln by location, group k moving k kg out in January 2024.
    void locations(int n)
    {
        for (int k = 1; k <= n; ++k) {
            const QByteArray row = QStringLiteral("RQP|20240115|ACO|%1|1|-%2|0")
                                       .arg(QStringLiteral("%1").arg(k, 2, 10, QLatin1Char('0')))
                                       .arg(k)
                                       .toUtf8();
            move({row.constData()});
        }
    }
    frmGEMQXGraf* graphAfterClick()
    {
        click(s->cmdGrafPos);
        return shownWindow<frmGEMQXGraf>();
    }
};

TEST_F(RankingOutput, TheSummaryReportPrintsTheRowsAtTheirColumnsAndTheQuerysFilters)
{
    fourFamilies();
    // A description wider than its column of 55, which only the file keeps (the server
    // refuses it), shows the cut of the label; on the server the column's full width.
    const int described = db.onServer() ? 55 : 100;
    db.exec(QStringLiteral("UPDATE VIEWDETALHEFMAT SET DESCFAMILIA = '%1' WHERE FAMILIA = 'ACO'")
                .arg(QString(described, u'X')));
    openRanking();
    click(s->optOpcaoEmp[2]);  // "Ult. 12 meses": May 2023 to April 2024, December's 999 kg in
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("A"));
    query();
    // Typed after the query: the report still prints what the figures were read with.
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("ROLAMENTO"));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    ASSERT_EQ(lines.size(), 14);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.5.4- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ABC MOVIMENTAÇÃO PARA PRODUÇÃO POR FAMÍLIA DE MATERIAIS EM KG  ")));
    ExpectLayout(lines, {{2, 140, "15/05/2024 10:45"},
                         {4, 1, "DE: 5/2023 ATÉ 4/2024   "}});
    const QString family = QStringLiteral("FAMÍLIA DE MATERIAIS DE: A") + QString(9, u' ') + QStringLiteral(" ATÉ ZZZZZZZZZZ");
    EXPECT_EQ(at(lines[4], 39, 56), family.leftJustified(56));
    ExpectLayout(lines, {{4, 98, "PROCEDÊNCIA DE:   ATÉ Z"},
                         {6, 1, "FAMÍLIA DE MATERIAIS "}});
    EXPECT_EQ(lines[6].mid(93), QStringLiteral("U/M   Nº DE REG. MOV. NO PERÍODO MÉDIA NO PERÍODO PARTICIPAÇÃO"));
    // ACO 1.149 of 1.269 over 12 months, its label cut at 92 so that the unit keeps
    // column 94.
    EXPECT_EQ(at(lines[7], 1, 93), (QStringLiteral("ACO-") + QString(std::min(described, 88), u'X')).leftJustified(93));
    ExpectLayout(lines, {{7, 94, "KG  "},
                         {7, 99, "         12"},
                         {7, 111, "          1.149"},
                         {7, 128, "             96"},
                         {7, 144, "     90,54 %"}});
    EXPECT_TRUE(lines[8].trimmed().isEmpty());
    EXPECT_TRUE(lines[9].startsWith(QStringLiteral("TINTAS-Tintas ")));
    EXPECT_TRUE(lines[11].startsWith(QStringLiteral("FIXADORES-Parafusos e porcas ")));
    // Totals: 19 records, 1.269 and 1.269 / 12 = 105,75 a month.
    const qsizetype totals = lines.size() - 1;
    ExpectLayout(lines, {{totals, 1, "TOTAL GERAL"},
                         {totals, 99, "         19"},
                         {totals, 111, "          1.269"},
                         {totals, 128, "            106"}});
    EXPECT_TRUE(s->cmdGrafPos->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
}

TEST_F(RankingOutput, TheDetailedReportTakesTwoLinesARowAndNamesTheCurrentMonth)
{
    fourFamilies();
    move({"RQP|20240503|ACO|AC-1|2|-40|0", "APP|20240504|ACO|AC-1|1|0|10"});
    openRanking();
    click(s->optOpcaoEmp[1]);
    click(s->optQuantidade[2]);
    click(s->chkDetalhe);
    query();
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral(
        "ABC MOVIMENTAÇÃO PARA PRODUÇÃO POR FAMÍLIA DE MATERIAIS EM M2 - DETALHADO POR ENTRADAS E SAÍDAS")));
    EXPECT_EQ(at(lines[4], 1, 20), QStringLiteral("NO MÊS ATUAL (5/2024"));
    EXPECT_EQ(lines[6].trimmed(), QStringLiteral("FAMÍLIA DE MATERIAIS"));
    EXPECT_EQ(lines[7], QStringLiteral("                       U/M   SAÍDAS NO PERÍODO MÉDIA NO PERÍODO PARTICIPAÇÃO "
                                       "ENTRADAS NO PERÍODO MÉDIA NO PERÍODO PARTICIPAÇÃO  Nº DE REG. SALDO NO PERÍODO"));
    // May in m2 (kg × 3): ACO −120 out, 30 in; ROLAMENTO −90 out.
    EXPECT_EQ(lines[8].trimmed(), QStringLiteral("ACO-Aços e chapas"));
    ExpectLayout(lines, {{9, 24, "M2  "},
                         {9, 32, "           -120"},
                         {9, 49, "           -120"},
                         {9, 65, "     57,14 %"},
                         {9, 82, "             30"},
                         {9, 99, "             30"},
                         {9, 114, "    100,00 %"},
                         {9, 128, "          3"},
                         {9, 141, "            -90"}});
    EXPECT_EQ(lines[10].trimmed(), QStringLiteral("ROLAMENTO-Rolamentos"));
    // An empty line, then the totals.
    EXPECT_TRUE(lines[lines.size() - 2].trimmed().isEmpty());
    const qsizetype totals = lines.size() - 1;
    ExpectLayout(lines, {{totals, 1, "TOTAL GERAL"},
                         {totals, 32, "           -210"},
                         {totals, 82, "             30"},
                         {totals, 128, "          4"},
                         {totals, 141, "           -180"}});
}

TEST_F(RankingOutput, ANewPageStartsWhenTheNextRecordOrTheTotalsWouldReachThePageEnd)
{
    answerPrinter();
    TelaOptImp().showPrinter();
    const int linesPerPage = ReportPage().linesPerPage();
    ASSERT_GT(linesPerPage, 30);
    // Rows go on the first page while 8 + 2k + 2 stays below the page's lines.
    int firstPage = 0;
    while (8 + 2 * (firstPage + 1) + 2 < linesPerPage)
        ++firstPage;
    ++firstPage;
    // That many groups fill the first page; the totals go to the next.
    locations(firstPage);
    openRanking();
    click(s->optResumo[4]);
    query();
    ASSERT_EQ(s->grdconsulta->rows(), firstPage + 1);
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 2);
    const QStringList& first = PrintSeam::pages()[0].lines;
    const QStringList& second = PrintSeam::pages()[1].lines;
    int rows = 0;
    for (const QString& line : first)
        rows += line.startsWith(QStringLiteral("L-")) ? 1 : 0;
    EXPECT_EQ(rows, firstPage);
    ExpectLayout(second, {{1, 139, "PÁGINA :"},
                          {1, 151, "    2"},
                          {7, 1, "TOTAL GERAL"}});
    EXPECT_EQ(second.size(), 8);
}

TEST_F(RankingOutput, TheGraphTakesTenRankedGroupsAndTheRestAsOutras)
{
    const struct {
        int groups;
        qsizetype points;
        const char* last;
    } cases[] = {{12, 11, "OUTRAS"}, {11, 11, "OUTRAS"}, {2, 2, "L-01-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.groups);
        db.exec(QStringLiteral("DELETE FROM VIEWQXESTMOVI"));
        locations(c.groups);
        openRanking();
        click(s->optResumo[4]);
        query();
        // Sorted by the label: the graph ranks again.
        ClickCell(*s->grdconsulta, 0, 0);
        frmGEMQXGraf* graph = graphAfterClick();
        ASSERT_NE(graph, nullptr);
        EXPECT_EQ(graph->windowTitle(), QStringLiteral("ABC Movimentação para Produção por Localização"));
        ASSERT_EQ(graph->points().size(), c.points);
        EXPECT_EQ(graph->points().first().name, QStringLiteral("L-%1-").arg(c.groups, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(graph->points().last().name, QString::fromUtf8(c.last));
        EXPECT_EQ(column(*s->grdconsulta, 0).first(), graph->points().first().name);
        EXPECT_TRUE(s->isEnabled());
        EXPECT_EQ(boxes.count(), 0);
        delete graph;
        deleteOwned();
    }
    // 12 groups of 1 to 12 kg (78 in all): "OUTRAS" holds groups 2 and 1, 3 of 78.
    db.exec(QStringLiteral("DELETE FROM VIEWQXESTMOVI"));
    locations(12);
    openRanking();
    click(s->optResumo[4]);
    query();
    frmGEMQXGraf* graph = graphAfterClick();
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->points().last().value, *Decimal::fromCText(QStringLiteral("3.84")));
    EXPECT_EQ(graph->points().first().label, QStringLiteral("15,38 %"));
}

TEST_F(RankingOutput, OneGroupOrTheDetailedLayoutGivesNoGraph)
{
    locations(1);
    openRanking();
    click(s->optResumo[4]);
    query();
    EXPECT_EQ(graphAfterClick(), nullptr);
    EXPECT_EQ(boxes.texts(), Texts({"Dados insuficientes para gerar um grafico"}));
    EXPECT_EQ(boxes.last().icon(), 0);

    boxes.clear();
    locations(3);
    click(s->chkDetalhe);
    EXPECT_EQ(s->grdconsulta->cols(), 18);
    EXPECT_EQ(graphAfterClick(), nullptr);
    EXPECT_EQ(boxes.texts(), Texts({"Opção detalhada não possui grafico"}));
}

TEST_F(RankingOutput, TheExportWritesTheResultGridWithoutItsHiddenColumnsOrTheTotals)
{
    fourFamilies();
    openRanking();
    query();
    const QString path = dir.filePath(QStringLiteral("ranking.txt"));
    frmTabExpGrid* dialog = openExport(s->cmdGeraArq, path);
    ASSERT_NE(dialog, nullptr);
    const std::optional<QString> exported = writtenText(dialog, path);
    ASSERT_TRUE(exported);
    const QStringList lines = exported->split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("ACO-A")));
    EXPECT_TRUE(lines[1].trimmed().endsWith(QStringLiteral("50,00 %")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Total Geral")));
}

}  // namespace
