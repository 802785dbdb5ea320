// Copying an item's stock parameters to a range of items: the range check, the
// targets (never the origin, never an item without a record), one log row per target,
// the list of every item changed, and a copy that meets another user's lock or a
// record deleted meanwhile part-way.
#include "stockparams/ui/frmGemQXItemCop.h"

#include "common/SessionValues.h"
#include "common/ui/ErrorBox.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/StockParameterCopy.h"
#include "stockparams/ui/StockParameterFields.h"
#include "stockparams/ui/frmGemQXItem.h"
#include "stockparams/ui/frmGemQXItemParam.h"
#include "test_stockparameters_fixture.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CallerScreen.h"
#include "tests/support/CloseWays.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <memory>

namespace {

// What record() gives for PAR-001 as the fixture stores it, and so for a target once the copy has
// reached it. A change to the fixture's PAR-001 has to be repeated here.
const QString kCopiedPar001 = QStringLiteral("10|5000|1234.5|5|12|24|12|15|0|3|6|01|S|E");

// Tests of the copy, both called directly and driven through its screen, on the stock-parameter
// fixture's database.
class StockCopy : public StockParametersFixture {
protected:
    void TearDown() override
    {
        // The hooks the tests install capture their local variables by reference, so the hook is
        // emptied before the next test could call it with those variables gone.
        StockCopySeam::install({});
        StockParametersFixture::TearDown();
    }
    // The copy screen a caller opened.
    static frmGemQXItemCop* openedCopy() { return shownWindow<frmGemQXItemCop>(); }
    // The copy of PAR-001 as the maintenance screen opens it.
    frmGemQXItemCop* copyFromMaintenance()
    {
        // The item has to be entered before the copy is clicked: the copy screen takes its origin
        // from the code the maintenance screen holds.
        maintenance = open<frmGemQXItem>();
        typeAndEnter(maintenance->txtCodigoItem, QStringLiteral("PAR-001"));
        click(maintenance->cmdCopia);
        return activeOwned(openedCopy());
    }
    // Drives a copy as a user would, with Enter after each bound. An empty first bound is padded
    // to blanks by the range check, so it stands for the start of the codes.
    static void copyRange(frmGemQXItemCop* c, const QString& first, const QString& last)
    {
        typeAndEnter(c->txtParamInicial, first);
        typeAndEnter(c->txtParamFinal, last);
        click(c->cmdIncluir);
    }
    // The list on the copy screen, five trimmed cells to a row. The grid keeps an empty row under
    // its titles, which reads as "||||", so a list of two items gives three entries here.
    static QStringList listed(frmGemQXItemCop* c)
    {
        QStringList rows;
        const FlexGrid& g = *c->grdconsulta;
        // Row 0 holds the titles.
        for (int r = 1; r < g.rows(); ++r) {
            QStringList cells;
            for (int col = 0; col < 5; ++col)
                cells << g.textMatrix(r, col).trimmed();
            rows << cells.join(u'|');
        }
        return rows;
    }

    // Set by copyFromMaintenance(); it stays null in the tests that reach the copy from elsewhere.
    frmGemQXItem* maintenance = nullptr;
};

// The check rewrites the range it is given: item codes to sixteen characters, commodity codes to
// ten, a quote to a blank. It does so even when it refuses the range, so the bounds are compared
// in every case.
TEST_F(StockCopy, TheRangeCheckPadsOrCutsTheBoundsAndRefusesAReversedRange)
{
    // "PAR-001" has seven characters and gains nine blanks. "ROLAMENTO-EXTRA" and "ROLAMENTO-ZZ"
    // are both cut to "ROLAMENTO-", and equal bounds pass. Fifteen Z's gain one blank.
    const struct {
        bool commodity;
        QString first, last;
        QString firstAfter, lastAfter, message;
    } cases[] = {
        {false, "PAR-001", "PAR-009", "PAR-001         ", "PAR-009         ", ""},
        {false, "PAR-9", "PAR-1", "PAR-9           ", "PAR-1           ",
         "Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija."},
        {false, "", QString(15, u'Z'), QString(16, u' '), QString(15, u'Z') + u' ', ""},
        {false, "A'B", "A'B", "A B             ", "A B             ", ""},
        {true, "ROLAMENTO-EXTRA", "ROLAMENTO-ZZ", "ROLAMENTO-", "ROLAMENTO-", ""},
        {true, QString(15, u'Z'), "ACO", "ZZZZZZZZZZ", "ACO       ",
         "Commodity Code inicial deverá ser menor ou igual a final. Verifique e corrija."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first.toStdString() + ".." + c.last.toStdString());
        // A copy of the case's bounds, since the check writes into it. The check has to run before
        // the two bounds are compared.
        CopyRange range{c.commodity, c.first, c.last};
        EXPECT_EQ(CheckCopyRange(range).message(), c.message);
        EXPECT_EQ(range.first, c.firstAfter);
        EXPECT_EQ(range.last, c.lastAfter);
    }
}

// Calls the copy without a screen over a range that takes in all the fixture's items, so that what
// is left out is left out by the copy's own rules and not by the bounds.
TEST_F(StockCopy, EveryOtherItemOfTheRangeWithARecordTakesTheOriginsValuesAndALogRow)
{
    QStringList told;
    // From sixteen blanks to fifteen Z's and a blank, once the check has padded the bounds. The
    // copy is handed the range in that padded form, like the origin's code below.
    CopyRange range{false, QString(), QString(15, u'Z')};
    ASSERT_TRUE(CheckCopyRange(range).isEmpty());
    EXPECT_EQ(CopyStockParameters(SessionDatabase(), DbDialect, DbDecimalSeparator, QStringLiteral("01"), UserId, QStringLiteral("MATRIZ  "),
                                  QStringLiteral("PAR-001         "), range,
                                  [&](const CopyTarget& t) { told << t.item.trimmed() + u'|' + t.commodityCode.trimmed(); }),
              CopyEnd::Finished);
    // PAR-001 lies within the range too but is the origin, so it is not reported. The targets come
    // in code order.
    EXPECT_EQ(told, Texts({"PAR-002|FIXADORES", "PAR-003|FIXADORES", "ROL-001|ROLAMENTO"}));
    for (const char* item : {"PAR-001", "PAR-002", "PAR-003", "ROL-001"})
        EXPECT_EQ(record(QString::fromLatin1(item)), kCopiedPar001) << item;
    // No record is made for an item without one; the other unit and company keep theirs.
    EXPECT_EQ(record(QStringLiteral("SEM-001")), QString());
    EXPECT_EQ(record(QStringLiteral("PAR-002"), QStringLiteral("01"), QStringLiteral("FILIAL")),
              QStringLiteral("7|7|7|7|7|7|7|7|7|7|7|01|S|E"));
    EXPECT_EQ(record(QStringLiteral("PAR-002"), QStringLiteral("02")),
              QStringLiteral("7|7|7|7|7|7|7|7|7|7|7|01|S|E"));
    // One log row for each of the three targets and none for the origin.
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-002,01|MATRIZ|ANA|A|PAR-003,01|MATRIZ|ANA|A|ROL-001"));
    // The session's connection is shared, so a transaction left open here would take in whatever
    // is run on it next.
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// Two copies in one visit to the screen, the first by item and the second by commodity code, to
// show that the list and the log add up over both.
TEST_F(StockCopy, TheMaintenanceScreenHandsItsItemOverAndTheListGrowsOverEveryCopy)
{
    frmGemQXItemCop* c = copyFromMaintenance();
    EXPECT_FALSE(maintenance->isEnabled());
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Copiar Parâmetros de Estoque"));
    EXPECT_EQ(c->txtCodigoItem->text(), QStringLiteral("PAR-001         "));
    EXPECT_EQ(c->lblDescricao->text(), QStringLiteral("PARAFUSO SEXTAVADO M8 X 20"));
    EXPECT_EQ(c->lblDescProcedencia->text(), QStringLiteral("C"));
    // This text depends on the caller: opened from the editor, the same box holds "CadItensP".
    EXPECT_EQ(c->txtPChave->text(), QStringLiteral("CadItens"));
    // The last bound is offered already filled, fifteen Z's being past the end of the fixture's
    // codes.
    EXPECT_EQ(c->txtParamFinal->text(), QString(15, u'Z'));

    copyRange(c, QStringLiteral("PAR-002"), QStringLiteral("PAR-003"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(listed(c), Texts({"||||", "PAR-002|C|PC|FIXADORES|PARAFUSO SEXTAVADO M8 X 30",
                                "PAR-003|F|PC|FIXADORES|PORCA SEXTAVADA M8"}));
    EXPECT_EQ(c->focusWidget(), c->cmdFim);

    // The second option turns the bounds into commodity codes: the label changes and the focus
    // goes back to the first bound.
    click(c->optParam[1]);
    EXPECT_EQ(c->lblParam->text(), QStringLiteral("Commodity Codes Destino"));
    EXPECT_EQ(c->focusWidget(), c->txtParamInicial);
    copyRange(c, QStringLiteral("ROLAMENTO"), QStringLiteral("ROLAMENTO"));
    // The empty row, the two items of the first copy and the one of the second.
    EXPECT_EQ(listed(c).size(), 4);
    EXPECT_EQ(listed(c).last(), QStringLiteral("ROL-001|C|PC|ROLAMENTO|ROLAMENTO 6204-2Z"));
    EXPECT_EQ(record(QStringLiteral("ROL-001")), kCopiedPar001);

    // Ascending at the first title click, the empty row with the others.
    ClickCell(*c->grdconsulta, 0, 4);
    EXPECT_EQ(Column(*c->grdconsulta, 4).first(), QString());
    EXPECT_EQ(Column(*c->grdconsulta, 4).last(), QStringLiteral("ROLAMENTO 6204-2Z"));
    ClickCell(*c->grdconsulta, 0, 4);
    // A second click on the same title turns the order round, so the description that was last
    // comes first.
    EXPECT_EQ(Column(*c->grdconsulta, 4).first(), QStringLiteral("ROLAMENTO 6204-2Z"));

    click(c->cmdLimpar);
    EXPECT_TRUE(c->optParam[0]->isChecked());
    EXPECT_EQ(c->txtParamInicial->text(), QString());
    EXPECT_EQ(c->txtParamFinal->text(), QString(10, u'Z'));  // commodity codes were chosen
    // Clearing resets the choice and the bounds but not the list, which still tells what this
    // visit has changed.
    EXPECT_EQ(listed(c).size(), 4);

    click(c->cmdFim);
    EXPECT_TRUE(maintenance->isEnabled());
    // Items were changed, so the caller gets the focus on its item code. The test of refused
    // copies shows the other outcome.
    EXPECT_EQ(maintenance->focusWidget(), maintenance->txtCodigoItem);
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-002,01|MATRIZ|ANA|A|PAR-003,01|MATRIZ|ANA|A|ROL-001"));
}

// A code chosen in the F2 dialog is put into the bound and followed by its Enter, so the focus
// ends on the next control without a further key.
TEST_F(StockCopy, F2InABoundChoosesAnItemOrACommodityCode)
{
    frmGemQXItemCop* c = copyFromMaintenance();
    // The answer to the dialog is set up before the key press that opens it.
    WhenShown<frmBuscaItem>([](frmBuscaItem& d) {
        QTest::keyClicks(d.txtCodigoItem, QStringLiteral("ROL%"));
        d.cmdConsultar->click();
        QCoreApplication::processEvents();
        DoubleClickCell(*d.grdconsulta, 1, 0);
    });
    c->txtParamFinal->setFocus();
    QTest::keyClick(c->txtParamFinal, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(c->txtParamFinal->text(), QStringLiteral("ROL-001         "));
    EXPECT_EQ(c->focusWidget(), c->cmdIncluir);  // the bound's Enter moved on

    // Focus can only be checked in an active window, so the copy screen is made active again after
    // the dialog has closed.
    c->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(c));
    click(c->optParam[1]);
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione um Commodity Code"));
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"FIXADORES ", "ROLAMENTO "}));
        // Row 0 is the title, so row 2 is the second code, ROLAMENTO. It reaches the bound without
        // its trailing blank, whereas the item code above keeps its padding.
        DoubleClickCell(*d.grdconsulta, 2, 0);
    });
    QTest::keyClick(c->txtParamInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(c->txtParamInicial->text(), QStringLiteral("ROLAMENTO"));
    EXPECT_EQ(c->focusWidget(), c->txtParamFinal);
    EXPECT_EQ(boxes.count(), 0);
}

// Three refusals in turn: a reversed range, a range in order that holds no item, and an origin
// whose record has gone. None may leave a log row or a line in the list.
TEST_F(StockCopy, ARefusedRangeOrANothingToCopyChangesNothing)
{
    frmGemQXItemCop* c = copyFromMaintenance();
    copyRange(c, QStringLiteral("ROL"), QStringLiteral("PAR"));
    EXPECT_EQ(boxes.texts(), Texts({"Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija."}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(c->txtParamInicial->text(), QStringLiteral("ROL"));
    EXPECT_EQ(c->focusWidget(), c->cmdFim);

    boxes.clear();
    copyRange(c, QStringLiteral("X"), QStringLiteral("Y"));
    EXPECT_EQ(boxes.texts(), Texts({"Não existem Itens no intervalo informado, verifique e corrija."}));

    boxes.clear();
    // The origin loses its record while the copy screen is open. The range still holds three valid
    // targets, so the refusal can come only from the origin.
    db.exec(QStringLiteral("DELETE FROM ADMAPEST WHERE APEST_COD_ITEM = 'PAR-001'"));
    copyRange(c, QString(), QStringLiteral("ZZZ"));
    EXPECT_EQ(boxes.texts(), Texts({"Item Origem inválido, verifique e corrija."}));
    EXPECT_EQ(logRows(), QString());
    EXPECT_EQ(listed(c), Texts({"||||"}));
    EXPECT_TRUE(c->cmdIncluir->isEnabled());

    // A copy that changed nothing gives the caller back where the user left it.
    click(c->cmdFim);
    EXPECT_TRUE(maintenance->isEnabled());
    EXPECT_NE(maintenance->focusWidget(), maintenance->txtCodigoItem);
}

TEST_F(StockCopy, ALockedTargetEndsTheCopyAndTheTargetsBeforeItStayChangedAndListed)
{
    frmGemQXItemCop* c = copyFromMaintenance();
    // Declared outside the hook so that the other user outlives the call that creates it and still
    // holds the lock when the next target is tried.
    std::unique_ptr<OtherUser> other;
    // The expectations below rest on when the hook runs: at PAR-002, after its change is stored
    // and before PAR-003 is tried.
    StockCopySeam::install([&](const CopyTarget& t) {
        if (t.item.startsWith(u"PAR-002"))
            other = std::make_unique<OtherUser>(db);
    });
    copyRange(c, QString(), QStringLiteral("ZZZ"));
    // The other user is let go before the records and the log are read.
    other.reset();

    EXPECT_EQ(boxes.texts(), QStringList{kLockMessage});
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(listed(c), Texts({"||||", "PAR-002|C|PC|FIXADORES|PARAFUSO SEXTAVADO M8 X 30"}));
    EXPECT_EQ(record(QStringLiteral("PAR-002")), kCopiedPar001);
    // PAR-003 met the lock and ROL-001 comes after it, so both still hold their own values.
    // Targets already done are not undone.
    EXPECT_EQ(record(QStringLiteral("PAR-003")), QStringLiteral("1|2|1|0|0|0|0|0|10|0| |  |N| "));
    EXPECT_EQ(record(QStringLiteral("ROL-001")), QStringLiteral("4|40|8|2.5|5|10|5|45|0|7|4|02|N|S"));
    // Record and log row go together: PAR-002 has both, PAR-003 neither.
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-002"));
    EXPECT_FALSE(SessionDatabase().inTransaction());
    // The screen is usable again after the lock, so the user can repeat the copy.
    EXPECT_EQ(enabledButtons(c), Texts({"cmdFim", "cmdIncluir", "cmdLimpar"}));
    EXPECT_TRUE(c->grdconsulta->isVisible());
}

TEST_F(StockCopy, ATargetDeletedMeanwhileIsNeitherChangedNorLoggedNorListed)
{
    frmGemQXItemCop* c = copyFromMaintenance();
    // PAR-003 is a target when the copy begins and loses its record while PAR-002 is being
    // handled. The copy passes over it without a message and goes on to ROL-001.
    StockCopySeam::install([&](const CopyTarget& t) {
        if (t.item.startsWith(u"PAR-002"))
            db.exec(QStringLiteral("DELETE FROM ADMAPEST WHERE APEST_COD_ITEM = 'PAR-003'"));
    });
    copyRange(c, QString(), QStringLiteral("ZZZ"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(listed(c), Texts({"||||", "PAR-002|C|PC|FIXADORES|PARAFUSO SEXTAVADO M8 X 30",
                                "ROL-001|C|PC|ROLAMENTO|ROLAMENTO 6204-2Z"}));
    EXPECT_EQ(record(QStringLiteral("PAR-003")), QString());
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-002,01|MATRIZ|ANA|A|ROL-001"));
}

TEST_F(StockCopy, TheEditorCopiesTheStoredValuesAndGetsTheFocusBackOnItsFirstField)
{
    // A plain caller stands in for the analysis screen, under that screen's name, so the editor
    // can be opened without it.
    auto* analysis = showOwned(new CallerScreen(QStringLiteral("frmGemQXAnP")));
    frmGemQXItemParam* e = activeOwned(OpenStockParameterEditor(analysis, QStringLiteral("PAR-001")));
    // Changes the minimum from the stored 10 to 11 without saving, so that a copy of the screen's
    // values would differ from a copy of the record.
    typeAndEnter(e->fields->txtEstoqueMinimo, QStringLiteral("11"));
    click(e->cmdCopia);
    frmGemQXItemCop* c = activeOwned(openedCopy());
    ASSERT_TRUE(c);
    EXPECT_FALSE(e->isEnabled());
    EXPECT_EQ(c->txtPChave->text(), QStringLiteral("CadItensP"));
    copyRange(c, QStringLiteral("ROL-001"), QStringLiteral("ROL-001"));
    // The edits on screen were never saved: the stored record is what is copied.
    EXPECT_EQ(record(QStringLiteral("ROL-001")), kCopiedPar001);
    click(c->cmdFim);
    EXPECT_TRUE(e->isEnabled());
    EXPECT_EQ(e->focusWidget(), e->fields->txtEstoqueMinimo);
    // The unsaved 11 is still in the box after the copy, while the record checked next still has
    // 10.
    EXPECT_EQ(e->fields->txtEstoqueMinimo->text(), QStringLiteral("11,000"));
    EXPECT_EQ(record(QStringLiteral("PAR-001")), kCopiedPar001);
}

// In the main window, the maintenance screen and the single-item editor back from the
// copy (its "&Voltar", or a close of its frame): after a copy that changed items the
// focus is on the caller's item code (maintenance) or "Estoque Mínimo" (editor); after
// one that changed nothing it is where the user left it, on "&Copiar Parâmetros", with
// the caller's buttons as they were.
TEST_F(StockCopy, InTheMainWindowTheCallerComesBackFromTheCopyWhereItsRulesPutTheFocus)
{
    registerCompanyAccess();
    ASSERT_TRUE(startMainWindow());
    // The focus checks further down need the main window to be active.
    MainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    // The editor and the maintenance screen are both open at once in the main window, and the
    // cases below switch between them.
    auto* analysis = new CallerScreen(QStringLiteral("frmGemQXAnP"));
    ShowChildWindow(analysis);
    frmGemQXItemParam* editor = OpenStockParameterEditor(analysis, QStringLiteral("PAR-001"));
    QCoreApplication::processEvents();
    menuItem(QStringLiteral("mnuGemQXItem"))->trigger();
    QCoreApplication::processEvents();
    auto* item = qobject_cast<frmGemQXItem*>(ActiveChildWindow());
    ASSERT_TRUE(item);

    struct Case {
        const char* name;
        Screen* caller;
        QPushButton* copyButton;
        const char* changed;  // the range copied; nullptr: the copy changes nothing
        CloseWay way;
        // The object name of the widget that should have the focus. The item code's has an accent
        // that its C++ member lacks.
        QString focus;
    };
    // Both callers come back once from a copy that changed an item and once from one that did not,
    // and both ways of closing are used for each caller and for each outcome.
    const Case cases[] = {
        {"maintenance, changed", item, item->cmdCopia, "PAR-002", CloseWay::ScreenClose, QStringLiteral("txtCódigoItem")},
        {"maintenance, nothing", item, item->cmdCopia, nullptr, CloseWay::FrameClose, QStringLiteral("cmdCopia")},
        {"editor, changed", editor, editor->cmdCopia, "PAR-003", CloseWay::FrameClose,
         QStringLiteral("txtEstoqueMinimo")},
        {"editor, nothing", editor, editor->cmdCopia, nullptr, CloseWay::ScreenClose, QStringLiteral("cmdCopia")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowChildWindow(c.caller);
        // The maintenance screen is given its item anew for its cases; the editor keeps the
        // PAR-001 it was opened with.
        if (c.caller == item)
            typeAndEnter(item->txtCodigoItem, QStringLiteral("PAR-001"));
        // The focus is put on the copy button by hand, so that "where the user left it" is a known
        // place.
        c.copyButton->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        // Noted before the click, because the caller is disabled while the copy is open.
        const QStringList buttons = ReturnedScreenOf(c.caller).buttons;
        click(c.copyButton);
        // A QPointer turns null once its object is destroyed, which is how the check below sees
        // that the screen is gone.
        QPointer<frmGemQXItemCop> copy = qobject_cast<frmGemQXItemCop*>(ActiveChildWindow());
        ASSERT_TRUE(copy);
        if (c.changed)
            copyRange(copy, QString::fromLatin1(c.changed), QString::fromLatin1(c.changed));
        if (c.way == CloseWay::ScreenClose)
            click(copy->cmdFim);
        else
            AskToClose(copy, c.way);
        // An object released through deleteLater() goes only when its DeferredDelete event is
        // delivered. Sending it here keeps the next check from depending on the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(copy);
        const ReturnedScreen back = ReturnedScreenOf(c.caller);
        EXPECT_TRUE(back.active);
        EXPECT_EQ(back.focus, c.focus);
        if (!c.changed) {
            EXPECT_EQ(back.buttons, buttons);
        }
    }
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(ends, 0);
}

}  // namespace
