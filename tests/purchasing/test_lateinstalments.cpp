// "Consulta OCs em Atraso" as the buyer ANA of company 01 uses it on 10/05/2024: the
// open instalments of the default unit that are late, the filters and their checks,
// the two layouts, the sorts, the export, the hand-off to the supplier detail and the
// return from it, and the printed list.
#include "common/OrderRanges.h"
#include "purchasing/LateInstalments.h"
#include "purchasing/ui/LateInstalmentDetailLink.h"
#include "purchasing/ui/frmCeiQXOca.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/ScreenOutput.h"
#include "tests/support/SignedInFixture.h"

#include "common/ui/Screen.h"
#include "common/ui/ScreenParts.h"
#include "app/ui/mdiMain.h"
#include "platform/DbSession.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmTabExpGrid.h"
#include "platform/Clock.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/CallerReturns.h"
#include "tests/support/CloseWays.h"
#include "tests/support/UserInput.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>

namespace {

// SetUp() stores a small set of orders, fixes the server's date and opens the screen without
// querying. A test sets its filters, calls query() and reads the grid through listed() and
// column(). Rows stored afterwards appear only when the query runs again.
class LateInstalments : public SignedInFixture, public ScreenOutput {
protected:
    void SetUp() override
    {
        SignedInFixture::SetUp();
        // The server's clock on 10/05/2024.
        db.exec(QStringLiteral(
            "DROP VIEW GRLATABS;"
            "CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*,"
            " TO_DATE('10052024 090000', 'DDMMYYYY HH24MISS') AS SYSDATE FROM GRLATABS_DADOS;"
            "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('F', '00015', 'AÇOS F15'),"
            " ('T', '00015', 'TRANSP T15');"
            "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) VALUES ('CMPR', '01', 'CARLA');"
            "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('01.001.0001', 'PARAFUSO SEXTAVADO'),"
            " ('02.002.0002', 'ARRUELA LISA');"
            "INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN,"
            " AOCCD_COMPRADOR, AOCCD_DATA_FECHA) VALUES"
            " ('01', 'MATRIZ  ', 'N', '100', 'F', '00015', '01', '00000000'),"
            " ('01', 'MATRIZ  ', 'N', '200', 'T', '00015', '01', '00000000'),"
            " ('01', 'MATRIZ  ', 'N', '300', 'F', '00015', '01', '20240501');"
            "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,"
            " AOCIT_UM, AOCIT_APLICACAO) VALUES"
            " ('01', 'MATRIZ  ', 'N', '100', '01', '01.001.0001', 'UN', 'MANUT'),"
            " ('01', 'MATRIZ  ', 'N', '200', '01', '02.002.0002', 'PC', 'PROD'),"
            " ('01', 'MATRIZ  ', 'N', '300', '01', '01.001.0001', 'UN', 'MANUT')"));
        instalment("100", "01", "20240430", 10, 10, 4);  // 10 days late, received, part accepted
        instalment("100", "02", "20240420", 10, 10, 10); // fully accepted
        instalment("100", "03", "20240510", 5, 0, 0);    // due today
        instalment("100", "04", "20240520", 5, 0, 0);    // due in 10 days
        instalment("200", "01", "20240410", 8, 0, 0);    // 30 days late
        instalment("300", "01", "20240401", 10, 0, 0);   // closed order
        // The screen opens last, when the date and the rows are in place. Its grid stays hidden
        // until a query has run.
        s = open<frmCeiQXOca>();
    }
    void TearDown() override
    {
        // The registered factories capture a local variable of their test by reference. That
        // variable is gone once the test body ends, so the registration is emptied before anything
        // else is torn down.
        RegisterLateInstalmentDetail({});
        releaseOutputs();
        SignedInFixture::TearDown();
    }

    void instalment(const char* oc, const char* parcela, const char* due, double ordered, double received,
                    double accepted)
    {
        // The three texts fill %1 to %3, the last of them in two places; the quantities then take
        // %4, %5 and %6 one after the other, each arg() replacing the lowest marker left.
        db.exec(QStringLiteral("INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC,"
                               " AOCPC_LINHA_OC, AOCPC_PARCELA, AOCPC_DATA_CONT, AOCPC_DATA_PREV, AOCPC_QNT_ENC,"
                               " AOCPC_QNT_REC, AOCPC_QNT_ACEITA) VALUES ('01', 'MATRIZ  ', 'N', '%1', '01', '%2',"
                               " '%3', '%3', %4, %5, %6)")
                    .arg(QString::fromLatin1(oc), QString::fromLatin1(parcela), QString::fromLatin1(due))
                    .arg(ordered)
                    .arg(received)
                    .arg(accepted));
    }

    void query() { click(s->cmdConsultar); }

    // The listed instalments as "order/instalment".
    QStringList listed() const
    {
        QStringList keys;
        const FlexGrid& g = *s->grdconsulta;
        // Row 0 holds the titles. The supplier code in column 1 tells a result from the blank row
        // of an empty grid, and it can be relied on because it is filled even in the short layout,
        // where its column is hidden.
        for (int r = 1; r < g.rows(); ++r)
            if (!g.textMatrix(r, 1).trimmed().isEmpty())
                keys << g.textMatrix(r, 4).trimmed() + u'/' + g.textMatrix(r, 9).trimmed();
        return keys;
    }
    // Unlike listed(), this keeps the blank row of an empty result, which then appears as one
    // empty text.
    QStringList column(int c) const
    {
        QStringList cells;
        for (int r = 1; r < s->grdconsulta->rows(); ++r)
            cells << s->grdconsulta->textMatrix(r, c).trimmed();
        return cells;
    }
    void answerPrinter() { answerPrinterAt(QDateTime(QDate(2024, 5, 10), QTime(9, 30))); }

    // Opened by SetUp(). The test in the main window puts the screen it opens from the menu in its
    // place, and the helpers then work on that one.
    frmCeiQXOca* s = nullptr;
};

TEST_F(LateInstalments, TheDefaultsListEveryOpenInstalmentDueTodayOrEarlierMostLateFirst)
{
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Consulta OCs em Atraso - ANA (Metalúrgica Hor) - ")));
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    query();
    EXPECT_EQ(boxes.count(), 0);
    // Six instalments are stored and three listed, 30, 10 and 0 days late. 100/02 is fully
    // accepted, 100/04 is due only in ten days and order 300 is closed.
    EXPECT_EQ(listed(), Texts({"200/01", "100/01", "100/03"}));
    EXPECT_EQ(column(12), Texts({"30", "10", "0"}));
    EXPECT_EQ(column(13), Texts({"8,000", "10,000", "5,000"}));
    EXPECT_EQ(column(14), Texts({"0,000", "4,000", "0,000"}));
    EXPECT_EQ(column(11), Texts({"10/04/2024", "30/04/2024", "10/05/2024"}));
    EXPECT_EQ(column(16), Texts({"CARLA", "CARLA", "CARLA"}));
    // The hidden keys: stored dates, plain numbers, the order line.
    EXPECT_EQ(column(17), Texts({"20240410", "20240430", "20240510"}));
    // Column 19 is the key of the days and column 20 that of the ordered quantity; column 22 holds
    // the order line and is hidden like the keys.
    EXPECT_EQ(column(19), Texts({"30", "10", "0"}));
    EXPECT_EQ(column(20), Texts({"8,000", "10,000", "5,000"}));
    EXPECT_EQ(column(22), Texts({"01", "01", "01"}));
    // The supplier keys are filled even when their columns are hidden.
    EXPECT_EQ(column(0), Texts({"T", "F", "F"}));
    EXPECT_EQ(column(1), Texts({"00015", "00015", "00015"}));

    const FlexGrid& g = *s->grdconsulta;
    // Columns 0 to 16 belong to the layouts, 17 to 21 are the five sort keys and 22 is the order
    // line, 23 in all.
    EXPECT_EQ(g.cols(), 23);
    EXPECT_EQ(g.fixedRows(), 1);
    // Columns 0 to 9, as far as the instalment number, stay in place when the grid is scrolled
    // sideways.
    EXPECT_EQ(g.fixedCols(), 10);
    EXPECT_EQ(g.row(), 1);
    // Column 11 is the first one that is neither frozen nor hidden, as column 10 has no width in
    // the short layout.
    EXPECT_EQ(g.col(), 11);
    // Short layout: supplier, application and contractual date hidden, inside the
    // frozen block too; the keys never show.
    for (int c : {0, 1, 2, 5, 10, 17, 18, 19, 20, 21, 22})
        EXPECT_EQ(g.colWidth(c), 0) << c;
    for (int c : {3, 4, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16})
        EXPECT_GT(g.colWidth(c), 0) << c;
    EXPECT_EQ(g.textMatrix(0, 12), QStringLiteral("Atraso(dd)"));
    EXPECT_EQ(g.cellAlignmentAt(1, 12), int(FlexGrid::AlignRightCenter));
    EXPECT_EQ(g.cellAlignmentAt(1, 9), int(FlexGrid::AlignCenterCenter));
    EXPECT_TRUE(g.isVisible());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
}

TEST_F(LateInstalments, FiltersNarrowTheListAndTheRangeChecksRefuseInOrder)
{
    struct Case {
        const char* first;  // box name without "Inicial"/"Final", or the days pair
        const char* from;
        const char* to;
        const char* message;  // empty: the query runs
        const char* focus;
        QStringList listed;
    };
    // In the first case the supplier range ends at type "F", which leaves out order 200 of the
    // carrier "T", and the codes 00010 to 00020 take in 00015. Ten to ten days keeps 100/01 alone.
    // Order type "A" matches nothing, as the stored orders are all of type "N".
    const Case cases[] = {
        {"F 10-20", "10", "20", "", "", Texts({"100/01", "100/03"})},
        {"days", "10", "10", "", "", Texts({"100/01"})},
        {"txtTipoOC", "A", "A", "", "", {}},
        {"txtTipoOC", "B", "A", "Tipo de Ordem de Compra inicial deverá ser menor que o final", "txtTipoOCInicial",
         {}},
        {"txtComprador", "02", "01", "Código de Comprador inicial deverá ser menor que o final", "txtCompradorInicial",
         {}},
        {"txtProduto", "02", "01", "O Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija",
         "txtProdutoFinal", {}},
        {"days", "30", "10", "Número de dias máximo deverá ser maior ou igual ao mínimo. Corrija e tente novamente.",
         "txtDiasLimiteMax", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        SCOPED_TRACE(c.from);
        // "&Limpar" puts the filters back to their defaults, so each case differs from them only
        // by what it types.
        click(s->cmdLimpar);
        const QString which = QString::fromUtf8(c.first);
        if (which == u"F 10-20") {
            type(s->txtTipoEmpresaFinal, QStringLiteral("F"));
            type(s->txtCodigoEmpresaInicial, QString::fromUtf8(c.from));
            type(s->txtCodigoEmpresaFinal, QString::fromUtf8(c.to));
        } else if (which == u"days") {
            type(s->txtDiasLimiteMin, QString::fromUtf8(c.from));
            type(s->txtDiasLimiteMax, QString::fromUtf8(c.to));
        } else {
            type(s->findChild<QLineEdit*>(which + QStringLiteral("Inicial")), QString::fromUtf8(c.from));
            type(s->findChild<QLineEdit*>(which + QStringLiteral("Final")), QString::fromUtf8(c.to));
        }
        // Boxes raised so far are forgotten here, so that the count below is that of the query
        // alone.
        boxes.clear();
        query();
        const QString message = QString::fromUtf8(c.message);
        if (message.isEmpty()) {
            EXPECT_EQ(boxes.count(), 0) << boxes.texts().join(u'|').toStdString();
            EXPECT_EQ(listed(), c.listed);
        } else {
            EXPECT_EQ(boxes.texts(), QStringList{message});
            // The box that gets the focus depends on the check: order type and buyer lead to the
            // initial box, the item to the final one and the days to the maximum.
            EXPECT_EQ(s->focusWidget()->objectName(), QString::fromUtf8(c.focus));
            // A refused query shows no grid, since "&Limpar" has hidden the one of the case
            // before.
            EXPECT_FALSE(s->grdconsulta->isVisible());
        }
    }
    // The codes were zero-filled and written back; an empty result is one blank row.
    click(s->cmdLimpar);
    type(s->txtCodigoEmpresaInicial, QStringLiteral("12"));
    type(s->txtTipoOCInicial, QStringLiteral("A"));
    type(s->txtTipoOCFinal, QStringLiteral("A"));
    query();
    EXPECT_EQ(s->txtCodigoEmpresaInicial->text(), QStringLiteral("00012"));
    // The titles and one blank row remain. Printing and exporting are disabled, as there is
    // nothing to give out.
    EXPECT_EQ(s->grdconsulta->rows(), 2);
    EXPECT_FALSE(s->cmdImprimir->isEnabled());
    EXPECT_FALSE(s->cmdGeraArq->isEnabled());
}

TEST_F(LateInstalments, TheDaysBoxesAreCheckedAtEnterAndKeepTheirWholeAbsoluteValueOnLeaving)
{
    // Enter in a days box refuses a text that is no number and keeps the focus there; a good
    // number moves the focus on to the next control.
    typeAndEnter(s->txtDiasLimiteMin, QStringLiteral("abc"));
    EXPECT_EQ(boxes.texts(), Texts({"Número de dias inválido. Corrija e tente novamente."}));
    EXPECT_EQ(s->focusWidget(), s->txtDiasLimiteMin);
    // At Enter a negative number is refused as well, whereas merely leaving the box turns -3 into
    // 3, as the table below shows.
    typeAndEnter(s->txtDiasLimiteMin, QStringLiteral("-3"));
    EXPECT_EQ(boxes.count(), 2);
    // Decimals are cut and not rounded: 12,7 becomes 12.
    typeAndEnter(s->txtDiasLimiteMin, QStringLiteral("12,7"));
    EXPECT_EQ(s->focusWidget(), s->txtDiasLimiteMax);
    EXPECT_EQ(s->txtDiasLimiteMin->text(), QStringLiteral("12"));
    typeAndEnter(s->txtDiasLimiteMax, QStringLiteral("-1"));
    EXPECT_EQ(boxes.count(), 3);
    typeAndEnter(s->txtDiasLimiteMax, QStringLiteral("40"));
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(s->focusWidget(), s->cmdConsultar);

    // Leaving: the absolute integer part, a text that is no number stays as typed.
    const struct {
        const char* typed;
        const char* kept;
    } leaving[] = {{"-3", "3"}, {"12.7", "12"}, {"7", "7"}, {"abc", "abc"}, {"0 OR 1", "0 OR 1"}};
    for (const auto& l : leaving) {
        type(s->txtDiasLimiteMax, QString::fromUtf8(l.typed));
        // Giving the focus to another box is what makes the days box rewrite its text.
        s->txtTipoOCInicial->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(s->txtDiasLimiteMax->text(), QString::fromUtf8(l.kept));
    }
    // The engine's reading of a days box.
    EXPECT_EQ(DaysIntegerPart(QStringLiteral("1.000")), 1000);
    // The integer part is the next whole number downwards, so -3,5 gives -4 and not -3. In the
    // line before, the point is read as a thousands separator.
    EXPECT_EQ(DaysIntegerPart(QStringLiteral("-3,5")), -4);
    // A text that is not a number as a whole gives no value, even if it begins with a digit.
    EXPECT_FALSE(DaysIntegerPart(QStringLiteral("0 OR 1=1")).has_value());
    EXPECT_FALSE(DaysIntegerPart(QString()).has_value());
}

// One toggle serves all the titles and turns at every click on one of them. Numbers ascend on the
// first of two such clicks and descend on the second; texts do the reverse. The four sorting
// clicks below therefore give ascending, ascending, descending and descending.
TEST_F(LateInstalments, SortsAlternateWhateverTitleIsClickedAndIgnoreOtherRows)
{
    query();
    FlexGrid& g = *s->grdconsulta;
    // First click: numbers ascending (through the hidden key).
    ClickCell(g, 0, 12);
    EXPECT_EQ(column(12), Texts({"0", "10", "30"}));
    // Next click, another column: texts ascending.
    ClickCell(g, 0, 4);
    EXPECT_EQ(column(4), Texts({"100", "100", "200"}));
    // Then descending.
    ClickCell(g, 0, 4);
    EXPECT_EQ(column(4), Texts({"200", "100", "100"}));
    // A click on a result row does not sort.
    ClickCell(g, 2, 12);
    // The click on a result row must leave the toggle alone too, or the next click would sort the
    // quantities ascending.
    EXPECT_EQ(column(4), Texts({"200", "100", "100"}));
    // Quantities sort by value, not as text: descending on this fourth sorting click.
    ClickCell(g, 0, 13);
    // As texts in descending order these would run 8,000, 5,000 and 10,000; the order by value
    // puts 10,000 first.
    EXPECT_EQ(column(13), Texts({"10,000", "8,000", "5,000"}));
}

TEST_F(LateInstalments, TheDetailedLayoutRequeriesOnlyAfterAQueryWithRows)
{
    // Before any query there are no rows to lay out anew, so ticking the box only changes the box
    // and the grid stays hidden.
    click(s->chkDetalhe);
    EXPECT_TRUE(s->chkDetalhe->isChecked());
    EXPECT_FALSE(s->grdconsulta->isVisible());
    click(s->chkDetalhe);
    query();
    const FlexGrid& g = *s->grdconsulta;
    EXPECT_EQ(g.colWidth(2), 0);
    // With rows listed, the tick runs the query again at once, without "&Consultar", and the
    // hidden columns get their widths.
    click(s->chkDetalhe);
    for (int c : {0, 1, 2, 5, 10})
        EXPECT_GT(s->grdconsulta->colWidth(c), 0) << c;
    // Two suppliers share the code 00015, so the name has to be looked up by type and code
    // together: "T" is the carrier and "F" the manufacturer's entry.
    EXPECT_EQ(column(2), Texts({"TRANSP T15", "AÇOS F15", "AÇOS F15"}));
    EXPECT_EQ(column(10), Texts({"10/04/2024", "30/04/2024", "10/05/2024"}));
    EXPECT_EQ(s->grdconsulta->textMatrix(0, 10), QStringLiteral("Contratual"));
    // "&Limpar" unticks the box without a query.
    click(s->cmdLimpar);
    EXPECT_FALSE(s->chkDetalhe->isChecked());
    EXPECT_FALSE(s->grdconsulta->isVisible());
}

TEST_F(LateInstalments, ExportNeedsTwoResultRows)
{
    // At least 30 days late leaves 200/01 alone, one row short of what the export asks for.
    // "&Gera" stays enabled and answers with the message.
    typeAndEnter(s->txtDiasLimiteMin, QStringLiteral("30"));
    query();
    ASSERT_EQ(listed(), Texts({"200/01"}));
    click(s->cmdGeraArq);
    EXPECT_EQ(boxes.texts(), Texts({"Dados insuficientes para gerar arquivo"}));
    EXPECT_TRUE(s->isEnabled());
}

// The supplier detail as the next screen will be: it records what it was handed.
class DetailStandIn : public Screen {
public:
    // The hand-off is copied, so the test can still read it when the call that delivered it has
    // returned.
    explicit DetailStandIn(const LateInstalmentHandOff& h) : Screen(QStringLiteral("frmCeiQXOcaDet")), handOff(h) {}
    LateInstalmentHandOff handOff;
};

TEST_F(LateInstalments, TheDoubleClickHandsTheRowAndTheQueriedBandToTheDetailAndItsReturnRequeries)
{
    query();
    FlexGrid& g = *s->grdconsulta;
    // No detail screen registered: nothing happens.
    DoubleClickCell(g, 2, 4);
    // Without a registered detail the double click leaves the screen enabled and its key fields
    // empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_TRUE(s->PChaveRel->text().isEmpty());

    // The guarded pointer turns null when the detail is deleted, so the test can see whether it
    // still exists.
    QPointer<DetailStandIn> detail;
    RegisterLateInstalmentDetail([&detail](const LateInstalmentHandOff& h) {
        detail = new DetailStandIn(h);
        return detail.data();
    });
    // A days box edited after the query changes nothing handed on.
    type(s->txtDiasLimiteMin, QStringLiteral("abc"));
    // Row 2 is 100/01, the second most late. Its supplier is of type "F", unlike that of row 1, so
    // the keys show which row was taken.
    DoubleClickCell(g, 2, 4);
    QCoreApplication::processEvents();
    ASSERT_TRUE(detail);
    const LateInstalmentHandOff& h = detail->handOff;
    EXPECT_EQ(h.caller.data(), s);
    EXPECT_EQ(QStringList({h.MChaveRel, h.NChaveRel, h.OChaveRel, h.PChaveRel.trimmed(), h.QChaveRel.trimmed(),
                           h.SChaveRel.trimmed(), h.TChaveRel}),
              Texts({"F", "00015", "N", "100", "01", "01.001.0001", "01"}));
    // The band comes from the query as it ran with the defaults, 0 to 999999, and not from the box
    // that now reads "abc".
    EXPECT_EQ(h.daysMin, 0);
    EXPECT_EQ(h.daysMax, 999999);
    // The keys are also written to the fields of the list itself, which is where "Voltar" later
    // replaces one of them.
    EXPECT_EQ(s->QChaveRel->text().trimmed(), QStringLiteral("01"));
    EXPECT_FALSE(s->isEnabled());
    // The title row and the blank row of an empty result open nothing.
    DoubleClickCell(g, 0, 4);

    // Back from the detail: the list stays until "&Consultar" gets the focus.
    instalment("200", "02", "20240505", 3, 0, 0);
    detail->close();
    delete detail.data();
    QCoreApplication::processEvents();
    EXPECT_TRUE(s->isEnabled());
    EXPECT_EQ(s->QChaveRel->text(), QStringLiteral("Voltar"));
    // The instalment just stored is not listed yet: coming back does not query by itself.
    EXPECT_EQ(listed(), Texts({"200/01", "100/01", "100/03"}));
    // Focus events reach a widget only in the active window, so the window is activated before
    // "&Consultar" is given the focus.
    s->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(s));
    // The box still holds "abc", which the repeated query could not use as a number of days.
    type(s->txtDiasLimiteMin, QStringLiteral("0"));
    s->cmdConsultar->setFocus();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    // The mark is cleared by the first focus on "&Consultar", so that a later one does not query
    // again.
    EXPECT_TRUE(s->QChaveRel->text().isEmpty());
    // The new 200/02 was due on 05/05 and is 5 days late, so it stands between 100/01 with 10 days
    // and 100/03 with none.
    EXPECT_EQ(listed(), Texts({"200/01", "100/01", "200/02", "100/03"})) << boxes.texts().join(u'|').toStdString();
}

// In the main window, the list back from the detail however the detail goes (its own
// close, its frame's close box, a close of its frame; while another window is the
// active one): active, "Voltar" in QChaveRel, "&Fim" with the focus and its hint, the
// rows and the buttons as they were; its query runs again only when "&Consultar" next
// gets the focus.
TEST_F(LateInstalments, InTheMainWindowTheListComesBackFromTheDetailWithFimFocused)
{
    registerCompanyAccess();
    // This screen lives in a frame of the main window and takes the place of the one SetUp()
    // opened on its own.
    s = openFromMenu<frmCeiQXOca>(QStringLiteral("mnuCeiQXOca"));
    ASSERT_NE(s, nullptr);
    MainWindow()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
    query();
    const QStringList rows = listed();
    QPointer<DetailStandIn> detail;
    RegisterLateInstalmentDetail([&detail](const LateInstalmentHandOff& h) {
        detail = new DetailStandIn(h);
        // Here closing also deletes the detail, which the guarded pointer shows by turning null.
        detail->setAttribute(Qt::WA_DeleteOnClose);
        return detail.data();
    });
    const struct {
        CloseWay way;
        bool elsewhere;
    } cases[] = {{CloseWay::ScreenClose, false},
                 {CloseWay::CloseBox, false},
                 {CloseWay::FrameClose, false},
                 {CloseWay::FrameClose, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(CloseWayName(c.way)) + (c.elsewhere ? " from elsewhere" : ""));
        // The focus starts on the grid in every pass. Left on "&Fim" from the pass before, it
        // would prove nothing about this return.
        s->grdconsulta->setFocus(Qt::TabFocusReason);
        // The enabled buttons are noted before the detail opens and compared after it has gone.
        const QStringList buttons = ReturnedScreenOf(s).buttons;
        DoubleClickCell(*s->grdconsulta, 2, 4);
        QCoreApplication::processEvents();
        ASSERT_TRUE(detail);
        EXPECT_EQ(ActiveChildWindow(), detail.data());
        // The second window is local to the pass and goes with it; it is shown only in the case
        // where the detail closes while another window is active.
        QWidget other;
        if (c.elsewhere) {
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        }
        AskToClose(detail, c.way);
        // The main window has to be active again before the focus of the list is looked at.
        if (c.elsewhere) {
            other.hide();
            MainWindow()->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(MainWindow()));
        }
        // Deletions put off until later are not carried out by a plain processEvents() at this
        // level, so they are delivered explicitly before the pointer is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(detail);
        EXPECT_EQ(s->QChaveRel->text(), QStringLiteral("Voltar"));
        EXPECT_EQ(ReturnedScreenOf(s), (ReturnedScreen{true, QStringLiteral("cmdFim"), QStringLiteral("Termina o programa"), buttons}));
        EXPECT_EQ(listed(), rows);
    }
    EXPECT_EQ(ends, 0);
}

TEST_F(LateInstalments, TheReportPrintsTheGridInItsOrderUnderTheQueriedFilters)
{
    // The band of 5 to 1000 days leaves out 100/03, which is due today.
    typeAndEnter(s->txtDiasLimiteMin, QStringLiteral("5"));
    typeAndEnter(s->txtDiasLimiteMax, QStringLiteral("1000"));
    query();
    ASSERT_EQ(listed(), Texts({"200/01", "100/01"}));
    // Sorted on "Qtd. Aceita" (ascending first), then a days box edited to "abc".
    ClickCell(*s->grdconsulta, 0, 14);
    // The accepted quantities are 0 and 4, so ascending order is the same as that of the query.
    // Only the second click makes an order by which the report can be seen to follow the grid.
    ASSERT_EQ(listed(), Texts({"200/01", "100/01"}));
    ClickCell(*s->grdconsulta, 0, 14);
    ASSERT_EQ(listed(), Texts({"100/01", "200/01"}));
    // The box is changed after the query; the heading still has to name the band the rows were
    // read with, 5 to 1.000 days.
    type(s->txtDiasLimiteMax, QStringLiteral("abc"));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ORDENS DE COMPRA EM ATRASO ENTRE 5 DIAS E 1.000 DIAS  ")))
        << lines[2].toStdString();
    // The headings repeat the filters of the query. The supplier range left at its defaults is
    // printed as F-00000 to T-99999, and the time is the one answerPrinter() set.
    ExpectLayout(lines, {{2, 133, "DATA : 10/05/2024 09:30"},
                         {4, 1, "TIPO DE ORDEM DE COMPRA DE:   ATÉ"},
                         {4, 42, "FORNECEDOR DE: F-00000 ATÉ T-99999"},
                         {4, 82, "APLICAÇÃO DE:       "},
                         {5, 42, "COMPRADOR  DE:         ATÉ ZZ"},
                         {5, 82, "CÓDIGO DE ITEM DE: "},
                         {7, 1, "OC"},
                         {7, 14, "CÓDIGO DO ITEM"},
                         {7, 145, "QTD. ACEITA"},
                         {8, 14, "DESCRIÇÃO DO ITEM"}});
    // The records in the screen's order, numbers right-aligned in their widths.
    const qsizetype first = lines.indexOf(QRegularExpression(QStringLiteral("^N 100 .*")));
    ASSERT_GT(first, 8);
    // A record takes two lines, with the item's description and the buyer on the second. Days are
    // right-aligned in 10 characters and quantities in 15.
    ExpectLayout(lines, {{first, 14, "01.001.0001"},
                         {first, 114, "        10"},
                         {first, 125, "         10,000"},
                         {first, 141, "          4,000"},
                         {first + 1, 14, "PARAFUSO SEXTAVADO"},
                         {first + 1, 70, "01 CARLA"}});
    EXPECT_TRUE(lines[first + 2].startsWith(QStringLiteral("N 200")));
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
}

TEST_F(LateInstalments, OneRowPrintsOnePageInTheDetailedLayout)
{
    // Ticked before the query, so that the first list already has the detailed layout, which the
    // report then follows.
    click(s->chkDetalhe);
    typeAndEnter(s->txtDiasLimiteMin, QStringLiteral("30"));
    query();
    ASSERT_EQ(listed(), Texts({"200/01"}));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    // The maximum was left alone and is printed as its default, 999999, with a thousands point.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("ORDENS DE COMPRA EM ATRASO ENTRE 30 DIAS E 999.999 DIAS")));
    ExpectLayout(lines, {{7, 1, "FORNECEDOR"},
                         {7, 92, "CONTRATUAL"}});
    // In this layout the record begins with the supplier, the type joined to the code, and the
    // order moves to print column 29.
    const qsizetype record = lines.indexOf(QRegularExpression(QStringLiteral("^T00015 TRANSP T15 .*")));
    ASSERT_GT(record, 8);
    ExpectLayout(lines, {{record, 29, "N 200"},
                         {record, 42, "PROD"},
                         {record, 92, "10/04/2024"},
                         {record + 1, 42, "ARRUELA LISA"},
                         {record + 1, 98, "01 CARLA"}});
    // The lines after the two of the record must all be blank: a single row leaves nothing else to
    // print.
    for (qsizetype i = record + 2; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].trimmed().isEmpty()) << lines[i].toStdString();
}

TEST_F(LateInstalments, F2OpensTheOrderTypeChooserWithItsTitle)
{
    QString title;
    // The handler is set before the key is pressed. It reads the title while the chooser is
    // showing and then rejects it, so the test does not wait on an open dialog.
    WhenShown<frmGridAll>([&title](frmGridAll& d) {
        title = d.windowTitle();
        d.reject();
    });
    s->txtTipoOCInicial->setFocus();
    QTest::keyClick(s->txtTipoOCInicial, Qt::Key_F2);
    QCoreApplication::processEvents();
    EXPECT_EQ(title, QStringLiteral("Selecione um Tipo de Ordem de Compra"));
}

TEST(LateInstalmentStatement, TheDaysExpressionAndSupplierRangeFollowTheDialect)
{
    // Both forms count from the contractual date to the given day, so a late instalment gives a
    // positive number. Subtracting two dates gives days on the one server; on the other DATEDIFF
    // takes the earlier date first.
    EXPECT_EQ(DaysLateExpression(QStringLiteral("ORACLE"), QStringLiteral("20240510")),
              QStringLiteral("(TO_DATE( '20240510', 'YYYYMMDD') - TO_DATE(SUPAOCPC.AOCPC_DATA_CONT , 'YYYYMMDD'))"));
    EXPECT_EQ(DaysLateExpression(QStringLiteral("SQLSERVER"), QStringLiteral("20240510")),
              QStringLiteral("DATEDIFF(DAY, CAST(SUPAOCPC.AOCPC_DATA_CONT AS DATETIME), CAST('20240510' AS DATETIME))"));
    LateInstalmentFilters f;
    f.daysMin = 5;
    f.daysMax = 1000;
    // Type and code are compared as one pair: the code decides only where the type equals that of
    // the limit. Supplier T-00015 is inside, as "T" is above "F" and 00015 is not above 99999.
    const QString supplier = QStringLiteral(
        " AND (SUPAOCCD.AOCCD_TIPO_FORN > 'F' OR SUPAOCCD.AOCCD_TIPO_FORN = 'F' AND SUPAOCCD.AOCCD_FORN >= '00000')"
        " AND (SUPAOCCD.AOCCD_TIPO_FORN < 'T' OR SUPAOCCD.AOCCD_TIPO_FORN = 'T' AND SUPAOCCD.AOCCD_FORN <= '99999')");
    // The dialect whose TO_DATE tells a real date: the band of days is a band of
    // contractual dates, 1000 days before 10/05/2024 to 5 days before, and the list
    // runs from the earliest date.
    const QString oracle = LateInstalmentsSql(QStringLiteral("ORACLE"), QStringLiteral("01"),
                                              QStringLiteral("MATRIZ  "), QStringLiteral("20240510"), f);
    EXPECT_TRUE(oracle.contains(supplier));
    // A thousand days before 10/05/2024 is 14/08/2021, and five days before is 05/05/2024. The
    // upper limit is written as "before 06/05", the day after. More days mean an earlier date, so
    // daysMax gives the lower limit, and ascending dates put the most late first.
    EXPECT_TRUE(oracle.contains(QStringLiteral(
        " AND SUPAOCPC.AOCPC_DATA_CONT >= '20210814' AND SUPAOCPC.AOCPC_DATA_CONT < '20240506'"
        " AND TO_DATE(SUPAOCPC.AOCPC_DATA_CONT , 'YYYYMMDD') IS NOT NULL"
        " ORDER BY SUBSTR(SUPAOCPC.AOCPC_DATA_CONT, 1, 8), 1, 2, 4, 5 ")));
    EXPECT_TRUE(oracle.contains(OpenInstalmentCondition()));
    // Elsewhere the days expression itself bounds the band and orders the list.
    const QString server = LateInstalmentsSql(QStringLiteral("SQLSERVER"), QStringLiteral("01"),
                                              QStringLiteral("MATRIZ  "), QStringLiteral("20240510"), f);
    EXPECT_TRUE(server.contains(supplier));
    EXPECT_TRUE(server.contains(QStringLiteral("AS DATETIME)) >= 5 AND")));
    // Column 13 of the statement is the number of days, descending for the same order of the list.
    EXPECT_TRUE(server.contains(QStringLiteral("AS DATETIME)) <= 1000 ORDER BY 13 DESC, 1, 2, 4, 5 ")));
}

// The band of days lists exactly the open instalments whose days late fall in it,
// whatever the contractual date holds: its edges, dates that are no real day, no date,
// and bands reaching before the first year or far beyond any date.
TEST_F(LateInstalments, TheBandOfDaysListsExactlyTheInstalmentsLateThatMany)
{
    instalment("100", "05", "20240501", 6, 0, 0);  // 9 days late
    instalment("100", "06", "20240231", 6, 0, 0);  // no such day
    instalment("100", "07", "2024043 ", 6, 0, 0);  // seven digits
    instalment("100", "08", "00000000", 6, 0, 0);  // no date
    instalment("200", "02", "00010101", 6, 0, 0);  // the first day of the first year
    struct Case {
        qint64 min, max;
        QStringList listed;
    };
    // This comes to 739015 days, which is below the default maximum of 999999, so even the oldest
    // date possible falls within the default band.
    const qint64 sinceFirstDay = QDate(1, 1, 1).daysTo(QDate(2024, 5, 10));
    // The rows with 31 February, with seven digits and with zeros must appear in none of the
    // cases. Bands beginning just above a stored instalment, such as 31 days or one day more than
    // the first day gives, check that the edges are not off by one. The last case has its limits
    // the wrong way round and lists nothing.
    const Case cases[] = {
        {0, 999999, Texts({"200/02", "200/01", "100/01", "100/05", "100/03"})},
        {10, 10, Texts({"100/01"})},
        {9, 10, Texts({"100/01", "100/05"})},
        {0, 0, Texts({"100/03"})},
        {1, 8, {}},
        {30, 30, Texts({"200/01"})},
        {31, sinceFirstDay - 1, {}},
        {sinceFirstDay, sinceFirstDay, Texts({"200/02"})},
        {sinceFirstDay + 1, 999999999, {}},
        {0, 999999999999999, Texts({"200/02", "200/01", "100/01", "100/05", "100/03"})},
        {10, 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.min);
        SCOPED_TRACE(c.max);
        LateInstalmentFilters f;
        f.daysMin = c.min;
        f.daysMax = c.max;
        QStringList listed;
        QList<Decimal> days;
        // The engine calls the function once for each row it reads, in the order of the list, so
        // the two lists filled here run in step.
        ReadLateInstalments(SessionDatabase(), DbDialect, CompanyCode, QStringLiteral("MATRIZ  "),
                            QStringLiteral("20240510"), f, [&](const LateInstalmentRow& row) {
                                listed << row.order.trimmed() + u'/' + row.instalment.trimmed();
                                days << row.daysLate;
                            });
        EXPECT_EQ(listed, c.listed);
        for (qsizetype i = 0; i < listed.size(); ++i) {
            // The date is found again from the key of the row, and the days expected are counted
            // from the calendar instead of being taken from the engine's own result.
            const QDate due = QDate::fromString(
                (listed[i] == u"200/02"   ? QStringLiteral("00010101")
                 : listed[i] == u"200/01" ? QStringLiteral("20240410")
                 : listed[i] == u"100/01" ? QStringLiteral("20240430")
                 : listed[i] == u"100/05" ? QStringLiteral("20240501")
                                          : QStringLiteral("20240510")),
                QStringLiteral("yyyyMMdd"));
            EXPECT_EQ(days[i], Decimal(due.daysTo(QDate(2024, 5, 10)))) << listed[i].toStdString();
        }
    }
}

// ---------------------------------------------------------------- engine

// The statement's columns land in the fields they name: the list of the fixture read
// through the engine alone, without the screen.
TEST_F(LateInstalments, EachColumnOfTheStatementLandsInItsField)
{
    const QString sql = LateInstalmentsSql(DbDialect, CompanyCode, QStringLiteral("MATRIZ  "),
                                           QStringLiteral("20240510"), LateInstalmentFilters());
    std::vector<LateInstalmentRow> rows;
    // The object is shared by all the readings, which lets the checks on rows[1] notice a field
    // left over from rows[0].
    LateInstalmentRow row;
    for (DbReader r = SessionDatabase().read(sql); !r.eof(); r.moveNext()) {
        ReadLateInstalmentRow(r, row);
        rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 3u);
    const auto trimmed = [](const QString& t) { return t.trimmed(); };
    const LateInstalmentRow& first = rows[0];
    // Trailing blanks are stripped because some columns are stored padded; leading ones would
    // still make the comparison fail.
    EXPECT_EQ(QStringList({first.supplierType, first.supplierCode, first.supplierName, first.orderType, first.order,
                           first.application, first.item, first.description, first.unitOfMeasure, first.instalment,
                           first.contractual, first.expected, first.buyer, first.buyerName, first.line})
                  .replaceInStrings(QRegularExpression(QStringLiteral("\\s+$")), QString()),
              Texts({"T", "00015", "TRANSP T15", "N", "200", "PROD", "02.002.0002", "ARRUELA LISA", "PC", "01",
                     "20240410", "20240410", "01", "CARLA", "01"}));
    EXPECT_EQ(first.daysLate, Decimal(30));
    EXPECT_EQ(first.ordered, Decimal(8));
    EXPECT_EQ(first.accepted, Decimal(0));
    // The row read over another keeps nothing of it.
    EXPECT_EQ(trimmed(rows[1].supplierName), QStringLiteral("AÇOS F15"));
    EXPECT_EQ(trimmed(rows[1].order) + u'/' + trimmed(rows[1].instalment), QStringLiteral("100/01"));
    EXPECT_EQ(rows[1].accepted, Decimal(4));
    EXPECT_EQ(rows[2].daysLate, Decimal(0));
    // The date is kept as stored, in eight digits; LateInstalmentCells() is what turns it into the
    // form shown.
    EXPECT_EQ(rows[2].contractual, QStringLiteral("20240510"));
}

TEST(LateInstalmentCells, DatesNumbersAndKeysAreMadeFromTheTypedRow)
{
    struct Case {
        const char* name;
        const char* contractual;
        const char* expected;
        Decimal days, ordered, accepted;
        QStringList shown;  // contractual, expected, days, ordered, accepted
        QStringList keys;   // the five key columns
    };
    // The days get a thousands point as well when shown, 1234 as "1.234", while their key is the
    // bare number. An empty date stays empty in both forms.
    const Case cases[] = {
        {"plain", "20240410", "20240415", Decimal(30), Decimal(8), Decimal(0),
         Texts({"10/04/2024", "15/04/2024", "30", "8,000", "0,000"}),
         Texts({"20240410", "20240415", "30", "8,000", "0,000"})},
        {"thousands and fractions", "20210101", "20210101", Decimal(1234), *Decimal::fromCText(QStringLiteral("1234567.5")),
         *Decimal::fromCText(QStringLiteral("0.125")),
         Texts({"01/01/2021", "01/01/2021", "1.234", "1.234.567,500", "0,125"}),
         Texts({"20210101", "20210101", "1234", "1234567,500", "0,125"})},
        // A stored date shorter than eight characters is shown as it stands.
        {"short dates", "2024", "", Decimal(0), Decimal(1), Decimal(1), Texts({"2024", "", "0", "1,000", "1,000"}),
         Texts({"2024", "", "0", "1,000", "1,000"})},
    };
    // The cells are shared by the cases, so every call has to write each cell that is checked.
    QString cells[LateCol::Count];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LateInstalmentRow row;
        row.supplierType = QStringLiteral("F");
        row.supplierCode = QStringLiteral("00015");
        row.description = QStringLiteral("PARAFUSO  ");
        row.contractual = QString::fromLatin1(c.contractual);
        row.expected = QString::fromLatin1(c.expected);
        row.daysLate = c.days;
        row.ordered = c.ordered;
        row.accepted = c.accepted;
        row.buyerName = QStringLiteral("CARLA");
        row.line = QStringLiteral("02");
        LateInstalmentCells(row, cells);
        using namespace LateCol;
        EXPECT_EQ(QStringList({cells[Contractual], cells[Expected], cells[DaysLate], cells[Ordered], cells[Accepted]}),
                  c.shown);
        EXPECT_EQ(QStringList({cells[ContractualKey], cells[ExpectedKey], cells[DaysLateKey], cells[OrderedKey],
                               cells[AcceptedKey]}),
                  c.keys);
        EXPECT_EQ(cells[SupplierType] + cells[SupplierCode], QStringLiteral("F00015"));
        // Texts go into the cells as they were read, with their trailing blanks.
        EXPECT_EQ(cells[Description], QStringLiteral("PARAFUSO  "));
        EXPECT_EQ(cells[BuyerName], QStringLiteral("CARLA"));
        EXPECT_EQ(cells[Line], QStringLiteral("02"));
    }
    // KeyOf() leads from a column the user sees to the hidden one it is sorted by.
    EXPECT_EQ(LateCol::KeyOf(LateCol::Accepted), LateCol::AcceptedKey);
}

TEST(LateInstalmentRanges, TheSharedPairsComeFirstThenTheItems)
{
    LateInstalmentFilters f;
    // Untouched filters give an empty notice, which is how the check says that all ranges are in
    // order.
    EXPECT_TRUE(CheckLateInstalmentRanges(f).isEmpty());
    f.itemFrom = QStringLiteral("02").leftJustified(16);
    f.itemTo = QStringLiteral("01").leftJustified(16);
    Notice n = CheckLateInstalmentRanges(f);
    EXPECT_EQ(n.message(), QStringLiteral("O Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija"));
    EXPECT_EQ(n.field, LateInstalmentField::ItemTo);
    // The item range is left wrong on purpose. With two bad ranges at once the buyer's notice has
    // to be the one returned, as the check stops at the first range it refuses.
    f.buyerFrom = QStringLiteral("02");
    f.buyerTo = QStringLiteral("01");
    n = CheckLateInstalmentRanges(f);
    EXPECT_EQ(n.message(), QStringLiteral("Código de Comprador inicial deverá ser menor que o final"));
    // The notice names the box to go to: the initial one for the buyer, the final one for the
    // item, in line with the focus the screen gives.
    EXPECT_EQ(n.field, OrderRangeField::BuyerFrom);
}

}  // namespace
