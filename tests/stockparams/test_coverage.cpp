// "Cobertura de Estoque" as the planner uses it on 31/03/2024: the ranges typed,
// "&Consultar" clicked, the coverages read from the grid (negative stock, no
// consumption, coverages of hundreds of trillions of days), the bounds and their checks,
// the sorts, the stock-parameter view for a row, the printed pages and the file.
#include "app/ActiveConnections.h"
#include "app/ui/ScreenCatalog.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "stockparams/StockCoverage.h"
#include "stockparams/ui/frmGemQXCob.h"
#include "stockparams/ui/frmTabConPi.h"
#include "test_stockanalysis_fixture.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportLayout.h"

#include <QAction>
#include <QCheckBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QLabel>
#include <QRadioButton>

namespace {

// Each test starts with the coverage screen already open over the same rows, so it begins at the
// default bounds and with nothing queried yet.
class Coverage : public StockQueryFixture {
protected:
    void SetUp() override
    {
        // The rows go in before the screen opens, on top of what the shared stock fixture sets up.
        StockQueryFixture::SetUp();
        coverageRows();
        s = open<frmGemQXCob>();
    }

    void query() { click(s->cmdConsultar); }
    // The item codes without their padding, in the order of the grid and without its title row, so
    // a comparison checks the sort as well as the selection. An empty result gives the single
    // entry "Sem movimento".
    QStringList items() const { return trimmedColumn(*s->grdconsulta, CoverageCol::Item); }
    // Replaces what the box holds by keystrokes, as a planner would. The old text is deleted
    // first, so the length limit applies to the new text alone. No Enter or Tab follows: the bound
    // stays unchecked until the test sends one or calls query().
    void typeBound(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, text);
    }

    // Opened by SetUp. The test in the main window works on a second coverage screen of its own
    // and leaves this one alone.
    frmGemQXCob* s = nullptr;
};

// The first query runs with the default bounds. Its rows give one case each of negative stock,
// rounding, a huge coverage and no past consumption.
TEST_F(Coverage, ShowsBothCoveragesInWholeDaysWithTheirSortKeys)
{
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Cobertura de Estoque - ANA (Metalúrgica Hor) - ")));
    // The grid stays hidden until a query succeeds, which lets other tests use its visibility as
    // proof that a query was refused.
    EXPECT_FALSE(s->grdconsulta->isVisible());
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    // Ten columns are shown; six more follow with the sort keys of the numeric ones, which is why
    // the full row of PAR-001 below is sixteen long.
    EXPECT_EQ(row(g, 0, 10), Texts({"Código do Item", "Consumo Ult. 30 dias", "Consumo Reser. 30 dias", "Disponível",
                                    "Entradas Prev.", "Cobertura Passado", "Cobertura Prev.", "Descrição", "U/M",
                                    "Proc."}));
    // PAR-002 is missing because its forecast of −30 days lies below the default lower bound of 0;
    // the range test and the report test bring it in by typing -30.
    EXPECT_EQ(items(), Texts({"PAR-001", "ROL-001", "ROL-002", "SEM-001"}));
    // A stock of −100 against a consumption of 300 in 30 days lasts 10 days: the sign
    // is dropped.
    EXPECT_EQ(row(g, 1, 16), Texts({"PAR-001", "300,000", "0,000", "-100,000", "0,000", "10", "0",
                                    "PARAFUSO SEXTAVADO M8 X 20", "PC", "C", "300,000", "0,000", "-100,000", "0,000",
                                    "10", "0"}));
    // 73 × 30 ÷ 150 = 14,6 days; (73 + 0) × 30 ÷ 10 = 219.
    EXPECT_EQ(row(g, 2, 7), Texts({"ROL-001", "150,000", "10,000", "73,000", "0,000", "15", "219"}));
    // Three hundred trillion days, and the rows after it are all there.
    EXPECT_EQ(g.textMatrix(3, CoverageCol::PastCoverage), QStringLiteral("300.000.000.000.000"));
    // The key column lies KeyOffset places to the right of the column it stands for and holds the
    // number without thousands points. For the past coverage that is column 5 and column 14.
    EXPECT_EQ(g.textMatrix(3, CoverageCol::PastCoverage + CoverageCol::KeyOffset), QStringLiteral("300000000000000"));
    // No past consumption: a past coverage of 0, kept by the default range.
    EXPECT_EQ(row(g, 4, 7), Texts({"SEM-001", "0,000", "30,000", "10,000", "0,000", "0", "10"}));
    // A width of 0 hides the key columns while their texts stay readable to the sort and to this
    // test.
    for (int c = CoverageCol::Shown; c < CoverageCol::Count; ++c)
        EXPECT_EQ(g.colWidth(c), 0) << c;
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    // Once rows are there the focus leaves the button for the grid, so the arrow keys move through
    // the result at once.
    EXPECT_EQ(s->focusWidget(), s->grdconsulta);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
    // The bounds show in whole days, the highest one whole although longer than what may
    // be typed.
    EXPECT_EQ(s->txtValorCobPFinal->text(), QStringLiteral("999.999.999.999.999"));
}

// The desktop locale test starts this test by its full name and expects one passed test, so a new
// name here must be carried there too. The bound "2,6" is what makes the decimal comma count in
// those runs.
TEST_F(Coverage, TheRangesKeepTheRoundedCoveragesBetweenTheirBounds)
{
    // The four bounds as they are typed, and the items expected in grid order.
    struct Case {
        const char* pastFrom;
        const char* pastTo;
        const char* forecastFrom;
        const char* forecastTo;
        std::initializer_list<const char*> items;
    };
    // The open forecast bound is typed as fifteen nines without points, because with its four
    // points it would have nineteen characters and the box takes fifteen. In the second case 2,6
    // becomes 3, so PAR-001 with 10 days is inside 3 to 14, while ROL-001 with 15 and SEM-001 with
    // 0 are outside.
    const Case cases[] = {
        // 14,6 is 15; "2,6" is 3.
        {"15", "20", "0", "999999999999999", {"ROL-001"}},
        {"2,6", "14", "0", "999999999999999", {"PAR-001"}},
        // (−100 + 40) × 30 ÷ 60 = −30: a negative forecast is kept with its sign.
        {"0", "0", "-30", "-30", {"PAR-002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pastFrom);
        // One screen serves the three cases, so the four bounds are typed anew each time; one left
        // out would keep the value of the case before.
        typeBound(s->txtValorCobPInicial, QString::fromUtf8(c.pastFrom));
        typeBound(s->txtValorCobPFinal, QString::fromUtf8(c.pastTo));
        typeBound(s->txtValorCobAInicial, QString::fromUtf8(c.forecastFrom));
        typeBound(s->txtValorCobAFinal, QString::fromUtf8(c.forecastTo));
        query();
        // No message means that the bounds passed their check, so a wrong list below comes from
        // the selection itself.
        EXPECT_EQ(boxes.count(), 0);
        QStringList expected;
        for (const char* item : c.items)
            expected << QString::fromUtf8(item);
        EXPECT_EQ(items(), expected);
    }
    // These two lines rely on the last case having run last: row 1 is then PAR-002, the first row
    // under the titles.
    EXPECT_EQ(s->grdconsulta->textMatrix(1, CoverageCol::ForecastCoverage), QStringLiteral("-30"));
    EXPECT_EQ(s->txtValorCobAInicial->text(), QStringLiteral("-30"));
}

// The check is met in three ways here: on leaving a box with Tab, on Enter, and again from the
// button without any key in the box.
TEST_F(Coverage, ABoundIsCheckedAtEnterAndAgainByConsultar)
{
    typeBound(s->txtValorCobPInicial, QStringLiteral("2,6"));
    // Leaving the box rounds the bound and shows it again as a whole number, the same rounding
    // that the coverages get before they are compared.
    QTest::keyClick(s->txtValorCobPInicial, Qt::Key_Tab);
    EXPECT_EQ(s->txtValorCobPInicial->text(), QStringLiteral("3"));
    // A valid bound lets Enter move on to the next box. The 20 stays there as the lower bound that
    // the next value is held against.
    typeBound(s->txtValorCobPInicial, QStringLiteral("20"));
    QTest::keyClick(s->txtValorCobPInicial, Qt::Key_Return);
    EXPECT_EQ(s->focusWidget(), s->txtValorCobPFinal);
    // 10 is below the 20 just entered. An equal value would pass, as the range 0 to 0 does in the
    // test above.
    typeBound(s->txtValorCobPFinal, QStringLiteral("10"));
    QTest::keyClick(s->txtValorCobPFinal, Qt::Key_Return);
    const QString order = QStringLiteral(
        "Valor para Cobertura no Passado final deverá ser maior ou igual a inicial. Corrija e tente novamente.");
    EXPECT_EQ(boxes.texts(), QStringList{order});
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    // After the message the focus is back on the box to be corrected instead of moving on.
    EXPECT_EQ(s->focusWidget(), s->txtValorCobPFinal);

    query();
    EXPECT_EQ(boxes.texts(), (QStringList{order, order}));
    // The refused query reads nothing, so the grid is still hidden as on opening.
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->focusWidget(), s->txtValorCobPFinal);

    // The past bounds are still 20 and 10, yet just one message is expected next: setFocus takes
    // the focus away from them without a new check, and Enter in the forecast box checks that box
    // alone.
    boxes.clear();
    typeBound(s->txtValorCobAFinal, QStringLiteral("muito"));
    QTest::keyClick(s->txtValorCobAFinal, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), Texts({"Valor para Cobertura Prevista inválido. Corrija e tente novamente."}));
    // No more than 15 characters are typed.
    typeBound(s->txtValorCobAInicial, QStringLiteral("12345678901234567"));
    // Seventeen digits were sent; the last two are dropped and no message is needed.
    EXPECT_EQ(s->txtValorCobAInicial->text(), QStringLiteral("123456789012345"));
}

// After the first query no further click on "&Consultar" is made: each option changed runs the
// query itself, so the grid has to match the options after every click.
TEST_F(Coverage, ADocumentBoxOrAWindowChangedAfterRowsCameBackRunsTheQueryAgain)
{
    query();
    click(s->filters.chkOpcao[1]);  // "Planejados" off: SEM-001 has nothing reserved left
    EXPECT_EQ(items(), Texts({"PAR-001", "ROL-001", "ROL-002"}));
    // With both boxes off nothing could be selected, so the message comes in place of a query and
    // the focus stays on the box just clicked.
    click(s->filters.chkOpcao[0]);  // neither
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos uma opção deverá ser escolhida"}));
    EXPECT_EQ(s->focusWidget(), s->filters.chkOpcao[0]);
    click(s->filters.chkOpcao[0]);
    // Still the one message from before: ticking the box again is accepted silently. "Planejados"
    // remains off for the rest of the test.
    EXPECT_EQ(boxes.count(), 1);

    click(s->filters.optDias[1]);  // 60 days back and ahead
    // The number of days in the column title follows the option, so a title still saying 30 would
    // show that the grid was not filled again.
    EXPECT_EQ(s->grdconsulta->textMatrix(0, CoverageCol::Consumption), QStringLiteral("Consumo Ult. 60 dias"));
    // The days chosen also enter the formula: 73 × 60 ÷ 1150 = 3,8, shown as 4, and 73 × 60 ÷ 10 =
    // 438.
    EXPECT_EQ(row(*s->grdconsulta, 2, 7), Texts({"ROL-001", "1.150,000", "10,000", "73,000", "0,000", "4", "438"}));
    EXPECT_EQ(row(*s->grdconsulta, 3, 3), Texts({"ROL-002", "0,001", "5,000"}));
}

// The same "Sem movimento" row stands for two different states. Rows that the database returned
// but the bounds dropped leave printing and export enabled; a query without rows from the database
// disables them.
TEST_F(Coverage, NothingLeftShowsSemMovimentoAndOnlyRowsFromTheDatabaseEnablePrintAndExport)
{
    answerPrinter();
    // No coverage lies between 1000 and 2000: they are 0, 10, 15 and three hundred trillion days,
    // so each row read is dropped by the bounds.
    typeBound(s->txtValorCobPInicial, QStringLiteral("1000"));
    typeBound(s->txtValorCobPFinal, QStringLiteral("2000"));
    query();
    EXPECT_EQ(items(), Texts({"Sem movimento"}));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    // Index 9 is where the first item of a page is printed, as the report test below shows; here
    // the text takes its place.
    EXPECT_EQ(PrintSeam::pages()[0].lines.at(9).trimmed(), QStringLiteral("Sem movimento"));

    // A first family of "X" leaves the query without any row. The bounds of 1000 and 2000 still
    // stand, but now there is nothing for them to drop.
    typeAndEnter(s->filters.txtFamiliaInicial, QStringLiteral("X"));
    query();
    EXPECT_EQ(items(), Texts({"Sem movimento"}));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    EXPECT_EQ(boxes.count(), 0);
}

// Running out of cells is no failure: the rows already in the grid stay and can be printed and
// exported, and the message asks for a narrower selection.
TEST_F(Coverage, AGridThatCannotTakeMoreRowsKeepsThoseReadAndSaysSo)
{
    // Room for three rows of sixteen cells, 48 in all: the titles and two items. ROL-002 would
    // need a fourth row, so it and SEM-001 are left out.
    s->grdconsulta->setMaxCells(3 * CoverageCol::Count);
    query();
    EXPECT_EQ(boxes.texts(), Texts({"Informação selecionada excede a capacidade da consulta, delimite a seleção "
                                    "através dos parâmetros"}));
    EXPECT_EQ(boxes.last().icon(), 0);
    EXPECT_EQ(items(), Texts({"PAR-001", "ROL-001"}));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    // Reaching the limit does not raise this count, whereas a failed log write raises it to 1 in
    // the editor's tests.
    EXPECT_EQ(ends, 0);
}

// One toggle serves all columns, and texts and numbers read it the opposite way: in its first
// state numbers ascend and texts descend, in the other numbers descend and texts ascend. The
// expected orders depend on the clicks before them, so a click added or removed turns round those
// that follow.
TEST_F(Coverage, TitleClicksSortWithOneToggleSharedByAllColumns)
{
    query();
    ClickCell(*s->grdconsulta, 0, CoverageCol::Available);  // numbers ascending at first
    // By value: −100, 10, 73 and then the huge stock of ROL-002.
    EXPECT_EQ(items(), Texts({"PAR-001", "SEM-001", "ROL-001", "ROL-002"}));
    ClickCell(*s->grdconsulta, 0, CoverageCol::Description);  // the toggle flipped: text ascending
    EXPECT_EQ(items(), Texts({"SEM-001", "PAR-001", "ROL-001", "ROL-002"}));
    ClickCell(*s->grdconsulta, 0, CoverageCol::Item);  // text descending
    EXPECT_EQ(items(), Texts({"SEM-001", "ROL-002", "ROL-001", "PAR-001"}));
    ClickCell(*s->grdconsulta, 0, CoverageCol::PastCoverage);  // numbers descending
    EXPECT_EQ(items(), Texts({"ROL-002", "ROL-001", "PAR-001", "SEM-001"}));
    ClickCell(*s->grdconsulta, 2, CoverageCol::Available);  // a data row sorts nothing
    // Had the click sorted, the toggle would have been back in its first state and the stock would
    // ascend again, with PAR-001 on top.
    EXPECT_EQ(items(), Texts({"ROL-002", "ROL-001", "PAR-001", "SEM-001"}));
}

TEST_F(Coverage, ADoubleClickShowsTheItemsParametersAndClosingThemGivesTheCoverageBack)
{
    query();
    // Row 2 is ROL-001. The cell clicked is in another column than the item code, so the item has
    // to come from the row.
    DoubleClickCell(*s->grdconsulta, 2, 4);
    frmTabConPi* view = shownWindow<frmTabConPi>();
    ASSERT_TRUE(view);
    activeOwned(view);
    EXPECT_EQ(view->txtProduto->text(), QStringLiteral("ROL-001         "));
    // The description as its CHAR column gives it, padded to its width.
    EXPECT_EQ(view->lblDescricaoProduto->text(), QStringLiteral("ROLAMENTO 6204-2Z").leftJustified(55));
    EXPECT_EQ(view->ChaveTela->text(), QStringLiteral("frmGemQXCob"));
    // The stored maximum of 40 with its three decimals, not forty thousand.
    EXPECT_EQ(view->txtEstoqueMaximo->text(), QStringLiteral("40,000"));
    // While the view is open the coverage and its menu item are both disabled, so the screen can
    // be neither used nor opened a second time until the view closes.
    EXPECT_FALSE(s->isEnabled());
    EXPECT_FALSE(IsMenuItemEnabled(QStringLiteral("mnuGemQXCob")));

    click(view->cmdFim);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuGemQXCob")));
    // The view leaves this marker on the screen that opened it and puts the focus on its query
    // button. The parameter editor does neither when it closes.
    EXPECT_EQ(s->QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
}

// The same way back as above, now inside real frames, where the area's own activation also moves
// the focus and could undo what the view did on closing.
TEST_F(Coverage, InTheMainWindowClosingTheViewLeavesTheFocusOnConsultarSoEnterQueriesAgain)
{
    // Starting the main window needs the company and the planner's access in the database, which
    // this fixture does not add by itself.
    registerCompanyAccess();
    db.exec(QStringLiteral("INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME) VALUES ('ANA', 'Ana Lima')"));
    ASSERT_TRUE(startMainWindow());
    QCoreApplication::processEvents();
    MainWindow()->menuItem(QStringLiteral("mnuGemQXCob"))->trigger();
    QCoreApplication::processEvents();
    QMdiArea* area = MainWindow()->area();
    auto* coverage = qobject_cast<frmGemQXCob*>(area->activeSubWindow()->widget());
    ASSERT_TRUE(coverage);
    click(coverage->cmdConsultar);
    // Checked before the double click because row 2 is the row that will be opened.
    ASSERT_EQ(coverage->grdconsulta->textMatrix(2, CoverageCol::Item).trimmed(), QStringLiteral("ROL-001"));

    DoubleClickCell(*coverage->grdconsulta, 2, 4);
    // The view has to be open and active before the area is asked for its active window, otherwise
    // the coverage would be found again.
    QCoreApplication::processEvents();
    auto* view = qobject_cast<frmTabConPi*>(area->activeSubWindow()->widget());
    ASSERT_TRUE(view);
    EXPECT_FALSE(coverage->isEnabled());
    // The view's "&Fim" has the focus; Enter closes it.
    ASSERT_EQ(QApplication::focusWidget(), view->cmdFim);
    QTest::keyClick(view->cmdFim, Qt::Key_Return);
    // Closing the frame leaves work in the event queue; the wait lets it finish before the
    // activation events are sent.
    QTest::qWait(50);
    // A window manager takes the activation away while the frame closes and gives it back.
    QEvent deactivate(QEvent::WindowDeactivate);
    // The events are sent by hand so that the test does not depend on a window manager. The checks
    // come after both, since a focus that is right before them may be lost when the area is
    // activated again.
    QApplication::sendEvent(MainWindow(), &deactivate);
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(MainWindow(), &activate);
    QTest::qWait(50);

    EXPECT_EQ(area->activeSubWindow()->widget(), coverage);
    EXPECT_TRUE(coverage->isEnabled());
    EXPECT_EQ(coverage->QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(QApplication::focusWidget(), coverage->cmdConsultar);
    // The hint belongs to the button that has the focus, so it confirms that the button took the
    // focus in the normal way.
    EXPECT_EQ(coverage->lblComentario->text(), QStringLiteral("Iniciar a consulta conforme parâmetros informados"));
    // Enter runs the query again; the grid is not cleared.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    // Had Enter reached another button, the grid would have been cleared or the screen closed.
    EXPECT_TRUE(coverage->grdconsulta->isVisible());
    EXPECT_EQ(coverage->grdconsulta->textMatrix(2, CoverageCol::Item).trimmed(), QStringLiteral("ROL-001"));
    EXPECT_EQ(ends, 0);
}

// The items are read by their position on the page. Three lines are used for each: the figures,
// the description and a blank.
TEST_F(Coverage, TheReportPrintsTheBoundsAsTheBoxesHoldThemAndThreeLinesPerItem)
{
    answerPrinter();
    // Lowering this bound lets PAR-002 in, which makes five items and gives the report a negative
    // coverage to print.
    typeBound(s->txtValorCobAInicial, QStringLiteral("-30"));
    query();
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // Five items of three lines start at index 9, so the last begins at 9 + 4 × 3 = 21 and its
    // description is at 22, which takes at least 23 lines.
    ASSERT_GE(lines.size(), 23);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.3- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("COBERTURA DE ESTOQUE NA FAIXA DE 30 DIAS DE CONSUMO ")));
    // The empty first family still takes its ten places, so the end of the range keeps its column.
    EXPECT_EQ(at(lines[4], 1, 50), QStringLiteral("FAMÍLIA DE MATERIAIS DE:            ATÉ ZZZZZZZZZZ"));
    EXPECT_EQ(lines[4].mid(68).trimmed(), QStringLiteral("PROCEDÊNCIA DE:   ATÉ Z"));
    // The highest bound, cut to its last 15 characters.
    EXPECT_EQ(at(lines[5], 1, 61), QStringLiteral("VALOR COB. NO PASSADO DE: ") + QString(14, u' ') +
                                       QStringLiteral("0 ATÉ 999.999.999.999"));
    // A bound is set to the right in fifteen places: twelve blanks before "-30" here, fourteen
    // before the "0" above.
    EXPECT_EQ(lines[5].mid(68).trimmed(), QStringLiteral("VALOR COB. PREVISTA DE: ") + QString(12, u' ') +
                                              QStringLiteral("-30 ATÉ 999.999.999.999"));
    EXPECT_EQ(lines[7], QStringLiteral("CÓDIGO DE ITEM   PROC. U/M                           CONSUMO ULT. CONSUMO "
                                       "RESERVADO                                             COBERTURA         "
                                       "COBERTURA"));
    ExpectLayout(lines, {{8, 58, " 30"},
                         {8, 76, " 30"}});
    EXPECT_TRUE(lines[8].endsWith(QStringLiteral("PASSADO          PREVISTA")));
    // PAR-001, then PAR-002 with its negative forecast.
    ExpectLayout(lines, {{9, 1, "PAR-001"},
                         {9, 20, "C"},
                         {9, 24, "PC"},
                         {9, 49, "          300,000"},
                         {9, 85, "         -100,000"},
                         {9, 103, "            0,000"},
                         {9, 121, "               10"},
                         {9, 139, "                0"},
                         {10, 17, "PARAFUSO SEXTAVADO M8 X 20"}});
    EXPECT_TRUE(lines[11].trimmed().isEmpty());
    ExpectLayout(lines, {{12, 1, "PAR-002"},
                         {12, 139, "              -30"},
                         {21, 1, "SEM-001"}});
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
}

// The user goes on in portrait after the orientation warning: the page shrinks onto
// the paper, the item code and the last coverage column both on it.
TEST_F(Coverage, OnPortraitPaperTheItemCodeAndTheLastColumnStayOnTheSheet)
{
    const QString pdf = dir.filePath(QStringLiteral("cobertura.pdf"));
    answerPrinter(pdf, PrintOrientation::Portrait);
    // The answer is queued before the click because the warning opens while the click is still
    // being handled.
    boxes.answer(Mb::Yes);
    query();
    click(s->cmdImprimir);
    ASSERT_EQ(boxes.count(), 1);
    const QList<PdfPage> pages = ReadPdfText(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(LettersOffPaper(pages), QStringList());
    const PdfPage& page = pages[0];
    EXPECT_TRUE(page.lineWith(QStringLiteral("PÁGINA")).text.startsWith(QStringLiteral("QX -2.3- Metalúrgica Horizonte")));
    const PdfLine item = page.lineWith(QStringLiteral("PAR-001"));
    EXPECT_TRUE(item.text.startsWith(QStringLiteral("PAR-001"))) << item.text.toStdString();
    // The past coverage ends in column 137, one blank separates the columns, and the forecast has
    // sixteen blanks before its 0 in a field of seventeen: hence seventeen blanks between the two
    // numbers.
    EXPECT_TRUE(item.text.endsWith(QStringLiteral("10") + QString(17, u' ') + QStringLiteral("0"))) << item.text.toStdString();
    // The figures and their title end at the same right edge, so the shrinking has kept the
    // columns aligned.
    EXPECT_NEAR(item.right, page.lineWith(QStringLiteral("PASSADO          PREVISTA")).right, 0.01);
}

TEST_F(Coverage, TheExportWritesTheShownColumnsOnly)
{
    query();
    const QStringList lines = exportFrom(s->cmdGeraArq);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("C")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("PAR-001")));
    EXPECT_TRUE(lines[1].trimmed().endsWith(QStringLiteral("C")));  // the procedência, no sort key after it
    EXPECT_TRUE(lines[3].contains(QStringLiteral("300.000.000.000.000")));
}

TEST_F(Coverage, TheMenuItemOpensTheScreen)
{
    // The factory is found by the menu item's name and called without a main window; the pointer
    // then owns the screen and deletes it.
    std::unique_ptr<Screen> screen(FindScreenFactory(QStringLiteral("mnuGemQXCob"))());
    EXPECT_TRUE(qobject_cast<frmGemQXCob*>(screen.get()));
}

}  // namespace
