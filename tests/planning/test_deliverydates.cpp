// Moving the expected delivery dates of sales orders, as the planner ANA does it from
// the sales-order deliveries of the pump BOMBA on 10/03/2026 (a Tuesday; weekends and
// Friday 20/03 are no production days): one instalment double-clicked, or every
// changeable instalment of the listed orders inside a past range.
//
// (The instalments: tests/support/SalesOrderDeliveries.h.)
#include "PlanningFixture.h"
#include "planning/SalesOrderDates.h"
#include "planning/ui/PlanningScreens.h"
#include "planning/ui/frmGemQXPvFx.h"
#include "planning/ui/frmGemQXPva.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "tests/support/SalesOrderDeliveries.h"
#include "tests/support/SecondCopy.h"
#include "tests/support/SignedInFixture.h"
#include "virtualstock/ui/frmGemQXPV.h"
#include "dialogs/ui/frmCalendar.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/TextFit.h"
#include "tests/support/UserInput.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The whole text is compared, both when the date box gets the focus and when a save finds that the
// instalment no longer qualifies, so rewording the message breaks both groups of tests.
const QString kNotChangeable = QStringLiteral(
    "Entrega de Pedido de Vendas não cadastrada, entregue, encerrada ou cancelada. Corrija e tente novamente.");
// Expected in two places: as a box on the instalment screen and inside the notice that a range's
// run returns.
const QString kLock = QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário");

// Each test starts from the same seeded orders with the server's date held at 10/03/2026, so every
// "today", "past" and "production day" in the tests is fixed. Tests of the engine call its
// functions directly; tests of the screens go through the open... helpers below.
class DeliveryDates : public SignedInFixture {
protected:
    void SetUp() override
    {
        // The base comes first because the steps after it work on db. The calendar covers 2026
        // alone, which is what makes a date in January 2027 count as unproductive in the checks.
        SignedInFixture::SetUp();
        FillCalendar2026(db);
        FixServerToday(db, QDate(2026, 3, 10));
        ScreenFactories catalog;
        RegisterPlanningScreens(catalog);
        db.exec(SalesOrderDeliveryRows());
    }

    // Adds instalments to those already seeded. A row is one text with its fields divided by "|",
    // and the order goes in short: "2150|001|001|..." is read back as order 0000002150.
    void instalments(std::initializer_list<const char*> rows) { db.exec(SalesOrderInstalmentRows(rows)); }

    // Every instalment as "order/line/instalment expected", in key order.
    QString expectedDates()
    {
        return db.rows(QStringLiteral("SELECT SUBSTR(APEPC_PEDIDO, 8) || '/' || APEPC_LINHA || '/' || "
                                      "APEPC_PARCELA || '=' || APEPC_DATA_PREV FROM VNDAPEPC ORDER BY APEPC_PEDIDO, "
                                      "APEPC_LINHA, APEPC_PARCELA"))
            .join(u' ');
    }
    static QString withMoved(QString dates, std::initializer_list<const char*> moved, const char* to)
    {
        // Works on its own copy of the text. For "701/001/003" the search text is "701/001/003=",
        // 12 characters, and the 8 digits behind it are overwritten. Each key must occur in the
        // text and the new date must have 8 digits, or the positions no longer fit.
        for (const char* key : moved) {
            const QString k = QString::fromLatin1(key) + u'=';
            const qsizetype at = dates.indexOf(k);
            dates.replace(at + k.size(), 8, QString::fromLatin1(to));
        }
        return dates;
    }
    // Filled by openDeliveries(). A test that calls the engine without opening the screen has to
    // fill it itself before the first write.
    QString unchanged;  // expectedDates() as the fixture leaves them

    // The deliveries of BOMBA as the analysis by material family opens them, queried.
    frmGemQXPV* openDeliveries()
    {
        // Taken before the screen opens, and taken again whenever the deliveries are opened anew,
        // so the comparison starts from the state at that moment.
        unchanged = expectedDates();
        // The item code is passed padded with blanks, as the tables hold it, and the instalment
        // screen later shows it with the same padding.
        deliveries = showOwned(MakeItemDetail<frmGemQXPV>(QStringLiteral("BOMBA           "),
                                                          QStringLiteral("Bomba centrífuga"),
                                                          QStringLiteral("frmGemQXAnv")));
        settle();
        return deliveries;
    }
    // Finds a row by what the user sees: the ten-digit order in column 0 and the expected date as
    // dd/mm/yyyy in column 1. Row 0 holds the headings and is left out.
    int rowOf(const QString& order, const QString& expected) const
    {
        const FlexGrid& g = *deliveries->grdconsulta;
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, 0) == order && g.textMatrix(r, 1) == expected)
                return r;
        // A missing row fails the test but does not stop it; row 1 is returned so that the caller
        // still has a row to click.
        ADD_FAILURE() << "no row " << order.toStdString() << " " << expected.toStdString();
        return 1;
    }
    // A double click on the deliveries row: the change of that instalment, active.
    frmGemQXPva* openInstalment(const char* order, const char* expected)
    {
        // An open list is kept. Tests that change the database between two calls depend on this:
        // the old list still shows the row they double-click.
        if (!deliveries)
            openDeliveries();
        DoubleClickCell(*deliveries->grdconsulta, rowOf(QString::fromLatin1(order), QString::fromLatin1(expected)),
                        0);
        settle();
        // A function that returns a value can't use ASSERT_TRUE, so the failure is only recorded
        // here and the null pointer goes back. Callers assert on it before they use the screen.
        auto* s = shownWindow<frmGemQXPva>();
        EXPECT_TRUE(s);
        if (s)
            activeOwned(s);
        // Activation gives the date box the focus, and that is when the instalment is read. The
        // events have to run before the return, because callers look at the message boxes and the
        // date at once.
        settle();
        return s;
    }
    frmGemQXPvFx* openRange()
    {
        // Reuses an open list, as openInstalment() does.
        if (!deliveries)
            openDeliveries();
        // The button is off when the list is empty, so this way in needs at least one listed
        // instalment. The test of the empty list builds the screen directly instead.
        EXPECT_TRUE(deliveries->cmdAntecipa->isEnabled());
        click(deliveries->cmdAntecipa);
        settle();
        auto* s = shownWindow<frmGemQXPvFx>();
        EXPECT_TRUE(s);
        if (s)
            activeOwned(s);
        return s;
    }

    static void settle()
    {
        // Several passes, because handling one event can post others, such as a close that enables
        // the list and makes it query again. The number is fixed: nothing here waits for a timer.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }
    // The range typed and checked field by field, then "&Alterar".
    void runRange(frmGemQXPvFx* s, const char* from, const char* to, const char* newDate)
    {
        // The order of the fields matters: the check of the end compares it with the start, and
        // "&Alterar" is enabled once the new date has passed. With a refused date the click would
        // meet a disabled button.
        typeAndEnter(s->txtInicial, QString::fromLatin1(from));
        typeAndEnter(s->txtFinal, QString::fromLatin1(to));
        typeAndEnter(s->txtNovaData, QString::fromLatin1(newDate));
        click(s->cmdCalcular);
        settle();
    }

    // Null until openDeliveries() runs, and the helpers take null to mean "not open yet". After
    // deleteOwned() it must be set back to null, or they would go on with a destroyed screen.
    frmGemQXPV* deliveries = nullptr;
};

// ---- the engine on its own -------------------------------------------------------

TEST_F(DeliveryDates, TypedDatesAreReadWithTheirCenturyOrRefused)
{
    // One typed text and both halves of the answer: the date in database form, or the refusal.
    struct Case {
        const char* typed;
        const char* yyyymmdd;  // empty: refused
        const char* message;
    };
    // The two-digit years fix the century on both sides of its border: 89 becomes 2089 and 90
    // becomes 1990. Eight digits keep the year as typed, so 12031989 stays in 1989. Four digits
    // are refused, as is 31/02, while 29/02/2028 passes because 2028 is a leap year.
    const Case cases[] = {
        {"", "", "blank"},       {"  ", "", "blank"},         {"310226", "", "invalid"},
        {"1203", "", "invalid"}, {"120326", "20260312", ""},  {"12031989", "19890312", ""},
        {"120389", "20890312", ""}, {"120390", "19900312", ""}, {"29022028", "20280229", ""},
    };
    for (const Case& c : cases) {
        // The caller supplies both messages, so the short words "blank" and "invalid" are enough
        // to show which refusal was chosen.
        const TypedDateCheck r = ReadTypedDate(QString::fromLatin1(c.typed), QStringLiteral("blank"),
                                               QStringLiteral("invalid"));
        // Date and message are checked together: a refusal must leave the date empty, and an
        // accepted date must leave the message empty.
        EXPECT_EQ(r.yyyymmdd, QString::fromLatin1(c.yyyymmdd)) << c.typed;
        EXPECT_EQ(r.notice.message(), QString::fromLatin1(c.message)) << c.typed;
    }
}

// Three checks with different borders around the same today, 10/03/2026: a single instalment's new
// date must lie after it, the end of a past range before it, and the new date of a range may fall
// on it.
TEST_F(DeliveryDates, TheDateChecksOfOneInstalmentAndOfARange)
{
    // One instalment: after today, and a production day.
    const std::pair<const char*, const char*> single[] = {
        {"", "A nova data deverá ser informada. Corrija e tente novamente."},
        {"32032026", "Data inválida. Corrija e tente novamente."},
        {"09032026", "Data fora do período. Corrija e tente novamente."},
        {"10032026", "Data fora do período. Corrija e tente novamente."},
        {"15032026", "Data improdutiva. Corrija e tente novamente."},  // a Sunday
        {"20032026", "Data improdutiva. Corrija e tente novamente."},  // the plant's holiday
        {"05012027", "Data improdutiva. Corrija e tente novamente."},  // beyond the calendar
        {"11032026", ""},
    };
    // Today is handed in as an argument. 10/03 is refused as out of the period and 11/03 is the
    // first date to pass. The messages are read as UTF-8 because of their accents; the typed
    // digits need no such care.
    for (const auto& [typed, message] : single)
        EXPECT_EQ(CheckNewExpectedDate(SessionDatabase(), QString::fromLatin1(typed), QStringLiteral("20260310")).notice.message(),
                  QString::fromUtf8(message))
            << typed;

    // The end of a past range.
    const std::tuple<const char*, const char*, const char*> ends[] = {
        {"20260301", "20260309", ""},
        {"20260309", "20260309", ""},
        {"20260305", "20260304", "Data final deverá ser maior ou igual a inicial. Verifique e corrija."},
        {"20260301", "20260310", "Data deverá ser menor a hoje. Verifique e corrija."},
        {"20260301", "20260311", "Data deverá ser menor a hoje. Verifique e corrija."},
    };
    // Both limits are tried at their edge: a range of one day, 09/03 to 09/03, passes, and so does
    // an end of yesterday, while 10/03 is already too late.
    for (const auto& [start, end, message] : ends)
        EXPECT_EQ(RangeEndRefusal(QString::fromLatin1(start), QString::fromLatin1(end), QStringLiteral("20260310"))
                      .message(),
                  QString::fromUtf8(message))
            << start << " " << end;

    // The new date of a range: today is taken.
    const std::pair<const char*, const char*> newDates[] = {
        {"20260309", "Data deverá ser maior ou igual a hoje. Corrija e tente novamente."},
        {"20260310", ""},
        {"20260314", "Data improdutiva. Corrija e tente novamente."},
        {"20260320", "Data improdutiva. Corrija e tente novamente."},
        {"20270105", "Data improdutiva. Corrija e tente novamente."},
        {"20260323", ""},
    };
    // Unlike the change of one instalment, 10/03 itself passes here. The weekend day 14/03 and the
    // holiday 20/03 are refused, and Monday 23/03 passes again.
    for (const auto& [date, message] : newDates)
        EXPECT_EQ(RangeNewDateRefusal(SessionDatabase(), QString::fromLatin1(date), QStringLiteral("20260310"))
                      .message(),
                  QString::fromUtf8(message))
            << date;
}

TEST_F(DeliveryDates, OnlyChangeableInstalmentsAreFound)
{
    db.exec(QStringLiteral("INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, "
                           "APEIT_COD_ITEM) VALUES ('01', 'MATRIZ  ', '0000000701', '003', 'SUMIU           ');"
                           "INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, "
                           "APEPC_PARCELA, APEPC_STATUS, APEPC_QTD_PEDIDA) VALUES ('01', 'MATRIZ  ', '0000000701', "
                           "'003', '001', 'L', 5)"));
    struct Case {
        const char* order;
        const char* item;
        const char* line;
        const char* instalment;
        const char* expected;  // empty: not changeable
    };
    // The last column is the stored expected date for an instalment that may be changed. The
    // refused cases cover the payment, the status, the item that must match the line, the item
    // register and the order itself.
    const Case cases[] = {
        {"701", "BOMBA", "001", "003", "20260325"},
        {"702", "BOMBA", "001", "005", "20260301"},  // status " " is admitted
        {"701", "ROLAM", "002", "001", "20260302"},
        {"702", "BOMBA", "001", "001", ""},  // paid in full
        {"702", "BOMBA", "001", "002", ""},  // cancelled, though admitted
        {"702", "BOMBA", "001", "003", ""},  // closed, though admitted
        {"702", "BOMBA", "001", "004", ""},  // not admitted for the virtual stock
        {"701", "ROLAM", "001", "003", ""},  // another item's line
        {"701", "SUMIU", "003", "001", ""},  // an item the register does not hold
        {"704", "BOMBA", "001", "001", ""},  // no such order
    };
    for (const Case& c : cases) {
        // The order is given short and widened to the ten digits of the key, so "701" looks for
        // 0000000701.
        const auto found =
            FindChangeableInstalment(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "),
                                     SalesOrderNumberField(QString::fromLatin1(c.order)), QString::fromLatin1(c.item),
                                     QString::fromLatin1(c.line), QString::fromLatin1(c.instalment));
        // Nothing found is turned into an empty text, which lets one comparison serve both kinds
        // of case.
        EXPECT_EQ(found ? found->expected : QString(), QString::fromLatin1(c.expected))
            << c.order << "/" << c.line << "/" << c.instalment;
    }
    // The outer blanks go and the quote becomes a blank, leaving "7 01"; six zeros in front make
    // up the ten characters.
    EXPECT_EQ(SalesOrderNumberField(QStringLiteral(" 7'01 ")), QStringLiteral("0000007 01"));
    // A number that is too long keeps its last ten characters: the leading 12 of 123456789012 is
    // dropped.
    EXPECT_EQ(SalesOrderNumberField(QStringLiteral("123456789012")), QStringLiteral("3456789012"));
}

TEST_F(DeliveryDates, ARangeMovesEachListedOrderOnceWhateverTheLinesItem)
{
    // No screen is opened here, so the test takes its own picture of the dates before the first
    // run.
    unchanged = expectedDates();
    // 701 is listed on three rows; 703 is not listed at all.
    const RangeChange r = ChangeExpectedDatesInRange(
        SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "),
        {QStringLiteral("0000000702"), QStringLiteral("0000000701"), QStringLiteral("0000000701"),
         QStringLiteral("0000000701"), QStringLiteral("0000000702")},
        QStringLiteral("20260301"), QStringLiteral("20260309"), QStringLiteral("20260310"));
    EXPECT_TRUE(r.notice.isEmpty());
    // Instalments are counted, not orders: two of 701 and one of 702 make three.
    EXPECT_EQ(r.moved, 3);
    EXPECT_EQ(expectedDates(), withMoved(unchanged, {"701/001/001", "701/002/001", "702/001/005"}, "20260310"));
    // Only the expected date changed.
    EXPECT_EQ(ServerNeutral::Joined(QStringLiteral("SELECT APEPC_DATA_CONTR, APEPC_STATUS, APEPC_QTD_PEDIDA, "
                                                   "APEPC_QTD_ENTREGUE, APEPC_QTD_PAGA FROM VNDAPEPC WHERE "
                                                   "APEPC_PEDIDO = '0000000701' AND APEPC_LINHA = '002'"),
                                    QStringLiteral(","), QStringLiteral(" ")),
              QStringLiteral("20260302 L 25 5 5"));

    // Many listed orders go in a few statements and still each move.
    QStringList many;
    // Numbers 1000 to 2199 are written with ten digits, which with 703 makes 1201 orders. Nearly
    // all of them don't exist and must simply match nothing.
    for (int n = 1000; n < 2200; ++n)
        many << QStringLiteral("%1").arg(n, 10, 10, QLatin1Char('0'));
    many << QStringLiteral("0000000703");
    // Order 2150 stands far down the list and 703 at its very end, so a run that handled just the
    // first part of the list would miss both.
    db.exec(QStringLiteral("INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, "
                           "APEIT_COD_ITEM) VALUES ('01', 'MATRIZ  ', '0000002150', '001', 'BOMBA           ');"
                           "INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO) VALUES ('01', "
                           "'MATRIZ  ', '0000002150')"));
    instalments({"2150|001|001|L|20260302|20260302|5|0|0"});
    const RangeChange more =
        ChangeExpectedDatesInRange(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), many,
                                   QStringLiteral("20260301"), QStringLiteral("20260309"), QStringLiteral("20260311"));
    // One instalment each of 703 and 2150. Order 703, untouched by the first run, moves now
    // because it is in the list this time.
    EXPECT_EQ(more.moved, 2);
    EXPECT_EQ(db.rows(QStringLiteral("SELECT APEPC_DATA_PREV FROM VNDAPEPC WHERE APEPC_PEDIDO IN "
                                     "('0000000703', '0000002150') ORDER BY APEPC_PEDIDO")),
              (QStringList{QStringLiteral("20260311"), QStringLiteral("20260311")}));
}

TEST_F(DeliveryDates, ARefusedOrLockedWriteIsToldAndTheRunGoesOnWhileTheOneInstalmentsEndsTheProgram)
{
    unchanged = expectedDates();
    const QString refusal =
        db.refuseWrites(QStringLiteral("UPDATE"), QStringLiteral("VNDAPEPC"), QStringLiteral("recusado"),
                        QStringLiteral("OLD.APEPC_PEDIDO = '0000000701' AND OLD.APEPC_LINHA = '001'"));
    const RangeChange r =
        ChangeExpectedDatesInRange(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "),
                                   {QStringLiteral("0000000701"), QStringLiteral("0000000702")},
                                   QStringLiteral("20260301"), QStringLiteral("20260309"), QStringLiteral("20260310"));
    // Asserted, not just expected, because the next check reads the first box.
    ASSERT_EQ(r.notice.boxes.size(), 1);
    EXPECT_TRUE(
        r.notice.boxes[0].text.startsWith(QStringLiteral("Pedido de Vendas 0000000701 não pôde ser alterado")))
        << r.notice.boxes[0].text.toStdString();
    // This is the difference from the single change below: in a range a refused write gives a
    // warning that names the order, and the program stays open.
    EXPECT_FALSE(r.notice.closeMainWindow);
    // Three instalments fall in the range and one is refused, which leaves two.
    EXPECT_EQ(r.moved, 2);
    EXPECT_EQ(expectedDates(), withMoved(unchanged, {"701/002/001", "702/001/005"}, "20260310"));

    // The one instalment of its own screen, refused the same way: no warning but the
    // error box and the end, nothing written.
    const QString moved = expectedDates();
    // Aimed at 701/001/001, which the trigger still refuses. The item code is passed without
    // padding and matches nevertheless.
    const ExpectedDateWrite one =
        WriteExpectedDate(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), QStringLiteral("0000000701"),
                          QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("BOMBA"),
                          QStringLiteral("20260312"));
    ASSERT_EQ(one.notice.boxes.size(), 1);
    EXPECT_TRUE(one.notice.boxes[0].text.startsWith(QStringLiteral("Error #"))) << one.notice.boxes[0].text.toStdString();
    EXPECT_TRUE(one.notice.boxes[0].text.contains(QStringLiteral("recusado")));
    // For the single change a database error ends the program, so the caller must act on this flag
    // as well as show the box.
    EXPECT_TRUE(one.notice.closeMainWindow);
    EXPECT_FALSE(one.written);
    EXPECT_EQ(expectedDates(), moved);
    // The failed write must not leave its transaction open, or the writes that follow would run
    // inside it.
    EXPECT_FALSE(SessionDatabase().inTransaction());

    // Another user's write holds the table: each instalment gets the lock message and
    // none moves; the run ends normally.
    db.dropTrigger(refusal, QStringLiteral("VNDAPEPC"));
    const QString before = expectedDates();
    {
        // The other user's lock lasts as long as this object, so the braces decide when the table
        // is free again.
        OtherUser other(db);
        const RangeChange locked = ChangeExpectedDatesInRange(
            SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), {QStringLiteral("0000000701")},
            QStringLiteral("20260301"), QStringLiteral("20260309"), QStringLiteral("20260311"));
        EXPECT_EQ(locked.moved, 0);
        // A lock is treated as something that passes: it is told to the user, but the program
        // isn't ended as it is for a refused single write.
        EXPECT_FALSE(locked.notice.closeMainWindow);
        ASSERT_EQ(locked.notice.boxes.size(), 1);
        EXPECT_EQ(locked.notice.boxes[0].text, kLock);
    }
    // Read after the block, when the other user is gone.
    EXPECT_EQ(expectedDates(), before);
}

// ---- one instalment ----------------------------------------------------------------

TEST_F(DeliveryDates, OneInstalmentShowsItsDateRefusesTodayAndSundayThenMovesAndTheListFollows)
{
    frmGemQXPva* s = openInstalment("0000000701", "25/03/2026");
    ASSERT_TRUE(s);
    // The list is disabled while the change is open, so no second instalment can be opened from
    // it.
    EXPECT_FALSE(deliveries->isEnabled());
    EXPECT_TRUE(s->windowTitle().startsWith(
        QStringLiteral("Altera data de prevista de entrega em Pedido de Vendas - ANA (Metalúrgica Hor)")));
    EXPECT_EQ(s->txtProduto->text(), QStringLiteral("BOMBA           "));
    EXPECT_EQ(s->lblDescricaoProduto->text().trimmed(), QStringLiteral("Bomba centrífuga"));
    EXPECT_EQ(s->txtPedido->text(), QStringLiteral("0000000701"));
    EXPECT_EQ(s->txtLinha->text(), QStringLiteral("001"));
    EXPECT_EQ(s->txtParcela->text(), QStringLiteral("003"));
    // The focus has to be in the date box by now, because its arrival there is what fetches the
    // stored date.
    EXPECT_EQ(s->focusWidget(), s->txtDataInicio);
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("25/03/2026"));
    EXPECT_TRUE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(boxes.count(), 0);

    const std::pair<const char*, const char*> refused[] = {
        {"10032026", "Data fora do período. Corrija e tente novamente."},
        {"15032026", "Data improdutiva. Corrija e tente novamente."},
    };
    for (const auto& [typed, message] : refused) {
        // The boxes add up over the test, so they are emptied before each try to count that try
        // alone.
        boxes.clear();
        typeAndEnter(s->txtDataInicio, QString::fromLatin1(typed));
        EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8(message)}) << typed;
        EXPECT_EQ(s->focusWidget(), s->txtDataInicio) << typed;
    }
    // Back in the box after a refusal, it shows the stored date again.
    QTest::keyClick(s->txtDataInicio, Qt::Key_Tab);
    // Leaving the box and coming back is the point here: the focus arriving a second time, after a
    // refusal, reads the stored date again.
    EXPECT_EQ(s->focusWidget(), s->cmdAlterar);
    QTest::keyClick(s->cmdAlterar, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    EXPECT_EQ(s->focusWidget(), s->txtDataInicio);
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("25/03/2026"));

    // The other columns are joined into one text, so a single comparison before and after the save
    // shows that the date alone was written.
    const QString otherColumns = QStringLiteral(
        "SELECT APEPC_STATUS || APEPC_DATA_CONTR || APEPC_QTD_PEDIDA || APEPC_QTD_ENTREGUE || APEPC_QTD_PAGA "
        "FROM VNDAPEPC WHERE APEPC_PEDIDO = '0000000701' AND APEPC_LINHA = '001' AND APEPC_PARCELA = '003'");
    const QString before = db.scalar(otherColumns);
    boxes.clear();
    // Six digits are enough: the box completes the century itself and shows 23/03/2026. A date
    // that passes sends the focus on to "&Alterar"; a refused one keeps it in the box.
    typeAndEnter(s->txtDataInicio, QStringLiteral("230326"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("23/03/2026"));
    EXPECT_EQ(s->focusWidget(), s->cmdAlterar);
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(expectedDates(), withMoved(unchanged, {"701/001/003"}, "20260323"));
    EXPECT_EQ(db.scalar(otherColumns), before);
    // A save can't be repeated by a second click: the button goes off and the focus returns to the
    // date.
    EXPECT_FALSE(s->cmdAlterar->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->txtDataInicio);

    // "&Voltar": the deliveries are enabled again and list the new date.
    click(s->cmdFim);
    settle();
    EXPECT_TRUE(deliveries->isEnabled());
    // Looked up in the last row, where the instalment with the latest date is expected once the
    // list has been read again.
    EXPECT_EQ(deliveries->grdconsulta->textMatrix(deliveries->grdconsulta->rows() - 1, 1),
              QStringLiteral("23/03/2026"));
    EXPECT_EQ(ends, 0);
}

TEST_F(DeliveryDates, AnInstalmentNoLongerChangeableIsRefusedWhenTheDateBoxGetsTheFocus)
{
    openDeliveries();
    // What changed after the list was read.
    const std::pair<const char*, const char*> changes[] = {
        {"paid in full", "APEPC_QTD_PAGA = APEPC_QTD_PEDIDA"},
        {"cancelled", "APEPC_STATUS = 'C'"},
        {"closed", "APEPC_STATUS = 'E'"},
        {"status not admitted", "APEPC_STATUS = 'S'"},
    };
    for (const auto& [what, set] : changes) {
        // The list isn't told of this update and still shows 05/03/2026, so the row is found and
        // the instalment screen has to discover the change by itself.
        db.exec(QStringLiteral("UPDATE VNDAPEPC SET %1 WHERE APEPC_PEDIDO = '0000000701' AND APEPC_LINHA = '001' "
                               "AND APEPC_PARCELA = '001'")
                    .arg(QString::fromLatin1(set)));
        boxes.clear();
        frmGemQXPva* s = openInstalment("0000000701", "05/03/2026");
        ASSERT_TRUE(s) << what;
        EXPECT_EQ(boxes.texts(), QStringList{kNotChangeable}) << what;
        EXPECT_FALSE(s->cmdAlterar->isEnabled()) << what;
        // The refusal also keeps the stored date out of the box, so nothing suggests that it could
        // be edited.
        EXPECT_TRUE(s->txtDataInicio->clipText().isEmpty()) << what;
        // Put back before the list queries again as the screen closes.
        db.exec(QStringLiteral("UPDATE VNDAPEPC SET APEPC_QTD_PAGA = 0, APEPC_STATUS = 'L' WHERE APEPC_PEDIDO = "
                               "'0000000701' AND APEPC_LINHA = '001' AND APEPC_PARCELA = '001'"));
        // Closing makes the list query again and enables it, which the next turn needs for its
        // double click.
        click(s->cmdFim);
        settle();
        EXPECT_TRUE(deliveries->isEnabled()) << what;
    }
    EXPECT_EQ(expectedDates(), unchanged);
}

// A refused date, then a good one: the lock message leaves the good one in the box.
TEST_F(DeliveryDates, AfterARefusedDateAndTheLockMessageTheBoxKeepsWhatWasTyped)
{
    // The earlier refusal matters: it makes the box read the stored date when the focus comes
    // back. The lock message also sends the focus back, and the date typed since then must survive
    // that.
    frmGemQXPva* s = openInstalment("0000000702", "01/03/2026");
    ASSERT_TRUE(s);
    typeAndEnter(s->txtDataInicio, QStringLiteral("15032026"));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Data improdutiva. Corrija e tente novamente.")});
    typeAndEnter(s->txtDataInicio, QStringLiteral("11032026"));
    EXPECT_EQ(s->focusWidget(), s->cmdAlterar);
    boxes.clear();
    {
        OtherUser other(db);
        click(s->cmdAlterar);
        // Checked while the lock is still held; the table itself is read after the block.
        EXPECT_EQ(boxes.texts(), QStringList{kLock});
    }
    EXPECT_EQ(expectedDates(), unchanged);
    EXPECT_EQ(s->focusWidget(), s->txtDataInicio);
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("11/03/2026"));
    // Saved once the other user is done, as typed.
    boxes.clear();
    // Nothing is typed again before this click, so the save proves that 11/03 was still held as
    // the date and not merely displayed.
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(expectedDates(), withMoved(unchanged, {"702/001/005"}, "20260311"));
}

TEST_F(DeliveryDates, AChangeThatFindsTheInstalmentGoneOrLockedWritesNothing)
{
    frmGemQXPva* s = openInstalment("0000000702", "01/03/2026");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("01/03/2026"));
    typeAndEnter(s->txtDataInicio, QStringLiteral("11032026"));

    // Another user holds the table: the lock message, the screen stays as typed.
    {
        OtherUser other(db);
        boxes.clear();
        // The save must give up with the message while the table is held, and neither close the
        // screen nor put the stored date back.
        click(s->cmdAlterar);
        EXPECT_EQ(boxes.texts(), QStringList{kLock});
    }
    EXPECT_EQ(expectedDates(), unchanged);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("11/03/2026"));
    EXPECT_TRUE(s->cmdLimpar->isEnabled());

    // "&Limpar" reads the instalment again and shows its stored date.
    click(s->cmdLimpar);
    // This tells the two ways apart: the lock message keeps the typed 11/03, whereas "&Limpar"
    // drops it for the stored 01/03.
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("01/03/2026"));
    EXPECT_TRUE(s->cmdAlterar->isEnabled());

    // Cancelled meanwhile: the save's own check refuses it.
    typeAndEnter(s->txtDataInicio, QStringLiteral("11032026"));
    // Done after the date was accepted, so the button is on and the save has to look at the
    // instalment again for itself.
    db.exec(QStringLiteral("UPDATE VNDAPEPC SET APEPC_STATUS = 'C' WHERE APEPC_PEDIDO = '0000000702' AND "
                           "APEPC_PARCELA = '005'"));
    boxes.clear();
    click(s->cmdAlterar);
    EXPECT_EQ(boxes.texts(), QStringList{kNotChangeable});
    EXPECT_EQ(expectedDates(), unchanged);
    EXPECT_EQ(ends, 0);
}

// The ERP cancels the instalment after the save's own check passed, before its write:
// the write is of a changeable instalment only, so the date stays and the screen says
// the instalment can no longer be changed. A range's run passes over the instalments so
// changed and moves the others.
TEST_F(DeliveryDates, AnInstalmentCancelledBetweenTheCheckAndTheWriteKeepsItsDate)
{
    frmGemQXPva* s = openInstalment("0000000702", "01/03/2026");
    ASSERT_TRUE(s);
    typeAndEnter(s->txtDataInicio, QStringLiteral("11032026"));
    // A second connection to the same database, which plays the ERP and changes rows behind the
    // screen's back.
    SecondCopy erp(db);
    const QString cancel = QStringLiteral("UPDATE VNDAPEPC SET APEPC_STATUS = 'C' WHERE APEPC_PEDIDO = '%1' AND "
                                          "APEPC_LINHA = '%2' AND APEPC_PARCELA = '%3'");
    // A successful run of the ERP's statement returns an empty text. Starting from a different
    // text shows up an action that never took place.
    QString erpTold = QStringLiteral("(never acted)");
    boxes.clear();
    {
        // The action is tied to the BEGIN of the save's transaction. The save's own check is over
        // by then and its UPDATE is still to come, so the cancellation falls exactly between the
        // two.
        InTheGap gap(QStringLiteral("BEGIN"),
                     [&] { erpTold = erp.run(cancel.arg(QStringLiteral("0000000702"), QStringLiteral("001"),
                                                        QStringLiteral("005"))); });
        click(s->cmdAlterar);
        // Without this the test could pass although no cancellation ever came in between.
        EXPECT_TRUE(gap.happened());
    }
    EXPECT_EQ(erpTold, QString());
    EXPECT_EQ(boxes.texts(), QStringList{kNotChangeable});
    // The instalment is now cancelled but keeps 01/03, so the UPDATE itself must test the status
    // and not rely on the earlier check.
    EXPECT_EQ(expectedDates(), unchanged);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(ends, 0);

    const QString before = expectedDates();
    // Declared outside the block, so the result can be checked after the hook on BEGIN is gone.
    RangeChange r;
    {
        // This time 701/001/001 is cancelled as the run begins to write, after its instalments
        // were chosen.
        InTheGap gap(QStringLiteral("BEGIN"),
                     [&] { erpTold = erp.run(cancel.arg(QStringLiteral("0000000701"), QStringLiteral("001"),
                                                        QStringLiteral("001"))); });
        r = ChangeExpectedDatesInRange(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "),
                                       {QStringLiteral("0000000701"), QStringLiteral("0000000702")},
                                       QStringLiteral("20260301"), QStringLiteral("20260309"),
                                       QStringLiteral("20260310"));
        EXPECT_TRUE(gap.happened());
    }
    EXPECT_EQ(erpTold, QString());
    // A range passes over such an instalment silently, whereas the single change tells the user.
    EXPECT_TRUE(r.notice.isEmpty());
    // Of the three instalments that would move, 702/001/005 was cancelled in the first half and
    // 701/001/001 just now, which leaves 701/002/001.
    EXPECT_EQ(r.moved, 1);
    EXPECT_EQ(expectedDates(), withMoved(before, {"701/002/001"}, "20260310"));
}

TEST_F(DeliveryDates, WithoutAnItemTheInstalmentScreenRefusesEverySave)
{
    openDeliveries();
    // The instalment screen takes its item, order, line and instalment from these fields of the
    // list. Filling them by hand gives it a blank item, which a double click on a row would not.
    deliveries->PChaveRel->setText(QStringLiteral("   "));
    deliveries->TChaveRel->setText(QStringLiteral("0000000701"));
    deliveries->xLinha->setText(QStringLiteral("001"));
    deliveries->xParcela->setText(QStringLiteral("003"));
    frmGemQXPva* s = showOwned(MakeDeliveryDateChange(deliveries));
    EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("Código de Item inválido. Não pode estar em branco")});
    EXPECT_TRUE(s->lblDescricaoProduto->text().isEmpty());
    // With nothing that can be saved, the focus goes to the way out instead of the date box.
    EXPECT_EQ(s->focusWidget(), s->cmdFim);
    EXPECT_FALSE(s->cmdAlterar->isEnabled());

    // A save asked for anyway fails without a further message.
    boxes.clear();
    s->txtDataInicio->setText(QStringLiteral("11032026"));
    // Called directly, past the disabled button, to show that the save refuses on its own and
    // doesn't depend on the button's state.
    s->alterar();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(expectedDates(), unchanged);
    EXPECT_TRUE(s->cmdFim->isEnabled());
}

TEST_F(DeliveryDates, FTwoOpensTheCalendarOnTheDateBox)
{
    frmGemQXPva* s = openInstalment("0000000701", "25/03/2026");
    ASSERT_TRUE(s);
    bool opened = false;
    // Set up before the key is pressed, so that the calendar is answered as soon as it appears.
    WhenShown<frmCalendar>([&](frmCalendar& calendar) {
        opened = true;
        // Closed without a choice, so the date in the box must stay as it was.
        calendar.reject();
    });
    QTest::keyClick(s->txtDataInicio, Qt::Key_F2);
    settle();
    EXPECT_TRUE(opened);
    EXPECT_EQ(s->txtDataInicio->text(), QStringLiteral("25/03/2026"));
    // Esc is none of these screens' keys.
    QTest::keyClick(s->txtDataInicio, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(s->isVisible());
}

// ---- a range -----------------------------------------------------------------------

TEST_F(DeliveryDates, TheRangeChecksTellWhatIsWrongFieldByField)
{
    frmGemQXPvFx* s = openRange();
    ASSERT_TRUE(s);
    EXPECT_FALSE(deliveries->isEnabled());
    EXPECT_TRUE(s->windowTitle().startsWith(QStringLiteral("Alteração de Datas de previsão de PV por Faixa - ANA")));
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
    // Stays off until the new date has passed its check at the end of the cases below.
    EXPECT_FALSE(s->cmdCalcular->isEnabled());

    struct Case {
        const char* field;  // i(nitial), f(inal), n(ew)
        const char* typed;
        const char* message;  // empty: passes
    };
    // The cases build on each other, all on one screen, so their order can't be changed freely.
    // The end 04/03 is refused because the start 05/03 was accepted before it, and the blank start
    // of the second case is still there when the end is tried in the third.
    const Case cases[] = {
        {"i", "310226", "Data Inválida. Verifique e corrija."},
        {"i", "", "A data de previsão dos PVs inicial deverá ser informada. Verifique e corrija."},
        // A valid end under a blank start: the start's message alone.
        {"f", "090326", "A data de previsão dos PVs inicial deverá ser informada. Verifique e corrija."},
        {"i", "050326", ""},
        {"f", "", "A data de previsão dos PVs final deverá ser informada. Verifique e corrija."},
        {"f", "320326", "Data final inválida. Verifique e corrija."},
        {"f", "040326", "Data final deverá ser maior ou igual a inicial. Verifique e corrija."},
        {"f", "10032026", "Data deverá ser menor a hoje. Verifique e corrija."},
        {"f", "09032026", ""},
        {"n", "", "A nova data de previsão deverá ser informada. Corrija e tente novamente."},
        {"n", "99", "Data inválida. Corrija e tente novamente."},
        {"n", "09032026", "Data deverá ser maior ou igual a hoje. Corrija e tente novamente."},
        {"n", "14032026", "Data improdutiva. Corrija e tente novamente."},
        {"n", "10032026", ""},
    };
    for (const Case& c : cases) {
        MaskEdBox* field = c.field[0] == 'i' ? s->txtInicial : c.field[0] == 'f' ? s->txtFinal : s->txtNovaData;
        boxes.clear();
        typeAndEnter(field, QString::fromLatin1(c.typed));
        const QString message = QString::fromUtf8(c.message);
        // An empty message stands for no box at all, not for a box without text.
        EXPECT_EQ(boxes.texts(), message.isEmpty() ? QStringList() : QStringList{message}) << c.field << c.typed;
        // A refusal leaves the focus in the refused field: the start's, when the end's
        // check found the start blank.
        if (!message.isEmpty()) {
            // The one case where the focus moves to another field: the check of the end finds no
            // start and sends the user back there.
            const bool startRefused = c.field[0] == 'f' && message.contains(u"inicial deverá ser informada");
            EXPECT_EQ(s->focusWidget(), startRefused ? s->txtInicial : field) << c.field << c.typed;
        }
    }
    // Typed as 050326 and shown with the full year, as on the instalment screen.
    EXPECT_EQ(s->txtInicial->text(), QStringLiteral("05/03/2026"));
    EXPECT_EQ(s->txtFinal->text(), QStringLiteral("09/03/2026"));
    EXPECT_EQ(s->txtNovaData->text(), QStringLiteral("10/03/2026"));
    EXPECT_TRUE(s->cmdCalcular->isEnabled());
    // The accepted new date, the last case, has enabled the button and handed it the focus.
    EXPECT_EQ(s->focusWidget(), s->cmdCalcular);

    // "&Limpar" empties the three dates and takes "&Alterar" away.
    click(s->cmdLimpar);
    EXPECT_TRUE(s->txtInicial->clipText().isEmpty());
    EXPECT_TRUE(s->txtFinal->clipText().isEmpty());
    EXPECT_TRUE(s->txtNovaData->clipText().isEmpty());
    EXPECT_FALSE(s->cmdCalcular->isEnabled());
    EXPECT_EQ(s->focusWidget(), s->txtInicial);
    EXPECT_EQ(expectedDates(), unchanged);
}

TEST_F(DeliveryDates, ARangeMovesTheListedOrdersInstalmentsAndTheListShowsThem)
{
    frmGemQXPvFx* s = openRange();
    ASSERT_TRUE(s);
    // The listed orders come from the open deliveries, so besides the three dates nothing is
    // entered.
    runRange(s, "01032026", "09032026", "10032026");
    EXPECT_EQ(boxes.count(), 0);
    // Another item's line of 701 moves; 701/001/002 (contractual 15/03), the paid, the
    // cancelled, the closed and the unadmitted instalments stay, and so does 703.
    EXPECT_EQ(expectedDates(), withMoved(unchanged, {"701/001/001", "701/002/001", "702/001/005"}, "20260310"));
    // Off again after the run, so the same range isn't written twice by a second click.
    EXPECT_FALSE(s->cmdCalcular->isEnabled());
    EXPECT_TRUE(s->lblComentario->text().isEmpty());
    EXPECT_TRUE(s->cmdFim->isEnabled());

    click(s->cmdFim);
    settle();
    EXPECT_TRUE(deliveries->isEnabled());
    // Rows 1 and 2 still show dates between 01/03 and 09/03, so an expected date inside the range
    // isn't enough for an instalment to move. The first moved one follows with 10/03.
    EXPECT_EQ(deliveries->grdconsulta->textMatrix(1, 1), QStringLiteral("06/03/2026"));
    EXPECT_EQ(deliveries->grdconsulta->textMatrix(2, 1), QStringLiteral("09/03/2026"));
    EXPECT_EQ(deliveries->grdconsulta->textMatrix(3, 1), QStringLiteral("10/03/2026"));
    EXPECT_EQ(ends, 0);
}

TEST_F(DeliveryDates, ARangeOverAnEmptyListWritesNothingAndARefusalNamesTheOrder)
{
    // With the ESTQV entries renamed no status is admitted, and the list comes up empty although
    // the instalments are all still there.
    db.exec(QStringLiteral("UPDATE PermStatusQX SET FUNCAO = 'CONSP' WHERE FUNCAO = 'ESTQV'"));
    frmGemQXPvFx* s = nullptr;
    openDeliveries();
    EXPECT_EQ(deliveries->grdconsulta->textMatrix(1, 0), QStringLiteral("Sem movimento"));
    // The button stays off on an empty list; the screen, opened all the same, finds
    // nothing to move.
    EXPECT_FALSE(deliveries->cmdAntecipa->isEnabled());
    s = showOwned(MakeDeliveryRangeChange(deliveries));
    // The empty grid still has a row, the one that says "Sem movimento". That text must not be
    // taken for an order number.
    EXPECT_TRUE(s->listedOrders().isEmpty());
    runRange(s, "01032026", "09032026", "10032026");
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(expectedDates(), unchanged);
    s->close();
    deleteOwned();
    // deleteOwned() has destroyed the list; the null makes openRange() open a new one, which reads
    // the statuses restored below.
    deliveries = nullptr;

    // A write the database refuses: the warning names the order, the others move.
    db.exec(QStringLiteral("UPDATE PermStatusQX SET FUNCAO = 'ESTQV' WHERE FUNCAO = 'CONSP'"));
    // Here the whole order 702 is refused, not one line as in the engine's test, so both moved
    // instalments belong to 701.
    db.refuseWrites(QStringLiteral("UPDATE"), QStringLiteral("VNDAPEPC"), QStringLiteral("recusado"),
                    QStringLiteral("OLD.APEPC_PEDIDO = '0000000702'"));
    s = openRange();
    ASSERT_TRUE(s);
    boxes.clear();
    runRange(s, "01032026", "09032026", "10032026");
    // Order 702 has a single instalment in the range, hence one warning.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.texts()[0].startsWith(QStringLiteral("Pedido de Vendas 0000000702 não pôde ser alterado")));
    EXPECT_EQ(expectedDates(), withMoved(unchanged, {"701/001/001", "701/002/001"}, "20260310"));
    EXPECT_EQ(ends, 0);
}

}  // namespace

namespace {

TEST_F(DeliveryDates, BothScreensShowTheirTextsWhole)
{
    frmGemQXPva* one = openInstalment("0000000701", "25/03/2026");
    ASSERT_TRUE(one);
    QList<CutText> cut = FindCutTexts(one, QSize(1280, 1024));
    EXPECT_TRUE(cut.isEmpty()) << DescribeCutTexts(QStringLiteral("frmGemQXPva"), cut).toStdString();
    // The first screen has to be closed before the range can be opened: while it is up, the list
    // and its buttons are disabled.
    click(one->cmdFim);
    settle();

    frmGemQXPvFx* range = openRange();
    ASSERT_TRUE(range);
    cut = FindCutTexts(range, QSize(1280, 1024));
    EXPECT_TRUE(cut.isEmpty()) << DescribeCutTexts(QStringLiteral("frmGemQXPvFx"), cut).toStdString();
}

}  // namespace
