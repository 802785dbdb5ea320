// The single-item editor as the stock-against-parameters analysis opens it: the item
// read when its first field gets the focus, the change saved with its log row, the
// analysis given back on closing, and what happens when the code changes under it or
// its record goes away.
#include "stockparams/ui/frmGemQXItemParam.h"

#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "stockparams/ui/StockParameterFields.h"
#include "test_stockparameters_fixture.h"

#include <QComboBox>
#include <QLabel>

namespace {

// The caller is a plain CallerScreen under the analysis's name, so what the editor does to the
// screen that opened it can be checked without running an analysis.
class Editor : public StockParametersFixture {
protected:
    void SetUp() override
    {
        StockParametersFixture::SetUp();
        // The name matters: the editor disables and enables the menu item mnuGemQXAnP that goes
        // with it.
        analysis = showOwned(new CallerScreen(QStringLiteral("frmGemQXAnP")));
    }
    // Opens the editor through the same function that hands over an item, so the record is already
    // read when this returns.
    frmGemQXItemParam* openFor(const QString& item)
    {
        return activeOwned(OpenStockParameterEditor(analysis, item));
    }
    // Changing and copying go together. This and cannotChange() are not opposites: with one of the
    // two buttons enabled both are false, so a half-enabled editor fails either check.
    static bool canChange(frmGemQXItemParam* e) { return e->cmdAlterar->isEnabled() && e->cmdCopia->isEnabled(); }
    static bool cannotChange(frmGemQXItemParam* e) { return !e->cmdAlterar->isEnabled() && !e->cmdCopia->isEnabled(); }

    CallerScreen* analysis = nullptr;
};

TEST_F(Editor, TheHandedItemIsReadAtOnceAndClosingGivesTheAnalysisBack)
{
    frmGemQXItemParam* e = openFor(QStringLiteral("PAR-001"));
    EXPECT_FALSE(analysis->isEnabled());
    EXPECT_FALSE(IsMenuItemEnabled(QStringLiteral("mnuGemQXAnP")));
    EXPECT_TRUE(e->windowTitle().startsWith(QStringLiteral("Parâmetros de Estoque - ANA (HORIZONTE) - ")));
    // The code is padded to the sixteen characters of its column, although it was handed over
    // without blanks.
    EXPECT_EQ(e->txtCodigoItem->text(), QStringLiteral("PAR-001         "));
    EXPECT_EQ(e->txtPChave->text(), QString());
    EXPECT_EQ(e->lblDescricao->text(), QStringLiteral("PARAFUSO SEXTAVADO M8 X 20"));
    // The reorder point of 1234.5 gets three decimals and a decimal comma but no thousands point,
    // unlike the quantities in the coverage grid.
    EXPECT_EQ(e->fields->txtPontoRessup->text(), QStringLiteral("1234,500"));
    EXPECT_EQ(e->fields->lblNomePlanejador->text(), QStringLiteral("PAULO"));
    EXPECT_TRUE(canChange(e));
    EXPECT_EQ(e->focusWidget(), e->fields->txtEstoqueMinimo);
    EXPECT_EQ(boxes.count(), 0);

    click(e->cmdFim);
    EXPECT_TRUE(analysis->isEnabled());
    EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuGemQXAnP")));
    // Nothing else is handed back: no return marker, no focus move.
    EXPECT_EQ(analysis->QChaveRel->text(), QString());
    // The stock-parameter view does both of these for the coverage screen, so the two ways of
    // closing must be kept apart.
    EXPECT_NE(analysis->focusWidget(), analysis->cmdConsultar);
}

TEST_F(Editor, AChangeIsSavedWithItsLogRowAndTheEditorStaysOnTheItem)
{
    frmGemQXItemParam* e = openFor(QStringLiteral("PAR-002"));
    // Enter puts each value through the field's own check before the save.
    typeAndEnter(e->fields->txtEstoqueMaximo, QStringLiteral("250"));
    typeAndEnter(e->fields->txtPrazoEntrega, QStringLiteral("7"));
    click(e->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    // The fields follow the column order of the stock-parameter rows, from the minimum stock to
    // the application type. Only the maximum, 200 to 250, and the delivery time, 30 to 7, differ
    // from what was stored.
    EXPECT_EQ(record(QStringLiteral("PAR-002")), QStringLiteral("20|250|50|0|100|300|0|7|2|1|8|02|N|S"));
    // The same item code exists in company 02, and a save that left the company out of its
    // condition would change it too.
    EXPECT_EQ(record(QStringLiteral("PAR-002"), QStringLiteral("02")),
              QStringLiteral("7|7|7|7|7|7|7|7|7|7|7|01|S|E"));
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-002"));
    EXPECT_TRUE(canChange(e));
    EXPECT_TRUE(e->cmdLimpar->isEnabled());
    EXPECT_TRUE(e->cmdFim->isEnabled());
    EXPECT_EQ(e->focusWidget(), e->fields->txtEstoqueMinimo);
    // The record and its log row are committed by now; an open transaction would leave both
    // unfinished.
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

TEST_F(Editor, AStoredPeriodicityWiderThanItsColumnSelectsTheBlankEntryAndBlocksTheSave)
{
    // A value wider than its column exists only where widths are not enforced: a server
    // refuses to store it, so there is nothing of the kind to read there.
    if (db.onServer())
        GTEST_SKIP() << "the server refuses a periodicity wider than its column";
    // Written before the editor opens, as the record is read on opening.
    db.exec(QStringLiteral("UPDATE ADMAPEST SET APEST_PER_PEDIDOS = '12' WHERE APEST_EMPRESA = '01'"
                           " AND APEST_UNIDADE = 'MATRIZ  ' AND APEST_COD_ITEM = 'PAR-002         '"));
    frmGemQXItemParam* e = openFor(QStringLiteral("PAR-002"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(e->fields->txtPeriodicidade->currentIndex(), 0);
    EXPECT_TRUE(canChange(e));
    click(e->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Código de Periodicidade inválido."}));
    EXPECT_EQ(e->focusWidget(), e->fields->txtPeriodicidade);
    // The stored 12 is still there: the blank entry selected in its place must not overwrite a
    // value the editor could not show.
    EXPECT_EQ(record(QStringLiteral("PAR-002")), QStringLiteral("20|200|50|0|100|300|0|30|2|1|12|02|N|S"));
    EXPECT_EQ(logRows(), QString());
    EXPECT_EQ(ends, 0);
}

// The record and its log row stand or fall together: when the second write fails, the first is
// rolled back.
TEST_F(Editor, AFailingLogWriteLeavesTheRecordUnchanged)
{
    frmGemQXItemParam* e = openFor(QStringLiteral("PAR-002"));
    typeAndEnter(e->fields->txtEstoqueMaximo, QStringLiteral("250"));
    // Broken after the item is read, so that the save is the step that fails.
    breakTheLog();
    click(e->cmdAlterar);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  ")));
    EXPECT_EQ(ends, 1);
    // The maximum is 200 again, not the 250 typed.
    EXPECT_EQ(record(QStringLiteral("PAR-002")), QStringLiteral("20|200|50|0|100|300|0|30|2|1|8|02|N|S"));
    EXPECT_EQ(logRows(), QString());
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

TEST_F(Editor, ARecordDeletedMeanwhileIsReportedAndNothingIsLogged)
{
    frmGemQXItemParam* e = openFor(QStringLiteral("PAR-002"));
    // The editor already holds the item, so the loss can be noticed only when the save finds no
    // record to change.
    db.exec(QStringLiteral("DELETE FROM ADMAPEST WHERE APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ' AND "
                           "APEST_COD_ITEM = 'PAR-002'"));
    click(e->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Código de Item não cadastrado, verifique e corrija"}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(logRows(), QString());
    EXPECT_EQ(record(QStringLiteral("PAR-002")), QString());
    // With the record gone there is nothing left to change or copy, so both buttons are disabled.
    EXPECT_TRUE(cannotChange(e));
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

TEST_F(Editor, AnotherCodeChosenWithF2CannotBeChangedUntilItIsRead)
{
    frmGemQXItemParam* e = openFor(QStringLiteral("PAR-001"));
    // An unsaved change on the first item, which must reach neither record in the end.
    typeAndEnter(e->fields->txtEstoqueMinimo, QStringLiteral("11"));
    // The steps are registered before F2, because they have to run while the search window is
    // open.
    WhenShown<frmBuscaItem>([](frmBuscaItem& d) {
        QTest::keyClicks(d.txtCodigoItem, QStringLiteral("ROL%"));
        d.cmdConsultar->click();
        QCoreApplication::processEvents();
        DoubleClickCell(*d.grdconsulta, 1, 0);
    });
    e->txtCodigoItem->setFocus();
    QTest::keyClick(e->txtCodigoItem, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->txtCodigoItem->text(), QStringLiteral("ROL-001         "));
    EXPECT_EQ(e->focusWidget(), e->txtCodigoItem);
    // The fields still hold the previous item's values: they must not be saved under
    // the new code, nor copied from it.
    EXPECT_EQ(e->fields->txtEstoqueMinimo->text(), QStringLiteral("11,000"));
    EXPECT_TRUE(cannotChange(e));

    // In this screen the button reads the record of the code now in the box, which replaces the
    // old item's values and makes changing possible again.
    click(e->cmdLimpar);
    EXPECT_EQ(e->lblDescricao->text(), QStringLiteral("ROLAMENTO 6204-2Z"));
    EXPECT_EQ(e->fields->txtEstoqueMinimo->text(), QStringLiteral("4,000"));
    EXPECT_TRUE(canChange(e));
    typeAndEnter(e->fields->txtEstoqueMinimo, QStringLiteral("6"));
    click(e->cmdAlterar);
    EXPECT_EQ(record(QStringLiteral("ROL-001")), QStringLiteral("6|40|8|2.5|5|10|5|45|0|7|4|02|N|S"));
    // The minimum is still 10: the 11 typed before the other code was chosen was dropped, not
    // saved.
    EXPECT_EQ(record(QStringLiteral("PAR-001")), QStringLiteral("10|5000|1234.5|5|12|24|12|15|0|3|6|01|S|E"));
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|ROL-001"));
}

// SEM-001 exists as an item but has no stock-parameter record, which is a normal state when the
// editor opens and so brings no message.
TEST_F(Editor, AnItemWithoutARecordShowsClearedFieldsWithoutAMessage)
{
    frmGemQXItemParam* e = openFor(QStringLiteral("SEM-001"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(e->fields->txtEstoqueMinimo->text(), QStringLiteral("0.000"));
    EXPECT_EQ(e->fields->txtPeriodicidade->currentIndex(), 0);
    EXPECT_TRUE(cannotChange(e));
}

// The planner of PAR-003 is stored as two blanks. The warning comes from reading the record,
// before anything is typed or saved.
TEST_F(Editor, AStoredRecordWithoutAPlannerWarnsAsSoonAsItIsRead)
{
    openFor(QStringLiteral("PAR-003"));
    EXPECT_EQ(boxes.texts(), Texts({"Código de Planejador inválido. Não pode estar em branco."}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
}

}  // namespace
