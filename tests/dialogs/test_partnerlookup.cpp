// The business-partner lookup, opened with F2 from a partner box of a calling screen.
#include "common/SessionValues.h"
#include "dialogs/PartnerSearch.h"
#include "dialogs/ui/frmBuscaCFT.h"
#include "tests/dialogs/LookupCaller.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <QLabel>
#include <QPushButton>

namespace {

class PartnerLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Code 00001 occurs under F, T and R, so only type and code together identify a partner.
        // CNPJs are stored with 15 digits, a zero ahead of the usual 14, and a partner without one
        // has an empty string. Status IN counts as inactive because its GRLASTEM row says 'S';
        // only F 00011 has it. The blanks after Roberto Lima are deliberate: a later test expects
        // them in the grid.
        db.exec(QStringLiteral(
            "INSERT INTO GRLASTEM (ASTEM_CODIGO, ASTEM_INATIVO) VALUES ('AT', 'N'), ('IN', 'S');"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, AEMPR_STATUS,"
            " AEMPR_CGC, AEMPR_CPF, AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1) VALUES"
            " ('F', '00001', 'Aços Paulista Distribuidora Ltda', 'AÇOS PAULISTA', 'AT', '061234567000190', '',"
            "  'Roberto Lima   ', '(11) 3344-5566', '(11) 98877-6655', '(11) 3344-5567'),"
            " ('F', '00011', 'Ferramentas Gaúcha Ltda', 'FERR GAÚCHA', 'IN', '098765432000110', '', '', '', '', ''),"
            " ('C', '00006', 'João Batista da Silva', 'JOÃO B SILVA', 'AT', '', '12345678909', '', '', '', ''),"
            " ('T', '00001', 'Transportadora Rápido Gaúcho Ltda', 'RÁPIDO GAÚCHO', 'AT', '045678912000155', '',"
            "  '', '', '', ''),"
            " ('T', '00002', 'TransBrasil Cargas Ltda', 'TRANSBRASIL', 'AT', '033444555000166', '', '', '', '', ''),"
            " ('R', '00001', 'Marcos Vinícius Representações Ltda', 'MV REPRES', 'AT', '077888999000100', '',"
            "  '', '', '', ''),"
            " ('O', '90001', 'Metalúrgica Horizonte Ltda', 'HORIZONTE', 'AT', '045123781000155', '', '', '', '', '')"));
    }

    // "T 00001" for each row.
    static QStringList Partners(const FlexGrid& g)
    {
        QStringList keys;
        // Row 0 holds the titles. A search without matches still leaves one blank row, so it gives
        // a single " " here and not an empty list.
        for (int r = 1; r < g.rows(); ++r)
            keys << g.textMatrix(r, 0) + u' ' + g.textMatrix(r, 1);
        return keys;
    }

    TestDb db;
    ScriptedBoxes boxes;
};

TEST_F(PartnerLookup, FiltersSelectThePartnersOfTheGroup)
{
    // The expected partners are in list order, by type and then code, so a case checks the sorting
    // along with the filter.
    const struct {
        const char* what;
        std::function<void(frmBuscaCFT&)> ask;
        QStringList partners;
    } cases[] = {
        {"a code completed to five digits when its box is left",
         [](frmBuscaCFT& d) {
             TypeInto(d.txtCodigo, QStringLiteral("1"));
             // Return leaves the box, and leaving it is what fills the code with zeros: "1"
             // becomes "00001", which three partners of different types share.
             QTest::keyClick(d.txtCodigo, Qt::Key_Return);
             EXPECT_EQ(d.txtCodigo->text(), QStringLiteral("00001"));
         },
         Texts({"F 00001", "R 00001", "T 00001"})},
        // Leaving the box makes "000%" the pattern "0000%".
        {"a code pattern, zero-filled too", [](frmBuscaCFT& d) { TypeInto(d.txtCodigo, QStringLiteral("000%")); },
         Texts({"C 00006", "F 00001", "R 00001", "T 00001", "T 00002"})},
        {"a short-name fragment", [](frmBuscaCFT& d) { TypeInto(d.txtNome, QStringLiteral("%GAÚCH%")); },
         Texts({"F 00011", "T 00001"})},
        {"a company-name beginning", [](frmBuscaCFT& d) { TypeInto(d.txtRazao, QStringLiteral("Trans%")); },
         Texts({"T 00001", "T 00002"})},
        {"a one-character company name filters nothing", [](frmBuscaCFT& d) { TypeInto(d.txtRazao, QStringLiteral("X")); },
         Texts({"C 00006", "F 00001", "F 00011", "O 90001", "R 00001", "T 00001", "T 00002"})},
        {"a CNPJ of 14 digits", [](frmBuscaCFT& d) { TypeInto(d.txtCGC, QStringLiteral("45678912000155")); },
         Texts({"T 00001"})},
        {"a CPF", [](frmBuscaCFT& d) { TypeInto(d.txtCPF, QStringLiteral("123%")); }, Texts({"C 00006"})},
        {"active only", [](frmBuscaCFT& d) { ClickBox(d.chkStatus(1)); },
         Texts({"C 00006", "F 00001", "O 90001", "R 00001", "T 00001", "T 00002"})},
        {"inactive only", [](frmBuscaCFT& d) { ClickBox(d.chkStatus(0)); }, Texts({"F 00011"})},
        {"neither status",
         [](frmBuscaCFT& d) {
             // With both boxes unticked the status filter drops out, so the result is the same
             // seven partners as with both ticked.
             ClickBox(d.chkStatus(0));
             ClickBox(d.chkStatus(1));
         },
         Texts({"C 00006", "F 00001", "F 00011", "O 90001", "R 00001", "T 00001", "T 00002"})},
        {"suppliers and carriers",
         [](frmBuscaCFT& d) {
             // Member 1 stands for type F and member 3 for type T, as the expected rows show.
             ClickBox(d.CheckTipo(1));
             ClickBox(d.CheckTipo(3));
         },
         Texts({"F 00001", "F 00011", "T 00001", "T 00002"})},
        {"an apostrophe cannot end the literal",
         [](frmBuscaCFT& d) { TypeInto(d.txtRazao, QStringLiteral("x' OR AEMPR_RAZAO_SOCIAL LIKE '%")); },
         Texts({" "})},
    };
    // The callback borrows the case table by reference. This works because it runs during
    // pressF2In below, while the table is still in scope.
    WhenShown<frmBuscaCFT>([&](frmBuscaCFT& d) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            // One dialog serves all the cases, so the filters are reset before each; otherwise the
            // text of one case would narrow the next.
            for (QLineEdit* box : {d.txtCodigo, d.txtNome, d.txtRazao, d.txtCGC, d.txtCPF})
                box->clear();
            // Process ticks the five types itself when it finds none ticked, so they have to be
            // cleared again for the case that picks only two.
            for (int member = 1; member <= 5; ++member)
                d.CheckTipo(member)->setChecked(false);
            // Both status boxes start ticked and a click unticks one. Box 0 is active and box 1
            // inactive, so the "active only" case clicks box 1.
            d.chkStatus(0)->setChecked(true);
            d.chkStatus(1)->setChecked(true);
            c.ask(d);
            Process(d);
            EXPECT_EQ(Partners(*d.grdconsulta), c.partners);
        }
        QTest::keyClick(d.grdconsulta, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmCeiQXFrD"), {QStringLiteral("txtCódigoEmpresa")}, [] { OpenPartnerLookup(); });
    caller.pressF2In(QStringLiteral("txtCódigoEmpresa"));
    // No case may raise a message box, not even the apostrophe or the search that finds nothing.
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
    // Esc chose no partner, so the calling screen had nothing to check.
    EXPECT_TRUE(caller.checks.isEmpty());
}

TEST_F(PartnerLookup, NoTypeTickedTicksThemAllAndTheGridKeepsThreeColumnsInView)
{
    WhenShown<frmBuscaCFT>([](frmBuscaCFT& d) {
        EXPECT_EQ(d.windowTitle(),
                  QStringLiteral("Consulta para Selecionar Cliente, Fornecedor, Transportadora ou Representante"));
        EXPECT_EQ(ActiveProgram, QStringLiteral("frmBuscaCFT"));
        EXPECT_EQ(ActiveProgramTitle, d.windowTitle());
        EXPECT_TRUE(d.chkStatus(0)->isChecked() && d.chkStatus(1)->isChecked());
        // Leaving an empty code box shows "00000", which filters nothing.
        d.txtCodigo->setFocus();
        // Zero-filling also applies to an empty box, which then reads "00000".
        QTest::keyClick(d.txtCodigo, Qt::Key_Return);
        EXPECT_EQ(d.txtCodigo->text(), QStringLiteral("00000"));
        Process(d);
        // Process takes "00000" as no code at all and empties the box, so the search is not
        // limited to a partner of that code.
        EXPECT_EQ(d.txtCodigo->text(), QString());
        for (int member = 1; member <= 5; ++member)
            EXPECT_TRUE(d.CheckTipo(member)->isChecked()) << member;
        FlexGrid& g = *d.grdconsulta;
        // All seven seeded partners, the inactive one and the one of type O included.
        EXPECT_EQ(Partners(g).size(), 7);
        EXPECT_EQ(g.fixedRows(), 1);
        EXPECT_EQ(g.fixedCols(), 3);
        // Columns 11 and 12 are hidden by zero width. They carry the numbers behind the CNPJ and
        // CPF columns, and column 11 is what a click on the CNPJ title sorts by.
        EXPECT_EQ(g.colWidth(11), 0);
        EXPECT_EQ(g.colWidth(12), 0);
        QStringList titles;
        for (int c = 0; c < 11; ++c)
            titles << g.textMatrix(0, c);
        EXPECT_EQ(titles, Texts({"Tipo", "Código", "Nome Abreviado", "Razão Social", "Status", "Contato", "Telefone",
                                 "Celular", "FAX", "CNPJ", "CPF"}));
        QStringList supplier;
        // Row 2 is F 00001, because C 00006 sorts ahead of it. All 13 columns are read, the two
        // hidden ones too.
        for (int c = 0; c < 13; ++c)
            supplier << g.textMatrix(2, c);
        // The mobile number under "Celular" comes from AEMPR_TELEX_CONT1. The stored CNPJ
        // 061234567000190 is shown without its leading zero, and its first ten characters,
        // 0612345670, give the sort number 612345670. An empty CPF shows as "-" and gives 0.
        EXPECT_EQ(supplier, Texts({"F", "00001", "AÇOS PAULISTA", "Aços Paulista Distribuidora Ltda", "AT",
                                   "Roberto Lima   ", "(11) 3344-5566", "(11) 98877-6655", "(11) 3344-5567",
                                   "61.234.567/0001-90", "-", "612345670", "0"}));
        EXPECT_EQ(g.textMatrix(1, 10), QStringLiteral("123456789-09"));
        // The CPF's number is made of the nine digits before the check digits: 12345678909 gives
        // 123456789.
        EXPECT_EQ(g.textMatrix(1, 12), QStringLiteral("123456789"));
        EXPECT_EQ(g.cellAlignmentAt(2, 4), int(FlexGrid::AlignCenterCenter));
        EXPECT_EQ(d.lblComentario->text(), QStringLiteral("Consultando Empresas. Para escolher clique duas vezes, para "
                                                          "ordenar selecione a coluna. F2-Copia seleção"));
        // Scrolled to the far right, type, code and short name are still in view.
        g.setLeftCol(10);
        // Column 2 is the last of the three fixed columns, so it stays visible, while column 5 has
        // scrolled out of view.
        EXPECT_FALSE(g.cellRect(1, 2).isEmpty());
        EXPECT_TRUE(g.cellRect(1, 5).isEmpty());
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmCeiQXFrD"), {QStringLiteral("txtCódigoEmpresa")}, [] { OpenPartnerLookup(); });
    caller.pressF2In(QStringLiteral("txtCódigoEmpresa"));
}

TEST_F(PartnerLookup, APartnerWithAnUnreadableCnpjIsListedAndSortsAsZero)
{
    // A CNPJ typed with commas: its first ten characters do not read as a number.
    db.exec(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, "
                           "AEMPR_STATUS, AEMPR_CGC) VALUES ('T', '00003', 'Expresso Serra Azul Ltda', 'SERRA AZUL', "
                           "'AT', '012,345,6780001')"));
    WhenShown<frmBuscaCFT>([this](frmBuscaCFT& d) {
        Process(d);
        FlexGrid& g = *d.grdconsulta;
        EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
        // Seven seeded partners and the one added here. The assertion stops the callback if the
        // count is off, since row 8 is read below.
        ASSERT_EQ(Partners(g).size(), 8);
        EXPECT_EQ(Partners(g).last(), QStringLiteral("T 00003"));
        EXPECT_EQ(g.textMatrix(8, 11), QStringLiteral("0"));
        // By the CNPJ title: by the number of its first digits, not by the shown text;
        // the partner without a CNPJ and the unreadable one first, in list order.
        g.setLeftCol(9);
        // The keys rise from 0 for C 00006 and T 00003, through 334445550 for T 00002 and
        // 451237810 for O 90001, to 987654320 for F 00011. The two zeros keep the order they had
        // in the list.
        ClickCell(g, 0, 9);
        EXPECT_EQ(Partners(g), Texts({"C 00006", "T 00003", "T 00002", "O 90001", "T 00001", "F 00001", "R 00001",
                                      "F 00011"}));
        EXPECT_EQ(g.col(), 9);
        // A second click on the same title reverses the order, so the largest key comes first.
        ClickCell(g, 0, 9);
        EXPECT_EQ(Partners(g).first(), QStringLiteral("F 00011"));
        g.setLeftCol(3);
        ClickCell(g, 0, 2);  // the shared toggle: ascending again, names as text
        EXPECT_EQ(Partners(g), Texts({"F 00001", "F 00011", "O 90001", "C 00006", "R 00001", "T 00001", "T 00003",
                                      "T 00002"}));
        QTest::keyClick(&g, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmCeiQXFrD"), {QStringLiteral("txtCódigoEmpresa")}, [] { OpenPartnerLookup(); });
    caller.pressF2In(QStringLiteral("txtCódigoEmpresa"));
}

TEST_F(PartnerLookup, TheChosenPartnerGoesToTheBoxesTheFocusedControlsNamePicks)
{
    // Each case gives the boxes on the calling screen, the one where F2 is pressed, and the boxes
    // that should receive the code and the type.
    const struct {
        QStringList boxes;
        const char* focused;
        const char* codeBox;
        const char* typeBox;  // "" when the type is not written
    } cases[] = {
        {Texts({"txtTipoEmpresa", "txtCódigoEmpresa"}), "txtCódigoEmpresa", "txtCódigoEmpresa", "txtTipoEmpresa"},
        {Texts({"txtTipoEmpresa", "txtCódigoEmpresa"}), "txtTipoEmpresa", "txtCódigoEmpresa", "txtTipoEmpresa"},
        {Texts({"txtTipoEmpresaInicial", "txtCódigoEmpresaInicial", "txtCódigoEmpresaFinal"}),
         "txtCódigoEmpresaInicial", "txtCódigoEmpresaInicial", "txtTipoEmpresaInicial"},
        {Texts({"txtTipoEmpresaFinal", "txtCódigoEmpresaFinal"}), "txtCódigoEmpresaFinal", "txtCódigoEmpresaFinal",
         "txtTipoEmpresaFinal"},
        {Texts({"txtRepresentanteInicial", "txtTipoEmpresa"}), "txtRepresentanteInicial", "txtRepresentanteInicial", ""},
        {Texts({"txtCódigoRepIni", "txtCódigoRep"}), "txtCódigoRepIni", "txtCódigoRepIni", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        // The {3} opens the lookup with only the carrier type ticked, so Process has no reason to
        // tick the others.
        LookupCaller caller(QStringLiteral("frmCeiQXFrD"), c.boxes, [] { OpenPartnerLookup({3}); });
        // The marker text shows which boxes were left alone. An empty box could not be told from
        // one that was cleared.
        for (const QString& name : c.boxes)
            caller.box(name)->setText(QStringLiteral("antes"));
        WhenShown<frmBuscaCFT>([](frmBuscaCFT& d) {
            EXPECT_TRUE(d.CheckTipo(3)->isChecked());
            EXPECT_FALSE(d.CheckTipo(1)->isChecked());
            Process(d);
            EXPECT_EQ(Partners(*d.grdconsulta), Texts({"T 00001", "T 00002"}));
            // Row 2 is T 00002. The double click lands on the company name, yet the code and type
            // of the row are what is handed over.
            DoubleClickCell(*d.grdconsulta, 2, 3);
        });
        const QString focused = QString::fromUtf8(c.focused);
        caller.pressF2In(focused);
        for (const QString& name : c.boxes) {
            // An empty typeBox matches no box name, so in the representative cases even a
            // txtTipoEmpresa on the screen must keep "antes".
            const QString expected = name == QString::fromUtf8(c.codeBox)   ? QStringLiteral("00002")
                                     : name == QString::fromUtf8(c.typeBox) ? QStringLiteral("T")
                                                                             : QStringLiteral("antes");
            EXPECT_EQ(caller.box(name)->text(), expected) << name.toStdString();
        }
        // Exactly one check runs, for the focused box, and it sees the text already written:
        // "txtTipoEmpresa=T" when F2 was pressed in the type box.
        EXPECT_EQ(caller.checks, QStringList({focused + u'=' + caller.box(focused)->text()}));
    }
}

TEST_F(PartnerLookup, ABlankRowCannotBeChosenAndEscClosesWithoutAChoice)
{
    WhenShown<frmBuscaCFT>([](frmBuscaCFT& d) {
        TypeInto(d.txtNome, QStringLiteral("NINGUÉM%"));
        Process(d);
        FlexGrid& g = *d.grdconsulta;
        // The title row and one blank row are what remains when no partner matches.
        ASSERT_EQ(g.rows(), 2);
        EXPECT_EQ(g.textMatrix(1, 0), QString());
        // Choosing the blank row must neither close the dialog nor hand an empty code to the
        // caller.
        DoubleClickCell(g, 1, 1);
        EXPECT_TRUE(d.isVisible());
        // Esc is pressed in a filter box here, so closing does not depend on the grid having the
        // focus.
        QTest::keyClick(d.txtNome, Qt::Key_Escape);
    });
    LookupCaller caller(QStringLiteral("frmCeiQXFrD"),
                        {QStringLiteral("txtTipoEmpresa"), QStringLiteral("txtCódigoEmpresa")},
                        [] { OpenPartnerLookup({3}); });
    caller.pressF2In(QStringLiteral("txtCódigoEmpresa"));
    EXPECT_EQ(caller.box(QStringLiteral("txtCódigoEmpresa"))->text(), QString());
    EXPECT_TRUE(caller.checks.isEmpty());
}

// The statement's text, piece by piece as the ERP's screens write it.
TEST(PartnerLookupStatement, JoinsItsPiecesInTheirOrder)
{
    PartnerSearch search;
    // Each letter becomes one quoted entry of the IN list: "FT" gives 'F','T'.
    search.types = QStringLiteral("FT");
    // The code goes into the statement as given; zero-filling belongs to the dialog's box.
    search.code = QStringLiteral("0001%");
    // The apostrophe is turned into a blank, giving 'D ALVA%', so it cannot close the SQL literal.
    search.shortName = QStringLiteral("D'ALVA%");
    // A single character is too short to filter by, so the statement has no condition on
    // AEMPR_RAZAO_SOCIAL.
    search.name = QStringLiteral("T");
    // A zero is put in front to match the 15-digit column: "4567%" becomes '04567%'.
    search.cnpj = QStringLiteral("4567%");
    search.cpf = QStringLiteral("12%");
    search.inactive = false;
    // The comparison is exact, including the doubled blanks where the pieces meet.
    EXPECT_EQ(PartnerSearchSql(search),
              QStringLiteral("SELECT AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_STATUS, "
                             "AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1, AEMPR_FAX_CONT1, AEMPR_CGC, "
                             "AEMPR_CPF FROM SUPAEMPR "
                             "WHERE AEMPR_TIPO IN ('F','T') "
                             " AND AEMPR_CODIGO LIKE '0001%' "
                             "AND AEMPR_NOME_ABREV LIKE 'D ALVA%' "
                             "AND AEMPR_CGC LIKE '04567%' "
                             "AND AEMPR_CPF LIKE '12%' "
                             "AND EXISTS (SELECT * FROM GRLASTEM WHERE ASTEM_CODIGO = AEMPR_STATUS "
                             " AND ASTEM_INATIVO = 'N' )"
                             " ORDER BY AEMPR_TIPO, AEMPR_CODIGO"));
}

}  // namespace
