// A production-order generation run over a structure of 6 levels, 250 made items,
// 2,500 structure lines and 8 operations per item, once into an empty database and
// once into one that already holds 500,000 orders, 5 million allocations and 1
// million generation rows: the time per order should hardly grow with the history.
#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "planning/OrderGeneration.h"
#include "schema/SchemaBuilder.h"

#include <QFile>

#include <cstdio>

namespace {

// Measures how the time to generate production orders depends on the amount of data already
// stored. Two SQL scripts supply the data: one describes the plant, the other adds old orders,
// allocations and generation rows. The registered lambda builds an empty and a full database from
// them, then has RunOnce perform the same request on each. RunOnce returns the seconds and hands
// back the number of orders, from which the lambda works out the time per order and the ratio.
// Both databases must be complete before the first run starts, since building them is not part of
// the timing.
constexpr int kLevelItems = 50;  // made items on each level below the root

// Passed to the generation run as its answer to held locks. It refuses to wait whoever the holder
// is, so no waiting time can slip into the measurement.
class NoWait : public LockWait {
public:
    bool waitAgain(const QString&, const QString&, const LockHolder&) override { return false; }
};

// The plant: M00000 the root, then levels 2 to 6 of 50, 50, 50, 50 and 49 made items,
// each used by three items of the level above; every made item also takes bought parts
// up to 2,500 structure lines in all, and has a routing of 8 operations.
const char* kPlant = R"(
    INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM)
        WITH RECURSIVE d(x) AS (SELECT julianday('2025-01-01') UNION ALL SELECT x + 1 FROM d
                                WHERE x < julianday('2030-12-31'))
        SELECT strftime('%Y%m%d', x), CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END,
               CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END FROM d;
    INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_TIPO) VALUES ('F', 'Fabricado', 'F'), ('C', 'Comprado', 'C');
    INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES ('AT', 'N');
    CREATE TEMP TABLE made AS
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 249)
        SELECT printf('%-16s', printf('M%05d', i)) AS code, CASE WHEN i = 0 THEN 1 ELSE 2 + (i - 1) / 50 END AS level,
               CASE WHEN i = 0 THEN 0 ELSE (i - 1) % 50 END AS k FROM n;
    CREATE TEMP TABLE bought AS
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 399)
        SELECT printf('%-16s', printf('B%05d', i)) AS code FROM n;
    INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_STS_DOCUM) SELECT code, 'AT' FROM made UNION ALL SELECT code, 'AT' FROM bought;
    INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, AITDT_RV_LIB)
        SELECT '01', 'MATRIZ  ', code, 'F', '01' FROM made UNION ALL SELECT '01', 'MATRIZ  ', code, 'C', '01' FROM bought;
    INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB)
        SELECT '01', 'MATRIZ  ', code, 2 + level FROM made;
    INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL)
        SELECT p.code, '01', c.code, '01', printf('%04d', c.k), 1 FROM made p, made c
         WHERE c.level = p.level + 1 AND (p.level = 1 OR c.k IN (p.k, (p.k + 1) % 50, (p.k + 2) % 50));
    INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL)
        WITH RECURSIVE l(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM l WHERE j < 7)
        SELECT m.code, '01', printf('%-16s', printf('B%05d', (CAST(substr(m.code, 2) AS INTEGER) * 13 + j * 37) % 400)), '01',
               printf('9%03d', j), 2
          FROM made m, l WHERE j < CASE WHEN CAST(substr(m.code, 2) AS INTEGER) < 100 THEN 8 ELSE 7 END;
    INSERT INTO ENGAIREF (AIREF_COD_ITEM, AIREF_REV_ITEM, AIREF_REV_FO) SELECT code, '01', '01' FROM made;
    INSERT INTO ENGAFORV (AFORV_PRODUTO, AFORV_RV, AFORV_RV_FO, AFORV_MATR_CAD, AFORV_MATR_EFE)
        SELECT code, '01', '01', 'ENG            ', 'ENG            ' FROM made;
    INSERT INTO ENGAFOSC (AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_REV_FO, AFOSC_PRIO_SCT, AFOSC_OPERACAO, AFOSC_EXECUCAO)
        WITH RECURSIVE o(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM o WHERE j < 8)
        SELECT code, '01', '01', '00', printf('%03d', j * 10), j FROM made, o;
    INSERT INTO ENGAFOOP (AFOOP_COD_ITEM, AFOOP_REV_ITEM, AFOOP_REV_FO, AFOOP_PRIO_SCT, AFOOP_OPERACAO, AFOOP_OPER_PRE)
        WITH RECURSIVE o(j) AS (SELECT 2 UNION ALL SELECT j + 1 FROM o WHERE j < 8)
        SELECT code, '01', '01', '00', printf('%03d', j * 10), printf('%03d', j * 10 - 10) FROM made, o;
    INSERT INTO GRLASEQS VALUES ('01', 'MATRIZ  ', 'OPS', 0);
)";

// Earlier history: orders of other items with ten allocations each and the generation
// rows of earlier runs by several users.
const char* kHistory = R"(
    INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, AOPSF_REVISAO, AOPSF_DATA_INI,
                          AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR)
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000)
        SELECT '01', 'MATRIZ  ', printf('%010d', i), printf('%-16s', printf('H%05d', i % 5000)), '01', '20250301', '20250305', 10 FROM n;
    INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, AALOC_LINHA, AALOC_COMPL,
                          AALOC_COD_ITEM, AALOC_REVISAO, AALOC_QTD_REQ, AALOC_QTD_UTL_PRO)
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000),
                       l(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM l WHERE j < 10)
        SELECT '01', 'MATRIZ  ', printf('%010d', i), 'C', printf('%03d', j), '00',
               printf('%-16s', CASE WHEN j = 1 THEN printf('M%05d', i % 250) ELSE printf('B%05d', (i + j) % 400) END), '01', 20, 2
          FROM n, l;
    INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, OPORIGEM, OP, STATUS, DATAATUAL,
                           CODIGOMATRICULA)
        WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000000)
        SELECT '01', 'MATRIZ  ', printf('%-16s', printf('H%05d', (i / 4) % 5000)), printf('%-16s', printf('H%05d', i % 5000)), '01',
               printf('%010d', (i / 4) * 2 % 500000 + 1), printf('%010d', i % 500000 + 1), CAST(1 + i % 4 AS TEXT),
               '20250301', printf('%-15s', printf('USER%02d', i % 12)) FROM n;
    UPDATE GRLASEQS SET ASEQS_SEQUENCIAL = 500000;
)";

// Opens a session on an existing database, times one generation for the root item and prints what
// it produced. The count goes out through orders, which must not be null. The session is closed
// again before returning, so the next call can open another file.
double RunOnce(const QString& path, int* orders)
{
    // Has to come first: the company, user, dialect and decimal separator copied into the request
    // below are values of the open session.
    Bench::openSession(path);
    NoWait wait;
    GenerationRequest r;
    r.company = CompanyCode;
    r.user = UserId;
    r.dialect = DbDialect;
    r.decimalSeparator = DbDecimalSeparator;
    r.unit = QStringLiteral("MATRIZ  ");
    // Padded to 16 characters because the plant script stores its item codes at that width.
    r.product = QStringLiteral("M00000").leftJustified(16, u' ');
    r.releasedRevision = QStringLiteral("01");
    r.application = QStringLiteral("PROD-SERIE");
    // Demand triples at the lower levels, as an item there is used once by three items above. Ten
    // of the root need 10 of a level 2 item, 30 at level 3, 90, 270, and 810 at level 6.
    r.quantity = QStringLiteral("10");
    // Lies inside the calendar of the plant script, which runs from 2025 to 2030, with almost five
    // years of days before it.
    r.needDate = QStringLiteral("20291231");
    r.explode = true;
    GenerationRun run(SessionDatabase(), r, wait);
    // Timed with a count of 1, since the run creates orders: a repeat would start from a database
    // that already holds the first run's results.
    const double seconds = Bench::time([&] { GenerateProductionOrders(run); }, 1);
    // Shows the messages the run collected, so a run that yields few orders or none can be
    // explained from the output.
    for (const BoxMessage& box : run.notice.boxes)
        std::printf("  box: %s\n", qPrintable(box.text));
    {
        // The history rows belong to USER00 to USER11, so the filter on BENCH leaves them out. An
        // order number is ten characters wide, and ten blanks mark a row without one. The block
        // ends the reader before the session is closed, and its r hides the request of the same
        // name.
        DbReader r = SessionDatabase().read(QStringLiteral(
            "SELECT STATUS, COUNT(*), SUM(CASE WHEN OP <> '          ' THEN 1 ELSE 0 END) FROM GERAOPMPS WHERE CODIGOMATRICULA = 'BENCH' GROUP BY STATUS"));
        for (; !r.eof(); r.moveNext())
            std::printf("  level %s: %s rows, %s with an order\n", qPrintable(r.text(0)), qPrintable(r.text(1)),
                        qPrintable(r.text(2)));
    }
    *orders = int(run.ordersCreated.size());
    SessionDatabase().close();
    return seconds;
}

}  // namespace

// Builds the databases, runs the generation in both and compares the time per order.
static Bench::Registrar generation("generation", [] {
    const QString empty = Bench::scratchPath(QStringLiteral("generation-empty.db"));
    // Names a ready-made database to use in place of the built history, which saves the long load.
    // It is neither deleted nor refilled, but the run still writes its orders into it, so a later
    // use starts with those present.
    const QString given = qEnvironmentVariable("QXBENCH_GENERATION_DB");
    const QString full = given.isEmpty() ? Bench::scratchPath(QStringLiteral("generation-history.db")) : given;
    for (const QString& path : {empty, full}) {
        // With the variable unset, given is empty and matches neither path, so both databases are
        // built.
        if (path == given)
            continue;
        // Drops the file of an earlier bench, whose generated orders would otherwise count as
        // history.
        QFile::remove(path);
        Schema::createDatabase(path);
        // Lives for one pass of the loop, so the handle is gone before RunOnce opens the file.
        Schema::Database db = Schema::openDatabase(path);
        QString sql = QStringLiteral("BEGIN;") + QString::fromUtf8(kPlant);
        if (path == full) {
            // The shortening works on the script's text. It changes the row limits, the remainders
            // that pick order numbers and the final sequence value together, so generation rows
            // still point at orders that exist: with 5,000 orders, i % 5000 + 1 stays between 1
            // and 5,000.
            QString history = QString::fromUtf8(kHistory);
            // QXBENCH_SMALL_HISTORY=1 keeps a hundredth of the history, for a quick look.
            if (qEnvironmentVariableIsSet("QXBENCH_SMALL_HISTORY"))
                history.replace(QStringLiteral("500000"), QStringLiteral("5000"))
                    .replace(QStringLiteral("1000000"), QStringLiteral("10000"));
            sql += history;
        }
        // One transaction spans the whole load, which spares SQLite a commit per statement.
        // ANALYZE comes after the COMMIT, so that the planner's statistics describe the filled
        // tables.
        Schema::exec(db.get(), sql + QStringLiteral("COMMIT; ANALYZE;"));
    }
    int small = 0, large = 0;
    const double emptyTime = RunOnce(empty, &small);
    Bench::report("run into an empty database", emptyTime, small, 0);
    const double fullTime = RunOnce(full, &large);
    Bench::report("run into 500,000 orders of history", fullTime, large, 0);
    // Guards the divisions: a run without orders has no time per order. As an example, 2 seconds
    // for 250 orders are 8 ms each, and 2.2 seconds for 250 are 8.8 ms, a ratio of 1.10x.
    if (small > 0 && large > 0)
        std::printf("  orders %d and %d; time per order %.2f ms and %.2f ms: %.2fx\n", small, large,
                    1000 * emptyTime / small, 1000 * fullTime / large, (fullTime / large) / (emptyTime / small));
});
