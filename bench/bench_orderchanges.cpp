// The start-date change of the first order of a 300-order generation run, in a unit
// with 500,000 other orders and 100,000 planning events and in a unit holding only the
// run: the dependants are found through the events and the run alike, so the change
// should cost the same however large the unit's history is.
#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "planning/OrderDeletion.h"
#include "planning/ProductionOrders.h"
#include "schema/SchemaBuilder.h"

#include <QFile>

#include <cstdio>

namespace {

// Calendar, and the run: order 0000900001 of R00000 and 299 orders of R00001 to
// R00299 made for it, each with four operations and their limits; the run's orders
// are also tied to the first one's planning event.
const char* kRun = R"(
    INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM)
        WITH RECURSIVE d(x) AS (SELECT julianday('2025-01-01') UNION ALL SELECT x + 1 FROM d
                                WHERE x < julianday('2030-12-31'))
        SELECT strftime('%Y%m%d', x), CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END,
               CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END FROM d;
    CREATE TEMP TABLE run AS
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299)
        SELECT printf('%010d', 900001 + i) AS op, printf('%-16s', printf('R%05d', i)) AS item, i FROM n;
    INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB)
        SELECT '01', 'MATRIZ  ', item, 2 + i % 4 FROM run;
    INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_DATA_INI, AOPSF_DATA_NEC,
                          AOPSF_QTD_FABRICAR)
        SELECT '01', 'MATRIZ  ', op, item, strftime('%Y%m%d', julianday('2027-03-01') - i % 20),
               strftime('%Y%m%d', julianday('2027-03-05') - i % 20), 10 FROM run;
    INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_DATA_INI)
        WITH RECURSIVE o(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM o WHERE j < 4)
        SELECT '01', 'MATRIZ  ', op, printf('%03d', j * 10), '00', '20270301' FROM run, o;
    INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE)
        WITH RECURSIVE o(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM o WHERE j < 4)
        SELECT '01', 'MATRIZ  ', op, printf('%03d', j * 10), '00', CASE WHEN j = 4 THEN '00000000' ELSE '20270301' END
          FROM run, o;
    INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, OPORIGEM, OP, STATUS, DATAATUAL,
                           CODIGOMATRICULA)
        SELECT '01', 'MATRIZ  ', 'R00000          ', item, '01', '0000900001', op, CASE WHEN i = 0 THEN '1' ELSE '2' END,
               '20270101', 'BENCH          ' FROM run;
    INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_P_SUPERIOR, AEVEN_COD_ITEM,
                          AEVEN_TIPO_EVENTO)
        SELECT '01', 'MATRIZ  ', printf('R%09d', i), CASE WHEN i = 0 THEN '          ' ELSE 'R000000000' END, item, 'F'
          FROM run;
    INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, AEVOR_NUM_EVENTO)
        SELECT '01', 'MATRIZ  ', 'OP', op, printf('R%09d', i) FROM run;
    INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM, AALOC_QTD_REQ)
        WITH RECURSIVE l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 8)
        SELECT '01', 'MATRIZ  ', op, printf('%03d', j), printf('%-16s', printf('B%05d', j)), 2 FROM run, l;
    INSERT INTO CPRAOPMA (AOPMA_EMPRESA, AOPMA_UNIDADE, AOPMA_NUM_OP, AOPMA_OPERACAO, AOPMA_PRIO_SCT, AOPMA_COD_MATERIAL)
        SELECT '01', 'MATRIZ  ', op, '010', '00', 'B00001          ' FROM run;
    INSERT INTO CPRAOPST (AOPST_EMPRESA, AOPST_UNIDADE, AOPST_NUM_OP, AOPST_STATUS) SELECT '01', 'MATRIZ  ', op, 'LB' FROM run;
    INSERT INTO CGQAMDLC (AMDLC_EMPRESA, AMDLC_UNIDADE, AMDLC_COD_ITEM, AMDLC_NS_MP, AMDLC_NUM_OP)
        SELECT '01', 'MATRIZ  ', item, printf('%-15s', 'L' || op), op FROM run;
)";

// The unit's history: 500,000 orders of 5,000 items with an operation and a limit
// each, and 100,000 planning events in chains of ten, each tied to an order.
const char* kHistory = R"(
    INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_DATA_INI, AOPSF_DATA_NEC,
                          AOPSF_QTD_FABRICAR)
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000)
        SELECT '01', 'MATRIZ  ', printf('%010d', i), printf('%-16s', printf('H%05d', i % 5000)), '20250301', '20250305', 10
          FROM n;
    INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, AOPFO_PRIO_SCT, AOPFO_DATA_INI)
        SELECT '01', 'MATRIZ  ', AOPSF_NUM_OP, '010', '00', '20250301' FROM CPRAOPSF WHERE AOPSF_NUM_OP < '0000900000';
    INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE)
        SELECT '01', 'MATRIZ  ', AOPSF_NUM_OP, '010', '00', '20250301' FROM CPRAOPSF WHERE AOPSF_NUM_OP < '0000900000';
    INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_P_SUPERIOR, AEVEN_COD_ITEM,
                          AEVEN_TIPO_EVENTO)
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
        SELECT '01', 'MATRIZ  ', printf('%010d', i), CASE WHEN i % 10 = 1 THEN '          ' ELSE printf('%010d', i - 1) END,
               printf('%-16s', printf('H%05d', (i * 5) % 5000)), CASE WHEN i % 3 = 0 THEN 'P' ELSE 'F' END FROM n;
    INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, AEVOR_NUM_EVENTO)
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000)
        SELECT '01', 'MATRIZ  ', 'OP', printf('%010d', i * 5), printf('%010d', i) FROM n;
    INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM, AALOC_QTD_REQ)
        SELECT '01', 'MATRIZ  ', AOPSF_NUM_OP, '001', 'B00001          ', 2 FROM CPRAOPSF WHERE AOPSF_NUM_OP < '0000900000';
    INSERT INTO GATACHSO (EMPRESA, UNIDADE, CHAMADO, NUMERO_OP)
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
        SELECT '01', 'MATRIZ  ', printf('%010d', i), printf('%010d', i * 7) FROM n;
)";

}  // namespace

namespace OrderBench {

// Builds the two databases (unless QXBENCH_ORDERS_DB names a large one already built).
void BuildDatabases(const QString& small, const QString& large, const QString& given)
{
    // Both databases get the same run from kRun and differ just in the history added to the large
    // one, so a difference in time comes from the unit's size.
    for (const QString& path : {small, large}) {
        // A database supplied by the caller is left as it is, neither removed nor refilled. An
        // empty given matches neither path, so both are then built.
        if (path == given)
            continue;
        // Rows left from an earlier build would mix with the new ones. A missing file merely makes
        // remove return false, which is ignored.
        QFile::remove(path);
        Schema::createDatabase(path);
        Schema::Database db = Schema::openDatabase(path);
        // One transaction around all the inserts spares SQLite a commit per statement.
        QString sql = QStringLiteral("BEGIN;") + QString::fromUtf8(kRun);
        // The history numbers its orders from 1 to 500000 and the run from 900001. The statements
        // in kHistory that copy from CPRAOPSF stop below '0000900000', so they skip the run's
        // orders, which are already in the table by then.
        if (path == large)
            sql += QString::fromUtf8(kHistory);
        // ANALYZE comes after the commit and gives SQLite's planner statistics on the filled
        // tables, so its choice of index reflects their real sizes.
        Schema::exec(db.get(), sql + QStringLiteral("COMMIT; ANALYZE;"));
    }
}

}  // namespace OrderBench

namespace {

// Returns the time of the change and puts in moved how many run orders start in February 2027 or
// later. The dates from kRun, 10 February to 1 March, already meet that bound, so the figure shows
// the run is still whole and does not count date changes.
double ChangeTimes(const QString& path, int* moved)
{
    Bench::openSession(path);
    // Kept outside the timed body so that successive rounds see it grow and alternate the date.
    int round = 0;
    Notice notice;
    // Back and forth by a week, so every round moves the whole run.
    const double seconds = Bench::time(
        [&] {
            // Round 0 asks for 8 March, round 1 for 1 March and round 2 for 8 March again. Both
            // are Mondays, working days in the calendar that kRun builds. Asking twice for the
            // same date would time a change with nothing to move.
            const QString start = round++ % 2 == 0 ? QStringLiteral("20270308") : QStringLiteral("20270301");
            // The order, item and unit are written at full column width, as kRun stores them: ten
            // digits, sixteen characters and eight characters.
            notice = ChangeOrderStartDate(SessionDatabase(), QStringLiteral("0000900001"),
                                          QStringLiteral("R00000          "), start, CompanyCode,
                                          QStringLiteral("MATRIZ  "),
                                          ItemOrderGuard(CompanyCode, QStringLiteral("MATRIZ  "),
                                                         QStringLiteral("R00000          ")));
        },
        3);
    // Each round overwrites notice, so these are the messages of the last round, printed after
    // timing has ended.
    for (const BoxMessage& box : notice.boxes)
        std::printf("  box: %s\n", qPrintable(box.text));
    *moved = SessionDatabase()
                 .read(QStringLiteral("SELECT COUNT(*) FROM CPRAOPSF WHERE AOPSF_NUM_OP >= '0000900001' AND "
                                      "AOPSF_DATA_INI >= '20270200'"))
                 .text(0)
                 .toInt();
    // The count above reads through this session, so closing comes last. The caller then opens the
    // other database through the same SessionDatabase().
    SessionDatabase().close();
    return seconds;
}

}  // namespace

// Registers the case that times the change on the small database and then on the large one.
// Building both happens before any timing.
static Bench::Registrar orderStartDate("orderstartdate", [] {
    const QString small = Bench::scratchPath(QStringLiteral("orders-run.db"));
    const QString given = qEnvironmentVariable("QXBENCH_ORDERS_DB");
    // When the variable is set, its path serves as the large database and is also passed on as
    // given, so BuildDatabases rebuilds the small one alone.
    const QString large = given.isEmpty() ? Bench::scratchPath(QStringLiteral("orders-history.db")) : given;
    OrderBench::BuildDatabases(small, large, given);
    int smallMoved = 0, largeMoved = 0;
    const double smallTime = ChangeTimes(small, &smallMoved);
    Bench::report("change in a unit holding only the run", smallTime, smallMoved, 0);
    const double largeTime = ChangeTimes(large, &largeMoved);
    Bench::report("change in a unit of 500,000 orders and 100,000 events", largeTime, largeMoved, 0);
    // A ratio near 1.00x means the history adds nothing to the change; 0.30 s against 0.20 s would
    // print 1.50x.
    std::printf("  orders in the run after the change: %d and %d; ratio %.2fx\n", smallMoved, largeMoved,
                largeTime / smallTime);
});

namespace {

// Deletes the members of the run one by one and returns the time, with the number of deletions in
// deleted. The data is used up, so the timed body runs a single round: a second would no longer
// find the same run.
double DeletionTime(const QString& path, int* deleted)
{
    Bench::openSession(path);
    const QString unit = QStringLiteral("MATRIZ  ");
    int count = 0;
    const double seconds = Bench::time(
        [&] {
            // The members are read once, starting from the origin order, and that reading is part
            // of the measured time.
            for (const RunMember& m :
                 ReadRunMembers(SessionDatabase(), CompanyCode, unit, QStringLiteral("0000900001"))) {
                // The test is made when the member's turn comes, after the deletions before it,
                // and its cost is measured too. Members that fail it are left in place and not
                // counted.
                if (!IsDeletableRunMember(SessionDatabase(), CompanyCode, unit, m.order))
                    continue;
                // Messages go to the console through the callback, so the loop does not wait for
                // an answer.
                DeleteProductionOrder(SessionDatabase(), DbDialect, m.order, m.item, CompanyCode, unit, UserId,
                                      [](const BoxMessage& box) { std::printf("  box: %s\n", qPrintable(box.text)); });
                ++count;
            }
        },
        1);
    *deleted = count;
    SessionDatabase().close();
    return seconds;
}

// The same run deleted as the screen's "Yes" to the run question deletes it: the first
// deletion sweeps the unit's firm events, the others reach only their own.
double RunDeletionTime(const QString& path, int* deleted)
{
    // Expects a freshly built database, because the deletion leaves no run to measure again; this
    // is also why Bench::time gets one round. The deleted count comes from the LOGEXCOPMPS rows of
    // the run's orders. Neither kRun nor kHistory writes to that table, so those rows come from
    // the deletion itself.
    Bench::openSession(path);
    const QString unit = QStringLiteral("MATRIZ  ");
    const QString origin = QStringLiteral("0000900001");
    const double seconds = Bench::time(
        [&] {
            // A single call takes the origin order and handles the whole run, where DeletionTime
            // makes one call per member.
            DeleteProductionOrderRun(SessionDatabase(), DbDialect, origin, CompanyCode, unit, UserId,
                                     [](const BoxMessage& box) { std::printf("  box: %s\n", qPrintable(box.text)); });
        },
        1);
    *deleted = SessionDatabase()
                   .read(QStringLiteral("SELECT COUNT(*) FROM LOGEXCOPMPS WHERE OP >= '0000900001'"))
                   .text(0)
                   .toInt();
    // The log count above needs the session, so it is closed after that reading.
    SessionDatabase().close();
    return seconds;
}

}  // namespace

// Registers the deletion case, which times two ways of deleting the same run and compares the cost
// per order on the small and the large database.
static Bench::Registrar orderDeletion("orderdeletion", [] {
    // Deleting uses the run up, so this case builds databases of its own.
    const QString small = Bench::scratchPath(QStringLiteral("deletion-run.db"));
    // These file names differ from those of the start-date case, so deleting here leaves its
    // databases intact.
    const QString large = Bench::scratchPath(QStringLiteral("deletion-history.db"));
    // Times one way of deleting on both databases and prints the cost per order of each
    // and their ratio, which is what the unit's size adds.
    const auto compare = [&](const char* way, double (*timeOf)(const QString&, int*)) {
        // Both databases are rebuilt for every way, since the way before has deleted the run. The
        // empty third argument means neither is skipped, and a database named by QXBENCH_ORDERS_DB
        // is not touched.
        OrderBench::BuildDatabases(small, large, QString());
        int smallDeleted = 0, largeDeleted = 0;
        const double smallTime = timeOf(small, &smallDeleted);
        // The text that qPrintable points to lives until the end of the full statement, so it is
        // built inside the call and not kept in a pointer.
        Bench::report(qPrintable(QStringLiteral("%1 in a unit holding only the run").arg(QLatin1String(way))),
                      smallTime, smallDeleted, 0);
        const double largeTime = timeOf(large, &largeDeleted);
        Bench::report(
            qPrintable(QStringLiteral("%1 in a unit of 500,000 orders and 100,000 events").arg(QLatin1String(way))),
            largeTime, largeDeleted, 0);
        // With nothing deleted the divisions below would be by zero, so 0.0 stands for no ratio.
        // It must be a double, because both returns of the lambda have to give the same type.
        if (smallDeleted == 0 || largeDeleted == 0)
            return 0.0;
        // Dividing by the orders deleted keeps the ratio fair if the two counts differ. For
        // example, 0.60 s for 300 orders is 2.0 ms each and 0.75 s for 300 is 2.5 ms each, a ratio
        // of 1.25.
        const double ratio = (largeTime / largeDeleted) / (smallTime / smallDeleted);
        std::printf("  orders deleted %d and %d; time per order %.2f ms and %.2f ms: %.2fx\n", smallDeleted,
                    largeDeleted, 1000 * smallTime / smallDeleted, 1000 * largeTime / largeDeleted, ratio);
        return ratio;
    };
    // The ratio of this way is printed but not held to a goal, so its return value is dropped.
    compare("each order deleted on its own", DeletionTime);
    // Afresh, the run deleted as a whole, as the screen deletes it.
    const double runRatio = compare("whole run as the screen deletes it", RunDeletionTime);
    // A ratio of 0 means that one of the databases had no order deleted, and no goal is noted
    // then. Otherwise the ratio is set against 1.3, at which an order in the large unit costs 30%
    // more than in the small one.
    if (runRatio > 0)
        Bench::noteGoal("run deletion, cost per order large unit / empty unit", runRatio, 1.3, false);
});
