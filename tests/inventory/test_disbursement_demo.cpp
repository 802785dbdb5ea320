// The cash-out forecasts on the demo database as the screens read them: the
// requisitioned items carry the unit costs of their latest receipts (and some none),
// and the open orders give payments under their conditions.
#include "common/SessionValues.h"
#include "inventory/Disbursement.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/QxDemo.h"

#include <QDate>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(DisbursementDemo, RequisitionsHaveCostsOfTheirLatestReceiptsAndOrdersTheirPayments)
{
    // Declared before the connection, so it is destroyed after it and the directory is removed
    // once the connection object is gone.
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    ASSERT_TRUE(CopyRunDemo(database, dir.filePath(QStringLiteral("DEMO.INI"))));
    DbConnection db;
    db.open(DemoConnectString(database));
    // The unit carries trailing blanks, unlike the short fixtures, so the queries have to match it
    // in this padded form.
    const QString company = QStringLiteral("01"), unit = QStringLiteral("MATRIZ  ");
    // This test uses the real day and not a fixed one, so its checks are lower bounds instead of
    // exact amounts.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));

    RateCache rates(QStringLiteral("R$"), RateCache::ExchangeRates(ConnectString));
    // Empty filters leave both dates open, so no requisition is excluded by its date.
    const std::vector<RequisitionItem> items =
        ForecastRequisitions(db, company, unit, {}, QStringLiteral("R$"), today, true, rates);
    int costed = 0, uncosted = 0, withDetail = 0;
    for (const RequisitionItem& item : items) {
        (item.unitCost > 0 ? costed : uncosted) += 1;
        withDetail += item.instalments.empty() ? 0 : 1;
    }
    EXPECT_GE(costed, 100);
    EXPECT_GE(uncosted, 1);
    // An item is returned because it has an open quantity, so with detail on, it must also list at
    // least one instalment.
    EXPECT_EQ(withDetail, int(items.size()));

    OrderForecastFilters filters;
    filters.initial = QDate::currentDate().addYears(-1).toString(QStringLiteral("yyyyMMdd"));
    filters.final = QDate::currentDate().addYears(1).toString(QStringLiteral("yyyyMMdd"));
    filters.currency = QStringLiteral("R$");
    OrderForecastSources sources;
    sources.rates = &rates;
    sources.condition = [&db](const QString& c, const QString& u, const QString& k) {
        return ReadPaymentCondition(db, DbDecimalSeparator, c, u, k, QStringLiteral("C"));
    };
    // The answer must hold one name per partner asked, in the same number; the names themselves
    // are not checked here.
    sources.partnerNames = [](const QList<std::pair<QString, QString>>& partners) {
        return QStringList(partners.size(), QStringLiteral("NOME"));
    };
    const OrderForecast f = ForecastOrders(db, DbDialect, company, unit, filters, today, sources);
    size_t payments = 0;
    for (const ForecastDay& d : f.days)
        payments += d.payments.size();
    EXPECT_GE(f.days.size(), size_t(20));
    // More payments than days means that some day holds at least two, so grouping by day is
    // exercised.
    EXPECT_GT(payments, f.days.size());
    // Stops the test before back() is called on an empty list.
    ASSERT_FALSE(f.days.empty());
    EXPECT_GT(f.days.back().running, 0);
}

}  // namespace
