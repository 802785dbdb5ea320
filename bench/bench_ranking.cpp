// The movement ranking by item over the last 12 months: 1,000,000 movement rows of
// 20,000 items in the company's default unit. The bare ODBC loop reads the query's two
// statements (the totals and the groups); "&Consultar" as the user runs it adds the
// checks, the names of the items (read in batches), the derived cells, the fitting
// and the ranking, up to the ranked grid. The statements the screen ran are printed.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "materialstats/MovementRanking.h"
#include "materialstats/ui/frmGemQXEstEst.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QDate>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

// The rows go through the items in blocks of 20,000, so 1,000,000 rows give 50 blocks and 50
// movements per item. Keep kRows a multiple of kItems if the items are to stay evenly loaded.
constexpr int kItems = 20000;
constexpr int kRows = 1000000;

QString makeDatabase(const QDate& today)
{
    const QString path = Bench::scratchPath(QStringLiteral("ranking.db"));
    Bench::ScratchDatabase db(path);
    db.exec(QStringLiteral("INSERT INTO VIEWQXDOCPROD (CODIGOEMP, CODIGOUNIDADE, CODIGO, DESCRICAO) VALUES"
                           " ('01', 'MATRIZ  ', 'RQP  ', 'Requisição para produção'),"
                           " ('01', 'MATRIZ  ', 'APP  ', 'Apontamento de produção');"
                           "INSERT INTO VIEWQXDOCEXPD (CODIGOEMP, CODIGOUNIDADE, CODIGO, DESCRICAO) VALUES"
                           " ('01', 'MATRIZ  ', 'NFV  ', 'Nota fiscal de venda');"));
    sqlite3_stmt* item = db.prepare("INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES (?, ?)");
    char code[32], text[64];
    for (int i = 0; i < kItems; ++i) {
        // The last two groups together identify the item: 12345 becomes "46.101.2345", padded to
        // 16 characters. The movement loop must build the code identically for names to be found.
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 10000, i % 10000);
        // Descriptions repeat after 977 items, so items 0 and 977 share one and the code alone
        // tells them apart.
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", i % 977);
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, text, -1, SQLITE_STATIC);
        db.run(item);
    }
    // Parameters 6 and 7 each feed several columns, so seven bindings fill the whole row. They
    // must be bound as doubles: with integers SQLite would cut the fractions off the divisions by
    // 1000 and 10.
    sqlite3_stmt* movement = db.prepare(
        "INSERT INTO VIEWQXESTMOVI (EMPRESA, UNIDADE, DOCUMENTO, DATAMOV, FAMILIAMAT, COD_ITEM, APLICACAO,"
        " LOCALIZACAO, PROCEDENCIA, UNIDMED, NROREGISTROS, QTDKGS, QTDKGE, QTDKG, QTDM3S, QTDM3E, QTDM3, QTDM2S,"
        " QTDM2E, QTDM2, QTDUMS, QTDUME, QTDUM) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?4, 'PROD-SERIE     ',"
        " 'A-01-1    ', 'C', 'PC ', ?5, ?6, ?7, ?6 + ?7, ?6 / 1000, ?7 / 1000, (?6 + ?7) / 1000, ?6 / 10, ?7 / 10,"
        " (?6 + ?7) / 10, ?6 * 4, ?7 * 4, (?6 + ?7) * 4)");
    // Thirteen months: the last twelve and this one, which the period leaves out.
    QList<QByteArray> days;
    // The 1 and 5 are no format letters and pass through, giving the 15th of each month. Stepping
    // from today is sound even on the 31st, because addMonths falls back to the last day of a
    // shorter month instead of running into the next.
    for (int m = -12; m <= 0; ++m)
        days << today.addMonths(m).toString(QStringLiteral("yyyyMM15")).toLatin1();
    const char* documents[] = {"RQP  ", "APP  ", "NFV  "};
    for (int r = 0; r < kRows; ++r) {
        const int i = r % kItems;
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 10000, i % 10000);
        char family[16];
        std::snprintf(family, sizeof family, "FAM%03d    ", i % 100);
        // Document and month both follow from the block number, with cycles of 3 and 13. Row
        // 280,005 is item 5 in block 14: kind 2, "NFV", and the second month of the list.
        const int kind = (r / kItems) % 3;
        const double quantity = 1.5 + (r % 97) * 0.25;
        sqlite3_bind_text(movement, 1, documents[kind], -1, SQLITE_STATIC);
        sqlite3_bind_text(movement, 2, days[(r / kItems) % days.size()].constData(), -1, SQLITE_STATIC);
        sqlite3_bind_text(movement, 3, family, -1, SQLITE_STATIC);
        sqlite3_bind_text(movement, 4, code, -1, SQLITE_STATIC);
        sqlite3_bind_double(movement, 5, 1 + r % 3);
        // Kind 1 carries a positive quantity in parameter 7, the other kinds a negative one in
        // parameter 6, and the unused side is zero. The sum of both in the statement is therefore
        // the signed movement.
        sqlite3_bind_double(movement, 6, kind == 1 ? 0 : -quantity);
        sqlite3_bind_double(movement, 7, kind == 1 ? quantity : 0);
        db.run(movement);
    }
    return db.finish();
}

void run()
{
    // The date is read once and serves both the generated months and the query period, so a run
    // across midnight cannot pull them apart.
    const QDate today = QDate::currentDate();
    Bench::openSession(makeDatabase(today));

    // This query feeds the bare loop alone. The options clicked on the screen further down have to
    // ask for the same period and grouping.
    RankingQuery q;
    q.company = QStringLiteral("01");
    q.unit = QStringLiteral("MATRIZ  ");
    q.period = RankingPeriodFor(RankingPeriodOption::Last12Months, today);
    q.familyFrom = QStringLiteral("          ");
    q.familyTo = QStringLiteral("ZZZZZZZZZZ");
    q.originFrom = QStringLiteral(" ");
    q.originTo = QStringLiteral("Z");
    q.grouping = RankingGrouping::Item;

    long long rows = 0;
    const double bare = Bench::time([&] {
        rows = Bench::BareOdbcRead(ConnectString, {RankingTotalsSql(q, DbDialect), RankingGroupedSql(q, DbDialect)});
    });
    Bench::report("bare ODBC loop (2 statements)", bare, rows, 0);

    frmGemQXEstEst ranking;
    ranking.resize(1280, 900);
    ranking.show();
    // A click also emits the clicked signal, which setChecked does not. Both choices are made
    // before the timing starts.
    ranking.optResumo[1]->click();
    ranking.optOpcaoEmp[2]->click();
    const double query = Bench::time([&] {
        ranking.cmdConsultar->click();
        rows = ranking.grdconsulta->rows() - 1;
    });
    Bench::report("ranking by item, 12 months (vs bare ODBC)", query, rows, bare);
    // The figure is read after the timed runs, so it belongs to the last query.
    std::printf("  statements the screen ran: %d\n", ranking.lastQueryStatements());
    SessionDatabase().close();
}

Bench::Registrar reg("ranking", run);

}  // namespace
