// The item lookup, opened with F2 from an item box of a calling screen.
#include "common/SessionValues.h"
#include "common/ui/ProgramEnd.h"
#include "dialogs/ItemSearch.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "platform/ui/Clipboard.h"
#include "tests/dialogs/LookupCaller.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <array>

namespace {

// Pads to the 16 characters of the item code column: "01.001.0001" gets five blanks. Tests use it
// where they expect a code exactly as it was read from the database.
QString Item(const char* code) { return QString::fromLatin1(code).leftJustified(16, u' '); }
QString Description(const char* text) { return QString::fromUtf8(text).leftJustified(55, u' '); }

// Gives each test a database with a small item master and scripted message boxes. The tests follow
// one pattern: WhenShown takes the steps to perform in the lookup, then F2 in a box of a
// LookupCaller opens it and those steps run.
class ItemLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyCode = QStringLiteral("01");
        // Descriptions, families and units are stored blank-padded, as the ERP's CHAR columns hold them.
        QStringList items;
        // Each entry is code, description, commodity code and unit. The status is derived from the
        // code: 03.001.0002 gets "OB" and the other seven "AT", so a status filter has exactly one
        // item to find.
        for (const auto& i : std::initializer_list<std::array<const char*, 4>>{
                 {"01.001.0001", "CHAPA AÇO SAE 1020 2,00 MM", "ACO", "KG"},
                 {"01.001.0002", "CHAPA AÇO SAE 1020 3,00 MM", "ACO", "KG"},
                 {"01.001.0003", "CHAPA AÇO SAE 1020 4,75 MM", "ACO", "KG"},
                 {"02.001.0001", "PARAFUSO SEXTAVADO M8 X 20", "FIXADORES", "PC"},
                 {"03.001.0001", "ROLAMENTO RÍGIDO DE ESFERAS 6203-2Z", "ROLAMENTO", "PC"},
                 {"03.001.0002", "ROLAMENTO RÍGIDO DE ESFERAS 6204-2Z", "ROLAMENTO", "PC"},
                 {"03.002.0001", "MANCAL DE ROLAMENTO UCP 204", "ROLAMENTO", "PC"},
                 {"08.001.0001", "GRADE ARADORA 14 DISCOS", "PRODACAB", "PC"}})
            items << QStringLiteral("('%1', '%2', '%3', '%4', '%5')")
                         .arg(Item(i[0]), Description(i[1]), QString::fromLatin1(i[2]).leftJustified(10, u' '),
                              QString::fromLatin1(i[3]).leftJustified(3, u' '), QString::fromLatin1(i[0]) == u"03.001.0002" ? "OB" : "AT");
        db.exec(QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, "
                               "AITCD_UNID_MEDIDA, AITCD_STS_DOCUM) VALUES ") +
                items.join(u','));
        // Filtering by unit relies on this default. The lookup lists items of company 01 in unit
        // MATRIZ, and one test below removes the setting to see what happens without it.
        db.setDefaultUnit(QStringLiteral("MATRIZ"));
        // Of the eight items, 01.001.0003 belongs only to the branch and 02.001.0001 only to
        // company 02, so neither may be listed. Item 01.001.0001 has a purchase order in company
        // 02 alone, which must not count as one here. Virtual stock is the opposite: a row of
        // company 02 is enough.
        db.exec(QStringLiteral(
            // The company's default unit keeps six of them; the branch and the other
            // company keep their own.
            "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) VALUES"
            " ('01', 'MATRIZ  ', '01.001.0001     ', 'C'), ('01', 'MATRIZ  ', '01.001.0002     ', 'C'),"
            " ('01', 'MATRIZ  ', '03.001.0001     ', 'I'), ('01', 'MATRIZ  ', '03.001.0002     ', 'C'),"
            " ('01', 'MATRIZ  ', '03.002.0001     ', 'C'), ('01', 'MATRIZ  ', '08.001.0001     ', 'F'),"
            " ('01', 'FILIAL  ', '01.001.0003     ', 'C'), ('02', 'MATRIZ  ', '02.001.0001     ', 'C'),"
            " ('02', 'MATRIZ  ', '01.001.0001     ', 'C');"
            // Purchase-order lines here and in the other company; a receiving note; a
            // structure; virtual stock held by the other company.
            "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM)"
            " VALUES"
            " ('01', 'MATRIZ  ', 'N', '0000001234', '01', '03.001.0001     '),"
            " ('02', 'MATRIZ  ', 'N', '0000000077', '01', '01.001.0001     ');"
            "INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, ANRMI_COD_ITEM) VALUES"
            " ('01', 'MATRIZ  ', '0000004512', '001', '03.001.0001     '),"
            " ('01', 'MATRIZ  ', '0000004513', '001', '03.002.0001     ');"
            "INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_COD_COMP, AESTE_QNT_UTIL) VALUES"
            " ('08.001.0001     ', '01.001.0002     ', 4.5);"
            "INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA) VALUES"
            " ('02', 'MATRIZ  ', '03.002.0001     ', '20250101');"));
    }

    TestDb db;
    ScriptedBoxes boxes;
};

TEST_F(ItemLookup, FiltersSelectTheItemsOfTheCompanyAndUnit)
{
    // Each case fills in a cleared lookup through ask and names the codes expected, in code order.
    // In "0_.001.000_%" each underscore stands for one character and the final % takes in the
    // blanks that pad the stored code; 03.002.0001 drops out because of its middle group.
    const struct {
        const char* what;
        std::function<void(frmBuscaItem&)> ask;
        QStringList codes;
    } cases[] = {
        {"a description fragment", [](frmBuscaItem& d) { TypeInto(d.txtDescricao, QStringLiteral("%ROLAMENTO%")); },
         Texts({"03.001.0001", "03.001.0002", "03.002.0001"})},
        {"a description beginning", [](frmBuscaItem& d) { TypeInto(d.txtDescricao, QStringLiteral("ROLAMENTO%")); },
         Texts({"03.001.0001", "03.001.0002"})},
        {"a whole description, blank-padded",
         [](frmBuscaItem& d) { TypeInto(d.txtDescricao, QStringLiteral("MANCAL DE ROLAMENTO UCP 204")); },
         Texts({"03.002.0001"})},
        {"a code prefix", [](frmBuscaItem& d) { TypeInto(d.txtCodigoItem, QStringLiteral("03.%")); },
         Texts({"03.001.0001", "03.001.0002", "03.002.0001"})},
        {"a code range by wildcard", [](frmBuscaItem& d) { TypeInto(d.txtCodigoItem, QStringLiteral("0_.001.000_%")); },
         Texts({"01.001.0001", "01.001.0002", "03.001.0001", "03.001.0002", "08.001.0001"})},
        {"a whole code", [](frmBuscaItem& d) { TypeInto(d.txtCodigoItem, QStringLiteral("03.001.0001")); },
         Texts({"03.001.0001"})},
        {"one character of code and commodity filters nothing",
         [](frmBuscaItem& d) {
             // No stored code starts with 9 and no commodity with X, so applying either filter
             // would empty the list. Getting all six items shows that a single character in these
             // two boxes is ignored.
             TypeInto(d.txtCodigoItem, QStringLiteral("9"));
             TypeInto(d.txtCommodity, QStringLiteral("X"));
         },
         Texts({"01.001.0001", "01.001.0002", "03.001.0001", "03.001.0002", "03.002.0001", "08.001.0001"})},
        {"a commodity code", [](frmBuscaItem& d) { TypeInto(d.txtCommodity, QStringLiteral("ROLAMENTO")); },
         Texts({"03.001.0001", "03.001.0002", "03.002.0001"})},
        {"one character of procedência", [](frmBuscaItem& d) { TypeInto(d.txtProcedencia, QStringLiteral("F")); },
         Texts({"08.001.0001"})},
        {"a status", [](frmBuscaItem& d) { TypeInto(d.txtStatus, QStringLiteral("OB")); }, Texts({"03.001.0002"})},
        {"with purchase orders here", [](frmBuscaItem& d) { ClickBox(d.chkOC(0)); },
         Texts({"03.001.0001"})},
        {"without purchase orders here", [](frmBuscaItem& d) { ClickBox(d.chkOC(1)); },
         Texts({"01.001.0001", "01.001.0002", "03.001.0002", "03.002.0001", "08.001.0001"})},
        {"with and without purchase orders",
         [](frmBuscaItem& d) {
             // Asking for items with and without orders at once covers every item, so the pair
             // adds no condition and all six come back.
             ClickBox(d.chkOC(0));
             ClickBox(d.chkOC(1));
         },
         Texts({"01.001.0001", "01.001.0002", "03.001.0001", "03.001.0002", "03.002.0001", "08.001.0001"})},
        {"in a structure as product or component",
         [](frmBuscaItem& d) { ClickBox(d.chkEstruturaEng(0)); },
         Texts({"01.001.0002", "08.001.0001"})},
        {"in the virtual stock of any company",
         [](frmBuscaItem& d) { ClickBox(d.chkEstqV(0)); }, Texts({"03.002.0001"})},
        {"with a receiving note and a description",
         [](frmBuscaItem& d) {
             // Filters are joined with AND. The receiving notes alone leave 03.001.0001 and
             // 03.002.0001, and the description fragment then drops the second.
             ClickBox(d.chkNRM(0));
             TypeInto(d.txtDescricao, QStringLiteral("%6203%"));
         },
         Texts({"03.001.0001"})},
    };
    // The steps are handed over before F2 is pressed, because they have to run while the lookup is
    // open. One opened lookup serves all cases.
    WhenShown<frmBuscaItem>([&](frmBuscaItem& d) {
        FlexGrid& g = *d.grdconsulta;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // Whatever a case leaves behind would narrow the next one, so the text boxes and the
            // check box pairs used by the cases are emptied first. A new case that uses another
            // pair must add it here.
            for (QLineEdit* box : {d.txtCommodity, d.txtCodigoItem, d.txtDescricao, d.txtProcedencia, d.txtStatus})
                box->clear();
            for (const CheckBoxArray* pair : {&d.chkOC, &d.chkNRM, &d.chkEstruturaEng, &d.chkEstqV})
                for (int member = 0; member <= 1; ++member)
                    (*pair)(member)->setChecked(false);
            c.ask(d);
            Process(d);
            EXPECT_EQ(Codes(g, 0), c.codes);
        }
        EXPECT_EQ(g.textMatrix(0, 0), QStringLiteral("Código Item"));
        EXPECT_EQ(g.textMatrix(0, 5), QStringLiteral("Status"));
        // Escape closes the lookup without a choice, so that pressF2In can return.
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmGemQXItem"), {QStringLiteral("txtCódigoItem")}, [] { OpenItemLookup(); });
    caller.pressF2In(QStringLiteral("txtCódigoItem"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
}

TEST_F(ItemLookup, CellsHoldTheValuesAsReadAndTheDescriptionTakesTheRoomLeft)
{
    WhenShown<frmBuscaItem>([](frmBuscaItem& d) {
        // The code is typed without its padding and is still found, because a text without
        // wildcards is padded to the column width before it is compared.
        TypeInto(d.txtCodigoItem, QStringLiteral("03.001.0001"));
        Process(d);
        FlexGrid& g = *d.grdconsulta;
        ASSERT_EQ(g.rows(), 2);
        EXPECT_EQ(g.fixedRows(), 1);
        EXPECT_TRUE(g.isVisible() && g.isEnabled() && g.hasFocus());
        const QStringList row = {g.textMatrix(1, 0), g.textMatrix(1, 1), g.textMatrix(1, 2),
                                 g.textMatrix(1, 3), g.textMatrix(1, 4), g.textMatrix(1, 5)};
        // The cells keep the blanks of the columns: 16 for the code, 55 for the description, 10
        // for the commodity code and 3 for the unit. The chosen code later reaches the caller in
        // this padded form.
        EXPECT_EQ(row, QStringList({Item("03.001.0001"), Description("ROLAMENTO RÍGIDO DE ESFERAS 6203-2Z"),
                                    QStringLiteral("ROLAMENTO "), QStringLiteral("I"), QStringLiteral("PC "),
                                    QStringLiteral("AT")}));
        int sum = 0;
        for (int c = 0; c < 6; ++c)
            sum += g.colWidth(c);
        // Column widths are in twips and the widget's width in pixels, hence the conversion. The
        // six columns together must fill the grid less a margin of 400 twips, whatever size the
        // window has.
        EXPECT_EQ(sum, FlexGrid::pixelsToTwips(g.width()) - 400);
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmGemQXItem"), {QStringLiteral("txtCódigoItem")}, [] { OpenItemLookup(); });
    caller.pressF2In(QStringLiteral("txtCódigoItem"));
}

TEST_F(ItemLookup, TheChosenCodeGoesToTheBoxTheCallersNamesPickAndItsCheckRunsOnce)
{
    // The box to write is picked from the caller's name and the name of the focused box, and it
    // need not be the focused one. For frmCeiQXPar the cursor is in txtParamInicial but the code
    // goes to txtCodigoItemInicial. In two cases no box is written at all.
    const struct {
        const char* caller;
        QStringList boxes;
        const char* focused;
        const char* written;  // "" when no box is written
    } cases[] = {
        {"frmGemQXItem", Texts({"txtCódigoItem"}), "txtCódigoItem", "txtCódigoItem"},
        {"frmCeiQXOca", Texts({"txtProdutoInicial", "txtProdutoFinal"}), "txtProdutoFinal", "txtProdutoFinal"},
        {"frmGemQXAnv", Texts({"txtProdutoInicial", "txtProdutoFinal"}), "txtProdutoInicial", "txtProdutoInicial"},
        {"frmGemQXItemCop", Texts({"txtCodigoItemInicial", "txtCodigoItemFinal"}), "txtCodigoItemFinal",
         "txtCodigoItemFinal"},
        {"frmGemQXPar", Texts({"txtParamInicial", "txtParamFinal"}), "txtParamFinal", "txtParamFinal"},
        {"frmGemQXPar", Texts({"txtParamDias", "txtCódigoItem"}), "txtParamDias", ""},
        // The parameter rows belong to the stock screens: a purchasing screen's
        // "Inicial" box gets the initial item code.
        {"frmCeiQXPar", Texts({"txtParamInicial", "txtCodigoItemInicial"}), "txtParamInicial", "txtCodigoItemInicial"},
        {"frmConEMLGer", Texts({"txtCódigoItem"}), "txtCódigoItem", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.caller) + " " + c.focused);
        LookupCaller caller(QString::fromLatin1(c.caller), c.boxes, [] { OpenItemLookup(); });
        // A known text in every box shows afterwards which one was overwritten and that the others
        // were left alone.
        for (const QString& name : c.boxes)
            caller.box(name)->setText(QStringLiteral("antes"));
        WhenShown<frmBuscaItem>([](frmBuscaItem& d) {
            TypeInto(d.txtCodigoItem, QStringLiteral("03.%"));
            Process(d);
            // The pattern "03.%" lists three items by code, so row 2 is 03.001.0002. The click
            // lands on the description column, yet the code of that row is what gets chosen.
            DoubleClickCell(*d.grdconsulta, 2, 1);
        });
        const QString focused = QString::fromUtf8(c.focused);
        caller.pressF2In(focused);
        const QString written = QString::fromUtf8(c.written);
        // When written is empty it matches no box name, so all boxes must still read "antes".
        for (const QString& name : c.boxes)
            EXPECT_EQ(caller.box(name)->text(), name == written ? Item("03.001.0002") : QStringLiteral("antes"))
                << name.toStdString();
        // The caller's check runs for the focused box, even if another box or none received the
        // code. Comparing with a list of one entry also proves that it ran once.
        EXPECT_EQ(caller.checks, QStringList({focused + u'=' + caller.box(focused)->text()}));
    }
}

TEST_F(ItemLookup, AnEmptyResultShowsOneBlankRowAndLeavesTheCheckBoxesWaiting)
{
    WhenShown<frmBuscaItem>([this](frmBuscaItem& d) {
        FlexGrid& g = *d.grdconsulta;
        // A quote cannot end the literal: the text is a pattern that matches nothing.
        TypeInto(d.txtDescricao, QStringLiteral("%' OR AITCD_DESCRICAO LIKE '%"));
        Process(d);
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
        // An empty result leaves the title row and one blank row, so rows() is 2 just as it is for
        // a single hit. Only the cell texts tell the two apart.
        ASSERT_EQ(g.rows(), 2);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(g.textMatrix(1, c), QString()) << c;
        // The blank row holds no code, so a double click on it neither chooses anything nor closes
        // the lookup.
        DoubleClickCell(g, 1, 0);
        EXPECT_TRUE(d.isVisible());
        // requery() tells whether a click on a check box queries at once. An empty result sets it
        // to false, and a later result with rows lets the boxes query again.
        EXPECT_FALSE(d.requery());
        // The boxes wait for "&Processar" after an empty result.
        d.txtDescricao->clear();
        // This box would find 03.001.0001, so the row staying blank shows that the click ran no
        // query. Process then runs it with the box still checked.
        ClickBox(d.chkOC(0));
        EXPECT_EQ(Codes(g, 0), Texts({""}));
        Process(d);
        EXPECT_EQ(Codes(g, 0), Texts({"03.001.0001"}));
        // After rows, a click on any box or Enter in one queries at once.
        ClickBox(d.chkNRM(1));
        EXPECT_EQ(Codes(g, 0), Texts({""}));
        ClickBox(d.chkNRM(1));  // the empty result made them wait again
        EXPECT_EQ(Codes(g, 0), Texts({""}));
        Process(d);
        EXPECT_EQ(Codes(g, 0), Texts({"03.001.0001"}));
        // Unchecking by code does not query, so the six rows that follow can only come from
        // pressing Enter in the box.
        d.chkOC(0)->setChecked(false);
        QTest::keyClick(d.chkOC(0), Qt::Key_Return);
        EXPECT_EQ(Codes(g, 0).size(), 6);
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmGemQXItem"), {QStringLiteral("txtCódigoItem")}, [] { OpenItemLookup(); });
    caller.box(QStringLiteral("txtCódigoItem"))->setText(QStringLiteral("antes"));
    caller.pressF2In(QStringLiteral("txtCódigoItem"));
    // Leaving with Escape must change nothing in the caller: the box keeps its text and its check
    // does not run.
    EXPECT_EQ(caller.box(QStringLiteral("txtCódigoItem"))->text(), QStringLiteral("antes"));
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(ItemLookup, WithoutADefaultUnitTheUserIsToldAndNothingIsFound)
{
    // Takes away the default unit that SetUp stored. The lookup still opens, and the missing unit
    // is reported only when a search is started.
    db.exec(QStringLiteral("DELETE FROM GRLATABS_DADOS"));
    WhenShown<frmBuscaItem>([this](frmBuscaItem& d) {
        Process(d);
        EXPECT_EQ(boxes.texts(), Texts({"Verifique parâmetro de Unidade no aplicativo DOVRA"}));
        // Without a unit the outcome looks like any empty result: the message is shown and the
        // grid has one blank row. No items of another unit are listed in its place.
        EXPECT_EQ(Codes(*d.grdconsulta, 0), Texts({""}));
        d.cmdFim->click();
    });
    LookupCaller caller(QStringLiteral("frmGemQXItem"), {QStringLiteral("txtCódigoItem")}, [] { OpenItemLookup(); });
    caller.pressF2In(QStringLiteral("txtCódigoItem"));
}

TEST_F(ItemLookup, TitleClicksSortWithOneToggleAndF2CopiesTheSelection)
{
    WhenShown<frmBuscaItem>([](frmBuscaItem& d) {
        FlexGrid& g = *d.grdconsulta;
        // All eight codes begin with 0, so the filter leaves the six items of the unit, enough to
        // tell ascending from descending order in each column.
        TypeInto(d.txtCodigoItem, QStringLiteral("0%"));
        Process(d);
        ClickCell(g, 0, 1);  // descriptions, ascending first
        EXPECT_EQ(Codes(g, 0),
                  Texts({"01.001.0001", "01.001.0002", "08.001.0001", "03.002.0001", "03.001.0001", "03.001.0002"}));
        EXPECT_EQ(g.col(), 1);
        ClickCell(g, 0, 1);
        EXPECT_EQ(Codes(g, 0),
                  Texts({"03.001.0002", "03.001.0001", "03.002.0001", "08.001.0001", "01.001.0002", "01.001.0001"}));
        // The direction belongs to the grid and not to a column. Two clicks on the descriptions
        // used up ascending and descending, so the third click sorts ascending although it is the
        // first on this column.
        ClickCell(g, 0, 5);  // the toggle is shared: ascending again
        EXPECT_EQ(Codes(g, 5), Texts({"AT", "AT", "AT", "AT", "AT", "OB"}));
        EXPECT_TRUE(d.isVisible());  // a title click chooses nothing

        // The click and the shift click select a block of two rows by two columns, starting at the
        // first item row.
        ClickCell(g, 1, 0);
        QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ShiftModifier, CellCentre(g, 2, 1));
        QTest::keyClick(&g, Qt::Key_F2);
        // In the copied text each cell is followed by a tab, the last one of a row too, and each
        // row ends in a carriage return without a line feed. The expected text is read from the
        // grid, so it does not depend on how the sort ordered equal statuses.
        EXPECT_EQ(Clipboard::text(), g.textMatrix(1, 0) + u'\t' + g.textMatrix(1, 1) + QStringLiteral("\t\r") +
                                         g.textMatrix(2, 0) + u'\t' + g.textMatrix(2, 1) + QStringLiteral("\t\r"));
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmGemQXItem"), {QStringLiteral("txtCódigoItem")}, [] { OpenItemLookup(); });
    caller.pressF2In(QStringLiteral("txtCódigoItem"));
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(ItemLookup, AFullGridKeepsTheRowsLoadedAndTheyCanBeChosen)
{
    WhenShown<frmBuscaItem>([this](frmBuscaItem& d) {
        FlexGrid& g = *d.grdconsulta;
        // The limit counts cells, titles included: 24 cells at six columns make four rows. The
        // search finds six items, so loading stops after the third.
        g.setMaxCells(4 * 6);  // the titles and three items
        Process(d);
        EXPECT_EQ(boxes.texts(), Texts({"Informação selecionada excede a capacidade da consulta, delimite a seleção "
                                        "através dos parâmetros"}));
        EXPECT_EQ(Codes(g, 0), Texts({"01.001.0001", "01.001.0002", "03.001.0001"}));
        EXPECT_TRUE(g.isVisible());
        EXPECT_EQ(g.fixedRows(), 1);
        // A cut-off result counts like an empty one here: the check boxes wait for the button
        // again, although rows are showing.
        EXPECT_FALSE(d.requery());
        // Row 3 is the last one loaded before the limit was hit. Choosing it shows that the
        // partial list is usable up to its end.
        DoubleClickCell(g, 3, 0);
    });
    LookupCaller caller(QStringLiteral("frmCeiQXOca"), {QStringLiteral("txtProdutoInicial")}, [] { OpenItemLookup(); });
    caller.pressF2In(QStringLiteral("txtProdutoInicial"));
    EXPECT_EQ(caller.checks, QStringList({QStringLiteral("txtProdutoInicial=") + Item("03.001.0001")}));
}

TEST_F(ItemLookup, AStatementThatFailsShowsTheErrorBoxAndTheLookupStaysForAnotherSearch)
{
    WhenShown<frmBuscaItem>([this](frmBuscaItem& d) {
        Process(d);
        // The first search must succeed, so that the error after the table is dropped can be
        // blamed on the statement and not on the setup.
        ASSERT_EQ(Codes(*d.grdconsulta, 0).size(), 6);
        db.exec(QStringLiteral("DROP TABLE ENGAITCD"));
        Process(d);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("Error #  "))) << boxes.last().text.toStdString();
        EXPECT_TRUE(d.isVisible());
        // The database error is reported in one box and goes no further: the program is not ended
        // and the lookup can still be closed with Escape.
        EXPECT_FALSE(ProgramEnded());
        QTest::keyClick(d.grdconsulta, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmCeiQXOca"), {QStringLiteral("txtProdutoInicial")}, [] { OpenItemLookup(); });
    caller.pressF2In(QStringLiteral("txtProdutoInicial"));
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(ItemLookup, OpensWithTheCallersPresetsAndWalksItsBoxesByEnter)
{
    WhenShown<frmBuscaItem>([](frmBuscaItem& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Consulta para Selecionar Código de Item"));
        // While the lookup is open it stands as the active program, under its own name and title
        // in place of the caller's.
        EXPECT_EQ(ActiveProgram, QStringLiteral("frmBuscaItem"));
        EXPECT_EQ(ActiveProgramTitle, d.windowTitle());
        // These two come from the options given to OpenItemLookup by the caller below. Boxes that
        // were not named there start unchecked.
        EXPECT_TRUE(d.chkOC(0)->isChecked());
        EXPECT_TRUE(d.chkNRM(0)->isChecked());
        EXPECT_FALSE(d.chkEstqV(0)->isChecked() || d.chkOC(1)->isChecked());
        EXPECT_EQ(d.chkPV(1)->text(), QStringLiteral("Sem Pedido de Vendas"));
        EXPECT_EQ(d.grdconsulta->rows(), 1);  // nothing is queried on opening
        const struct {
            QLineEdit* box;
            const char* hint;
        } walk[] = {
            {d.txtCommodity, "Escolha o Commodity Code. Use % ou _ para definir filtros"},
            {d.txtCodigoItem, "Escolha o Código de Item que deseja consultar. Use % ou _ para definir filtros"},
            {d.txtDescricao, "Escolha a descrição que deseja consultar. Use % ou _ para definir filtros"},
            {d.txtProcedencia, "Escolha a Procedência. Use % ou _ para definir filtros"},
            {d.txtStatus, "Escolha o Status que deseja consultar. Use % ou _ para definir filtros"},
        };
        // The boxes are listed in the order in which Enter visits them. The focus is checked
        // before each key press, so a wrong step shows up at the box where it happens. The hint
        // has to follow the focus.
        for (const auto& step : walk) {
            EXPECT_TRUE(step.box->hasFocus()) << step.box->objectName().toStdString();
            EXPECT_EQ(d.lblComentario->text(), QString::fromUtf8(step.hint));
            QTest::keyClick(step.box, Qt::Key_Return);
        }
        EXPECT_TRUE(d.cmdConsultar->hasFocus());
        // Walking through the boxes runs no search: the grid still has its title row alone until
        // Enter is pressed on the button.
        EXPECT_EQ(d.grdconsulta->rows(), 1);
        QTest::keyClick(d.cmdConsultar, Qt::Key_Return);
        // The presets take part in the search. Item 03.001.0001 has both an order and a receiving
        // note here, while 03.002.0001 has only a note.
        EXPECT_EQ(Codes(*d.grdconsulta, 0), Texts({"03.001.0001"}));
        EXPECT_EQ(d.lblComentario->text(), QStringLiteral("Consultando Itens. Para escolher clique duas vezes, para "
                                                          "ordenar selecione a coluna. F2-Copia seleção "));
        QTest::keyClick(d.grdconsulta, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmGemQXEstRec"), {QStringLiteral("txtProdutoInicial")},
                        [] { OpenItemLookup({.comOC = true, .comNRM = true}); });
    caller.pressF2In(QStringLiteral("txtProdutoInicial"));
    EXPECT_TRUE(caller.checks.isEmpty());
}

// The statement's text, piece by piece as the ERP's screens write it, double blanks
// and all.
TEST(ItemLookupStatement, JoinsItsPiecesInTheirOrder)
{
    ItemSearch search;
    // A text with a wildcard is compared with LIKE as typed. One without is compared with = and
    // padded to its column, as the code below becomes '01.001.0001     '.
    search.commodity = QStringLiteral("AC%");
    search.code = QStringLiteral("01.001.0001");
    search.description = QStringLiteral("CHAPA%");
    search.procedencia = QStringLiteral("C");
    // The quote must not reach the statement, where it would end the literal early. It is replaced
    // by a blank, so the text becomes 'A '.
    search.status = QStringLiteral("A'");
    // The first flag of a pair asks for items with such documents and gives EXISTS, the second for
    // items without and gives NOT EXISTS. With both set, as for the production orders, the pair
    // leaves no trace in the statement.
    search.requisitions = {true, false};
    search.purchaseOrders = {false, true};
    search.productionOrders = {true, true};
    // The company and unit are passed in, so this test needs no database. The whole text is
    // compared, so a changed blank or a piece moved to another place makes it fail.
    EXPECT_EQ(ItemSearchSql(search, QStringLiteral("01"), QStringLiteral("MATRIZ  ")),
              QStringLiteral(
                  "SELECT AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, AITDT_PROCEDENCIA, AITCD_UNID_MEDIDA, "
                  "AITCD_STS_DOCUM FROM ENGAITCD, ENGAITDT "
                  " WHERE  ENGAITDT.AITDT_EMPRESA  = '01' "
                  " AND ENGAITDT.AITDT_UNIDADE  = 'MATRIZ  ' "
                  " AND ENGAITDT.AITDT_COD_ITEM = ENGAITCD.AITCD_COD_ITEM "
                  " AND EXISTS (SELECT 1 FROM SUPARCCD "
                  " WHERE SUPARCCD.ARCCD_EMPRESA = ENGAITDT.AITDT_EMPRESA "
                  "  AND  SUPARCCD.ARCCD_UNIDADE = ENGAITDT.AITDT_UNIDADE "
                  "  AND  SUPARCCD.ARCCD_COD_ITEM = ENGAITCD.AITCD_COD_ITEM) "
                  " AND NOT EXISTS (SELECT 1 FROM SUPAOCIT "
                  " WHERE SUPAOCIT.AOCIT_EMPRESA = ENGAITDT.AITDT_EMPRESA "
                  "  AND  SUPAOCIT.AOCIT_UNIDADE = ENGAITDT.AITDT_UNIDADE "
                  "  AND  SUPAOCIT.AOCIT_ITEM    = ENGAITDT.AITDT_COD_ITEM) "
                  " AND AITCD_COMMC_CODE LIKE 'AC%' "
                  " AND AITCD_COD_ITEM = '01.001.0001     ' "
                  " AND AITCD_DESCRICAO LIKE 'CHAPA%' "
                  " AND AITDT_PROCEDENCIA = 'C' "
                  " AND AITCD_STS_DOCUM = 'A ' "
                  " ORDER BY 1 "));
}

}  // namespace
