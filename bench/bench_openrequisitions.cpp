// "Requisição de Compras em aberto" with "Em Atraso" and "Com Cotação" ticked over
// 50,000 requisitions of the default unit (one to four instalments each, needed from
// two months back to three months ahead, some attended; one in two with quotation
// requests; one in ten taken by an order line; a few of an unregistered buyer): the
// bare ODBC loop over the screen's statement against "&Consultar" as the user runs it
// (checks, the read on the screen's own connection, one row of 23 cells per
// requisition with 17 fitted columns), and the same with every requisition listed;
// on the server, that one also against the statement read through the server's cursor
// as the screen reads it.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/Format.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/OpenRequisitions.h"
#include "purchasing/ui/frmCeiQXRCs.h"
#include "schema/SchemaBuilder.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("openrequisitions.db"));
    Bench::ScratchDatabase db(path);
    db.exec(QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 8)
INSERT INTO GRLVCMPR (COMPRADOR, DESC_COMPRADOR) SELECT printf('%02d', i), 'COMPRADOR NUMERO ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)
INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE)
  SELECT printf('IT%06d        ', i), 'ITEM DE CONSUMO INDUSTRIAL NUMERO ' || i, 'PC ', printf('FAM%03d    ', i % 40)
    FROM n;
INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA)
  SELECT '01', 'MATRIZ  ', AITCD_COD_ITEM, 'C' FROM ENGAITCD;
WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 50000)
INSERT INTO SUPARCCD (ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, ARCCD_COD_ITEM, ARCCD_APLICACAO, ARCCD_DATA_EMISS,
                      ARCCD_DATA_EFET, ARCCD_MATR_EMISS, ARCCD_NRO_PARCELAS, ARCCD_REQUISITANTE, ARCCD_COMPRADOR,
                      ARCCD_UM)
  SELECT '01', 'MATRIZ  ', printf('%010d', k), printf('IT%06d        ', 1 + k % 2000), printf('APL%03d         ', k % 60),
         strftime('%Y%m%d', 'now', 'localtime', '-' || (k % 120) || ' days'),
         CASE WHEN k % 3 = 0 THEN '00000000' ELSE strftime('%Y%m%d', 'now', 'localtime', '-' || (k % 90) || ' days') END,
         printf('EMISSOR%02d      ', k % 30), 1 + k % 4, printf('REQUIS%02d', k % 20),
         CASE WHEN k % 1000 = 7 THEN '99' ELSE printf('%02d', 1 + k % 8) END, 'PC '
    FROM n;
WITH RECURSIVE p(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM p WHERE j < 4)
INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA, ARCPC_DATA_NEC, ARCPC_QNT_REQ,
                      ARCPC_QNT_ATENDIDA)
  SELECT '01', 'MATRIZ  ', ARCCD_RC, printf('%02d', j),
         strftime('%Y%m%d', 'now', 'localtime', ((rowid % 90) - 60 + j * 20) || ' days'), 5 + (rowid * j) % 50,
         CASE WHEN (rowid + j) % 5 = 0 THEN 5 + (rowid * j) % 50 WHEN (rowid + j) % 3 = 0 THEN 2 ELSE 0 END
    FROM SUPARCCD, p WHERE j <= 1 + rowid % 4;
INSERT INTO SUPACOLE (ACOLE_EMPRESA, ACOLE_UNIDADE, ACOLE_RC, ACOLE_TIPO_EMPR, ACOLE_COD_EMPR)
  SELECT '01', 'MATRIZ  ', ARCCD_RC, 'F', printf('%05d', rowid % 300) FROM SUPARCCD WHERE rowid % 2 = 0
  UNION ALL
  SELECT '01', 'MATRIZ  ', ARCCD_RC, 'F', printf('%05d', 300 + rowid % 300) FROM SUPARCCD WHERE rowid % 4 = 0;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM, AOCIT_RC)
  SELECT '01', 'MATRIZ  ', 'N', printf('%010d', i), '01', printf('IT%06d        ', 1 + i % 2000),
         printf('%010d', i * 10) FROM n;)"));
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());
    const QString unit = QStringLiteral("MATRIZ  ");
    const QString today = FormatDate(GetServerNow(SessionDatabase(), DbDialect), QStringLiteral("YYYYMMDD"));
    for (const bool narrowed : {true, false}) {
        OpenRequisitionFilters filters;
        filters.late = narrowed;
        filters.quoted = narrowed;
        const QString sql = OpenRequisitionsSql(CompanyCode, unit, today, filters);
        frmCeiQXRCs screen;
        screen.resize(1280, 900);
        screen.chkAtraso->setChecked(narrowed);
        screen.chkCotacao->setChecked(narrowed);
        const auto fill = [&] {
            screen.cmdConsultar->click();
            return (long long)(screen.grdconsulta->rows() - 1);
        };
        Bench::compareWithBare(narrowed ? "open requisitions late and quoted, query and fill"
                                        : "every open requisition, query and fill",
                               "bare ODBC loop, the screen's statement",
                               [&] { return Bench::BareOdbcRead(ConnectString, {sql}); }, fill);
        // On the server the screen's read goes through a cursor, for its first rows
        // early; against the same cursor read, what is left is the screen's own work.
        if (Bench::onServer() && !narrowed)
            Bench::compareWithBare("every open requisition, against the same read through the server's cursor",
                                   "bare ODBC loop, the screen's statement through the cursor",
                                   [&] { return Bench::BareOdbcCursorRead(ConnectString, sql); }, fill);
    }
    SessionDatabase().close();
}

Bench::Registrar reg("openrequisitions", run);

}  // namespace
