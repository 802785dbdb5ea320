// The dwell time of lots as the planner meets it on 15/05/2024 at 10:30 (the server's
// clock): closed stays of minutes and of days, open stays that all end at the query's
// one reading of the clock, the same lot in two locations, the entry-date bounds and
// their checks, the family kind switched with a result shown, the range checks, the
// double click that opens the lot's movements (a lot holding an apostrophe included),
// the title-click sort, the report with its filters, the export and "&Limpar".
#include "HistoryFixture.h"

#include "app/ui/ScreenCatalog.h"
#include "common/Format.h"
#include "common/SqlLiterals.h"
#include "dialogs/ui/frmCalendar.h"
#include "dialogs/ui/frmConsMovLocal.h"
#include "dialogs/ui/frmGridAll.h"
#include "materialstats/LotDwell.h"
#include "materialstats/ui/frmGemQXResLlc.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/ReportLayout.h"
#include "tests/support/TestServer.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace {

// Only lengthens: leftJustified does not cut here, so a text longer than the width comes back
// whole and would no longer match the column's fixed width.
QString Pad(const QString& text, int width) { return text.leftJustified(width, u' '); }

// A test first writes items, stays and movements, then opens the screen, queries by a click and
// reads the grids. Tests of the engine skip the screen: they start from wholeRange() and run the
// statement or the reader directly.
class Dwell : public HistoryFixture {
protected:
    void SetUp() override
    {
        // The base comes first, because the inserts below need the database it sets up.
        HistoryFixture::SetUp();
        // Location A-01-1 exists in both units, so a lookup by its code without the unit would
        // find two.
        db.exec(QStringLiteral(
            "INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO) VALUES"
            " ('01', 'MATRIZ  ', 'A-01-1    ', 'Rua A, coluna 1'), ('01', 'MATRIZ  ', 'B-02-2    ', 'Rua B, coluna 2'),"
            " ('01', 'FILIAL  ', 'A-01-1    ', 'Filial');"
            "INSERT INTO VIEWDETALHEFVENDAS (FAMILIA, DESCFAMILIA, DESCABREVFAM) VALUES"
            " ('AGRI      ', 'Agrícola', 'AGRI'), ('ALFA      ', 'Alfa', 'ALFA')"));
    }
    // An item of MATRIZ with its materials and sales families, keys padded as stored.
    void dwellItem(const QString& code, const QString& materials, const QString& sales,
                   const QString& origin = QStringLiteral("C"))
    {
        // The materials family is stored with the item, the sales family in a table of its own;
        // the screen's family option chooses between the two.
        item(Pad(code, 16), Pad(materials, 10), origin, QStringLiteral("Item ") + code, QStringLiteral("MATRIZ  "));
        db.exec(QStringLiteral("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) VALUES ('%1', '%2')")
                    .arg(Pad(code, 16), Pad(sales, 10)));
    }
    // A stay "location|item|lot|entry|exit|remaining" of MATRIZ ("unit:" first for another).
    void stay(const QString& row)
    {
        QString text = row, unit = QStringLiteral("MATRIZ  ");
        // The colon counts only near the start of the row, so one further on, in a lot code for
        // instance, is not taken for a unit. "FILIAL:A-01-1|..." has it at position 6; a row
        // without a prefix stays in MATRIZ.
        if (const qsizetype colon = text.indexOf(u':'); colon > 0 && colon < 8) {
            unit = Pad(text.left(colon), 8);
            text = text.mid(colon + 1);
        }
        const QStringList v = text.split(u'|');
        // An open stay has an empty fifth field and is stored with an empty exit. The lot goes
        // through SqlText because some tests use lots with an apostrophe, which would otherwise
        // end the literal.
        db.exec(QStringLiteral("INSERT INTO VIEWQXRESLOCS (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE, ENTRADA,"
                               " SAIDA, QTDERESTANTE) VALUES ('01', '%1', '%2', '%3', '%4', '%5', '%6', %7)")
                    .arg(unit, Pad(v[0], 10), Pad(v[1], 16), SqlText(Pad(v[2], 20)), v[3], v[4], v[5]));
    }
    // A movement "location|item|lot|YYYYMMDD|hhmmss|document|number|quantity": an entry
    // when the quantity is positive, an exit when it is negative.
    void movement(const QString& row)
    {
        const QStringList v = row.split(u'|');
        // The sign alone gives the direction: "-32" is an exit, "30" an entry. The quantity keeps
        // its sign in the table.
        const bool entry = !v[7].startsWith(u'-');
        // Only the date and time columns of the movement's own direction are filled; the other
        // pair stays empty. The first arg() call fills %1 to %8 and the second the two markers
        // that are left.
        db.exec(QStringLiteral("INSERT INTO VIEWQXRESLOC (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE, DATAENT,"
                               " HORAENT, DATASAI, HORASAI, DOCUMENTO, NUMDOC, QTDE) VALUES ('01', 'MATRIZ  ', '%1',"
                               " '%2', '%3', '%4', '%5', '%6', '%7', '%8', '%9', %10)")
                    .arg(Pad(v[0], 10), Pad(v[1], 16), SqlText(Pad(v[2], 20)), entry ? v[3] : QString(),
                         entry ? v[4] : QString(), entry ? QString() : v[3], entry ? QString() : v[4], Pad(v[5], 5))
                    .arg(v[6], v[7]));
    }

    // AC-1 (materials ACO, sales AGRI) and TI-1 (TINTAS, ALFA); four stays: 90 minutes
    // and 3 days 12 hours of lot L1 of AC-1 in two locations, and two open stays, one
    // of them with more gone out than came in.
    void fourStays()
    {
        dwellItem(QStringLiteral("AC-1"), QStringLiteral("ACO"), QStringLiteral("AGRI"));
        dwellItem(QStringLiteral("TI-1"), QStringLiteral("TINTAS"), QStringLiteral("ALFA"), QStringLiteral("F"));
        // The stays alternate between the locations while the grid is expected by location, so the
        // order cannot come from the order of the inserts.
        stay(QStringLiteral("A-01-1|AC-1|L1|20240501 080000|20240501 093000|0"));
        stay(QStringLiteral("B-02-2|AC-1|L1|20240502 060000|20240505 180000|0"));
        stay(QStringLiteral("A-01-1|AC-1|L2|20240514 103000||5"));
        stay(QStringLiteral("B-02-2|TI-1|L9|20240510 223000||-2"));
        // Another unit's stay is never read.
        stay(QStringLiteral("FILIAL:A-01-1|AC-1|L7|20240301 080000||50"));
    }

    // Has to run before query() and cells(), which use s unchecked.
    void openScreen() { s = open<frmGemQXResLlc>(); }
    void query() { click(s->cmdConsultar); }
    // Goes through real key presses, unlike setText, so that the box's own completion and checks
    // on Return take place. Selecting and deleting first empties the mask; otherwise the new
    // digits would mix with the old date.
    static void typeDate(MaskEdBox* box, const QString& digits)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, digits);
        QTest::keyClick(box, Qt::Key_Return);
        // Lets a focus change that was posted during Return finish before the test looks at the
        // focus.
        QCoreApplication::processEvents();
    }
    // The title row is not included: index 0 is grid row 1.
    QStringList cells(int col) const { return column(*s->grdconsulta, col); }
    // The screen active again once a modal dialog it opened has closed.
    void backToScreen()
    {
        // The closing of the dialog has to be worked off before the screen can take the
        // activation. Without an active window there is no focus widget, and the focus checks that
        // follow would fail.
        QCoreApplication::processEvents();
        s->activateWindow();
        // An assertion that fails here leaves only this helper; the test itself goes on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(s));
        QCoreApplication::processEvents();
    }

    // This name hides the one of the base class, so the call with a path has to be qualified. It
    // must run before the click that prints, since the answer is needed while that click is being
    // handled.
    void answerPrinter() { RankingFixture::answerPrinter(dir.filePath(QStringLiteral("tempo.pdf"))); }

    // The lots a query of the engine finds, in its order.
    QStringList lotsOf(const LotDwellQuery& q)
    {
        // Runs the statement without the screen, so a wrong selection can be told from a wrong
        // reading of the boxes.
        QStringList lots;
        for (DbReader r = SessionDatabase().read(LotDwellSql(q, QStringLiteral("ORACLE"))); !r.eof(); r.moveNext())
            lots << WithoutTrailingBlanks(r.text(u"LOTE"));
        return lots;
    }
    // Bounds wide enough for the stays of MATRIZ in these tests, with no entry dates, which means
    // no date limit. A test narrows only what it is about. Codes that sort after "Z", such as
    // lower-case ones, lie outside the item and location ranges.
    static LotDwellQuery wholeRange()
    {
        LotDwellQuery q;
        q.company = QStringLiteral("01");
        q.unit = QStringLiteral("MATRIZ  ");
        q.familyTo = QStringLiteral("ZZZZZZZZZZ");
        q.itemFrom = QString(16, u' ');
        q.itemTo = QString(16, u'Z');
        q.originFrom = QStringLiteral(" ");
        q.originTo = QStringLiteral("Z");
        q.locationFrom = QString(10, u' ');
        q.locationTo = QString(10, u'Z');
        // The same moment as the server's clock in the fixture, so open stays have the same length
        // here and on the screen.
        q.now = QDateTime(QDate(2024, 5, 15), QTime(10, 30));
        return q;
    }

    // Null until openScreen() has run; engine tests never set it.
    frmGemQXResLlc* s = nullptr;
};

TEST_F(Dwell, ClosedAndOpenStaysShowTheirDaysAndEveryOpenStayEndsAtTheQuerysMoment)
{
    fourStays();
    openScreen();
    query();
    const FlexGrid& g = *s->grdconsulta;
    ASSERT_TRUE(g.isVisible());
    EXPECT_EQ(g.cols(), kDwellColumns);
    EXPECT_EQ(row(g, 0).mid(0, 9), Texts({"Localização", "Código de Item", "Familia", "Proc.", "Lote", "Entrada",
                                          "Saída", "Tempo (dias)", "Descrição"}));
    // By location, item and entry; the same lot in two locations is two stays.
    EXPECT_EQ(cells(0), Texts({"A-01-1    ", "A-01-1    ", "B-02-2    ", "B-02-2    "}));
    EXPECT_EQ(cells(4), (QStringList{Pad("L1", 20), Pad("L2", 20), Pad("L1", 20), Pad("L9", 20)}));
    EXPECT_EQ(cells(5), Texts({"01/05/2024 08:00:00", "14/05/2024 10:30:00", "02/05/2024 06:00:00",
                               "10/05/2024 22:30:00"}));
    // Both open stays show the same exit, to the second: the clock is read once for the query and
    // not once for each row.
    EXPECT_EQ(cells(6), Texts({"01/05/2024 09:30:00", "15/05/2024 10:30:00", "05/05/2024 18:00:00",
                               "15/05/2024 10:30:00"}));
    // 90 minutes, a day, 3 days 12 hours, 4 days 12 hours.
    EXPECT_EQ(cells(7), Texts({"0,06", "1,00", "3,50", "4,50"}));
    // Columns 9 to 12 hold what the screen needs but does not show: the moments as sortable text,
    // the days, and the remaining quantity that goes to the movement list.
    EXPECT_EQ(cells(9), Texts({"20240501080000", "20240514103000", "20240502060000", "20240510223000"}));
    EXPECT_EQ(cells(10), Texts({"20240501093000", "20240515103000", "20240505180000", "20240515103000"}));
    EXPECT_EQ(cells(11), Texts({"0,06", "1,00", "3,50", "4,50"}));
    EXPECT_EQ(cells(12), Texts({"0,000", "5,000", "0,000", "-2,000"}));
    EXPECT_EQ(cells(2), Texts({"AGRI      ", "AGRI      ", "AGRI      ", "ALFA      "}));
    EXPECT_EQ(cells(3), Texts({"C", "C", "C", "F"}));
    // Hidden means a width of zero; the cells are still there to be read.
    for (int c = 9; c < kDwellColumns; ++c)
        EXPECT_EQ(g.colWidth(c), 0) << c;
    EXPECT_EQ(g.cellAlignmentAt(1, 5), FlexGrid::AlignCenterCenter);
    EXPECT_EQ(g.cellAlignmentAt(1, 7), FlexGrid::AlignRightCenter);

    // The totals: 4 stays, 9,0625 days, a mean of 2,265625.
    const FlexGrid& t = *s->grdconsultaT;
    ASSERT_TRUE(t.isVisible());
    EXPECT_EQ(row(t, 0), Texts({"Total", "", "", "", "", "Nº lotes", "Tempo (dias)", "Média (dias)", ""}));
    // The mean is 9,0625 / 4 = 2,265625, rounded only when shown.
    EXPECT_EQ(row(t, 1), Texts({"", "", "", "", "", "4", "9,06", "2,27", ""}));
    // The totals grid takes its widths from the result grid so that its figures stand under their
    // columns.
    for (int c = 0; c < kDwellTotalsColumns; ++c)
        EXPECT_EQ(t.colWidth(c), g.colWidth(c)) << c;
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdGeraArq", "cmdImprimir", "cmdLimpar"}));
    EXPECT_EQ(QApplication::focusWidget(), s->grdconsulta);
    EXPECT_EQ(boxes.count(), 0);
}

// An exit of zeros is not an empty exit: L1 counts as closed, with an end that cannot be read, and
// is not measured up to now. L2 is open and gets the query's moment as its exit, but its entry
// cannot be read. Each of them counts 0 days.
TEST_F(Dwell, AStayWhoseDatesTheServerCannotReadCountsZeroDaysInsteadOfEndingTheProgram)
{
    dwellItem(QStringLiteral("AC-1"), QStringLiteral("ACO"), QStringLiteral("AGRI"));
    stay(QStringLiteral("A-01-1|AC-1|L1|20240501 080000|00000000 000000|0"));
    stay(QStringLiteral("A-01-1|AC-1|L2|20240231 080000||3"));
    // A readable stay of exactly one day, to show that the bad rows leave their neighbours alone.
    stay(QStringLiteral("A-01-1|AC-1|L3|20240503 000000|20240504 000000|0"));
    openScreen();
    query();
    EXPECT_EQ(ends, 0);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(cells(4).size(), 3);
    // The zero exit and the 31st of February show empty, with 0 days; the totals count them.
    EXPECT_EQ(cells(5), Texts({"", "01/05/2024 08:00:00", "03/05/2024 00:00:00"}));
    EXPECT_EQ(cells(6), Texts({"15/05/2024 10:30:00", "", "04/05/2024 00:00:00"}));
    EXPECT_EQ(cells(7), Texts({"0,00", "0,00", "1,00"}));
    EXPECT_EQ(cells(9), Texts({"", "20240501080000", "20240503000000"}));
    // The unreadable stays are in the divisor too: 1 day over 3 stays gives 0,33.
    EXPECT_EQ(row(*s->grdconsultaT, 1).mid(5, 3), Texts({"3", "1,00", "0,33"}));
}

TEST_F(Dwell, AnEmptyResultShowsSemMovimentoWithZeroTotalsAndNothingToPrint)
{
    fourStays();
    openScreen();
    // Only the lower bound changes; the range from "X" up to the default end is valid but holds no
    // location.
    typeAndEnter(s->txtLocalizacaoInicial, QStringLiteral("X"));
    query();
    EXPECT_EQ(s->grdconsulta->rows(), 2);
    // One text and twelve empty cells fill the thirteen columns, so the hidden ones are empty as
    // well.
    EXPECT_EQ(row(*s->grdconsulta, 1), (QStringList{QStringLiteral("Sem movimento")} + QStringList(12)));
    // No stays means a divisor of zero; the mean has to show 0,00.
    EXPECT_EQ(row(*s->grdconsultaT, 1).mid(5, 3), Texts({"0", "0,00", "0,00"}));
    // Print and export stay disabled, because the "Sem movimento" row is not a result.
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
}

TEST_F(Dwell, EntryDateBoundsSelectByTheEntryDayAndOneBoundAloneWorks)
{
    fourStays();
    // Both bounds include their whole day. L9 entered on 10/05 at 22:30 and is still found with
    // that day as the final date; the same day in both boxes finds L2. The lots come by location,
    // which is why L2 of 14/05 can stand before L1 of 02/05.
    const struct {
        const char* from;
        const char* to;
        const char* lots;
    } cases[] = {
        {"", "", "L1 L2 L1 L9"},
        {"02052024", "", "L2 L1 L9"},
        {"", "10052024", "L1 L1 L9"},
        {"02052024", "10052024", "L1 L9"},
        {"14052024", "14052024", "L2"},
    };
    openScreen();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + "-" + c.to);
        // The engine runs first and the screen second with the same digits, so a failure tells
        // which of the two is at fault.
        LotDwellQuery q = wholeRange();
        q.dateFrom = QString::fromLatin1(c.from);
        q.dateTo = QString::fromLatin1(c.to);
        EXPECT_EQ(lotsOf(q).join(u' '), QString::fromLatin1(c.lots));
        // The same through the screen's boxes.
        s->txtInicial->setText(q.dateFrom);
        s->txtFinal->setText(q.dateTo);
        query();
        QStringList shown;
        for (const QString& lot : cells(4))
            shown << lot.trimmed();
        EXPECT_EQ(shown.join(u' '), QString::fromLatin1(c.lots));
    }
    EXPECT_EQ(boxes.count(), 0);
}

// Return completes and checks a date, leaving the box only completes it, and the query checks
// again whatever the boxes hold. A refused date keeps or takes back the focus, and no result is
// shown.
TEST_F(Dwell, TheDateBoxesRefuseAnInvalidDayAndAFinalBeforeTheInitialAndCompleteATwoDigitYear)
{
    fourStays();
    openScreen();
    // A two-digit year takes its century on Enter, and the focus moves on.
    typeDate(s->txtInicial, QStringLiteral("020524"));
    EXPECT_EQ(s->txtInicial->clipText(), QStringLiteral("02052024"));
    EXPECT_EQ(QApplication::focusWidget(), s->txtFinal);
    // Leaving the box completes it too, without a check.
    s->txtFinal->setFocus();
    // The year 90 goes to the last century while 24 went to this one. The final date is now long
    // before the initial one, yet nothing is said until Return or the query.
    QTest::keyClicks(s->txtFinal, QStringLiteral("100590"));
    s->txtInicial->setFocus();
    EXPECT_EQ(s->txtFinal->clipText(), QStringLiteral("10051990"));
    EXPECT_EQ(boxes.count(), 0);

    // The final before the initial: refused, on Enter and at the query.
    typeDate(s->txtFinal, QStringLiteral("01052024"));
    EXPECT_EQ(boxes.texts(), Texts({"Data Final deve ser maior ou igual a data inicial"}));
    EXPECT_EQ(QApplication::focusWidget(), s->txtFinal);
    boxes.clear();
    query();
    EXPECT_EQ(boxes.texts(), Texts({"Data Final deve ser maior ou igual a data inicial"}));
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s->txtFinal);
    EXPECT_TRUE(s->cmdLimpar->isEnabled());

    // A 31st of February is no day.
    boxes.clear();
    typeDate(s->txtInicial, QStringLiteral("31022024"));
    EXPECT_EQ(boxes.texts(), Texts({"Data inválida, formato incorreto."}));
    EXPECT_EQ(QApplication::focusWidget(), s->txtInicial);
    boxes.clear();
    // With the final date gone the order of the two dates cannot be what is refused; only the
    // invalid day is left.
    s->txtFinal->setText(QString());
    query();
    EXPECT_EQ(boxes.texts(), Texts({"Data inválida, formato incorreto."}));
    EXPECT_FALSE(s->grdconsulta->isVisible());

    // Fixed, the query runs with the initial bound alone.
    boxes.clear();
    typeDate(s->txtInicial, QStringLiteral("10052024"));
    EXPECT_EQ(QApplication::focusWidget(), s->txtFinal);
    QTest::keyClick(s->txtFinal, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), s->cmdConsultar);
    query();
    // L2 of 14/05 and L9 of 10/05 are on or after the bound; both stays of L1 are earlier.
    EXPECT_EQ(cells(4).size(), 2);
    EXPECT_EQ(boxes.count(), 0);
}

// Each case turns round one range and expects one message. The focus goes to the final box, except
// for the origin range, where it goes to the initial one.
TEST_F(Dwell, EachRangeIsCheckedAtTheQueryWithItsMessageAndFocus)
{
    fourStays();
    openScreen();
    const struct {
        QLineEdit* from;
        QLineEdit* to;
        const char* values[2];
        const char* message;
        QLineEdit* focus;
    } cases[] = {
        {s->txtFamiliaInicial, s->txtFamiliaFinal, {"B", "A"},
         "O Código da Família inicial deverá ser menor ou igual a final. Verifique e corrija", s->txtFamiliaFinal},
        {s->txtProdutoInicial, s->txtProdutoFinal, {"B", "A"},
         "O Código de Item inicial deverá ser menor ou igual a final. Verifique e corrija", s->txtProdutoFinal},
        {s->txtProcedenciaInicial, s->txtProcedenciaFinal, {"F", "C"},
         "O Código da Procedência inicial deverá ser menor que a final. Verifique e corrija", s->txtProcedenciaInicial},
        {s->txtLocalizacaoInicial, s->txtLocalizacaoFinal, {"B", "A"},
         "O Código da Localização inicial deverá ser menor ou igual a final. Verifique e corrija",
         s->txtLocalizacaoFinal},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Puts the other ranges back to their defaults; otherwise the wrong pair of the case
        // before would be refused first or as well.
        s->limpar();
        boxes.clear();
        c.from->setText(QString::fromLatin1(c.values[0]));
        c.to->setText(QString::fromLatin1(c.values[1]));
        query();
        EXPECT_EQ(boxes.texts(), Texts({c.message}));
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        EXPECT_FALSE(s->grdconsulta->isVisible());
    }
    // Equal procedências pass; the boxes are normalised and written back.
    s->limpar();
    boxes.clear();
    s->txtProcedenciaInicial->setText(QStringLiteral("C"));
    s->txtProcedenciaFinal->setText(QStringLiteral("C"));
    // An apostrophe becomes a blank in the box. A blank sorts below letters and hyphens, so "
    // AGRI" and "AC " still let AC-1 through; TI-1 is left out by its origin F alone.
    s->txtFamiliaInicial->setText(QStringLiteral("'AGRI"));
    s->txtProdutoInicial->setText(QStringLiteral("AC'"));
    query();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(s->txtFamiliaInicial->text(), QStringLiteral(" AGRI"));
    EXPECT_EQ(s->txtProdutoInicial->text(), QStringLiteral("AC "));
    EXPECT_EQ(s->txtLocalizacaoFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(s->txtLocalizacaoInicial->text(), QString());
    EXPECT_EQ(cells(3), Texts({"C", "C", "C"}));
}

// The option changes which family the range is compared with, not the range itself. Up to "AZ" the
// sales families AGRI and ALFA both pass, four stays; of the materials families ACO passes and
// TINTAS does not, three stays.
TEST_F(Dwell, TheFamilyKindRelabelsTheRangeAndWithAResultShownQueriesAgain)
{
    fourStays();
    openScreen();
    EXPECT_EQ(s->lblFamilia->text(), QStringLiteral("Família de Vendas"));
    EXPECT_TRUE(s->OptTipoFamilia[0]->isChecked());
    // Without a result the option only relabels and hands the focus to the range.
    click(s->OptTipoFamilia[1]);
    EXPECT_EQ(s->lblFamilia->text(), QStringLiteral("Família de Materiais"));
    EXPECT_EQ(QApplication::focusWidget(), s->txtFamiliaInicial);
    EXPECT_FALSE(s->grdconsulta->isVisible());
    click(s->OptTipoFamilia[0]);

    s->txtFamiliaFinal->setText(QStringLiteral("AZ"));
    query();
    EXPECT_EQ(cells(2), Texts({"AGRI      ", "AGRI      ", "AGRI      ", "ALFA      "}));
    // Created after the first query, so it counts only what the option sets off. Exactly one is
    // expected: Return on the option must not query once for the change and again for the click.
    QueryCounter counter(s->cmdConsultar);
    // Enter on the option acts as its click: the same range now reads materials families.
    s->OptTipoFamilia[1]->setFocus();
    QTest::keyClick(s->OptTipoFamilia[1], Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.queries, 1);
    EXPECT_TRUE(s->OptTipoFamilia[1]->isChecked());
    EXPECT_EQ(s->lblFamilia->text(), QStringLiteral("Família de Materiais"));
    EXPECT_EQ(cells(2), Texts({"ACO       ", "ACO       ", "ACO       "}));
    // The screen keeps the query behind the shown result; it has to follow the option that started
    // the new one.
    EXPECT_FALSE(s->shownQuery().salesFamily);

    // "&Limpar" keeps the kind and puts the ranges back.
    click(s->cmdLimpar);
    EXPECT_TRUE(s->OptTipoFamilia[1]->isChecked());
    EXPECT_EQ(s->txtFamiliaFinal->text(), QStringLiteral("ZZZZZZZZZZ"));
    EXPECT_EQ(s->txtProdutoFinal->text(), QStringLiteral("ZZZZZZZZZZZZZZZZ"));
    EXPECT_EQ(s->txtProcedenciaFinal->text(), QStringLiteral("Z"));
    EXPECT_EQ(s->txtInicial->clipText(), QString());
    EXPECT_FALSE(s->grdconsulta->isVisible());
    EXPECT_FALSE(s->grdconsultaT->isVisible());
    EXPECT_EQ(enabledButtons(s), Texts({"cmdConsultar", "cmdFim", "cmdLimpar"}));
    EXPECT_EQ(QApplication::focusWidget(), s->txtFamiliaInicial);
}

TEST_F(Dwell, F2OpensTheFamilyChooserOfTheKindAndTheCalendarOnTheServersDate)
{
    fourStays();
    openScreen();
    QStringList codes;
    QString title;
    // The handler has to be armed before F2 is pressed, because a modal dialog holds the key press
    // until it closes. The locals it fills by reference outlive that call.
    WhenShown<frmGridAll>([&](frmGridAll& d) {
        title = d.windowTitle();
        for (const QString& code : Column(*d.grdconsulta, 0))
            codes << code.trimmed();
        d.reject();
    });
    s->txtFamiliaFinal->setFocus();
    QTest::keyClick(s->txtFamiliaFinal, Qt::Key_F2);
    backToScreen();
    EXPECT_EQ(title, QStringLiteral("Selecione uma Família de Vendas"));
    EXPECT_EQ(codes, Texts({"AGRI", "ALFA"}));

    // The materials kind lists the materials families; the chosen code goes into the box.
    click(s->OptTipoFamilia[1]);
    codes.clear();
    // Row 1 is the first family below the title, so the double click chooses ACO; the first
    // chooser above was closed without a choice.
    WhenShown<frmGridAll>([&](frmGridAll& d) {
        title = d.windowTitle();
        for (const QString& code : Column(*d.grdconsulta, 0))
            codes << code.trimmed();
        DoubleClickCell(*d.grdconsulta, 1, 0);
    });
    s->txtFamiliaFinal->setFocus();
    QTest::keyClick(s->txtFamiliaFinal, Qt::Key_F2);
    backToScreen();
    EXPECT_EQ(title, QStringLiteral("Selecione uma Família de Materiais"));
    // The chooser lists the families as registered, not just those with stays: no item of the four
    // stays is of FIXADORES or ROLAMENTO.
    EXPECT_EQ(codes, Texts({"ACO", "FIXADORES", "ROLAMENTO", "TINTAS"}));
    EXPECT_EQ(s->txtFamiliaFinal->text().trimmed(), QStringLiteral("ACO"));
    EXPECT_EQ(DwellFamilyChooserSql(false),
              QStringLiteral(" SELECT DISTINCT FAMILIA AS CODIGO, DESCFAMILIA AS NOME  FROM VIEWDETALHEFMAT  ORDER BY 1 "));

    // A blank date box takes the server's date; an invalid one opens nothing.
    bool opened = false;
    WhenShown<frmCalendar>([&](frmCalendar& d) {
        opened = true;
        // The calendar is dismissed, yet the box keeps the server's date: the date is put in to
        // open the calendar on it and does not depend on a choice.
        d.reject();
    });
    s->txtInicial->setFocus();
    QTest::keyClick(s->txtInicial, Qt::Key_F2);
    backToScreen();
    EXPECT_TRUE(opened);
    EXPECT_EQ(s->txtInicial->clipText(), QStringLiteral("15052024"));
    EXPECT_EQ(QApplication::focusWidget(), s->txtInicial);

    // No handler is armed for this press, since no dialog may appear. The digits stay as they were
    // typed, so the user can correct them.
    s->txtFinal->setText(QStringLiteral("31022024"));
    s->txtFinal->setFocus();
    QTest::keyClick(s->txtFinal, Qt::Key_F2);
    backToScreen();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(s->txtFinal->clipText(), QStringLiteral("31022024"));
}

// The rows are inserted out of order on purpose. At 09:30 the exit of 32 comes before the entry of
// 2 in the table, but the list has to show the entry first, so that 30 + 2 - 32 ends at 0 without
// going below it. The row in B-02-2 has the same item and lot and must not appear.
TEST_F(Dwell, ADoubleClickListsTheLotsEntriesBeforeExitsAtEqualMomentsWithTheRemainingQuantity)
{
    fourStays();
    for (const char* m : {"A-01-1|AC-1|L1|20240501|093000|RQP|0000000871|-32",
                          "A-01-1|AC-1|L1|20240501|080000|NRM|0000004512|30",
                          "A-01-1|AC-1|L1|20240501|093000|DVP|0000000093|2",
                          "A-01-1|AC-1|L2|20240514|103000|NRM|0000004600|5",
                          "B-02-2|AC-1|L1|20240502|060000|TRF|0000000010|32"})
        movement(QString::fromLatin1(m));
    openScreen();
    query();
    QStringList dates, quantities;
    QString remaining, caption;
    // The dialog is read while it is open and closed from here; the double click below returns
    // only after that.
    WhenShown<frmConsMovLocal>([&](frmConsMovLocal& d) {
        caption = d.windowTitle();
        dates = Column(*d.grdconsulta, 0);
        quantities = Column(*d.grdconsulta, 3);
        remaining = d.txtQtdeRestante->text();
        d.cmdFim->click();
    });
    DoubleClickCell(*s->grdconsulta, 1, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Consulta movimento detalhado do lote")));
    EXPECT_EQ(dates, Texts({"01/05/2024 08:00:00", "01/05/2024 09:30:00", "01/05/2024 09:30:00"}));
    EXPECT_EQ(quantities, Texts({"30,000", "2,000", "-32,000"}));
    EXPECT_EQ(remaining, QStringLiteral("0,000"));

    // The open stay's remaining quantity goes with it.
    WhenShown<frmConsMovLocal>([&](frmConsMovLocal& d) {
        quantities = Column(*d.grdconsulta, 3);
        remaining = d.txtQtdeRestante->text();
        d.cmdFim->click();
    });
    // Row 2 is L2, still in the location with 5 left. The figure comes from the hidden last column
    // of the row, not from adding up the list.
    DoubleClickCell(*s->grdconsulta, 2, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(quantities, Texts({"5,000"}));
    EXPECT_EQ(remaining, QStringLiteral("5,000"));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Dwell, ALotHoldingAnApostropheListsItsOwnMovementsAndNoOthers)
{
    dwellItem(QStringLiteral("AC-1"), QStringLiteral("ACO"), QStringLiteral("AGRI"));
    stay(QStringLiteral("A-01-1|AC-1|L'ANTIGO|20240401 080000|20240402 080000|0"));
    // A lot code made to widen the list to every lot of the location, if it went in as it stands.
    stay(QStringLiteral("A-01-1|AC-1|X' OR LOTE <> 'X|20240403 080000|20240404 080000|0"));
    // OUTRO has a movement but no stay. Its 99 can turn up only if the condition on the lot stops
    // holding.
    for (const char* m : {"A-01-1|AC-1|L'ANTIGO|20240401|080000|NRM|0000000001|12",
                          "A-01-1|AC-1|L'ANTIGO|20240402|080000|RQP|0000000002|-12",
                          "A-01-1|AC-1|OUTRO|20240301|080000|NRM|0000000003|99"})
        movement(QString::fromLatin1(m));
    openScreen();
    query();
    // Both odd codes come back from the query as ordinary stays, L'ANTIGO first because it entered
    // earlier.
    ASSERT_EQ(cells(4).size(), 2);
    QStringList quantities;
    WhenShown<frmConsMovLocal>([&](frmConsMovLocal& d) {
        quantities = Column(*d.grdconsulta, 3);
        d.cmdFim->click();
    });
    DoubleClickCell(*s->grdconsulta, 1, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(quantities, Texts({"12,000", "-12,000"}));
    WhenShown<frmConsMovLocal>([&](frmConsMovLocal& d) {
        quantities = Column(*d.grdconsulta, 3);
        d.cmdFim->click();
    });
    // The whole code is compared as one text. A list without movements still has one blank row,
    // hence a single empty cell and not an empty column.
    DoubleClickCell(*s->grdconsulta, 2, 0);
    QCoreApplication::processEvents();
    // Nothing of lot OUTRO nor of L'ANTIGO: the list of a lot without movements.
    EXPECT_EQ(quantities, Texts({""}));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(ends, 0);
}

TEST_F(Dwell, ADoubleClickOnTheTitleRowOpensNothing)
{
    fourStays();
    openScreen();
    query();
    bool opened = false;
    // The timer fires in whichever event loop runs next. If a list did open, that would be the
    // list's own loop, and the timer would close it instead of letting the test hang; otherwise it
    // runs in processEvents below and finds no dialog.
    QTimer::singleShot(0, [&opened] {
        if (auto* list = qobject_cast<frmConsMovLocal*>(QApplication::activeModalWidget())) {
            opened = true;
            list->reject();
        }
    });
    DoubleClickCell(*s->grdconsulta, 0, 1);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

// Each click on a title turns the same flag over, whatever column it is on, so the direction
// depends on the clicks before. With the flag off texts and dates go down and days go up; with it
// on it is the other way round. The order of the clicks here is therefore part of the test.
TEST_F(Dwell, OneSortFlagServesEveryTitleDatesAsTextAndDaysAsNumbers)
{
    fourStays();
    openScreen();
    query();
    FlexGrid& g = *s->grdconsulta;
    // Off: a text column sorts descending.
    ClickCell(g, 0, 4);
    // L9, L2, L1, L1: the two stays of L1 have equal keys and keep the order they had, 0,06 before
    // 3,50.
    EXPECT_EQ(cells(11), Texts({"4,50", "1,00", "0,06", "3,50"}));
    // On: the days descending, by number.
    ClickCell(g, 0, 7);
    EXPECT_EQ(cells(7), Texts({"4,50", "3,50", "1,00", "0,06"}));
    // Off again: the days ascending.
    ClickCell(g, 0, 7);
    EXPECT_EQ(cells(7), Texts({"0,06", "1,00", "3,50", "4,50"}));
    // On: the entry ascending through its hidden key.
    ClickCell(g, 0, 5);
    // The shown text begins with the day and would put 01/06 before 02/05; the year-first key
    // gives the true order.
    EXPECT_EQ(cells(9), Texts({"20240501080000", "20240502060000", "20240510223000", "20240514103000"}));
    // Off: the exit descending; the totals stay as they were.
    ClickCell(g, 0, 6);
    // Only the first two are compared: both are open stays with the same exit.
    EXPECT_EQ(cells(10).first(2), Texts({"20240515103000", "20240515103000"}));
    EXPECT_EQ(row(*s->grdconsultaT, 1).mid(5, 3), Texts({"4", "9,06", "2,27"}));
}

// The report is built from the query that was run, kept apart from the boxes. With entries from
// 02/05 on and items up to TI-1 three stays are left: L2, L1 in B-02-2 and L9.
TEST_F(Dwell, TheReportPrintsTheQuerysFiltersThreeLinesAStayAndTheTotals)
{
    fourStays();
    openScreen();
    s->txtInicial->setText(QStringLiteral("02052024"));
    s->txtProdutoFinal->setText(QStringLiteral("TI-1"));
    query();
    // Edited after the query: the report prints the filters the figures came from.
    s->txtInicial->setText(QStringLiteral("01012020"));
    s->txtLocalizacaoInicial->setText(QStringLiteral("Z"));
    answerPrinter();
    click(s->cmdImprimir);
    ASSERT_EQ(PrintSeam::pages().size(), 1);
    const QStringList& lines = PrintSeam::pages()[0].lines;
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("QX -2.5.6- Metalúrgica Horizonte")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("TEMPO DE \" VIDA \" EM UMA LOCALIZAÇÃO ")));
    // Each entry is an index into the lines, a column counted from 1 and the text there. The
    // heading carries 10:45, while the open stays still end at the query's 10:30.
    ExpectLayout(lines, {{2, 133, "DATA:  15/05/2024 10:45"},
                         {4, 1, "FAMÍLIA DE VENDAS    DE:  ATÉ ZZZZZZZZZZ "},
                         {4, 54, QStringLiteral("CÓDIGO DE ITEM DE: ") + QString(16, u' ') +
                                 QStringLiteral(" ATÉ TI-1")},
                         {4, 113, "PROCEDÊNCIA DE:   ATÉ Z"},
                         {5, 1, QStringLiteral("LOCALIZAÇÃO          DE:") + QString(10, u' ') +
                                QStringLiteral(" ATÉ ZZZZZZZZZZ")}});
    // The date in the filter loses the leading zero of its day, unlike the dates of the stays.
    EXPECT_EQ(at(lines[5], 54, 30), QStringLiteral("DATA DE ENTRADA DE: 2/05/2024"));
    EXPECT_TRUE(lines[7].startsWith(QStringLiteral("LOCALIZAÇÃO CÓDIGO DE ITEM   FAMÍLIA    P LOTE ")));
    EXPECT_EQ(at(lines[7], 102, 15), QStringLiteral("DATA DE ENTRADA"));
    // The first stay: entered on 14/05 (02/05's stay of A-01-1 is before the bound).
    ExpectLayout(lines, {{8, 1, "A-01-1"},
                         {8, 13, "AC-1"},
                         {8, 30, "AGRI"},
                         {8, 41, "C"},
                         {8, 43, "L2"},
                         {8, 101, "14/05/2024 10:30:00"},
                         {8, 121, "15/05/2024 10:30:00"},
                         {8, 141, RightAlign(QStringLiteral("1,00"), 15)},
                         {9, 13, "Item AC-1"}});
    EXPECT_TRUE(lines[10].trimmed().isEmpty());
    // Three stays, then the totals block.
    EXPECT_TRUE(lines[17].trimmed().isEmpty());
    ExpectLayout(lines, {{18, 1, "TOTAL GERAL"},
                         {18, 100, "Nº DE LOTES:"},
                         {18, 121, RightAlign(QStringLiteral("3"), 15)},
                         {18, 141, RightAlign(QStringLiteral("9,00"), 15)},
                         {19, 121, "MÉDIA (DIAS)"},
                         {19, 141, RightAlign(QStringLiteral("3,00"), 15)}});
    QFile pdf(dir.filePath(QStringLiteral("tempo.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // The first four bytes of any PDF file; they show that the printer really wrote to the chosen
    // path.
    EXPECT_TRUE(pdf.read(4) == "%PDF");
}

TEST_F(Dwell, TheReportNamesTheDateFilterInItsFourFormsAndTheMaterialsFamily)
{
    fourStays();
    openScreen();
    click(s->OptTipoFamilia[1]);
    const struct {
        const char* from;
        const char* to;
        const char* text;
    } cases[] = {
        {"", "", "DATA DE ENTRADA : TODAS"},
        {"01052024", "", "DATA DE ENTRADA DE: 1/05/2024"},
        {"", "14052024", "DATA DE ENTRADA ATÉ: 14/05/2024"},
        {"01052024", "14052024", "DATA DE ENTRADA DE: 1/05/2024 ATÉ 14/05/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        s->txtInicial->setText(QString::fromLatin1(c.from));
        s->txtFinal->setText(QString::fromLatin1(c.to));
        query();
        // Needed before each print, as each click asks for the printer anew. The single page
        // expected below also shows that the pages of the case before are not kept.
        answerPrinter();
        click(s->cmdImprimir);
        ASSERT_EQ(PrintSeam::pages().size(), 1);
        const QStringList& lines = PrintSeam::pages()[0].lines;
        const QString expected = QString::fromUtf8(c.text);
        // Nothing follows the filter on its line.
        EXPECT_EQ(lines[5].mid(53), expected);
        EXPECT_TRUE(lines[4].startsWith(QStringLiteral("FAMÍLIA DE MATERIAIS DE: ")));
    }
    EXPECT_EQ(DateMaskText(QStringLiteral("31122024")), QStringLiteral("31/12/2024"));
}

// The export follows what is seen: columns of width zero are left out, and the totals are a grid
// of their own that is not passed on. The figure 9,06 stands only in the totals, so its absence
// proves the second point.
TEST_F(Dwell, TheExportTakesTheResultGridWithoutItsHiddenColumnsOrTheTotals)
{
    fourStays();
    openScreen();
    query();
    const QString path = dir.filePath(QStringLiteral("tempo.txt"));
    frmTabExpGrid* dialog = openExport(s->cmdGeraArq, path);
    ASSERT_NE(dialog, nullptr);
    const std::optional<QString> exported = writtenText(dialog, path);
    ASSERT_TRUE(exported);
    const QString text = *exported;
    // Empty parts are skipped because the text may end with a line break; the five lines are the
    // titles and four stays.
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines[1].contains(QStringLiteral("01/05/2024 08:00:00")));
    EXPECT_FALSE(text.contains(QStringLiteral("20240501080000")));
    EXPECT_FALSE(text.contains(QStringLiteral("Total")));
    EXPECT_FALSE(text.contains(QStringLiteral("9,06")));
}

// The stored functions are called by their plain name on Oracle and with the DBO prefix on SQL
// Server, and texts are joined by || or by +. The doubling of apostrophes is the same on both.
TEST_F(Dwell, TheLotMovementStatementDoublesApostrophesOnEveryDialect)
{
    const QString oracle = LotMovementSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("A-01-1    "),
                                          QStringLiteral("AC-1"), QStringLiteral("X' OR 'A'='A"),
                                          QStringLiteral("ORACLE"));
    EXPECT_TRUE(oracle.contains(QStringLiteral("LOTE = 'X'' OR ''A''=''A'")));
    EXPECT_FALSE(oracle.contains(QStringLiteral("DBO.")));
    EXPECT_TRUE(oracle.contains(QStringLiteral("DATAED(DATAENT) || ' ' || HORAEDHMS(HORAENT) AS DATAMOV")));
    EXPECT_TRUE(oracle.endsWith(QStringLiteral(" ORDER BY 2, 3 ")));
    const QString server = LotMovementSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("A"),
                                          QStringLiteral("AC-1"), QStringLiteral("L'1"), QStringLiteral("SQLSERVER"));
    EXPECT_TRUE(server.contains(QStringLiteral("DBO.DATAED(DATASAI) + ' ' + DBO.HORAEDHMS(HORASAI)")));
    EXPECT_TRUE(server.contains(QStringLiteral("LOTE = 'L''1'")));

    // The dwell statement's moments and minutes by dialect.
    LotDwellQuery q = wholeRange();
    // The digits DDMMYYYY are turned to year first, '20240502', so that they compare as text with
    // the first eight characters of the stored entry.
    q.dateFrom = QStringLiteral("02052024");
    const QString dwellOracle = LotDwellSql(q, QStringLiteral("ORACLE"));
    // Oracle subtracts dates in days, so the difference is multiplied by 1440 to give minutes;
    // DATEDIFF with MINUTE on SQL Server gives minutes at once. A stay of 90 minutes is 90 / 1440
    // = 0,0625 days on the screen.
    EXPECT_TRUE(dwellOracle.contains(QStringLiteral(
        "ROUND((TO_DATE('15/05/2024 10:30:00', 'DD/MM/YYYY HH24:MI:SS') - TO_DATE(DATAED(SUBSTR(ENTRADA,1,8))"
        " || SUBSTR(ENTRADA,9,1) || HORAEDHMS(SUBSTR(ENTRADA,10,6)), 'DD/MM/YYYY HH24:MI:SS')) * 1440, 2) AS TEMPO")));
    EXPECT_TRUE(dwellOracle.contains(QStringLiteral("SUBSTR(ENTRADA,1,8) >= '20240502'")));
    // The order is given by positions in the select list, so a column added or moved there changes
    // the order of the grid without any error.
    EXPECT_TRUE(dwellOracle.endsWith(QStringLiteral(" ORDER BY 1, 3, 8 ")));
    const QString dwellServer = LotDwellSql(q, QStringLiteral("SQLSERVER"));
    EXPECT_TRUE(dwellServer.contains(QStringLiteral(
        "DATEDIFF(MINUTE, CAST(SUBSTRING(ENTRADA,1,8) + SUBSTRING(ENTRADA,9,1) + DBO.HORAEDHMS(SUBSTRING(ENTRADA,10,6))"
        " AS DATETIME), CAST('20240515 10:30:00' AS DATETIME)) AS TEMPO")));
    const QString dwellAny = LotDwellSql(q, QStringLiteral("SYBASEANY"));
    // Sybase joins with || as Oracle does but casts to DATETIME as SQL Server does, with no DBO
    // prefix. This end of the text is the branch of the closed stays, which reads the stored exit.
    EXPECT_TRUE(dwellAny.contains(QStringLiteral(
        ", CAST(SUBSTR(SAIDA,1,8) || SUBSTR(SAIDA,9,1) || HORAEDHMS(SUBSTR(SAIDA,10,6)) AS DATETIME)) AS TEMPO")));
    EXPECT_FALSE(dwellAny.contains(QStringLiteral("TO_DATE")));
}

// On the server, a database made as Brazilian servers usually are: its texts ordered by
// the Portuguese collation, which puts "_X" and "a-1" before "A1" and "b2" before "Z9".
class DwellOnAPortugueseServer : public Dwell {
protected:
    // Set for the whole suite, before the first test makes its database.
    static void SetUpTestSuite() { TestServer::setDefaultCollation(QStringLiteral("pt-BR")); }
    // Taken back after the last test; later suites would otherwise get databases with the
    // Portuguese order.
    static void TearDownTestSuite() { TestServer::setDefaultCollation(QString()); }
};

TEST_F(DwellOnAPortugueseServer, RangesAndOrderOfMixedCaseAndPunctuatedCodesAreTheFilesWhateverTheCollation)
{
    // Makes sure that the server really sorts by the collation. By character codes both
    // comparisons are false and the CASE gives NULL, so without this check the test could pass
    // while proving nothing.
    if (db.onServer()) {
        ASSERT_EQ(db.scalar(QStringLiteral("SELECT CASE WHEN 'a-1' < 'A.2' AND '_X' < 'A1' THEN 'pt-BR' END")),
                  QStringLiteral("pt-BR"));
    }
    for (const char* code : {"B-1", "a-1", "A.2", "A1", "Z9", "_X", "b2"}) {
        dwellItem(QString::fromLatin1(code), QStringLiteral("ACO"), QStringLiteral("AGRI"));
        stay(QStringLiteral("A-01-1|%1|L1|20240501 080000|20240501 093000|0").arg(QString::fromLatin1(code)));
    }
    // A location written in lower case, its stay of A1 the only one there.
    db.exec(QStringLiteral("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, ALOCA_DESCRICAO)"
                           " VALUES ('01', 'MATRIZ  ', 'a-01-1    ', 'Rua a')"));
    stay(QStringLiteral("a-01-1|A1|L2|20240502 080000|20240502 093000|0"));
    openScreen();
    // The expected order is by character code: punctuation such as "-" and ".", then digits,
    // capitals, "_" and small letters. So A.2 comes before A1 and falls out of a range that begins
    // at A1, the default end of Z's leaves out _X, a-1 and b2, and _X lies between Z and _Z.
    const struct {
        const char* itemFrom;
        const char* itemTo;
        const char* locationFrom;
        const char* locationTo;
        QStringList rows;  // "location item", in the grid's order
    } cases[] = {
        // The boxes' defaults, blanks to "ZZZZ...", as the screen opens.
        {nullptr, nullptr, nullptr, nullptr, {"A-01-1 A.2", "A-01-1 A1", "A-01-1 B-1", "A-01-1 Z9"}},
        {"A1", "b2", nullptr, nullptr,
         {"A-01-1 A1", "A-01-1 B-1", "A-01-1 Z9", "A-01-1 _X", "A-01-1 a-1", "A-01-1 b2"}},
        {"A", "A2", "A", "b", {"A-01-1 A.2", "A-01-1 A1", "a-01-1 A1"}},
        {"Z", "_Z", nullptr, nullptr, {"A-01-1 Z9", "A-01-1 _X"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itemFrom ? c.itemFrom : "defaults");
        // A case with null bounds relies on the defaults, so what the case before wrote has to be
        // gone.
        s->limpar();
        if (c.itemFrom) {
            s->txtProdutoInicial->setText(QString::fromLatin1(c.itemFrom));
            s->txtProdutoFinal->setText(QString::fromLatin1(c.itemTo));
        }
        if (c.locationFrom) {
            s->txtLocalizacaoInicial->setText(QString::fromLatin1(c.locationFrom));
            s->txtLocalizacaoFinal->setText(QString::fromLatin1(c.locationTo));
        }
        query();
        QStringList rows;
        const QStringList locations = cells(0), items = cells(1);
        for (qsizetype r = 0; r < locations.size(); ++r)
            rows << locations[r].trimmed() + u' ' + items[r].trimmed();
        EXPECT_EQ(rows, c.rows);
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(Dwell, TheMenuItemOpensTheScreen)
{
    // Asserted first because the factory found by the same name is called at once on the next
    // line.
    ASSERT_TRUE(ScreenCatalogItems().contains(QStringLiteral("mnuGemQXResLlc")));
    // The factory hands over a bare widget; the pointer deletes it at the end of the test.
    std::unique_ptr<QWidget> opened(FindScreenFactory(QStringLiteral("mnuGemQXResLlc"))());
    EXPECT_EQ(opened->objectName(), QStringLiteral("frmGemQXResLlc"));
    EXPECT_TRUE(opened->windowTitle().startsWith(QStringLiteral("Tempo de \"vida\" em uma Localização")));
}

// The engine's stays, without a window: each with its days as shown and as their key, the
// remaining quantity and the moments' keys; an open stay ends at the query's moment.
TEST_F(Dwell, EachStayComesWithItsNumbersAndKeysLaidOut)
{
    // The FILIAL stay in A-01-1 is part of this data too, and its absence below shows that the
    // reader keeps to the unit.
    fourStays();
    const struct {
        const char* location;
        QStringList stays;  // "lot|days|days key|remaining|entry key|exit key"
    } cases[] = {
        {"A-01-1    ",
         {"L1|0,06|0,06|0,000|20240501080000|20240501093000", "L2|1,00|1,00|5,000|20240514103000|20240515103000"}},
        {"B-02-2    ",
         {"L1|3,50|3,50|0,000|20240502060000|20240505180000", "L9|4,50|4,50|-2,000|20240510223000|20240515103000"}},
        {"C-00-0    ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.location);
        LotDwellQuery q = wholeRange();
        // The same padded code at both ends narrows the range to one location.
        q.locationFrom = q.locationTo = QString::fromUtf8(c.location);
        QStringList stays;
        // The callback runs once for each stay, and the result says whether there was one: C-00-0
        // gives false and no call. The fields are copied into strings at once, so nothing depends
        // on them after the callback returns. Its parameter hides the screen pointer of the
        // fixture, which is null in this test.
        const bool any = ReadLotDwell(SessionDatabase(), q, DbDialect, [&](const DwellStay& s) {
            stays << QStringList{WithoutTrailingBlanksView(s.lot).toString(), s.daysShown.toString(),
                                 s.daysKey.toString(), s.remaining.toString(), s.entryKey.toString(),
                                 s.exitKey.toString()}
                         .join(u'|');
        });
        EXPECT_EQ(any, !c.stays.isEmpty());
        EXPECT_EQ(stays, c.stays);
    }
}

}  // namespace
