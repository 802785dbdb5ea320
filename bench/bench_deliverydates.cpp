// The move of expected delivery dates over a range, as the deliveries of one item list
// them: 20,000 grid rows naming 2,000 orders (ten instalments of the item each), among
// 100,000 other orders. Each order's line of another item has one instalment inside the
// range, which moves; the item's own instalments lie after it.
//
// "selection": the read the change makes before writing (a range that finds nothing,
// so no write follows), against one bare ODBC statement naming the 2,000 orders; the
// grid's repeated numbers must not cost a statement each. "move": the whole change,
// 2,000 writes each committed on its own, against the same bare read.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "planning/SalesOrderDates.h"
#include "schema/SchemaBuilder.h"

#include <QFile>

#include <cstdio>

namespace {

const char* kRows = R"(
    INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('IT000001        ', 'Item listado'),
                                                               ('IT000002        ', 'Outro item');
    INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS)
        VALUES ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'L');
    INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_TIPO_CLI, APECD_CLIENTE)
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 102000)
        SELECT '01', 'MATRIZ  ', printf('%010d', i), 'C', '00001' FROM n;
    INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, APEIT_APLICACAO)
        SELECT '01', 'MATRIZ  ', APECD_PEDIDO, '001',
               CASE WHEN APECD_PEDIDO <= '0000002000' THEN 'IT000001        ' ELSE 'IT000002        ' END,
               'PROD-SERIE     ' FROM VNDAPECD;
    INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, APEIT_APLICACAO)
        SELECT '01', 'MATRIZ  ', APECD_PEDIDO, '002', 'IT000002        ', 'PROD-SERIE     ' FROM VNDAPECD;
    INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_STATUS,
                          APEPC_DATA_PREV, APEPC_DATA_CONTR, APEPC_QTD_PEDIDA)
        WITH RECURSIVE p(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM p WHERE j < 10)
        SELECT '01', 'MATRIZ  ', APEIT_PEDIDO, '001', printf('%03d', j), 'L', '20270315', '20270315', 10
          FROM VNDAPEIT, p WHERE APEIT_LINHA = '001' AND (APEIT_PEDIDO <= '0000002000' OR j <= 2);
    INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_STATUS,
                          APEPC_DATA_PREV, APEPC_DATA_CONTR, APEPC_QTD_PEDIDA)
        SELECT '01', 'MATRIZ  ', APEIT_PEDIDO, '002', '001', 'L', '20270302', '20270302', 5
          FROM VNDAPEIT WHERE APEIT_LINHA = '002';
)";

}  // namespace

static Bench::Registrar deliveryDates("deliverydates", [] {
    const QString path = Bench::scratchPath(QStringLiteral("delivery-dates.db"));
    QFile::remove(path);
    Schema::createDatabase(path);
    {
        Schema::Database db = Schema::openDatabase(path);
        Schema::exec(db.get(),
                     QStringLiteral("BEGIN;") + QString::fromUtf8(kRows) + QStringLiteral("COMMIT; ANALYZE;"));
    }
    Bench::openSession(path);
    const QString unit = QStringLiteral("MATRIZ  ");
    QStringList grid;
    QStringList orders;
    for (int i = 1; i <= 2000; ++i) {
        const QString order = QStringLiteral("%1").arg(i, 10, 10, QLatin1Char('0'));
        orders << order;
        for (int row = 0; row < 10; ++row)
            grid << order;
    }

    const QStringList nothing{
        InstalmentsInRangeSql(CompanyCode, unit, orders, QStringLiteral("20200101"), QStringLiteral("20200102"))};
    Bench::compareWithBare(
        "selection", "bare read of the orders", [&] { return Bench::BareOdbcRead(ConnectString, nothing); },
        [&] {
            const RangeChange r =
                ChangeExpectedDatesInRange(SessionDatabase(), CompanyCode, unit, grid, QStringLiteral("20200101"),
                                           QStringLiteral("20200102"), QStringLiteral("20270310"));
            return static_cast<long long>(r.moved);
        });

    const QStringList inRange{
        InstalmentsInRangeSql(CompanyCode, unit, orders, QStringLiteral("20270301"), QStringLiteral("20270305"))};
    long long selected = 0;
    const double bare = Bench::time([&] { selected = Bench::BareOdbcRead(ConnectString, inRange); });
    Bench::report("bare read of the instalments", bare, selected, 0);
    int round = 0;
    RangeChange change;
    // Out of the range and back, so every round moves the 2,000 instalments.
    const double move = Bench::time([&] {
        const bool out = round++ % 2 == 0;
        change = ChangeExpectedDatesInRange(SessionDatabase(), CompanyCode, unit, grid,
                                            out ? QStringLiteral("20270301") : QStringLiteral("20270310"),
                                            out ? QStringLiteral("20270305") : QStringLiteral("20270310"),
                                            out ? QStringLiteral("20270310") : QStringLiteral("20270302"));
    });
    Bench::report("move of the instalments", move, change.moved, bare);
    std::printf("  instalments moved per round: %d; boxes: %d\n", change.moved, int(change.notice.boxes.size()));
    SessionDatabase().close();
});
