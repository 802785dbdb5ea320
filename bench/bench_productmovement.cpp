// The movement per product with lots over 500,000 movement lines (2,000 items, their
// lines spread over two years, lots and documents). The bare ODBC loop reads the
// screen's one statement; "&Consultar" as the user runs it adds the checks, the fold
// with the running balance, the cells and the fitting, up to the grid. The program's
// peak resident memory is printed after the runs.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "materialstats/ProductMovement.h"
#include "materialstats/ui/frmGemQXMep.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QCheckBox>
#include <QPushButton>
#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>

namespace {

constexpr int kLines = 500000;
constexpr int kItems = 2000;

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("productmovement.db"));
    Bench::ScratchDatabase db(path);
    sqlite3_stmt* st = db.prepare(
        "INSERT INTO VIEWQXMOVESTP (EMPRESA, UNIDADE, FAMILIAMAT, COD_ITEM, DESCRICAO, UNIDMED,"
        " PROCEDENCIA, ANOMES, LOTE, DOCUMENTO, SINAL, QUANTIDADE) VALUES ('01', 'MATRIZ  ', ?1, ?2,"
        " ?3, 'PC ', 'C', ?4, ?5, ?6, ?7, ?8)");
    char family[16], code[32], text[64], month[8], lot[24];
    const char* documents[] = {"NRM  ", "RQP  ", "DVP  ", "TRF  "};
    for (int i = 0; i < kLines; ++i) {
        const int item = i % kItems;
        std::snprintf(family, sizeof family, "FAM%03d    ", item % 100);
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + item % 50, 100 + item / 1000, item);
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", item % 977);
        const int m = (i / kItems) % 24;
        std::snprintf(month, sizeof month, "%04d%02d", 2023 + m / 12, 1 + m % 12);
        std::snprintf(lot, sizeof lot, "L%06d        ", (i / kItems) % 60);
        const int d = i % 4;
        sqlite3_bind_text(st, 1, family, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 3, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, month, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 5, lot, -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 6, documents[d], -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 7, d == 0 ? "E" : "S", -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 8, d == 0 ? 10 + i % 37 : -(1 + i % 11) * 0.5);
        db.run(st);
    }
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());

    frmGemQXMep movement;
    movement.resize(1280, 900);
    movement.show();
    movement.chkDetalhe->setChecked(true);
    movement.cmdConsultar->click();
    const QString sql = ProductMovementSql(movement.shownQuery());
    long long rows = 0;
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {sql}); });
    Bench::report("bare ODBC loop (1 statement)", bare, rows, 0);
    const double query = Bench::time([&] {
        movement.cmdConsultar->click();
        rows = movement.grdconsulta->rows() - 2;
    });
    Bench::report("movement per product with lots, 500,000 lines (vs bare ODBC)", query, rows, bare);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("  peak resident memory: %.0f MB\n", double(usage.ru_maxrss) / 1024.0);
    SessionDatabase().close();
}

Bench::Registrar reg("productmovement", run);

}  // namespace
