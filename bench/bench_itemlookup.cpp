// The item lookup over 100,000 items of the company's default unit, no filter: the
// bare ODBC loop over the same statement (bound arrays, values only touched), and
// "&Processar" as the user runs it (statement, default unit, own connection, the
// rows fitted into the grid).
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "dialogs/ItemSearch.h"
#include "dialogs/ui/frmBuscaItem.h"
#include "schema/SchemaBuilder.h"

#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kItems = 100000;

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("itemlookup.db"));
    Bench::ScratchDatabase db(path);
    sqlite3_stmt* item = db.prepare(
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, AITCD_UNID_MEDIDA, "
        "AITCD_STS_DOCUM) VALUES (?, ?, ?, ?, 'AT')");
    sqlite3_stmt* unit = db.prepare(
        "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) "
        "VALUES ('01', 'MATRIZ  ', ?, ?)");
    const char* families[] = {"ACO       ", "FIXADORES ", "ROLAMENTO ", "ELETRICO  ", "HIDRAULICO"};
    char code[32], description[64];
    for (int i = 0; i < kItems; ++i) {
        // The last two parts make the code unique, being quotient and remainder of i by 9999: i =
        // 9999 gives 05.101.0001 and i = 99999 gives 05.110.0010. Five trailing blanks bring the
        // 11 characters to 16.
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 5, 100 + i / 9999, 1 + i % 9999);
        // The width of 55 counts bytes, and the accented letter takes two in UTF-8, so the padded
        // text has 54 characters. The temporary byte array lives until the call ends, which is
        // long enough for its pointer.
        std::snprintf(description, sizeof description, "%-55s",
                      QStringLiteral("PARAFUSO SEXTAVADO M%1 X %2 ZINCADO SÉRIE %3")
                          .arg(4 + i % 20).arg(10 + i % 90).arg(i % 977).toUtf8().constData());
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying, so code and description
        // must stay unchanged until the row has run. The same code buffer serves both inserts and
        // is rewritten only in the next pass.
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, description, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 3, families[i % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 4, i % 3 ? "PC " : "KG ", -1, SQLITE_STATIC);
        db.run(item);
        sqlite3_bind_text(unit, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(unit, 2, i % 4 ? "C" : "F", -1, SQLITE_STATIC);
        db.run(unit);
    }
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());
    // The unit keeps its two trailing blanks, as in the inserted rows.
    const QString statement = ItemSearchSql({}, CompanyCode, QStringLiteral("MATRIZ  "));
    frmBuscaItem lookup;
    Bench::compareWithBare(
        "item lookup", "bare ODBC loop", [&] { return Bench::BareOdbcRead(ConnectString, {statement}); },
        [&] {
            lookup.cmdConsultar->click();
            return lookup.grdconsulta->rows() - 1;
        });
    SessionDatabase().close();
}

Bench::Registrar reg("itemlookup", run);

}  // namespace
