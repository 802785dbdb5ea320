// The movement per product as the planner uses it in May 2024: the header row of each
// item and its movement rows with the running balance, with and without lots; the
// item as a pair of family and code; the period boxes, their checks and chooser;
// "Detalhado por Lote"; the title-click sort; the report and the export.
#include "RankingFixture.h"

#include "app/ui/ScreenCatalog.h"
#include "common/Format.h"
#include "common/ui/ReportFrame.h"
#include "dialogs/ui/frmGridAll.h"
#include "materialstats/ProductMovement.h"
#include "materialstats/ui/frmGemQXMep.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/ReportLayout.h"

#include <QCheckBox>
#include <QFile>

namespace {

class Movement : public RankingFixture {
protected:
    // A line "family|item|YYYYMM|lot|document|sign|quantity" of company 01, MATRIZ.
    void line(const char* text)
    {
        const QStringList v = QString::fromUtf8(text).split(u'|');
        db.exec(QStringLiteral("INSERT INTO VIEWQXMOVESTP (EMPRESA, UNIDADE, FAMILIAMAT, COD_ITEM, DESCRICAO, UNIDMED,"
                               " PROCEDENCIA, ANOMES, LOTE, DOCUMENTO, SINAL, QUANTIDADE) VALUES ('01', 'MATRIZ',"
                               " '%1', '%2', 'Item %2', 'PC', 'C', '%3', '%4', '%5', '%6', %7)")
                    .arg(v[0], v[1], v[2], v[3], v[4], v[5], v[6]));
    }
    // AC-1 in March and April (two outputs of RQP in April in two lots), AC-2 in April.
    void twoItems()
    {
        for (const char* l : {"ACO|AC-1|202403|L1|NRM|E|100", "ACO|AC-1|202403|L1|RQP|S|-30",
                              "ACO|AC-1|202404|L2|RQP|S|-20", "ACO|AC-1|202404|L1|RQP|S|-5",
                              "ACO|AC-2|202404|L9|NRM|E|7.5", "TINTAS|TI-1|202402|L1|NRM|E|1"})
            line(l);
    }
    std::vector<std::pair<QStringList, bool>> fold(ProductMovementQuery q)
    {
        std::vector<std::pair<QStringList, bool>> rows;
        ReadProductMovement(SessionDatabase(), q,
                            [&rows](const QStringList& cells, bool header) { rows.push_back({cells, header}); });
        return rows;
    }
    static ProductMovementQuery query(bool lots)
    {
        ProductMovementQuery q;
        q.company = QStringLiteral("01");
        q.unit = QStringLiteral("MATRIZ");
        q.familyFrom = QString(10, u' ');
        q.familyTo = QStringLiteral("ZZZZZZZZZZ");
        q.itemFrom = QString(16, u' ');
        q.itemTo = QString(16, u'Z');
        q.documentFrom = QString(5, u' ');
        q.documentTo = QStringLiteral("ZZZZZ");
        q.lots = lots;
        return q;
    }
    void openScreen() { m = open<frmGemQXMep>(); }
    void typePeriod(MaskEdBox* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
    }

    frmGemQXMep* m = nullptr;
};

TEST_F(Movement, TheBalanceRunsAcrossTheMonthsOfAnItemAndStartsAgainAtTheNext)
{
    twoItems();
    auto q = query(false);
    q.familyTo = QStringLiteral("ACO       ");
    const auto rows = fold(q);
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_TRUE(rows[0].second);
    EXPECT_EQ(rows[0].first, Texts({"ACO", "AC-1", "C", "", "", "PC", "", "", "Item AC-1"}));
    // March: the entry, then the output (signs descending: "S" before "E").
    EXPECT_EQ(rows[1].first, Texts({"", "", "03/2024", "", "RQP", "S", "-30,000", "-30,000", ""}));
    EXPECT_EQ(rows[2].first.mid(2, 6), Texts({"03/2024", "", "NRM", "E", "100,000", "70,000"}));
    // April's two outputs of RQP summed, the balance carried on from March.
    EXPECT_EQ(rows[3].first.mid(2, 6), Texts({"04/2024", "", "RQP", "S", "-25,000", "45,000"}));
    EXPECT_TRUE(rows[4].second);
    EXPECT_EQ(rows[4].first[1], QStringLiteral("AC-2"));
    EXPECT_EQ(rows[5].first.mid(6, 2), Texts({"7,500", "7,500"}));
}

TEST_F(Movement, WithLotsEveryLineIsListedByLotThenSignThenDocument)
{
    twoItems();
    line("ACO|AC-1|202404|L1|DEV|S|-1");
    auto q = query(true);
    q.itemTo = QStringLiteral("AC-1            ");
    const auto rows = fold(q);
    ASSERT_EQ(rows.size(), 6u);
    QStringList lines;
    for (size_t i = 1; i < rows.size(); ++i)
        lines << rows[i].first.mid(2, 6).join(u' ');
    EXPECT_EQ(lines, Texts({"03/2024 L1 RQP S -30,000 -30,000", "03/2024 L1 NRM E 100,000 70,000",
                            "04/2024 L1 DEV S -1,000 69,000", "04/2024 L1 RQP S -5,000 64,000",
                            "04/2024 L2 RQP S -20,000 44,000"}));
}

TEST_F(Movement, AnItemIsItsFamilyAndCodeAsAPair)
{
    // Joined into one text both read "ABC1".
    line("AB|C1|202404||NRM|E|10");
    line("ABC|1|202404||NRM|E|5");
    line("ABC|1|202405||RQP|S|NULL");
    const auto rows = fold(query(false));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[0].second);
    EXPECT_EQ(rows[1].first[7], QStringLiteral("10,000"));
    EXPECT_TRUE(rows[2].second);
    EXPECT_EQ(rows[2].first[1], QStringLiteral("1"));
    EXPECT_EQ(rows[3].first[7], QStringLiteral("5,000"));
    // A NULL quantity adds nothing.
    EXPECT_EQ(rows[4].first.mid(6, 2), Texts({"0,000", "5,000"}));
}

// Rows the statement's order leaves tied (one item, month, lot, sign and document) come
// in the same order on the file and on the server: the rest of each row ends the order,
// so the balances between them are the same on both, and the item's final balance is
// the sum. Each case's rows are stored out of that order.
TEST_F(Movement, RowsTiedInTheOrderComeInOneOrderOnEveryDatabase)
{
    const struct {
        const char* name;
        bool lots;
        // "procedência|lot|document|sign|quantity" of AC-1 in 04/2024, in the order stored.
        std::vector<const char*> stored;
        // The header's procedência, then "lot document sign quantity balance" a line.
        const char* procedencia;
        std::vector<const char*> lines;
    } cases[] = {
        {"two outputs and two entries of one document, blank lot",
         true,
         {"C||RQP|S|10", "C||RQP|S|-4", "C||RQP|S|25", "C||RQP|S|-4"},
         "C",
         {" RQP S -4,000 -4,000", " RQP S -4,000 -8,000", " RQP S 10,000 2,000", " RQP S 25,000 27,000"}},
        // An empty quantity adds nothing and sorts as zero on both databases (which put
        // NULL at opposite ends of an order).
        {"an empty quantity among them",
         true,
         {"C||NRM|E|7", "C||NRM|E|NULL", "C||NRM|E|-2"},
         "C",
         {" NRM E -2,000 -2,000", " NRM E 0,000 -2,000", " NRM E 7,000 5,000"}},
        // The lots and signs still order first: the tie is broken only inside them.
        {"ties inside a lot and a sign",
         true,
         {"C|L2|RQP|S|-1", "C||RQP|E|9", "C||RQP|E|3", "C|L2|RQP|S|-6"},
         "C",
         {" RQP E 3,000 3,000", " RQP E 9,000 12,000", "L2 RQP S -6,000 6,000", "L2 RQP S -1,000 5,000"}},
        // Summed without lots, the item's rows under two procedências are two rows of
        // one month, document and sign: the header is the first one's.
        {"summed rows of one item under two procedências",
         false,
         {"F||RQP|S|-8", "C||RQP|S|5"},
         "C",
         {" RQP S 5,000 5,000", " RQP S -8,000 -3,000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        db.exec(QStringLiteral("DELETE FROM VIEWQXMOVESTP"));
        for (const char* stored : c.stored) {
            const QStringList v = QString::fromUtf8(stored).split(u'|');
            db.exec(QStringLiteral("INSERT INTO VIEWQXMOVESTP (EMPRESA, UNIDADE, FAMILIAMAT, COD_ITEM, DESCRICAO,"
                                   " UNIDMED, PROCEDENCIA, ANOMES, LOTE, DOCUMENTO, SINAL, QUANTIDADE) VALUES ('01',"
                                   " 'MATRIZ', 'ACO', 'AC-1', 'Item AC-1', 'PC', '%1', '202404', '%2', '%3', '%4', %5)")
                        .arg(v[0], v[1], v[2], v[3], v[4]));
        }
        const auto rows = fold(query(c.lots));
        ASSERT_EQ(rows.size(), c.lines.size() + 1);
        EXPECT_TRUE(rows[0].second);
        EXPECT_EQ(rows[0].first[2], QString::fromUtf8(c.procedencia));
        QStringList lines;
        for (size_t i = 1; i < rows.size(); ++i)
            lines << rows[i].first.mid(3, 5).join(u' ');
        QStringList expected;
        for (const char* line : c.lines)
            expected << QString::fromUtf8(line);
        EXPECT_EQ(lines, expected);
    }
}

TEST_F(Movement, TheScreenShowsTheItemsUnderTwoTitleRowsWithTheLotColumnOnlyWhenAsked)
{
    twoItems();
    openScreen();
    EXPECT_TRUE(m->windowTitle().startsWith(QStringLiteral("Movimentação de Estoque por Produto - ANA")));
    click(m->cmdConsultar);
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *m->grdconsulta;
    ASSERT_EQ(g.cols(), 9);
    EXPECT_EQ(row(g, 0), Texts({"Família", "Código do Item", "Proc.", "", "", "U/M", "", "", "Descrição"}));
    EXPECT_EQ(row(g, 1), Texts({"", "", "Mês/Ano", "", "Doc.", "Sinal", "Qtd.", "Saldo no Período", ""}));
    ASSERT_EQ(g.rows(), 2 + 4 + 2 + 2);
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.colWidth(3), 0);
    EXPECT_GT(g.colWidth(8), 0);
    EXPECT_TRUE(m->cmdImprimir->isEnabled());
    EXPECT_EQ(m->focusWidget(), m->grdconsulta);

    // Ticked while a result shows: the query runs again at once, with the lots.
    QueryCounter counter(m->cmdConsultar);
    click(m->chkDetalhe);
    EXPECT_EQ(counter.queries, 1);
    EXPECT_EQ(g.textMatrix(1, 3), QStringLiteral("Lote"));
    EXPECT_GT(g.colWidth(3), 0);
    EXPECT_EQ(g.rows(), 2 + 5 + 2 + 2);

    // "&Limpar" unticks it without a query; then a tick only changes the tick.
    click(m->cmdLimpar);
    EXPECT_FALSE(m->chkDetalhe->isChecked());
    EXPECT_FALSE(m->grdconsulta->isVisible());
    const int before = counter.queries;
    click(m->chkDetalhe);
    EXPECT_TRUE(m->chkDetalhe->isChecked());
    EXPECT_FALSE(m->grdconsulta->isVisible());
    EXPECT_LE(counter.queries, before + 1);
}

TEST_F(Movement, AnEmptyResultShowsSemMovimentoUnderTheTitles)
{
    openScreen();
    click(m->cmdConsultar);
    const FlexGrid& g = *m->grdconsulta;
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(2, 0), QStringLiteral("Sem movimento"));
    EXPECT_FALSE(m->cmdImprimir->isEnabled());
    EXPECT_FALSE(m->cmdGeraArq->isEnabled());
}

TEST_F(Movement, ThePeriodBoundsAreCheckedAsMonthsAndTheFinalMustBeLater)
{
    twoItems();
    struct Case {
        const char* from;
        const char* to;
        const char* message;  // empty: the query runs
        int rows;             // below the titles
    };
    const Case cases[] = {
        {"", "", "", 8},
        {"042024", "", "", 4},
        {"", "032024", "", 5},
        {"042024", "042024", "Período de comparação deve ser maior ao período de consulta.", 0},
        {"042024", "032024", "Período de comparação deve ser maior ao período de consulta.", 0},
        {"132024", "", "Mês inválido, formato incorreto.", 0},
        {"", "002024", "Mês inválido, formato incorreto.", 0},
        {"0324", "0424", "", 6},
    };
    openScreen();
    for (const Case& c : cases) {
        boxes.clear();
        m->txtEntregaInicial->setText(QString::fromLatin1(c.from));
        m->txtEntregaFinal->setText(QString::fromLatin1(c.to));
        QueryCounter counter(m->cmdConsultar);
        click(m->cmdConsultar);
        if (*c.message) {
            EXPECT_EQ(boxes.texts(), Texts({c.message})) << c.from << " " << c.to;
            EXPECT_EQ(counter.queries, 0) << c.from << " " << c.to;
        } else {
            EXPECT_EQ(boxes.count(), 0) << c.from << " " << c.to;
            EXPECT_EQ(m->grdconsulta->rows() - 2, c.rows) << c.from << " " << c.to;
        }
    }
    // A two-digit year took its century.
    EXPECT_EQ(m->txtEntregaInicial->clipText(), QStringLiteral("032024"));
    EXPECT_EQ(m->shownQuery().monthTo, QStringLiteral("042024"));
}

TEST_F(Movement, TheEnterChecksOfThePeriodBoxesKeepTheFocusOnARefusal)
{
    openScreen();
    typePeriod(m->txtEntregaInicial, QStringLiteral("052024"));
    EXPECT_EQ(m->focusWidget(), m->txtEntregaFinal);
    typePeriod(m->txtEntregaFinal, QStringLiteral("042024"));
    EXPECT_EQ(boxes.texts(), Texts({"Período de comparação deve ser maior ao período de consulta."}));
    EXPECT_EQ(m->focusWidget(), m->txtEntregaFinal);
    boxes.clear();
    typePeriod(m->txtEntregaFinal, QStringLiteral("062024"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(m->focusWidget(), m->txtDocumentoInicial);
}

TEST_F(Movement, ThePeriodChooserLeavesTheBoxHoldingTheMonthAndYear)
{
    twoItems();
    openScreen();
    QStringList months;
    WhenShown<frmGridAll>([&months](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione um período a consultar"));
        months = Column(*d.grdconsulta, 0);
        DoubleClickCell(*d.grdconsulta, 2, 0);
    });
    m->txtEntregaInicial->setFocus();
    QTest::keyClick(m->txtEntregaInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(months, Texts({"2024/04", "2024/03", "2024/02"}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(m->txtEntregaInicial->clipText(), QStringLiteral("032024"));
    // Its check ran on the month and moved on.
    EXPECT_EQ(m->focusWidget(), m->txtEntregaFinal);
}

TEST_F(Movement, TheFirstClickOnFamiliaSortsEveryBodyRowDescending)
{
    twoItems();
    openScreen();
    click(m->cmdConsultar);
    FlexGrid& g = *m->grdconsulta;
    emit g.clicked(0, 0);
    EXPECT_EQ(column(g, 0).mid(1), Texts({"TINTAS", "ACO", "ACO", "", "", "", "", ""}));
    // A click on the second title row or on the description sorts nothing.
    const QStringList before = column(g, 1);
    emit g.clicked(1, 1);
    emit g.clicked(0, 8);
    EXPECT_EQ(column(g, 1), before);
    emit g.clicked(0, 1);
    EXPECT_EQ(column(g, 1).mid(1, 3), Texts({"", "", ""}));
}

TEST_F(Movement, TheReportPrintsTheQuerysFiltersAndOneLineARow)
{
    twoItems();
    openScreen();
    typeAndEnter(m->txtFamiliaFinal, QStringLiteral("ACO"));
    m->txtEntregaInicial->setText(QStringLiteral("032024"));
    click(m->chkDetalhe);
    click(m->cmdConsultar);
    m->txtEntregaInicial->setText(QStringLiteral("012024"));
    answerPrinter();
    click(m->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.5.9- Metalúrgica Horizonte")));
    // The period from column 42, the month through the mask: the query's, not the box's.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("MOVIMENTAÇÃO DE ESTOQUE POR PRODUTO/LOTE ")));
    ExpectLayout(lines, {{2, 42, "- PERÍODO DE: 3/2024 "},
                         {2, 133, "DATA :"},
                         {4, 1, QStringLiteral("FAM. DE MATERIAIS DE: ") + QString(10, u' ') +
                                QStringLiteral(" ATÉ ACO") + QString(10, u' ')},
                         {4, 55, "CÓDIGO DE ITEM DE: "},
                         {4, 118, "DOCUMENTO DE: "}});
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("FAMÍLIA    CÓDIGO DE ITEM   DESCRIÇÃO")));
    EXPECT_EQ(at(lines[7], 85, 12), QStringLiteral("MÊS/ANO LOTE"));
    ExpectLayout(lines, {{8, 1, "ACO"},
                         {8, 12, "AC-1"},
                         {8, 29, "Item AC-1"},
                         {8, 85, "C"},
                         {8, 87, "PC"}});
    ExpectLayout(lines, {{9, 85, "03/2024"},
                         {9, 93, "L1"},
                         {9, 109, "RQP"},
                         {9, 115, "S"},
                         {9, 117, RightAlign(QStringLiteral("-30,000"), 19)},
                         {9, 137, RightAlign(QStringLiteral("-30,000"), 19)}});

    click(m->chkDetalhe);  // unticked: the query runs again without lots
    m->txtEntregaInicial->setText(QString());
    click(m->cmdConsultar);
    answerPrinter();
    click(m->cmdImprimir);
    const QStringList& plain = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(plain[2].startsWith(QStringLiteral("MOVIMENTAÇÃO DE ESTOQUE POR PRODUTO ")));
    ExpectLayout(plain, {{2, 42, "- PERÍODO : TODOS "},
                         {7, 85, "MÊS/ANO     "}});
}

TEST_F(Movement, TheExportWritesBothTitleRowsWithoutTheHiddenLotColumn)
{
    twoItems();
    openScreen();
    click(m->cmdConsultar);
    const QString path = dir.filePath(QStringLiteral("movimento.txt"));
    frmTabExpGrid* dialog = openExport(m->cmdGeraArq, path);
    ASSERT_NE(dialog, nullptr);
    const std::optional<QString> exported = writtenText(dialog, path);
    ASSERT_TRUE(exported);
    const QString text = *exported;
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Fam")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("Saldo no Per")));
    EXPECT_FALSE(text.contains(QStringLiteral("Lote")));
    EXPECT_FALSE(text.contains(QStringLiteral("L1")));
}

TEST_F(Movement, TheMenuItemOpensTheScreen)
{
    ASSERT_TRUE(ScreenCatalogItems().contains(QStringLiteral("mnuGemQXMep")));
    std::unique_ptr<QWidget> opened(FindScreenFactory(QStringLiteral("mnuGemQXMep"))());
    EXPECT_EQ(opened->objectName(), QStringLiteral("frmGemQXMep"));
}

}  // namespace
