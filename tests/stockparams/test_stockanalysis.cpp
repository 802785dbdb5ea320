// "Analise de Parâmetros de Estoque" as the planner uses it: the base date and ranges
// typed, "&Consultar" clicked, the grid read with its family rows, colours and last
// orders; the window, the document boxes and the checks; the editor opened for an item;
// the printed pages and the exported file.
#include "app/ui/ScreenCatalog.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/frmGemQXAnP.h"
#include "stockparams/ui/frmGemQXItemParam.h"
#include "test_stockanalysis_fixture.h"
#include "tests/support/ReportLayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Shared ground for the tests below. SetUp writes the analysis rows and then opens the screen, and
// a test drives it as a user would: typeBaseDate enters the date, query adds the click on
// "&Consultar", and the expectations read the grid, the message boxes and the focus. With the
// usual base date the grid has its titles in row 0, FIXADORES in row 1 with its items in rows 2 to
// 4, a separator in row 5, ROLAMENTO in row 6 and ROL-001 in row 7. The fixed row numbers used
// throughout rest on that order.
class Analysis : public StockQueryFixture {
protected:
    void SetUp() override
    {
        StockQueryFixture::SetUp();
        analysisRows();
        s = open<frmGemQXAnP>();
    }

    // Goes through the keyboard and not setText, so the mask and the handling of Enter take part.
    // The box is focused and emptied first, since leftover digits would mix with the typed ones,
    // and the events are processed so that whatever Enter queued is done before the caller goes
    // on.
    void typeBaseDate(const QString& digits)
    {
        s->txtEntregaFinal->setFocus();
        s->txtEntregaFinal->clear();
        QTest::keyClicks(s->txtEntregaFinal, digits);
        QTest::keyClick(s->txtEntregaFinal, Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // The default date is a month's last day, which matters to the window: one calendar month back
    // falls on the last day of a shorter month.
    void query(const QString& baseDate = QStringLiteral("31032024"))
    {
        typeBaseDate(baseDate);
        click(s->cmdConsultar);
    }
    // The warning colour sits on the available stock cell, although it is decided by that stock
    // less the reserved consumption.
    QColor stockColour(int row) const { return s->grdconsulta->cellBackColorAt(row, AnalysisCol::Available); }

    frmGemQXAnP* s = nullptr;
};

// Red is below the minimum, yellow at or under the reorder point, cyan above the maximum. Red wins
// over yellow: PAR-002 is yellow with 21 left, so 15 is under its reorder point too, yet it shows
// red because its minimum is 20.
const QColor kRed(255, 0, 0), kYellow(255, 255, 0), kCyan(0, 255, 255);

TEST_F(Analysis, ListsEachFamilysItemsWithTheirStockColouredAgainstTheirLimits)
{
    EXPECT_TRUE(
        s->windowTitle().startsWith(QStringLiteral("Analise de Parâmetros de Estoque - ANA (Metalúrgica Hor) - ")));
    // Printing and exporting stay off until a query has put items in the grid.
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    EXPECT_EQ(trimmedColumn(g, AnalysisCol::Item),
              Texts({"FIXADORES", "PAR-001", "PAR-002", "PAR-003", "", "ROLAMENTO", "ROL-001"}));
    // A family row uses two of the sixteen cells: the code in the first and the description in the
    // last, the same columns that hold an item's code and description.
    EXPECT_EQ(row(g, 1, 16), Texts({"FIXADORES", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                    "Parafusos e porcas"}));
    EXPECT_TRUE(g.cellFontBoldAt(1, 0));
    EXPECT_TRUE(g.cellFontBoldAt(1, 15));
    EXPECT_EQ(row(g, 2, 16), Texts({"PAR-001", "C", "PC", "15", "100,000", "10,000", "0,000", "42,500", "10,000",
                                    "1.234,500", "5.000,000", "12,000", "24,000", "12,000", "OP - 20/03/2024",
                                    "PARAFUSO SEXTAVADO M8 X 20"}));
    // A made item's lead time is its manufacturing cycle.
    EXPECT_EQ(g.textMatrix(4, AnalysisCol::LeadTime), QStringLiteral("10"));
    // Two orders on the same day: always the same one.
    EXPECT_EQ(g.textMatrix(4, AnalysisCol::LastOrder), QStringLiteral("OC - 10/03/2024"));
    // No order up to the base date, right after an item with one.
    EXPECT_EQ(g.textMatrix(3, AnalysisCol::LastOrder), QStringLiteral(" "));
    // The separator is a real grid row, so it counts in row numbers, in the export and on the
    // printed page.
    EXPECT_EQ(row(g, 5, 16), QStringList(16, QString()));

    // Stock less reserved consumption: 100 at or under the reorder point, 25 − 10 below
    // the minimum, 5 above the maximum, 20 within the limits.
    EXPECT_EQ(stockColour(2), kYellow);
    EXPECT_EQ(stockColour(3), kRed);
    EXPECT_EQ(stockColour(4), kCyan);
    EXPECT_EQ(stockColour(7), FlexGrid::backColor());
    EXPECT_EQ(g.cellBackColorAt(2, AnalysisCol::Receipts), FlexGrid::backColor());
    // The titles are the colours' legend.
    EXPECT_EQ(g.cellBackColorAt(0, AnalysisCol::Minimum), kRed);
    EXPECT_EQ(g.cellBackColorAt(0, AnalysisCol::ReorderPoint), kYellow);
    EXPECT_EQ(g.cellBackColorAt(0, AnalysisCol::Maximum), kCyan);

    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(s->focusWidget(), s->grdconsulta);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    EXPECT_TRUE(s->cmdConsultar->isEnabled());

    // A click on a title does not sort.
    ClickCell(*s->grdconsulta, 0, AnalysisCol::Available);
    EXPECT_EQ(trimmedColumn(g, AnalysisCol::Item),
              Texts({"FIXADORES", "PAR-001", "PAR-002", "PAR-003", "", "ROLAMENTO", "ROL-001"}));
}

TEST_F(Analysis, TheWindowCountsCalendarMonthsBackFromTheBaseDate)
{
    // 31/03/2024 less one month is 29/02/2024, which lies outside the window; typed with
    // a two-digit year.
    query(QStringLiteral("310324"));
    // The two-digit year is completed in the box itself, so 310324 reads back as 31032024.
    EXPECT_EQ(s->txtEntregaFinal->clipText(), QStringLiteral("31032024"));
    // Skips the five entries of the first block (FIXADORES, its three items and the separator) to
    // look at ROLAMENTO alone.
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, AnalysisCol::Item).mid(5), Texts({"ROLAMENTO", "ROL-001"}));
    EXPECT_EQ(s->grdconsulta->textMatrix(7, AnalysisCol::Consumption), QStringLiteral("3,000"));

    // "60" runs the query again at once, from 31/01/2024.
    click(s->filters.optDias[1]);
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, AnalysisCol::Item).mid(5), Texts({"ROLAMENTO", "ROL-001", "ROL-002"}));
    // Two calendar months back reaches 31/01/2024, so the consumption of 29/02 now counts: 3
    // becomes 103. The wider window also brings in ROL-002, which had no row before.
    EXPECT_EQ(s->grdconsulta->textMatrix(7, AnalysisCol::Consumption), QStringLiteral("103,000"));
    EXPECT_EQ(s->grdconsulta->textMatrix(8, AnalysisCol::LastOrder), QStringLiteral(" "));
}

TEST_F(Analysis, TheDocumentBoxesChooseTheReservedConsumptionAndOneMustStayTicked)
{
    query();
    click(s->filters.chkOpcao[0]);  // "Firmes" off: planned only, the query runs again
    // Reserved consumption is the sum of the ticked kinds. It was 10 with both boxes ticked; the
    // planned part is 4, so the available 25 leaves 21 instead of 15.
    EXPECT_EQ(s->grdconsulta->textMatrix(3, AnalysisCol::Reserved), QStringLiteral("4,000"));
    EXPECT_EQ(stockColour(3), kYellow);  // 25 − 4 is not below 20
    EXPECT_EQ(boxes.count(), 0);

    click(s->filters.chkOpcao[1]);  // neither
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos uma opção deverá ser escolhida"}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    // The refusal leaves both boxes as the user set them and points the focus at the first one;
    // the grid keeps the result of the last valid query.
    EXPECT_EQ(s->focusWidget(), s->filters.chkOpcao[0]);
    EXPECT_FALSE(s->filters.chkOpcao[0]->isChecked());
    EXPECT_FALSE(s->filters.chkOpcao[1]->isChecked());
    EXPECT_EQ(s->grdconsulta->textMatrix(3, AnalysisCol::Reserved), QStringLiteral("4,000"));

    // "&Consultar" refuses too, before reading anything.
    click(s->cmdConsultar);
    // The boxes were not cleared in between, so two means one from the tick box and one from this
    // click.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(s->cmdLimpar->isEnabled());
}

TEST_F(Analysis, ChecksStopTheQueryWithTheirMessageAndTheFocusWhereToCorrect)
{
    // One run of the screen: what goes in the five fields, then the expected message and the
    // object name of the field that gets the focus.
    struct Case {
        const char* familyFrom;
        const char* familyTo;
        const char* originFrom;
        const char* originTo;
        const char* date;
        const char* message;  // none: the query runs
        const char* focus;
    };
    // Each refused case has one fault, so the message can come from one check alone. The two range
    // checks differ in where they send the focus: a reversed family range goes to the final code,
    // a reversed procedência range to the initial one. 31022024 has the right shape but is no
    // calendar day.
    const Case cases[] = {
        {"ROLAMENTO", "FIXADORES", "", "Z", "31032024",
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", "txtFamiliaFinal"},
        {"", "ZZZZZZZZZZ", "F", "C", "31032024",
         "O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija", "txtProcedenciaInicial"},
        {"", "ZZZZZZZZZZ", "", "Z", "", "Data inválida, formato incorreto.", "txtEntregaFinal"},
        {"", "ZZZZZZZZZZ", "", "Z", "31022024", "Data inválida, formato incorreto.", "txtEntregaFinal"},
        // Equal codes pass; an apostrophe typed is a blank.
        {"FIXADORES", "FIXADORES", "F", "F", "31032024", nullptr, nullptr},
        {"FIX'", "FIXADORES", "", "Z", "31032024", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message ? c.message : c.familyFrom);
        // Clearing hides the grid left by the previous case. Without it, the check that a refused
        // query shows no grid would see the old one.
        click(s->cmdLimpar);
        boxes.clear();
        typeAndEnter(s->filters.txtFamiliaInicial, QString::fromUtf8(c.familyFrom));
        typeAndEnter(s->filters.txtFamiliaFinal, QString::fromUtf8(c.familyTo));
        typeAndEnter(s->filters.txtProcedenciaInicial, QString::fromUtf8(c.originFrom));
        typeAndEnter(s->filters.txtProcedenciaFinal, QString::fromUtf8(c.originTo));
        // Set directly and without Enter, so the date is judged by the click on "&Consultar"
        // together with the other fields.
        s->txtEntregaFinal->setText(QString::fromUtf8(c.date));
        click(s->cmdConsultar);
        if (c.message) {
            EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
            EXPECT_EQ(s->focusWidget()->objectName(), QString::fromUtf8(c.focus));
            EXPECT_FALSE(s->grdconsulta->isVisible());
            EXPECT_TRUE(s->cmdFim->isEnabled());
        } else {
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_TRUE(s->grdconsulta->isVisible());
        }
    }
    // The last query: families from "FIX " (padded to "FIX       " for the statement; the
    // box keeps what was typed) to "FIXADORES".
    EXPECT_EQ(s->filters.txtFamiliaInicial->text(), QStringLiteral("FIX "));
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, 0).first(), QStringLiteral("FIXADORES"));
}

TEST_F(Analysis, NothingFoundShowsSemMovimentoWithPrintAndExportOff)
{
    // The final family keeps its start value ZZZZZZZZZZ, so the range X to ZZZZZZZZZZ passes the
    // order check but holds neither FIXADORES nor ROLAMENTO.
    typeAndEnter(s->filters.txtFamiliaInicial, QStringLiteral("X"));
    query();
    EXPECT_EQ(trimmedColumn(*s->grdconsulta, 0), Texts({"Sem movimento"}));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    EXPECT_TRUE(s->cmdConsultar->isEnabled());

    // Another window only moves the focus to "&Consultar"; nothing is read.
    db.exec(QStringLiteral("DROP TABLE VIEWQXCONS"));
    // After a query that found items, changing the window runs it again at once; with "Sem
    // movimento" on show it must not. The table is dropped beforehand so that a read would betray
    // itself by an error.
    click(s->filters.optDias[2]);
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);

    // The message occupies an ordinary grid row, and a double click there must not be taken for an
    // item.
    DoubleClickCell(*s->grdconsulta, 1, 0);
    EXPECT_TRUE(s->isEnabled());
}

TEST_F(Analysis, ADoubleClickOnAnItemOpensItsEditorAndClosingItGivesTheAnalysisBack)
{
    query();
    // A family header and a separator open nothing.
    DoubleClickCell(*s->grdconsulta, 1, 0);
    DoubleClickCell(*s->grdconsulta, 5, 3);
    EXPECT_TRUE(s->isEnabled());

    // Row 3 is PAR-002. The code reaches the editor padded to sixteen characters, seven of its own
    // and nine blanks, so the comparison is made without trimming.
    DoubleClickCell(*s->grdconsulta, 3, 2);
    frmGemQXItemParam* editor = shownWindow<frmGemQXItemParam>();
    ASSERT_TRUE(editor);
    activeOwned(editor);
    EXPECT_EQ(editor->txtCodigoItem->text(), QStringLiteral("PAR-002         "));
    EXPECT_EQ(editor->lblDescricao->text(), QStringLiteral("PARAFUSO SEXTAVADO M8 X 30"));
    // While the editor is open the analysis is locked both as a window and in the menu. Closing
    // has to release the two together, or the screen would stay out of reach one way or the other.
    EXPECT_FALSE(s->isEnabled());
    EXPECT_FALSE(IsMenuItemEnabled(QStringLiteral("mnuGemQXAnP")));

    click(editor->cmdFim);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuGemQXAnP")));
    // The grid stays as it was; nothing is read again.
    EXPECT_EQ(s->grdconsulta->rows(), 8);
    EXPECT_EQ(s->grdconsulta->textMatrix(3, AnalysisCol::Available), QStringLiteral("25,000"));
}

TEST_F(Analysis, TheReportPrintsFamiliesAndThreeLinesPerItemUnderTheColumnTitles)
{
    answerPrinter();
    query();
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0);
    // Stops the test here if no page came out, since the lines below index into the first one.
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    ASSERT_GE(lines.size(), 23);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.2- Metalúrgica Horizonte")));
    // The title carries the chosen window, here the 30 days of the first option.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ANALISE DE PARÂMETROS DE ESTOQUE NOS ULT. 30 DIAS ")));
    ExpectLayout(lines, {{2, 140, "31/03/2024 10:45"},
                         {4, 1, "DATA BASE: 31/03/2024"},
                         {4, 27, "FAMÍLIA DE MATERIAIS DE:            ATÉ ZZZZZZZZZZ"}});
    EXPECT_EQ(lines[4].mid(81).trimmed(), QStringLiteral("PROCEDÊNCIA DE:   ATÉ Z"));
    EXPECT_EQ(lines[6].trimmed(), QStringLiteral("FAMÍLIA DE MATERIAIS/DESCRIÇÃO"));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("CÓDIGO DE ITEM   DESCRIÇÃO")));
    EXPECT_TRUE(lines[8].endsWith(QStringLiteral("ESTQ. DISPONÍVEL")));
    // The family header, then PAR-001's three lines.
    EXPECT_EQ(lines[9].trimmed(), QStringLiteral("FIXADORES        Parafusos e porcas"));
    ExpectLayout(lines, {{10, 1, "PAR-001"},
                         {10, 18, "PARAFUSO SEXTAVADO M8 X 20"},
                         {10, 74, "C"},
                         {10, 76, "PC"},
                         {10, 81, "OP - 20/03/2024"},
                         {10, 103, "           10,000"},
                         {10, 121, "            0,000"},
                         {10, 139, "           42,500"},
                         {11, 37, "   15"},
                         {11, 43, "         12,000"},
                         {11, 107, "      1.234,500"},
                         {11, 123, "      5.000,000"},
                         {11, 139, "          100,000"}});
    EXPECT_TRUE(lines[12].trimmed().isEmpty());
    // After PAR-003: the separator as an empty line, then the next family.
    EXPECT_TRUE(lines[19].trimmed().isEmpty());
    EXPECT_EQ(lines[20].trimmed(), QStringLiteral("ROLAMENTO        Rolamentos"));
    EXPECT_EQ(at(lines[21], 1, 7), QStringLiteral("ROL-001"));
    EXPECT_EQ(PrintSeam::pages()[0].rules, 2);
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
}

TEST_F(Analysis, TheExportWritesTheGridAsShown)
{
    query();
    const QStringList lines = exportFrom(s->cmdGeraArq);
    // The title row plus seven grid rows, separator included, so a line's index is its grid row:
    // PAR-001 is in 2 and ROLAMENTO in 6.
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Fam")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("PAR-001")));
    // Quantities go out as the formatted text of the cell, with the thousands point and decimal
    // comma.
    EXPECT_TRUE(lines[2].contains(QStringLiteral("1.234,500")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("OP - 20/03/2024")));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("ROLAMENTO")));
    EXPECT_TRUE(s->isEnabled());
}

TEST_F(Analysis, LimparRestoresTheStartValuesWithoutQuerying)
{
    // Moves a family limit, the date, the window and a document box away from their start values,
    // so that the checks after "Limpar" can fail if one is forgotten.
    typeAndEnter(s->filters.txtFamiliaFinal, QStringLiteral("FIXADORES"));
    query();
    click(s->filters.optDias[3]);
    click(s->filters.chkOpcao[1]);
    click(s->cmdLimpar);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->txtEntregaFinal->clipText(), QString());
    EXPECT_EQ(s->filters.txtFamiliaFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(s->filters.txtProcedenciaFinal->text(), QStringLiteral("Z"));
    EXPECT_TRUE(s->filters.optDias[0]->isChecked());
    EXPECT_TRUE(s->filters.chkOpcao[0]->isChecked() && s->filters.chkOpcao[1]->isChecked());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(s->focusWidget(), s->filters.txtFamiliaInicial);
    // The date is now empty, which a query would refuse with a message. No box therefore also
    // shows that resetting the options did not start one.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Analysis, F2ChoosesAFamilyOrAProcedenciaAndTheirEnterMovesOn)
{
    // The handler is registered before F2 is pressed, so that it is in place when the list
    // appears. Row 0 holds the titles, so the double click on row 2 takes the second entry,
    // Rolamentos.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Família de Materiais"));
        EXPECT_EQ(Column(*d.grdconsulta, 1), Texts({"Parafusos e porcas", "Rolamentos"}));
        DoubleClickCell(*d.grdconsulta, 2, 0);
    });
    s->filters.txtFamiliaInicial->setFocus();
    QTest::keyClick(s->filters.txtFamiliaInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->filters.txtFamiliaInicial->text().trimmed(), QStringLiteral("ROLAMENTO"));
    // Choosing from the list moves on to the next field, as Enter would.
    EXPECT_EQ(s->focusWidget(), s->filters.txtFamiliaFinal);

    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Procedência"));
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"C", "F"}));
        DoubleClickCell(*d.grdconsulta, 2, 0);
    });
    // A widget gets real keyboard focus only in an active window, and the list that just closed
    // may have taken the activation away. Waiting here keeps the second F2 from depending on
    // timing.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    s->filters.txtProcedenciaFinal->setFocus();
    QTest::keyClick(s->filters.txtProcedenciaFinal, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->filters.txtProcedenciaFinal->text(), QStringLiteral("F"));
    // From the last range field the path leads to the base date.
    EXPECT_EQ(s->focusWidget(), s->txtEntregaFinal);
}

TEST_F(Analysis, TheMenuItemOpensTheScreen)
{
    // The factory hands over a new screen, which the pointer deletes at the end. The cast checks
    // that the menu name is tied to this very class.
    std::unique_ptr<Screen> screen(FindScreenFactory(QStringLiteral("mnuGemQXAnP"))());
    EXPECT_TRUE(qobject_cast<frmGemQXAnP*>(screen.get()));
}

}  // namespace
