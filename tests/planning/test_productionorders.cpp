// The start-date change of one production order on a small plant: the order's own
// rows, its dependants through the planning events and through its generation run,
// and what a dependant that cannot move leaves behind.
#include "planning/ProductionOrders.h"

#include "PlanningFixture.h"

#include <optional>

namespace {

// Tests start from the seven orders stored by SetUp, move order 100 through change() and compare
// what dates() reads back. The default new start of 30/03 against the stored 23/03 makes a span of
// 7 days, and that figure lies behind the dependants' expected dates. Altering a start, an item's
// cycle or the event tree in SetUp therefore alters the expected strings of several tests.
class StartDateChange : public PlanningFixture {
protected:
    void SetUp() override
    {
        // Overriding SetUp replaces the base one, so it has to be called here, and before anything
        // below uses the database.
        PlanningFixture::SetUp();
        calendar2026();
        // Today lies before the starts of the open orders that have one, the earliest being 13/03,
        // so the old and the new dates are all still to come.
        serverToday(QDate(2026, 3, 10));
        // Just A and B get a cycle. The items without a row here end up with a need date equal to
        // their start, as C, F and G show in the expected strings.
        db.exec(QStringLiteral("INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB) "
                               "VALUES ('01', 'MATRIZ  ', 'ITEM-A          ', 3), ('01', 'MATRIZ  ', "
                               "'ITEM-B          ', 2)"));
        // Order 100 of ITEM-A started a run of B (19/03), C (13/03), D (closed), E (no
        // start) and F (16/03); B is also tied to it through the events, as is G of
        // another run.
        order("0000000100", "ITEM-A", "20260323");
        // The 19/03 start plus the span of 7 gives 26/03, a working day, so B's move needs no
        // correction by the calendar.
        order("0000000101", "ITEM-B", "20260319");
        order("0000000102", "ITEM-C", "20260313");
        // The fourth argument is the closing date. Any date other than the zeros closes the order,
        // which is what keeps D from moving.
        order("0000000103", "ITEM-D", "20260318", "20260301");
        order("0000000104", "ITEM-E", "00000000");
        order("0000000105", "ITEM-F", "20260316");
        order("0000000106", "ITEM-G", "20260317");
        // Order 106 is left out of the run, so the events are its one tie to order 100. The loop
        // has to follow the order() calls, because member() copies from the rows they store.
        for (const char* op : {"0000000100", "0000000101", "0000000102", "0000000103", "0000000104", "0000000105"})
            member(op);
        // E1 is the top event, with a blank superior, and belongs to order 100. E2 and E3 name E1
        // as their superior, and the second table ties them to orders 101 and 106. A dependant is
        // thus reached from order to event, from that event to those below it, and from these back
        // to their orders.
        db.exec(QStringLiteral(
            "INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_P_SUPERIOR, AEVEN_COD_ITEM) "
            "VALUES ('01', 'MATRIZ  ', 'E1        ', '          ', 'ITEM-A          '),"
            " ('01', 'MATRIZ  ', 'E2        ', 'E1        ', 'ITEM-B          '),"
            " ('01', 'MATRIZ  ', 'E3        ', 'E1        ', 'ITEM-G          ');"
            "INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, AEVOR_NUM_EVENTO) "
            "VALUES ('01', 'MATRIZ  ', 'OP', '0000000100', 'E1        '),"
            " ('01', 'MATRIZ  ', 'OP', '0000000101', 'E2        '),"
            " ('01', 'MATRIZ  ', 'OP', '0000000106', 'E3        ')"));
    }

    // Start and need date are stored equal, so a need date that differs from the start after a
    // change was worked out by the change. The default closing date of zeros leaves the order
    // open.
    void order(const QString& number, const QString& item, const QString& start,
               const QString& closed = QStringLiteral("00000000"))
    {
        // Operation 020 gets a limit of zeros while 010 gets the start. This lets the tests see
        // that a limit in use moves with the order and an unset one stays at zeros. The item is
        // padded to 16 characters, the width in which the other tables store it.
        db.exec(QStringLiteral("INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, "
                               "AOPSF_DATA_INI, AOPSF_DATA_NEC, AOPSF_DATA_ENC) VALUES ('01', 'MATRIZ  ', '%1', '%2', "
                               "'%3', '%3', '%4');"
                               "INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, "
                               "AOPFO_PRIO_SCT, AOPFO_DATA_INI) VALUES ('01', 'MATRIZ  ', '%1', '010', '00', '%3'),"
                               " ('01', 'MATRIZ  ', '%1', '020', '00', '%3');"
                               "INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE) "
                               "VALUES ('01', 'MATRIZ  ', '%1', '010', '00', '%3'),"
                               " ('01', 'MATRIZ  ', '%1', '020', '00', '00000000')")
                    .arg(number, item.leftJustified(16, u' '), start, closed));
    }
    // The item is taken from the order's own row by the SELECT. A number without an order inserts
    // no row and raises no error, so the order has to exist first.
    void member(const QString& number)
    {
        db.exec(QStringLiteral("INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, OPORIGEM, OP, "
                               "STATUS, DATAATUAL, CODIGOMATRICULA) SELECT '01', 'MATRIZ  ', 'ITEM-A          ', "
                               "AOPSF_COD_ITEM, '0000000100', AOPSF_NUM_OP, '2', '20260301', 'ANA            ' "
                               "FROM CPRAOPSF WHERE AOPSF_NUM_OP = '%1'")
                    .arg(number));
    }

    // "start need|operation starts|limits" of an order.
    QString dates(const QString& number)
    {
        // The three parts are joined with a bar, giving for order 101 at the outset "20260319
        // 20260319|20260319 20260319|20260319 00000000". Both operation queries sort by operation,
        // so 010 comes before 020 in each part.
        return QStringList{db.rows(QStringLiteral("SELECT AOPSF_DATA_INI, AOPSF_DATA_NEC FROM CPRAOPSF WHERE "
                                                  "AOPSF_NUM_OP = '%1'")
                                       .arg(number),
                                   QStringLiteral(" "))
                               .join(u' '),
                           db.rows(QStringLiteral("SELECT AOPFO_DATA_INI FROM CPRAOPFO WHERE AOPFO_NUM_OP = '%1' "
                                                  "ORDER BY AOPFO_OPERACAO")
                                       .arg(number))
                               .join(u' '),
                           db.rows(QStringLiteral("SELECT DATALIMITE FROM INFOOPFO WHERE OP = '%1' ORDER BY OPERACAO")
                                       .arg(number))
                               .join(u' ')}
            .join(u'|');
    }

    // Calls the change without a guard argument, which is the case of a single order on its own
    // screen. Item and unit are passed with their trailing blanks, as they are stored.
    Notice change(const QString& start = QStringLiteral("20260330"))
    {
        return ChangeOrderStartDate(SessionDatabase(), QStringLiteral("0000000100"), QStringLiteral("ITEM-A          "),
                                    start, CompanyCode, QStringLiteral("MATRIZ  "));
    }
};

TEST_F(StartDateChange, TheOrderAndEachOfItsDependantsMoveOnceByTheSpan)
{
    // The condition limits the refusal to the operations of order 105, so its header can be
    // written before the refusal comes. That is what puts the undoing of a half-moved dependant to
    // the test.
    db.refuseWrites(QStringLiteral("UPDATE"), QStringLiteral("CPRAOPFO"), QStringLiteral("operations of 105 refused"),
                    QStringLiteral("OLD.AOPFO_NUM_OP = '0000000105'"));
    // The new start counts as the first day of the cycle: with a cycle of 3, 30/03, 31/03 and
    // 01/04 make 01/04 the need date.
    const Notice notice = change();

    // The order: its cycle of 3 counts the need date from the new start.
    EXPECT_EQ(dates("0000000100"), QStringLiteral("20260330 20260401|20260330 20260330|20260330 00000000"));
    // Found through the events and the run alike, B moves once: 19/03 to 26/03, its
    // cycle of 2 giving 27/03.
    EXPECT_EQ(dates("0000000101"), QStringLiteral("20260326 20260327|20260326 20260326|20260326 00000000"));
    // 13/03 + 7 is the plant's holiday: the working day before it.
    EXPECT_EQ(dates("0000000102"), QStringLiteral("20260319 20260319|20260319 20260319|20260319 00000000"));
    // Closed, and without a start: left as they were.
    EXPECT_EQ(dates("0000000103"), QStringLiteral("20260318 20260318|20260318 20260318|20260318 00000000"));
    // With no date to add the span to, the zeros stay zeros in all three tables and are not turned
    // into a real date.
    EXPECT_EQ(dates("0000000104"), QStringLiteral("00000000 00000000|00000000 00000000|00000000 00000000"));
    // The refused operations leave F whole, header included, and the others go on.
    EXPECT_EQ(dates("0000000105"), QStringLiteral("20260316 20260316|20260316 20260316|20260316 00000000"));
    // One box in all: F is reported, while D and E are passed over in silence. A dependant's
    // failure does not ask for the main window to close.
    ASSERT_EQ(notice.boxes.size(), 1);
    EXPECT_TRUE(notice.boxes[0].text.contains(QStringLiteral("0000000105")));
    EXPECT_FALSE(notice.closeMainWindow);
    // G, of the event tied to the order's own, moves though it is of no run.
    EXPECT_EQ(dates("0000000106"), QStringLiteral("20260324 20260324|20260324 20260324|20260324 00000000"));
}

// The order's own write refused by the database, on the screen of that one order: the
// error box and the end, the order and its dependants as they were; a run over several
// orders warns of it and goes on.
TEST_F(StartDateChange, TheOrdersOwnRefusedWriteEndsTheProgramUnlessARunGoesOn)
{
    db.refuseWrites(QStringLiteral("UPDATE"), QStringLiteral("CPRAOPSF"), QStringLiteral("order 100 refused"),
                    QStringLiteral("OLD.AOPSF_NUM_OP = '0000000100'"));
    // Order 101 is compared along with order 100, since a dependant moved before the refusal would
    // show there. The same text serves both calls, as neither may leave a trace.
    const QString before = dates("0000000100") + u'/' + dates("0000000101");
    const Notice alone = change();
    ASSERT_EQ(alone.boxes.size(), 1);
    EXPECT_TRUE(alone.boxes[0].text.startsWith(QStringLiteral("Error #"))) << alone.boxes[0].text.toStdString();
    EXPECT_TRUE(alone.boxes[0].text.contains(QStringLiteral("order 100 refused")));
    EXPECT_TRUE(alone.closeMainWindow);
    EXPECT_EQ(dates("0000000100") + u'/' + dates("0000000101"), before);
    // The failed call must have closed its transaction, or the second call below would start
    // inside the first one's.
    EXPECT_FALSE(SessionDatabase().inTransaction());

    StartChangeGuard run;
    // This flag is the one difference between the two calls. It turns the error box and the
    // closing into a warning that names the order.
    run.inRun = true;
    const Notice inRun = ChangeOrderStartDate(SessionDatabase(), QStringLiteral("0000000100"),
                                              QStringLiteral("ITEM-A          "), QStringLiteral("20260330"),
                                              CompanyCode, QStringLiteral("MATRIZ  "), run);
    ASSERT_EQ(inRun.boxes.size(), 1);
    EXPECT_TRUE(inRun.boxes[0].text.startsWith(QStringLiteral("Ordem de Produção 0000000100 não pôde ser alterada")))
        << inRun.boxes[0].text.toStdString();
    EXPECT_FALSE(inRun.closeMainWindow);
    EXPECT_EQ(dates("0000000100") + u'/' + dates("0000000101"), before);
}

TEST_F(StartDateChange, ASpanBeyondSixteenBitsIsRefusedBeforeAnythingIsWritten)
{
    // From 23/03/2026 to 30/03/2126 is 36,531 days, above 32,767, the highest value of a signed
    // 16-bit integer.
    const Notice notice = change(QStringLiteral("21260330"));
    ASSERT_EQ(notice.boxes.size(), 1);
    EXPECT_EQ(notice.boxes[0].text, QStringLiteral("Data inválida. Corrija e tente novamente."));
    EXPECT_EQ(dates("0000000100"), QStringLiteral("20260323 20260323|20260323 20260323|20260323 00000000"));
    EXPECT_EQ(dates("0000000101"), QStringLiteral("20260319 20260319|20260319 20260319|20260319 00000000"));
}

TEST_F(StartDateChange, AnOrderWithoutAStartGetsTheNewDatesAndMovesNothing)
{
    // Without an old start there is no span to pass on, so the order takes its new dates and B
    // stays on 19/03.
    db.exec(QStringLiteral("UPDATE CPRAOPSF SET AOPSF_DATA_INI = '00000000' WHERE AOPSF_NUM_OP = '0000000100'"));
    EXPECT_TRUE(change().isEmpty());
    // The first 17 characters are start, blank and need date, 8 + 1 + 8.
    EXPECT_EQ(dates("0000000100").left(17), QStringLiteral("20260330 20260401"));
    EXPECT_EQ(dates("0000000101").left(8), QStringLiteral("20260319"));
}

TEST_F(StartDateChange, ALockedOrderKeepsItsDatesAndMovesNoDependant)
{
    // The optional allows the other writer's lock to be dropped at a chosen point: it is held
    // throughout the change and released before the dates are read back.
    std::optional<TestDb::WriteLock> other(std::in_place, db);
    const Notice notice = change();
    other.reset();
    ASSERT_EQ(notice.boxes.size(), 1);
    EXPECT_EQ(notice.boxes[0].text, QStringLiteral("Impossível gravar dados, Registro está bloqueado por outro usuário"));
    EXPECT_EQ(dates("0000000100").left(8), QStringLiteral("20260323"));
    EXPECT_EQ(dates("0000000101").left(8), QStringLiteral("20260319"));
}

TEST(NewStartDate, IsAWorkingDayOfTheFutureTypedInEitherForm)
{
    // The stored text is empty for a missing or impossible date. A real date that is refused, such
    // as today's, still comes back as yyyymmdd beside its message, so callers have to look at the
    // notice and not at the text alone.
    struct Case {
        const char* typed;
        const char* message;
        const char* stored;
    };
    // 31/02 does not exist, 10/03 is today and so not yet the future, and 20/03 is the plant's
    // holiday. 05/01/2027 is a Tuesday and is refused as unproductive all the same. Six digits are
    // read with a two-digit year: 110326 and 11032026 both give 20260311.
    const Case cases[] = {
        {"", "A nova data deverá ser informada. Corrija e tente novamente.", ""},
        {"310226", "Data inválida. Corrija e tente novamente.", ""},
        {"10032026", "Data fora do período. Corrija e tente novamente.", "20260310"},
        {"20032026", "Data improdutiva. Corrija e tente novamente.", "20260320"},
        {"05012027", "Data improdutiva. Corrija e tente novamente.", "20270105"},
        {"110326", "", "20260311"},
        {"11032026", "", "20260311"},
    };
    TestDb db;
    FillCalendar2026(db);
    for (const Case& c : cases) {
        // Today is handed in as an argument, so this check needs the calendar and no server date.
        const StartDateCheck check =
            CheckNewStartDate(SessionDatabase(), QString::fromUtf8(c.typed), QStringLiteral("20260310"));
        EXPECT_EQ(check.notice.message(), QString::fromUtf8(c.message)) << c.typed;
        EXPECT_EQ(check.yyyymmdd, QString::fromUtf8(c.stored)) << c.typed;
    }
}

TEST(OrderNumber, IsZeroFilledToTenDigits)
{
    // Outer blanks are trimmed before the filling.
    EXPECT_EQ(OrderNumberField(QStringLiteral(" 51 ")), QStringLiteral("0000000051"));
    // The quote becomes a blank and keeps its place, so three characters remain and seven zeros
    // fill up the ten.
    EXPECT_EQ(OrderNumberField(QStringLiteral("5'1")), QStringLiteral("00000005 1"));
    // Of a number that is too long the last ten digits are kept and the leading "12" is lost.
    EXPECT_EQ(OrderNumberField(QStringLiteral("123456789012")), QStringLiteral("3456789012"));
}

}  // namespace
