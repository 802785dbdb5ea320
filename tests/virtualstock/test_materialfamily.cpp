// "Analise de Estoque Virtual" as the planner uses it: the filters typed, "&Consultar"
// clicked, the grid read cell by cell with its totals, bold and red cells; the checks;
// the balance selections; the drill-down menu for a date row; the printed pages.
#include "app/ui/ScreenCatalog.h"
#include "common/Format.h"
#include "dialogs/ui/DrillDown.h"
#include "dialogs/ui/frmGridAll.h"
#include "common/ui/GridRoutines.h"
#include "platform/ui/MaskEdBox.h"
#include "stockparams/ui/frmTabConPi.h"
#include "tests/support/TextFit.h"
#include "tests/support/ReportLayout.h"
#include "tests/virtualstock/ProjectedStockFixture.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Opens the analysis screen before each test, so a test body starts with the filters at their
// start values and no query run. The tests then act on the widgets of the screen s, run a query,
// and read the result from the grid through cells(), red() and bold(), while messages collect in
// boxes. Because boxes keeps adding up, a test that checks one step's message clears it first or
// counts on from the previous one. The expected figures all come from the same small set of
// projected rows, so a change to that data shifts row numbers and balances in several tests at
// once.
class MaterialFamily : public ProjectedStockFixture {
protected:
    void SetUp() override
    {
        // GoogleTest calls only this override, so the base set-up has to be called by hand, and
        // before openAnalysis().
        ProjectedStockFixture::SetUp();
        openAnalysis();
    }
    // Reads the twelve columns 0 to 11 of row r. The texts come without the trailing blanks that
    // the cell may hold; a check on the padding has to go through textMatrix() instead.
    QStringList cells(int r) const { return row(*s->grdconsulta, r, 12); }
    // Matches pure red exactly; any other shade counts as not red.
    bool red(int r, int c) const { return s->grdconsulta->cellForeColorAt(r, c) == QColor(255, 0, 0); }
    bool bold(int r, int c) const { return s->grdconsulta->cellFontBoldAt(r, c); }
};

TEST_F(MaterialFamily, ListsEachItemsDatesWithItemAndFamilyTotals)
{
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Analise de Estoque Virtual - ANA (Metalúrgica Hor) - ")));
    query();
    EXPECT_EQ(boxes.count(), 0);
    const FlexGrid& g = *s->grdconsulta;
    // Row 0 is the header, 1 to 12 the first family, 13 a blank row, 14 to 17 the second family
    // and 18 a closing blank row. It is an ASSERT because the reads below go up to row 18.
    ASSERT_EQ(g.rows(), 19);
    EXPECT_EQ(cells(0), Texts({"Família/Produto", "Data", "Descrição", "P", "Saldo Anterior", "Disponível",
                                "Recebimento", "Compras", "Prod. Prevista", "Reserva em Prod.", "Vendas", "Saldo Final"}));
    EXPECT_EQ(cells(1), Texts({"FIXADORES", "", "Parafusos e porcas", "", "", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(bold(1, 0) && bold(1, 2));
    // The view gives no previous balance on the first date: it shows as 0 and the final
    // balance is still the sum.
    EXPECT_EQ(cells(2), Texts({"PAR-001", "01/04/2024", "PARAFUSO SEXTAVADO M8 X 20", "C", "0,000", "100,000", "0,000",
                                "0,000", "0,000", "-30,000", "0,000", "70,000"}));
    // Each date opens with the final balance of the date before: 0 + 100 - 30 = 70 on the first,
    // then 70 - 90 = -20 here.
    EXPECT_EQ(cells(3), Texts({"PAR-001", "05/04/2024", "PARAFUSO SEXTAVADO M8 X 20", "C", "70,000", "0,000", "0,000",
                                "0,000", "0,000", "0,000", "-90,000", "-20,000"}));
    // The red goes to the negative balance itself; a date row is never bold in its item column,
    // unlike the totals below.
    EXPECT_TRUE(red(3, 11));
    EXPECT_FALSE(red(3, 4) || red(2, 10) || bold(2, 0));
    // The item's total: the first date's opening, the sums, the last date's final.
    EXPECT_EQ(cells(4), Texts({"PAR-001", "TOTAL", "", "", "0,000", "100,000", "0,000", "0,000", "0,000", "-30,000",
                                "-90,000", "-20,000"}));
    // The cell keeps the code padded, which cells() hides. The drill-down and its key fields get
    // this padded form.
    EXPECT_EQ(g.textMatrix(4, 0), QStringLiteral("PAR-001         "));
    EXPECT_TRUE(bold(4, 0) && bold(4, 1) && bold(4, 4) && bold(4, 11));
    // The final balance of this total is -20 and still not red, while the date row above shows the
    // same value in red. A negative opening does turn red in a total, as rows 16 and 17 show.
    EXPECT_FALSE(red(4, 11));
    EXPECT_EQ(cells(5), QStringList(12, QString()));
    EXPECT_EQ(cells(6), Texts({"PAR-002", "01/04/2024", "PARAFUSO SEXTAVADO M8 X 30", "C", "0,000", "-5,000", "0,000",
                                "0,000", "0,000", "0,000", "0,000", "-5,000"}));
    // Column 4 is the opening balance: the -5 that ended the item's first date carries over, and
    // is red here as well.
    EXPECT_TRUE(red(7, 4));
    // The purchases of 10 lift the item from -5 to 5. The total adds the movements but takes its
    // opening from the first date, so the -5 carried into the second date is not counted twice.
    EXPECT_EQ(cells(8), Texts({"PAR-002", "TOTAL", "", "", "0,000", "-5,000", "0,000", "10,000", "0,000", "0,000",
                                "0,000", "5,000"}));
    EXPECT_EQ(cells(10), Texts({"PAR-003", "03/04/2024", "PORCA SEXTAVADA M8", "F", "0,000", "0,000", "0,000", "0,000",
                                 "3,000", "0,000", "0,000", "3,000"}));
    // No separator before the family's total, which adds its items' totals.
    EXPECT_EQ(cells(11)[1], QStringLiteral("TOTAL"));
    // Sums the three item totals column by column: available 100 - 5 + 0 = 95, final -20 + 5 + 3 =
    // -12. Reading across gives the same result: 0 + 95 + 10 + 3 - 30 - 90 = -12.
    EXPECT_EQ(cells(12), Texts({"FIXADORES", "TOTAL", "Parafusos e porcas", "", "0,000", "95,000", "0,000", "10,000",
                                 "3,000", "-30,000", "-90,000", "-12,000"}));
    EXPECT_EQ(g.textMatrix(12, 0), QStringLiteral("FIXADORES "));
    EXPECT_TRUE(bold(12, 2) && bold(12, 9));
    // The word TOTAL sits to the left in a family's total and centred in an item's, which tells
    // the two kinds of row apart.
    EXPECT_EQ(g.cellAlignmentAt(12, 1), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(g.cellAlignmentAt(4, 1), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(cells(13), QStringList(12, QString()));
    // An item that opens negative: red in its date row, its total and its family's.
    EXPECT_EQ(cells(15), Texts({"ROL-001", "01/04/2024", "ROLAMENTO 6204-2Z", "C", "-2,000", "2,000", "1,000", "0,000",
                                 "0,000", "0,000", "0,000", "1,000"}));
    EXPECT_TRUE(red(15, 4) && red(16, 4) && red(17, 4));
    EXPECT_EQ(cells(17)[0], QStringLiteral("ROLAMENTO"));
    EXPECT_EQ(cells(18), QStringList(12, QString()));

    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 2);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 1);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(s->focusWidget(), s->grdconsulta);
    EXPECT_TRUE(s->cmdImprimir->isEnabled() && s->cmdGeraArq->isEnabled());
    // "Descrição" takes up the width the other columns leave, but never less than its
    // texts need: where the columns are wider than the grid, it scrolls.
    int widths = 0;
    for (int c = 0; c < 12; ++c)
        widths += g.colWidth(c);
    // Column widths are in twips, so the grid's pixel width is converted before comparing; up to
    // 400 twips may stay unfilled.
    EXPECT_GE(widths, FlexGrid::pixelsToTwips(g.width()) - 400);
    const QList<CutText> cut = FindCutTexts(s->grdconsulta);
    EXPECT_TRUE(cut.isEmpty()) << DescribeCutTexts(QStringLiteral("frmGemQXAnv"), cut).toStdString();
}

TEST_F(MaterialFamily, TypedLeadTimesAndLimitDatesAreCheckedAtEnterAndBeforeTheQuery)
{
    // The rows run in order on the same two boxes. A refused text stays in its box for correction,
    // an accepted one is rewritten with four digits. "12,7" loses its fraction instead of rounding
    // to 13, and an empty final box becomes the upper limit 9999.
    const struct {
        QLineEdit* field;
        const char* typed;
        const char* message;  // "" when it passes
        const char* kept;
    } leadTimes[] = {
        {s->txtLeadTimeInicial, "5", "", "0005"},
        {s->txtLeadTimeInicial, "-1", "Número de dias inválido, deverá ser positivo e menor que 9999.", "-1"},
        {s->txtLeadTimeInicial, "ab", "Número de dias inválido, formato incorreto.", "ab"},
        {s->txtLeadTimeInicial, "12,7", "", "0012"},
        {s->txtLeadTimeFinal, "", "", "9999"},
    };
    for (const auto& c : leadTimes) {
        boxes.clear();
        typeAndEnter(c.field, QString::fromUtf8(c.typed));
        // An empty message string has the terminator as its first character, so *c.message is
        // false and no message at all is expected.
        EXPECT_EQ(boxes.texts(), *c.message ? Texts({c.message}) : QStringList()) << c.typed;
        EXPECT_EQ(c.field->text(), QString::fromUtf8(c.kept)) << c.typed;
        if (*c.message) {
            EXPECT_EQ(s->focusWidget(), c.field) << c.typed;
        }
    }

    // "12,7" queries twelve days and more: the made item's cycle of 10 is out.
    typeAndEnter(s->txtLeadTimeInicial, QStringLiteral("12,7"));
    boxes.clear();
    query();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(items(), Texts({"PAR-001", "PAR-002", "ROL-001"}));

    // The initial above the final, at Enter and at "&Consultar".
    typeAndEnter(s->txtLeadTimeInicial, QStringLiteral("100"));
    typeAndEnter(s->txtLeadTimeFinal, QStringLiteral("50"));
    EXPECT_EQ(boxes.texts(), Texts({"Número de dias inicial maior que número de dias final."}));
    EXPECT_EQ(s->focusWidget(), s->txtLeadTimeFinal);
    boxes.clear();
    click(s->cmdConsultar);
    EXPECT_EQ(boxes.texts(), Texts({"Número de dias inicial maior que número de dias final."}));
    // Puts the range back in order (0 to 50); otherwise the lead time message would get in the way
    // of the date checks that follow.
    typeAndEnter(s->txtLeadTimeInicial, QStringLiteral("0"));

    // The limit date: blank, then past and today against the options.
    const struct {
        int option;
        const char* typed;
        const char* message;
    } dates[] = {
        {0, "", "Data inválida, formato incorreto."},
        {4, "30032024", "Para a opção selecionada a data deverá ser igual ou maior a hoje."},
        {0, "30032024", ""},
        // The server's clock says 10:30 of today; today is allowed.
        {2, "31032024", ""},
    };
    // Today is 31/03/2024 in these cases. The day before is refused with option 4 but accepted
    // with option 0, so the option has to be set before the click. Today passes with option 2 only
    // if the time of day is left out of the comparison.
    for (const auto& c : dates) {
        s->optOpcao[c.option]->setChecked(true);
        boxes.clear();
        s->txtEntregaFinal->clear();
        QTest::keyClicks(s->txtEntregaFinal, QString::fromUtf8(c.typed));
        click(s->cmdConsultar);
        EXPECT_EQ(boxes.texts(), *c.message ? Texts({c.message}) : QStringList()) << c.typed << c.option;
        if (*c.message) {
            EXPECT_EQ(s->focusWidget(), s->txtEntregaFinal) << c.typed;
        }
    }
    // A two-digit year takes its century as the box is left.
    typeLimit(QStringLiteral("311299"));
    EXPECT_EQ(s->txtEntregaFinal->maskedText(), QStringLiteral("31/12/1999"));
}

TEST_F(MaterialFamily, TheSignBoxesAndOptionsChooseTheItemsByTheirProjectedBalance)
{
    typeLimit(QStringLiteral("30042024"));
    // The sign boxes and the option narrow the list together. The final balances are -20, 5, 3 and
    // 1, so the negative box keeps PAR-001 and the positive box the other three. Option 2 keeps
    // only PAR-003, and options 3 and 4 keep the rest. Negative with option 2 therefore leaves
    // nothing, and positive with option 3 leaves PAR-002 and ROL-001.
    const struct {
        bool negative, positive;
        int option;
        QStringList items;
    } cases[] = {
        {true, true, 0, Texts({"PAR-001", "PAR-002", "PAR-003", "ROL-001"})},
        {true, false, 0, Texts({"PAR-001"})},
        {false, true, 0, Texts({"PAR-002", "PAR-003", "ROL-001"})},
        {true, true, 2, Texts({"PAR-003"})},
        {true, true, 3, Texts({"PAR-001", "PAR-002", "ROL-001"})},
        {true, true, 4, Texts({"PAR-001", "PAR-002", "ROL-001"})},
        {true, false, 2, {}},
        {true, false, 3, Texts({"PAR-001"})},
        {true, false, 4, Texts({"PAR-001"})},
        {false, true, 2, Texts({"PAR-003"})},
        {false, true, 3, Texts({"PAR-002", "ROL-001"})},
        {false, true, 4, Texts({"PAR-002", "ROL-001"})},
    };
    for (const auto& c : cases) {
        // setChecked() does not emit Qt's clicked signal, so the filters change without the click
        // handling that the next test covers. Going from negative only to positive only leaves
        // both boxes clear for a moment, and that must not raise the "at least one option"
        // message; the count after the loop checks it.
        s->chkOpcao[0]->setChecked(c.negative);
        s->chkOpcao[1]->setChecked(c.positive);
        s->optOpcao[c.option]->setChecked(true);
        click(s->cmdConsultar);
        EXPECT_EQ(items(), c.items) << c.negative << c.positive << c.option;
        if (c.items.isEmpty()) {
            // An empty result still shows the grid, with a notice in row 1, and there is nothing
            // to print.
            EXPECT_EQ(row(*s->grdconsulta, 1, 12)[0], QStringLiteral("Sem movimento"));
            EXPECT_FALSE(s->cmdImprimir->isEnabled());
        }
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MaterialFamily, AClickOnASignBoxOrOptionAfterAQueryWithRowsRunsItAgain)
{
    // Before any query an option only moves the focus to "&Consultar".
    click(s->optOpcao[3]);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    // Back to option 0, so that the query below starts without a restriction by option.
    click(s->optOpcao[0]);

    query();
    // Both boxes start ticked, so this click clears the positive one and the repeated query keeps
    // only the item that ends negative.
    click(s->chkOpcao[1]);
    EXPECT_EQ(items(), Texts({"PAR-001"}));
    click(s->optOpcao[2]);
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem movimento"));
    // With option 0 and the negative box a new query would list PAR-001 again, so the unchanged
    // notice proves that none ran.
    click(s->optOpcao[0]);
    // The last query found nothing: no query runs now.
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem movimento"));

    // Both boxes clear: refused at once, and again at "&Consultar".
    click(s->chkOpcao[0]);
    EXPECT_EQ(boxes.texts(), Texts({"Pelo menos uma opção deverá ser escolhida"}));
    EXPECT_FALSE(s->chkOpcao[0]->isChecked());
    click(s->cmdConsultar);
    // boxes is not cleared in between: the first message came from the click on the box, the
    // second from "&Consultar".
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(s->focusWidget(), s->chkOpcao[0]);
}

TEST_F(MaterialFamily, LimparSetsTheStartValuesWithoutQueryingAndKeepsTheLeadTimes)
{
    // Every filter changed here differs from its start value, so the checks after "Limpar" can
    // tell a reset from a value left alone. The lead time is the one expected to survive, as 0007.
    typeAndEnter(s->txtLeadTimeInicial, QStringLiteral("7"));
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("FIXADORES"));
    query();
    click(s->chkOpcao[1]);
    click(s->optOpcao[4]);
    click(s->cmdLimpar);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(s->txtEntregaFinal->clipText(), QString());
    EXPECT_EQ(s->txtFamiliaFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(s->txtProdutoFinal->text(), QStringLiteral("ZZZZZZZZZZZZZZZZ"));
    EXPECT_EQ(s->txtPlanejadorFinal->text(), QStringLiteral("ZZ"));
    EXPECT_EQ(s->txtLeadTimeInicial->text(), QStringLiteral("0007"));
    EXPECT_TRUE(s->chkOpcao[0]->isChecked() && s->chkOpcao[1]->isChecked());
    EXPECT_TRUE(s->optOpcao[0]->isChecked());
    // Printing and exporting are off again, because the rows they would use are gone from view.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaInicial);
}

TEST_F(MaterialFamily, ADoubleClickOnADateRowHandsTheItemToTheDrillDownMenu)
{
    RegisterStockParameterView();
    query();
    // Header, TOTAL, separator and blank rows do nothing.
    for (int r : {1, 4, 5, 12, 13})
        DoubleClickCell(*s->grdconsulta, r, 0);
    // A screen still enabled and an empty key field together show that no row was handed over.
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->chaves.PChaveRel->text(), QString());

    // The column clicked does not matter to the keys: a click on the description still hands over
    // the item's padded code, its description and the date of row 3.
    DoubleClickCell(*s->grdconsulta, 3, 2);
    EXPECT_EQ(s->chaves.PChaveRel->text(), QStringLiteral("PAR-001         "));
    EXPECT_EQ(s->chaves.SChaveRel->text(), QStringLiteral("PARAFUSO SEXTAVADO M8 X 20"));
    EXPECT_EQ(s->chaves.TChaveRel->text(), QStringLiteral("05/04/2024"));
    EXPECT_EQ(s->chaves.CChaveRel->text(), QString());
    // The screen stays disabled for as long as the menu, or a screen opened from it, is in use.
    EXPECT_FALSE(s->isEnabled());
    QWidget* menu = nullptr;
    // The menu is found by object name among the top-level windows, and it must be visible, since
    // a hidden one of the same name would not do.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmGridSel3" && w->isVisible())
            menu = w;
    ASSERT_TRUE(menu);
    auto* parameters = menu->findChild<QPushButton*>(QStringLiteral("cmdParamEstq"));
    ASSERT_TRUE(parameters && parameters->isEnabled());
    click(parameters);
    frmTabConPi* view = shownWindow<frmTabConPi>();
    ASSERT_TRUE(view);
    activeOwned(view);
    EXPECT_EQ(view->txtProduto->text(), QStringLiteral("PAR-001         "));
    EXPECT_EQ(view->ChaveTela->text(), QStringLiteral("frmGemQXAnv"));
    // Opening the parameters does not give the analysis back; that happens only once this view
    // closes.
    EXPECT_FALSE(s->isEnabled());

    view->close();
    // Lets pending events run, so that the return to the analysis is complete before it is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->chaves.QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    // The rows stay; nothing is read again.
    EXPECT_EQ(s->grdconsulta->rows(), 19);
    EXPECT_EQ(s->grdconsulta->textMatrix(3, 11), QStringLiteral("-20,000"));
}

TEST_F(MaterialFamily, NoDoubleClickWhileTheTwinAnalysisHasTheDrillDownMenu)
{
    query();
    // The analysis by sales family, open and waiting for the menu or one of its screens.
    auto* twin = new Screen(QStringLiteral("frmGemQXAvv"));
    showOwned(twin);
    twin->setEnabled(false);
    SetMenuItemChecked(QStringLiteral("mnuGemQXAvv"), true);
    // Showing the twin may take the activation away, so the analysis is made active again before
    // the double click.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    DoubleClickCell(*s->grdconsulta, 2, 0);
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->chaves.PChaveRel->text(), QString());

    // Once the twin has it back, the menu opens.
    twin->setEnabled(true);
    DoubleClickCell(*s->grdconsulta, 2, 0);
    EXPECT_FALSE(s->isEnabled());
    EXPECT_EQ(s->chaves.TChaveRel->text(), QStringLiteral("01/04/2024"));
    // Undoes the tick set above, and the loop below closes the menu so that the screen gets
    // enabled again.
    SetMenuItemChecked(QStringLiteral("mnuGemQXAvv"), false);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == u"frmGridSel3" && w->isVisible())
            w->close();
    EXPECT_TRUE(s->isEnabled());
}

TEST_F(MaterialFamily, TheExportWritesTheGridAsShown)
{
    query();
    const QStringList lines = exportFrom(s->cmdGeraArq);
    // One line per grid row with the header included, so line n of the export is row n of the
    // grid.
    ASSERT_EQ(lines.size(), 19);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Fam")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("PAR-001")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("01/04/2024")));
    EXPECT_TRUE(lines[3].trimmed().endsWith(QStringLiteral("-20,000")));
    EXPECT_TRUE(lines[12].startsWith(QStringLiteral("FIXADORES")));
    EXPECT_TRUE(s->isEnabled());
}

// Columns matter here because values are right-aligned in fixed fields. The 15 characters at
// column 107 end at 121 and the sales field covers 123 to 137. A sales value of 16 characters ends
// at 137 all the same and takes the blank at 122, so the two numbers print with no space between
// them.
TEST_F(MaterialFamily, TheReportPrintsTheFiltersKeyLinesAndValueLines)
{
    answerPrinter();
    // The later limit date brings in a third date for PAR-001, 01/05/2024, with sales of
    // -123.456.789. Its final balance is -20 - 123.456.789 = -123.456.809, which is also the
    // item's final in the TOTAL line.
    query(QStringLiteral("01052024"));
    // The report prints the grid as queried and the filters as they stand.
    s->chkOpcao[1]->setChecked(false);
    s->optOpcao[4]->setChecked(true);
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    ASSERT_GE(lines.size(), 21);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.4.1- Metalúrgica Horizonte")));
    EXPECT_EQ(at(lines[1], 139, 8), QStringLiteral("PÁGINA :"));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ANALISE DE ESTOQUE VIRTUAL ")));
    ExpectLayout(lines, {{2, 140, "31/03/2024 10:45"},
                         // The limit date keeps its leading zero.
                         {4, 1, "DATA LIMITE: 01/05/2024"}});
    // The start values print at full field width: 10 blanks to 10 Zs for the family, 16 of each
    // for the product.
    const QString family = QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + QString(10, u' ') + QStringLiteral(" ATÉ ") +
                           QString(10, u'Z');
    ExpectLayout(lines, {{4, 35, family},
                         {4, 92, QStringLiteral("PRODUTO     DE: ") + QString(16, u' ') + QStringLiteral(" ATÉ ") +
                                     QString(16, u'Z')},
                         {5, 35, "PLANEJADOR           DE:    ATÉ ZZ"},
                         {5, 92, "PROCEDÊNCIA DE:   ATÉ Z"}});
    // Built from the filters as changed after the query: the negative box alone, and option 4.
    EXPECT_EQ(lines[6].trimmed(), QStringLiteral("SELEÇÃO DE SALDO:  NEGATIVO MENOR QUE O PONTO DE RESSUPRIMENTO"));
    EXPECT_EQ(lines[8].trimmed(), QStringLiteral("FAMÍLIA DE MATERIAIS/DESCRIÇÃO"));
    ExpectLayout(lines, {{9, 74, "PROCEDÊNCIA"},
                         {10, 12, "DATA"}});
    EXPECT_TRUE(lines[10].endsWith(QStringLiteral("SALDO FINAL")));
    // The family header: its key line and an empty value line.
    EXPECT_EQ(lines[11].trimmed(), QStringLiteral("FIXADORES        Parafusos e porcas"));
    EXPECT_TRUE(lines[12].trimmed().isEmpty());
    // The item's key line, then one line per date and the TOTAL.
    ExpectLayout(lines, {{13, 1, "PAR-001"},
                         {13, 18, "PARAFUSO SEXTAVADO M8 X 20"},
                         {13, 74, "C"},
                         {14, 12, "01/04/2024"},
                         {14, 23, "            0,000"},
                         {14, 41, "          100,000"},
                         {14, 107, "        -30,000"},
                         {14, 139, "           70,000"},
                         {15, 12, "05/04/2024"},
                         {16, 12, "01/05/2024"},
                         // A value wider than its field prints whole, ending at the field's end.
                         {16, 107, "          0,000-123.456.789,000"},
                         {16, 139, " -123.456.809,000"},
                         {17, 12, "TOTAL"},
                         {17, 139, " -123.456.809,000"}});
    // The separator: two empty lines, then the next item.
    EXPECT_TRUE(lines[18].trimmed().isEmpty() && lines[19].trimmed().isEmpty());
    // PAR-001 takes its key line at 13, three dates, the TOTAL at 17 and two empty lines, which
    // puts the next item at 20.
    EXPECT_EQ(at(lines[20], 1, 7), QStringLiteral("PAR-002"));
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
}

TEST_F(MaterialFamily, AReportOfManyPagesNeverSplitsARowFromItsKeyLine)
{
    answerPrinter();
    QStringList rows;
    for (int i = 0; i < 40; ++i) {
        const QString item = QStringLiteral("MUL-%1").arg(i, 3, 10, QLatin1Char('0'));
        // arg() replaces every %1 in the text, so one call fills the code into all three inserts.
        // The item needs its row in each table, as the query filters by family, origin and lead
        // time.
        db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE) VALUES "
                               "('%1', 'ITEM %1', 'ROLAMENTO');"
                               "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) "
                               "VALUES ('01', 'MATRIZ', '%1', 'C');"
                               "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_PRZ_ENTREGA) "
                               "VALUES ('01', 'MATRIZ', '%1', 5)")
                    .arg(item));
        // Items get one to four dates in turn, 100 date rows in all, so that page ends fall at
        // different points within an item.
        for (int d = 1; d <= 1 + i % 4; ++d)
            rows << QStringLiteral("%1|202404%2|0|%3|0|0|0|0|0").arg(item).arg(d, 2, 10, QLatin1Char('0')).arg(d);
    }
    // The pointer from constData() belongs to a temporary and is valid only until this statement
    // ends.
    for (const QString& r : rows)
        projected({r.toUtf8().constData()});
    query();
    click(s->cmdImprimir);
    const QList<PrintSeam::CapturedPage>& pages = PrintSeam::pages();
    ASSERT_GE(pages.size(), 3);
    int keyLines = 0;
    for (int p = 0; p < pages.size(); ++p) {
        const QStringList& lines = pages[p].lines;
        EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ANALISE DE ESTOQUE VIRTUAL"))) << p;
        EXPECT_EQ(at(lines[1], 151, 5), RightAlign(QString::number(p + 1), 5)) << p;
        // Every item's key line has its first date line under it on the same page.
        for (int i = 0; i < lines.size(); ++i) {
            // Only key lines start with the code. The fixture's own items have other prefixes and
            // are left out of the count.
            if (at(lines[i], 1, 4) != u"MUL-")
                continue;
            ++keyLines;
            // A key line left at the foot of a page fails here, before the line after it is read.
            ASSERT_LT(i + 1, lines.size()) << p;
            EXPECT_TRUE(at(lines[i + 1], 12, 10).endsWith(QStringLiteral("/04/2024"))) << p << " " << i;
        }
    }
    // Exactly one key line per item: none is lost, and none is repeated when an item runs on to
    // the next page.
    EXPECT_EQ(keyLines, 40);
}

TEST_F(MaterialFamily, F2ChoosesAFamilyWithProjectedStockAPlannerAndAProcedencia)
{
    // A family without an item in the virtual stock is not offered.
    db.exec(QStringLiteral("INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES ('TINTAS', 'Tintas')"));
    // Set up before F2 is pressed, because the checks and the choice have to happen while the
    // dialog is open.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Família de Materiais"));
        EXPECT_EQ(Column(*d.grdconsulta, 1), Texts({"Parafusos e porcas", "Rolamentos"}));
        // Row 0 is the header, so row 2 is the second entry, Rolamentos. The choosers below pick
        // their second entry in the same way.
        DoubleClickCell(*d.grdconsulta, 2, 0);
    });
    s->txtFamiliaInicial->setFocus();
    QTest::keyClick(s->txtFamiliaInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtFamiliaInicial->text().trimmed(), QStringLiteral("ROLAMENTO"));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaFinal);

    const struct {
        QLineEdit* box;
        const char* title;
        QStringList codes;
        const char* chosen;
    } choosers[] = {
        {s->txtPlanejadorFinal, "Selecione um Planejador", Texts({"01", "02"}), "02"},
        {s->txtProcedenciaInicial, "Selecione uma Procedência", Texts({"C", "F"}), "F"},
    };
    for (const auto& c : choosers) {
        WhenShown<frmGridAll>([&c](frmGridAll& d) {
            EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.title));
            // Codes come padded to their CHAR column's width where the database keeps them so.
            QStringList codes;
            for (const QString& code : Column(*d.grdconsulta, 0))
                codes << code.trimmed();
            EXPECT_EQ(codes, c.codes);
            DoubleClickCell(*d.grdconsulta, 2, 0);
        });
        // The dialog of the previous choice took the activation; without an active window the box
        // would not get the focus that F2 needs.
        s->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        c.box->setFocus();
        QTest::keyClick(c.box, Qt::Key_F2);
        QCoreApplication::processEvents();
        EXPECT_EQ(c.box->text(), QString::fromUtf8(c.chosen));
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(MaterialFamily, AFullGridKeepsItsRowsPrintableAfterTheCapacityMessage)
{
    // 72 cells at twelve columns leave room for six rows: the header, the family, two dates, the
    // item's TOTAL and the separator. The fill stops there with a message and what was read stays
    // usable, fixed columns included.
    s->grdconsulta->setMaxCells(12 * 6);
    query();
    EXPECT_EQ(boxes.texts(), QStringList{kGridFullNarrowSearch});
    EXPECT_EQ(s->grdconsulta->rows(), 6);
    EXPECT_EQ(s->grdconsulta->textMatrix(4, 1), QStringLiteral("TOTAL"));
    EXPECT_EQ(s->grdconsulta->fixedCols(), 2);
    EXPECT_TRUE(s->cmdImprimir->isEnabled() && s->cmdGeraArq->isEnabled());
    EXPECT_EQ(ends, 0);
}

TEST_F(MaterialFamily, TheMenuItemOpensTheScreen)
{
    const ScreenFactory make = FindScreenFactory(QStringLiteral("mnuGemQXAnv"));
    // Stops here when no factory is registered under the menu name, since calling an empty one
    // would end the run.
    ASSERT_TRUE(make);
    Screen* screen = showOwned(make());
    EXPECT_EQ(screen->objectName(), QStringLiteral("frmGemQXAnv"));
}

}  // namespace
