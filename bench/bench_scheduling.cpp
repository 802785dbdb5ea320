// Working-day scheduling, 10,000 orders each way, on a calendar of one year and on one
// of thirty: each scheduling reads the item's cycle and then only the calendar days it
// walks, so the longer calendar should cost next to nothing more.
#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "planning/WorkingDays.h"
#include "schema/SchemaBuilder.h"

#include <QDate>

#include <cstdio>

namespace {

constexpr int kSchedulings = 10000;
constexpr int kItems = 500;

QString CalendarRows(int firstYear, int lastYear)
{
    return QStringLiteral(
               "INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) "
               "WITH RECURSIVE d(x) AS (SELECT julianday('%1-01-01') UNION ALL SELECT x + 1 FROM d "
               "WHERE x < julianday('%2-12-31')) "
               "SELECT strftime('%Y%m%d', x), CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END, "
               "CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END FROM d;")
        .arg(firstYear)
        .arg(lastYear);
}

// Cycles of 2 to 20 days and lead times of 2 to 24, once the items are there.
void SetDayCounts(const QString& path)
{
    Schema::Database db = Schema::openDatabase(path);
    Schema::exec(db.get(), QStringLiteral("UPDATE ADMAPEST SET APEST_CICLO_FAB = 2 + CAST(substr(APEST_COD_ITEM, 3, 6) "
                                          "AS INTEGER) % 19, APEST_PRZ_ENTREGA = 2 + CAST(substr(APEST_COD_ITEM, 3, 6) "
                                          "AS INTEGER) % 23"));
}

// Both directions over dates spread across 2026, which both calendars hold.
double ScheduleBothWays(const QString& path)
{
    Bench::openSession(path);
    QStringList items, dates;
    for (int i = 0; i < kSchedulings; ++i) {
        items << QStringLiteral("IT%1").arg(i % kItems, 6, 10, QLatin1Char('0')).leftJustified(16, u' ');
        dates << QDate(2026, 2, 1).addDays((i * 7) % 300).toString(QStringLiteral("yyyyMMdd"));
    }
    long long moved = 0;
    const double seconds = Bench::time(
        [&] {
            moved = 0;
            for (int i = 0; i < kSchedulings; ++i) {
                moved += BackScheduleByCycle(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), items[i],
                                             dates[i]) != dates[i];
                moved +=
                    ForwardScheduleByLeadTime(SessionDatabase(), i % 2 ? QStringLiteral("A") : QStringLiteral("P"),
                                              CompanyCode, QStringLiteral("MATRIZ  "), items[i], dates[i]) != dates[i];
            }
        },
        3);
    if (moved < 2 * kSchedulings * 9 / 10)
        std::printf("  only %lld of %d schedulings moved a date\n", moved, 2 * kSchedulings);
    SessionDatabase().close();
    return seconds;
}

}  // namespace

static Bench::Registrar scheduling("scheduling", [] {
    const QString oneYear = Bench::scratchPath(QStringLiteral("calendar1.db"));
    const QString thirtyYears = Bench::scratchPath(QStringLiteral("calendar30.db"));
    Bench::makeStockParameterDatabase(oneYear, kItems - 1, CalendarRows(2026, 2026));
    Bench::makeStockParameterDatabase(thirtyYears, kItems - 1, CalendarRows(2010, 2039));
    SetDayCounts(oneYear);
    SetDayCounts(thirtyYears);
    const double small = ScheduleBothWays(oneYear);
    Bench::report("10,000 each way, 1-year calendar", small, 2 * kSchedulings, 0);
    const double large = ScheduleBothWays(thirtyYears);
    Bench::report("10,000 each way, 30-year calendar", large, 2 * kSchedulings, small);
});
