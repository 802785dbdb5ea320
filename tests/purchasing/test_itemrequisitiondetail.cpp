// What the open requisitions' drill-down menu shows of one item on 10/05/2024: its
// open requisition instalments with their total, and each supplier's last quotation
// with the additional values of the catalogue; the sorts, the reports, and the way
// back to the open requisitions.
#include "purchasing/ItemRequisitionDetail.h"
#include "purchasing/ui/PurchasingScreens.h"
#include "purchasing/ui/frmCeiQXCCt.h"
#include "purchasing/ui/frmCeiQXCRc.h"
#include "purchasing/ui/frmCeiQXRCs.h"
#include "tests/purchasing/RequisitionRows.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/SignedInFixture.h"

#include "common/SessionValues.h"
#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/DrillDown.h"
#include "platform/Clock.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PrintPage.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The item code is padded to 16 characters, eleven of text and five blanks, the same width
// requisition() gives the codes it stores. The tests compare the product box untrimmed against it,
// so the blanks count.
const QString kItem = QStringLiteral("01.001.0001     ");

// Each test reaches a detail screen in one of two ways: openThrough() goes by the list, its menu
// and a button, while openFor() builds the child from a hand-off. Both set caller, which
// expectGivenBack() looks at afterwards. Rows stored before the child opens are in its first fill;
// rows stored later show only after a click on "&Limpar".
class ItemRequisitionDetail : public SignedInFixture, public ScreenOutput {
protected:
    // The signed-in base comes first because the statements below need its database; TearDown()
    // goes the other way round and ends with the base.
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // This catalogue is local and goes when SetUp() returns, so no test takes a screen factory
        // from it.
        ScreenFactories catalog;
        RegisterPurchasingScreens(catalog);
        // RC1 has an instalment of 10 with 4 attended, one of 5 and one attended in
        // full; RC2 of the same item is on an order line.
        db.exec(QStringLiteral(
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*,"
            " TO_DATE('10052024 090000', 'DDMMYYYY HH24MISS') AS SYSDATE FROM GRLATABS_DADOS;"
            "INSERT INTO GRLVCMPR (COMPRADOR, DESC_COMPRADOR) VALUES ('01', 'CARLA MENDES');"
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE) VALUES"
            " ('01.001.0001     ', 'PARAFUSO SEXTAVADO', 'UN ', 'FIX       ');"
            "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) VALUES"
            " ('01', 'MATRIZ  ', '01.001.0001     ', 'C');"
            "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,"
            " AOCIT_RC) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01.001.0001     ', 'RC2       ');"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('F', '00015', 'AÇOS F15'),"
            " ('F', '00016', 'METAIS F16');"
            "INSERT INTO GRLAPZPG (APZPG_PRAZO_PAG, APZPG_DESCRICAO, APZPG_DESC_ABREV) VALUES"
            " ('030', '30 DIAS DA ENTREGA', '30 DD')"));
        // Eight zeros stand for no effective date: the instalments screen shows ten blanks for
        // them. Both requisitions are in "CX " while the item itself is in "UN ", so a unit taken
        // from a requisition can be told from the item's own.
        requisition("RC1", "01.001.0001", "00000000", "CX ");
        requisition("RC2", "01.001.0001", "20240425", "CX ");
        // Of these four instalments two are open for the screen: RC1/01 with 10 - 4 = 6 and RC1/02
        // with 5, together the 11,000 the first test expects. RC1/03 has 3 - 3 = 0 left, and
        // RC2/01 drops out through the order line stored above, although none of its 3 is
        // attended.
        instalment("RC1", "01", "20240501", 10, 4);
        instalment("RC1", "02", "20240601", 5, 0);
        instalment("RC1", "03", "20240415", 3, 3);
        instalment("RC2", "01", "20240401", 3, 0);
    }
    void TearDown() override
    {
        // The menu is a top-level window that openMenuOnRc1() finds by its object name, so one
        // left standing could be taken for the menu of a later test. The list of widgets is a copy
        // the loop holds, and deleting a menu does not disturb the iteration.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmGridSel")
                delete w;
        releaseOutputs();
        SignedInFixture::TearDown();
    }

    // Stores one requisition of item and unit given, with issue date, buyer, application and
    // number of instalments fixed. The texts go into the statement as they are, so a caller must
    // double an apostrophe itself; the padding then counts both: "D''OURO-1" has nine characters,
    // gets seven blanks and is stored as fifteen characters.
    void requisition(const char* rc, const char* item, const char* effective, const char* unit)
    {
        // One arg() call with all four texts replaces the markers in a single pass, so a percent
        // sign inside a value would not be taken for a further marker.
        db.exec(QStringLiteral("INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM,"
                               " ARCCD_APLICACAO, ARCCD_DATA_EMISS, ARCCD_DATA_EFET, ARCCD_NRO_PARCELAS,"
                               " ARCCD_COMPRADOR, ARCCD_UM) VALUES ('01', 'MATRIZ  ', '%1', '%2', 'MANUTENCAO     ',"
                               " '20240420', '%3', 3, '01', '%4')")
                    .arg(QString::fromLatin1(rc).leftJustified(10), QString::fromUtf8(item).leftJustified(16),
                         QString::fromLatin1(effective), QString::fromLatin1(unit)));
    }
    // The need date is given as yyyymmdd. What stays open of an instalment is requested less
    // attended; equal quantities make one that the screen leaves out.
    void instalment(const char* rc, const char* parcela, const char* needed, double requested, double attended)
    {
        InsertRequisitionInstalment(db, rc, parcela, needed, requested, attended);
    }
    // The last quotation of a supplier: value 100 and the additional values given.
    void quotation(const char* supplier, const char* date, std::initializer_list<double> values,
                   const char* term = "030", const char* itemCode = "PF-8812")
    {
        // The two texts grow in step, one with column names and one with values, so that they
        // always pair up in the statement. For {10, 5} they become ", AITFR_VALOR_01,
        // AITFR_VALOR_02" and ", 10, 5".
        QString columns, given;
        int n = 0;
        for (double v : values) {
            ++n;
            // The number is zero-filled to two digits because the columns run 01, 02 and so on to
            // 10.
            columns += QStringLiteral(", AITFR_VALOR_%1").arg(n, 2, 10, QLatin1Char('0'));
            given += QStringLiteral(", %1").arg(v);
        }
        // With no additional values both lists are empty and the statement is still complete,
        // leaving those columns unset. Each list carries its own leading comma, which is why none
        // stands before %1 and %6.
        db.exec(QStringLiteral("INSERT INTO SUPAITFR (AITFR_EMPRESA, AITFR_UNIDADE, AITFR_ITEM, AITFR_TIPO_EMPR,"
                               " AITFR_FORN, AITFR_DT_ULT_COTA, AITFR_PZ_ULT_ENTR, AITFR_QUANTIDADE,"
                               " AITFR_MOED_ULT_COT, AITFR_VLR_ULT_COTA, AITFR_COND_PAG, AITFR_ITEM_FORN%1) VALUES"
                               " ('01', 'MATRIZ  ', '01.001.0001     ', 'F', '%2', '%3', 15, 50, 'R$', 100, '%4',"
                               " '%5'%6)")
                    .arg(columns, QString::fromLatin1(supplier), QString::fromLatin1(date),
                         QString::fromLatin1(term), QString::fromLatin1(itemCode), given));
    }
    // Stores a line of the additional values catalogue. The cash flag goes to ADVAL_INCR_UNI and
    // the term flag to ADVAL_INCR_PRZ; the tests rely on that order of arguments when they expect
    // a value in one price and not in the other.
    void catalogueLine(int line, const char* title, const char* cash, const char* term)
    {
        // The line number is replaced first and alone as %1; the next arg() call then starts at
        // the lowest marker left, so title, cash and term fall on %2, %3 and %4.
        db.exec(QStringLiteral("INSERT INTO GRLADVAL (ADVAL_LINHA, ADVAL_DESCRICAO, ADVAL_INCR_UNI, ADVAL_INCR_PRZ)"
                               " VALUES (%1, '%2', '%3', '%4')")
                    .arg(line)
                    .arg(QString::fromUtf8(title), QString::fromLatin1(cash), QString::fromLatin1(term)));
    }

    // The open requisitions with RC1 listed and its row's menu open.
    QWidget* openMenuOnRc1()
    {
        caller = open<frmCeiQXRCs>();
        caller->cmdConsultar->click();
        QCoreApplication::processEvents();
        // RC1 must stand in the first result row, as the double click below goes to row 1 without
        // searching for it. Row 0 holds the titles.
        EXPECT_EQ(caller->grdconsulta->textMatrix(1, 0).trimmed(), QStringLiteral("RC1"));
        DoubleClickCell(*caller->grdconsulta, 1, 0);
        QCoreApplication::processEvents();
        // Only a visible menu counts: a closed one of an earlier call in the same test may still
        // exist under the same name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmGridSel" && w->isVisible())
                return w;
        // A function that returns a value cannot use the ASSERT macros, so the failure is recorded
        // here and the null pointer lets openThrough() stop.
        ADD_FAILURE() << "no menu";
        return nullptr;
    }
    // Follows the user's path from the list through the menu to the child screen S, with button
    // naming the menu button by its object name. It returns null when no menu came up or no window
    // of type S is shown, so the callers assert on the result before using it.
    template <typename S>
    S* openThrough(const char* button)
    {
        QWidget* menu = openMenuOnRc1();
        if (!menu)
            return nullptr;
        auto* b = menu->findChild<QPushButton*>(QString::fromLatin1(button));
        EXPECT_TRUE(b && b->isEnabled());
        b->click();
        QCoreApplication::processEvents();
        S* child = shownWindow<S>();
        if (child)
            activeOwned(child);
        // A second round after the child has been made the active window, so that events raised by
        // the activation are handled before the test looks at the focus or the grid.
        QCoreApplication::processEvents();
        return child;
    }
    // A screen of the item opened on its own for the open requisitions.
    template <typename S>
    S* openFor(const QString& item, const QString& unit = QStringLiteral("UN "))
    {
        caller = open<frmCeiQXRCs>();
        // The hand-off carries the caller, its name, the item, the description and the unit, in
        // that order. The description is the same for every item, even for one without any row in
        // the item file, since the child gets it from here.
        DrillDownHandOff h{caller, QStringLiteral("frmCeiQXRCs"), item, QStringLiteral("PARAFUSO SEXTAVADO"), unit};
        auto* child = new S(h);
        ShowChildForCaller(caller, child);
        activeOwned(child);
        QCoreApplication::processEvents();
        return child;
    }
    // Reads one column of the result rows, trimmed and without the title in row 0. A grid without
    // results still has one blank row, so "nothing found" reads as a list with one empty text and
    // not as an empty list.
    static QStringList column(const FlexGrid& g, int c)
    {
        QStringList cells;
        for (int r = 1; r < g.rows(); ++r)
            cells << g.textMatrix(r, c).trimmed();
        return cells;
    }
    // What has to hold once a detail screen is gone, by whichever way: the caller and its menu
    // entry are enabled again, "Voltar" stands in QChaveRel and "&Consultar" has the focus. While
    // the child is open, the first two are the opposite.
    void expectGivenBack()
    {
        EXPECT_TRUE(caller->isEnabled());
        EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuCeiQXRCs")));
        EXPECT_EQ(caller->QChaveRel->text(), QStringLiteral("Voltar"));
        EXPECT_EQ(caller->focusWidget(), caller->cmdConsultar);
    }
    // "&Imprimir" pressed, the printer answered as on 10/05/2024 09:30.
    void print(QPushButton* imprimir)
    {
        // The answer has to be in place before the click, because the report is made while the
        // click is being handled.
        answerPrinterAt(QDateTime(QDate(2024, 5, 10), QTime(9, 30)));
        QTest::mouseClick(imprimir, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // Null until openMenuOnRc1() or openFor() runs; a further call replaces it, so it always means
    // the list behind the screen opened last.
    frmCeiQXRCs* caller = nullptr;
};

TEST_F(ItemRequisitionDetail, TheInstalmentsScreenListsTheOpenInstalmentsNotOnAnOrderWithTheirTotal)
{
    auto* s = openThrough<frmCeiQXCRc>("cmdConsultaRC");
    ASSERT_TRUE(s);
    // The company name is cut to its first 15 characters in the window title, while the printed
    // reports carry it in full.
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Requisições de Compras - ANA (Metalúrgica Hor) - ")));
    EXPECT_EQ(s->txtProduto->text(), kItem);
    EXPECT_EQ(s->lblDescricaoProduto->text().trimmed(), QStringLiteral("PARAFUSO SEXTAVADO"));
    // ChaveTela holds the name of the screen that opened this one.
    EXPECT_EQ(s->ChaveTela->text(), QStringLiteral("frmCeiQXRCs"));
    const FlexGrid& g = *s->grdconsulta;
    // Three rows are the titles and the two open instalments of RC1.
    ASSERT_EQ(g.rows(), 3);
    QStringList rows;
    for (int r = 1; r < g.rows(); ++r) {
        QStringList cells;
        // All twelve columns are read: 0 to 7 are those the user sees, 8 to 11 the hidden keys.
        for (int c = 0; c < 12; ++c)
            cells << g.textMatrix(r, c);
        rows << cells.join(u'|');
    }
    // The order of the rows is not what this test is about, so they are sorted before the
    // comparison.
    rows.sort();
    // The keys at the end of each row are need date, requested, attended and effective date in a
    // form that can be ordered. An instalment without an effective date shows ten blanks in column
    // 6 and has "00000000" as its key.
    EXPECT_EQ(rows, Texts({"RC1       |01|01/05/2024|10,000|4,000|CX |          |MANUTENCAO     |20240501|10,000|"
                           "4,000|00000000",
                           "RC1       |02|01/06/2024|5,000|0,000|CX |          |MANUTENCAO     |20240601|5,000|0,000|"
                           "00000000"}));
    // The total adds what is still open and not what was requested: (10 - 4) + (5 - 0) = 11.
    EXPECT_EQ(s->lblTotalSaldo->text(), QStringLiteral("11,000"));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdLimpar->isEnabled());
    EXPECT_TRUE(s->cmdFim->isEnabled());
    // Requisition and instalment number stay in place when the grid is scrolled sideways.
    EXPECT_EQ(g.fixedCols(), 2);
    for (int c = 8; c < 12; ++c)
        EXPECT_EQ(g.colWidth(c), 0) << c;

    // "&Limpar" taking the focus again reads again.
    instalment("RC1", "04", "20240701", 2, 0);
    QTest::mouseClick(s->cmdLimpar, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.rows(), 4);
    // The new instalment brings 2 more: 11 + 2 = 13. The total is made anew with the rows at each
    // reading.
    EXPECT_EQ(s->lblTotalSaldo->text(), QStringLiteral("13,000"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ItemRequisitionDetail, AnItemWithoutOpenInstalmentsShowsOneBlankRowAndNothingToPrint)
{
    auto* s = openFor<frmCeiQXCRc>(QStringLiteral("09.999.9999     "));
    // The grid keeps the titles and one blank row when nothing is found. The total then reads
    // zero, and "&Imprimir" stays disabled while "&Fim" can be used.
    ASSERT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({""}));
    EXPECT_EQ(s->lblTotalSaldo->text(), QStringLiteral("0,000"));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdFim->isEnabled());
}

TEST_F(ItemRequisitionDetail, AnItemCodeWithAnApostropheFindsItsRows)
{
    db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('D''OURO-1        ', 'X')"));
    // The apostrophe is doubled for the statement, but the code handed to the screens below has it
    // once. The stored codes also differ in their trailing blanks from the 16 characters handed
    // over, and their rows still have to be found.
    requisition("RC7", "D''OURO-1", "00000000", "PC ");
    instalment("RC7", "01", "20240501", 8, 1);
    // quotation() always writes the usual item. The UPDATE after it needs no condition, as this is
    // the only quotation stored, and moves it to the item with the apostrophe.
    quotation("00016", "20240301", {});
    db.exec(QStringLiteral("UPDATE SUPAITFR SET AITFR_ITEM = 'D''OURO-1'"));
    auto* s = openFor<frmCeiQXCRc>(QStringLiteral("D'OURO-1        "));
    EXPECT_EQ(column(*s->grdconsulta, 0), Texts({"RC7"}));
    // One instalment of 8 with 1 attended leaves 7.
    EXPECT_EQ(s->lblTotalSaldo->text(), QStringLiteral("7,000"));
    EXPECT_EQ(s->txtProduto->text(), QStringLiteral("D'OURO-1        "));
    auto* q = openFor<frmCeiQXCCt>(QStringLiteral("D'OURO-1        "));
    EXPECT_EQ(column(*q->grdconsulta, 1), Texts({"00016"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(ItemRequisitionDetail, TheSortToggleIsSharedByEveryColumnAndNoFillResetsIt)
{
    requisition("RC5", "01.001.0001", "20240430", "CX ");
    instalment("RC5", "01", "20240520", 2, 0);
    auto* s = openFor<frmCeiQXCRc>(kItem);
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.rows(), 4);
    // Three clicks on titles follow, and the toggle is off, on and off again for them. With it off
    // the requisition column runs descending, whereas dates and quantities run ascending; with it
    // on, dates run descending.
    ClickCell(*s->grdconsulta, 0, 0);  // RC, descending
    EXPECT_EQ(column(g, 0), Texts({"RC5", "RC1", "RC1"}));
    // The order comes from the hidden key, not from the text shown: as text "20/05/2024" would
    // stand before "01/06/2024" in a descending list, while the keys 20240601, 20240520 and
    // 20240501 give the order by date.
    ClickCell(*s->grdconsulta, 0, 2);  // need date, descending too
    EXPECT_EQ(column(g, 2), Texts({"01/06/2024", "20/05/2024", "01/05/2024"}));
    // A click outside the title row neither sorts nor turns the toggle; had it done so, the last
    // click of this test would run descending.
    ClickCell(*s->grdconsulta, 1, 2);  // not a title
    EXPECT_EQ(column(g, 2), Texts({"01/06/2024", "20/05/2024", "01/05/2024"}));
    QTest::mouseClick(s->cmdLimpar, Qt::LeftButton);
    QCoreApplication::processEvents();
    ClickCell(*s->grdconsulta, 0, 6);  // the toggle was off again: ascending, blanks as "00000000"
    EXPECT_EQ(column(g, 6), Texts({"", "", "30/04/2024"}));
}

// Four passes, both detail screens left both ways. Each pass opens the list anew through
// openThrough(), so every return is checked on a caller of its own.
TEST_F(ItemRequisitionDetail, EscAndVoltarGiveTheOpenRequisitionsBack)
{
    for (const char* button : {"cmdConsultaRC", "cmdCotacao"}) {
        for (const bool escape : {true, false}) {
            SCOPED_TRACE(std::string(button) + (escape ? " Esc" : " Voltar"));
            // The two screens have different types, and a conditional expression needs one common
            // type: casting one side to the shared base lets the other side convert to it.
            ItemDetailFrame* s = std::string(button) == "cmdConsultaRC"
                                     ? static_cast<ItemDetailFrame*>(openThrough<frmCeiQXCRc>(button))
                                     : openThrough<frmCeiQXCCt>(button);
            ASSERT_TRUE(s);
            // While the child is open the list is disabled and its menu entry too, so it cannot be
            // reached or opened a second time.
            EXPECT_FALSE(caller->isEnabled());
            EXPECT_FALSE(IsMenuItemEnabled(QStringLiteral("mnuCeiQXRCs")));
            if (escape)
                QTest::keyClick(s, Qt::Key_Escape);
            else
                QTest::mouseClick(s->cmdFim, Qt::LeftButton);
            QCoreApplication::processEvents();
            expectGivenBack();
            // The list comes back with its rows still in place and not emptied.
            EXPECT_EQ(caller->grdconsulta->textMatrix(1, 0).trimmed(), QStringLiteral("RC1"));
            // The screens of this pass go before the next one starts, so that openThrough() finds
            // only the windows it opens itself.
            deleteOwned();
        }
    }
}

TEST_F(ItemRequisitionDetail, CashAndTermPricesAddTheValuesTheCatalogueFlags)
{
    // "Frete" is flagged for the cash price alone and "IPI" for both, so the two prices must
    // differ by exactly the first value.
    catalogueLine(1, "Frete", "S", "N");
    catalogueLine(2, "IPI", "S", "S");
    quotation("00015", "20240301", {10, 5});
    auto* s = openThrough<frmCeiQXCCt>("cmdCotacao");
    ASSERT_TRUE(s);
    EXPECT_TRUE(
        s->windowTitle().startsWith(QStringLiteral("Consulta Requisições de Compras - ANA (Metalúrgica Hor) - ")));
    EXPECT_EQ(s->TChaveRel->text(), QStringLiteral("UN "));
    const FlexGrid& g = *s->grdconsulta;
    // The grid has all its 41 columns whatever the catalogue holds; those without a catalogue line
    // are left untitled and made zero wide.
    EXPECT_EQ(g.cols(), 41);
    EXPECT_EQ(g.textMatrix(0, 11), QStringLiteral("Frete"));
    EXPECT_EQ(g.textMatrix(0, 12), QStringLiteral("IPI"));
    EXPECT_EQ(g.textMatrix(0, 13), QString());
    EXPECT_EQ(column(g, 8), Texts({"100,00"}));
    // Cash is 100 + 10 + 5 = 115. The term price in the next column leaves out "Frete": 100 + 5 =
    // 105.
    EXPECT_EQ(column(g, 9), Texts({"115,00"}));
    EXPECT_EQ(column(g, 10), Texts({"105,00"}));
    EXPECT_EQ(column(g, 11), Texts({"10,00"}));
    EXPECT_EQ(column(g, 12), Texts({"5,00"}));
    EXPECT_EQ(column(g, 13), Texts({""}));
    EXPECT_EQ(g.colWidth(13), 0);
    EXPECT_EQ(column(g, 21), Texts({"030"}));
    EXPECT_EQ(column(g, 22), Texts({"30 DIAS DA ENTREGA"}));
    EXPECT_EQ(column(g, 23), Texts({"PF-8812"}));
    // No quotation request of a requisition of the item: the handed unit.
    EXPECT_EQ(column(g, 6), Texts({"UN"}));
    EXPECT_EQ(s->focusWidget(), s->grdconsulta);

    // The catalogue is read at every fill; an empty one adds nothing.
    db.exec(QStringLiteral("DELETE FROM GRLADVAL"));
    QTest::mouseClick(s->cmdLimpar, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(g.textMatrix(0, 11), QString());
    // The quotation still stores 10 and 5, but a value counts only through its catalogue line, so
    // both prices fall back to the quoted 100.
    EXPECT_EQ(column(g, 9), Texts({"100,00"}));
    EXPECT_EQ(column(g, 10), Texts({"100,00"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(ItemRequisitionDetail, EachCatalogueLineTitlesItsOwnValueAndOnlySCounts)
{
    const struct {
        std::vector<std::tuple<int, const char*, const char*, const char*>> lines;
        const char* cash;
        const char* term;
        std::vector<std::pair<int, const char*>> titles;  // column, title
    } cases[] = {
        // A gap: line 3 titles column 13 and VALOR_03 (3 in both prices); column 12 stays untitled.
        {{{1, "Frete", "S", "N"}, {3, "Seguro", "S", "S"}}, "113,00", "103,00", {{11, "Frete"}, {12, ""}, {13, "Seguro"}}},
        // A blank description gives no column and adds nothing, whatever its flags.
        {{{1, " ", "S", "S"}, {2, "IPI", "S", "S"}}, "105,00", "105,00", {{11, ""}, {12, "IPI"}}},
        // Flags other than "S" add nothing; a line outside 1 to 10 has no value.
        {{{1, "Frete", "s", " "}, {2, "IPI", "N", "S"}, {11, "Outro", "S", "S"}}, "100,00", "105,00", {{11, "Frete"}, {12, "IPI"}}},
    };
    // One quotation serves all the cases: value 100 with 10, 5 and 3 as additional values 01 to
    // 03. Only the catalogue changes between them.
    quotation("00015", "20240301", {10, 5, 3});
    auto* s = openFor<frmCeiQXCCt>(kItem);
    const FlexGrid& g = *s->grdconsulta;
    for (const auto& c : cases) {
        // Each case begins with an empty catalogue, as a line left from the previous case would
        // add its value as well.
        db.exec(QStringLiteral("DELETE FROM GRLADVAL"));
        for (const auto& [line, title, cash, term] : c.lines)
            catalogueLine(line, title, cash, term);
        // "&Limpar" makes the open screen read the catalogue and the quotation again. The
        // reference to the grid stays good because the same grid is refilled.
        QTest::mouseClick(s->cmdLimpar, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(column(g, 9), QStringList{QString::fromUtf8(c.cash)}) << c.cash;
        EXPECT_EQ(column(g, 10), QStringList{QString::fromUtf8(c.term)}) << c.term;
        for (const auto& [col, title] : c.titles) {
            EXPECT_EQ(g.textMatrix(0, col), QString::fromUtf8(title)) << col;
            // A titled column shows its value whatever the flags say: in the last case "Frete"
            // adds to neither price, yet column 11 still reads 10,00. An untitled column stays
            // blank even when the quotation stores a value for it.
            if (*title)
                EXPECT_EQ(column(g, col), Texts({col == 11 ? "10,00" : col == 12 ? "5,00" : "3,00"}));
            else
                EXPECT_EQ(column(g, col), Texts({""}));
        }
    }
}

TEST_F(ItemRequisitionDetail, TheUnitIsThatOfTheLatestQuotationRequestOfTheSupplier)
{
    quotation("00015", "20240301", {});
    // This supplier has the newer quotation, a payment term that is not in the terms file and no
    // item code of its own.
    quotation("00016", "20240401", {}, "999", "");
    // Supplier 00015 was asked on RC1 (back 02/05) and RC2 (back 05/05); 00016 never.
    db.exec(QStringLiteral("UPDATE SUPARCCD SET ARCCD_UM = 'KG ' WHERE ARCCD_RC = 'RC2';"
                           "INSERT INTO SUPACOLE (ACOLE_EMPRESA, ACOLE_UNIDADE, ACOLE_RC, ACOLE_TIPO_EMPR, ACOLE_COD_EMPR,"
                           " ACOLE_DATA_RET) VALUES ('01', 'MATRIZ  ', 'RC1       ', 'F', '00015', '20240502'),"
                           " ('01', 'MATRIZ  ', 'RC2       ', 'F', '00015', '20240505')"));
    // "PC " is handed over because neither requisition has it: where it shows in the grid, it can
    // only have come from the hand-off.
    auto* s = openFor<frmCeiQXCCt>(kItem, QStringLiteral("PC "));
    const FlexGrid& g = *s->grdconsulta;
    // Newest quotation first.
    EXPECT_EQ(column(g, 1), Texts({"00016", "00015"}));
    // Supplier 00016 was never asked and gets the handed "PC". For 00015 the request on RC2, back
    // on 20240505, is later than the one on RC1 of 20240502, so RC2's "KG" wins. That RC2 is
    // already on an order does not matter here, unlike on the instalments screen.
    EXPECT_EQ(column(g, 6), Texts({"PC", "KG"}));
    // A payment term that does not exist: its code, no description.
    EXPECT_EQ(column(g, 21), Texts({"999", "030"}));
    // The quotation row stays in the list although its term finds no description.
    EXPECT_EQ(column(g, 22), Texts({"", "30 DIAS DA ENTREGA"}));
    EXPECT_EQ(boxes.count(), 0);
    // "Data Cotação" with the toggle off: oldest first.
    ClickCell(*s->grdconsulta, 0, 3);
    EXPECT_EQ(column(g, 1), Texts({"00015", "00016"}));
}

// Two quotation requests of one supplier back on the same day: the unit is that of the
// later requisition on the file and on the server, whichever was stored or read first.
TEST_F(ItemRequisitionDetail, RequestsBackTheSameDayTakeTheUnitOfTheLaterRequisition)
{
    quotation("00015", "20240301", {});
    // Both requests carry the same return date, so the date cannot decide and RC2, the greater
    // requisition code, does. Only RC2 is changed to "KG ", which makes the choice visible.
    db.exec(QStringLiteral("UPDATE SUPARCCD SET ARCCD_UM = 'KG ' WHERE ARCCD_RC = 'RC2';"
                           "INSERT INTO SUPACOLE (ACOLE_EMPRESA, ACOLE_UNIDADE, ACOLE_RC, ACOLE_TIPO_EMPR, ACOLE_COD_EMPR,"
                           " ACOLE_DATA_RET) VALUES ('01', 'MATRIZ  ', 'RC1       ', 'F', '00015', '20240505'),"
                           " ('01', 'MATRIZ  ', 'RC2       ', 'F', '00015', '20240505')"));
    // The units are read through the engine, without a screen. Their key is supplier type and code
    // joined by a bar, since the same code may exist under two types.
    EXPECT_EQ(ReadQuotationUnits(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), kItem)
                  .value(QStringLiteral("F|00015")),
              QStringLiteral("KG "));
}

TEST_F(ItemRequisitionDetail, TheInstalmentsReportPrintsTheSortedRows)
{
    requisition("RC5", "01.001.0001", "20240430", "CX ");
    instalment("RC5", "01", "20240520", 2, 0);
    auto* s = openFor<frmCeiQXCRc>(kItem);
    // Ascending by quantity gives 2, 5 and 10: RC5/01, then RC1/02, then RC1/01. The report is
    // expected in that very order, which shows that it takes the rows from the grid.
    ClickCell(*s->grdconsulta, 0, 3);  // "Qtd. Requerida" ascending
    print(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    // Lines are counted from 0, whereas the second number in each entry of ExpectLayout is a print
    // column counted from 1.
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -4.7- Metalúrgica Horizonte"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("REQUISIÇÕES DE COMPRA ")));
    EXPECT_EQ(lines[4], QStringLiteral("ITEM : 01.001.0001      PARAFUSO SEXTAVADO"));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("RC         PARC. NECESSIDADE    QTD. REQUERIDA")));
    const qsizetype first = lines.indexOf(QRegularExpression(QStringLiteral("^RC5 .*")));
    ASSERT_GT(first, 6);
    // Quantities are right-aligned in 16 characters, which is why the expected texts begin with
    // blanks.
    ExpectLayout(lines, {{first, 12, "01"},
                         {first, 18, "20/05/2024"},
                         {first, 31, "           2,000"},
                         {first, 48, "           0,000"},
                         {first, 71, "30/04/2024"},
                         {first, 82, "MANUTENCAO"}});
    EXPECT_TRUE(lines[first + 1].startsWith(QStringLiteral("RC1        02 ")));
    EXPECT_TRUE(lines[first + 2].startsWith(QStringLiteral("RC1        01 ")));
    // After printing the focus goes to "&Fim".
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
}

TEST_F(ItemRequisitionDetail, TheQuotationsReportDetailsEveryAdditionalValue)
{
    const char* titles[] = {"Frete", "IPI", "ICMS", "Seguro", "Embalagem", "Taxa", "Pedagio", "Descarga", "Armazem",
                            "Outros"};
    // All ten lines are flagged "N" in both prices: the report has to detail a value because it is
    // in the catalogue, not because it adds to a price.
    for (int n = 1; n <= 10; ++n)
        catalogueLine(n, titles[n - 1], "N", "N");
    // The values equal their numbers, 1 to 10, so a value printed beside the wrong title shows at
    // once.
    quotation("00015", "20240301", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    quotation("00016", "20240401", {}, "030", "");
    auto* s = openFor<frmCeiQXCCt>(kItem);
    // The screen lists the newest quotation first; this click turns the order round, so the record
    // with all its values is printed first.
    ClickCell(*s->grdconsulta, 0, 3);  // oldest first: 00015, then 00016
    print(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(
        QStringLiteral("COTAÇÕES DE: 01.001.0001 - PARAFUSO SEXTAVADO - VALORES ADICIONAIS DETALHADOS")));
    EXPECT_TRUE(lines[4].startsWith(QStringLiteral("CÓDIGO  FRONECEDOR ")));
    const qsizetype first = lines.indexOf(QRegularExpression(QStringLiteral("^00015  AÇOS F15.*")));
    ASSERT_GT(first, 4);
    ExpectLayout(lines, {{first, 74, "01/03/2024"},
                         {first, 85, " 15"},
                         {first, 116, "      100,00"}});
    // The term code "030" is printed directly before its description, "30 DIAS DA ENTREGA", with
    // no blank in between.
    EXPECT_TRUE(lines[first + 1].startsWith(QStringLiteral("CONDIÇÃO DE PAG. 03030 DIAS DA ENTREGA")));
    ExpectLayout(lines, {{first + 1, 100, "Frete"},
                         {first + 1, 116, "        1,00"}});
    // The supplier's item code and the second additional value share a line, just as the payment
    // term shares one with the first value.
    EXPECT_TRUE(lines[first + 2].startsWith(QStringLiteral("ITEM NO FORN.    PF-8812")));
    EXPECT_EQ(at(lines[first + 2], 100, 3), QStringLiteral("IPI"));
    // Values 3 to 10 have a line each. For k = 0 that is line first + 3 with "ICMS" and 3,00; for
    // k = 7 it is line first + 10 with "Outros" and 10,00. The 99 blanks put the title in print
    // column 100.
    for (int k = 0; k < 8; ++k) {
        EXPECT_TRUE(lines[first + 3 + k].startsWith(QString(99, u' ') + QString::fromLatin1(titles[k + 2])))
            << lines[first + 3 + k].toStdString();
        EXPECT_EQ(at(lines[first + 3 + k], 116, 12), QStringLiteral("%1,00").arg(k + 3).rightJustified(12));
    }
    // The record takes twelve lines: main, payment, item code, eight further values and this blank
    // one. The next supplier therefore starts at first + 12.
    EXPECT_TRUE(lines[first + 11].trimmed().isEmpty());
    // Without values (the columns still stand) and without a supplier item code: main,
    // payment with the first value's title, the second's line, eight more and a blank.
    EXPECT_TRUE(lines[first + 12].startsWith(QStringLiteral("00016  METAIS F16")));

    // Without a catalogue: main, payment with the whole description, no item line when
    // the code is blank, and a blank line.
    db.exec(QStringLiteral("DELETE FROM GRLADVAL"));
    QTest::mouseClick(s->cmdLimpar, Qt::LeftButton);
    QCoreApplication::processEvents();
    print(s->cmdImprimir);
    // One page again: what is looked at here is the second print alone.
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& plain = PrintSeam::pages()[0].lines;
    // The refill has put the newest quotation first again, so 00016 now comes before 00015.
    const qsizetype newest = plain.indexOf(QRegularExpression(QStringLiteral("^00016  METAIS F16.*")));
    ASSERT_GT(newest, 4);
    EXPECT_TRUE(plain[newest + 1].startsWith(QStringLiteral("CONDIÇÃO DE PAG. 03030 DIAS DA ENTREGA")));
    // Supplier 00016 takes three lines here, as without an item code the blank line follows the
    // payment at once. The record of 00015 starts at newest + 3.
    EXPECT_TRUE(plain[newest + 2].trimmed().isEmpty());
    EXPECT_TRUE(plain[newest + 3].startsWith(QStringLiteral("00015  AÇOS F15")));
    EXPECT_TRUE(plain[newest + 4].startsWith(QStringLiteral("CONDIÇÃO DE PAG.")));
    EXPECT_TRUE(plain[newest + 5].startsWith(QStringLiteral("ITEM NO FORN.    PF-8812")));
    // The closing empty line is the page's last: nothing more stands on it.
    EXPECT_EQ(plain.size(), newest + 6);
}

// The instalments' statement read through the engine alone: each column lands in the
// field it names, an effective date with the requisition that has one.
TEST_F(ItemRequisitionDetail, EachColumnOfTheInstalmentsStatementLandsInItsField)
{
    // RC3 has an effective date and quantities with fractions, which the rows of the fixture lack.
    requisition("RC3", "01.001.0001", "20240502", "PC ");
    instalment("RC3", "01", "20240520", 2.5, 0.25);
    std::vector<ItemOpenInstalmentRow> rows;
    // One row object is used for every reading, so a field the reader failed to set would still
    // hold the previous row's value.
    ItemOpenInstalmentRow row;
    for (DbReader r = SessionDatabase().read(ItemOpenInstalmentsSql(CompanyCode, QStringLiteral("MATRIZ  "), kItem));
         !r.eof(); r.moveNext()) {
        ReadItemOpenInstalmentRow(r, row);
        rows.push_back(row);
    }
    // The statement's own order is not relied upon. The requisition code comes padded to ten
    // characters, so joining it with the instalment number orders by the one and then by the
    // other.
    std::sort(rows.begin(), rows.end(), [](const ItemOpenInstalmentRow& a, const ItemOpenInstalmentRow& b) {
        return a.requisition + a.instalment < b.requisition + b.instalment;
    });
    const auto texts = [](const ItemOpenInstalmentRow& r) {
        return QStringList({r.requisition, r.instalment, r.needed, r.unitOfMeasure, r.effective, r.application});
    };
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(texts(rows[0]), Texts({"RC1       ", "01", "20240501", "CX ", "00000000", "MANUTENCAO     "}));
    EXPECT_EQ(rows[0].requested, Decimal(10));
    EXPECT_EQ(rows[0].attended, Decimal(4));
    // The row read over another keeps nothing of it.
    EXPECT_EQ(texts(rows[1]), Texts({"RC1       ", "02", "20240601", "CX ", "00000000", "MANUTENCAO     "}));
    EXPECT_EQ(rows[1].attended, Decimal(0));
    EXPECT_EQ(texts(rows[2]), Texts({"RC3       ", "01", "20240520", "PC ", "20240502", "MANUTENCAO     "}));
    // The expected fractions are made from text, so no binary rounding enters the comparison.
    EXPECT_EQ(rows[2].requested, *Decimal::fromCText(QStringLiteral("2.5")));
    EXPECT_EQ(rows[2].attended, *Decimal::fromCText(QStringLiteral("0.25")));
    ItemOpenInstalmentsTotal total;
    for (const ItemOpenInstalmentRow& r : rows)
        total.add(r);
    // The open quantities are 10 - 4, 5 - 0 and 2.5 - 0.25, together 13.25, shown with three
    // decimals.
    EXPECT_EQ(ItemOpenInstalmentsTotalText(total), QStringLiteral("13,250"));
}

TEST(ItemOpenInstalmentCells, DatesQuantitiesAndKeysAreMadeFromTheTypedRow)
{
    struct Case {
        const char* name;
        const char* needed;
        const char* effective;
        const char* requested;
        const char* attended;
        QStringList shown;  // needed, requested, attended, effective
        QStringList keys;   // the four key columns
    };
    // Shown quantities have thousands points and the keys have none: 1234567.5 gives
    // "1.234.567,500" and "1234567,500". Eight zeros and eight blanks both mean no effective date
    // and give the same key of zeros. Quantities are rounded to three decimals, 0.0005 up to
    // 0,001.
    const Case cases[] = {
        {"plain", "20240501", "20240415", "10", "4", Texts({"01/05/2024", "10,000", "4,000", "15/04/2024"}),
         Texts({"20240501", "10,000", "4,000", "20240415"})},
        {"no effective date as zeros", "20240601", "00000000", "1234567.5", "0.125",
         Texts({"01/06/2024", "1.234.567,500", "0,125", "          "}),
         Texts({"20240601", "1234567,500", "0,125", "00000000"})},
        {"no effective date as blanks", "20240601", "        ", "0", "0",
         Texts({"01/06/2024", "0,000", "0,000", "          "}), Texts({"20240601", "0,000", "0,000", "00000000"})},
        // A stored date shorter than eight characters is shown as it stands.
        {"short dates", "2024", "2023", "1", "0.0005", Texts({"2024", "1,000", "0,001", "2023"}),
         Texts({"2024", "1,000", "0,001", "2023"})},
    };
    // The same cells serve every case, so each call has to write all of them, blank ones included,
    // or the text of the case before would remain.
    QString cells[OpenInstalmentCol::Count];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemOpenInstalmentRow row;
        row.requisition = QStringLiteral("RC1       ");
        row.instalment = QStringLiteral("01");
        row.needed = QString::fromLatin1(c.needed);
        row.requested = *Decimal::fromCText(QString::fromLatin1(c.requested));
        row.attended = *Decimal::fromCText(QString::fromLatin1(c.attended));
        row.unitOfMeasure = QStringLiteral("CX ");
        row.effective = QString::fromLatin1(c.effective);
        row.application = QStringLiteral("MANUTENCAO     ");
        ItemOpenInstalmentCells(row, cells);
        using namespace OpenInstalmentCol;
        EXPECT_EQ(QStringList({cells[Needed], cells[Requested], cells[Attended], cells[Effective]}), c.shown);
        EXPECT_EQ(QStringList({cells[NeededKey], cells[RequestedKey], cells[AttendedKey], cells[EffectiveKey]}),
                  c.keys);
        // Codes and names as read, blanks and all.
        EXPECT_EQ(QStringList({cells[Requisition], cells[Instalment], cells[UnitOfMeasure], cells[Application]}),
                  Texts({"RC1       ", "01", "CX ", "MANUTENCAO     "}));
    }
}

TEST(ItemQuotationPrices, OnlyDescribedLinesWithTheirFlagAddToAPrice)
{
    // The catalogue is indexed from 0 and pairs with the value of the same index. Each entry holds
    // the description, then the cash flag, then the term flag.
    AdditionalValueCatalogue catalogue;
    catalogue[0] = {QStringLiteral("Frete"), true, false};
    catalogue[1] = {QStringLiteral("IPI"), true, true};
    catalogue[2] = {QString(), true, true};  // no description: nothing
    std::array<Decimal, 10> values{};
    values[0] = Decimal(10);
    values[1] = Decimal(5);
    // The value of the line without a description is far larger than the others, so adding it by
    // mistake could not go unnoticed in either price.
    values[2] = Decimal(1000);
    const QuotationPrices p = PricesOf(Decimal(100), values, catalogue);
    // Cash takes both described lines, 100 + 10 + 5 = 115; term takes only the second, 100 + 5 =
    // 105.
    EXPECT_EQ(p.cash, Decimal(115));
    EXPECT_EQ(p.term, Decimal(105));
}

}  // namespace
