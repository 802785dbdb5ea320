// Warehouse occupancy over 100,000 view rows (2,000 locations in four groups, 20,000
// items of 100 families, five items to a location), every filter open, by weight: the
// bare ODBC loop over the main statement (bound arrays, values only touched), the rows
// derived without a grid, and "&Consultar" as the user runs it (the checks, the
// location names, the main statement read through the screen's own connection, the
// rows written and fitted into both grids), for the summary by location and the one by
// location and item. The existence check read whole shows what a statement asking
// first whether any row counts would cost: the screen learns it from the main one.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "inventory/WarehouseOccupancy.h"
#include "inventory/ui/frmWmsQXLcp.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Codes are built from 'A' + l / 100, so 2000 locations use the letters A to T. Above 2600 the
// letter would pass Z and sort after the upper bound that run() gives the location filter.
constexpr int kLocations = 2000;
constexpr int kItems = 20000;
// Every location gets 100000 / 2000 = 50 rows, and an item gets five on average.
constexpr int kRows = 100000;

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("occupancy.db"));
    Bench::ScratchDatabase db(path);
    // The four statements are prepared once and rebound for every row. Key texts carry their
    // trailing blanks, ten characters for a location or family and sixteen for an item, and the
    // stock rows must repeat them exactly to match.
    sqlite3_stmt* location = db.prepare("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO, "
                                        "ALOCA_DESCRICAO, ALOCA_DESC_STATUS) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3)");
    sqlite3_stmt* item = db.prepare("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, "
                                    "AITCD_UNID_MEDIDA, AITCD_PESO, AITCD_VOLUME, AITCD_AREA) "
                                    "VALUES (?1, ?2, ?3, 'PC ', ?4, 0.002, 0.01)");
    sqlite3_stmt* unit = db.prepare("INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, "
                                    "AITDT_PROCEDENCIA) VALUES ('01', 'MATRIZ  ', ?1, 'C')");
    // One bound number fills all seven movement columns: with ?3 = 50 they hold 50, 51 and so on
    // up to 56, so no row has an empty period.
    sqlite3_stmt* stock = db.prepare("INSERT INTO VIEWQXLOCITEM (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, "
                                     "MOVIMENTO180D, MOVIMENTO150D, MOVIMENTO120D, MOVIMENTO90D, MOVIMENTO60D, "
                                     "MOVIMENTO30D, MOVIMENTO0D) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?3 + 1, ?3 + 2, "
                                     "?3 + 3, ?3 + 4, ?3 + 5, ?3 + 6)");
    const char* groups[] = {"PRATELEIRAS", "PORTA-PALETES", "MEZANINO", "AREAS ESPECIAIS"};
    char code[32], text[64];
    for (int l = 0; l < kLocations; ++l) {
        // Location 1234 gives 'A' + 12, 123 % 10 and 4, that is "M-03-04" and three blanks.
        std::snprintf(code, sizeof code, "%c-%02d-%02d   ", 'A' + l / 100, (l / 10) % 10, l % 10);
        std::snprintf(text, sizeof text, "Rua %c, coluna %d, nível %d", 'A' + l / 100, (l / 10) % 10, l % 10);
        // SQLITE_STATIC makes SQLite keep the pointer without copying the text, so code and text
        // must stay unchanged until db.run has executed the row.
        sqlite3_bind_text(location, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(location, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(location, 3, groups[l % 4], -1, SQLITE_STATIC);
        db.run(location);
    }
    for (int i = 0; i < kItems; ++i) {
        // The last two parts keep codes unique: item 14008 becomes "09.101.4008", where 101 is 100
        // + 14008 / 10000 and 4008 is the remainder.
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 10000, i % 10000);
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", i % 977);
        char family[16];
        std::snprintf(family, sizeof family, "FAM%03d    ", i % 100);
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 3, family, -1, SQLITE_STATIC);
        sqlite3_bind_double(item, 4, 0.5 + i % 20);
        db.run(item);
        // The unit row binds the same buffer as the item row, so it has to run before the next
        // pass overwrites code.
        sqlite3_bind_text(unit, 1, code, -1, SQLITE_STATIC);
        db.run(unit);
    }
    for (int r = 0; r < kRows; ++r) {
        // Adding r / kLocations shifts the item at every pass over the locations, so the 50 rows
        // of a location name 50 different items. Row 2001 is location 1 with item (14007 + 1) %
        // 20000 = 14008.
        const int l = r % kLocations, i = (r * 7 + r / kLocations) % kItems;
        char place[32];
        std::snprintf(place, sizeof place, "%c-%02d-%02d   ", 'A' + l / 100, (l / 10) % 10, l % 10);
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 10000, i % 10000);
        sqlite3_bind_text(stock, 1, place, -1, SQLITE_STATIC);
        sqlite3_bind_text(stock, 2, code, -1, SQLITE_STATIC);
        sqlite3_bind_double(stock, 3, 1 + r % 50);
        db.run(stock);
    }
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());
    const QString& company = CompanyCode;
    const QString unit = QStringLiteral("MATRIZ  ");
    OccupancyFilters filters;
    // Blanks to Zs at full column width is an open range: the letters A to T, the group names, the
    // FAM codes and origin 'C' all sort between the two ends.
    filters.location = {QString(10, u' '), QString(10, u'Z')};
    filters.group = {QString(20, u' '), QString(20, u'Z')};
    filters.family = {QString(10, u' '), QString(10, u'Z')};
    filters.origin = {QStringLiteral(" "), QStringLiteral("Z")};
    frmWmsQXLcp screen;
    long long rows = 0;
    for (int summary : {int(OccupancySummary::Location), int(OccupancySummary::LocationItem)}) {
        std::printf(summary == OccupancySummary::Location ? " by location\n" : " by location and item\n");
        filters.summary = summary;
        // This time is the base that the later reports and the goal ratio are measured against, so
        // it has to come first in each pass.
        const double bare =
            Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {OccupancyMainSql(company, unit, filters)}); });
        Bench::report("bare ODBC loop, main statement", bare, rows, 0);
        const double exists =
            Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {OccupancyExistsSql(company, unit, filters)}); });
        Bench::report("bare ODBC loop, existence check read whole", exists, rows, bare);
        // The counter is reset and the totals are created inside the timed body, so a repeated run
        // does not add to the one before. The name functions return the code itself, which keeps
        // name lookups out of this figure.
        const double derived = Bench::time([&] {
            rows = 0;
            OccupancySums totals;
            OccupancyNames names{[](const QString& l) { return l; }, [](const QString& f) { return f; }};
            ReadOccupancy(SessionDatabase(), company, unit, filters, names, [&](const OccupancyRow&) { ++rows; }, totals);
        });
        Bench::report("rows derived, no grid (vs bare)", derived, rows, bare);
        // setChecked alone does not emit clicked, so the click that follows also runs whatever the
        // screen ties to that signal. A radio button already checked stays checked when clicked.
        screen.optResumo[summary]->setChecked(true);
        screen.optResumo[summary]->click();
        const double query = Bench::time([&] {
            screen.cmdConsultar->click();
            // One row is taken off for the grid's heading.
            rows = screen.grdconsulta->rows() - 1;
        });
        Bench::report("query into the grids (vs bare ODBC)", query, rows, bare);
        Bench::noteGoal(summary == OccupancySummary::Location ? "by location, query into the grids / bare loop"
                                                               : "by location and item, query into the grids / bare loop",
                        query / bare, 1.3, false);
    }
    SessionDatabase().close();
}

// Building this object at static initialization registers the case. The unnamed namespace keeps
// reg and run from clashing with the same names in other benchmarks.
Bench::Registrar reg("occupancy", run);

}  // namespace
