// "Material com Obsolescência" as the planner uses it on 15/03/2024: the day counts
// typed, "&Consultar" clicked, the grid read (the cut-off, the stock and date tests,
// the forecast and past consumption by the document boxes), the where-used list, the
// option boxes running the query again, the sorts, the printed pages and the file.
#include "InventoryFixture.h"
#include "inventory/ObsoleteMaterial.h"
#include "inventory/ui/frmGemQXObs.h"
#include "tests/support/ReportLayout.h"

#include <QGroupBox>

namespace {

// Drives the obsolete-stock form over a small seeded database, then checks the date and number
// rules behind it directly. SetUp inserts the rows and leaves an open form with 180 days typed but
// no query run, so a test picks its filters and boxes before it calls query(). From then on the
// tests read the grid, the message boxes and the printed lines. The form remembers whether a query
// has returned rows, and a click on an option box acts differently before and after that. The
// plain tests at the end pass the date in and need no form.
class Obsolete : public InventoryFixture {
protected:
    // The rows go in before the form opens, and the 180 is typed last. Tests that leave the
    // minimum alone therefore share one cut-off, 15/09/2023; changing the 180 shifts the expected
    // rows in several of them.
    void SetUp() override
    {
        InventoryFixture::SetUp();
        // Each item stands for one case: OBS-001 moved a day before the cut-off, OBS-002 on it,
        // OBS-003 is old but has no stock, OBS-004 and OBS-005 have no usable date, and OBS-006
        // and OBS-007 put a second family in the list.
        item("OBS-001", "AB", "DISCO DE CORTE 7 POL", "A");
        item("OBS-002", "AB", "DISCO DE DESBASTE", "A");
        item("OBS-003", "AB", "ESCOVA CIRCULAR", "A");
        item("OBS-004", "AB", "ESCOVA COPO", "A");
        item("OBS-005", "AB", "ESCOVA MANUAL", "A");
        item("OBS-006", "ABC", "LIXA GRAO 80", "B");
        item("OBS-007", "ABC", "ESCOVA DE ACO", "A");
        item("PRD-A", "FIX", "CONJUNTO A", "B", "A1");
        item("PRD-B", "FIX", "CONJUNTO B", "B");
        item("PRD-C", "FIX", "CONJUNTO C", "B");
        // The FILIAL row gives OBS-002 an old date in another unit. A query that forgot to filter
        // by unit would list the item.
        stock({"OBS-001|10|20230914", "OBS-002|10|20230915", "OBS-003|0|20200101", "OBS-004|5|00000000",
               "OBS-005|5| ", "OBS-006|3|20230101", "OBS-007|7.5|20220601", "FILIAL:OBS-002|10|20200101"});
        // The stock value is the sum of the three cost columns and is not multiplied by the
        // quantity: 100 + 20.5 + 0.125 = 120.625, shown as 120,63 for 10 pieces. Inside the span
        // the past consumption of OBS-006 is −10 − 2.5 = −12.5. Its forecast is 0.5 + 4 + 1 = 5.5
        // of one kind and 0.25 + 6 + 2 = 8.25 of the other. The 100s just outside the span and the
        // 50s in FILIAL would show at once if they were counted.
        db.exec(QStringLiteral(
            "INSERT INTO CSTACITM (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM, ACITM_VALOR_MAP_01, "
            " ACITM_VALOR_MOD_01, ACITM_VALOR_CIF_01) VALUES "
            " ('01', 'MATRIZ  ', 'OBS-001', 100, 20.5, 0.125), ('01', 'MATRIZ  ', 'OBS-002', 1, 0, 0),"
            " ('01', 'MATRIZ  ', 'OBS-003', 1, 0, 0), ('01', 'MATRIZ  ', 'OBS-004', 1, 0, 0),"
            " ('01', 'MATRIZ  ', 'OBS-005', 1, 0, 0), ('01', 'MATRIZ  ', 'OBS-006', 30, 0, 0),"
            " ('01', 'MATRIZ  ', 'OBS-007', 1234.5, 0, 0), ('01', 'FILIAL  ', 'OBS-002', 1, 0, 0);"
            // The span runs from 15/02 (left out) to 15/04/2024 (taken); forecasts have no lower date.
            "INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF, CONSUMOFUTP) VALUES "
            " ('01', 'MATRIZ  ', 'OBS-006', '20240215', 100, 0, 0),"
            " ('01', 'MATRIZ  ', 'OBS-006', '20240220', -10, 0, 0),"
            " ('01', 'MATRIZ  ', 'OBS-006', '20240301', -2.5, 0, 0),"
            " ('01', 'MATRIZ  ', 'OBS-006', '20240101', 0, 0.5, 0.25),"
            " ('01', 'MATRIZ  ', 'OBS-006', '20240320', 0, 4, 6),"
            " ('01', 'MATRIZ  ', 'OBS-006', '20240415', 0, 1, 2),"
            " ('01', 'MATRIZ  ', 'OBS-006', '20240416', 0, 100, 100),"
            " ('01', 'FILIAL  ', 'OBS-006', '20240320', 50, 50, 50)"));
        // OBS-006's current revision is 01: PRD-C and PRD-A use it; PRD-B uses revision 00,
        // and PRD-D is not registered in the unit.
        uses("PRD-A", "A1", "OBS-006", "01", "0020", "1.5", "PC");
        uses("PRD-B", "01", "OBS-006", "00", "0010", "9", "KG");
        // PRD-C is listed before PRD-A, against both the order of insertion and the order of the
        // codes, so the where-used test also proves the sorting.
        uses("PRD-C", "01", "OBS-006", "01", "0010", "0.25", "KG");
        uses("PRD-D", "01", "OBS-006", "01", "0005", "1", "KG");
        s = open<frmGemQXObs>();
        type(s->txtDiasLimiteMin, QStringLiteral("180"));
    }

    // Rows of ADMVESTR: "item|stock|last movement", in MATRIZ unless a unit comes first.
    void stock(std::initializer_list<const char*> rows)
    {
        // The quantity is placed in the statement unquoted, as a number. The date is quoted, so
        // "00000000" and a single blank reach the table as the text they are.
        for (const char* r : rows) {
            const auto [unit, v] = SplitUnitRow(r);
            db.exec(QStringLiteral("INSERT INTO ADMVESTR (EMPRESA, UNIDADE, CODIGO_ITEM, QTD_ESTOQUE_ITEM, "
                                   "DATA_ULT_MOV_ITEM) VALUES ('01', '%1', '%2', %3, '%4')")
                        .arg(unit, v[0], v[1], v[2]));
        }
    }

    void query() { click(s->cmdConsultar); }
    // The first data row is 1 in the plain list and 2 in the where-used list, which has two title
    // rows; pass 2 there or a title is read as an item.
    QStringList items(int fromRow = 1) const { return trimmedColumn(*s->grdconsulta, ObsoleteCol::Item, fromRow); }

    frmGemQXObs* s = nullptr;
};

TEST_F(Obsolete, ListsTheItemsWithStockWhoseLastMovementLiesBeforeTheCutOff)
{
    EXPECT_TRUE(
        s->windowTitle().startsWith(QStringLiteral("Material com Obsolescência - ANA (Metalúrgica Hor) - ")));
    // The consumption days are left at their default in this test; 30 days make the span of one
    // month back and one month ahead that the seeded consumption is built around.
    EXPECT_EQ(s->txtDiasLimiteMax->text(), QStringLiteral("30"));
    EXPECT_TRUE(s->chkOpcao[0]->isChecked());
    EXPECT_TRUE(s->chkOpcao[1]->isChecked());
    EXPECT_FALSE(s->chkDetalhe->isChecked());
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    // The third title is empty because the revision column has a use only in the where-used list;
    // here its width is zero.
    EXPECT_EQ(row(g, 0, ObsoleteCol::Shown),
              Texts({"Família", "Código do Item", "", "Descrição", "P", "U/M", "Qtd. Estoque", "Obsol.", "Ult. Mov.",
                     "Cons. Previsto", "Consumo", "Valor Estq."}));
    // Cut-off 15/09/2023 (180 days are six months): the 14th is listed with 183 days, the
    // 15th is not; no stock, "00000000" or a blank date never are.
    EXPECT_EQ(items(), Texts({"OBS-001", "OBS-006", "OBS-007"}));
    // The last six cells are hidden copies of the stock, days, date, forecast, consumption and
    // value. The date copy keeps the year first, so it orders by time, which 14/09/2023 as text
    // would not.
    EXPECT_EQ(row(g, 1, ObsoleteCol::Count),
              Texts({"AB", "OBS-001", "", "DISCO DE CORTE 7 POL", "A", "PC", "10,000", "183", "14/09/2023", "0,000",
                     "0,000", "120,63", "10,000", "183", "20230914", "0,000", "0,000", "120,63"}));
    // The past sum of −12,5 made positive; the forecast of both kinds from any date up
    // to the span's end.
    EXPECT_EQ(row(g, 2, ObsoleteCol::Count),
              Texts({"ABC", "OBS-006", "", "LIXA GRAO 80", "B", "PC", "3,000", "439", "01/01/2023", "13,750",
                     "12,500", "30,00", "3,000", "439", "20230101", "13,750", "12,500", "30,00"}));
    EXPECT_EQ(g.textMatrix(3, ObsoleteCol::Value), QStringLiteral("1.234,50"));
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.colWidth(ObsoleteCol::Revision), 0);
    for (int c = ObsoleteCol::StockKey; c < ObsoleteCol::Count; ++c)
        EXPECT_EQ(g.colWidth(c), 0) << c;
    EXPECT_EQ(g.cellAlignmentAt(1, ObsoleteCol::LastMovement), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.cellAlignmentAt(0, ObsoleteCol::Stock), FlexGrid::AlignRightCenter);
    EXPECT_FALSE(g.cellFontBoldAt(1, ObsoleteCol::Item));
    // The description fills the grid's width.
    int widths = 0;
    // Only the shown columns are added up; the hidden ones have no width.
    for (int c = 0; c < ObsoleteCol::Shown; ++c)
        widths += g.colWidth(c);
    EXPECT_EQ(widths, FlexGrid::pixelsToTwips(g.width()) - 400);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
    EXPECT_EQ(ends, 0);
}

// The first query matters: a box click runs the query again only once a query has returned rows.
TEST_F(Obsolete, TheDocumentBoxesChooseTheForecastAndAQueryThatReturnedRowsRunsAgain)
{
    query();
    struct Case {
        QCheckBox* box;
        const char* forecast;
    };
    // Each click runs the query again at once.
    const Case cases[] = {
        {s->chkOpcao[1], "5,500"},   // "Firmes" only
        {s->chkOpcao[1], "13,750"},  // both
        {s->chkOpcao[0], "8,250"},   // "Planejados" only
    };
    // The cases depend on their order, as each click toggles the box from the state the previous
    // case left. The two single kinds add up to the full forecast: 5.5 + 8.25 = 13.75.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forecast);
        click(c.box);
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(s->grdconsulta->textMatrix(2, ObsoleteCol::Forecast), QString::fromUtf8(c.forecast));
    }
    // Neither: the message, the focus on "Firmes", and "&Consultar" refuses.
    click(s->chkOpcao[1]);
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos uma opção deverá ser escolhida"}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(s->focusWidget(), s->chkOpcao[0]);
    EXPECT_FALSE(s->chkOpcao[1]->isChecked());
    query();
    // One message came from the click that cleared the last box and one from the refused query.
    EXPECT_EQ(boxes.count(), 2);
    // The refusals did not forget the earlier result, so ticking a box again runs the query at
    // once and raises no third message.
    click(s->chkOpcao[1]);
    EXPECT_EQ(s->grdconsulta->textMatrix(2, ObsoleteCol::Forecast), QStringLiteral("8,250"));

    // After "&Limpar" a click runs nothing.
    click(s->cmdLimpar);
    EXPECT_TRUE(s->chkOpcao[0]->isChecked());
    EXPECT_TRUE(s->chkOpcao[1]->isChecked());
    // The default minimum is 30, so the 180 typed by the fixture is gone after clearing.
    EXPECT_EQ(s->txtDiasLimiteMin->text(), QStringLiteral("30"));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaInicial);
    click(s->chkDetalhe);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(Obsolete, TheDayFieldsAreCheckedAtEnterAndRewrittenWhenLeft)
{
    struct Case {
        const char* typed;
        const char* message;  // none: valid
        const char* left;     // the text once the focus leaves
    };
    // Blank text has its own message; text that is no number, zero, a negative and a count that is
    // too large share the other. The rewriting on leaving is separate from the check: "-45,7" is
    // refused at Enter, yet becomes 46, because rounding down gives −46 and the sign is then
    // dropped.
    const Case cases[] = {
        {"", "Número de dias inválido, verifique e corrija", ""},
        {"   ", "Número de dias inválido, verifique e corrija", "   "},
        {"abc", "Número de dias inválido. Corrija e tente novamente.", "abc"},
        {"0", "Número de dias inválido. Corrija e tente novamente.", "0"},
        {"-45,7", "Número de dias inválido. Corrija e tente novamente.", "46"},
        {"36501", "Número de dias inválido. Corrija e tente novamente.", "36501"},
        {"45,7", nullptr, "45"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        boxes.clear();
        typeAndEnter(s->txtDiasLimiteMax, QString::fromUtf8(c.typed));
        if (c.message) {
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(s->focusWidget(), s->txtDiasLimiteMax);
        } else {
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
        }
        // Moving the focus away triggers the rewriting in the refused cases, where the field still
        // holds it. In the valid case Enter has already moved it on.
        s->txtDiasLimiteMin->setFocus();
        EXPECT_EQ(s->txtDiasLimiteMax->text(), QString::fromUtf8(c.left));
    }
    // A valid minimum moves to the consumption days; an empty one stops the query.
    typeAndEnter(s->txtDiasLimiteMin, QStringLiteral("200"));
    EXPECT_EQ(s->focusWidget(), s->txtDiasLimiteMax);
    type(s->txtDiasLimiteMin, QString());
    boxes.clear();
    // The field was emptied without Enter, so the message comes from the check the query makes for
    // itself.
    query();
    EXPECT_EQ(boxes.texts(), Texts({"Número de dias inválido, verifique e corrija"}));
    EXPECT_EQ(s->focusWidget(), s->txtDiasLimiteMin);
    EXPECT_FALSE(s->grdconsulta->isVisible());
}

TEST_F(Obsolete, TheWhereUsedListShowsTheProductsOfTheItemsCurrentRevision)
{
    click(s->chkDetalhe);  // no query yet: nothing runs
    EXPECT_FALSE(s->grdconsulta->isVisible());
    query();
    const FlexGrid& g = *s->grdconsulta;
    // One title row serves the items and a second one serves the products listed under them.
    EXPECT_EQ(g.fixedRows(), 2);
    EXPECT_EQ(row(g, 1, 8), Texts({"", "Código do Item", "Rv", "Descrição", "P", "U/M", "Qtd. Util.", "U/M Proj."}));
    // Each item is followed by its products and then by an empty row, even when it has no
    // products. PRD-B and PRD-D are left out.
    EXPECT_EQ(items(2), Texts({"OBS-001", "", "OBS-006", "PRD-C", "PRD-A", "", "OBS-007", ""}));
    EXPECT_EQ(row(g, 5, 8), Texts({"", "PRD-C", "01", "CONJUNTO C", "B", "PC", "0,250", "KG"}));
    EXPECT_EQ(row(g, 6, 8), Texts({"", "PRD-A", "A1", "CONJUNTO A", "B", "PC", "1,500", "PC"}));
    // The separator row is empty in the hidden columns too.
    EXPECT_EQ(row(g, 3, ObsoleteCol::Count), QStringList(ObsoleteCol::Count));
    EXPECT_TRUE(g.cellFontBoldAt(2, ObsoleteCol::Family));
    EXPECT_TRUE(g.cellFontBoldAt(2, ObsoleteCol::Item));
    EXPECT_FALSE(g.cellFontBoldAt(2, ObsoleteCol::Description));
    EXPECT_FALSE(g.cellFontBoldAt(5, ObsoleteCol::Item));
    EXPECT_GT(g.colWidth(ObsoleteCol::Revision), 0);
    EXPECT_EQ(g.row(), 2);
    // No title sorts in this list.
    ClickCell(*s->grdconsulta, 0, ObsoleteCol::Stock);
    // A sort by stock would have brought OBS-006, with 3 pieces, to the top and torn the products
    // from their items.
    EXPECT_EQ(items(2), Texts({"OBS-001", "", "OBS-006", "PRD-C", "PRD-A", "", "OBS-007", ""}));
    // Unticking the box runs the plain list again.
    click(s->chkDetalhe);
    EXPECT_EQ(s->grdconsulta->fixedRows(), 1);
    EXPECT_EQ(items(), Texts({"OBS-001", "OBS-006", "OBS-007"}));
}

TEST_F(Obsolete, TitleClicksSortTheNumbersAscendingAndTheTextsDescendingFirst)
{
    query();
    ClickCell(*s->grdconsulta, 0, ObsoleteCol::Stock);
    // The order is numeric: 3, 7.5, 10. Compared as text, "10,000" would come before "3,000".
    EXPECT_EQ(items(), Texts({"OBS-006", "OBS-007", "OBS-001"}));
    ClickCell(*s->grdconsulta, 0, ObsoleteCol::Stock);
    EXPECT_EQ(items(), Texts({"OBS-001", "OBS-007", "OBS-006"}));
    ClickCell(*s->grdconsulta, 0, ObsoleteCol::Description);
    EXPECT_EQ(items(), Texts({"OBS-006", "OBS-007", "OBS-001"}));
}

TEST_F(Obsolete, RowsThatAllFailTheTestShowSemMovimentoWithPrintAndExportOn)
{
    // The range holds just the four items that fail: one on the cut-off, one without stock and two
    // without a usable date. The database returns rows, but none is listed.
    type(s->txtProdutoInicial, QStringLiteral("OBS-002"));
    type(s->txtProdutoFinal, QStringLiteral("OBS-005"));
    query();
    EXPECT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem movimento"));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    // The title and the "Sem movimento" rows export.
    EXPECT_EQ(exportFrom(s->cmdGeraArq).size(), 2);

    // In the where-used list the report prints the header and an empty line.
    answerPrinter();
    // The click runs the query again although the list showed no item, since rows that fail the
    // tests still count as returned.
    click(s->chkDetalhe);
    EXPECT_EQ(s->grdconsulta->rows(), 3);
    EXPECT_EQ(s->grdconsulta->textMatrix(2, 0), QStringLiteral("Sem movimento"));
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_EQ(lines[8].trimmed(), QStringLiteral("CÓDIGO DE ITEM   RV DESCRIÇÃO") + QString(47, u' ') +
                                      QStringLiteral("P U/M") + QString(6, u' ') +
                                      QStringLiteral("QTD. UTILIZADA U/M PROJ."));
    EXPECT_FALSE(lines.join(QString()).contains(QStringLiteral("Sem movimento")));
    // The two title rows and the "Sem movimento" row are three: they export.
    boxes.clear();
    const QStringList exported = exportFrom(s->cmdGeraArq);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(exported.size(), 3);
}

TEST_F(Obsolete, TheReportPrintsTwoLinesPerItemAndOneLinePerProduct)
{
    answerPrinter(dir.filePath(QStringLiteral("obs.pdf")));
    // The box is ticked before the first query, so the list is built once, already with the
    // products.
    click(s->chkDetalhe);
    query();
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.8- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("MATERIAL COM OBSOLESCÊNCIA ")));
    // Each entry gives a line, a column and the text expected there. An item takes two lines, with
    // stock, days, date and value on the first and forecast and past consumption on the second.
    ExpectLayout(lines, {{4, 1, QStringLiteral("FAM. DE MATERIAIS DE: ") + QString(10, u' ') +
                                QStringLiteral(" ATÉ ZZZZZZZZZZ ")},
                         {4, 49, "CÓDIGO DE ITEM DE: "},
                         {4, 106, "OBSOLESCÊNCIA:     180 DIAS"},
                         {4, 134, "CONSUMO:      30 DIAS"},
                         {6, 98, "QTD. ESTOQUE"},
                         {6, 143, "VALOR ESTOQUE"},
                         {7, 76, "CONSUMO PREVISTO"},
                         {8, 99, "QTD. UTILIZADA"},
                         // OBS-001, its empty record, then OBS-006 with its two products.
                         {9, 12, "OBS-001"},
                         {9, 93, "           10,000"},
                         {9, 111, "    183"},
                         {9, 119, "14/09/2023"},
                         {9, 139, "           120,63"},
                         {10, 75, "            0,000"}});
    EXPECT_TRUE(lines[11].trimmed().isEmpty());
    ExpectLayout(lines, {{12, 12, "OBS-006"},
                         {13, 93, "           12,500"},
                         {14, 12, "PRD-C"},
                         {14, 29, "01"},
                         {14, 32, "CONJUNTO C"},
                         {14, 96, "            0,250"},
                         {14, 114, "KG"},
                         {15, 12, "PRD-A"}});
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("obs.pdf"))).size(), 0);
}

// ---- The dates and tests of the engine ----------------------------------------------

TEST(ObsoleteDates, ACountOfThirtiesIsCalendarMonthsAndAnyOtherIsDays)
{
    struct Case {
        QDate today;
        int consumption;
        int minimum;
        QDate start, end, cutOff;
    };
    // 180 is six thirties, so it goes back six months to 15/09/2023. 45 is no multiple of thirty,
    // so it is counted in days: 30/01/2024 back and 29/04/2024 ahead.
    const Case cases[] = {
        {QDate(2024, 3, 15), 30, 180, QDate(2024, 2, 15), QDate(2024, 4, 15), QDate(2023, 9, 15)},
        {QDate(2024, 3, 15), 45, 45, QDate(2024, 1, 30), QDate(2024, 4, 29), QDate(2024, 1, 30)},
        {QDate(2024, 3, 15), 60, 1, QDate(2024, 1, 15), QDate(2024, 5, 15), QDate(2024, 3, 14)},
        // A day the month lacks becomes its last.
        {QDate(2023, 5, 31), 90, 30, QDate(2023, 2, 28), QDate(2023, 8, 31), QDate(2023, 4, 30)},
        {QDate(2024, 5, 31), 90, 90, QDate(2024, 2, 29), QDate(2024, 8, 31), QDate(2024, 2, 29)},
    };
    for (const Case& c : cases) {
        ObsoleteFilters f;
        f.consumptionDays = c.consumption;
        f.minimumDays = c.minimum;
        // Today is a parameter, so the results do not depend on the machine's clock.
        const ObsoleteDates d = ObsoleteQueryDates(c.today, f);
        EXPECT_EQ(d.spanStart, c.start) << c.consumption;
        EXPECT_EQ(d.spanEnd, c.end) << c.consumption;
        EXPECT_EQ(d.cutOff, c.cutOff) << c.minimum;
    }
}

TEST(ObsoleteDates, OnlyARealDateBeforeTheCutOffPasses)
{
    const QDate cutOff(2023, 9, 15);
    struct Case {
        const char* stored;
        bool passes;
    };
    // Blanks around the date are ignored and the cut-off day itself fails. "20230230" has eight
    // digits but is no calendar day, and "2023-9-1" has eight characters that are not all digits,
    // so a test of length alone would not do.
    const Case cases[] = {
        {"20230914", true}, {" 20230914 ", true}, {"20230915", false}, {"20231001", false}, {"00000000", false},
        {"", false},        {" ", false},          {"20230230", false}, {"2023091", false},  {"2023-9-1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LastMovementBefore(QString::fromUtf8(c.stored), cutOff).has_value(), c.passes) << c.stored;
}

TEST(ObsoleteDates, ADayCountIsTheWholeNumberBelowTheTypedOneWithoutItsSign)
{
    // Rounding goes down before the sign is dropped, which is why 45,7 and −45,7 give different
    // counts. The point separates thousands, so "1.000" is a thousand.
    const std::pair<const char*, const char*> cases[] = {
        {"45,7", "45"}, {"-45,7", "46"}, {"30", "30"}, {"-30", "30"}, {"0,5", "0"}, {"1.000", "1000"},
    };
    for (const auto& [typed, whole] : cases)
        EXPECT_EQ(WholeDayCount(QString::fromUtf8(typed))->toText(), QString::fromUtf8(whole)) << typed;
    // Text that is no number gives no value, and the form leaves such text in the field as typed.
    EXPECT_FALSE(WholeDayCount(QStringLiteral("abc")));
}

}  // namespace
