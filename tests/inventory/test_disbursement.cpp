// The cash-out forecasts on small fixtures of company 01's MATRIZ, the server's day
// being 15/03/2024: open order instalments split by their payment conditions, events in
// place of deliveries, conversion at the base date, and the open requisitions valued at
// the latest receipt cost.
#include "DisbursementFixture.h"

#include "common/CodeLookups.h"
#include "common/Currency.h"
#include "common/SessionValues.h"
#include "inventory/Disbursement.h"

namespace {

// The forecasts take this day as a parameter instead of the clock, so the expected dates stay
// fixed. A delivery expected before it is counted from this day: 20240301 under 30/60/90 gives
// 14/04, 14/05 and 13/06, which are 15/03 plus 30, 60 and 90 days.
const QString kToday = QStringLiteral("20240315");

// Amounts carry more decimals than the expected texts, so they are rounded only here, at the
// comparison: 333.3333 reads "333.33" and a running total of two such shares reads "666.67".
QString Money(const Decimal& d) { return d.rounded(2).toText(); }

// Calls ForecastOrders on the fixture's rows with the real readers behind its sources, and turns
// the result into short texts. Tests add their orders first and then call forecast(), which reads
// the tables at that moment.
class Disbursement : public DisbursementFixture {
protected:
    // The range bounds the payment dates. The default one runs to the end of 2024, so a test that
    // does not care about the range sees the payments of all its orders.
    OrderForecast forecast(const QString& currency = QStringLiteral("R$"), const QString& from = "20240301",
                           const QString& to = "20241231")
    {
        // The sources below carry a plain pointer to this cache, so the fixture owns it and it
        // outlives the call. A second forecast replaces it, because a cache is built for one
        // target currency.
        rates = std::make_unique<RateCache>(currency, RateCache::ExchangeRates(ConnectString));
        OrderForecastFilters f;
        f.initial = from;
        f.final = to;
        f.currency = currency;
        OrderForecastSources sources;
        sources.rates = rates.get();
        sources.condition = [this](const QString& c, const QString& u, const QString& k) {
            // Counted here, at the reader itself, so that a condition answered from the forecast's
            // own memory does not add to the count.
            ++conditionReads;
            return ReadPaymentCondition(SessionDatabase(), DbDecimalSeparator, c, u, k, QStringLiteral("C"));
        };
        sources.partnerNames = [](const QList<std::pair<QString, QString>>& partners) {
            return GetPartnerNames(SessionDatabase(), partners, QStringLiteral("R"));
        };
        return ForecastOrders(SessionDatabase(), DbDialect, QStringLiteral("01"), QStringLiteral("MATRIZ"), f, kToday,
                              sources);
    }

    // Gives one text per day, "date total running", so a single list comparison checks the dates,
    // their order, the day totals and the accumulation together.
    static QStringList days(const OrderForecast& f)
    {
        QStringList out;
        for (const ForecastDay& d : f.days)
            out << d.date + u' ' + Money(d.total) + u' ' + Money(d.running);
        return out;
    }

    std::unique_ptr<RateCache> rates;
    // It is not reset by forecast(), so a test that checks it has to count all the forecasts it
    // made.
    int conditionReads = 0;
};

// 10 units at 100 are 1000, split into three shares of 333.3333. The running totals add the
// unrounded shares, so the last one reads 1000.00 and not the 999.99 that three rounded shares
// would give.
TEST_F(Disbursement, ThirtySixtyNinetyFromTodaySplitsIntoThirdsWithRunningTotals)
{
    order("1001", "00010", "030", "20240301", 10, 100);
    OrderForecast f;
    {
        // A copy keeps what its payments refer to when the forecast it came from is gone.
        const OrderForecast first = forecast();
        // The source of the copy is destroyed at the closing brace, before any text is read.
        // Payment texts that pointed into the first forecast would dangle in the checks below.
        f = first;
    }
    EXPECT_EQ(days(f), QStringList({"20240414 333.33 333.33", "20240514 333.33 666.67", "20240613 333.33 1000.00"}));
    ASSERT_EQ(f.days[0].payments.size(), 1u);
    EXPECT_EQ(f.days[0].payments[0].text(), QStringLiteral("N/1001/1/01 - F00010-Aços Paulista Ltda - MANUT"));
    // The amount is compared without Money() to show that a share keeps four decimals.
    EXPECT_EQ(f.days[0].payments[0].amount().toText(), QStringLiteral("333.3333"));
    EXPECT_EQ(f.days[2].payments[0].text(), f.days[0].payments[0].text());
}

// Neither condition code leads to a split. Both deliveries lie after today, so the base date is
// the delivery date itself.
TEST_F(Disbursement, IpiIsAddedInDecimalsAndAMissingConditionIsOnePaymentAtTheBaseDate)
{
    // 3 units at 10 plus 5% are 31.50. The next order adds 7.00 a day later, which makes the
    // running total 38.50.
    order("1002", "00010", "999", "20240320", 3, 10, 5);
    order("1003", "00010", "0XX", "20240321", 1, 7);
    EXPECT_EQ(days(forecast()), QStringList({"20240320 31.50 31.50", "20240321 7.00 38.50"}));
}

// The order alone would give three payments of 333.33. Once it has events none of these appear,
// and the events' own dates and values take their place.
TEST_F(Disbursement, AnOrderWithEventsForecastsItsOpenInstalmentEventsOnly)
{
    order("1004", "00010", "030", "20240401", 10, 100);
    // The first event is open with 500, the second shares its day but has status 'L' and is left
    // out, and the third is open with a value of zero. Counting the second would make the first
    // day 800.00.
    db.exec(QStringLiteral(
        "INSERT INTO SUPAOCEV (AOCEV_EMPRESA, AOCEV_UNIDADE, AOCEV_TIPO_OC, AOCEV_OC, AOCEV_EVENTO, AOCEV_APLICACAO, "
        " AOCEV_DATA_CONT_VE, AOCEV_VALOR, AOCEV_MOEDA, AOCEV_STATUS, AOCEV_TIPO) VALUES "
        " ('01', 'MATRIZ', 'N', '1004', '1', 'MANUT', '20240410', 500, 'R$', '', 'I'),"
        " ('01', 'MATRIZ', 'N', '1004', '2', 'MANUT', '20240410', 300, 'R$', 'L', 'I'),"
        " ('01', 'MATRIZ', 'N', '1004', '3', 'MANUT', '20240411', 0, 'R$', '', 'I')"));
    const OrderForecast f = forecast();
    // The event of zero still shows its day, without a detail line.
    EXPECT_EQ(days(f), QStringList({"20240410 500.00 500.00", "20240411 0.00 500.00"}));
    EXPECT_EQ(f.days[1].payments.size(), 0u);
}

// The order is worth 1000 in R$, which counts as one. The expected 200.00 therefore rests on a
// dollar rate of 5 at the base date, 01/04/2024: 1000 x 1 / 5.
TEST_F(Disbursement, AmountsAreConvertedAtTheBaseDateAndAnUnquotedCurrencyCountsAsOne)
{
    order("1005", "00010", "999", "20240401", 10, 100);
    EXPECT_EQ(days(forecast(QStringLiteral("USD"))), QStringList({"20240401 200.00 200.00"}));
}

// 800 over eight payments is 100 each. The base is today, and the last day is 15/03 plus 60 days,
// 14/05, where payments six, seven and eight fall together. Dropping the two beyond the sixth
// offset would leave the running total at 600.00.
TEST_F(Disbursement, EightPaymentsForecastTheWholeAmountTheLaterOnesAtTheSixthOffset)
{
    order("1006", "00010", "080", "20240315", 8, 100);
    const OrderForecast f = forecast();
    ASSERT_FALSE(f.days.empty());
    EXPECT_EQ(Money(f.days.back().running), QStringLiteral("800.00"));
    EXPECT_EQ(f.days.back().date, QStringLiteral("20240514"));
    EXPECT_EQ(f.days.back().payments.size(), 3u);
}

TEST_F(Disbursement, PaymentsOutsideTheRangeAreDroppedAndConditionsAreReadOncePerKey)
{
    // Both orders use the same condition and fall on the same days, so a day's total is 2 x
    // 333.3333, shown as 666.67, and two days accumulate to 1333.33. The third payment, on 13/06,
    // lies past the end of the range.
    order("1007", "00010", "030", "20240301", 10, 100);
    order("1008", "00020", "030", "20240301", 10, 100);
    const OrderForecast f = forecast(QStringLiteral("R$"), QStringLiteral("20240301"), QStringLiteral("20240520"));
    EXPECT_EQ(days(f), QStringList({"20240414 666.67 666.67", "20240514 666.67 1333.33"}));
    // Two orders ask for the same company, unit and condition code, and the second is answered
    // without another read.
    EXPECT_EQ(conditionReads, 1);
    // Two payments of one day come in order key order.
    EXPECT_EQ(f.days[0].payments[0].order(), QStringLiteral("1007"));
    EXPECT_EQ(f.days[0].payments[1].order(), QStringLiteral("1008"));
}

TEST_F(Disbursement, ADaysPaymentsComeInOrderKeyOrderWhateverTheOrderTheyWereRead)
{
    // 1009 is read first (its expected date is earlier), yet on 01/05 its payment
    // follows 1001's; 1001's last three payments share 20/06 and keep their order.
    order("1009", "00010", "030", "20240401", 10, 90);
    // 800 in eight payments of 100. The base 21/04 plus 10 days is 01/05, where it meets the first
    // payment of 1009 (01/04 plus 30 days), and 21/04 plus 60 days is 20/06.
    order("1001", "00020", "080", "20240421", 10, 80);
    const OrderForecast f = forecast(QStringLiteral("R$"), QStringLiteral("20240301"), QStringLiteral("20241231"));
    const auto at = [&f](const char* date) -> const ForecastDay& {
        for (const ForecastDay& d : f.days)
            if (d.date == QLatin1String(date))
                return d;
        // A missing date returns this empty day, so the size check after it fails cleanly. It is
        // static because the function returns a reference.
        static const ForecastDay none;
        return none;
    };
    const ForecastDay& first = at("20240501");
    ASSERT_EQ(first.payments.size(), 2u);
    EXPECT_EQ(first.payments[0].order(), QStringLiteral("1001"));
    EXPECT_EQ(first.payments[1].order(), QStringLiteral("1009"));
    // Confirms that the reference still names the day asked for and not the empty stand-by.
    EXPECT_EQ(first.date, QStringLiteral("20240501"));
    const ForecastDay& last = at("20240620");
    ASSERT_EQ(last.payments.size(), 3u);
    for (const ForecastPayment& p : last.payments)
        EXPECT_EQ(p.amount().toText(), QStringLiteral("100.0000"));
    QStringList dates;
    for (const ForecastDay& d : f.days)
        dates << d.date;
    // Dates are yyyymmdd texts, so sorting them as texts is sorting them by time.
    QStringList sorted = dates;
    sorted.sort();
    EXPECT_EQ(dates, sorted);
}

TEST_F(Disbursement, LinesAndInstalmentsOfADayAreComparedAsTextsEachInItsOwnField)
{
    // Both lines' bases are today, so their payments share days; they are read in
    // expected-date order (2/02, 2/01, 10/01) and shown in key order. Keys of short
    // Latin-1 texts are compared packed into numbers, any other as texts: both agree.
    // An order number wider than its column of 10 only the file keeps (the server
    // refuses it); the euro sign takes the texts' path on both.
    QStringList orders{QStringLiteral("1011"), QStringLiteral("1011\u20AC")};
    // The wide number is tried only on the file database, for the reason given above; the other
    // two run on both.
    if (!db.onServer())
        orders << QStringLiteral("10110000000000000001");
    for (const QString& oc : orders) {
        SCOPED_TRACE(oc.toStdString());
        // The tables are emptied for each order number. Orders left from an earlier round would
        // fall on the same three days and double the payments.
        db.exec(QStringLiteral("DELETE FROM SUPAOCCD; DELETE FROM SUPAOCIT; DELETE FROM SUPAOCPC"));
        db.exec(QStringLiteral(
            "INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN, "
            " AOCCD_PRAZO_PAG, AOCCD_DATA_EMISSAO) VALUES ('01', 'MATRIZ', 'N', '%1', 'F', '00010', '030', '20240301');"
            "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM, "
            " AOCIT_APLICACAO, AOCIT_FCNV_EST_CMP, AOCIT_FCNV_CMP_EST, AOCIT_VALOR_UNI, AOCIT_IPI, AOCIT_MOEDA) VALUES "
            " ('01', 'MATRIZ', 'N', '%1', '2', 'MAT-001', 'MANUT', 1, 1, 30, 0, 'R$'),"
            " ('01', 'MATRIZ', 'N', '%1', '10', 'MAT-001', 'MANUT', 1, 1, 60, 0, 'R$');"
            "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA, "
            " AOCPC_DATA_PREV, AOCPC_QNT_ENC) VALUES ('01', 'MATRIZ', 'N', '%1', '2', '02', '20240301', 1),"
            " ('01', 'MATRIZ', 'N', '%1', '2', '01', '20240305', 2), ('01', 'MATRIZ', 'N', '%1', '10', '01', "
            " '20240310', 1)")
                    .arg(oc));
        const OrderForecast f = forecast();
        EXPECT_EQ(days(f), QStringList({"20240414 50.00 50.00", "20240514 50.00 100.00", "20240613 50.00 150.00"}));
        for (const ForecastDay& d : f.days) {
            ASSERT_EQ(d.payments.size(), 3u) << d.date.toStdString();
            EXPECT_EQ(d.payments[0].text(), QStringLiteral("N/%1/10/01 - F00010-Aços Paulista Ltda - MANUT").arg(oc));
            EXPECT_EQ(d.payments[1].text(), QStringLiteral("N/%1/2/01 - F00010-Aços Paulista Ltda - MANUT").arg(oc));
            EXPECT_EQ(d.payments[2].text(), QStringLiteral("N/%1/2/02 - F00010-Aços Paulista Ltda - MANUT").arg(oc));
            EXPECT_EQ(d.payments[0].amount().toText(), QStringLiteral("20.0000"));
            EXPECT_EQ(d.payments[1].amount().toText(), QStringLiteral("20.0000"));
            EXPECT_EQ(d.payments[2].amount().toText(), QStringLiteral("10.0000"));
            EXPECT_EQ(d.payments[2].order(), oc);
        }
    }
}

TEST_F(Disbursement, OrdersOfADayComeByTheirTextsAndEachSupplierHasItsOwnName)
{
    // "12" before "3" and "1" before "12" as texts; "1" line 23 before "12" line 3.
    db.exec(QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL) VALUES "
                           " ('F', '00031', 'Fundição Três   ')"));
    // The four orders share a base date and the single payment of condition 999, so they all fall
    // on one day and only their keys decide the order. They are inserted out of key order on
    // purpose.
    order("3", "00010", "999", "20240401", 1, 10);
    order("12", "00031", "999", "20240401", 1, 10);
    order("1", "00031", "999", "20240401", 1, 10);
    // This supplier has no name row. Its payment must still appear, with an empty name between the
    // dashes, and must not borrow a neighbour's.
    order("120", "00077", "999", "20240401", 1, 10);
    db.exec(QStringLiteral("UPDATE SUPAOCIT SET AOCIT_LINHA_OC = '23' WHERE AOCIT_OC = '1';"
                           "UPDATE SUPAOCPC SET AOCPC_LINHA_OC = '23' WHERE AOCPC_OC = '1';"
                           "UPDATE SUPAOCIT SET AOCIT_LINHA_OC = '3' WHERE AOCIT_OC = '12';"
                           "UPDATE SUPAOCPC SET AOCPC_LINHA_OC = '3' WHERE AOCPC_OC = '12'"));
    const OrderForecast f = forecast();
    ASSERT_EQ(f.days.size(), 1u);
    QStringList texts;
    for (const ForecastPayment& p : f.days[0].payments)
        texts << p.text().toString();
    // The name was stored with trailing blanks, and the text shows it without them.
    EXPECT_EQ(texts, QStringList({"N/1/23/01 - F00031-Fundição Três - MANUT", "N/12/3/01 - F00031-Fundição Três - MANUT",
                                  "N/120/1/01 - F00077- - MANUT", "N/3/1/01 - F00010-Aços Paulista Ltda - MANUT"}));
}

TEST_F(Disbursement, TheQuotationHistoryAnswersEachDateAsTheRateReadDoes)
{
    // The dollar gets two quotations on one day. The test does not say which one counts, only that
    // both ways of reading pick the same.
    db.exec(QStringLiteral("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES "
                           " ('USD', '20240110', 4.91234), ('USD', '20240110', 4.95), ('USD', '20240201', 5.1),"
                           " ('EUR', '20240115', 5.5)"));
    // The reader is made after the rows are inserted, so it can see them whether it loads them now
    // or at the first question.
    const RateCache::RateReader history = RateCache::QuotationHistory(SessionDatabase(), ConnectString);
    // The dates lie before, on, between and long after the inserted quotations, and one currency
    // code has none, so the edges of each interval are compared as well.
    for (const char* currency : {"USD", "EUR", "R$", "XXX"})
        for (const char* date : {"20231231", "20240101", "20240109", "20240110", "20240131", "20240201", "20991231"}) {
            const Outcome<Decimal> expected = ReadExchangeRate(ConnectString, QString::fromUtf8(currency), QString::fromUtf8(date));
            const Outcome<Decimal> got = history(QString::fromUtf8(currency), QString::fromUtf8(date));
            EXPECT_EQ(got.value.toText(), expected.value.toText()) << currency << " " << date;
            EXPECT_TRUE(got.notice.isEmpty());
        }
}

// Conversions asked in any order of currencies and dates each use the rates of their
// own currency and date, and each rate is read once.
TEST_F(Disbursement, EachConversionUsesItsOwnCurrencyAndDateWhateverTheOrderAsked)
{
    QStringList reads;
    // A made-up reader gives a different rate for each currency and day, so a rate taken from the
    // wrong key changes the result: on day d the dollar is 10 + d, the euro 2d and anything else
    // 3d. Euro on day 1 is 100 x 2 / 11 = 18.1818.
    RateCache rates(QStringLiteral("USD"), [&reads](const QString& currency, const QString& date) {
        reads << currency.trimmed() + u' ' + date;
        const int day = date.right(2).toInt();
        const QString code = currency.trimmed();
        return Outcome<Decimal>{Decimal(code == u"USD" ? 10 + day : code == u"EUR" ? 2 * day : 3 * day)};
    });
    const struct {
        const char* currency;
        // The cases jump between currencies and dates and come back to earlier ones. A cache that
        // remembered just the last key would still convert correctly but would read some rates
        // twice.
        const char* date;
        const char* amount;  // 100 at the currency's rate over the dollar's
    } cases[] = {{"EUR", "20240101", "18.1818"}, {"EUR", "20240101", "18.1818"}, {"EUR", "20240102", "33.3333"},
                 {"R$", "20240102", "50.0000"},  {"R$", "20240101", "27.2727"},  {"EUR", "20240101", "18.1818"},
                 {"USD", "20240103", "100"},     {"R$", "20240104", "85.7143"},  {"EUR", "20240102", "33.3333"}};
    for (const auto& c : cases)
        EXPECT_EQ(rates.convert(QString::fromUtf8(c.currency), Decimal(100), QString::fromUtf8(c.date)).toText(),
                  QString::fromLatin1(c.amount))
            << c.currency << " " << c.date;
    // The order of the reads is not part of the rule, so they are sorted. A rate read twice would
    // still show as a repeated entry.
    reads.sort();
    // No read of 20240103 appears: an amount already in the target currency passes unchanged, as
    // "100" without decimals in the cases shows.
    EXPECT_EQ(reads, QStringList({"EUR 20240101", "EUR 20240102", "R$ 20240101", "R$ 20240102", "R$ 20240104",
                                  "USD 20240101", "USD 20240102", "USD 20240104"}));
}

// ---- Requisitions -------------------------------------------------------------------

class RequisitionDisbursement : public Disbursement {
protected:
    // Builds a rate cache for the one call and returns the items by value, so the tests read them
    // after the cache is gone.
    std::vector<RequisitionItem> run(const QString& from, const QString& to, bool detail,
                                     const QString& currency = QStringLiteral("R$"))
    {
        RateCache rates(currency, RateCache::ExchangeRates(ConnectString));
        RequisitionForecastFilters f{from, to};
        return ForecastRequisitions(SessionDatabase(), QStringLiteral("01"), QStringLiteral("MATRIZ"), f,
                                    QStringLiteral("R$"), kToday, detail, rates);
    }
};

TEST_F(RequisitionDisbursement, TheRangeCountsOnlyItsRequisitionsWhileTheDetailListsEveryOpenInstalment)
{
    item("MAT-001", "AB", "DISCO DE CORTE 7 POL", "A");
    // Of the three requisitions the first leaves 10 - 4 = 6 open in January, the second leaves 5
    // but is dated in December, and the third is fully served. The receipt gives 100 / 4 = 25 a
    // unit, so the total is 6 x 25 = 150.
    requisition("RC1", "MAT-001", "20240110", 10, 4, "20240405");
    requisition("RC2", "MAT-001", "20231201", 5, 0, "20240301");
    requisition("RC3", "MAT-001", "20240111", 7, 7);
    receipt("NR1", "1", "MAT-001", "20240105", 100, 4);
    const auto items = run(QStringLiteral("20240101"), QStringLiteral("20240131"), true);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].quantity.rounded(3).toText(), QStringLiteral("6.000"));
    EXPECT_EQ(Money(items[0].unitCost), QStringLiteral("25.00"));
    EXPECT_EQ(Money(items[0].total), QStringLiteral("150.00"));
    // The December requisition is listed although it is not in the quantity of 6. Instalments come
    // by the date of need, so RC2 (01/03) precedes RC1 (05/04).
    ASSERT_EQ(items[0].instalments.size(), 2u);
    EXPECT_EQ(items[0].instalments[0].text, QStringLiteral("RC2/01 - 01/03/2024 - MANUT"));
    EXPECT_EQ(items[0].instalments[1].text, QStringLiteral("RC1/01 - 05/04/2024 - MANUT"));
    // Blank dates are open bounds.
    EXPECT_EQ(run(QString(), QString(), false)[0].quantity.rounded(3).toText(), QStringLiteral("11.000"));
}

TEST_F(RequisitionDisbursement, UnitCostsOfTheLatestArrivalDay)
{
    item("MAT-001", "AB", "DISCO DE CORTE 7 POL", "A");
    item("MAT-002", "AB", "ESCOVA DE ACO", "A");
    item("MAT-003", "AB", "LIXA GRAO 80", "A");
    item("MAT-004", "AB", "LIXA GRAO 120", "A");
    for (const char* code : {"MAT-001", "MAT-002", "MAT-003", "MAT-004"})
        requisition(code, code, "20240110", 1, 0);
    receipt("NR1", "1", "MAT-001", "20240105", 100, 3);
    // Two lines on the latest day: their summed value over their summed quantity.
    receipt("NR2", "1", "MAT-002", "20240106", 100, 4);
    // With the line above this gives (100 + 60) / (4 + 2) = 26.67. The mean of the two unit
    // prices, 25 and 30, would be 27.50, and the old receipt at 999 must not enter at all.
    receipt("NR2", "2", "MAT-002", "20240106", 60, 2);
    receipt("NR0", "1", "MAT-002", "20231201", 999, 1);
    // Received only without an order line: no cost.
    receipt("NR3", "1", "MAT-003", "20240107", 80, 1, false);
    const auto items = run(QString(), QString(), false);
    QStringList costs;
    for (const RequisitionItem& i : items)
        costs << Money(i.unitCost);
    // The last item has no receipt of any kind and costs zero, just as the one received without an
    // order line.
    EXPECT_EQ(costs, QStringList({"33.33", "26.67", "0.00", "0.00"}));
}

}  // namespace
