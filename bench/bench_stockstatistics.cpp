// The receipts statistics over 100,000 items of one unit, each with its receipts, stock
// and cost rows (a few without a cost row, which the join leaves out). The bare ODBC
// loop reads the screen's one statement; "&Consultar" as the user runs it adds the
// checks, the cells with their hidden sort keys and the fitting, up to the grid.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "materialstats/StockStatistics.h"
#include "materialstats/ui/frmGemQXEstRec.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kItems = 100000;

// Fills the unit's items with one row in each table, except for the missing cost rows, and returns
// the path that the session is opened on.
QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("receipts.db"));
    Bench::ScratchDatabase db(path);
    sqlite3_stmt* item = db.prepare("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA,"
                                    " AITCD_COMMC_CODE) VALUES (?1, ?2, 'PC ', ?3)");
    sqlite3_stmt* unit = db.prepare("INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM,"
                                    " AITDT_PROCEDENCIA) VALUES ('01', 'MATRIZ  ', ?1, 'C')");
    sqlite3_stmt* stock = db.prepare("INSERT INTO VIEWQXESTQ (EMPRESA, UNIDADE, COD_ITEM, DISPONIVEL) VALUES"
                                     " ('01', 'MATRIZ  ', ?1, ?2)");
    sqlite3_stmt* cost = db.prepare("INSERT INTO CSTACITM (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM,"
                                    " ACITM_VALOR_MAP_01, ACITM_VALOR_MOD_01) VALUES ('01', 'MATRIZ  ', ?1, ?2, 1.25)");
    sqlite3_stmt* received = db.prepare(
        "INSERT INTO VIEWQXRECEBIMENTOSS (EMPRESA, UNIDADE, COD_ITEM, ENTRADAS180D, ENTRADAS150D, ENTRADAS120D,"
        " ENTRADAS90D, ENTRADAS60D, ENTRADAS30D, ENTRADAS0D, ENTRADASPRV) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?4,"
        " ?5, ?6, ?7, ?8, ?9)");
    char code[32], text[64], family[16];
    for (int i = 0; i < kItems; ++i) {
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 10000, i % 10000);
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", i % 977);
        std::snprintf(family, sizeof family, "FAM%03d    ", i % 100);
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 3, family, -1, SQLITE_STATIC);
        db.run(item);
        sqlite3_bind_text(unit, 1, code, -1, SQLITE_STATIC);
        db.run(unit);
        sqlite3_bind_text(stock, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_double(stock, 2, 10 + i % 300);
        db.run(stock);
        // Skips 2,000 items, leaving 98,000 with a cost row. Since the code and family also come
        // from i, the gap is not scattered: it takes every code starting with "08." and the whole
        // of families FAM007 and FAM057.
        if (i % 50 != 7) {
            sqlite3_bind_text(cost, 1, code, -1, SQLITE_STATIC);
            // Ranges from 0 to 3737.5; when i is a multiple of 300 this part is zero and only the
            // fixed 1.25 of the other column remains.
            sqlite3_bind_double(cost, 2, 12.5 * (i % 300));
            db.run(cost);
        }
        sqlite3_bind_text(received, 1, code, -1, SQLITE_STATIC);
        // b walks parameters ?2 to ?9 in the column order of the INSERT, from ENTRADAS180D to
        // ENTRADASPRV, so the two must be kept in step. For i = 5 and b = 2 the value is (35 + 26)
        // % 90 + 2 * 0.25 = 61.5, bound to ?4, ENTRADAS120D. An item's eight values all differ.
        for (int b = 0; b < 8; ++b)
            sqlite3_bind_double(received, 2 + b, (i * 7 + b * 13) % 90 + (i % 3) * 0.25);
        db.run(received);
    }
    return db.finish();
}

// Times the bare loop first, as the baseline for the screen, then further presses of the same
// form.
void run()
{
    Bench::openSession(makeDatabase());

    frmGemQXEstRec receipts;
    receipts.resize(1280, 900);
    receipts.show();
    // This press is not timed. It has to come before shownQuery() is read, because the bare
    // statement is built from the query the screen has just shown, which keeps both sides on the
    // same filters.
    receipts.cmdConsultar->click();
    const QString sql = ReceiptsSql(receipts.shownQuery());
    long long rows = 0;
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {sql}); });
    Bench::report("bare ODBC loop (1 statement)", bare, rows, 0);
    const double query = Bench::time([&] {
        receipts.cmdConsultar->click();
        // Replaces the bare loop's count with the grid's own, less its heading row, so the report
        // below counts the rows displayed.
        rows = receipts.grdconsulta->rows() - 1;
    });
    Bench::report("receipts statistics, 100,000 items (vs bare ODBC)", query, rows, bare);
    SessionDatabase().close();
}

// Constructed during static initialisation, when it only receives the name and the function; the
// database is not built until run is called.
Bench::Registrar reg("stockstatistics", run);

}  // namespace
