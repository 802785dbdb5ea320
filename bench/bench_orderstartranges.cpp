// The start-date change by range over an item's allocations: a grid of 20,000 rows
// naming 2,000 orders (ten allocation lines each). The run reads the listed orders once,
// in a few selections, each compared with the bare reading of those selections: with a
// range that takes none, and with a range holding them all. Beside it the reading of one
// selection per grid row, and a run that moves the orders.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "planning/OrderStartChanges.h"
#include "platform/GridData.h"
#include "schema/SchemaBuilder.h"
#include "virtualstock/ItemDetails.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

// Orders of 200 items starting over the five weeks before 10/03/2026 (every tenth
// printed, every twentieth closed, every fiftieth booked), each allocating the part
// PECA-BENCH on ten lines; the calendar of 2025 to 2027 with weekends off.
const char* kData = R"(
    INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM)
        WITH RECURSIVE d(x) AS (SELECT julianday('2025-01-01') UNION ALL SELECT x + 1 FROM d
                                WHERE x < julianday('2027-12-31'))
        SELECT strftime('%Y%m%d', x), CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END,
               CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END FROM d;
    INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA)
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 199)
        SELECT printf('%-16s', printf('PROD-%04d', i)), printf('PRODUTO MONTADO %d', i), 'PC ' FROM n;
    INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA)
        VALUES ('PECA-BENCH      ', 'PECA DE REPOSICAO', 'PC ');
    INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB)
        SELECT '01', 'MATRIZ  ', AITCD_COD_ITEM, 3 FROM ENGAITCD WHERE AITCD_COD_ITEM LIKE 'PROD-%';
    CREATE TEMP TABLE listed AS
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999)
        SELECT printf('%010d', 100000 + i) AS op, printf('%-16s', printf('PROD-%04d', i % 200)) AS item, i FROM n;
    INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_APLICACAO, AOPSF_DATA_INI,
                          AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, AOPSF_NRO_IMPRESSAO, AOPSF_DATA_ENC)
        SELECT '01', 'MATRIZ  ', op, item, 'PROD-SERIE     ',
               strftime('%Y%m%d', julianday('2026-02-01') + i % 37), strftime('%Y%m%d', julianday('2026-02-04') + i % 37),
               10, CASE WHEN i % 10 = 3 THEN '01' ELSE '00' END, CASE WHEN i % 20 = 7 THEN '20260301' ELSE '00000000' END
          FROM listed;
    INSERT INTO CPRAAPON (AAPON_EMPRESA, AAPON_UNIDADE, AAPON_NUM_OP) SELECT '01', 'MATRIZ  ', op FROM listed
        WHERE i % 50 = 11;
    INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_DATA_INI)
        SELECT '01', 'MATRIZ  ', op, '010', '00', '20260201' FROM listed;
    INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, AALOC_LINHA, AALOC_COD_ITEM,
                          AALOC_QTD_REQ, AALOC_QTD_ATENDIDA)
        WITH RECURSIVE l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 10)
        SELECT '01', 'MATRIZ  ', op, '1', printf('%03d', j), 'PECA-BENCH      ', 5, 1 FROM listed, l;
)";

const QString kUnit = QStringLiteral("MATRIZ  ");

QString BuildDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("order-start-ranges.db"));
    QFile::remove(path);
    Schema::createDatabase(path);
    Schema::Database db = Schema::openDatabase(path);
    Schema::exec(db.get(), QStringLiteral("BEGIN;") + QString::fromUtf8(kData) + QStringLiteral("COMMIT; ANALYZE;"));
    return path;
}

// The allocations grid as the screen holds it: the order in column 0, the list in 1.
GridData AllocationsGrid()
{
    GridData grid;
    grid.setCols(2);
    grid.setRows(1);
    DbReader r = SessionDatabase().read(ItemAllocationsSql(CompanyCode, kUnit, QStringLiteral("PECA-BENCH      ")));
    for (; !r.eof(); r.moveNext()) {
        const int row = grid.addRow();
        grid.setTextMatrix(row, 0, r.text(0).trimmed());
        grid.setTextMatrix(row, 1, r.text(1).trimmed());
    }
    return grid;
}

}  // namespace

static Bench::Registrar orderStartRanges("orderstartranges", [] {
    const QString path = BuildDatabase();
    Bench::openSession(path);
    const GridData grid = AllocationsGrid();
    std::printf("  allocations grid: %d rows\n", grid.rows() - 1);

    // A range before every order: the run reads and takes nothing, which is the whole
    // of its reading, against the bare reading of the same selections.
    const QStringList listed = ListedOrders(grid);
    const auto selectionsOf = [&](const QString& initial, const QString& final) {
        QStringList selections;
        for (qsizetype from = 0; from < listed.size(); from += 500)
            selections << RangeOrdersSql(CompanyCode, kUnit, listed.mid(from, 500), initial, final);
        return selections;
    };
    const QStringList none = selectionsOf(QStringLiteral("20200101"), QStringLiteral("20200131"));
    Bench::compareWithBare(
        "range run reading the listed orders", "bare ODBC loop over its selections",
        [&] { return Bench::BareOdbcRead(ConnectString, none); },
        [&] {
            const QStringList orders = ListedOrders(grid);
            const RangeChangeResult result = ChangeStartDatesInRange(
                SessionDatabase(), orders, QStringLiteral("20200101"), QStringLiteral("20200131"),
                QStringLiteral("20260310"), CompanyCode, kUnit, [](const Notice&) {});
            return result.moved + static_cast<long long>(orders.size());
        });

    // A range holding every order: the tests that take an order then run for each of
    // them, against the bare reading of the same selections.
    const QStringList selections = selectionsOf(QStringLiteral("20200101"), QStringLiteral("20291231"));
    Bench::compareWithBare(
        "range run reading, every order in the range", "bare ODBC loop over its selections",
        [&] { return Bench::BareOdbcRead(ConnectString, selections); },
        [&] {
            const QStringList orders = ListedOrders(grid);
            return static_cast<long long>(TakenRangeOrders(SessionDatabase(), orders, CompanyCode, kUnit,
                                                           QStringLiteral("20200101"), QStringLiteral("20291231"))
                                              .size());
        });

    // One selection per grid row, as a row-by-row walk reads them.
    long long perRow = 0;
    const double perRowTime = Bench::time(
        [&] {
            perRow = 0;
            for (int row = 1; row < grid.rows(); ++row) {
                if (!DetailRowSelectable(grid.text(row, 0), grid.text(row, 1)))
                    continue;
                DbReader r =
                    SessionDatabase().read(RangeOrdersSql(CompanyCode, kUnit, {grid.text(row, 0).toString()},
                                                          QStringLiteral("20200101"), QStringLiteral("20200131")));
                ++perRow;
            }
        },
        3);
    Bench::report("one selection per grid row (20,000 selections)", perRowTime, perRow, 0);
    SessionDatabase().close();

    // A run that moves every order the range takes, each on a fresh copy of the data.
    const QString copy = Bench::scratchPath(QStringLiteral("order-start-ranges-run.db"));
    Bench::Best run;
    int moved = 0;
    for (int round = 0; round < 3; ++round) {
        QFile::remove(copy);
        QFile::copy(path, copy);
        Bench::openSession(copy);
        run.take([&] {
            const QStringList orders = ListedOrders(grid);
            const RangeChangeResult result =
                ChangeStartDatesInRange(SessionDatabase(), orders, QStringLiteral("20260201"),
                                        QStringLiteral("20260309"), QStringLiteral("20260310"), CompanyCode, kUnit,
                                        [](const Notice&) {});
            moved = result.moved;
        });
        SessionDatabase().close();
    }
    Bench::report("range run moving the orders it takes", run.wall, moved, 0);
    if (moved > 0)
        std::printf("  orders moved %d: %.2f ms per order\n", moved, 1000 * run.wall / moved);
});
