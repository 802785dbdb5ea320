// "Ocupação nos ultimos 6 meses por Localização/Família" as the warehouse planner uses it
// on 31/08/2026: item I1 of 2 kg and no volume in family F1, item I2 of 0 kg and 0,5 m3;
// 10 of I1 in L1 (5 at the last checkpoint), 4 of I2 in L1 and 1 of I1 in L2. The
// month titles, the summaries and measures, the subtotals, the totals grid, the checks,
// the report and the file.
#include "InventoryFixture.h"
#include "common/Format.h"
#include "common/SessionValues.h"
#include "common/ui/CodeLookups.h"
#include "common/ui/GridRoutines.h"
#include "inventory/WarehouseOccupancy.h"
#include "inventory/ui/frmWmsQXLcp.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/TextFit.h"

#include <QGroupBox>
#include <QLabel>

namespace {

// Drives the warehouse occupancy form over two items and two locations whose weights and volumes
// can be worked out by hand. SetUp fixes the database's date, inserts the rows and opens the form
// without running a query. The tests then choose a summary and a measure, query, and compare the
// result grid with the separate totals grid below it, the printed pages and the exported file.
// Choosing an option runs the query again only after a first one, so the order of clicks and
// queries matters. The last tests check the month titles and the quantity texts without a form.
class Occupancy : public InventoryFixture {
protected:
    // With these rows the weight in L1 is 10 × 2 = 20 kg, falling to 5 × 2 = 10 at the last
    // checkpoint, and L2 holds 1 × 2 = 2 kg. The totals are therefore 22 and 12, the figures most
    // tests expect.
    void SetUp() override
    {
        InventoryFixture::SetUp();
        // The view is replaced so that the database itself reports the fixed date. The 31st is a
        // useful day, since several of the earlier months do not have one.
        db.exec(QStringLiteral(
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*, TO_DATE('20260831090000', 'YYYYMMDDHH24MISS') AS SYSDATE "
            " FROM GRLATABS_DADOS;"
            "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES ('F1        ', 'Ferragens');"
            "INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO, "
            " ALOCA_DESC_STATUS) VALUES ('01', 'MATRIZ  ', 'L1        ', 'Rua 1', 'PRATELEIRAS'),"
            " ('01', 'MATRIZ  ', 'L2        ', 'Rua 2', 'PRATELEIRAS')"));
        item("I1", "F1", "PARAFUSO", "A");
        item("I2", "F1", "CAIXA", "A");
        // Each item lacks one of the two measures, so a change of measure also changes which items
        // appear. The 100 pieces in L9 would add 200 kg to each total if a location without a
        // record were counted.
        db.exec(QStringLiteral(
            "UPDATE ENGAITCD SET AITCD_PESO = 2 WHERE AITCD_COD_ITEM = 'I1';"
            "UPDATE ENGAITCD SET AITCD_VOLUME = 0.5 WHERE AITCD_COD_ITEM = 'I2';"
            "INSERT INTO VIEWQXLOCITEM (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, MOVIMENTO180D, MOVIMENTO150D,"
            " MOVIMENTO120D, MOVIMENTO90D, MOVIMENTO60D, MOVIMENTO30D, MOVIMENTO0D) VALUES "
            " ('01', 'MATRIZ  ', 'L1', 'I1', 10, 10, 10, 10, 10, 10, 5),"
            " ('01', 'MATRIZ  ', 'L1', 'I2', 4, 4, 4, 4, 4, 4, 4),"
            " ('01', 'MATRIZ  ', 'L2', 'I1', 1, 1, 1, 1, 1, 1, 1),"
            // A location missing from the table counts nowhere.
            " ('01', 'MATRIZ  ', 'L9', 'I1', 100, 100, 100, 100, 100, 100, 100)"));
        s = open<frmWmsQXLcp>();
    }

    void query() { click(s->cmdConsultar); }
    // Reads the seven month cells of a row, oldest first, and works for both grids because they
    // share the column layout.
    QStringList months(const FlexGrid& g, int r) const
    {
        QStringList cells;
        for (int c = OccupancyCol::Month; c < OccupancyCol::Description; ++c)
            cells << g.textMatrix(r, c);
        return cells;
    }

    frmWmsQXLcp* s = nullptr;
};

// Builds the expected month cells. Six repeats plus a last text describe a quantity that changes
// only at the latest checkpoint; without the last text the count alone sets the length.
QStringList Repeat(const char* text, int times, const char* last = nullptr)
{
    QStringList out;
    for (int i = 0; i < times; ++i)
        out << QString::fromUtf8(text);
    if (last)
        out << QString::fromUtf8(last);
    return out;
}

TEST_F(Occupancy, ByItemAndWeightTheMonthsRunBackSixMonthsAndTheTotalsMatch)
{
    EXPECT_TRUE(s->windowTitle().startsWith(
        QStringLiteral("Ocupação nos ultimos 6 meses por Localização/Família - ANA (Metalúrgica Hor) - ")));
    EXPECT_TRUE(s->optResumo[OccupancySummary::Item]->isChecked());
    EXPECT_TRUE(s->optQuantidade[OccupancyMeasure::Weight]->isChecked());
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    EXPECT_EQ(months(g, 0), Texts({"Fevereiro/2026", "Março/2026", "Abril/2026", "Maio/2026", "Junho/2026",
                                   "Julho/2026", "Agosto/2026"}));
    EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Código do Item"));
    // I2 weighs nothing: not listed.
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("I1"));
    // I1 is added up over both locations: 20 + 2 = 22, then 10 + 2 = 12.
    EXPECT_EQ(months(g, 1), Repeat("22,000", 6, "12,000"));
    EXPECT_EQ(g.textMatrix(1, OccupancyCol::Description), QStringLiteral("PARAFUSO"));
    // Each month has a hidden partner column with its sort key. Here the key equals the shown text
    // because 22,000 has no thousands separator to remove.
    EXPECT_EQ(g.textMatrix(1, OccupancyCol::Month + OccupancyCol::KeyOffset), QStringLiteral("22,000"));
    EXPECT_EQ(g.colWidth(OccupancyCol::Month + OccupancyCol::KeyOffset), 0);
    // The totals sit in a grid of their own, with titles in row 0 and figures in row 1, so sorting
    // the rows above cannot move them.
    const FlexGrid& t = *s->grdconsultaT;
    EXPECT_TRUE(t.isVisible());
    EXPECT_EQ(t.textMatrix(0, 0), QStringLiteral("Total (kg)"));
    EXPECT_EQ(months(t, 0), months(g, 0));
    EXPECT_EQ(months(t, 1), Repeat("22,000", 6, "12,000"));
    for (int c = 0; c < 9; ++c)
        EXPECT_GE(t.colWidth(c), g.colWidth(c)) << c;
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
}

// Grand totals wider than any row's value: their columns widen in both grids, so every
// total stands under its month and reads whole.
TEST_F(Occupancy, TotalsWiderThanTheRowsStayUnderTheirMonths)
{
    item("I3", "F1", "CHAPA", "A");
    item("I4", "F1", "BARRA", "A");
    // Each new item weighs 300 × 2 = 600 kg, so the totals become 22 + 1200 = 1.222,000 and 12 +
    // 1200 = 1.212,000. The thousands separator makes them longer than the text of any single row.
    db.exec(QStringLiteral(
        "UPDATE ENGAITCD SET AITCD_PESO = 2 WHERE AITCD_COD_ITEM IN ('I3', 'I4');"
        "INSERT INTO VIEWQXLOCITEM (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, MOVIMENTO180D, MOVIMENTO150D,"
        " MOVIMENTO120D, MOVIMENTO90D, MOVIMENTO60D, MOVIMENTO30D, MOVIMENTO0D) VALUES "
        " ('01', 'MATRIZ  ', 'L2', 'I3', 300, 300, 300, 300, 300, 300, 300),"
        " ('01', 'MATRIZ  ', 'L1', 'I4', 300, 300, 300, 300, 300, 300, 300)"));
    query();
    const FlexGrid& t = *s->grdconsultaT;
    EXPECT_EQ(months(t, 1), Repeat("1.222,000", 6, "1.212,000"));
    // The two grids are separate widgets, so a column widened in only one of them would put a
    // total under the wrong month.
    const QList<CutText> off = FindMisalignedColumns(s->grdconsulta, s->grdconsultaT);
    EXPECT_TRUE(off.isEmpty()) << DescribeCutTexts(QStringLiteral("grdconsultaT"), off).toStdString();
    const QList<CutText> cut = FindCutTexts(s->grdconsultaT);
    EXPECT_TRUE(cut.isEmpty()) << DescribeCutTexts(QStringLiteral("grdconsultaT"), cut).toStdString();
    // Equal widths are required here, where the other test accepts a totals column that is wider.
    for (int c = 0; c < 9; ++c)
        EXPECT_EQ(t.colWidth(c), s->grdconsulta->colWidth(c)) << c;
}

TEST_F(Occupancy, ByLocationAndFamilyEachLocationHasItsBoldSubtotalAndAnEmptyRowBetween)
{
    query();
    click(s->optResumo[OccupancySummary::LocationFamily]);  // runs again at once
    const FlexGrid& g = *s->grdconsulta;
    // The six rows are the titles, the L1 family and its subtotal, an empty row, and the L2 family
    // and its subtotal. No empty row follows the last location.
    ASSERT_EQ(g.rows(), 6);
    EXPECT_EQ(row(g, 0, 2), Texts({"Localização", "Família"}));
    EXPECT_EQ(row(g, 1, 2), Texts({"L1", "F1"}));
    EXPECT_EQ(months(g, 1), Repeat("20,000", 6, "10,000"));
    EXPECT_EQ(g.textMatrix(1, OccupancyCol::Description), QStringLiteral("Ferragens"));
    EXPECT_EQ(row(g, 2, 2), Texts({"L1", ""}));
    EXPECT_EQ(months(g, 2), Repeat("20,000", 6, "10,000"));
    // A subtotal row carries the name of the location, while the family rows above it carry the
    // name of the family.
    EXPECT_EQ(g.textMatrix(2, OccupancyCol::Description), QStringLiteral("Rua 1"));
    EXPECT_TRUE(g.cellFontBoldAt(2, OccupancyCol::Key));
    EXPECT_TRUE(g.cellFontBoldAt(2, OccupancyCol::Month));
    EXPECT_FALSE(g.cellFontBoldAt(1, OccupancyCol::Key));
    EXPECT_EQ(row(g, 3, OccupancyCol::Count), QStringList(OccupancyCol::Count));
    EXPECT_EQ(row(g, 4, 2), Texts({"L2", "F1"}));
    EXPECT_EQ(months(g, 4), Repeat("2,000", 7));
    EXPECT_EQ(row(g, 5, 2), Texts({"L2", ""}));
    EXPECT_TRUE(g.cellFontBoldAt(5, OccupancyCol::Key));
    // The subtotal rows are not added in again: 20 + 2 stays 22.
    EXPECT_EQ(months(*s->grdconsultaT, 1), Repeat("22,000", 6, "12,000"));
    // No title sorting in this summary.
    ClickCell(*s->grdconsulta, 0, OccupancyCol::Month);
    // Sorting would separate the families from their subtotals, so a click on a title must leave
    // the rows as they are.
    EXPECT_EQ(row(g, 1, 2), Texts({"L1", "F1"}));
}

TEST_F(Occupancy, AFullGridKeepsItsRowsPrintableWithTheTotalsOfTheRowsKept)
{
    // No query has run yet, so this click only chooses the summary; the limit set next is in place
    // before the first rows arrive.
    click(s->optResumo[OccupancySummary::LocationFamily]);
    s->grdconsulta->setMaxCells(2 * OccupancyCol::Count);  // the titles and one row
    QStringList shown;
    QStringList buttonsDuringBox;
    // The handler runs while the message is up, the only moment at which the state of the buttons
    // at that point can be seen. It then gives the default answer so that the query can finish.
    MsgBoxSeam::install([&](const ShownBox& box) {
        shown << box.text;
        buttonsDuringBox = enabledButtons(s);
        return DefaultAnswer(box);
    });
    query();
    // The handler refers to local variables of this test, so it has to be removed before they go
    // out of scope.
    MsgBoxSeam::install({});
    EXPECT_EQ(shown, QStringList{kGridFullNarrowSearch});
    // The output buttons are on before the message.
    EXPECT_TRUE(buttonsDuringBox.contains(QStringLiteral("cmdImprimir")));
    EXPECT_TRUE(buttonsDuringBox.contains(QStringLiteral("cmdGeraArq")));
    // L1 cut short: its family row stays, without the location's subtotal row.
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(row(g, 1, 2), Texts({"L1", "F1"}));
    EXPECT_FALSE(g.cellFontBoldAt(1, OccupancyCol::Key));
    // The totals are those of the row kept, not of the whole range (22,000 and 12,000).
    EXPECT_TRUE(s->grdconsultaT->isVisible());
    // Only the L1 family row fits, so the total is its own 20 and 10; the 2 kg in L2 are not in
    // it.
    EXPECT_EQ(months(*s->grdconsultaT, 1), Repeat("20,000", 6, "10,000"));
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(Occupancy, ByLocationAndVolumeOnlyTheBoxesCount)
{
    query();
    // A result is already shown, so this click and the next each run the query again. The final
    // state is what the checks below read.
    click(s->optQuantidade[OccupancyMeasure::Volume]);
    click(s->optResumo[OccupancySummary::Location]);
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.rows(), 2);
    EXPECT_EQ(g.textMatrix(1, 0), QStringLiteral("L1"));
    // Only I2 has a volume: 4 × 0.5 = 2 in each month, as its quantity never changes. L2 holds
    // nothing but I1 and so drops out of the list.
    EXPECT_EQ(months(g, 1), Repeat("2,000", 7));
    EXPECT_EQ(g.textMatrix(1, OccupancyCol::Description), QStringLiteral("Rua 1"));
    EXPECT_EQ(s->grdconsultaT->textMatrix(0, 0), QStringLiteral("Total (m3)"));
}

TEST_F(Occupancy, NoMatchSaysSoAndHidesTheGrids)
{
    // The first query fills and shows the grids, so the checks below prove that they are hidden
    // again and not merely still hidden.
    query();
    // The family range now starts after F1, the only family with stock.
    type(s->txtFamiliaInicial, QStringLiteral("G"));
    query();
    EXPECT_EQ(boxes.texts(), Texts({"Não existe informação para os parâmetros informados."}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->grdconsultaT->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    EXPECT_TRUE(s->cmdConsultar->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->txtLocalInicial);
}

TEST_F(Occupancy, EachPairHasItsMessageAndFocus)
{
    struct Case {
        QLineEdit* from;
        QLineEdit* to;
        const char* message;
        QLineEdit* focus;
    };
    // The focus does not follow one rule: a reversed location range returns to its first field,
    // the other three pairs go to their last.
    const Case cases[] = {
        {s->txtLocalInicial, s->txtLocalFinal, "Localização inicial deve ser menor ou igual a final.",
         s->txtLocalInicial},
        {s->txtGLocalInicial, s->txtGLocalFinal,
         "O Código do Grupo de Localização inicial deverá ser menor ou igual a final. Verifique e corrija",
         s->txtGLocalFinal},
        {s->txtFamiliaInicial, s->txtFamiliaFinal,
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", s->txtFamiliaFinal},
        {s->txtProcedenciaInicial, s->txtProcedenciaFinal,
         "A Procedência do Item inicial deverá ser menor ou igual a final. Verifique e corrija",
         s->txtProcedenciaFinal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // Clearing first removes the reversed range of the previous case, so one pair is wrong at
        // a time and exactly one message is due.
        click(s->cmdLimpar);
        boxes.clear();
        type(c.from, QStringLiteral("B"));
        type(c.to, QStringLiteral("A"));
        query();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(s->focusWidget(), c.focus);
    }
}

TEST_F(Occupancy, TheReportFollowsTheShownResultNotAnOptionWhoseQueryWasRefused)
{
    answerPrinter();
    query();
    // The family range is refused: the item list stays, though the option now says
    // location and item.
    type(s->txtFamiliaInicial, QStringLiteral("Z"));
    type(s->txtFamiliaFinal, QStringLiteral("A"));
    // The click tries to run the query again, and the reversed family range stops it. The option
    // stays changed while the grid keeps the old result, so the report has to remember which
    // summary was actually shown.
    click(s->optResumo[OccupancySummary::LocationItem]);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QStringLiteral("I1"));
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("OCUPAÇÃO EM PESO (kg) NOS ULTIMOS 6 MESES - RESUMO POR : CÓDIGO "
                                                   "DE ITEM")));
    ExpectLayout(lines, {{4, 1, "LOCALIZAÇÃO          DE: "},
                         {4, 54, "GRUPO DE LOCALIZAÇÃO DE: "},
                         {5, 54, "PROCEDÊNCIA          DE: "}});
    // The titles stand right-aligned in fields of 18 characters from column 30 on, like the
    // figures below them. The seventh month therefore starts at 30 + 6 × 18 = 138.
    EXPECT_EQ(lines[7], PadRight(QStringLiteral("CÓDIGO DO ITEM"), 29) +
                            QStringLiteral("    FEVEREIRO/2026        MARÇO/2026        ABRIL/2026         "
                                           "MAIO/2026        JUNHO/2026        JULHO/2026       AGOSTO/2026"));
    // The item's record, no location line, then the grand total.
    ExpectLayout(lines, {{8, 1, "I1"},
                         {8, 30, "            22,000"},
                         {8, 138, "            12,000"},
                         {9, 11, "PARAFUSO"}});
    EXPECT_TRUE(lines[10].trimmed().isEmpty());
    ExpectLayout(lines, {{11, 1, "TOTAL GERAL (kg)"},
                         {11, 138, "            12,000"}});
}

TEST_F(Occupancy, AReportAcrossPagesPrintsOneLocationLinePerLocation)
{
    // Forty items in L1 and in L2, by location and item.
    QString rows;
    // The codes are padded to two digits, X00 to X39. The item records are made at once, while the
    // updates that need them are gathered and run together after the loop.
    for (int i = 0; i < 40; ++i) {
        const QString code = QStringLiteral("X%1").arg(i, 2, 10, QLatin1Char('0'));
        item(code.toLatin1().constData(), "F1", "PECA", "A");
        rows += QStringLiteral("UPDATE ENGAITCD SET AITCD_PESO = 1 WHERE AITCD_COD_ITEM = '%1';"
                               "INSERT INTO VIEWQXLOCITEM (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, MOVIMENTO0D) "
                               "VALUES ('01', 'MATRIZ  ', 'L1', '%1', 1), ('01', 'MATRIZ  ', 'L2', '%1', 2);")
                    .arg(code);
    }
    db.exec(rows);
    click(s->optResumo[OccupancySummary::LocationItem]);
    query();
    answerPrinter();
    click(s->cmdImprimir);
    // The checks below index the second page, so the test must stop here if everything fitted on
    // one.
    ASSERT_GE(PrintSeam::pages().size(), 2);
    int locationLines = 0, totalLines = 0;
    for (const auto& page : PrintSeam::pages())
        for (const QString& line : page.lines) {
            // The location line is recognised by code and name together, so the subtotal lines,
            // which begin with "TOTAL EM", are not counted with it.
            if (line.startsWith(QStringLiteral("L1 Rua 1")) || line.startsWith(QStringLiteral("L2 Rua 2")))
                ++locationLines;
            if (line.startsWith(QStringLiteral("TOTAL EM L")))
                ++totalLines;
        }
    // One line per location means that neither a new item nor a new page repeats it.
    EXPECT_EQ(locationLines, 2);
    EXPECT_EQ(totalLines, 2);
    // The second page goes on with item records right after its header.
    EXPECT_FALSE(PrintSeam::pages()[1].lines[8].trimmed().isEmpty());
}

TEST_F(Occupancy, TheExportWritesTheResultTwoBlanksAndTheTotals)
{
    query();
    const QString path = dir.filePath(QStringLiteral("ocupacao.txt"));
    frmTabExpGrid* dialog = openExport(s->cmdGeraArq, path);
    ASSERT_TRUE(dialog);
    const std::optional<QString> exported = writtenText(dialog, path);
    ASSERT_TRUE(exported);
    const QStringList lines = exported->split(QStringLiteral("\r\n"));
    // The checks below read the lines up to index 4; a shorter file ends the test here instead of
    // reading past the list.
    ASSERT_GE(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("C")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("I1")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("PARAFUSO")));
    // The hidden sort keys must stay out of the file. If they were written, the first month's
    // 22,000 would turn up again after the last month's 12,000.
    EXPECT_FALSE(lines[1].contains(QStringLiteral("22,000    22,000    22,000    22,000    22,000    22,000    "
                                                  "12,000    22,000")));
    // A line of two blanks separates the result from the titles and figures of the totals grid.
    EXPECT_EQ(lines[2], QStringLiteral("  "));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Total (kg)")));
    EXPECT_TRUE(lines[4].contains(QStringLiteral("12,000")));
    EXPECT_TRUE(s->isEnabled());
}

TEST_F(Occupancy, OptionsMoveTheFocusBeforeAQueryAndShowTheMeasureAndSummaryInTheirHints)
{
    // Before a first query an option only moves the focus on to the query button; no grid appears.
    click(s->optResumo[OccupancySummary::Location]);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    click(s->optQuantidade[OccupancyMeasure::Volume]);
    // Focus alone changes the hint without choosing the option. The text joins the summary in
    // focus with the measure that is checked, volume.
    s->optResumo[OccupancySummary::LocationFamily]->setFocus();
    EXPECT_EQ(s->lblComentario->text(),
              QStringLiteral("Ocupação em volume (m3) nos ultimos 6 meses resumida por Localização/Família."));
    // Area has the focus but is not checked, so the hint still speaks of volume.
    s->optQuantidade[OccupancyMeasure::Area]->setFocus();
    EXPECT_EQ(s->lblComentario->text(), QStringLiteral("Ocupação em volume (m3) nos ultimos 6 meses"));

    // "&Limpar" after a query puts the options back without running one.
    query();
    EXPECT_TRUE(s->grdconsulta->isVisible());
    click(s->cmdLimpar);
    // Putting the options back must not count as a choice by the user, or the query would run
    // again and the grid would reappear.
    EXPECT_TRUE(s->optResumo[OccupancySummary::Item]->isChecked());
    EXPECT_TRUE(s->optQuantidade[OccupancyMeasure::Weight]->isChecked());
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->grdconsultaT->isVisible());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(s->focusWidget(), s->txtLocalInicial);
    EXPECT_EQ(boxes.count(), 0);

    // While a query runs the location boxes do not take the focus.
    s->cmdConsultar->setEnabled(false);
    s->txtGLocalInicial->setFocus();
    s->txtLocalFinal->setFocus();
    // The focus ends on the form itself and not in either location box.
    EXPECT_EQ(s->focusWidget(), s);
    s->cmdConsultar->setEnabled(true);
}

TEST_F(Occupancy, OnlyTheSimpleSummariesSortAndOneToggleServesEveryColumn)
{
    click(s->optResumo[OccupancySummary::Location]);
    query();
    // Reads the grid anew at each call, so every check sees the order left by the click before it.
    const auto keys = [this] { return trimmedColumn(*s->grdconsulta, OccupancyCol::Key); };
    EXPECT_EQ(keys(), Texts({"L1", "L2"}));
    ClickCell(*s->grdconsulta, 0, OccupancyCol::Key);  // text, descending first
    EXPECT_EQ(keys(), Texts({"L2", "L1"}));
    ClickCell(*s->grdconsulta, 0, OccupancyCol::Key2);  // never column 1
    EXPECT_EQ(keys(), Texts({"L2", "L1"}));
    ClickCell(*s->grdconsulta, 0, OccupancyCol::Month);  // the toggle is on: descending
    // The first click set the direction and the ignored one left it alone, so this column starts
    // descending: L1 with 20 before L2 with 2.
    EXPECT_EQ(keys(), Texts({"L1", "L2"}));
    ClickCell(*s->grdconsulta, 0, OccupancyCol::Month + 6);  // ascending
    // The direction has turned again, and the comparison is numeric: 2 comes before 10, though
    // "10,000" precedes "2,000" as text.
    EXPECT_EQ(keys(), Texts({"L2", "L1"}));
    ClickCell(*s->grdconsulta, 1, OccupancyCol::Key);  // a data row sorts nothing
    EXPECT_EQ(keys(), Texts({"L2", "L1"}));
}

// The names of the locations a summary shows come in one read of the range's
// locations, each as the single lookup gives it, not in one round trip per location.
TEST_F(Occupancy, TheLocationNamesComeInOneReadAsTheSingleLookupGivesThem)
{
    // The new rows test the limits of the read: L3 has blanks around its name, L5 lies outside the
    // range, and FILIAL has its own L2 under another name.
    db.exec(QStringLiteral("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO, "
                           " ALOCA_DESC_STATUS) VALUES ('01', 'MATRIZ  ', 'L3', ' Rua 3  ', 'MEZANINO'),"
                           " ('01', 'MATRIZ  ', 'L5', 'Rua 5', 'MEZANINO'), ('01', 'FILIAL  ', 'L2', 'Outra', 'MEZANINO')"));
    OccupancyFilters f;
    // The limits are padded to the full width of the stored code, while the names come back under
    // trimmed codes.
    f.location = {QStringLiteral("L2        "), QStringLiteral("L3        ")};
    const QHash<QString, QString> names =
        ReadOccupancyLocationNames(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), f);
    // The order of a QHash is unspecified, so the keys are sorted before they are compared.
    QStringList keys = names.keys();
    keys.sort();
    EXPECT_EQ(keys, Texts({"L2", "L3"}));
    for (const QString& location : keys)
        EXPECT_EQ(names.value(location), GetLocationDescription(QStringLiteral("01"), QStringLiteral("MATRIZ  "), location))
            << qPrintable(location);
    // The code is trimmed but the name is not; its blanks are kept just as the single lookup
    // returns them.
    EXPECT_EQ(names.value(QStringLiteral("L3")), QStringLiteral(" Rua 3  "));

    QStringList sent;
    // Recording starts only now, so the single lookups made above for comparison are not among the
    // statements checked at the end.
    StatementSeam::install([&](const QString& sql) { sent << sql; });
    click(s->optResumo[OccupancySummary::Location]);
    query();
    StatementSeam::install({});
    const FlexGrid& g = *s->grdconsulta;
    // L3 and L5 have names but no stock, so only L1 and L2 are listed below the titles.
    ASSERT_EQ(g.rows(), 3);
    EXPECT_EQ(g.textMatrix(1, OccupancyCol::Description), QStringLiteral("Rua 1"));
    EXPECT_EQ(g.textMatrix(2, OccupancyCol::Description), QStringLiteral("Rua 2"));
    EXPECT_EQ(sent.filter(QStringLiteral("SELECT ALOCA_DESCRICAO FROM GRLALOCA")), QStringList());
}

TEST(OccupancyTitles, MonthsCountBackInCalendarMonths)
{
    // Six calendar months before 31/08 is the end of February. Counting 180 days back would land
    // on 4 March, so March would appear twice and February not at all.
    EXPECT_EQ(OccupancyMonthTitles(QDate(2026, 8, 31)),
              Texts({"Fevereiro/2026", "Março/2026", "Abril/2026", "Maio/2026", "Junho/2026", "Julho/2026",
                     "Agosto/2026"}));
    // Going back past January also has to change the year, and September has no 31st.
    EXPECT_EQ(OccupancyMonthTitles(QDate(2026, 3, 31)).first(), QStringLiteral("Setembro/2025"));
}

TEST(OccupancyQuantities, TheSortKeyIsTheShownTextWithoutItsThousandsSeparators)
{
    // The values cover the edges of a text with three decimals: amounts around half of the last
    // decimal, negatives, and 999.9996, whose nearest value is 1.000,000 and so gains a separator
    // that 999 does not have.
    for (const char* value : {"0", "0.0004", "0.0005", "12.5", "999.9996", "1234567.891", "-1234.5", "-0.25",
                              "123456789012.3456"}) {
        const Decimal d = *Decimal::fromCText(QString::fromLatin1(value));
        QString appended;
        AppendOccupancyQuantity(appended, d);
        // Both functions append to the same string, so the length after the first call marks where
        // the shown text ends and the key begins.
        const qsizetype shownEnd = appended.size();
        AppendOccupancyQuantityKey(appended, d);
        EXPECT_EQ(appended.left(shownEnd), OccupancyQuantity(d)) << value;
        // The key written directly from the number must equal the one derived from the shown text.
        // If the two ways differed, a column could sort by something other than what it shows.
        EXPECT_EQ(appended.mid(shownEnd), OccupancyQuantityKey(OccupancyQuantity(d))) << value;
    }
}

}  // namespace
