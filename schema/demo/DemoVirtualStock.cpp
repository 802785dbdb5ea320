#include "schema/demo/DemoVirtualStock.h"

#include "common/SqlLiterals.h"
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
        SELECT '01', 'MATRIZ  ', code, strftime('%Y%m%d', %1, '+' || (j * 6) || ' days'),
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
        .arg(SqlQuoted(today.toString(Qt::ISODate)));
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

// The group's other companies and units: the main unit's items by their place k, with
// the main unit's movements times a factor (halves, doubles and negations keep the
// quarters exact), so that an item stands in several companies; a few items whose
// movements in company 02 cancel out; and sales far after the usual limit dates.
QString OtherCompanyRows(const QDate& today)
{
    return QStringLiteral(R"(
        WITH item AS (SELECT COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY COD_ITEM) AS k
                        FROM (SELECT DISTINCT COD_ITEM FROM VIEWQXESTQVIRT
                               WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ  ')),
        place(emp, unit, every, factor) AS (VALUES ('01', 'FILIAL  ', 5, 0.5), ('02', 'MATRIZ  ', 2, 1),
                                                   ('02', 'FILIAL  ', 4, -0.5), ('03', 'MATRIZ  ', 3, 2),
                                                   ('03', 'FILIAL  ', 6, -1))
        INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS,
                                    PROD_PREV, RESERVA_OP, VENDAS)
        SELECT emp, unit, code, v.DATA, v.DISPONIVEL * factor, v.RECEBIMENTO * factor, v.COMPRAS * factor,
               v.PROD_PREV * factor, v.RESERVA_OP * factor, v.VENDAS * factor
          FROM item, place, VIEWQXESTQVIRT v
         WHERE k % every = 0 AND v.CODIGOEMP = '01' AND v.CODIGOUNIDADE = 'MATRIZ  ' AND v.COD_ITEM = code;
        WITH item AS (SELECT COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY COD_ITEM) AS k
                        FROM (SELECT DISTINCT COD_ITEM FROM VIEWQXESTQVIRT
                               WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ  '))
        INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, VENDAS)
        SELECT '02', 'MATRIZ  ', code, strftime('%Y%m%d', %1), 12.5, -12.5 FROM item WHERE k % 10 = 1
        UNION ALL
        SELECT '01', 'MATRIZ  ', code, strftime('%Y%m%d', %1, '+120 days'), 0, -7.5 FROM item WHERE k % 7 = 0)")
        .arg(SqlQuoted(today.toString(Qt::ISODate)));
}

// The group-wide movements are those of every company.
const char* const kGroupMovements = R"(
    INSERT INTO VIEWQXESTQVITA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS, PROD_PREV,
                                RESERVA_OP, VENDAS)
    SELECT CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, SUM(DISPONIVEL), SUM(RECEBIMENTO), SUM(COMPRAS), SUM(PROD_PREV),
           SUM(RESERVA_OP), SUM(VENDAS)
      FROM VIEWQXESTQVIRT GROUP BY CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA)";

// Each item's two families in every unit where it moves and has none yet, with its
// procedência there (the main unit's where the unit has no item row).
const char* const kItemFamilies = R"(
    WITH kind(tipo) AS (VALUES ('V'), ('M'))
    INSERT INTO VIEWQXITEMFAMILIA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, TIPO, FAMILIA, PROCEDENCIA)
    SELECT a.CODIGOEMP, a.CODIGOUNIDADE, a.COD_ITEM, tipo,
           CASE tipo WHEN 'V' THEN COALESCE(f.ADFIT_FAM_VENDA, '') ELSE COALESCE(c.AITCD_COMMC_CODE, '') END,
           COALESCE(d.AITDT_PROCEDENCIA, m.AITDT_PROCEDENCIA, 'C')
      FROM (SELECT DISTINCT CODIGOEMP, CODIGOUNIDADE, COD_ITEM FROM VIEWQXESTQVITA) a
      CROSS JOIN kind
      LEFT JOIN VNDADFIT f ON f.ADFIT_COD_ITEM = a.COD_ITEM
      LEFT JOIN ENGAITCD c ON c.AITCD_COD_ITEM = a.COD_ITEM
      LEFT JOIN ENGAITDT d ON d.AITDT_EMPRESA = a.CODIGOEMP AND d.AITDT_UNIDADE = a.CODIGOUNIDADE
                          AND d.AITDT_COD_ITEM = a.COD_ITEM
      LEFT JOIN ENGAITDT m ON m.AITDT_EMPRESA = '01' AND m.AITDT_UNIDADE = 'MATRIZ  ' AND m.AITDT_COD_ITEM = a.COD_ITEM
     WHERE NOT EXISTS (SELECT 1 FROM VIEWQXITEMFAMILIA x WHERE x.CODIGOEMP = a.CODIGOEMP
                          AND x.CODIGOUNIDADE = a.CODIGOUNIDADE AND x.COD_ITEM = a.COD_ITEM))";

// One item of company 02 has another procedência in its branch.
const char* const kBranchOrigin = R"(
    UPDATE VIEWQXITEMFAMILIA SET PROCEDENCIA = CASE WHEN PROCEDENCIA = 'C' THEN 'F' ELSE 'C' END
     WHERE CODIGOEMP = '02' AND CODIGOUNIDADE = 'FILIAL  ' AND COD_ITEM =
           (SELECT MIN(b.COD_ITEM) FROM VIEWQXITEMFAMILIA b
             WHERE b.CODIGOEMP = '02' AND b.CODIGOUNIDADE = 'FILIAL  '
               AND EXISTS (SELECT 1 FROM VIEWQXITEMFAMILIA x WHERE x.CODIGOEMP = '02'
                              AND x.CODIGOUNIDADE = 'MATRIZ  ' AND x.COD_ITEM = b.COD_ITEM)))";

// Every item's sales family, the four families in turn; one item's family is one the
// sales-family view does not know.
const char* const kSalesFamilies = R"(
    INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA)
    SELECT AITCD_COD_ITEM,
           CASE (ROW_NUMBER() OVER (ORDER BY AITCD_COD_ITEM)) % 4 WHEN 0 THEN 'AGRICOLA' WHEN 1 THEN 'AUTOMOTIVA'
                WHEN 2 THEN 'INDUSTRIAL' ELSE 'REPOSICAO' END
      FROM ENGAITCD)";

// A sales-order line for each item with projected stock in the company's main unit, two
// lines to an order, over four applications.
const char* const kSalesOrderLines = R"(
    WITH item AS (SELECT COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY COD_ITEM) AS k
                    FROM (SELECT DISTINCT COD_ITEM FROM VIEWQXESTQVIRT
                           WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ  '))
    INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, APEIT_APLICACAO)
    SELECT '01', 'MATRIZ  ', printf('%010d', 900000 + k / 2), printf('%03d', k % 2 + 1), code,
           CASE k % 4 WHEN 0 THEN 'PROD-SERIE' WHEN 1 THEN 'MANUT-MAQ' WHEN 2 THEN 'ALMOX-GERAL'
                ELSE 'PROJ-EXP-001' END
      FROM item)";

// Their instalments, by the line's place k: released and partly delivered (counted by
// both planning functions), new (the virtual stock's only), "S" (the sales-family
// selection's only), cancelled, closed, and released but fully delivered; every third
// line a second instalment a month later, released and partly delivered. Expected
// dates spread over five months from the generation day.
QString SalesOrderInstalments(const QDate& today)
{
    return QStringLiteral(R"(
        WITH line AS (SELECT APEIT_PEDIDO AS pedido, APEIT_LINHA AS linha,
                             ROW_NUMBER() OVER (ORDER BY APEIT_PEDIDO, APEIT_LINHA) AS k
                        FROM VNDAPEIT WHERE APEIT_EMPRESA = '01' AND APEIT_UNIDADE = 'MATRIZ  '
                         AND APEIT_PEDIDO >= '0000900000'),
        part(p) AS (VALUES (1), (2))
        INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_STATUS,
                              APEPC_DATA_PREV, APEPC_DATA_CONTR, APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE)
        SELECT '01', 'MATRIZ  ', pedido, linha, '00' || p,
               CASE WHEN p = 2 THEN 'L' ELSE substr('L SCEL', k % 6 + 1, 1) END,
               strftime('%Y%m%d', %1, '+' || ((k * 13) % 150 + 30 * (p - 1)) || ' days'),
               strftime('%Y%m%d', %1, '+' || ((k * 13) % 150 + 30 * (p - 1)) || ' days', '-5 days'),
               100 + 25 * (k % 4),
               CASE WHEN p = 1 AND k % 6 = 5 THEN 100 + 25 * (k % 4) ELSE 40 END
          FROM line, part WHERE p = 1 OR k % 3 = 0)")
        .arg(SqlQuoted(today.toString(Qt::ISODate)));
}

// The items the detail screens show first: the first forty items with projected stock
// in the company's main unit, by their place k.
const char* const kDetailItems = R"(
    item AS (SELECT code, k FROM (SELECT COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY COD_ITEM) AS k
                                    FROM (SELECT DISTINCT COD_ITEM FROM VIEWQXESTQVIRT
                                           WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ  '))
              WHERE k <= 40))";

// A purchase order per item, of a supplier in turn: every eighth order closed; its line
// converts purchase units into stock units by 1, by 12 (every eighth from the third) or
// by 0 (every eighth from the sixth, never listed); three instalments on each line,
// partly received, received in full, and open or (every third) closed. The need date is
// the contractual date, three days before the expected one.
QString PurchaseOrderRows(const QDate& today)
{
    return QStringLiteral(R"(
        WITH %2,
        supplier AS (SELECT AEMPR_CODIGO AS forn, ROW_NUMBER() OVER (ORDER BY AEMPR_CODIGO) - 1 AS s
                       FROM SUPAEMPR WHERE AEMPR_TIPO = 'F')
        INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN,
                              AOCCD_DATA_FECHA)
        SELECT '01', 'MATRIZ  ', 'N', '0000' || (800000 + k), 'F', forn,
               CASE WHEN k % 8 = 5 THEN strftime('%Y%m%d', %1, '-20 days') ELSE '00000000' END
          FROM item, supplier WHERE s = k % (SELECT COUNT(*) FROM supplier);
        WITH %2
        INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,
                              AOCIT_APLICACAO, AOCIT_FCNV_CMP_EST)
        SELECT '01', 'MATRIZ  ', 'N', '0000' || (800000 + k), '01', code,
               CASE k % 3 WHEN 0 THEN 'PROD-SERIE' WHEN 1 THEN 'MANUT-MAQ' ELSE 'ALMOX-GERAL' END,
               CASE k % 8 WHEN 3 THEN 12 WHEN 6 THEN 0 ELSE 1 END
          FROM item;
        WITH %2,
        part(p) AS (VALUES (1), (2), (3))
        INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA,
                              AOCPC_DATA_PREV, AOCPC_DATA_CONT, AOCPC_DATA_NEC, AOCPC_DATA_FECH, AOCPC_QNT_ENC,
                              AOCPC_QNT_REC)
        SELECT '01', 'MATRIZ  ', 'N', '0000' || (800000 + k), '01', '0' || p,
               strftime('%Y%m%d', %1, '+' || (7 * (k % 5) + 15 * p) || ' days'),
               strftime('%Y%m%d', %1, '+' || (7 * (k % 5) + 15 * p - 3) || ' days'),
               strftime('%Y%m%d', %1, '+' || (7 * (k % 5) + 15 * p - 3) || ' days'),
               CASE WHEN p = 3 AND k % 3 = 0 THEN strftime('%Y%m%d', %1, '-1 days') ELSE '00000000' END,
               CASE p WHEN 1 THEN 10 WHEN 2 THEN 8 ELSE 6.5 + k % 4 END,
               CASE p WHEN 1 THEN 4 WHEN 2 THEN 8 ELSE 0 END
          FROM item, part)")
        .arg(SqlQuoted(today.toString(Qt::ISODate)), QString::fromLatin1(kDetailItems));
}

// The main unit's locations by use ("R", the receiving area, being none of the known
// ones), blocked, inactive, or both; the other locations keep the defaults. Each item of
// the detail screens stands in seven of them, with two rows in the first, nothing in
// the receiving area and a negative quantity in an inactive location.
QString StockByLocationRows()
{
    return QStringLiteral(R"(
        UPDATE GRLALOCA SET ALOCA_GENERICO = 'E' WHERE ALOCA_LOCALIZACAO = 'EXPED';
        UPDATE GRLALOCA SET ALOCA_GENERICO = 'R' WHERE ALOCA_LOCALIZACAO = 'RECEB';
        UPDATE GRLALOCA SET ALOCA_GENERICO = 'P' WHERE ALOCA_LOCALIZACAO = 'C-01-1';
        UPDATE GRLALOCA SET ALOCA_BLOQUEADO = 'S', ALOCA_BLOQUEIO_MRP = 'S' WHERE ALOCA_LOCALIZACAO = 'QUARENT';
        UPDATE GRLALOCA SET ALOCA_STATUS = 'I' WHERE ALOCA_LOCALIZACAO = 'D-03-2';
        UPDATE GRLALOCA SET ALOCA_STATUS = 'I', ALOCA_BLOQUEADO = 'S' WHERE ALOCA_LOCALIZACAO = 'D-03-1';
        WITH %1,
        place(loc, qty) AS (VALUES ('A-01-1', 30), ('A-01-1', 20), ('EXPED', 12.5), ('RECEB', 0), ('QUARENT', 8),
                                   ('D-03-2', -5), ('D-03-1', 4), ('C-01-1', 25))
        INSERT INTO ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO, AESTQ_QTD_ESTOQUE)
        SELECT '01', 'MATRIZ  ', code, substr(loc || '          ', 1, 10), qty + CASE WHEN loc = 'A-01-1' THEN k ELSE 0 END
          FROM item, place;
        ANALYZE ADMAESTQ)")
        .arg(QString::fromLatin1(kDetailItems));
}

// The detail items' allocations to production orders of other items, by the item's
// place k among them and the orders' place n: two lines of one order, the second of 2,5
// and nothing issued; a line of the next order issued in full; every fourth item a line
// with a blank list in a third order. The orders show their effective date.
QString AllocationRows()
{
    return QStringLiteral(R"(
        WITH %1,
        orders AS (SELECT AOPSF_NUM_OP AS op, AOPSF_COD_ITEM AS made,
                          ROW_NUMBER() OVER (ORDER BY AOPSF_NUM_OP) AS n
                     FROM CPRAOPSF WHERE AOPSF_EMPRESA = '01' AND AOPSF_UNIDADE = 'MATRIZ  '),
        counted AS (SELECT COUNT(*) AS total FROM orders),
        line(which, lista, linha, req, ate) AS (VALUES (0, '1', '001', 10, 4), (0, '1', '002', 2.5, 0),
                                                       (1, '1', '001', 5, 5), (2, ' ', '001', 3, 1))
        INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, AALOC_LINHA, AALOC_COMPL,
                              AALOC_COD_ITEM, AALOC_QTD_REQ, AALOC_QTD_ATENDIDA)
        SELECT '01', 'MATRIZ  ', op, lista, linha, '00', code, req + k % 3, ate
          FROM item, line, orders, counted
         WHERE total > 3 AND n = 1 + (3 * k + which) % total AND made <> code AND (which < 2 OR k % 4 = 0);
        UPDATE CPRAOPSF SET AOPSF_DATA_EFET = AOPSF_DATA_INI
         WHERE AOPSF_DATA_EFET = '00000000' AND AOPSF_EMPRESA = '01' AND AOPSF_UNIDADE = 'MATRIZ  '
           AND EXISTS (SELECT 1 FROM ADMAALOC WHERE AALOC_EMPRESA = AOPSF_EMPRESA AND AALOC_UNIDADE = AOPSF_UNIDADE
                                               AND AALOC_NUM_OP = AOPSF_NUM_OP))")
        .arg(QString::fromLatin1(kDetailItems));
}

// Every sales order of the lines has its header, with a customer in turn.
const char* const kSalesOrderHeaders = R"(
    WITH orders AS (SELECT APEIT_EMPRESA AS emp, APEIT_UNIDADE AS unit, APEIT_PEDIDO AS pedido,
                           ROW_NUMBER() OVER (ORDER BY APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO) AS n
                      FROM (SELECT DISTINCT APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO FROM VNDAPEIT)),
    customer AS (SELECT AEMPR_CODIGO AS code, ROW_NUMBER() OVER (ORDER BY AEMPR_CODIGO) - 1 AS c
                   FROM SUPAEMPR WHERE AEMPR_TIPO = 'C')
    INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_TIPO_CLI, APECD_CLIENTE)
    SELECT emp, unit, pedido, 'C', code FROM orders, customer
     WHERE c = n % (SELECT COUNT(*) FROM customer))";


// The moves of expected delivery dates: two orders of the item of order 0000900001's
// first line, past and future, for a range such as the last ten days before the
// generation day. 0000950001 has a past instalment that moves, one whose contractual
// date lies after that range, a future one, and a second line of the item of order
// 0000900002's first line whose past instalment moves with it; 0000950002 has a past
// instalment paid in full, one of status "S" (not counted for the virtual stock), a
// cancelled and a closed one, none of which moves, and one more that moves.
QString DeliveryDateChangeRows(const QDate& today)
{
    return QStringLiteral(R"(
        WITH item(a, b) AS (SELECT (SELECT APEIT_COD_ITEM FROM VNDAPEIT WHERE APEIT_EMPRESA = '01'
                                       AND APEIT_UNIDADE = 'MATRIZ  ' AND APEIT_PEDIDO = '0000900001'
                                       AND APEIT_LINHA = '001'),
                                   (SELECT APEIT_COD_ITEM FROM VNDAPEIT WHERE APEIT_EMPRESA = '01'
                                       AND APEIT_UNIDADE = 'MATRIZ  ' AND APEIT_PEDIDO = '0000900002'
                                       AND APEIT_LINHA = '001')),
        line(pedido, linha, which) AS (VALUES ('0000950001', '001', 'a'), ('0000950001', '002', 'b'),
                                              ('0000950002', '001', 'a'))
        INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, APEIT_APLICACAO)
        SELECT '01', 'MATRIZ  ', pedido, linha, CASE which WHEN 'a' THEN a ELSE b END, 'PROD-SERIE     '
          FROM line, item WHERE a IS NOT NULL AND b IS NOT NULL;
        INSERT OR IGNORE INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_TIPO_CLI, APECD_CLIENTE)
        SELECT DISTINCT '01', 'MATRIZ  ', APEIT_PEDIDO, 'C',
               (SELECT MIN(AEMPR_CODIGO) FROM SUPAEMPR WHERE AEMPR_TIPO = 'C')
          FROM VNDAPEIT WHERE APEIT_EMPRESA = '01' AND APEIT_UNIDADE = 'MATRIZ  ' AND APEIT_PEDIDO >= '0000950000';
        WITH part(pedido, linha, parcela, status, prev, contr, pedida, paga) AS (VALUES
            ('0000950001', '001', '001', 'L', -6, -8, 50, 0),
            ('0000950001', '001', '002', 'L', -4, 5, 30, 0),
            ('0000950001', '001', '003', 'L', 20, 18, 40, 0),
            ('0000950001', '002', '001', ' ', -5, -7, 25, 5),
            ('0000950002', '001', '001', 'L', -3, -3, 60, 60),
            ('0000950002', '001', '002', 'S', -3, -3, 10, 0),
            ('0000950002', '001', '003', 'C', -3, -3, 10, 0),
            ('0000950002', '001', '004', 'E', -3, -3, 10, 0),
            ('0000950002', '001', '005', 'L', -2, -2, 15, 0))
        INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_STATUS,
                              APEPC_DATA_PREV, APEPC_DATA_CONTR, APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE, APEPC_QTD_PAGA)
        SELECT '01', 'MATRIZ  ', pedido, linha, parcela, status,
               strftime('%Y%m%d', %1, prev || ' days'), strftime('%Y%m%d', %1, contr || ' days'),
               pedida, 0, paga
          FROM part WHERE EXISTS (SELECT 1 FROM VNDAPEIT WHERE APEIT_EMPRESA = '01' AND APEIT_UNIDADE = 'MATRIZ  '
                                     AND APEIT_PEDIDO = pedido AND APEIT_LINHA = linha);
        INSERT OR IGNORE INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS, CODIGOMATRICULA)
        VALUES ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'L', 'PLANEJADOR     '),
               ('01', 'MATRIZ  ', 'PED', 'ESTQV', ' ', 'PLANEJADOR     '))")
        .arg(SqlQuoted(today.toString(Qt::ISODate)));
}

// What the item's detail screens list for company 01's main unit, as movements of the
// projected stock by item and date: the open part of every allocation to a production
// order (out, on the order's start), every open production order of the item (in, on
// the date it is needed, or its start where it has none), every open purchase
// instalment in stock units (in, on its expected date) and every open sales-order
// instalment of a status the virtual stock counts (out, on its expected date). Each
// source keeps the conditions of the screen that lists it, so a column of the analysis
// adds up to what that screen shows. Item codes are padded to their width.
const char* const kDocumentMovements = R"(
    DROP TABLE IF EXISTS temp.document_moves;
    CREATE TEMP TABLE document_moves (item TEXT COLLATE RTRIM, day TEXT, compras REAL, prod REAL, reserva REAL,
                                      vendas REAL);
    INSERT INTO temp.document_moves (item, day, compras, prod, reserva, vendas)
    SELECT substr(rtrim(AALOC_COD_ITEM) || '                ', 1, 16), AOPSF_DATA_INI, 0, 0,
           -(AALOC_QTD_REQ - AALOC_QTD_ATENDIDA), 0
      FROM ADMAALOC, CPRAOPSF, ENGAITCD
     WHERE AALOC_EMPRESA = '01' AND AALOC_UNIDADE = 'MATRIZ  '
       AND AOPSF_EMPRESA = AALOC_EMPRESA AND AOPSF_UNIDADE = AALOC_UNIDADE AND AOPSF_NUM_OP = AALOC_NUM_OP
       AND AITCD_COD_ITEM = AOPSF_COD_ITEM;
    INSERT INTO temp.document_moves (item, day, compras, prod, reserva, vendas)
    SELECT substr(rtrim(AOPSF_COD_ITEM) || '                ', 1, 16),
           CASE WHEN AOPSF_DATA_NEC IN ('', '00000000') THEN AOPSF_DATA_INI ELSE AOPSF_DATA_NEC END, 0,
           MAX(AOPSF_QTD_FABRICAR - AOPSF_QTD_FABRICAD, 0), 0, 0
      FROM CPRAOPSF
     WHERE AOPSF_EMPRESA = '01' AND AOPSF_UNIDADE = 'MATRIZ  '
       AND AOPSF_DATA_ENC = '00000000' AND AOPSF_DATA_TER = '00000000'
       AND NOT EXISTS (SELECT 1 FROM CSTACALO WHERE ACALO_EMPRESA = AOPSF_EMPRESA AND ACALO_UNIDADE = AOPSF_UNIDADE
                                              AND ACALO_NUM_OP = AOPSF_NUM_OP)
       AND NOT EXISTS (SELECT 1 FROM CPRAAPON WHERE AAPON_NUM_OP = AOPSF_NUM_OP)
       AND NOT EXISTS (SELECT 1 FROM CPRAOPTR WHERE AOPTR_EMPRESA = AOPSF_EMPRESA AND AOPTR_UNIDADE = AOPSF_UNIDADE
                                              AND AOPTR_NUM_OP = AOPSF_NUM_OP);
    INSERT INTO temp.document_moves (item, day, compras, prod, reserva, vendas)
    SELECT substr(rtrim(AOCIT_ITEM) || '                ', 1, 16), AOCPC_DATA_PREV,
           (AOCPC_QNT_ENC - AOCPC_QNT_REC) * AOCIT_FCNV_CMP_EST, 0, 0, 0
      FROM SUPAOCCD, SUPAOCIT, SUPAOCPC, SUPAEMPR
     WHERE AOCIT_EMPRESA = '01' AND AOCIT_UNIDADE = 'MATRIZ  '
       AND AOCCD_EMPRESA = AOCIT_EMPRESA AND AOCCD_UNIDADE = AOCIT_UNIDADE
       AND AOCCD_TIPO_OC = AOCIT_TIPO_OC AND AOCCD_OC = AOCIT_OC AND AOCCD_DATA_FECHA = '00000000'
       AND AOCPC_EMPRESA = AOCIT_EMPRESA AND AOCPC_UNIDADE = AOCIT_UNIDADE
       AND AOCPC_TIPO_OC = AOCIT_TIPO_OC AND AOCPC_OC = AOCIT_OC AND AOCPC_LINHA_OC = AOCIT_LINHA_OC
       AND AOCPC_DATA_FECH = '00000000' AND AOCPC_QNT_ENC - AOCPC_QNT_REC > 0
       AND AEMPR_TIPO = AOCCD_TIPO_FORN AND AEMPR_CODIGO = AOCCD_FORN;
    INSERT INTO temp.document_moves (item, day, compras, prod, reserva, vendas)
    SELECT substr(rtrim(APEIT_COD_ITEM) || '                ', 1, 16), APEPC_DATA_PREV, 0, 0, 0,
           -(APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE)
      FROM VNDAPEIT, VNDAPECD, VNDAPEPC, SUPAEMPR
     WHERE APEIT_EMPRESA = '01' AND APEIT_UNIDADE = 'MATRIZ  '
       AND APECD_EMPRESA = APEIT_EMPRESA AND APECD_UNIDADE = APEIT_UNIDADE AND APECD_PEDIDO = APEIT_PEDIDO
       AND APEPC_EMPRESA = APEIT_EMPRESA AND APEPC_UNIDADE = APEIT_UNIDADE AND APEPC_PEDIDO = APEIT_PEDIDO
       AND APEPC_LINHA = APEIT_LINHA AND APEPC_QTD_PEDIDA - APEPC_QTD_ENTREGUE > 0
       AND EXISTS (SELECT 1 FROM PermStatusQX WHERE CodigoEmp = APEPC_EMPRESA AND CodigoUnidade = APEPC_UNIDADE
                      AND Documento = 'PED' AND Funcao = 'ESTQV' AND Status = APEPC_STATUS)
       AND APEPC_STATUS <> 'E' AND APEPC_STATUS <> 'C'
       AND AEMPR_TIPO = APECD_TIPO_CLI AND AEMPR_CODIGO = APECD_CLIENTE)";

// The main unit's rows of every item with such documents are replaced: each keeps its
// stock on hand and its first date (so it stays on the analysis), and its movements
// become the documents' sums per date; no other document feeds the receipts, so they
// are none. Items without documents keep their pattern, the other companies and units
// theirs.
const char* const kDocumentRows = R"(
    DROP TABLE IF EXISTS temp.document_rows;
    CREATE TEMP TABLE document_rows AS
    SELECT item, day, SUM(d) AS d, ROUND(SUM(c), 6) AS c, ROUND(SUM(p), 6) AS p, ROUND(SUM(r), 6) AS r,
           ROUND(SUM(v), 6) AS v, MAX(keep) AS keep
      FROM (SELECT COD_ITEM AS item, DATA AS day, DISPONIVEL AS d, 0 AS c, 0 AS p, 0 AS r, 0 AS v,
                   DATA = (SELECT MIN(f.DATA) FROM VIEWQXESTQVIRT f WHERE f.CODIGOEMP = '01'
                              AND f.CODIGOUNIDADE = 'MATRIZ  ' AND f.COD_ITEM = VIEWQXESTQVIRT.COD_ITEM) AS keep
              FROM VIEWQXESTQVIRT
             WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ  '
               AND COD_ITEM IN (SELECT item FROM temp.document_moves)
            UNION ALL
            SELECT item, day, 0, compras, prod, reserva, vendas, 0 FROM temp.document_moves)
     GROUP BY item, day;
    DELETE FROM VIEWQXESTQVIRT
     WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ  ' AND COD_ITEM IN (SELECT item FROM temp.document_moves);
    INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS,
                                PROD_PREV, RESERVA_OP, VENDAS)
    SELECT '01', 'MATRIZ  ', item, day, d, 0, c, p, r, v FROM temp.document_rows
     WHERE keep OR d <> 0 OR c <> 0 OR p <> 0 OR r <> 0 OR v <> 0;
    DROP TABLE temp.document_rows;
    DROP TABLE temp.document_moves)";

}  // namespace

long long AlignVirtualStockWithDocuments(sqlite3* db)
{
    const int before = sqlite3_total_changes(db);
    Schema::exec(db, QString::fromLatin1(kDocumentMovements));
    Schema::exec(db, QString::fromLatin1(kDocumentRows));
    // The views derived from the projected stock are derived again, now that every
    // subsystem has written its rows.
    Schema::exec(db, QStringLiteral("DELETE FROM VIEWQXESTQVITS"));
    Schema::exec(db, QString::fromLatin1(kWithPreviousBalance));
    Schema::exec(db, QStringLiteral("DELETE FROM VIEWQXESTQVITA"));
    Schema::exec(db, QString::fromLatin1(kGroupMovements));
    Schema::exec(db, QString::fromLatin1(kItemFamilies));
    Schema::exec(db, QStringLiteral("ANALYZE VIEWQXESTQVITS; ANALYZE VIEWQXESTQVIRT; ANALYZE VIEWQXESTQVITA; "
                                    "ANALYZE VIEWQXITEMFAMILIA"));
    return sqlite3_total_changes(db) - before;
}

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
    Schema::exec(db, OtherCompanyRows(today));
    Schema::exec(db, QString::fromLatin1(kWithPreviousBalance));

    Schema::exec(db, QString::fromLatin1(kSalesFamilies));
    Schema::exec(db, QString::fromLatin1(kSalesOrderLines));
    Schema::exec(db, SalesOrderInstalments(today));
    // "S" counts for the selection of products in sales orders only.
    Schema::exec(db, QStringLiteral("INSERT OR IGNORE INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, "
                                    "STATUS, CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', 'PED', 'SPEDV', 'S', "
                                    "'ADMIN          ')"));
    // An item with an open instalment whose sales family has no name.
    Schema::exec(db, QStringLiteral("UPDATE VNDADFIT SET ADFIT_FAM_VENDA = 'DESCONTIN' WHERE ADFIT_COD_ITEM = "
                                    "(SELECT APEIT_COD_ITEM FROM VNDAPEIT WHERE APEIT_PEDIDO = '0000900003' "
                                    "AND APEIT_LINHA = '001')"));
    Schema::exec(db, QString::fromLatin1(kGroupMovements));
    Schema::exec(db, QString::fromLatin1(kItemFamilies));
    Schema::exec(db, QString::fromLatin1(kBranchOrigin));
    Schema::exec(db, PurchaseOrderRows(today));
    Schema::exec(db, StockByLocationRows());
    Schema::exec(db, AllocationRows());
    Schema::exec(db, QString::fromLatin1(kSalesOrderHeaders));
    Schema::exec(db, DeliveryDateChangeRows(today));
    Schema::exec(db, QStringLiteral("ANALYZE VIEWQXESTQVITS; ANALYZE VIEWQXESTQVIRT; ANALYZE VNDADFIT; ANALYZE VNDAPEIT;"
                                    "ANALYZE VNDAPEPC; ANALYZE VIEWQXESTQVITA; ANALYZE VIEWQXITEMFAMILIA"));
    return sqlite3_total_changes(db) - before;
}
