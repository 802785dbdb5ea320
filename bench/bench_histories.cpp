// The consumption history over 10,000 items with three calendar years of dated rows
// (a row per item and month, reservations and expected receipts around this month,
// stock for every item). The bare ODBC loop reads the screen's one statement;
// "&Consultar" as the user runs it adds the checks, the fold per item, the cells and
// the fitting, up to the grid.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "materialstats/MaterialHistory.h"
#include "materialstats/ui/MaterialHistoryScreen.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QDate>
#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

constexpr int kItems = 10000;

QString makeDatabase(const QDate& today)
{
    const QString path = Bench::scratchPath(QStringLiteral("histories.db"));
    Bench::ScratchDatabase db(path);
    sqlite3_stmt* item = db.prepare("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA,"
                                    " AITCD_COMMC_CODE) VALUES (?1, ?2, 'PC ', ?3)");
    sqlite3_stmt* unit = db.prepare("INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM,"
                                    " AITDT_PROCEDENCIA) VALUES ('01', 'MATRIZ  ', ?1, 'C')");
    sqlite3_stmt* stock = db.prepare("INSERT INTO VIEWQXESTQ (EMPRESA, UNIDADE, COD_ITEM, DISPONIVEL) VALUES"
                                     " ('01', 'MATRIZ  ', ?1, ?2)");
    sqlite3_stmt* cons = db.prepare("INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF,"
                                    " CONSUMOFUTP, RECEBIMENTOPREV) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?4, ?5, ?6)");
    QList<QByteArray> days;
    const QDate first(today.year() - 2, 1, 15);
    for (QDate m = first; m <= today.addMonths(3); m = m.addMonths(1))
        days << m.toString(QStringLiteral("yyyyMMdd")).toLatin1();
    const QByteArray thisMonth = today.toString(QStringLiteral("yyyyMM")).toLatin1();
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
        for (const QByteArray& day : days) {
            const bool future = day.left(6) > thisMonth;
            sqlite3_bind_text(cons, 1, code, -1, SQLITE_STATIC);
            sqlite3_bind_text(cons, 2, day.constData(), -1, SQLITE_STATIC);
            sqlite3_bind_double(cons, 3, future ? 0 : 1.5 + (i + day.at(5)) % 40);
            sqlite3_bind_double(cons, 4, future ? 3 : 0);
            sqlite3_bind_double(cons, 5, 1);
            sqlite3_bind_double(cons, 6, future ? 20 : 0);
            db.run(cons);
        }
    }
    return db.finish();
}

void run()
{
    const QDate today = QDate::currentDate();
    Bench::openSession(makeDatabase(today));

    frmGemQXPrc history;
    history.resize(1280, 900);
    history.show();
    // One query first: the statement the screen runs, as the bare loop reads it too.
    history.cmdConsultar->click();
    const QStringList parts = HistoryStatements(history.shownQuery(), DbDialect);
    long long rows = 0;
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, parts); });
    Bench::report("bare ODBC loop (its 2 statements)", bare, rows, 0);
    const double query = Bench::time([&] {
        history.cmdConsultar->click();
        rows = history.grdconsulta->rows() - 2;
    });
    Bench::report("consumption history, 10,000 items (vs bare ODBC)", query, rows, bare);
    SessionDatabase().close();
}

Bench::Registrar reg("histories", run);

}  // namespace
