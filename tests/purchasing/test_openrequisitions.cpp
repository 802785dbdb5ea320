// "Requisição de Compras em aberto" as the buyer ANA of company 01 uses it on
// 10/05/2024: the requisitions of the default unit that no order line has taken, their
// filters and checks, the sorts, the drill-down menu and the screens it opens coming
// back, and the printed list.
#include "purchasing/OpenRequisitions.h"
#include "purchasing/ui/PurchasingScreens.h"
#include "purchasing/ui/frmCeiQXRCs.h"
#include "tests/purchasing/RequisitionRows.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/SignedInFixture.h"

#include "common/SessionValues.h"
#include "common/ui/MainWindowLink.h"
#include "common/ui/Screen.h"
#include "dialogs/ui/DrillDown.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/Clock.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "platform/ui/PrintPage.h"
#include "stockparams/ui/frmTabConPi.h"
#include "virtualstock/ui/VirtualStockScreens.h"
#include "virtualstock/ui/frmGemQXOC.h"
#include "tests/support/CloseWays.h"
#include "tests/support/UserInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// The main window's menu entry for this screen. It is disabled while a drill-down menu or one of
// its children is open over the screen, and enabled again once they have closed, so the tests
// check it together with the screen's own enabled state.
const QString kMenuItem = QStringLiteral("mnuCeiQXRCs");

// SetUp fills the tables and opens the screen on them. A test adds requisitions or instalments,
// presses the buttons through the helpers and reads the grid back with listed() and row(). Rows
// written after the screen opened show up at the next query, and several tests use that to prove
// that no query ran: they add a requisition that a query would list and check that the list has
// not changed.
class OpenRequisitions : public SignedInFixture, public ScreenOutput {
protected:
    void SetUp() override
    {
        // The base set-up comes first because everything below writes through db. Codes are
        // written padded with blanks to their column widths, as in 'MATRIZ  ' or '01.001.0001
        // ', and the screen hands them on with that padding.
        SignedInFixture::SetUp();
        // The server's clock on 10/05/2024. RC1 is open and not yet effective, RC2 was
        // taken by an order line, RC3's buyer is not a registered buyer. An order line of
        // another unit names RC1, which stays open in this one.
        db.exec(QStringLiteral(
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*,"
            " TO_DATE('10052024 090000', 'DDMMYYYY HH24MISS') AS SYSDATE FROM GRLATABS_DADOS;"
            "INSERT INTO GRLVCMPR (COMPRADOR, DESC_COMPRADOR) VALUES ('01', 'CARLA MENDES'), ('02', 'JORGE NUNES');"
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE) VALUES"
            " ('01.001.0001     ', 'PARAFUSO SEXTAVADO', 'UN ', 'FIX       '),"
            " ('02.002.0002     ', 'ARRUELA LISA', 'PC ', 'FIX       '),"
            " ('03.003.0003     ', 'ROLAMENTO 6203', 'PC ', 'ROL       ');"
            "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) VALUES"
            " ('01', 'MATRIZ  ', '01.001.0001     ', 'C'), ('01', 'MATRIZ  ', '02.002.0002     ', 'C'),"
            " ('01', 'MATRIZ  ', '03.003.0003     ', 'I');"
            "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,"
            " AOCIT_RC) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '02.002.0002     ', 'RC2       '),"
            " ('01', 'FILIAL  ', 'N', '0000000200', '01', '01.001.0001     ', 'RC1       ')"));
        requisition("RC1", "01.001.0001", "20240420", "00000000", "01", "UN ");
        requisition("RC2", "02.002.0002", "20240421", "00000000", "01", "PC ");
        requisition("RC3", "01.001.0001", "20240422", "00000000", "09", "UN ");
        // RC1 requests 10 + 5 = 15 and has 4 attended, which leaves a balance of 11. One
        // instalment was needed before 10/05/2024 and the other is needed after it, so the late
        // filter can split them. RC2 and RC3 also have open instalments that are overdue, so what
        // keeps them off the list is the order line and the unregistered buyer, not a lack of
        // quantities.
        instalment("RC1", "01", "20240501", 10, 4);
        instalment("RC1", "02", "20240601", 5, 0);
        instalment("RC2", "01", "20240401", 3, 0);
        instalment("RC3", "01", "20240401", 3, 0);
        s = open<frmCeiQXRCs>();
    }
    void TearDown() override
    {
        // A drill-down menu is a top-level window that a failed or finished test may leave behind,
        // and menu() would find it by name in the next test. The loop walks a list returned by
        // value, so deleting a widget does not change the list being walked.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmGridSel")
                delete w;
        releaseOutputs();
        SignedInFixture::TearDown();
    }

    // Writes a requisition header for unit MATRIZ of company 01, issued by ANA. Dates are
    // YYYYMMDD, and "00000000" as the effective date means not yet effective. The number of
    // instalments is stored as 2 however many instalment() adds, so the count shown in the grid
    // does not follow the rows a test writes. The instalments themselves need their own calls.
    void requisition(const char* rc, const char* item, const char* issued, const char* effective, const char* buyer,
                     const char* unit, const char* application = "MANUTENCAO")
    {
        // The seven values go in through one arg() call, which replaces %1 to %7 in a single pass,
        // so a value is not searched for further markers. RC is padded to 10 characters, the item
        // to 16 and the application to 15.
        db.exec(QStringLiteral("INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM,"
                               " ARCCD_APLICACAO, ARCCD_DATA_EMISS, ARCCD_DATA_EFET, ARCCD_MATR_EMISS,"
                               " ARCCD_NRO_PARCELAS, ARCCD_REQUISITANTE, ARCCD_COMPRADOR, ARCCD_UM) VALUES"
                               " ('01', 'MATRIZ  ', '%1', '%2', '%3', '%4', '%5', 'ANA            ', 2,"
                               " 'PRODUCAO       ', '%6', '%7')")
                    .arg(QString::fromLatin1(rc).leftJustified(10), QString::fromLatin1(item).leftJustified(16),
                         QString::fromLatin1(application).leftJustified(15), QString::fromLatin1(issued),
                         QString::fromLatin1(effective), QString::fromLatin1(buyer), QString::fromLatin1(unit)));
    }
    void instalment(const char* rc, const char* parcela, const char* needed, double requested, double attended)
    {
        InsertRequisitionInstalment(db, rc, parcela, needed, requested, attended);
    }

    void query() { click(s->cmdConsultar); }
    // A click on a title, the grid scrolled to it first as the user would.
    void clickTitle(int col)
    {
        // Leaves up to two columns visible before the target: column 15 scrolls to 13, and columns
        // 0 to 2 scroll to 0. The events are processed before the click so that the cell's
        // position is up to date when it is looked up.
        s->grdconsulta->setLeftCol(std::max(0, col - 2));
        QCoreApplication::processEvents();
        ClickCell(*s->grdconsulta, 0, col);
    }

    // The listed requisitions, blank-trimmed.
    QStringList listed() const
    {
        // Starts at row 1 because row 0 holds the titles. A query without rows leaves one blank
        // row in the grid, and skipping blank codes turns that into an empty list.
        QStringList rcs;
        for (int r = 1; r < s->grdconsulta->rows(); ++r)
            if (!s->grdconsulta->textMatrix(r, 0).trimmed().isEmpty())
                rcs << s->grdconsulta->textMatrix(r, 0).trimmed();
        return rcs;
    }
    QStringList row(int r) const
    {
        // Columns 0 to 16 are the visible ones. Columns 17 to 22 have no width and hold sort keys:
        // dates as YYYYMMDD and sums without grouping. Reading all 23 lets a test compare what is
        // shown with what is sorted on.
        QStringList cells;
        for (int c = 0; c < 23; ++c)
            cells << s->grdconsulta->textMatrix(r, c).trimmed();
        return cells;
    }
    // Fixes the moment of printing at 10/05/2024 09:30, which the report's heading prints. With a
    // path, the output also goes to that PDF file.
    void answerPrinter(const QString& pdf = {}) { answerPrinterAt(QDateTime(QDate(2024, 5, 10), QTime(9, 30)), pdf); }
    // The drill-down menu the last double click opened.
    static QWidget* menu()
    {
        // Matches visible windows only, since a menu that has closed may still exist hidden.
        // Returns null when no menu is up, which the tests use as proof that a double click opened
        // nothing or that the menu has gone.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"frmGridSel" && w->isVisible())
                return w;
        return nullptr;
    }
    void expectGivenBack()
    {
        EXPECT_TRUE(s->isEnabled());
        EXPECT_TRUE(IsMenuItemEnabled(kMenuItem));
    }
    // The screen `button` of the first row's menu opens, found among the shown windows
    // by its name; null when it did not open. `besides` is a screen of that name already
    // open for someone else.
    Screen* openFromMenu(const char* button, const char* screen, const QWidget* besides = nullptr)
    {
        DoubleClickCell(*s->grdconsulta, 1, 0);
        QCoreApplication::processEvents();
        QWidget* m = menu();
        if (!m) {
            ADD_FAILURE() << "no menu";
            return nullptr;
        }
        auto* b = m->findChild<QPushButton*>(QString::fromLatin1(button));
        EXPECT_TRUE(b && b->isEnabled()) << button;
        if (!b)
            return nullptr;
        click(b);
        QCoreApplication::processEvents();
        Screen* opened = nullptr;
        // Two windows of the same name can be open at once, one for each caller. Without the
        // `besides` test the loop could pick the one that belongs to the other caller.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(screen) && w->isVisible() && w != besides)
                opened = qobject_cast<Screen*>(w);
        if (opened)
            activeOwned(opened);
        return opened;
    }
    // A screen the menu opened for RC1's item: it names its caller and the item, and the
    // requisitions and their menu item wait for it.
    void expectOpenedForTheItem(const Screen* child)
    {
        const auto* caller = child->findChild<QLineEdit*>(QStringLiteral("ChaveTela"));
        const auto* item = child->findChild<QLineEdit*>(QStringLiteral("txtProduto"));
        const auto* description = child->findChild<QLabel*>(QStringLiteral("lblDescriçãoProduto"));
        // A failed ASSERT leaves this helper only, not the test that called it. It is here to keep
        // the lines below from reading through a null pointer.
        ASSERT_TRUE(caller && item && description);
        EXPECT_EQ(caller->text(), QStringLiteral("frmCeiQXRCs"));
        EXPECT_EQ(item->text(), QStringLiteral("01.001.0001     "));
        EXPECT_EQ(description->text().trimmed(), QStringLiteral("PARAFUSO SEXTAVADO"));
        EXPECT_FALSE(s->isEnabled());
        EXPECT_FALSE(IsMenuItemEnabled(kMenuItem));
    }
    // Back from a child closed by its own button: the screen as it was, not read again.
    void expectBackWithoutAQuery()
    {
        expectGivenBack();
        EXPECT_EQ(s->QChaveRel->text(), QStringLiteral("Voltar"));
        EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
        EXPECT_EQ(listed(), Texts({"RC1"}));
    }

    // The screen under test, opened by SetUp. The test that closes it for good sets this back to
    // null and opens another one for its next round.
    frmCeiQXRCs* s = nullptr;
};

TEST_F(OpenRequisitions, OnlyTheOpenRequisitionOfARegisteredBuyerListsWithItsSums)
{
    EXPECT_TRUE(
        s->windowTitle().startsWith(QStringLiteral("Requisição de Compras em aberto - ANA (Metalúrgica Hor) - ")));
    // Printing and the file need rows: both buttons start disabled, a query with rows enables them
    // and an empty one disables them again.
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    query();
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(listed(), Texts({"RC1"}));
    // Cell 11 holds the earliest needed date of the two instalments, 01/05/2024, and cells 13 to
    // 15 hold the sums 15, 4 and 15 - 4 = 11. From cell 17 on come the keys: issue date, number of
    // instalments, needed date and the three sums again.
    EXPECT_EQ(row(1), Texts({"RC1", "20/04/2024", "ANA", "01.001.0001", "C", "UN", "FIX", "MANUTENCAO", "PRODUCAO",
                             "CARLA MENDES", "2", "01/05/2024", "UN", "15,000", "4,000", "11,000",
                             "PARAFUSO SEXTAVADO", "20240420", "2", "20240501", "15,000", "4,000", "11,000"}));
    EXPECT_TRUE(s->cmdImprimir->isEnabled());
    EXPECT_TRUE(s->cmdGeraArq->isEnabled());
    // The keys never show; no column is frozen.
    for (int c = 17; c < 23; ++c)
        EXPECT_EQ(s->grdconsulta->colWidth(c), 0) << c;
    EXPECT_EQ(s->grdconsulta->fixedCols(), 0);
    EXPECT_EQ(s->grdconsulta->fixedRows(), 1);

    // Late: only the instalment needed before today and still open takes part; a tick
    // after a query with rows queries again at once.
    click(s->chkAtraso);
    ASSERT_EQ(listed(), Texts({"RC1"}));
    EXPECT_EQ(row(1).mid(11, 5), Texts({"01/05/2024", "UN", "10,000", "4,000", "6,000"}));

    // RC1 has no row in SUPACOLE yet, so with this box ticked the list becomes empty. The insert
    // below gives it one, and the requisition then returns at the next query.
    click(s->chkCotacao);
    EXPECT_EQ(listed(), QStringList());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    db.exec(QStringLiteral("INSERT INTO SUPACOLE (ACOLE_EMPRESA, ACOLE_UNIDADE, ACOLE_RC, ACOLE_TIPO_EMPR,"
                           " ACOLE_COD_EMPR) VALUES ('01', 'MATRIZ  ', 'RC1       ', 'F', '00015')"));
    // After a query without rows a tick only moves the focus.
    click(s->chkAtraso);
    EXPECT_EQ(listed(), QStringList());
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
    query();
    EXPECT_EQ(listed(), Texts({"RC1"}));
    EXPECT_EQ(row(1)[15], QStringLiteral("11,000"));
}

// Sums past a thousand show grouped and sort by their keys without the grouping.
TEST_F(OpenRequisitions, LargeSumsShowGroupedAndKeepUngroupedKeys)
{
    // Requested: 10 + 5 + 1,500,000 = 1,500,015. Attended: 4 + 1,000.25 = 1,004.25. The balance is
    // 1,499,010.75. The instalment count below stays at 2 although there are now three, because it
    // is the number stored with the requisition.
    instalment("RC1", "03", "20240701", 1500000, 1000.25);
    query();
    ASSERT_EQ(listed(), Texts({"RC1"}));
    EXPECT_EQ(row(1).mid(13, 3), Texts({"1.500.015,000", "1.004,250", "1.499.010,750"}));
    EXPECT_EQ(row(1).mid(18, 5), Texts({"2", "20240501", "1500015,000", "1004,250", "1499010,750"}));
}

// The screen reads through a connection of its own, opened at the first press and kept:
// each later press reads what was written since, without connecting again.
TEST_F(OpenRequisitions, EachPressReadsWhatWasWrittenSinceThroughTheOneConnectionTheScreenKeeps)
{
    // The counter is read before the first press and compared as a difference, so connections
    // opened by the set-up do not matter. The first query adds one, and the two later ones must
    // add none.
    const long long before = StatementSeam::connectionsOpened();
    query();
    ASSERT_EQ(listed(), Texts({"RC1"}));
    EXPECT_EQ(StatementSeam::connectionsOpened(), before + 1);

    // The session writes a requisition and takes RC1 into an order line.
    RunWrite(QStringList{
        QStringLiteral("INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM, ARCCD_APLICACAO,"
                       " ARCCD_DATA_EMISS, ARCCD_DATA_EFET, ARCCD_MATR_EMISS, ARCCD_NRO_PARCELAS, ARCCD_REQUISITANTE,"
                       " ARCCD_COMPRADOR, ARCCD_UM) VALUES ('01', 'MATRIZ  ', 'RC4       ', '02.002.0002     ',"
                       " 'MANUTENCAO     ', '20240423', '00000000', 'ANA            ', 1, 'PRODUCAO       ', '02',"
                       " 'PC ')"),
        QStringLiteral("INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC,"
                       " AOCIT_ITEM, AOCIT_RC) VALUES ('01', 'MATRIZ  ', 'N', '0000000300', '01', '01.001.0001     ',"
                       " 'RC1       ')")});
    instalment("RC4", "01", "20240601", 7, 0);
    query();
    EXPECT_EQ(listed(), Texts({"RC4"}));
    EXPECT_EQ(row(1)[9], QStringLiteral("JORGE NUNES"));
    query();
    EXPECT_EQ(listed(), Texts({"RC4"}));
    EXPECT_EQ(StatementSeam::connectionsOpened(), before + 1);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OpenRequisitions, AnEmptyResultShowsOneBlankRowThatOpensNothing)
{
    // The final family keeps its default of Z's, so the range runs from ROL upwards. RC1's family
    // is FIX, which sorts below ROL, and nothing is left to list.
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("ROL"));
    query();
    // Two rows are the titles and one blank row. The grid is not cut down to its titles, so a
    // double click on row 1 still lands on a cell and the screen itself has to refuse to open the
    // menu.
    ASSERT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_EQ(row(1), QStringList(23, QString()));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    DoubleClickCell(*s->grdconsulta, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(menu(), nullptr);
    EXPECT_TRUE(s->isEnabled());
    click(s->cmdGeraArq);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OpenRequisitions, TheEffectivenessOptionsSelectByTheEffectiveDate)
{
    // RC4 has an effective date and RC1 has none, so each box on its own selects exactly one of
    // them and both boxes together select the two.
    requisition("RC4", "03.003.0003", "20240423", "20240425", "02", "PC ");
    instalment("RC4", "01", "20240520", 7, 0);
    const struct {
        bool toEffect, effected;
        QStringList rcs;
        const char* title;
    } cases[] = {
        {true, false, Texts({"RC1"}), "REQUISIÇÃO DE COMPRAS EM ABERTO A EFETIVAR "},
        {false, true, Texts({"RC4"}), "REQUISIÇÃO DE COMPRAS EM ABERTO EFETIVADAS "},
        {true, true, Texts({"RC1", "RC4"}), "REQUISIÇÃO DE COMPRAS EM ABERTO A EFETIVAR E EFETIVADAS "},
    };
    for (const auto& c : cases) {
        // Going from the first case to the second, setChecked leaves both boxes unticked for a
        // moment. That raises no message, as the box count after the loop shows; the refusal comes
        // with a user's click or with a query.
        s->chkOpcao[0]->setChecked(c.toEffect);
        s->chkOpcao[1]->setChecked(c.effected);
        query();
        EXPECT_EQ(listed(), c.rcs) << c.title;
        EXPECT_EQ(OpenRequisitionsReportTitle(s->queriedFilters()), QString::fromUtf8(c.title));
    }
    EXPECT_EQ(boxes.count(), 0);

    // Unticking the last ticked box refuses at once, with the focus on "A Efetivar"; a
    // query with neither refuses and reads nothing.
    s->chkOpcao[0]->setChecked(true);
    s->chkOpcao[1]->setChecked(false);
    query();
    ASSERT_EQ(listed(), Texts({"RC1"}));
    // The first box is the only one ticked here, so this click would leave neither. The message
    // appears without a press of the query button, and the list of the last query stays as it was.
    click(s->chkOpcao[0]);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Pelo menos uma opção deverá ser selecionada. Verifique e corrija"));
    EXPECT_EQ(s->focusWidget(), s->chkOpcao[0]);
    EXPECT_EQ(listed(), Texts({"RC1"}));
    // A requisition that a query would now list.
    requisition("RC8", "01.001.0001", "20240424", "00000000", "01", "UN ");
    instalment("RC8", "01", "20240520", 1, 0);
    query();
    EXPECT_EQ(listed(), Texts({"RC1"}));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Pelo menos uma opção deverá ser selecionada. Verifique e corrija"));
    EXPECT_EQ(ends, 0);
}

TEST_F(OpenRequisitions, IssueDatesTakeTheirCenturyAndMustNotRunBackwards)
{
    // Issued on 02/02/1995, one day after the start date that the second entry below must become.
    // If "95" were read as 2095, neither RC5 nor RC1 would be listed.
    requisition("RC5", "03.003.0003", "19950202", "00000000", "02", "PC ");
    instalment("RC5", "01", "19950301", 1, 0);
    const struct {
        const char* typed;
        const char* kept;
    } years[] = {{"010224", "01/02/2024"}, {"010295", "01/02/1995"}};
    // Six digits are completed to a full date: 010224 becomes 01/02/2024 and 010295 becomes
    // 01/02/1995. The loop leaves the 1995 date in the box, and the query that follows runs with
    // it.
    for (const auto& y : years) {
        typeAndEnter(s->txtInicial, QString::fromLatin1(y.typed));
        EXPECT_EQ(s->txtInicial->text(), QString::fromLatin1(y.kept)) << y.typed;
        EXPECT_EQ(s->focusWidget(), s->txtFinal) << y.typed;
    }
    query();
    EXPECT_EQ(listed(), Texts({"RC1", "RC5"}));
    // The filters keep the date as DDMMYYYY, here 01021995, while the statement compares YYYYMMDD
    // text, here 19950201. Only the second form sorts by date when compared as text.
    EXPECT_EQ(s->queriedFilters().issueFrom, QStringLiteral("01021995"));
    EXPECT_TRUE(OpenRequisitionsSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("20240510"),
                                    s->queriedFilters())
                    .contains(QStringLiteral("SUPARCCD.ARCCD_DATA_EMISS >= '19950201'")));

    // The final date of 20/04 is one day before the initial 21/04. Enter in the final box refuses
    // it and keeps the focus there, and the query repeats the same check, so the count goes from 1
    // to 2.
    typeAndEnter(s->txtInicial, QStringLiteral("21042024"));
    typeAndEnter(s->txtFinal, QStringLiteral("20042024"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("Data Final deve ser maior ou igual a data inicial"));
    EXPECT_EQ(s->focusWidget(), s->txtFinal);
    query();
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(listed(), Texts({"RC1", "RC5"}));  // no query ran

    typeAndEnter(s->txtFinal, QStringLiteral("310224"));
    EXPECT_EQ(boxes.count(), 3);  // 31/02 is no date
    EXPECT_EQ(boxes.last().text, QStringLiteral("Data inválida, formato incorreto."));
    // The initial date is emptied first: with 21/04 still in it, the final date of 20/04 would be
    // refused again. The range is then open at its start and takes in RC5 as well.
    typeAndEnter(s->txtInicial, QString());
    typeAndEnter(s->txtFinal, QStringLiteral("200424"));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaInicial);
    // The final date is inclusive: RC1 was issued on 20/04/2024 itself and is listed. With
    // 01/01/1995 as the end, even RC5 of 02/02/1995 falls outside and the list is empty.
    query();
    EXPECT_EQ(listed(), Texts({"RC1", "RC5"}));
    typeAndEnter(s->txtFinal, QStringLiteral("010195"));
    query();
    EXPECT_EQ(listed(), QStringList());
    // Without dates no date condition enters the statement.
    EXPECT_FALSE(OpenRequisitionsSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("20240510"),
                                     OpenRequisitionFilters())
                     .contains(QStringLiteral("DATA_EMISS >=")));
}

TEST_F(OpenRequisitions, TheRangeChecksRefuseInOrderAndCleanTheCodes)
{
    typeAndEnter(s->txtFamiliaInicial, QStringLiteral("B"));
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("A"));
    EXPECT_EQ(boxes.count(), 0);  // no check at Enter
    query();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija"));
    EXPECT_EQ(s->focusWidget(), s->txtFamiliaFinal);
    // The code went to the check padded; the box keeps what was typed.
    EXPECT_EQ(s->txtFamiliaInicial->text(), QStringLiteral("B"));

    // The family range has to be valid before the application range can be reached, since the
    // first failing check ends the press with one message. An empty initial code is the lowest
    // value and Z's are the default end.
    typeAndEnter(s->txtFamiliaInicial, QString());
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("ZZZZZZZZZZ"));
    typeAndEnter(s->txtAplicacaoInicial, QStringLiteral("PROD"));
    typeAndEnter(s->txtAplicacaoFinal, QStringLiteral("MANUT"));
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);
    query();
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Aplicação inicial deverá ser menor ou igual a final. Verifique e corrija"));
    EXPECT_EQ(s->focusWidget(), s->txtAplicacaoFinal);

    // An apostrophe typed becomes a blank and never reaches the statement.
    typeAndEnter(s->txtAplicacaoInicial, QStringLiteral("MAN'"));
    typeAndEnter(s->txtAplicacaoFinal, QStringLiteral("MANUTENCAO"));
    query();
    EXPECT_EQ(s->txtAplicacaoInicial->text(), QStringLiteral("MAN "));
    EXPECT_EQ(listed(), Texts({"RC1"}));
    EXPECT_EQ(ends, 0);
}

TEST_F(OpenRequisitions, TheFirstSortIsDescendingWhateverTheColumnAndThenAlternates)
{
    // The three requisitions are chosen so that the orders differ. Balances are RC1 11, RC4 7 and
    // RC6 99; needed dates are 01/05, 20/04 and 01/07; items are 01, 03 and 02. As text, a balance
    // of 7,000 would sort above 11,000, and 20/04/2024 would sort after 01/07/2024, so those two
    // sorts only come out right through their keys.
    requisition("RC4", "03.003.0003", "20240423", "20240425", "02", "PC ");
    instalment("RC4", "01", "20240420", 7, 0);
    requisition("RC6", "02.002.0002", "20240301", "00000000", "02", "PC ");
    instalment("RC6", "01", "20240701", 100, 1);
    query();
    ASSERT_EQ(listed(), Texts({"RC1", "RC4", "RC6"}));
    // Balances 11, 7 and 99: "Saldo" first sorts the largest first, by number.
    clickTitle(15);
    EXPECT_EQ(listed(), Texts({"RC6", "RC1", "RC4"}));
    // The next sort, on another column, ascends.
    clickTitle(11);
    EXPECT_EQ(listed(), Texts({"RC4", "RC1", "RC6"}));
    // And the next descends again: the issue date through its key.
    clickTitle(1);
    EXPECT_EQ(listed(), Texts({"RC4", "RC1", "RC6"}));
    clickTitle(3);  // ascending, as text
    EXPECT_EQ(listed(), Texts({"RC1", "RC6", "RC4"}));
    // A click on a data row sorts nothing and leaves the direction.
    s->grdconsulta->setLeftCol(0);
    ClickCell(*s->grdconsulta, 2, 0);
    clickTitle(0);
    EXPECT_EQ(listed(), Texts({"RC6", "RC4", "RC1"}));
    // A new query does not reset the flag: the next sort ascends.
    query();
    clickTitle(0);
    EXPECT_EQ(listed(), Texts({"RC1", "RC4", "RC6"}));
}

TEST_F(OpenRequisitions, TheMenuGivesTheScreenBackOnEscAndVoltar)
{
    query();
    // The menu is opened twice on the same row and left by a different way each time. The second
    // round also shows that the first one left the screen able to open it again.
    for (const bool escape : {true, false}) {
        DoubleClickCell(*s->grdconsulta, 1, 3);
        QCoreApplication::processEvents();
        QWidget* m = menu();
        ASSERT_TRUE(m);
        EXPECT_FALSE(s->isEnabled());
        EXPECT_FALSE(IsMenuItemEnabled(kMenuItem));
        // The screen passes the row on through its own fields: item, description and unit, with
        // their padding. QChaveRel and CChaveRel must be empty while the menu is up, because a
        // returning child writes "Voltar" into QChaveRel and an old value would look like a
        // return.
        EXPECT_EQ(s->PChaveRel->text(), QStringLiteral("01.001.0001     "));
        EXPECT_EQ(s->SChaveRel->text().trimmed(), QStringLiteral("PARAFUSO SEXTAVADO"));
        EXPECT_EQ(s->TChaveRel->text(), QStringLiteral("UN "));
        EXPECT_EQ(s->QChaveRel->text(), QString());
        EXPECT_EQ(s->CChaveRel->text(), QString());
        if (escape) {
            m->activateWindow();
            QTest::keyClick(m, Qt::Key_Escape);
        } else {
            m->findChild<QPushButton*>(QStringLiteral("cmdFim"))->click();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(menu(), nullptr) << escape;
        expectGivenBack();
    }
}

// Every child of the menu opens for the row's item and, closed by its own button or by
// Esc, gives the screen and its menu item back enabled with the buttons they had, its
// grid not read again.
TEST_F(OpenRequisitions, EveryChildOfTheMenuGivesTheScreenBackWhicheverWayItCloses)
{
    RegisterStockParameterView();
    RegisterItemDetailScreens();
    ScreenFactories catalog;
    RegisterPurchasingScreens(catalog);
    // Esc closes the first three screens but not frmTabConPi. For that one the Esc round first
    // checks that it stayed open and then closes it by its button.
    const struct {
        const char* button;
        const char* screen;
        bool takesEsc;
    } children[] = {
        {"cmdConsultaRC", "frmCeiQXCRc", true},
        {"cmdCotacao", "frmCeiQXCCt", true},
        {"cmdConsultaOC", "frmGemQXOC", true},
        {"cmdParamEstq", "frmTabConPi", false},
    };
    query();
    // A button inside a disabled screen reports itself disabled too, so this is meaningful only
    // while the screen is enabled. The names are sorted so that the comparison does not depend on
    // the order in which the children are found. The list is taken after a query, with printing
    // and the file available.
    const auto enabledButtons = [this] {
        QStringList names;
        for (QPushButton* b : s->findChildren<QPushButton*>())
            if (b->isEnabled())
                names << b->objectName();
        names.sort();
        return names;
    };
    const QStringList buttonsBefore = enabledButtons();
    int n = 0;
    for (const auto& child : children) {
        for (const bool byEsc : {false, true}) {
            const std::string what = std::string(child.screen) + (byEsc ? " Esc" : " button");
            s->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(s));
            // The round before left "Voltar" here. Overwriting it makes sure that the "Voltar"
            // expected after closing was written in this round.
            s->QChaveRel->setText(QStringLiteral("x"));
            // The pointer turns null when the screen is destroyed, and that is how the test
            // recognises a closed child below. The waits run the event loop, deferred deletions
            // included, so a closed child has gone by the time it is tested.
            QPointer<Screen> opened = openFromMenu(child.button, child.screen);
            ASSERT_TRUE(opened) << what;
            QTest::qWait(50);
            expectOpenedForTheItem(opened);
            // A requisition added while the child is open stays out: nothing reads again.
            const QByteArray added = "RN" + QByteArray::number(++n);
            // Buyer 02 is registered and no order line names the new requisition, so a query would
            // list it. Its code changes with n, giving RN1 to RN8 over the eight rounds, so that
            // no code is inserted twice.
            requisition(added.constData(), "03.003.0003", "20240423", "20240425", "02", "PC ");
            instalment(added.constData(), "01", "20240420", 7, 0);
            if (byEsc) {
                // The key goes to the widget that has the focus, as a real key press would, and to
                // the screen itself when none has it.
                QTest::keyClick(opened->focusWidget() ? opened->focusWidget() : opened.data(), Qt::Key_Escape);
                QTest::qWait(50);
                EXPECT_EQ(bool(opened), !child.takesEsc) << what;
            }
            // Reached in the button round, and in the Esc round of a screen that ignored the key.
            // In both cases the requisitions must still be waiting before the child's own button
            // is pressed.
            if (opened) {
                EXPECT_FALSE(s->isEnabled()) << what;
                click(opened->findChild<QPushButton*>(QStringLiteral("cmdFim")));
                QTest::qWait(50);
            }
            EXPECT_FALSE(opened) << what;
            expectGivenBack();
            EXPECT_EQ(enabledButtons(), buttonsBefore) << what;
            EXPECT_EQ(s->QChaveRel->text(), QStringLiteral("Voltar")) << what;
            EXPECT_EQ(listed(), Texts({"RC1"})) << what;
            // The condition is true when the child was closed by its own button. The focus is
            // checked for that way only; after Esc the test makes no claim about it.
            if (!byEsc || !child.takesEsc) {
                EXPECT_EQ(s->focusWidget(), s->cmdConsultar) << what;
            }
        }
    }
    EXPECT_EQ(boxes.count(), 0);
}

// The screen asked to close (by the window system, or by another screen) while its
// drill-down menu is up or one of the menu's children is open: it stays, disabled with
// its menu item, and what it waits for stays in front; once that has closed by its own
// button the screen is back, and the same close closes it and gives its item back.
TEST_F(OpenRequisitions, AskedToCloseUnderItsMenuOrItsChildTheScreenStaysUntilTheyClose)
{
    RegisterStockParameterView();
    RegisterItemDetailScreens();
    ScreenFactories catalog;
    RegisterPurchasingScreens(catalog);
    const struct {
        const char* button;  // nullptr: the screen is asked under the menu
        const char* screen;
    } cases[] = {{nullptr, nullptr},
                 {"cmdConsultaRC", "frmCeiQXCRc"},
                 {"cmdCotacao", "frmCeiQXCCt"},
                 {"cmdConsultaOC", "frmGemQXOC"},
                 {"cmdParamEstq", "frmTabConPi"}};
    // Goes through the menu alone and the four screens it opens, with each way of asking a window
    // to close. Every round ends with the requisitions closed, so the next one opens the screen
    // anew and has to query again before it can double click a row.
    for (const auto& c : cases) {
        for (CloseWay way : kWindowCloseWays) {
            SCOPED_TRACE(std::string(c.screen ? c.screen : "the menu") + " " + CloseWayName(way));
            if (!s)
                s = open<frmCeiQXRCs>();
            query();
            DoubleClickCell(*s->grdconsulta, 1, 0);
            QCoreApplication::processEvents();
            QPointer<QWidget> m = menu();
            ASSERT_TRUE(m);
            // What the screen waits for is the menu at first and, once a button has been pressed,
            // the child that took its place. The checks further down are the same for both.
            QPointer<QWidget> awaited = m;
            if (c.button) {
                click(m->findChild<QPushButton*>(QString::fromLatin1(c.button)));
                QCoreApplication::processEvents();
                awaited = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == QLatin1String(c.screen) && w->isVisible())
                        awaited = w;
                ASSERT_TRUE(awaited);
                activeOwned(awaited.data());
            }
            EXPECT_FALSE(IsMenuItemEnabled(kMenuItem));

            // With delete-on-close set, an accepted close destroys the screen and this pointer
            // turns null. It can therefore tell a refused close from an accepted one without
            // touching a deleted object through s.
            QPointer<frmCeiQXRCs> asked = s;
            s->setAttribute(Qt::WA_DeleteOnClose);
            AskToClose(s, way);
            // deleteLater only posts an event, and processEvents does not carry out such deletions
            // here. Sending them explicitly makes a screen that accepted the close disappear now,
            // so the check that it is still there means something.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            ASSERT_TRUE(asked);
            EXPECT_TRUE(s->isVisible());
            EXPECT_FALSE(s->isEnabled());
            EXPECT_FALSE(IsMenuItemEnabled(kMenuItem));
            ASSERT_TRUE(awaited);
            EXPECT_TRUE(awaited->isVisible());
            (void)QTest::qWaitForWindowActive(awaited);
            EXPECT_EQ(QApplication::activeWindow(), awaited.data());
            // Once a child is open the menu must be hidden or destroyed, so the child is the one
            // window the screen waits for.
            if (c.button) {
                EXPECT_FALSE(m && m->isVisible());
            }

            click(awaited->findChild<QPushButton*>(QStringLiteral("cmdFim")));
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(awaited && awaited->isVisible());
            EXPECT_TRUE(s->isEnabled());
            EXPECT_TRUE(IsMenuItemEnabled(kMenuItem));
            // The same request as before, now with nothing open over the screen. It has to
            // succeed, which shows that the first refusal came from the open window and left no
            // lasting block.
            AskToClose(s, way);
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(asked);
            // The screen has been deleted, so s would point to freed memory. Null makes the next
            // round open a new one.
            s = nullptr;
            EXPECT_TRUE(IsMenuItemEnabled(kMenuItem));
        }
    }
}

// A virtual-stock analysis by family in miniature: it opens its own menu for a row.
class AnalysisCaller : public Screen {
public:
    AnalysisCaller() : Screen(QStringLiteral("frmGemQXAvv"))
    {
        QChaveRel = new QLineEdit(this);
        QChaveRel->setObjectName(QStringLiteral("QChaveRel"));
        QChaveRel->hide();
        cmdConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
        cmdConsultar->setObjectName(QStringLiteral("cmdConsultar"));
        resize(300, 120);
    }
    QLineEdit* QChaveRel;
    QPushButton* cmdConsultar;
};

TEST_F(OpenRequisitions, TheDeliveriesOpenBesideThoseOfAnAnalysisAndEachReturnsToItsOwnCaller)
{
    RegisterItemDetailScreens();
    query();
    ASSERT_EQ(listed(), Texts({"RC1"}));

    // The analysis has the deliveries of another item open already.
    auto* analysis = showOwned(new AnalysisCaller);
    // The three texts are item, description and unit, in the order in which the requisitions pass
    // theirs, with the unit left empty. The item differs from RC1's, so a window filled for the
    // wrong caller would show it.
    QWidget* analysisMenu =
        OpenGridSel3(analysis, {QStringLiteral("02.002.0002     "), QStringLiteral("ARRUELA LISA"), QString()});
    analysisMenu->findChild<QPushButton*>(QStringLiteral("cmdConsultaOC"))->click();
    QCoreApplication::processEvents();
    frmGemQXOC* forAnalysis = shownWindow<frmGemQXOC>();
    ASSERT_TRUE(forAnalysis);
    activeOwned(forAnalysis);
    EXPECT_EQ(forAnalysis->ChaveTela->text(), QStringLiteral("frmGemQXAvv"));
    EXPECT_FALSE(analysis->isEnabled());

    // The deliveries of the analysis are already visible under the same name, so they are passed
    // as the window to leave out. Otherwise the checks could run on that window, which names the
    // analysis as its caller.
    auto* forRequisitions = qobject_cast<frmGemQXOC*>(openFromMenu("cmdConsultaOC", "frmGemQXOC", forAnalysis));
    ASSERT_TRUE(forRequisitions);
    expectOpenedForTheItem(forRequisitions);

    // Each closes back to its own caller; the requisitions are not read again.
    requisition("RC4", "03.003.0003", "20240423", "20240425", "02", "PC ");
    instalment("RC4", "01", "20240420", 7, 0);
    // The window opened last is closed first. Only the requisitions may come back: the analysis
    // stays disabled and its own deliveries stay visible until they are closed in turn.
    QTest::mouseClick(forRequisitions->cmdFim, Qt::LeftButton);
    QCoreApplication::processEvents();
    expectBackWithoutAQuery();
    EXPECT_FALSE(analysis->isEnabled());
    EXPECT_TRUE(forAnalysis->isVisible());
    QTest::mouseClick(forAnalysis->cmdFim, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(analysis->isEnabled());
    EXPECT_EQ(analysis->QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(s->QChaveRel->text(), QStringLiteral("Voltar"));
}

TEST_F(OpenRequisitions, TheReportPrintsTheGridInItsOrderUnderTheLastQuerysFilters)
{
    requisition("RC4", "03.003.0003", "20240423", "20240425", "02", "PC ");
    // The two instalments add up to 7 + 70 = 77, more than RC1's balance of 11. Sorting by balance
    // therefore puts RC4 first, the reverse of the query's order, and the printed order shows
    // which of the two the report follows.
    instalment("RC4", "01", "20240420", 7, 0);
    instalment("RC4", "02", "20240430", 70, 0);
    query();
    ASSERT_EQ(listed(), Texts({"RC1", "RC4"}));
    // Sorted on "Saldo": 77 first. Then a filter box edited after the query.
    clickTitle(15);
    ASSERT_EQ(listed(), Texts({"RC4", "RC1"}));
    // The boxes are set by code and not by clicks or typing. A click on the late box would query
    // again at once and take the edited values, while here the grid and its filters have to stay
    // those of the last query.
    s->txtFamiliaInicial->setText(QStringLiteral("XYZ"));
    s->txtInicial->setText(QStringLiteral("01012024"));
    s->chkAtraso->setChecked(true);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("requisicoes.pdf"));
    answerPrinter(pdf);
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -4.7- Metalúrgica Horizonte"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("REQUISIÇÃO DE COMPRAS EM ABERTO A EFETIVAR E EFETIVADAS  ")))
        << lines[2].toStdString();
    // Each entry is a line index, a column counted from 1 and the text expected there. The open
    // start of a range prints as blanks of the code's full width, 10 for the family and 15 for the
    // application, so the text after it keeps its place.
    ExpectLayout(lines, {{2, 133, "DATA : 10/05/2024 09:30"},
                         {4, 1, "EMISSÃO : TODAS "},
                         // The families and applications of the query, not the boxes edited since.
                         {4, 43, QStringLiteral("FAMÍLIA DE MATERIAIS DE: ") + QString(10, u' ') +
                                 QStringLiteral(" ATÉ ZZZZZZZZZZ")},
                         {4, 98, QStringLiteral("APLICAÇÃO DE: ") + QString(15, u' ') +
                                 QStringLiteral(" ATÉ ZZZZZZZZZZZZZZZ")},
                         {6, 1, "RC"},
                         {6, 92, "PROC."},
                         {6, 110, "QTD. REQUERIDA"},
                         {6, 151, "SALDO"},
                         {7, 11, "NECESSIDADE"},
                         {7, 85, "EMISSOR"}});

    // The pattern has to match the whole line, hence the trailing ".*". A missing line gives -1,
    // which the next check refuses along with a match inside the headings, whose last checked line
    // is 7.
    const qsizetype first = lines.indexOf(QRegularExpression(QStringLiteral("^RC4 .*")));
    ASSERT_GT(first, 7);
    ExpectLayout(lines, {{first, 12, "23/04/2024"},
                         {first, 23, "03.003.0003"},
                         {first, 40, "ROLAMENTO 6203"},
                         {first, 96, "I"},
                         {first, 98, "    2"},
                         {first, 104, "PC "},
                         {first, 109, "         77,000"},
                         {first, 125, "          0,000"}});
    // The balance ends at column 155.
    EXPECT_EQ(lines[first].size(), 155);
    // The balance is 15 characters wide and starts at column 141, so it ends at 141 + 15 - 1 =
    // 155, the length checked above. A requisition takes two lines, the second with needed date,
    // family, application, requester, buyer and issuer, so the next one starts at first + 2.
    ExpectLayout(lines, {{first, 141, "         77,000"},
                         {first + 1, 12, "20/04/2024"},
                         {first + 1, 23, "ROL"},
                         {first + 1, 34, "MANUTENCAO"},
                         {first + 1, 50, "PRODUCAO"},
                         {first + 1, 63, "JORGE NUNES"},
                         {first + 1, 85, "ANA"}});
    EXPECT_TRUE(lines[first + 2].startsWith(QStringLiteral("RC1 ")));
    // The requisition's own unit never prints; there are no totals.
    EXPECT_EQ(lines.filter(QStringLiteral("TOTAL")), QStringList());
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

TEST_F(OpenRequisitions, TheReportNamesTheDatesOfTheQuery)
{
    // RC1 was issued on 20/04/2024 and lies inside all four ranges, so the list stays the same and
    // only the printed filter text changes. A side left empty drops out of the text, and with both
    // empty it reads TODAS.
    const struct {
        const char* from;
        const char* to;
        const char* filter;
    } cases[] = {{"01042024", "30042024", "EMISSÃO DE: 01/04/2024 ATÉ 30/04/2024"},
                 {"01042024", "", "EMISSÃO DE: 01/04/2024"},
                 {"", "30042024", "EMISSÃO ATÉ: 30/04/2024"},
                 {"", "", "EMISSÃO : TODAS"}};
    for (const auto& c : cases) {
        s->txtInicial->setText(QString::fromLatin1(c.from));
        s->txtFinal->setText(QString::fromLatin1(c.to));
        query();
        ASSERT_EQ(listed(), Texts({"RC1"})) << c.filter;
        answerPrinter();
        click(s->cmdImprimir);
        ASSERT_EQ(PrintSeam::pages().size(), 1);
        const QStringList& lines = PrintSeam::pages()[0].lines;
        const QString filter = QString::fromUtf8(c.filter);
        // Columns 1 to 42 are the part of the line before the family filter, which starts at 43.
        // The longest text, with both dates, has 37 characters and fits. The trim removes the
        // blanks that fill the rest.
        EXPECT_EQ(at(lines[4], 1, 42).trimmed(), filter);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OpenRequisitions, F2OpensTheChoosersAndTheCalendarAndCopiesTheGrid)
{
    db.exec(QStringLiteral("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO) VALUES"
                           " ('MANUTENCAO     ', 'Manutenção'), ('PRODUCAO       ', 'Produção'), ('ALMOX          ', 'Almox');"
                           "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES ('FIX       ', 'Fixadores')"));
    // Gives the application PRODUCAO a requisition. MANUTENCAO has RC1, while ALMOX is registered
    // but used by no requisition, and the chooser below must leave it out.
    requisition("RC7", "03.003.0003", "20240423", "20240425", "02", "PC ", "PRODUCAO");
    // The answer is set up before the key press because it has to act on a window which that press
    // opens. Rejecting the chooser closes it without a selection, and the test goes on to the next
    // box.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Aplicação"));
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"PRODUCAO       ", "MANUTENCAO     "}));
        d.reject();
    });
    s->txtAplicacaoFinal->setFocus();
    QTest::keyClick(s->txtAplicacaoFinal, Qt::Key_F2);
    QCoreApplication::processEvents();
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione uma Família de Materiais"));
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"FIX       "}));
        d.reject();
    });
    s->txtFamiliaInicial->setFocus();
    QTest::keyClick(s->txtFamiliaInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    // A blank date takes the server's date before the calendar opens on it.
    WhenShown<frmCalendar>([](frmCalendar& d) { d.reject(); });
    s->txtFinal->setFocus();
    QTest::keyClick(s->txtFinal, Qt::Key_F2);
    QCoreApplication::processEvents();
    // The calendar was rejected, yet the box holds 10/05/2024: the date was filled in before the
    // calendar opened and stays there after a cancel. It comes from the fixed SYSDATE of the
    // set-up, not from the machine's clock.
    EXPECT_EQ(s->txtFinal->text(), QStringLiteral("10/05/2024"));
    // Esc does nothing on this screen.
    QTest::keyClick(s->txtFinal, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(OpenRequisitions, ClearingPutsBackTheDefaultsWithoutAQuery)
{
    query();
    typeAndEnter(s->txtInicial, QStringLiteral("01012024"));
    typeAndEnter(s->txtFamiliaFinal, QStringLiteral("F"));
    // This click runs a query, since the one before it had rows. RC1 has no quotation and its
    // family FIX lies above the final "F", so the list is empty by the time the screen is cleared.
    click(s->chkCotacao);
    s->chkOpcao[1]->setChecked(false);
    // The count is compared before and after the button, so the check covers messages raised by
    // clearing alone, whatever the steps above may have shown.
    const int before = boxes.count();
    click(s->cmdLimpar);
    EXPECT_EQ(boxes.count(), before);
    // clipText leaves out the separators of the date mask, so an empty date box compares as an
    // empty text.
    EXPECT_EQ(s->txtInicial->clipText().trimmed(), QString());
    EXPECT_EQ(s->txtFamiliaFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(s->txtAplicacaoFinal->text(), QStringLiteral("ZZZZZZZZZZZZZZZ"));
    EXPECT_TRUE(s->chkOpcao[0]->isChecked());
    EXPECT_TRUE(s->chkOpcao[1]->isChecked());
    EXPECT_FALSE(s->chkCotacao->isChecked());
    EXPECT_FALSE(s->chkAtraso->isChecked());
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
}

}  // namespace
