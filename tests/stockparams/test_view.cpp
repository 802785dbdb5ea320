// The read-only stock-parameter view as the coverage, the analyses by family and the
// open requisitions open it for a selected row: the record shown, read again when the
// item code gets the focus, and the caller given back when it closes.
#include "stockparams/ui/frmTabConPi.h"

#include "common/ui/MainWindowLink.h"
#include "dialogs/ui/DrillDown.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "test_stockparameters_fixture.h"

#include <QLabel>

namespace {

// Each test reaches the view through a CallerScreen kept in `caller`, so that after closing the
// view it can check what the caller got back.
class View : public StockParametersFixture {
protected:
    // The item goes over padded with spaces to 16 characters: "PAR-001" has 7 and gets nine more.
    // Each call puts a new caller in `caller`, so a test that opens twice checks only the latest
    // one.
    frmTabConPi* openFrom(const QString& callerName, const QString& item, const QString& description)
    {
        caller = showOwned(new CallerScreen(callerName));
        return activeOwned(OpenStockParameterView(caller, item.leftJustified(16, u' '), description));
    }
    // The expected lists are compared by position, so a field added or moved here must be added or
    // moved in each of them too.
    static QStringList shown(frmTabConPi* v)
    {
        return {v->lblDescProcedencia->text(), v->lblDescUnidMedida->text(), v->txtEstoqueMinimo->text(),
                v->txtEstoqueMaximo->text(),   v->txtPontoRessup->text(),    v->txtResEstoque->text(),
                v->txtLoteMinimo->text(),      v->txtLoteMaximo->text(),     v->txtPedMultiplo->text(),
                v->txtPrazoEntrega->text(),    v->txtCicloFab->text(),       v->txtAntecipa->text(),
                v->txtPeriodicidade->text(),   v->txtPlanejador->text(),     v->lblNomePlanejador->text(),
                v->txtLeadTime->text(),        v->txtTipoAplc->text()};
    }

    // Null until openFrom, or a test that opens the view another way, sets it.
    CallerScreen* caller = nullptr;
};

TEST_F(View, ShowsTheRecordOfTheHandedItemAndGivesTheCallerBack)
{
    frmTabConPi* v = openFrom(QStringLiteral("frmGemQXCob"), QStringLiteral("PAR-001"), QStringLiteral("Parafuso"));
    EXPECT_TRUE(v->windowTitle().startsWith(QStringLiteral("Parâmetros de Estoque - ANA (Metalúrgica Hor) - ")));
    // While the view is open both the caller and its menu entry are disabled; the same two are
    // checked enabled again after cmdFim.
    EXPECT_FALSE(caller->isEnabled());
    EXPECT_FALSE(IsMenuItemEnabled(QStringLiteral("mnuGemQXCob")));
    EXPECT_EQ(v->ChaveTela->text(), QStringLiteral("frmGemQXCob"));
    EXPECT_EQ(v->lblDescricaoProduto->text(), QStringLiteral("Parafuso"));
    // The unit keeps its trailing space, "PC ", because the comparison is exact.
    EXPECT_EQ(shown(v), Texts({"C", "PC ", "10,000", "5.000,000", "1.234,500", "5,00", "12,000", "24,000", "12,000",
                               "15", "0", "3", "Mensal", "01", "PAULO", "Lead-Time proporcional ao Lote Econômico",
                               "Gera Ordens para Aplicação"}));
    EXPECT_EQ(v->focusWidget(), v->cmdFim);
    EXPECT_EQ(boxes.count(), 0);

    // Back in the item code, the record is read again.
    db.exec(QStringLiteral("UPDATE ADMAPEST SET APEST_ESTQ_MINIMO = 11 WHERE APEST_COD_ITEM = 'PAR-001'"));
    // The click moves the focus from cmdFim into the item code, and that triggers the new read:
    // the minimum goes from 10,000 to the 11 just stored, and the focus ends on cmdFim again.
    click(v->txtProduto);
    EXPECT_EQ(v->txtEstoqueMinimo->text(), QStringLiteral("11,000"));
    EXPECT_EQ(v->focusWidget(), v->cmdFim);

    click(v->cmdFim);
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_TRUE(IsMenuItemEnabled(QStringLiteral("mnuGemQXCob")));
    // Closing leaves "Voltar" in the caller's key box and the focus on its query button.
    EXPECT_EQ(caller->QChaveRel->text(), QStringLiteral("Voltar"));
    EXPECT_EQ(caller->focusWidget(), caller->cmdConsultar);
}

TEST_F(View, AnItemWithoutARecordShowsZerosAndBlanksWithItsDescription)
{
    frmTabConPi* v = openFrom(QStringLiteral("frmCeiQXRCs"), QStringLiteral("SEM-001"), QStringLiteral("Arruela"));
    // Without a record the zeros show a decimal point, "0.000", where a stored value shows a
    // comma, "10,000".
    EXPECT_EQ(shown(v), Texts({"", "", "0.000", "0.000", "0.000", "0.00", "0.000", "0.000", "0.000", "0", "0", "0", "",
                               "", "", "", ""}));
    // The description comes from the caller's argument, so it appears even though no record was
    // found.
    EXPECT_EQ(v->lblDescricaoProduto->text(), QStringLiteral("Arruela"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(View, AStoredPeriodicityOutsideOneToNineShowsNoName)
{
    for (const char* stored : {" ", "0", "X"}) {
        // Each round overwrites the same row, so the three codes are tried one after another on
        // one item.
        db.exec(QStringLiteral("UPDATE ADMAPEST SET APEST_PER_PEDIDOS = '%1', APEST_TEMPO_LT_ECO = 'N', "
                               "APEST_TIPO_APLC = ' ' WHERE APEST_COD_ITEM = 'ROL-001'")
                    .arg(QString::fromLatin1(stored)));
        frmTabConPi* v = openFrom(QStringLiteral("frmGemQXAnv"), QStringLiteral("ROL-001"), QString());
        EXPECT_EQ(v->txtPeriodicidade->text(), QString()) << stored;
        EXPECT_EQ(v->txtLeadTime->text(), QStringLiteral("Lead-Time não é proporcional ao Lote Econômico"));
        EXPECT_EQ(v->txtTipoAplc->text(), QStringLiteral("Gera Ordens para Estoque"));
        // Closes this round's view before the next round opens its own.
        click(v->cmdFim);
    }
}

TEST_F(View, TheDrillDownMenusOpenItForTheirRowAndTheLogListsTheItemsChanges)
{
    // Registered before the menu is opened, since the menu reaches the view through this
    // registration.
    RegisterStockParameterView();
    ASSERT_TRUE(IsDrillDownChildRegistered(QStringLiteral("frmTabConPi")));
    // The two rows differ in unit and day, so the single date expected below, 01/03/2025, shows
    // that the FILIAL row is left out.
    db.exec(QStringLiteral("INSERT INTO LOGALOGI (ALOGI_EMPRESA, ALOGI_UNIDADE, ALOGI_MATRICULA, ALOGI_DATA, ALOGI_HORA,"
                           " ALOGI_OPERACAO, ALOGI_COD_ITEM) VALUES "
                           " ('01', 'MATRIZ  ', 'PAULO', '20250301', '0915000000', 'A', 'ROL-001         '),"
                           " ('01', 'FILIAL  ', 'PAULO', '20250302', '0915000000', 'A', 'ROL-001         ')"));
    caller = showOwned(new CallerScreen(QStringLiteral("frmGemQXAvv")));
    QWidget* menu = OpenGridSel3(caller, {QStringLiteral("ROL-001         "), QStringLiteral("Rolamento"), QString()});
    auto* button = menu->findChild<QPushButton*>(QStringLiteral("cmdParamEstq"));
    ASSERT_TRUE(button && button->isEnabled());
    button->click();
    // Lets whatever the click queued run before the view is looked for.
    QCoreApplication::processEvents();
    frmTabConPi* v = shownWindow<frmTabConPi>();
    ASSERT_TRUE(v);
    activeOwned(v);
    EXPECT_EQ(v->ChaveTela->text(), QStringLiteral("frmGemQXAvv"));
    EXPECT_EQ(v->txtEstoqueMaximo->text(), QStringLiteral("40,000"));

    // Set up before the click on cmdLog, so it is ready when the log appears; it closes the dialog
    // itself once the checks are done.
    WhenShown<frmGridLogItem>([](frmGridLogItem& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Log de Operações do Código de Item"));
        EXPECT_EQ(Column(*d.grdconsulta, 0), Texts({"01/03/2025"}));
        d.cmdFim->click();
    });
    click(v->cmdLog);

    click(v->cmdFim);
    EXPECT_TRUE(caller->isEnabled());
    EXPECT_EQ(caller->QChaveRel->text(), QStringLiteral("Voltar"));
}

}  // namespace
