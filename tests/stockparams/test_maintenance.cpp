// "Parâmetros de Estoque" (menu 2.1.1) as the planner uses it: an item typed and
// confirmed, its fields checked one by one, the change saved with its log row,
// previous and next item, the list of every record, and saves that meet a lock, a
// failing log or a record deleted meanwhile.
#include "stockparams/ui/frmGemQXItem.h"

#include "app/ui/ScreenCatalog.h"
#include "common/DbNumbers.h"
#include "common/ui/ErrorBox.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridAll.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/ui/StockParameterFields.h"
#include "test_stockparameters_fixture.h"
#include "tests/support/QxDemo.h"
#include "tests/support/TestServer.h"

#include <QCheckBox>
#include <QTemporaryDir>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Adds to the stock fixture the helpers that open the screen on an item and read back what it
// shows. The tests drive the real widgets with clicks and keys, then compare the message boxes,
// the focus, the stored record and the log rows. The screen's own methods are called directly in
// the demo test at the end.
class Maintenance : public StockParametersFixture {
protected:
    // Typing the code is not enough: the Enter confirms it, loads the record and enables the save.
    // An item that is refused still returns the open screen, with its message waiting in boxes, so
    // a test can check the refusal.
    frmGemQXItem* openWithItem(const QString& item)
    {
        frmGemQXItem* s = open<frmGemQXItem>();
        typeAndEnter(s->txtCodigoItem, item);
        return s;
    }
    // A click on a column title, the list scrolled to show it first.
    static void clickTitle(FlexGrid& g, int col)
    {
        if (g.cellRect(0, col).isEmpty())
            g.setLeftCol(col);
        // Row 0 is the title row; the data rows start at 1.
        ClickCell(g, 0, col);
    }
    static QString focusName(frmGemQXItem* s)
    {
        // Asking the window, not the application, gives the widget that has or would get the focus
        // in it, so the answer does not hang on the window being active.
        QWidget* f = s->focusWidget();
        return f ? f->objectName() : QString();
    }
    // The texts of the fourteen fields, the planner's name included.
    static QStringList shown(frmGemQXItem* s)
    {
        StockParameterFields* f = s->fields;
        // Fifteen texts in a fixed order, which the expected lists must follow. The last one looks
        // at optGeraOrdens[1] alone, so "Estoque" means that this button is not checked.
        return {f->txtEstoqueMinimo->text(), f->txtEstoqueMaximo->text(), f->txtPontoRessup->text(),
                f->txtResEstoque->text(),    f->txtLoteMinimo->text(),    f->txtLoteMaximo->text(),
                f->txtPedMultiplo->text(),   f->txtPrazoEntrega->text(),  f->txtCicloFab->text(),
                f->txtAntecipa->text(),      f->txtPeriodicidade->currentText(), f->txtPlanejador->text(),
                f->lblNomePlanejador->text(), f->chkLeadTime->isChecked() ? "S" : "N",
                f->optGeraOrdens[1]->isChecked() ? "Aplicação" : "Estoque"};
    }
};

// PAR-001 as the fixture stores it, in the form record() gives: minimum 10, maximum 5000, reorder
// point 1234.5, residual 5, economic lot 12, maximum lot 24, order multiple 12, then 15, 0 and 3
// days, periodicity 6 (Mensal), planner 01, lead time S, and E for "Aplicação". Tests compare
// against it to prove that nothing was written.
const QString kPar001 = QStringLiteral("10|5000|1234.5|5|12|24|12|15|0|3|6|01|S|E");

TEST_F(Maintenance, TheMenuItemOpensTheScreenWithItsCaptionAndNothingToChange)
{
    const ScreenFactory make = FindScreenFactory(QStringLiteral("mnuGemQXItem"));
    // Stops the test here if the menu name has no factory, since the next line calls it.
    ASSERT_TRUE(make);
    auto* s = qobject_cast<frmGemQXItem*>(showOwned(make()));
    ASSERT_TRUE(s);
    // The caption is compared by its beginning; what follows the last dash is left open.
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Parâmetros de Estoque - ANA (HORIZONTE) - ")));
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_FALSE(s->cmdCopia->isEnabled());
    // Before an item is confirmed the quantities are starting texts with a decimal point, "0.000".
    // A loaded record shows the comma form, "10,000", so the two states can be told apart.
    EXPECT_EQ(shown(s), Texts({"0.000", "0.000", "0.000", "0.00", "0.000", "0.000", "0.000", "0", "0", "0",
                               "         ", "", "", "N", "Estoque"}));
}

TEST_F(Maintenance, AConfirmedItemShowsItsRecordAndMayBeChanged)
{
    frmGemQXItem* s = openWithItem(QStringLiteral("par-001"));
    // Codes are taken as typed: a lower-case code is another item.
    EXPECT_EQ(boxes.texts(), Texts({"Código de Item não cadastrado, verifique e corrija"}));
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    // Focus is compared by object name, and this field's object name carries an accent that its
    // member name lacks.
    EXPECT_EQ(focusName(s), QStringLiteral("txtCódigoItem"));
    boxes.clear();

    typeAndEnter(s->txtCodigoItem, QStringLiteral("PAR-001"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(s->txtCodigoItem->text(), QStringLiteral("PAR-001"));
    EXPECT_EQ(s->lblDescricao->text(), QStringLiteral("PARAFUSO SEXTAVADO M8 X 20"));
    EXPECT_EQ(s->lblDescProcedencia->text(), QStringLiteral("C"));
    EXPECT_EQ(s->lblDescUnidMedida->text(), QStringLiteral("PC "));
    // The reorder point loads without thousands separators.
    EXPECT_EQ(shown(s), Texts({"10,000", "5.000,000", "1234,500", "5,00", "12,000", "24,000", "12,000", "15", "0",
                               "3", "Mensal", "01", "PAULO", "S", "Aplicação"}));
    // The filter narrows the enabled buttons to the two under test, so the state of the others
    // does not matter here.
    EXPECT_EQ(enabledButtons(s).filter(QRegularExpression(QStringLiteral("Alterar|Copia"))),
              Texts({"cmdAlterar", "cmdCopia"}));
    EXPECT_EQ(focusName(s), QStringLiteral("txtEstoqueMinimo"));

    // Each Enter checks its field, shows it in its display form and moves on.
    QTest::keyClick(s->fields->txtEstoqueMinimo, Qt::Key_Return);
    QTest::keyClick(s->fields->txtEstoqueMaximo, Qt::Key_Return);
    QTest::keyClick(s->fields->txtPontoRessup, Qt::Key_Return);
    // Loaded as "1234,500", the value gains its thousands separator once Enter has passed it
    // through its check.
    EXPECT_EQ(s->fields->txtPontoRessup->text(), QStringLiteral("1.234,500"));
    EXPECT_EQ(focusName(s), QStringLiteral("txtResEstoque"));

    // A new code being typed is not the record on screen.
    click(s->txtCodigoItem);
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_FALSE(s->cmdCopia->isEnabled());
}

// The whole table runs on one open screen, so values left by one row are still there for the next.
// A row whose check depends on other fields therefore sets them itself.
TEST_F(Maintenance, EachCheckShowsItsMessagesAndKeepsOrMovesTheFocus)
{
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-001"));
    StockParameterFields* f = s->fields;
    const QString invalid = QStringLiteral("Quantidade inválida, verifique e corrija");
    // The order multiple is compared with both lots, each with its own message. A value of 10
    // against lots of 15 and 35 fits neither and gives two boxes, the economic lot's first; 24
    // against 12 and 0 gives none.
    const QString ofEconomic = QStringLiteral(
        "Quantidade informada no pedido múltiplo deverá ser multipla a informada no Lote Econômico, verifique e corrija");
    const QString ofMaximum = QStringLiteral(
        "Quantidade informada no pedido múltiplo deverá ser multipla a informada no Lote Máximo, verifique e corrija");
    // Every value each check refuses or accepts is in the engine's tables; here each
    // field shows its boxes, keeps the focus on a refusal and rewrites itself and moves
    // on when it passes.
    const struct Case {
        QLineEdit* field;
        QString typed;
        // Empty leaves the four fields as they are, two texts set the minimum and maximum, and
        // four set the lots as well. Other sizes would index past the end in the loop below.
        QStringList others;  // minimum, maximum, economic lot, maximum lot
        QStringList messages;
        // A refused text stays exactly as typed, so "10000" is still there to be corrected. An
        // accepted one takes its display form: "9999" becomes "9.999", and "12,7" days loses its
        // decimals and becomes "12".
        QString shows;  // the field's text afterwards
        // The field's own name after a refusal, the next field's name after a pass.
        QString focus;  // where the focus is afterwards
    } cases[] = {
        {f->txtEstoqueMinimo, "abc", {}, {invalid}, "abc", "txtEstoqueMinimo"},
        {f->txtEstoqueMinimo, "7,5", {}, {}, "7,500", "txtEstoqueMaximo"},
        {f->txtEstoqueMaximo, "5", {"10", "50"},
         {"Quantidade informada no Estoque Máximo é menor que a informada no Estoque Mínimo, verifique e corrija"}, "5",
         "txtEstoqueMaximo"},
        {f->txtEstoqueMaximo, "1234,5", {"10", "50"}, {}, "1.234,500", "txtPontoRessup"},
        {f->txtPontoRessup, "9", {"10", "50"},
         {"Quantidade informada para o ponto de ressuprimento é menor que a informada no Estoque Mínimo, verifique e "
          "corrija"},
         "9", "txtPontoRessup"},
        {f->txtPontoRessup, "10", {"10", "50"}, {}, "10,000", "txtResEstoque"},
        {f->txtResEstoque, "100", {}, {"Valor inválido, verifique e corrija"}, "100", "txtResEstoque"},
        {f->txtResEstoque, "99,99", {}, {}, "99,99", "txtLoteMinimo"},
        {f->txtLoteMinimo, "12", {}, {}, "12,000", "txtLoteMaximo"},
        {f->txtLoteMaximo, "0", {"0", "0", "12", "0"},
         {"Quantidade informada no Lote Máximo é menor que a informada no Lote Econômico, verifique e corrija"}, "0",
         "txtLoteMaximo"},
        {f->txtLoteMaximo, "0", {"0", "0", "0", "0"}, {}, "0,000", "txtPedMultiplo"},
        {f->txtPedMultiplo, "24", {"0", "0", "12", "0"}, {}, "24,000", "txtPrazoEntrega"},
        {f->txtPedMultiplo, "10", {"0", "0", "15", "35"}, {ofEconomic, ofMaximum}, "10", "txtPedMultiplo"},
        {f->txtPrazoEntrega, "12,7", {}, {}, "12", "txtCicloFab"},
        {f->txtCicloFab, "10000", {}, {"Número de dias inválido, verifique e corrija"}, "10000", "txtCicloFab"},
        {f->txtCicloFab, "9999", {}, {}, "9.999", "txtAntecipa"},
        {f->txtAntecipa, "-1", {}, {"Número de dias inválido, verifique e corrija"}, "-1", "txtAntecipa"},
        {f->txtAntecipa, "0", {}, {}, "0", "txtPeriodicidade"},
    };
    for (const Case& c : cases) {
        // Names the field and the typed text in a failure, as all rows share the same assertions.
        SCOPED_TRACE(c.field->objectName().toStdString() + " " + c.typed.toStdString());
        if (!c.others.isEmpty()) {
            // The neighbours are set in code, without an Enter, so they act as the values to
            // compare with and are not themselves under test.
            f->txtEstoqueMinimo->setText(c.others[0]);
            f->txtEstoqueMaximo->setText(c.others[1]);
            if (c.others.size() > 2) {
                f->txtLoteMinimo->setText(c.others[2]);
                f->txtLoteMaximo->setText(c.others[3]);
            }
        }
        // Cleared after the neighbours are set and right before the typing, so that the boxes
        // compared belong to this one Enter.
        boxes.clear();
        typeAndEnter(c.field, c.typed);
        EXPECT_EQ(boxes.texts(), c.messages);
        // Quantity, residual and day messages are plain boxes.
        for (const ShownBox& b : boxes.shown())
            EXPECT_EQ(b.style, Mb::OkOnly);
        EXPECT_EQ(c.field->text(), c.shows);
        EXPECT_EQ(focusName(s), c.focus);
    }

    // The periodicity and the planner warn.
    boxes.clear();
    f->txtPeriodicidade->setFocus();
    // Entry 0 is the blank one, which the check refuses.
    f->txtPeriodicidade->setCurrentIndex(0);
    QTest::keyClick(f->txtPeriodicidade, Qt::Key_Return);
    EXPECT_EQ(boxes.texts(), Texts({"Código de Periodicidade inválido."}));
    EXPECT_EQ(boxes.last().style, Mb::Exclamation);
    EXPECT_EQ(focusName(s), QStringLiteral("txtPeriodicidade"));
    // Choosing an entry checks it at once.
    QTest::keyClick(f->txtPeriodicidade, Qt::Key_Down);
    // One step down from the blank entry is the first real one; its stored code is 1, as the
    // periodicity test below shows.
    EXPECT_EQ(f->txtPeriodicidade->currentText(), QStringLiteral("Anual"));
    EXPECT_EQ(focusName(s), QStringLiteral("txtPlanejador"));

    const struct {
        QString typed;
        QString message;
        // Blanks come back as an empty text, and "0'" loses its quote and is looked up and shown
        // as "0".
        QString shows;
        // A refused planner must also leave the name empty, or the name of the planner before it
        // would stand beside a wrong code.
        QString name;
        QString focus;
    } planners[] = {
        {"  ", "Código de Planejador inválido. Não pode estar em branco.", "", "", "txtPlanejador"},
        {"0'", "Código do Planejador não cadastrado. Verifique e corrija", "0", "", "txtPlanejador"},
        {"02", "", "02", "MARIANA", "cmdAlterar"},
    };
    for (const auto& p : planners) {
        SCOPED_TRACE(p.typed.toStdString());
        boxes.clear();
        typeAndEnter(f->txtPlanejador, p.typed);
        EXPECT_EQ(boxes.texts(), p.message.isEmpty() ? QStringList() : QStringList{p.message});
        if (!p.message.isEmpty()) {
            EXPECT_EQ(boxes.last().style, Mb::Exclamation);
        }
        EXPECT_EQ(f->txtPlanejador->text(), p.shows);
        EXPECT_EQ(f->lblNomePlanejador->text(), p.name);
        EXPECT_EQ(focusName(s), p.focus);
    }
    // Enter checks and moves on but writes nothing; without a click on "Alterar" the stored record
    // is still the original one.
    EXPECT_EQ(record(QStringLiteral("PAR-001")), kPar001);
}

// A box must show the value the column will give back, not the digits typed. Otherwise a record
// that was saved could change, or be refused, when it is read and saved a second time.
TEST_F(Maintenance, AQuantityShowsWhatItsColumnKeepsSoThatASavedRecordSavesAgain)
{
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-001"));
    StockParameterFields* f = s->fields;
    // The server's NUMERIC(18,3) holds the widest quantity the literal takes; the
    // embedded database would give 100.000.000.000.000 back, so there it is refused at
    // once.
    typeAndEnter(f->txtEstoqueMaximo, QStringLiteral("99.999.999.999.999,999"));
    if (db.onServer()) {
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_EQ(f->txtEstoqueMaximo->text(), QStringLiteral("99.999.999.999.999,999"));
    } else {
        EXPECT_EQ(boxes.texts(), Texts({"Quantidade inválida, verifique e corrija"}));
        EXPECT_EQ(focusName(s), QStringLiteral("txtEstoqueMaximo"));
    }
    boxes.clear();
    // Fourteen integer digits keep their thousandths on the server, one decimal on the
    // embedded database.
    const QString kept = db.onServer() ? QStringLiteral("12.345.678.901.234,567") : QStringLiteral("12.345.678.901.234,600");
    // Seventeen digits are typed. With 15 significant digits, the fourteen integer digits leave
    // room for one decimal, so ,567 rounds to ,6 and shows as ,600.
    typeAndEnter(f->txtEstoqueMaximo, QStringLiteral("12.345.678.901.234,567"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(f->txtEstoqueMaximo->text(), kept);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    // logRows() gives each log row as company, unit, user, the letter A for this change, and item,
    // with a comma between rows.
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-001"));

    // Read again, the record shows the same value and saves again as it is.
    typeAndEnter(s->txtCodigoItem, QStringLiteral("PAR-001"));
    EXPECT_EQ(f->txtEstoqueMaximo->text(), kept);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    // A save that changes no value is logged like any other, hence two equal rows.
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-001,01|MATRIZ|ANA|A|PAR-001"));
}

TEST_F(Maintenance, TheWidestQuantitiesAreStoredReadAndShownAsTheDatabaseKeepsThem)
{
    // Each quantity box at the widest value its column takes, with twelve, thirteen and
    // fourteen integer digits: on the server every thousandth is stored, read back and
    // shown; the embedded database keeps 15 significant digits (its documented limit),
    // and there the widest value it keeps with fourteen integer digits is ,9.
    const bool server = db.onServer();
    const struct Case {
        // A pointer to the member instead of a widget, so the table can be built before the screen
        // exists; f->*c.box then picks the field on the open screen.
        QLineEdit* StockParameterFields::*box;
        const char* column;
        const char* typed;
        const char* shown;  // in the box, in the list and in the box read again
        // What is typed when the test runs on the embedded database. The two fields that would
        // round up to fifteen integer digits get ,9 here instead of ,999, because that value would
        // be refused.
        const char* embeddedTyped;
        const char* embeddedShown;
    } cases[] = {
        {&StockParameterFields::txtEstoqueMinimo, "APEST_ESTQ_MINIMO", "999.999.999.999,999", "999.999.999.999,999",
         "999.999.999.999,999", "999.999.999.999,999"},
        {&StockParameterFields::txtEstoqueMaximo, "APEST_ESTQ_MAXIMO", "99.999.999.999.999,999",
         "99.999.999.999.999,999", "99.999.999.999.999,9", "99.999.999.999.999,900"},
        {&StockParameterFields::txtPontoRessup, "APEST_PONTO_RESSUP", "9.999.999.999.999,999",
         "9.999.999.999.999,999", "9.999.999.999.999,999", "10.000.000.000.000,000"},
        {&StockParameterFields::txtLoteMinimo, "APEST_LT_ECONOMICO", "33.333.333.333.333,333",
         "33.333.333.333.333,333", "33.333.333.333.333,333", "33.333.333.333.333,300"},
        {&StockParameterFields::txtLoteMaximo, "APEST_LOTE_MAXIMO", "99.999.999.999.999,999",
         "99.999.999.999.999,999", "99.999.999.999.999,9", "99.999.999.999.999,900"},
        // Three times over in the maximum lot, so no warning.
        {&StockParameterFields::txtPedMultiplo, "APEST_PED_MULTIPLO", "33.333.333.333.333,333",
         "33.333.333.333.333,333", "33.333.333.333.333,333", "33.333.333.333.333,300"},
    };
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-001"));
    StockParameterFields* f = s->fields;
    // The order of the table matters. The minimum goes first, so the maximum and the reorder point
    // are compared with its new value, and both lots are in place before the order multiple is
    // checked against them. A different order could bring up a box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        typeAndEnter(f->*c.box, QString::fromUtf8(server ? c.typed : c.embeddedTyped));
        EXPECT_EQ(boxes.texts(), QStringList());
        EXPECT_EQ((f->*c.box)->text(), QString::fromUtf8(server ? c.shown : c.embeddedShown));
        boxes.clear();
    }
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-001"));

    // What the columns hold, each to the thousandth.
    QStringList stored, expected;
    {
        // The reader lives inside these braces, so it is gone before the screen is driven again.
        DbReader r = SessionDatabase().read(QStringLiteral(
            "SELECT APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO, APEST_PONTO_RESSUP, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO,"
            " APEST_PED_MULTIPLO FROM ADMAPEST WHERE APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ  '"
            " AND APEST_COD_ITEM = 'PAR-001         '"));
        ASSERT_FALSE(r.eof());
        for (const Case& c : cases) {
            // Written with a decimal comma and dots for thousands, the same form as the boxes, so
            // that stored and shown values can be compared as texts.
            stored << DecimalAt(r, QString::fromLatin1(c.column)).rounded(3).toText(u',', u'.');
            expected << QString::fromUtf8(server ? c.shown : c.embeddedShown);
        }
    }
    EXPECT_EQ(stored, expected);

    // The list shows them whole, and the record read again shows them and saves again.
    click(s->cmdConsulta);
    FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.textMatrix(1, 0).trimmed(), QStringLiteral("PAR-001"));
    // Columns 3 to 9 without 6, which is the residual stock and not one of the quantities in the
    // table. The order is that of the cases, as expected requires.
    EXPECT_EQ(QStringList({g.textMatrix(1, 3), g.textMatrix(1, 4), g.textMatrix(1, 5), g.textMatrix(1, 7),
                           g.textMatrix(1, 8), g.textMatrix(1, 9)}),
              expected);
    typeAndEnter(s->txtCodigoItem, QStringLiteral("PAR-001"));
    QStringList reread;
    for (const Case& c : cases)
        reread << (f->*c.box)->text();
    // The reorder point loads without its thousands separators.
    expected[2].remove(u'.');
    EXPECT_EQ(reread, expected);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-001,01|MATRIZ|ANA|A|PAR-001"));
}

// A stored code that matches no entry must not stop the record from loading. It loads with the
// blank entry selected, and the save refuses it until the planner chooses one.
TEST_F(Maintenance, AStoredPeriodicityWiderThanItsColumnSelectsTheBlankEntryAndBlocksTheSave)
{
    // A value wider than its column exists only where widths are not enforced: a server
    // refuses to store it, so there is nothing of the kind to read there.
    if (db.onServer())
        GTEST_SKIP() << "the server refuses a periodicity wider than its column";
    // Another program wrote two characters into the one-character column.
    db.exec(QStringLiteral("UPDATE ADMAPEST SET APEST_PER_PEDIDOS = '12' WHERE APEST_EMPRESA = '01'"
                           " AND APEST_UNIDADE = 'MATRIZ  ' AND APEST_COD_ITEM = 'PAR-001         '"));
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-001"));
    StockParameterFields* f = s->fields;
    EXPECT_EQ(boxes.count(), 0);
    // ends stays at 0 here; it rises where a save fails with an "Error #" box, as in the log test
    // below.
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(f->txtPeriodicidade->currentIndex(), 0);
    EXPECT_EQ(f->txtPlanejador->text(), QStringLiteral("01"));
    // Loading raises no periodicity warning and leaves the save enabled; the check comes with the
    // click on "Alterar".
    EXPECT_TRUE(s->cmdAlterar->isEnabled());

    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), Texts({"Código de Periodicidade inválido."}));
    EXPECT_EQ(boxes.last().style, Mb::Exclamation);
    EXPECT_EQ(focusName(s), QStringLiteral("txtPeriodicidade"));
    // "|6|" occurs once in kPar001, as the periodicity, so the replacement changes that field
    // alone. The refused save has left the '12' in place.
    EXPECT_EQ(record(QStringLiteral("PAR-001")), QString(kPar001).replace(QStringLiteral("|6|"), QStringLiteral("|12|")));
    EXPECT_EQ(logRows(), QString());

    // The list shows the stored code whole and no name for it; its row selects the
    // blank entry again.
    click(s->cmdConsulta);
    FlexGrid& g = *s->grdconsulta;
    ASSERT_EQ(g.textMatrix(1, 0).trimmed(), QStringLiteral("PAR-001"));
    // Column 14 holds the stored code and column 15 its name, so an unknown code is still visible
    // while its name is blank.
    EXPECT_EQ(g.textMatrix(1, 14), QStringLiteral("12"));
    EXPECT_EQ(g.textMatrix(1, 15), QStringLiteral(" "));
    EXPECT_EQ(ends, 0);
    // Moves the box off the blank entry first; otherwise entry 0 after the double click could be
    // left over from before and prove nothing.
    f->txtPeriodicidade->setCurrentIndex(6);
    DoubleClickCell(g, 1, 0);
    EXPECT_EQ(f->txtPeriodicidade->currentIndex(), 0);

    // An entry chosen, the record saves with its one digit.
    boxes.clear();
    f->txtPeriodicidade->setFocus();
    QTest::keyClick(f->txtPeriodicidade, Qt::Key_Down);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    // Down from the blank entry chooses the first one, and its code 1 replaces the two characters.
    EXPECT_EQ(record(QStringLiteral("PAR-001")), QString(kPar001).replace(QStringLiteral("|6|"), QStringLiteral("|1|")));
}

TEST_F(Maintenance, AChangeIsSavedWithOneLogRowAndTheOtherUnitsStayAsTheyWere)
{
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-001"));
    StockParameterFields* f = s->fields;
    typeAndEnter(f->txtEstoqueMinimo, QStringLiteral("20"));
    // The days field drops the decimals, so 12 is what gets stored, not 12,7 and not 13.
    typeAndEnter(f->txtCicloFab, QStringLiteral("12,7"));
    f->txtPeriodicidade->setFocus();
    QTest::keyClick(f->txtPeriodicidade, Qt::Key_Down);  // Mensal to Quinzenal
    click(f->chkLeadTime);
    click(f->optGeraOrdens[0]);
    // The planner goes last because its Enter leads to "Alterar"; a field entered after it would
    // take the focus elsewhere.
    typeAndEnter(f->txtPlanejador, QStringLiteral("02"));
    EXPECT_EQ(boxes.count(), 0);
    // The last field's Enter leads to "&Alterar", whose Enter saves.
    ASSERT_EQ(focusName(s), QStringLiteral("cmdAlterar"));
    QTest::keyClick(s->cmdAlterar, Qt::Key_Return);
    // Lets events queued by the key press run before the database is read.
    QCoreApplication::processEvents();

    EXPECT_EQ(boxes.count(), 0);
    // Six of the fourteen values differ from kPar001: minimum 10 to 20, cycle 0 to 12, periodicity
    // 6 to 7, planner 01 to 02, lead time S to N, and the order option E to S, the code for
    // "Estoque".
    EXPECT_EQ(record(QStringLiteral("PAR-001")),
              QStringLiteral("20|5000|1234.5|5|12|24|12|15|12|3|7|02|N|S"));
    EXPECT_EQ(logRows(), QStringLiteral("01|MATRIZ|ANA|A|PAR-001"));
    EXPECT_EQ(record(QStringLiteral("PAR-002"), QStringLiteral("01"), QStringLiteral("FILIAL")),
              QStringLiteral("7|7|7|7|7|7|7|7|7|7|7|01|S|E"));
    EXPECT_EQ(record(QStringLiteral("PAR-002"), QStringLiteral("02")),
              QStringLiteral("7|7|7|7|7|7|7|7|7|7|7|01|S|E"));
    // Back to the item code; the next change starts from a confirmed item.
    EXPECT_EQ(focusName(s), QStringLiteral("txtCódigoItem"));
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_TRUE(s->cmdLimpar->isEnabled());
    EXPECT_TRUE(s->cmdProximo->isEnabled());
    // The save must not leave its transaction open on the session that later work shares.
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

// Loading and saving check different things. The blank planner is reported as soon as the item is
// confirmed, while the missing periodicity is reported by the save.
TEST_F(Maintenance, ARecordThatFailsACheckIsNotSaved)
{
    // Without a periodicity or a planner, as the ERP left it.
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-003"));
    EXPECT_EQ(boxes.texts(), Texts({"Código de Planejador inválido. Não pode estar em branco."}));
    EXPECT_EQ(s->fields->txtPeriodicidade->currentIndex(), 0);
    // The stored order option is blank here, and it loads as the first button, "Estoque".
    EXPECT_TRUE(s->fields->optGeraOrdens[0]->isChecked());
    boxes.clear();
    click(s->cmdAlterar);
    // One box, although the planner is blank too: the save stops at the first field that fails and
    // puts the focus there.
    EXPECT_EQ(boxes.texts(), Texts({"Código de Periodicidade inválido."}));
    EXPECT_EQ(focusName(s), QStringLiteral("txtPeriodicidade"));
    EXPECT_EQ(record(QStringLiteral("PAR-003")), QStringLiteral("1|2|1|0|0|0|0|0|10|0| |  |N| "));
    EXPECT_EQ(logRows(), QString());
    EXPECT_TRUE(s->cmdLimpar->isEnabled());
}

TEST_F(Maintenance, AFailingLogWriteLeavesTheRecordUnchanged)
{
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-001"));
    typeAndEnter(s->fields->txtEstoqueMinimo, QStringLiteral("20"));
    // Broken after the record has loaded, so that the failure falls on the save and not on opening
    // the item.
    breakTheLog();
    click(s->cmdAlterar);
    ASSERT_EQ(boxes.count(), 1);
    // Only the fixed beginning is compared, since the rest depends on the error.
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  ")));
    EXPECT_EQ(ends, 1);
    // The record and its log row stand or fall together: with the log row refused, the new minimum
    // of 20 must not remain in the record.
    EXPECT_EQ(record(QStringLiteral("PAR-001")), kPar001);
    EXPECT_EQ(logRows(), QString());
    EXPECT_FALSE(SessionDatabase().inTransaction());
}

TEST_F(Maintenance, ALockedRecordIsNeitherChangedNorLogged)
{
    frmGemQXItem* s = openWithItem(QStringLiteral("PAR-001"));
    typeAndEnter(s->fields->txtEstoqueMinimo, QStringLiteral("20"));
    {
        // The other user holds the record for as long as this object lives. The save is clicked
        // inside the braces to meet the lock, and the record is read after they close.
        OtherUser other(db);
        click(s->cmdAlterar);
    }
    EXPECT_EQ(boxes.texts(), QStringList{kLockMessage});
    EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
    // A lock is an ordinary refusal: a warning, and ends stays at 0, unlike the failing log above,
    // which raises it to 1.
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(record(QStringLiteral("PAR-001")), kPar001);
    EXPECT_EQ(logRows(), QString());
    EXPECT_FALSE(SessionDatabase().inTransaction());
    // The typed values stay on screen.
    EXPECT_EQ(s->fields->txtEstoqueMinimo->text(), QStringLiteral("20,000"));
}

TEST_F(Maintenance, PreviousAndNextWrapAroundTheRecordsOfTheUnit)
{
    frmGemQXItem* s = open<frmGemQXItem>();
    QStringList visited;
    // Five steps over four records, so the fifth shows the wrap back to the first.
    for (int i = 0; i < 5; ++i) {
        click(s->cmdProximo);
        visited << s->txtCodigoItem->text().trimmed();
        // A fetched item is changed only after its Enter.
        EXPECT_FALSE(s->cmdAlterar->isEnabled());
        EXPECT_EQ(focusName(s), QStringLiteral("txtCódigoItem"));
    }
    // SEM-001 has no record; the other unit's and company's records are not here.
    EXPECT_EQ(visited, Texts({"PAR-001", "PAR-002", "PAR-003", "ROL-001", "PAR-001"}));
    // From the first record, Previous wraps to the last one.
    click(s->cmdAnterior);
    EXPECT_EQ(s->txtCodigoItem->text().trimmed(), QStringLiteral("ROL-001"));
    EXPECT_EQ(s->fields->txtPlanejador->text(), QStringLiteral("02"));

    click(s->cmdLimpar);
    // With the code cleared there is no place to start from, and Previous again gives the last
    // record.
    click(s->cmdAnterior);
    EXPECT_EQ(s->txtCodigoItem->text().trimmed(), QStringLiteral("ROL-001"));

    // With no record left in the unit there is nothing to move to. The typed code stays as it is,
    // while the fields go back to their starting texts.
    db.exec(QStringLiteral("DELETE FROM ADMAPEST WHERE APEST_UNIDADE = 'MATRIZ'"));
    s->txtCodigoItem->setText(QStringLiteral("XYZ"));
    click(s->cmdProximo);
    EXPECT_EQ(s->txtCodigoItem->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(s->fields->txtEstoqueMinimo->text(), QStringLiteral("0.000"));
    EXPECT_EQ(s->fields->txtPlanejador->text(), QString());
}

// On the server, a database made as Brazilian servers usually are: its texts ordered by
// the Portuguese collation, which puts "_X" and "a-1" before "A.2" and "b2" before
// "PAR-001".
class MaintenanceOnAPortugueseServer : public Maintenance {
protected:
    // Runs once before the first test of this suite, so the collation is set before a test's
    // fixture is built. It is a static setting, so the function below resets it for the suites
    // that follow.
    static void SetUpTestSuite() { TestServer::setDefaultCollation(QStringLiteral("pt-BR")); }
    static void TearDownTestSuite() { TestServer::setDefaultCollation(QString()); }
};

TEST_F(MaintenanceOnAPortugueseServer, PreviousNextAndTheListGoInTheFilesOrderWhateverTheCollation)
{
    if (db.onServer()) {
        // Proves that the server really orders in the Portuguese way. By character code both 'a-1'
        // and '_X' come after 'A.2', the condition fails and the test stops, instead of passing on
        // a server where the two orders do not differ.
        ASSERT_EQ(db.scalar(QStringLiteral("SELECT CASE WHEN 'a-1' < 'A.2' AND '_X' < 'A.2' THEN 'pt-BR' END")),
                  QStringLiteral("pt-BR"));
    }
    for (const char* code : {"b2", "a-1", "A.2", "_X"}) {
        // Item codes are stored filled with blanks to 16 characters; the same filled text goes
        // into all three tables.
        const QString item = QString::fromLatin1(code).leftJustified(16, u' ');
        // Each code gets a row as an item, a row for the item in this unit, and a stock parameter
        // record. One arg() call fills every %1 of the three statements.
        db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA,"
                               " AITCD_COMMC_CODE) VALUES ('%1', 'ITEM %1', 'PC ', 'FIXADORES ');"
                               "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA)"
                               " VALUES ('01', 'MATRIZ  ', '%1', 'C');"
                               "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_PLANEJADOR)"
                               " VALUES ('01', 'MATRIZ  ', '%1', '01')")
                    .arg(item));
    }
    // The order of the character codes: capitals first (A is 65, P 80, R 82), then the underscore
    // (95), then lower-case letters (a is 97).
    const QStringList fileOrder =
        Texts({"A.2", "PAR-001", "PAR-002", "PAR-003", "ROL-001", "_X", "a-1", "b2"});
    frmGemQXItem* s = open<frmGemQXItem>();
    QStringList visited;
    // One step more than there are codes, so that the last one shows the wrap.
    for (qsizetype i = 0; i <= fileOrder.size(); ++i) {
        click(s->cmdProximo);
        visited << s->txtCodigoItem->text().trimmed();
    }
    // After the last the first again.
    EXPECT_EQ(visited, fileOrder + Texts({"A.2"}));
    // Before the first the highest code up to "ZZZZZZZZZZZZZZZZ".
    click(s->cmdAnterior);
    // The last code in the file is b2, but "_", "a" and "b" all come after "Z" (90), so those
    // three codes lie beyond the limit and ROL-001 is the highest below it.
    EXPECT_EQ(s->txtCodigoItem->text().trimmed(), QStringLiteral("ROL-001"));
    // Starts from the last code, set by hand because the wrap does not reach it. Seven steps then
    // visit the other seven codes in descending order, without wrapping.
    s->txtCodigoItem->setText(QStringLiteral("b2"));
    visited.clear();
    for (qsizetype i = 1; i < fileOrder.size(); ++i) {
        click(s->cmdAnterior);
        visited << s->txtCodigoItem->text().trimmed();
    }
    EXPECT_EQ(visited, Texts({"a-1", "_X", "ROL-001", "PAR-003", "PAR-002", "PAR-001", "A.2"}));

    click(s->cmdLimpar);
    click(s->cmdConsulta);
    QStringList listed;
    for (const QString& code : Column(*s->grdconsulta, 0))
        listed << code.trimmed();
    EXPECT_EQ(listed, fileOrder);
}

// The steps build on one another: the sorts decide which record stands in which row, and the
// double click and the copy at the end rely on that order.
TEST_F(Maintenance, TheListShowsEveryRecordSortsByTitlesAndADoubleClickConfirmsARow)
{
    frmGemQXItem* s = open<frmGemQXItem>();
    click(s->cmdConsulta);
    FlexGrid& g = *s->grdconsulta;
    // The title row and the four records of the unit.
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(g.textMatrix(0, 5), QStringLiteral("Ponto Ressup."));
    QStringList first;
    // Thirty columns. From 20 on they repeat the ten numbers of columns 3 to 12 without thousands
    // separators, "5.000,000" becoming "5000,000".
    for (int c = 0; c < 30; ++c)
        first << g.textMatrix(1, c);
    EXPECT_EQ(first, Texts({"PAR-001         ", "C", "PC ", "10,000", "5.000,000", "1.234,500", "5,00", "12,000",
                            "24,000", "12,000", "15", "0", "3", "S", "6", "Mensal", "01", "PAULO", "APLICAÇÃO",
                            "PARAFUSO SEXTAVADO M8 X 20", "10,000", "5000,000", "1234,500", "5,00", "12,000",
                            "24,000", "12,000", "15", "0", "3"}));
    EXPECT_EQ(g.textMatrix(3, 15), QStringLiteral(" "));             // no periodicity
    EXPECT_EQ(g.textMatrix(3, 17), QString(20, u' '));               // no planner
    // Row 3 is PAR-003, whose order option is stored blank; the list reads it as stock, as the
    // form does.
    EXPECT_EQ(g.textMatrix(3, 18), QStringLiteral("ESTOQUE"));
    // Columns of width 0 are hidden: the periodicity code, the planner code, and the first and
    // last of the repeated numbers.
    for (int c : {14, 16, 20, 29})
        EXPECT_EQ(g.colWidth(c), 0) << c;
    for (int c : {0, 3, 15, 19})
        EXPECT_GT(g.colWidth(c), 0) << c;

    // One toggle for every title: text descending first, then numbers descending.
    clickTitle(g, 19);
    EXPECT_EQ(Column(g, 0).first().trimmed(), QStringLiteral("ROL-001"));
    EXPECT_EQ(Column(g, 19).last(), QStringLiteral("PARAFUSO SEXTAVADO M8 X 20"));
    clickTitle(g, 3);
    // Sorted by value: as texts in descending order, "4,000" would come before "20,000".
    EXPECT_EQ(Column(g, 3), Texts({"20,000", "10,000", "4,000", "1,000"}));
    clickTitle(g, 3);
    EXPECT_EQ(Column(g, 3), Texts({"1,000", "4,000", "10,000", "20,000"}));
    // A click on a data row sorts nothing.
    ClickCell(g, 2, 3);
    EXPECT_EQ(Column(g, 3), Texts({"1,000", "4,000", "10,000", "20,000"}));

    // The last sort has left the minimum quantities ascending, so row 2 is the one with 4,000,
    // which is ROL-001.
    DoubleClickCell(g, 2, 4);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtCodigoItem->text().trimmed(), QStringLiteral("ROL-001"));
    EXPECT_EQ(s->fields->lblNomePlanejador->text(), QStringLiteral("MARIANA"));
    EXPECT_EQ(s->fields->txtPeriodicidade->currentText(), QStringLiteral("Trimestral"));
    // Unlike Previous and Next, which wait for an Enter, a double click confirms the item, so it
    // can be changed at once.
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(focusName(s), QStringLiteral("txtEstoqueMinimo"));

    // F2 in the list copies the selection.
    g.setFocus();
    g.setRow(1);
    g.setCol(1);
    QTest::keyClick(&g, Qt::Key_F2);
    // Row 1 is PAR-003, the smallest minimum. The copied text starts at column 0 although the
    // current column is 1, with a tab between cells.
    EXPECT_TRUE(Clipboard::text().startsWith(QStringLiteral("PAR-003         \tF\t")));
}

TEST_F(Maintenance, AFullListKeepsTheRowsLoaded)
{
    frmGemQXItem* s = open<frmGemQXItem>();
    // Room for three rows of 30 columns: the titles and two records. The third record does not
    // fit, which brings up the message and ends the loading.
    s->grdconsulta->setMaxCells(30 * 3);
    click(s->cmdConsulta);
    EXPECT_EQ(boxes.texts(), Texts({"Informação selecionada excede a capacidade da consulta, não será mostrada toda a "
                                    "informação"}));
    EXPECT_EQ(boxes.last().style, Mb::OkOnly);
    EXPECT_EQ(Column(*s->grdconsulta, 0), Texts({"PAR-001         ", "PAR-002         "}));
    EXPECT_TRUE(s->grdconsulta->isVisible());
    // Running out of room is not treated as an error; the two loaded rows stay visible and usable.
    EXPECT_EQ(ends, 0);
}

TEST_F(Maintenance, AnEmptyListHasOneBlankRowThatDoesNothing)
{
    db.exec(QStringLiteral("DELETE FROM ADMAPEST"));
    frmGemQXItem* s = open<frmGemQXItem>();
    click(s->cmdConsulta);
    FlexGrid& g = *s->grdconsulta;
    // The title row and one blank row, so a double click on row 1 is still possible and must be
    // ignored.
    ASSERT_EQ(g.rows(), 2);
    DoubleClickCell(g, 1, 2);
    EXPECT_EQ(s->txtCodigoItem->text(), QString());
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Maintenance, F2ChoosesAnItemAndAPlannerWhoseChecksThenRun)
{
    frmGemQXItem* s = open<frmGemQXItem>();
    // Set up before F2 is pressed, so that it is already waiting when the dialog opens.
    WhenShown<frmBuscaItem>([](frmBuscaItem& d) {
        // The percent sign stands for any ending, so the search finds ROL-001.
        QTest::keyClicks(d.txtCodigoItem, QStringLiteral("ROL%"));
        d.cmdConsultar->click();
        QCoreApplication::processEvents();
        DoubleClickCell(*d.grdconsulta, 1, 0);
    });
    s->txtCodigoItem->setFocus();
    QTest::keyClick(s->txtCodigoItem, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtCodigoItem->text(), QStringLiteral("ROL-001"));
    // The record is loaded without a further Enter: a chosen item goes through the same check as a
    // typed one.
    EXPECT_EQ(s->fields->txtEstoqueMaximo->text(), QStringLiteral("40,000"));
    EXPECT_EQ(focusName(s), QStringLiteral("txtEstoqueMinimo"));

    // The dialog took the activation with it. The window has to be active again before the planner
    // field gets its focus and its F2.
    s->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(s));
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione um Planejador"));
        EXPECT_EQ(Column(*d.grdconsulta, 1), Texts({"PAULO", "MARIANA"}));
        // Row 1 is the first planner listed, PAULO, whose code 01 is expected in the field.
        DoubleClickCell(*d.grdconsulta, 1, 0);
    });
    s->fields->txtPlanejador->setFocus();
    QTest::keyClick(s->fields->txtPlanejador, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->fields->txtPlanejador->text(), QStringLiteral("01"));
    EXPECT_EQ(s->fields->lblNomePlanejador->text(), QStringLiteral("PAULO"));
    // The same place the focus reaches after a valid planner is typed, so the change can be saved
    // straight away.
    EXPECT_EQ(focusName(s), QStringLiteral("cmdAlterar"));
    EXPECT_EQ(boxes.count(), 0);
}

// No fixture here: the test copies the demo database into a temporary folder and sets the session
// values and the connection itself.
TEST(MaintenanceDemo, TheDemoRecordsListAndPassEveryCheck)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    ASSERT_TRUE(CopyRunDemo(database, dir.filePath(QStringLiteral("DEMO.INI"))));
    // The session values are set before the connection is opened and before the screen is built.
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    ConnectString = DemoConnectString(database);
    CompanyCode = QStringLiteral("01");
    UserId = QStringLiteral("PLANEJADOR     ");
    SessionDatabase().open(ConnectString);
    // Must exist before the screen does, so that every box shown from then on is recorded.
    ScriptedBoxes boxes;
    {
        // Inside its own braces, so the screen is destroyed before the database is closed below.
        frmGemQXItem s;
        s.show();
        s.fillGrid();
        const QStringList items = Column(*s.grdconsulta, 0);
        // Guards the loop below, which would pass without checking anything if the list were
        // empty.
        EXPECT_GT(items.size(), 80);
        EXPECT_EQ(Column(*s.grdconsulta, 17).filter(QStringLiteral("PAULO")).size() > 0, true);
        for (const QString& item : items) {
            s.txtCodigoItem->setText(item);
            // Confirms the item as an Enter would, and the next line runs the checks made before a
            // save. No save follows, so the demo records stay as they are.
            EXPECT_TRUE(s.checkItem()) << item.toStdString();
            EXPECT_TRUE(s.validateInput()) << item.toStdString();
        }
        // The boxes are not cleared between items, so a single message for any record makes this
        // fail.
        EXPECT_EQ(boxes.texts(), QStringList());
    }
    SessionDatabase().close();
}

}  // namespace
