// The dwell time of lots over 200,000 stays (2,000 items with their sales families,
// 40 locations, three stays in four closed and the others open). The bare ODBC loop
// reads the screen's statement (both SELECTs with their moment and minute expressions);
// "&Consultar" as the user runs it adds the checks, the days, the cells with their
// hidden sort keys, the fitting and the totals, up to the grid.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "materialstats/LotDwell.h"
#include "materialstats/ui/frmGemQXResLlc.h"
#include "platform/DbSession.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

// The stays take items and locations by remainder from the two counts below, so each stay refers
// to rows that exist, and each item gets 100 stays.
constexpr int kStays = 200000;
constexpr int kItems = 2000;
constexpr int kLocations = 40;

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("lotdwell.db"));
    Bench::ScratchDatabase db(path);
    sqlite3_stmt* item = db.prepare("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA,"
                                    " AITCD_COMMC_CODE) VALUES (?1, ?2, 'PC ', ?3)");
    sqlite3_stmt* unit = db.prepare("INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM,"
                                    " AITDT_PROCEDENCIA) VALUES ('01', 'MATRIZ  ', ?1, 'C')");
    sqlite3_stmt* sales = db.prepare("INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) VALUES (?1, ?2)");
    sqlite3_stmt* location = db.prepare("INSERT INTO GRLALOCA (ALOCA_EMPRESA, ALOCA_UNIDADE, ALOCA_LOCALIZACAO,"
                                        " ALOCA_DESCRICAO) VALUES ('01', 'MATRIZ  ', ?1, ?2)");
    sqlite3_stmt* stay = db.prepare("INSERT INTO VIEWQXRESLOCS (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE, ENTRADA,"
                                    " SAIDA, QTDERESTANTE) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?4, ?5, ?6)");
    char code[32], text[64], family[16], loc[16], lot[32], entry[24], exit[24];
    // Writes into the shared code buffer, which the statements below bind by pointer, so it may be
    // called again only after they have run. Both loops build codes through it, so stays and items
    // agree: 1234 gives 35.101.1234 and five blanks.
    const auto itemCode = [&code](int i) {
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 1000, i);
    };
    for (int i = 0; i < kItems; ++i) {
        itemCode(i);
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", i % 977);
        std::snprintf(family, sizeof family, "FAM%03d    ", i % 100);
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 3, family, -1, SQLITE_STATIC);
        db.run(item);
        sqlite3_bind_text(unit, 1, code, -1, SQLITE_STATIC);
        db.run(unit);
        // The buffer is still bound to the item insert, but that row has already run, and the next
        // pass writes a new material family before it runs again.
        std::snprintf(family, sizeof family, "VND%02d     ", i % 40);
        sqlite3_bind_text(sales, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(sales, 2, family, -1, SQLITE_STATIC);
        db.run(sales);
    }
    for (int l = 0; l < kLocations; ++l) {
        // Rack letter and column number make the location unique: l = 27 gives C-08-2 and four
        // blanks. The stay loop repeats this format and must stay the same as here.
        std::snprintf(loc, sizeof loc, "%c-%02d-%d    ", 'A' + l / 10, 1 + l % 10, 1 + l % 2);
        std::snprintf(text, sizeof text, "Rua %c, coluna %d, nível %d", 'A' + l / 10, 1 + l % 10, 1 + l % 2);
        sqlite3_bind_text(location, 1, loc, -1, SQLITE_STATIC);
        sqlite3_bind_text(location, 2, text, -1, SQLITE_STATIC);
        db.run(location);
    }
    for (int i = 0; i < kStays; ++i) {
        // 7 and 40 have no common factor, so the stays go through all 40 locations before one
        // repeats.
        const int l = (i * 7) % kLocations;
        std::snprintf(loc, sizeof loc, "%c-%02d-%d    ", 'A' + l / 10, 1 + l % 10, 1 + l % 2);
        itemCode(i % kItems);
        // Three consecutive stays share a lot: rows 6, 7 and 8 all belong to L00000002.
        std::snprintf(lot, sizeof lot, "L%08d           ", i / 3);
        // Row 100 enters on 20240417 at 04:40:00 and, if closed, leaves on 20250421 at 09:51:30.
        // Day, hour and minute of the exit may wrap round to smaller values, but the year is one
        // later, so an exit always follows its entry.
        const int day = 1 + i % 28, month = 1 + (i / 28) % 12, hour = i % 24, minute = (i * 7) % 60;
        std::snprintf(entry, sizeof entry, "2024%02d%02d %02d%02d00", month, day, hour, minute);
        const bool open = i % 4 == 3;
        std::snprintf(exit, sizeof exit, "2025%02d%02d %02d%02d30", month, 1 + (day + 3) % 28, (hour + 5) % 24,
                      (minute + 11) % 60);
        sqlite3_bind_text(stay, 1, loc, -1, SQLITE_STATIC);
        sqlite3_bind_text(stay, 2, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(stay, 3, lot, -1, SQLITE_STATIC);
        sqlite3_bind_text(stay, 4, entry, -1, SQLITE_STATIC);
        // An open stay has an empty text as its exit, not NULL, and a remaining quantity from 1 to
        // 45.5; row 7 has 4.5. A closed stay has nothing left.
        sqlite3_bind_text(stay, 5, open ? "" : exit, -1, SQLITE_STATIC);
        sqlite3_bind_double(stay, 6, open ? 1 + i % 90 * 0.5 : 0.0);
        db.run(stay);
    }
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());

    frmGemQXResLlc screen;
    screen.resize(1280, 900);
    screen.show();
    // This first click is not timed. It comes before the comparison because the bare loop builds
    // its statement from shownQuery(), so both sides ask for the same.
    screen.cmdConsultar->click();
    Bench::compareWithBare(
        "dwell time of lots, 200,000 stays", "bare ODBC loop (1 statement, 2 SELECTs)",
        [&] { return Bench::BareOdbcRead(ConnectString, {LotDwellSql(screen.shownQuery(), DbDialect)}); },
        [&] {
            screen.cmdConsultar->click();
            return (long long)(screen.grdconsulta->rows() - 1);
        });
    // The session's own read of the statement without a grid: what the fill adds to it
    // is the rest of the ratio.
    long long read = 0;
    const double session = Bench::time([&] {
        // The count starts again in each run; otherwise repeated runs would add up.
        read = 0;
        // Steps through the whole result but fetches no column value, so the time is that of the
        // reader itself.
        for (DbReader r = SessionDatabase().read(LotDwellSql(screen.shownQuery(), DbDialect)); !r.eof(); r.moveNext())
            ++read;
    });
    Bench::report("session read alone (no grid)", session, read, 0);
    SessionDatabase().close();
}

// Hands the case name and its function over during static initialisation.
Bench::Registrar reg("lotdwell", run);

}  // namespace
