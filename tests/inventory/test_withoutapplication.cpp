// "Material sem Aplicação" as the planner uses it: the ranges typed, "&Consultar"
// clicked, the grid read (items in no structure whatever their stock, products and
// components left out, a destination without a name), the range checks, the sorts, the
// printed page and the file.
#include "InventoryFixture.h"

#include "platform/ui/Clipboard.h"
#include "inventory/MaterialWithoutApplication.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "dialogs/ui/frmGridAll.h"
#include "inventory/ui/frmGemQXMsa.h"
#include "tests/support/ReportLayout.h"

namespace {

// Seeds seven items and opens the screen on them, so each test starts from the same data with the
// ranges at their defaults. Under those defaults three items are listed, MAT-001 to MAT-003. The
// other four each stay out for a different reason: one is a product, one a component, one belongs
// to another unit, and one has stock but no destination record. A new item added here changes the
// expected lists and row counts of nearly every test below.
class WithoutApplication : public InventoryFixture {
protected:
    void SetUp() override
    {
        // The base comes first because item(), uses() and the database they write to belong to it.
        InventoryFixture::SetUp();
        item("MAT-001", "AB", "DISCO DE CORTE 7 POL", "A");
        item("MAT-002", "AB", "ESCOVA DE ACO", "B");
        item("MAT-003", "ABC", "LIXA GRAO 80", "A");
        item("PRD-001", "FIX", "CONJUNTO MONTADO", "B");
        item("CMP-001", "FIX", "PARAFUSO M8", "A");
        item("OUT-001", "FIX", "PORCA M8", "A");
        item("NOC-001", "FIX", "ARRUELA M8", "A");
        // PRD-001 is a product; CMP-001 a component in a revision other than its current one.
        uses("PRD-001", "02", "CMP-001", "00");
        // Unit codes are padded to 8 characters and item codes to 16. The stocks of the three MAT
        // items are negative, zero and positive, to show that stock filters nothing. OUT-001 has
        // its rows under FILIAL, and NOC-001 gets stock but no CSTADCIT row.
        db.exec(QStringLiteral(
            "INSERT INTO ADMVESIT (EMPRESA, UNIDADE, CODIGO_ITEM, QTD_ESTOQUE_ITEM) VALUES "
            " ('01', 'MATRIZ  ', 'MAT-001         ', -5), ('01', 'MATRIZ  ', 'MAT-002         ', 0),"
            " ('01', 'MATRIZ  ', 'MAT-003         ', 1234.5), ('01', 'MATRIZ  ', 'PRD-001         ', 4),"
            " ('01', 'MATRIZ  ', 'CMP-001         ', 9), ('01', 'FILIAL  ', 'OUT-001         ', 3),"
            " ('01', 'MATRIZ  ', 'NOC-001         ', 8);"
            "INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_DESTINO) VALUES "
            " ('01', 'MATRIZ  ', 'MAT-001         ', 'ES'), ('01', 'MATRIZ  ', 'MAT-002         ', 'XX'),"
            " ('01', 'MATRIZ  ', 'MAT-003         ', 'MA'), ('01', 'MATRIZ  ', 'PRD-001         ', 'ES'),"
            " ('01', 'MATRIZ  ', 'CMP-001         ', 'ES'), ('01', 'FILIAL  ', 'OUT-001         ', 'ES')"));
        s = open<frmGemQXMsa>();
    }

    // Goes through the button, so the range checks run before the grid is filled.
    void query() { click(s->cmdConsultar); }
    // Item codes of the data rows, without the heading and without padding. An empty result still
    // gives one entry, an empty text, because the message row has no item.
    QStringList items() const { return trimmedColumn(*s->grdconsulta, UnappliedCol::Item); }

    frmGemQXMsa* s = nullptr;
};

TEST_F(WithoutApplication, ListsTheItemsInNoStructureWhateverTheirStockWithTheirDestination)
{
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Material sem Aplicação - ANA (Metalúrgica Hor) - ")));
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    query();
    EXPECT_EQ(boxes.count(), 0);
    // Row 0 holds the headings, so the first item is in row 1. The destination code and the hidden
    // stock key have empty headings.
    const FlexGrid& g = *s->grdconsulta;
    EXPECT_EQ(row(g, 0, UnappliedCol::Count),
              Texts({"Família", "Código do Item", "Descrição", "P", "U/M", "Qtd. Estoque", "", "Destino", ""}));
    EXPECT_EQ(row(g, 1, UnappliedCol::Count),
              Texts({"AB", "MAT-001", "DISCO DE CORTE 7 POL", "A", "PC", "-5,000", "ES", "ESTOQUE", "-5,000"}));
    // A destination missing from the table: its code, and a blank for its name.
    EXPECT_EQ(row(g, 2, UnappliedCol::Count),
              Texts({"AB", "MAT-002", "ESCOVA DE ACO", "B", "PC", "0,000", "XX", "", "0,000"}));
    // Read straight from the cell, because row() gives trimmed texts and would show this blank as
    // empty.
    EXPECT_EQ(g.textMatrix(2, UnappliedCol::DestinationName), QStringLiteral(" "));
    // The shown stock has a thousands point, "1.234,500", while the key in the last column is the
    // same number without it, "1234,500".
    EXPECT_EQ(row(g, 3, UnappliedCol::Count),
              Texts({"ABC", "MAT-003", "LIXA GRAO 80", "A", "PC", "1.234,500", "MA", "MANUTENÇÃO", "1234,500"}));
    // The heading and three items, which also proves that PRD-001, CMP-001, OUT-001 and NOC-001
    // were left out.
    EXPECT_EQ(g.rows(), 4);
    EXPECT_EQ(g.colWidth(UnappliedCol::StockKey), 0);
    EXPECT_GT(g.colWidth(UnappliedCol::Destination), 0);
    EXPECT_EQ(g.cellAlignmentAt(1, UnappliedCol::Stock), FlexGrid::AlignRightCenter);
    EXPECT_EQ(g.cellAlignmentAt(0, UnappliedCol::Stock), FlexGrid::AlignRightCenter);
    EXPECT_EQ(g.cellAlignmentAt(1, UnappliedCol::Item), FlexGrid::AlignLeftCenter);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_EQ(g.fixedCols(), 0);
    EXPECT_EQ(g.row(), 1);
    EXPECT_EQ(g.col(), 0);
    // The destination's name fills the grid's width.
    int widths = 0;
    // Column widths are in twips and the widget's width in pixels, hence the conversion. The sum
    // stops before the hidden key and must leave exactly 400 twips of the grid uncovered.
    for (int c = 0; c < UnappliedCol::Shown; ++c)
        widths += g.colWidth(c);
    EXPECT_EQ(widths, FlexGrid::pixelsToTwips(g.width()) - 400);
    EXPECT_EQ(s->focusWidget(), s->grdconsulta);
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
}

TEST_F(WithoutApplication, TheRangesAreComparedPaddedWhenTheQueryStarts)
{
    struct Case {
        const char* familyFrom;
        const char* familyTo;
        const char* originFrom;
        const char* originTo;
        std::initializer_list<const char*> items;
    };
    // Each case sets families and origins; items and destinations keep their defaults. Padded to
    // ten characters, "AB" sorts before "ABC" because a blank sorts before C, so MAT-003 falls
    // outside the first case. The second case takes every family and drops MAT-002, whose origin
    // is B.
    const Case cases[] = {
        // "AB" to "AB" is AB followed by eight blanks: ABC lies beyond it.
        {"AB", "AB", "", "Z", {"MAT-001", "MAT-002"}},
        {"", "ZZZZZZZZZZ", "A", "A", {"MAT-001", "MAT-003"}},
        // An apostrophe becomes a blank: "A'" is "A ", below every family but AB's.
        {"A'", "AB'", "", "Z", {"MAT-001", "MAT-002"}},
    };
    // The screen is not cleared between cases. That works because each case types all four fields
    // again, empty ones included.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.familyFrom);
        type(s->txtFamiliaInicial, QString::fromUtf8(c.familyFrom));
        type(s->txtFamiliaFinal, QString::fromUtf8(c.familyTo));
        type(s->txtProcedenciaInicial, QString::fromUtf8(c.originFrom));
        type(s->txtProcedenciaFinal, QString::fromUtf8(c.originTo));
        query();
        EXPECT_EQ(boxes.count(), 0);
        QStringList expected;
        for (const char* i : c.items)
            expected << QString::fromUtf8(i);
        EXPECT_EQ(items(), expected);
    }
    // The query took the codes padded; the fields keep the texts as typed.
    EXPECT_EQ(s->txtFamiliaInicial->text(), QStringLiteral("A "));
    // The apostrophe is replaced in the field itself, but the padding to ten characters is not
    // written back.
    EXPECT_EQ(s->txtFamiliaFinal->text(), QStringLiteral("AB "));
    EXPECT_EQ(ends, 0);
}

TEST_F(WithoutApplication, EachPairHasItsMessageAndFocusAndEnterOnlyMovesOn)
{
    // Enter checks nothing: a procedência B over A moves the focus on.
    typeAndEnter(s->txtProcedenciaInicial, QStringLiteral("B"));
    EXPECT_EQ(s->focusWidget(), s->txtProcedenciaFinal);
    typeAndEnter(s->txtProcedenciaFinal, QStringLiteral("A"));
    EXPECT_EQ(s->focusWidget(), s->txtDestinoInicial);
    EXPECT_EQ(boxes.count(), 0);

    struct Case {
        QLineEdit* from;
        QLineEdit* to;
        const char* low;
        const char* high;
        const char* message;
        QLineEdit* focus;
    };
    // The field that gets the focus differs by pair: the final one for family and item, the
    // initial one for origin and destination.
    const Case cases[] = {
        {s->txtFamiliaInicial, s->txtFamiliaFinal, "A", "B",
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", s->txtFamiliaFinal},
        {s->txtProdutoInicial, s->txtProdutoFinal, "A", "B",
         "O Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija", s->txtProdutoFinal},
        {s->txtProcedenciaInicial, s->txtProcedenciaFinal, "A", "B",
         "O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija",
         s->txtProcedenciaInicial},
        {s->txtDestinoInicial, s->txtDestinoFinal, "AA", "BB",
         "O Código do Destino inicial deverá ser menor ou igual a final. Verifique e corrija", s->txtDestinoInicial},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // The previous pair ended with the grid on view, so it has to be cleared before the check
        // below that a refused query shows no grid.
        click(s->cmdLimpar);
        boxes.clear();
        // The higher value goes into the initial field, for example "B" to "A", so the pair is out
        // of order.
        type(c.from, QString::fromUtf8(c.high));
        type(c.to, QString::fromUtf8(c.low));
        query();
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(boxes.last().icon(), Mb::Exclamation);
        EXPECT_EQ(s->focusWidget(), c.focus);
        EXPECT_FALSE(s->grdconsulta->isVisible());
        EXPECT_TRUE(s->cmdLimpar->isEnabled());
        // Equal values pass.
        type(c.to, QString::fromUtf8(c.high));
        boxes.clear();
        // The grid appears even when the equal range matches nothing: no family here lies in "B"
        // to "B".
        query();
        EXPECT_EQ(boxes.count(), 0);
        EXPECT_TRUE(s->grdconsulta->isVisible());
    }
}

TEST_F(WithoutApplication, NothingFoundShowsSemMovimentoWithPrintAndExportOff)
{
    // The final destination stays at "ZZ", and ES, MA and XX all sort below "ZA", so no item is
    // left.
    type(s->txtDestinoInicial, QStringLiteral("ZA"));
    query();
    EXPECT_EQ(items(), Texts({""}));
    EXPECT_EQ(s->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem movimento"));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
    EXPECT_TRUE(s->cmdConsultar->isEnabled());
}

// Each title click flips one toggle shared by all columns, but numbers and text read it in
// opposite ways: the state that sorts numbers ascending sorts text descending. The four title
// clicks therefore give numbers up, numbers down, text down, text up.
TEST_F(WithoutApplication, TitleClicksSortWithOneToggleThatNoQueryResets)
{
    query();
    ClickCell(*s->grdconsulta, 0, UnappliedCol::Stock);  // numbers ascending first
    EXPECT_EQ(items(), Texts({"MAT-001", "MAT-002", "MAT-003"}));
    ClickCell(*s->grdconsulta, 0, UnappliedCol::Stock);
    EXPECT_EQ(items(), Texts({"MAT-003", "MAT-002", "MAT-001"}));
    query();  // the toggle stays where it was
    ClickCell(*s->grdconsulta, 0, UnappliedCol::Family);  // text descending
    // MAT-001 and MAT-002 share family AB and keep the order the query gave them.
    EXPECT_EQ(items(), Texts({"MAT-003", "MAT-001", "MAT-002"}));
    ClickCell(*s->grdconsulta, 0, UnappliedCol::DestinationName);  // text ascending
    // The blank name of MAT-002 sorts ahead of ESTOQUE and MANUTENÇÃO.
    EXPECT_EQ(items(), Texts({"MAT-002", "MAT-001", "MAT-003"}));
    ClickCell(*s->grdconsulta, 2, UnappliedCol::Stock);  // a data row sorts nothing
    EXPECT_EQ(items(), Texts({"MAT-002", "MAT-001", "MAT-003"}));
}

TEST_F(WithoutApplication, TheReportPrintsOneLinePerItemUnderTheNineLineHeader)
{
    // The printer's answer must be in place before the click, since the report asks for it while
    // printing.
    answerPrinter(dir.filePath(QStringLiteral("msa.pdf")));
    query();
    click(s->cmdImprimir);
    EXPECT_EQ(boxes.count(), 0);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // The items take the last three entries, 7 to 9. The layout checks use these same indexes,
    // with columns counted from 1.
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.7- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("MATERIAL SEM APLICAÇÃO ")));
    ExpectLayout(lines, {{2, 133, "DATA : 15/03/2024 10:45"},
                         {4, 1, QStringLiteral("FAM. DE MATERIAIS DE: ") + QString(10, u' ') +
                                QStringLiteral(" ATÉ ZZZZZZZZZZ ")},
                         {4, 50, QStringLiteral("CÓDIGO DE ITEM DE: ") + QString(16, u' ') +
                                 QStringLiteral(" ATÉ ZZZZZZZZZZZZZZZZ ")},
                         {4, 108, "PROCEDÊNCIA DE:   ATÉ Z "}});
    EXPECT_EQ(lines[4].mid(132).trimmed(), QStringLiteral("DESTINO DE:    ATÉ ZZ"));
    // The gaps put each heading over its column. DESCRIÇÃO starts at 29 and ends at 37, and 47
    // blanks later P stands at 85; QTD. ESTOQUE runs from 123 to 134, ending where the quantities
    // end.
    EXPECT_EQ(lines[6].trimmed(), QStringLiteral("FAMÍLIA    CÓDIGO DE ITEM   DESCRIÇÃO") + QString(47, u' ') +
                                      QStringLiteral("P DESTINO") + QString(17, u' ') + QStringLiteral("U/M") +
                                      QString(9, u' ') + QStringLiteral("QTD. ESTOQUE"));
    ExpectLayout(lines, {{7, 1, "AB"},
                         {7, 12, "MAT-001"},
                         {7, 29, "DISCO DE CORTE 7 POL"},
                         {7, 85, "A"},
                         {7, 87, "ES"},
                         {7, 90, "ESTOQUE"},
                         {7, 111, "PC"},
                         // The quantity ends at column 134.
                         {7, 118, "           -5,000"}});
    EXPECT_EQ(lines[7].size(), 134);
    EXPECT_EQ(at(lines[9], 118, 17), QStringLiteral("        1.234,500"));
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
    EXPECT_GT(QFile(dir.filePath(QStringLiteral("msa.pdf"))).size(), 0);
}

TEST_F(WithoutApplication, TheExportWritesTheTitleAndTheRowsOfTheShownColumns)
{
    query();
    const QStringList lines = exportFrom(s->cmdGeraArq);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Fam")));
    EXPECT_TRUE(lines[1].contains(QStringLiteral("MAT-001")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral("XX")));
    // The shown stock "1.234,500" does not contain "1234,500", so this text could come only from
    // the hidden key column.
    EXPECT_FALSE(lines[3].contains(QStringLiteral("1234,500")));
}

TEST_F(WithoutApplication, EachDestinationNameIsLookedUpOnce)
{
    // Empty lower bounds and upper bounds filled with Z to each code's width (10, 16, 1 and 2) let
    // everything through.
    UnappliedFilters f{{QString(), QStringLiteral("ZZZZZZZZZZ")}, {QString(), QStringLiteral("ZZZZZZZZZZZZZZZZ")},
                       {QString(), QStringLiteral("Z")}, {QString(), QStringLiteral("ZZ")}};
    // With one destination for all, three listed rows need the same name, and the lookup must
    // still be asked once.
    db.exec(QStringLiteral("UPDATE CSTADCIT SET ADCIT_DESTINO = 'ES'"));
    QStringList asked;
    DestinationNames names([&asked](const QString& code) {
        asked << code;
        return QStringLiteral("NOME ") + code;
    });
    QStringList shown;
    EXPECT_TRUE(ReadUnappliedMaterial(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ  "), f, names,
                                      [&](const UnappliedRow& r) { shown << *r.destinationName; }));
    EXPECT_EQ(asked, QStringList{QStringLiteral("ES")});
    EXPECT_EQ(shown, Texts({"NOME ES", "NOME ES", "NOME ES"}));
}

TEST_F(WithoutApplication, F2ChoosesADestinationOrAnItemAndCopiesTheGrid)
{
    // The handler is registered before F2 is pressed because it has to act while the dialog is
    // open.
    WhenShown<frmGridAll>([](frmGridAll& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Selecione um Destino"));
        EXPECT_EQ(Column(*d.grdconsulta, 1), Texts({"Estoque", "Manutenção"}));
        DoubleClickCell(*d.grdconsulta, 2, 0);
    });
    s->txtDestinoInicial->setFocus();
    QTest::keyClick(s->txtDestinoInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtDestinoInicial->text(), QStringLiteral("MA"));
    EXPECT_EQ(s->focusWidget(), s->txtDestinoFinal);

    WhenShown<frmBuscaItem>([](frmBuscaItem& d) {
        QTest::keyClicks(d.txtCodigoItem, QStringLiteral("MAT-003"));
        d.cmdConsultar->click();
        QCoreApplication::processEvents();
        DoubleClickCell(*d.grdconsulta, 1, 0);
    });
    // The dialog took the activation, so the screen must be active again before it can take focus
    // and keys.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    s->txtProdutoFinal->setFocus();
    QTest::keyClick(s->txtProdutoFinal, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->txtProdutoFinal->text().trimmed(), QStringLiteral("MAT-003"));
    // F2 fills the field it was pressed in and leaves the other end of the range alone.
    EXPECT_EQ(s->txtProdutoInicial->text(), QString());

    // The "MA" chosen above would exclude MAT-001, whose destination ES sorts below it.
    type(s->txtDestinoInicial, QString());
    query();
    EXPECT_EQ(items(), Texts({"MAT-001", "MAT-002", "MAT-003"}));
    s->grdconsulta->setFocus();
    // The copied text keeps the family's padding to ten characters, followed by a tab and a
    // carriage return.
    QTest::keyClick(s->grdconsulta, Qt::Key_F2);
    // The current cell, the family of the first row.
    EXPECT_EQ(Clipboard::text(), QStringLiteral("AB        \t\r"));
}

}  // namespace
