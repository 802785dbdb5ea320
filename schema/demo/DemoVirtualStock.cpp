#include "schema/demo/DemoVirtualStock.h"

#include "schema/SchemaBuilder.h"

#include <QString>
#include <sqlite3.h>

namespace {

// The projected stock of one item in three of the stock-parameter items of company 01,
// on six dates from the generation day on. Every quantity is a multiple of a quarter,
// so sums meant to be zero stay zero on the server. By the item's place k the item
// opens negative, above its maximum, under its minimum, at its reorder point, or ends
// negative; receipts and purchases come in, reservations and sales go out.
QString ProjectedRows(const QDate& today)
{
    return QStringLiteral(R"(
        WITH item AS (
            SELECT APEST_COD_ITEM AS code, APEST_ESTQ_MINIMO AS minimum, APEST_ESTQ_MAXIMO AS maximum,
                   APEST_PONTO_RESSUP AS reorder, AITDT_PROCEDENCIA AS origin,
                   ROW_NUMBER() OVER (ORDER BY APEST_COD_ITEM) AS k
              FROM ADMAPEST JOIN ENGAITDT ON AITDT_EMPRESA = APEST_EMPRESA AND AITDT_UNIDADE = APEST_UNIDADE
                                          AND AITDT_COD_ITEM = APEST_COD_ITEM
             WHERE APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ  '
               AND NOT EXISTS (SELECT 1 FROM VIEWQXESTQVIRT v WHERE v.COD_ITEM = APEST_COD_ITEM)),
        chosen AS (SELECT * FROM item WHERE k % 3 = 0),
        day(j) AS (VALUES (0), (1), (2), (3), (4), (5))
        INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS,
                                    PROD_PREV, RESERVA_OP, VENDAS)
        SELECT '01', 'MATRIZ  ', code, strftime('%Y%m%d', '%1', '+' || (j * 6) || ' days'),
               CASE WHEN j > 0 THEN 0
                    WHEN (k / 3) % 6 = 0 THEN -minimum
                    WHEN (k / 3) % 6 = 1 THEN maximum * 1.5
                    WHEN (k / 3) % 6 = 2 THEN minimum * 0.5
                    WHEN (k / 3) % 6 = 3 THEN reorder
                    WHEN (k / 3) % 6 = 4 THEN maximum * 0.5
                    ELSE 0 END,
               CASE WHEN j % 3 = 1 THEN 10.25 * (1 + k % 3) ELSE 0 END,
               CASE WHEN j = 2 THEN 20.5 * (k % 4) ELSE 0 END,
               CASE WHEN j = 3 AND origin <> 'C' THEN 15.75 ELSE 0 END,
               CASE WHEN j % 2 = 1 THEN -2.5 * (1 + k % 5) ELSE 0 END,
               CASE WHEN j = 4 THEN -5.25 * (1 + k % 7)
                    WHEN j = 5 AND (k / 3) % 6 = 4 THEN -maximum
                    ELSE 0 END
          FROM chosen, day)")
        .arg(today.toString(Qt::ISODate));
}

// VIEWQXESTQVITS from VIEWQXESTQVIRT: per item and date the day's movements and the
// sum of every earlier date's (a window sum); on the first date of every other item the
// ERP's view gives no previous balance at all.
const char* const kWithPreviousBalance = R"(
    INSERT INTO VIEWQXESTQVITS (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, SALDO_ANTERIOR, DISPONIVEL, RECEBIMENTO,
                                COMPRAS, PROD_PREV, RESERVA_OP, VENDAS)
    SELECT CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA,
           CASE WHEN previous IS NOT NULL THEN previous
                WHEN unicode(substr(rtrim(COD_ITEM), -1)) % 2 = 0 THEN NULL ELSE 0 END,
           d, r, c, p, o, v
      FROM (SELECT CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, SUM(DISPONIVEL) AS d, SUM(RECEBIMENTO) AS r,
                   SUM(COMPRAS) AS c, SUM(PROD_PREV) AS p, SUM(RESERVA_OP) AS o, SUM(VENDAS) AS v,
                   SUM(SUM(DISPONIVEL + RECEBIMENTO + COMPRAS + PROD_PREV + RESERVA_OP + VENDAS))
                       OVER (PARTITION BY CODIGOEMP, CODIGOUNIDADE, COD_ITEM ORDER BY DATA
                             ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS previous
              FROM VIEWQXESTQVIRT GROUP BY CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA))";

}  // namespace

long long FillVirtualStockDemoData(sqlite3* db, const QDate& today)
{
    const int before = sqlite3_total_changes(db);
    // A family's description is the same in the ERP's table and in its view.
    Schema::exec(db, QStringLiteral("INSERT OR IGNORE INTO GRLACOMC (ACOMC_COD_COMC, ACOMC_DESCR_COMC) "
                                    "SELECT FAMILIA, DESCFAMILIA FROM VIEWDETALHEFMAT"));
    // Bought and imported items take their delivery term as lead time, the others
    // their manufacturing cycle.
    Schema::exec(db, QStringLiteral("UPDATE GRLAPROC SET APROC_TIPO = CASE WHEN APROC_CODIGO IN ('C', 'I') THEN 'C' "
                                    "ELSE APROC_CODIGO END"));
    Schema::exec(db, ProjectedRows(today));
    // A few of those items have no limits set: the selections by limit leave them out.
    Schema::exec(db, QStringLiteral(
                         "UPDATE ADMAPEST SET APEST_ESTQ_MINIMO = 0, APEST_ESTQ_MAXIMO = 0, APEST_PONTO_RESSUP = 0 "
                         "WHERE APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ  ' AND APEST_COD_ITEM IN "
                         "(SELECT COD_ITEM FROM VIEWQXESTQVIRT WHERE CODIGOEMP = '01' AND DISPONIVEL = 0 "
                         "AND RECEBIMENTO = 0 AND COMPRAS = 0 AND DATA = (SELECT MIN(DATA) FROM VIEWQXESTQVIRT)"
                         " LIMIT 3)"));
    Schema::exec(db, QString::fromLatin1(kWithPreviousBalance));
    Schema::exec(db, QStringLiteral("ANALYZE VIEWQXESTQVITS; ANALYZE VIEWQXESTQVIRT"));
    return sqlite3_total_changes(db) - before;
}
