#include "schema/demo/DemoStockAnalysis.h"

#include "common/SqlLiterals.h"
#include "schema/SchemaBuilder.h"

#include <QString>
#include <sqlite3.h>

namespace {

// The items with stock parameters in company 01's default unit, numbered from 1 in code
// order, with the economic lot L their limits are made of (minimum 1.5 L, reorder
// point 2.5 L, maximum 4 to 6 L) and their class: the item's number modulo 7.
const QString kItems = QStringLiteral(R"(
    item AS (
        SELECT APEST_COD_ITEM AS code, AITDT_PROCEDENCIA AS procedencia, APEST_LT_ECONOMICO AS lot,
               APEST_ESTQ_MAXIMO AS maximum, ROW_NUMBER() OVER (ORDER BY APEST_COD_ITEM) AS n,
               ROW_NUMBER() OVER (ORDER BY APEST_COD_ITEM) % 7 AS class
          FROM ADMAPEST JOIN ENGAITDT ON AITDT_EMPRESA = APEST_EMPRESA AND AITDT_UNIDADE = APEST_UNIDADE
                                     AND AITDT_COD_ITEM = APEST_COD_ITEM
         WHERE APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ  '),
    week(w) AS (SELECT 0 UNION ALL SELECT w + 1 FROM week WHERE w < 25))");

// A day `days` after today (before, when negative) as "YYYYMMDD".
QString Day(const QDate& today, const QString& days)
{
    return QStringLiteral("strftime('%Y%m%d', ") + SqlQuoted(today.toString(Qt::ISODate)) + QStringLiteral(", (") +
           days + QStringLiteral(") || ' days')");
}

}  // namespace

long long FillStockAnalysisDemoData(sqlite3* db, const QDate& today)
{
    const int before = sqlite3_total_changes(db);
    // The past reserved consumption of six months is at most 0.52 L, so the classes keep
    // their colour whatever window and documents are chosen: 0 below the minimum (every
    // other one negative), 1 at or under the reorder point, 2 above the maximum, 3 to 5
    // within the limits, 6 with receipts only.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO VIEWQXESTQ (EMPRESA, UNIDADE, COD_ITEM, DISPONIVEL, TIPOPROC)
        SELECT '01', 'MATRIZ  ', code,
               CASE class WHEN 0 THEN (CASE WHEN n % 14 = 0 THEN -0.5 ELSE 1.0 END) * lot
                          WHEN 1 THEN 2.2 * lot
                          WHEN 2 THEN maximum + lot
                          WHEN 6 THEN 2 * lot
                          ELSE 3.2 * lot END,
               CASE procedencia WHEN 'F' THEN 'FAB' ELSE 'COM' END
          FROM item)"));
    // Weekly over the last six months: consumption (none in class 5, whose past coverage
    // is then 0), a little reserved consumption, a receipt every fourth week.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF, CONSUMOFUTP, RECEBIMENTOPREV)
        SELECT '01', 'MATRIZ  ', code, )") + Day(today, QStringLiteral("-7 * w")) + QStringLiteral(R"(,
               CASE class WHEN 5 THEN 0 ELSE 0.1 * lot * (1 + (n + w) % 3) END, 0.01 * lot, 0.01 * lot,
               CASE WHEN w % 4 = 0 THEN 0.25 * lot ELSE 0 END
          FROM item, week WHERE class <> 6)"));
    // Weekly over the next six months: reserved consumption and a receipt every fourth
    // week; class 6 has the receipts only.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF, CONSUMOFUTP, RECEBIMENTOPREV)
        SELECT '01', 'MATRIZ  ', code, )") + Day(today, QStringLiteral("7 * w")) + QStringLiteral(R"(, 0,
               CASE WHEN class = 6 THEN 0 ELSE 0.15 * lot * (w % 2) END,
               CASE WHEN class = 6 THEN 0 ELSE 0.1 * lot END,
               CASE WHEN w % 4 = 0 THEN lot ELSE 0 END
          FROM item, week WHERE w > 0 AND (class <> 6 OR w % 4 = 0))"));
    // The last order: a production order for a made item, a purchase order otherwise;
    // an older order of the other kind for every third item, an order after today for
    // every fourth; every third item from the second has none.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO VIEWQXULTOCOP (EMPRESA, UNIDADE, COD_ITEM, ORIGEM, ULTOCOP)
        SELECT '01', 'MATRIZ  ', code, CASE procedencia WHEN 'F' THEN 'OP' ELSE 'OC' END, )") +
                         Day(today, QStringLiteral("-3 - n % 50")) + QStringLiteral(R"(
          FROM item WHERE n % 3 <> 2
        UNION ALL
        SELECT '01', 'MATRIZ  ', code, CASE procedencia WHEN 'F' THEN 'OC' ELSE 'OP' END, )") +
                         Day(today, QStringLiteral("-60 - n % 30")) + QStringLiteral(R"(
          FROM item WHERE n % 3 = 0
        UNION ALL
        SELECT '01', 'MATRIZ  ', code, 'OC', )") + Day(today, QStringLiteral("10")) + QStringLiteral(R"(
          FROM item WHERE n % 4 = 0)"));
    return sqlite3_total_changes(db) - before;
}
