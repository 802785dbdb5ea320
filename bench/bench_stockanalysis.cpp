// The two stock queries over 100,000 items of the company's default unit, every filter
// open: the bare ODBC loop over the same statements (bound arrays, values only
// touched), and "&Consultar" as the user runs it (checks, statements, the rows derived
// and fitted into the grid). The analysis reads three statements (family names, last
// orders, the main one), the coverage one.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "schema/SchemaBuilder.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockCoverage.h"
#include "stockparams/ui/frmGemQXAnP.h"
#include "stockparams/ui/frmGemQXCob.h"

#include <QDate>
#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

// At this size the codes built below stay distinct: the last two groups together are i split at
// 10,000, and the first group only repeats i % 50.
constexpr int kItems = 100000;

// Fills a scratch database with 100 families and, for each item, twelve rows: item, unit,
// parameters and stock once, six movements and two orders, about 1.2 million rows in all. Dates
// are offsets from the `today` passed in, so the data keeps the same place around the base date
// whatever day the benchmark runs.
QString makeDatabase(const QDate& today)
{
    const QString path = Bench::scratchPath(QStringLiteral("stockanalysis.db"));
    Bench::ScratchDatabase db(path);
    sqlite3_stmt* family = db.prepare("INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES (?, ?)");
    char code[32], text[64];
    for (int f = 0; f < 100; ++f) {
        std::snprintf(code, sizeof code, "FAM%03d    ", f);
        std::snprintf(text, sizeof text, "Família de materiais %d", f);
        // SQLITE_STATIC makes SQLite read the buffer in place instead of copying it, so `code` and
        // `text` must stay unchanged until the row has been run; each pass rewrites them only
        // after that.
        sqlite3_bind_text(family, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(family, 2, text, -1, SQLITE_STATIC);
        db.run(family);
    }
    sqlite3_stmt* item = db.prepare("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, "
                                    "AITCD_UNID_MEDIDA) VALUES (?1, ?2, ?3, 'PC ')");
    sqlite3_stmt* unit = db.prepare("INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, "
                                    "AITDT_PROCEDENCIA) VALUES ('01', 'MATRIZ  ', ?1, ?2)");
    // Each item gets the same limits (15, 25 and 60 among them), so differences between items come
    // from their stock, movements and orders.
    sqlite3_stmt* record = db.prepare(
        "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO, "
        "APEST_PONTO_RESSUP, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, "
        "APEST_CICLO_FAB) VALUES ('01', 'MATRIZ  ', ?1, 15, 60, 25, 10, 30, 10, 20, 12)");
    sqlite3_stmt* stock = db.prepare("INSERT INTO VIEWQXESTQ (EMPRESA, UNIDADE, COD_ITEM, DISPONIVEL, TIPOPROC) "
                                     "VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3)");
    sqlite3_stmt* movement = db.prepare(
        "INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF, CONSUMOFUTP, "
        "RECEBIMENTOPREV) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?4, ?5, ?6)");
    sqlite3_stmt* order = db.prepare("INSERT INTO VIEWQXULTOCOP (EMPRESA, UNIDADE, COD_ITEM, ORIGEM, ULTOCOP) "
                                     "VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3)");
    for (int i = 0; i < kItems; ++i) {
        // Pads the code to 16 characters. For i = 12345 the groups are 1 + 45, 100 + 1 and 2345,
        // giving "46.101.2345" and five blanks.
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 10000, i % 10000);
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", i % 977);
        char familyCode[16];
        std::snprintf(familyCode, sizeof familyCode, "FAM%03d    ", i % 100);
        // Every fourth item, 25,000 in all, is a made one; the flag keeps its origin, its stock
        // type and its latest order consistent.
        const bool made = i % 4 == 0;
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 3, familyCode, -1, SQLITE_STATIC);
        db.run(item);
        sqlite3_bind_text(unit, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(unit, 2, made ? "F" : "C", -1, SQLITE_STATIC);
        db.run(unit);
        sqlite3_bind_text(record, 1, code, -1, SQLITE_STATIC);
        db.run(record);
        sqlite3_bind_text(stock, 1, code, -1, SQLITE_STATIC);
        // Runs from -9.875 to 79.125, so stock falls below zero, between the limits and above the
        // maximum of 60; one item in nine or so is negative.
        sqlite3_bind_double(stock, 2, (i % 90) - 10 + 0.125);
        sqlite3_bind_text(stock, 3, made ? "FAB" : "COM", -1, SQLITE_STATIC);
        db.run(stock);
        // Three days of the last month and three of the next.
        for (int d : {-25, -12, -3, 5, 17, 28}) {
            const QByteArray day = today.addDays(d).toString(QStringLiteral("yyyyMMdd")).toLatin1();
            sqlite3_bind_text(movement, 1, code, -1, SQLITE_STATIC);
            // SQLITE_TRANSIENT has SQLite take its own copy, because `day` is destroyed at the end
            // of each pass while the binding stays on the statement.
            sqlite3_bind_text(movement, 2, day.constData(), -1, SQLITE_TRANSIENT);
            // Past days carry only consumption and coming days only the future quantities, with a
            // single receipt of 20 on day 17. Item 6, for example, consumes 1.5 + 6 = 7.5 on each
            // of the three past days, 22.5 in total.
            sqlite3_bind_double(movement, 3, d < 0 ? 1.5 + i % 7 : 0);
            sqlite3_bind_double(movement, 4, d > 0 ? 0.75 : 0);
            sqlite3_bind_double(movement, 5, d > 0 ? 0.5 + i % 3 : 0);
            sqlite3_bind_double(movement, 6, d == 17 ? 20 : 0);
            db.run(movement);
        }
        for (int d : {-40, -9}) {
            // The shift of 0 to 29 days spreads the orders between items but moves both dates of
            // an item together, so the second is always 31 days later than the first: item 5 gets
            // -45 and -14.
            const QByteArray day = today.addDays(d - i % 30).toString(QStringLiteral("yyyyMMdd")).toLatin1();
            sqlite3_bind_text(order, 1, code, -1, SQLITE_STATIC);
            // The condition groups as (d == -9 && made): a made item has an older OC and a latest
            // OP, a bought one has OC twice.
            sqlite3_bind_text(order, 2, d == -9 && made ? "OP" : "OC", -1, SQLITE_STATIC);
            sqlite3_bind_text(order, 3, day.constData(), -1, SQLITE_TRANSIENT);
            db.run(order);
        }
    }
    return db.finish();
}

// Measures each query three ways: bare loop, screen, and the reading function with a callback that
// only counts. The gap between the last two shows what the screen and its grid add.
void run()
{
    // Taken once, so the rows, the typed base date and the statements built here agree even if the
    // run passes midnight.
    const QDate today = QDate::currentDate();
    Bench::openSession(makeDatabase(today));
    const QString unit = QStringLiteral("MATRIZ  ");
    StockQueryFilters filters;
    // Blanks sort before the FAM codes and a run of Z after them, so the family bounds take in all
    // 100; the origin bounds do the same for C and F.
    filters.familyFrom = QStringLiteral("          ");
    filters.familyTo = QStringLiteral("ZZZZZZZZZZ");
    filters.originFrom = QStringLiteral(" ");
    filters.originTo = QStringLiteral("Z");

    std::printf(" analysis\n");
    long long rows = 0;
    double bareAnalysis = 0;
    {
        // The inner block destroys the form before the reading without a grid is timed; only the
        // bare time outlives it, as the baseline for that later report.
        frmGemQXAnP analysis;
        analysis.txtEntregaFinal->setText(today.toString(QStringLiteral("ddMMyyyy")));
        bareAnalysis = Bench::compareWithBare(
            "analysis query", "bare ODBC loop (3 statements)",
            [&] {
                return Bench::BareOdbcRead(ConnectString, {FamilyNamesSql(filters), LastOrderSql(CompanyCode, unit, filters, today),
                                                           StockAnalysisSql(CompanyCode, unit, filters, today)});
            },
            [&] {
                analysis.cmdConsultar->click();
                // Leaves the heading row out of the count.
                return analysis.grdconsulta->rows() - 1;
            });
    }
    const double analysisRows = Bench::time([&] {
        // Reset inside the timed body, because the body may run several times and the count would
        // otherwise add up over the passes.
        rows = 0;
        ReadStockAnalysis(SessionDatabase(), CompanyCode, unit, filters, today, [&](const StockAnalysisRow&) { ++rows; });
    });
    Bench::report("rows derived, no grid (vs bare)", analysisRows, rows, bareAnalysis);

    std::printf(" coverage\n");
    double bareCoverage = 0;
    {
        frmGemQXCob coverage;
        bareCoverage = Bench::compareWithBare(
            "coverage query", "bare ODBC loop",
            [&] { return Bench::BareOdbcRead(ConnectString, {StockCoverageSql(CompanyCode, unit, filters, today)}); },
            [&] {
                coverage.cmdConsultar->click();
                return coverage.grdconsulta->rows() - 1;
            });
    }
    const double coverageRows = Bench::time([&] {
        rows = 0;
        // One interval serves both coverage ranges; its lower end is negative because some items
        // start with stock below zero.
        const CoverageRange any{Decimal(-1000000000), Decimal(1000000000)};
        ReadStockCoverage(SessionDatabase(), CompanyCode, unit, filters, today, any, any,
                          [&](const CoverageItem&) { ++rows; });
    });
    Bench::report("items derived, no grid (vs bare)", coverageRows, rows, bareCoverage);
    // Closed only after both forms are gone and the last read is done.
    SessionDatabase().close();
}

Bench::Registrar reg("stockanalysis", run);

}  // namespace
