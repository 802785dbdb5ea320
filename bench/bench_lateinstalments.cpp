// "Consulta OCs em Atraso" over 20,000 open late instalments (2,000 orders of 50
// suppliers, two lines of five instalments each, late by 1 to 700 days), beside closed
// and fully accepted ones that the query leaves out: the bare ODBC loop over the
// screen's statement, "&Consultar" as the user runs it (checks, the read on the
// screen's own connection, 20,000 rows of 23 cells with 17 fitted columns), and one
// sort on a numeric title (through its hidden key).
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/LateInstalments.h"
#include "purchasing/ui/frmCeiQXOca.h"
#include "schema/SchemaBuilder.h"

#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("lateinstalments.db"));
    Bench::ScratchDatabase db(path);
    db.exec(QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV)
  SELECT 'F', printf('%05d', i), 'FORNECEDOR ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5)
INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) SELECT 'CMPR', printf('%02d', i), 'COMPRADOR ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) SELECT printf('IT%06d', i), 'ITEM DE CONSUMO NUMERO ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2200)
INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN,
                      AOCCD_COMPRADOR, AOCCD_DATA_FECHA)
  SELECT '01', 'MATRIZ  ', 'N', printf('%010d', i), 'F', printf('%05d', i % 50 + 1), printf('%02d', i % 5 + 1),
         CASE WHEN i > 2000 THEN '20240101' ELSE '00000000' END FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4400)
INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM, AOCIT_UM,
                      AOCIT_APLICACAO)
  SELECT '01', 'MATRIZ  ', 'N', printf('%010d', (i + 1) / 2), printf('%02d', 2 - i % 2), printf('IT%06d', i % 200 + 1),
         'UN', 'APL' || (i % 30) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 26400)
INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA,
                      AOCPC_DATA_CONT, AOCPC_DATA_PREV, AOCPC_DATA_FECH, AOCPC_QNT_ENC, AOCPC_QNT_ACEITA)
  SELECT '01', 'MATRIZ  ', 'N', printf('%010d', (i - 1) / 12 + 1), printf('%02d', (i - 1) / 6 % 2 + 1),
         printf('%02d', (i - 1) % 6 + 1),
         strftime('%Y%m%d', 'now', 'localtime', '-' || (i * 37 % 700 + 1) || ' days'),
         strftime('%Y%m%d', 'now', 'localtime', '-' || (i * 37 % 700 + 1) || ' days'),
         CASE WHEN (i - 1) % 6 = 5 AND i % 2 = 0 THEN '20240101' ELSE '00000000' END,
         10 + i % 90, CASE WHEN (i - 1) % 6 = 5 THEN 10 + i % 90 ELSE i % 7 END FROM n;)"));
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());
    const QString unit = QStringLiteral("MATRIZ  ");
    // The day comes from the session's database, so the session has to be open by now. It has the
    // same eight-digit form as the stored dates.
    const QString today = FormatDate(GetServerNow(SessionDatabase(), DbDialect), QStringLiteral("YYYYMMDD"));
    const QString sql = LateInstalmentsSql(DbDialect, CompanyCode, unit, today, LateInstalmentFilters());
    long long rows = 0;
    // The time of this loop is the base handed to the three later reports; its own report gets 0
    // there.
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {sql}); }, 5);
    Bench::report("bare ODBC loop, the screen's statement", bare, rows, 0);
    {
        // The inner block destroys the screen before the session is closed below.
        frmCeiQXOca screen;
        screen.resize(1280, 900);
        const double query = Bench::time([&] {
            screen.cmdConsultar->click();
            rows = screen.grdconsulta->rows() - 1;
        }, 5);
        Bench::report("late instalments query and fill (vs bare)", query, rows, bare);
        bool flip = false;
        // Row 0 is the title row, so the signal stands for a click on a title. The column
        // alternates between 14 and 12, because a repeated click on one title would meet rows
        // already sorted by it. The row count reported is the one left by the query measurement.
        const double sort = Bench::time([&] {
            emit screen.grdconsulta->clicked(0, flip ? 12 : 14);
            flip = !flip;
        }, 5);
        Bench::report("one sort on a numeric title (vs bare)", sort, rows, bare);
        // Each run fills the grid again before it sorts, so the same column can serve every time.
        // The sort comes last, since it has to work on the new rows.
        const double both = Bench::time([&] {
            screen.cmdConsultar->click();
            emit screen.grdconsulta->clicked(0, 13);
            rows = screen.grdconsulta->rows() - 1;
        }, 5);
        Bench::report("query, fill and one sort (vs bare)", both, rows, bare);
    }
    SessionDatabase().close();
}

Bench::Registrar reg("lateinstalments", run);

}  // namespace
