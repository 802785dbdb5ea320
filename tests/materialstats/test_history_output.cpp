// What the history screens hand on: the printed report (the title, month and ranges
// of the query that filled the grid, the five lines of each item at their columns on
// the consumption and the entry layouts, the page break) and the export's threshold of
// three grid rows.
#include "HistoryFixture.h"

#include "common/ui/ReportFrame.h"
#include "tests/support/ReportLayout.h"

namespace {

class HistoryOutput : public HistoryFixture {
protected:
    static QString right17(const char* text) { return RightAlign(QString::fromUtf8(text), 17); }
};

TEST_F(HistoryOutput, TheConsumptionReportPrintsTheQuerysMonthAndEachItemOnFiveLines)
{
    item(QStringLiteral("AC-1"), QStringLiteral("ACO"), QStringLiteral("C"), QStringLiteral("Chapa de aço"));
    consumed(QStringLiteral("AC-1"), {"20230110|10", "20230512|13", "20240110|20", "20240403|6|0|0|9",
                                      "20240620|0|50|5|0", "20240715|3"});
    stock(QStringLiteral("AC-1"), QStringLiteral("42"));
    openHistory<frmGemQXPrc>();
    typeMonth(QStringLiteral("052024"));
    consult();
    // Edited after the query: the report prints what the figures were read with.
    typeMonth(QStringLiteral("062024"));
    typeAndEnter(h->txtFamiliaInicial, QStringLiteral("TINTAS"));
    answerPrinter();
    click(h->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.5.5- Metalúrgica Horizonte")));
    EXPECT_EQ(at(lines[1], 139, 8), QStringLiteral("PÁGINA :"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("HISTÓRICO DE CONSUMO ATÉ 05/2024 - MÉDIA HISTÓRICA MENSAL ")));
    EXPECT_EQ(at(lines[2], 133, 23), QStringLiteral("DATA : 15/05/2024 10:45"));
    const int filter = lineStarting(lines, QStringLiteral("FAMÍLIA DE MATERIAIS DE: "));
    ASSERT_GT(filter, 0);
    EXPECT_EQ(at(lines[filter], 1, 55).trimmed(),
              QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + QString(10, u' ') + QStringLiteral(" ATÉ ZZZZZZZZZZ"));
    EXPECT_EQ(at(lines[filter], 56, 23), QStringLiteral("PROCEDÊNCIA DE:   ATÉ Z"));
    const int titles = lineStarting(lines, QStringLiteral("CÓDIGO DE ITEM   PROC. U/M"));
    ASSERT_GT(titles, filter);
    // Each title ends where its value ends.
    ExpectLayout(lines, {{titles, 38, "DISPONÍVEL"},
                         {titles, 52, "ENTRADAS PREV."},
                         {titles, 67, "CONSUMO RESERVADO"},
                         {titles, 87, "TOTAL HISTÓRICO"},
                         {titles, 105, "MÉDIA HISTÓRICA"},
                         {titles, 128, "MÉDIA 2023"},
                         {titles, 139, "MED.ULT. 12 MESES"},
                         {titles + 1, 62, "JAN."},
                         {titles + 1, 151, "JUNHO"},
                         {titles + 2, 61, "JULHO"},
                         {titles + 2, 152, "DEZ."}});

    const int first = lineStarting(lines, QStringLiteral("AC-1"));
    ASSERT_EQ(first, titles + 3);
    ExpectLayout(lines, {{first, 20, "C"},
                         {first, 24, "PC"},
                         {first, 31, right17("42")},
                         {first, 49, right17("9")},
                         {first, 67, right17("55")},
                         {first, 85, right17("49")},
                         {first, 103, right17("3")},
                         {first, 121, right17("2")},
                         {first, 139, right17("3")},
                         {first + 1, 49, right17("15")},
                         {first + 1, 103, right17("6")},
                         {first + 1, 121, right17("13")},
                         {first + 2, 49, right17("0")}});
    EXPECT_EQ(lines[first + 3].trimmed(), QStringLiteral("Chapa de aço"));
    EXPECT_EQ(at(lines[first + 3], 17, 5), QStringLiteral("Chapa"));
}

TEST_F(HistoryOutput, TheEntryReportPutsStockAtFortyNineAndNothingAtThirtyOne)
{
    item(QStringLiteral("T1"));
    entered(QStringLiteral("T1"), {"20240110|12|0", "20240801|0|25"});
    stock(QStringLiteral("T1"), QStringLiteral("30"));
    openHistory<frmGemQXPre>();
    click(h->optDias[3]);
    consult();
    answerPrinter();
    click(h->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("HISTÓRICO DE ENTRADAS ATÉ 05/2024 - TOTAL EM 2024 ")));
    const int titles = lineStarting(lines, QStringLiteral("CÓDIGO DE ITEM   PROC. U/M "));
    ASSERT_GT(titles, 0);
    ExpectLayout(lines, {{titles, 56, "DISPONÍVEL"},
                         {titles, 69, "ENTRADAS  PREV."}});
    const QString& l1 = lines[titles + 3];
    EXPECT_TRUE(l1.startsWith(QStringLiteral("T1")));
    EXPECT_EQ(at(l1, 31, 17).trimmed(), QString());
    ExpectLayout(lines, {{titles + 3, 49, right17("30")},
                         {titles + 3, 67, right17("25")},
                         {titles + 3, 85, right17("12")},
                         {titles + 4, 49, right17("12")}});
}

TEST_F(HistoryOutput, AnItemStartsANewPageWhenItsFiveLinesWouldReachThePagesEnd)
{
    // The lines of a page of the printer as the report finds it: landscape, as the
    // print dialog chooses it (the printer's default portrait page is taller).
    answerPrinter();
    TelaOptImp().showPrinter();
    const int linesPerPage = ReportPage().linesPerPage();
    ASSERT_GT(linesPerPage, 30);
    // Before item j (from 0) the count is 11 + 5 j; a new page when it plus 5 reaches
    // the lines of a page. So 3 items fit 27 lines and 2 fit 26.
    const auto perPage = [](int lines) { return (lines - 16 + 4) / 5; };
    ASSERT_EQ(perPage(27), 3);
    ASSERT_EQ(perPage(26), 2);
    const int first = perPage(linesPerPage);
    for (int i = 0; i <= first; ++i) {
        const QString code = QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
        item(code);
        stock(code, QStringLiteral("1"));
    }
    openHistory<frmGemQXPrd>();
    consult();
    ASSERT_EQ(h->grdconsulta->rows(), 2 + first + 1);
    answerPrinter();
    click(h->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 2);
    const auto items = [](const QStringList& lines) {
        int n = 0;
        for (const QString& l : lines)
            n += l.startsWith(u'P') ? 1 : 0;
        return n;
    };
    EXPECT_EQ(items(PrintSeam::pages()[0].lines), first);
    EXPECT_EQ(items(PrintSeam::pages()[1].lines), 1);
    EXPECT_TRUE(PrintSeam::pages()[1].lines[1].startsWith(QStringLiteral("QX -2.5.7- ")));
}

TEST_F(HistoryOutput, TheExportNeedsThreeGridRows)
{
    item(QStringLiteral("N1"));
    entered(QStringLiteral("N1"), {"20240110|0|0"});
    openHistory<frmGemQXPre>();
    consult();
    // "Sem movimento" under the titles makes three rows: the export opens.
    ASSERT_EQ(h->grdconsulta->rows(), 3);
    click(h->cmdGeraArq);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_NE(shownWindow<frmTabExpGrid>(), nullptr);
    delete shownWindow<frmTabExpGrid>();
    // The titles alone are too few.
    h->grdconsulta->setRows(2);
    h->activateWindow();
    QCoreApplication::processEvents();
    h->geraArq();
    EXPECT_EQ(boxes.texts(), Texts({"Dados insuficientes para gerar arquivo"}));
}

}  // namespace
