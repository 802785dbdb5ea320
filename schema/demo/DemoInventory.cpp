/*
 * Builds the demo's stock, cost, consumption, location, order and receipt rows almost wholly in
 * SQL. The statements number rows already in the item, supplier or requisition tables and derive
 * values from that number by remainders, so the same tables and the same `today` give the same
 * data. The items with their unit registrations, the suppliers, requisitions and locations must
 * therefore exist first; a step that finds no rows to number adds little or nothing. Dates are
 * computed by SQLite from the caller's day, not from the clock. The function at the end runs the
 * steps and measures the rows changed.
 */
#include "schema/demo/DemoInventory.h"

#include "common/SqlLiterals.h"
#include "schema/SchemaBuilder.h"

#include <QString>
#include <sqlite3.h>

namespace {

// Every tenth item of company 01's default unit, numbered n from 0 in the order the
// items were registered: the stock the inventory analyses look at.
const QString kItems = QStringLiteral(R"(
    stocked AS (
        SELECT AITDT_COD_ITEM AS code, (n - 1) / 10 AS n FROM (
            SELECT AITDT_COD_ITEM, ROW_NUMBER() OVER (ORDER BY rowid) AS n
              FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  ')
         WHERE n % 10 = 1))");

// Returns the text of an SQL expression, not a date: SQLite works it out for each row as a
// YYYYMMDD text. `days` is itself SQL and may use columns of the statement it is placed in, such
// as n % 40; for n = 45 that goes back 5 days. It has to yield zero or more, because a minus sign
// is put in front.
QString DaysBack(const QDate& today, const QString& days)
{
    // The parentheses around `days` are needed: in SQLite || binds tighter than %, so without them
    // '-' || n % 40 would take the remainder of the joined text.
    return QStringLiteral("strftime('%Y%m%d', ") + SqlQuoted(today.toString(Qt::ISODate)) +
           QStringLiteral(", '-' || (") + days + QStringLiteral(") || ' days')");
}

// The warehouse of company 01's default unit over the last six months: its locations in
// three groups, 300 items of several families in them with their weights, volumes and
// areas, and the quantities at the seven checkpoints.
void fillOccupancy(sqlite3* db)
{
    // The items placed are numbers 3, 100, 197 and so on, so n / 97 runs 0, 1, 2 and deals them
    // round the k locations: with more than eight, item 3 goes to locations 0 and 7, item 100 to 1
    // and 8. Item 100 weighs 0.25 + 9 * 1.5 = 13.75 and has no area; item 3 has no weight. The
    // WHERE of the second update keeps the measures of other items from becoming NULL. Both
    // `placed` lists must stay alike, and the RECEB rows must be there before the quarantine and
    // Z-99-9 rows copy items from them.
    Schema::exec(db, QStringLiteral(R"(
        UPDATE GRLALOCA SET ALOCA_DESC_STATUS =
            CASE WHEN substr(ALOCA_LOCALIZACAO, 1, 2) IN ('A-', 'B-') THEN 'PRATELEIRAS'
                 WHEN substr(ALOCA_LOCALIZACAO, 1, 2) IN ('C-', 'D-') THEN 'PORTA-PALETES'
                 ELSE 'AREAS ESPECIAIS' END;
        WITH placed AS (
            SELECT code, n FROM (
                SELECT AITDT_COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY rowid) AS n
                  FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  ')
             WHERE n % 97 = 3 LIMIT 300)
        UPDATE ENGAITCD SET
            AITCD_PESO = (SELECT CASE WHEN n % 41 = 3 THEN 0 ELSE 0.25 + (n % 13) * 1.5 END FROM placed
                           WHERE code = AITCD_COD_ITEM),
            AITCD_VOLUME = (SELECT 0.001 * (1 + n % 20) FROM placed WHERE code = AITCD_COD_ITEM),
            AITCD_AREA = (SELECT CASE WHEN n % 5 = 0 THEN 0 ELSE 0.01 * (1 + n % 9) END FROM placed
                           WHERE code = AITCD_COD_ITEM)
         WHERE AITCD_COD_ITEM IN (SELECT code FROM placed);
        WITH placed AS (
            SELECT code, n FROM (
                SELECT AITDT_COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY rowid) AS n
                  FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  ')
             WHERE n % 97 = 3 LIMIT 300),
        location AS (
            SELECT ALOCA_LOCALIZACAO AS place, ROW_NUMBER() OVER (ORDER BY ALOCA_LOCALIZACAO) - 1 AS l
              FROM GRLALOCA WHERE ALOCA_EMPRESA = '01' AND ALOCA_UNIDADE = 'MATRIZ  ' AND ALOCA_LOCALIZACAO <> 'QUARENT'),
        places AS (SELECT COUNT(*) AS k FROM location)
        INSERT INTO VIEWQXLOCITEM (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, MOVIMENTO180D, MOVIMENTO150D,
                                   MOVIMENTO120D, MOVIMENTO90D, MOVIMENTO60D, MOVIMENTO30D, MOVIMENTO0D)
        SELECT '01', 'MATRIZ  ', place, code, 10 + n % 30, 12 + n % 25, 8 + n % 40, 15 + n % 10, 20 + n % 15,
               5 + n % 35, n % 50
          FROM placed, location, places WHERE location.l IN ((n / 97) % k, (n / 97 + 7) % k);
        -- The quarantine holds items whose quantities are all zero.
        INSERT INTO VIEWQXLOCITEM (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM)
        SELECT '01', 'MATRIZ  ', 'QUARENT', COD_ITEM FROM VIEWQXLOCITEM
         WHERE EMPRESA = '01' AND UNIDADE = 'MATRIZ  ' AND LOCALIZACAO = 'RECEB' LIMIT 5;
        -- A location the table does not hold, and an item not registered in the unit: they count nowhere.
        INSERT INTO VIEWQXLOCITEM (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, MOVIMENTO0D)
        SELECT '01', 'MATRIZ  ', 'Z-99-9', COD_ITEM, 1000 FROM VIEWQXLOCITEM
         WHERE EMPRESA = '01' AND UNIDADE = 'MATRIZ  ' AND LOCALIZACAO = 'RECEB' LIMIT 1;
        INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE, AITCD_PESO,
                              AITCD_VOLUME, AITCD_AREA)
        VALUES ('99.999.9999     ', 'ITEM SEM CADASTRO NA UNIDADE', 'PC ', 'ACO       ', 1, 1, 1);
        INSERT INTO VIEWQXLOCITEM (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, MOVIMENTO0D)
        VALUES ('01', 'MATRIZ  ', 'RECEB', '99.999.9999     ', 1000))"));
}


// What the first requisitioned items of company 01's default unit cost when last
// received, by the item's place i among them: every eighth never received; the next
// received only on a note line that names no order (no cost either); the next on two
// lines of one order on its latest day (their summed value over their summed
// quantity); the others on two notes a month apart, the later one counting. Each
// through a closed order of one of the first suppliers.
void fillReceiptHistory(sqlite3* db, const QDate& today)
{
    // The ISO form is one that SQLite's date functions read; the YYYYMMDD form kept in the tables
    // would not be taken for that calendar day.
    const QString day = today.toString(Qt::ISODate);
    // An unfinished call that ends at the comma: the SQL below supplies the modifier and the
    // closing parenthesis.
    const QString at = QStringLiteral("strftime('%Y%m%d', ") + SqlQuoted(day) + QStringLiteral(", ");
    // Traced by i: 8 is left out; 1 gets note 85003 with blank order fields; 2 gets order H00002
    // with two lines on one note, 8 pieces at 14.00 and 5 at 17.75, so 200.75 over 13; 3 gets one
    // order line and two notes, 85007 from 8 days back at 16.25 and 85008 from 38 days back at
    // 17.75. Note numbers are 85000 + 2i + n, which keeps neighbouring items apart. The temporary
    // table fixes i, supplier and dates once for the five inserts, and is dropped so that its name
    // is free again on this connection.
    QString sql = QStringLiteral(R"(
        CREATE TEMP TABLE received AS
        WITH item AS (
            SELECT code, ROW_NUMBER() OVER (ORDER BY code) AS i
              FROM (SELECT DISTINCT ARCCD_COD_ITEM AS code FROM SUPARCCD
                     WHERE ARCCD_EMPRESA = '01' AND ARCCD_UNIDADE = 'MATRIZ  ')),
        supplier AS (
            SELECT AEMPR_CODIGO AS code, ROW_NUMBER() OVER (ORDER BY AEMPR_CODIGO) AS s
              FROM SUPAEMPR WHERE AEMPR_TIPO = 'F' LIMIT 12)
        SELECT item.code AS code, i, supplier.code AS supplier, printf('H%05d', i) AS oc,
               AT'-' || (5 + i % 20) || ' days') AS latest,
               AT'-' || (35 + i % 20) || ' days') AS earlier
          FROM item JOIN supplier ON supplier.s = 1 + i % 12
         WHERE i <= 240 AND i % 8 <> 0;
        INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN,
                              AOCCD_PRAZO_PAG, AOCCD_DATA_EMISSAO, AOCCD_DATA_FECHA)
        SELECT '01', 'MATRIZ  ', 'N', oc, 'F', supplier, '003', AT'-' || (60 + i % 20) || ' days'), latest
          FROM received WHERE i % 8 <> 1;
        WITH line(l) AS (VALUES ('1'), ('2'))
        INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,
                              AOCIT_APLICACAO, AOCIT_FCNV_EST_CMP, AOCIT_FCNV_CMP_EST, AOCIT_VALOR_UNI, AOCIT_IPI,
                              AOCIT_MOEDA)
        SELECT '01', 'MATRIZ  ', 'N', oc, l, code, 'MANUTENCAO', 1, 1, 9.5 + (i % 13) * 2.25, 0, 'R$'
          FROM received, line WHERE i % 8 <> 1 AND (l = '1' OR i % 8 = 2);
        INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA,
                              AOCPC_DATA_PREV, AOCPC_DATA_CONT, AOCPC_DATA_FECH, AOCPC_QNT_ENC, AOCPC_QNT_REC,
                              AOCPC_QNT_ACEITA, AOCPC_QNT_ORIGINAL)
        SELECT '01', 'MATRIZ  ', 'N', AOCIT_OC, AOCIT_LINHA_OC, '01', latest, latest, latest, 13, 13, 13, 13
          FROM SUPAOCIT JOIN received ON AOCIT_EMPRESA = '01' AND AOCIT_UNIDADE = 'MATRIZ  '
                                     AND AOCIT_TIPO_OC = 'N' AND AOCIT_OC = oc;
        WITH note(n, day) AS (SELECT 1, 'latest' UNION ALL SELECT 2, 'earlier')
        INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_DATA_EMISSAO, ANRMC_TIPO,
                              ANRMC_FORNECEDOR, ANRMC_DATA_CHE)
        SELECT '01', 'MATRIZ  ', printf('%010d', 85000 + i * 2 + n), CASE n WHEN 1 THEN latest ELSE earlier END, 'F',
               supplier, CASE n WHEN 1 THEN latest ELSE earlier END
          FROM received, note WHERE n = 1 OR i % 8 > 2;
        WITH piece(n, line, l, quantity) AS (VALUES (1, '001', '1', 8), (1, '002', '2', 5), (2, '001', '1', 5))
        INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, ANRMI_COD_ITEM,
                              ANRMI_QTD_RECEBIDA, ANRMI_QTD_ACEITA, ANRMI_TIPO_OC, ANRMI_OC, ANRMI_LINHA_OC,
                              ANRMI_PARCELA, ANRMI_VLR_MATERIAL)
        SELECT '01', 'MATRIZ  ', printf('%010d', 85000 + i * 2 + n), line, code, quantity, quantity,
               CASE WHEN i % 8 = 1 THEN '' ELSE 'N' END, CASE WHEN i % 8 = 1 THEN '' ELSE oc END,
               CASE WHEN i % 8 = 1 THEN '' ELSE l END, CASE WHEN i % 8 = 1 THEN '' ELSE '01' END,
               ROUND(quantity * (9.5 + (i % 13) * 2.25 + (n - 1) * 1.5 + (l - 1) * 3.75), 2)
          FROM received, piece
         WHERE (n = 1 AND line = '001') OR (n = 1 AND line = '002' AND i % 8 = 2) OR (n = 2 AND i % 8 > 2);
        DROP TABLE received)");
    // Completes the marker AT'-' wherever it stands, so that AT'-' || (5 + i % 20) || ' days')
    // becomes a full strftime call on the caller's day. `replace` changes `sql` in place; SQL
    // added above may use those five characters only as this marker.
    Schema::exec(db, sql.replace(QStringLiteral("AT'-'"), at + QStringLiteral("'-'")));
}

// The cash-out forecasts of company 01's default unit: payment conditions of one to six
// payments, one of eight and a count that is not a number; open orders of the first
// suppliers in reais, dollars and euros, some expected in the past or never
// ("00000000"), some with events ('L' among them, which never count); requisitions'
// instalments, some fully attended; and the value of every receipt line.
void fillDisbursement(sqlite3* db, const QDate& today)
{
    // Order k, D00001 to D00040, is issued 3k days back to supplier 1 + k % 12, so with fewer than
    // twelve suppliers some orders would have no header. k % 9 picks the odd conditions: 0 gives
    // NAO, which is not among the conditions inserted here, 7 gives 008 and 8 gives 0XX; the
    // others get 001 to 006, k = 1 for example 002. fillReceiptHistory numbers its orders with H,
    // so the two sets do not meet.
    const QString day = today.toString(Qt::ISODate);
    // Instalment j of order k is due (k % 7) * 9 + j * 20 - 25 days from today: order 1 has 4 and
    // 24, order 7 has -5 and 15. The requisitions' update must precede their insert, as both pick
    // those without instalments. The two halves of that insert must stay one statement, or the
    // first would hide the rows the second looks for. Row 10 gets 15 pieces, 15 of them attended,
    // then 5 more in 40 days. The last update prices whatever lines ADMANRMI holds by then.
    Schema::exec(db, QStringLiteral(R"(
        INSERT INTO VIEWCONDICAOPAG (CODIGOEMP, CODUNIDADE, CONDICAO, ORIGEM, Parcelas, Parcela1, Parcela2,
                                     Parcela3, Parcela4, Parcela5, Parcela6) VALUES
            ('01', 'MATRIZ  ', '001', 'C', '1', 0, 0, 0, 0, 0, 0),
            ('01', 'MATRIZ  ', '002', 'C', '2', 30, 60, 0, 0, 0, 0),
            ('01', 'MATRIZ  ', '003', 'C', '3', 30, 60, 90, 0, 0, 0),
            ('01', 'MATRIZ  ', '004', 'C', '4', 15, 30, 45, 60, 0, 0),
            ('01', 'MATRIZ  ', '005', 'C', '5', 10, 20, 30, 40, 50, 0),
            ('01', 'MATRIZ  ', '006', 'C', '6', 20, 40, 60, 80, 100, 120),
            ('01', 'MATRIZ  ', '008', 'C', '8', 7, 14, 21, 28, 35, 42),
            ('01', 'MATRIZ  ', '0XX', 'C', 'X', 10, 0, 0, 0, 0, 0);
        WITH supplier AS (
            SELECT AEMPR_CODIGO AS code, ROW_NUMBER() OVER (ORDER BY AEMPR_CODIGO) AS s
              FROM SUPAEMPR WHERE AEMPR_TIPO = 'F' LIMIT 12),
        item AS (
            SELECT AITDT_COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY rowid) AS i
              FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  ' LIMIT 40),
        n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 40)
        INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN,
                              AOCCD_PRAZO_PAG, AOCCD_DATA_EMISSAO)
        SELECT '01', 'MATRIZ  ', 'N', printf('D%05d', k), 'F', supplier.code,
               CASE k % 9 WHEN 0 THEN 'NAO' WHEN 7 THEN '008' WHEN 8 THEN '0XX' ELSE printf('%03d', 1 + k % 6) END,
               strftime('%Y%m%d', )") + SqlQuoted(day) + QStringLiteral(R"(, '-' || (k * 3) || ' days')
          FROM n, supplier WHERE supplier.s = 1 + k % 12;
        WITH item AS (
            SELECT AITDT_COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY rowid) AS i
              FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  ' LIMIT 40),
        n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 40)
        INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,
                              AOCIT_APLICACAO, AOCIT_FCNV_EST_CMP, AOCIT_FCNV_CMP_EST, AOCIT_VALOR_UNI, AOCIT_IPI,
                              AOCIT_MOEDA)
        SELECT '01', 'MATRIZ  ', 'N', printf('D%05d', k), '1', item.code, 'MANUTENCAO', 1, 1,
               12.5 + (k % 17) * 3.75, CASE WHEN k % 4 = 0 THEN 5 ELSE 0 END,
               CASE k % 3 WHEN 0 THEN 'US$' WHEN 1 THEN 'R$' ELSE 'EUR' END
          FROM n, item WHERE item.i = k;
        WITH n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < 40),
        p(j) AS (SELECT 1 UNION ALL SELECT 2)
        INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA,
                              AOCPC_DATA_PREV, AOCPC_QNT_ENC, AOCPC_QNT_REC, AOCPC_QNT_ACEITA)
        SELECT '01', 'MATRIZ  ', 'N', printf('D%05d', k), '1', printf('%02d', j),
               CASE WHEN k % 10 = 3 AND j = 1 THEN '00000000'
                    ELSE strftime('%Y%m%d', )") + SqlQuoted(day) + QStringLiteral(R"(, ((k % 7) * 9 + j * 20 - 25) || ' days') END,
               10 + k % 15, CASE WHEN j = 1 THEN k % 4 ELSE 0 END, CASE WHEN j = 1 THEN k % 4 ELSE 0 END
          FROM n, p;
        WITH n(k) AS (SELECT 5 UNION ALL SELECT k + 5 FROM n WHERE k < 40)
        INSERT INTO SUPAOCEV (AOCEV_EMPRESA, AOCEV_UNIDADE, AOCEV_TIPO_OC, AOCEV_OC, AOCEV_EVENTO, AOCEV_APLICACAO,
                              AOCEV_DATA_CONT_VE, AOCEV_VALOR, AOCEV_MOEDA, AOCEV_STATUS, AOCEV_TIPO)
        SELECT '01', 'MATRIZ  ', 'N', printf('D%05d', k), '001', 'MANUTENCAO',
               strftime('%Y%m%d', )") + SqlQuoted(day) + QStringLiteral(R"(, (k * 2) || ' days'), 500 + k * 10, 'R$', ' ', 'I'
          FROM n
        UNION ALL
        SELECT '01', 'MATRIZ  ', 'N', printf('D%05d', k), '002', 'MANUTENCAO',
               strftime('%Y%m%d', )") + SqlQuoted(day) + QStringLiteral(R"(, (k * 2 + 10) || ' days'), 300, 'R$', 'L', 'I'
          FROM n;
        UPDATE SUPARCCD SET ARCCD_UM = 'PC ', ARCCD_DATA_EFET = ARCCD_DATA_EMISS
         WHERE NOT EXISTS (SELECT 1 FROM SUPARCPC WHERE ARCPC_EMPRESA = ARCCD_EMPRESA
                             AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC);
        INSERT INTO SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA, ARCPC_DATA_NEC, ARCPC_QNT_REQ,
                              ARCPC_QNT_ATENDIDA)
        SELECT ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, '01',
               strftime('%Y%m%d', )") + SqlQuoted(day) + QStringLiteral(R"(, (rowid % 60) || ' days'), 5 + rowid % 20,
               CASE WHEN rowid % 5 = 0 THEN 5 + rowid % 20 ELSE rowid % 3 END
          FROM SUPARCCD
         WHERE NOT EXISTS (SELECT 1 FROM SUPARCPC WHERE ARCPC_EMPRESA = ARCCD_EMPRESA
                             AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC)
        UNION ALL
        SELECT ARCCD_EMPRESA, ARCCD_UNIDADE, ARCCD_RC, '02',
               strftime('%Y%m%d', )") + SqlQuoted(day) + QStringLiteral(R"(, (30 + rowid % 60) || ' days'), 2 + rowid % 7, 0
          FROM SUPARCCD WHERE rowid % 2 = 0
           AND NOT EXISTS (SELECT 1 FROM SUPARCPC WHERE ARCPC_EMPRESA = ARCCD_EMPRESA
                             AND ARCPC_UNIDADE = ARCCD_UNIDADE AND ARCPC_RC = ARCCD_RC);
        UPDATE ADMANRMI SET ANRMI_VLR_MATERIAL = ROUND(ANRMI_QTD_RECEBIDA * (8.5 + (rowid % 23) * 1.25), 2))"));
    // Must stay after the block above: its last statement has no WHERE and would overwrite the
    // line values written here, which carry the differing prices of the latest and the earlier
    // notes.
    fillReceiptHistory(db, today);
}

}  // namespace

// The blanket updates come before the inserts: the one on ENGAESTE has no WHERE, so run at the end
// it would turn the 'KG ' of the older-revision structures into 'PC '. The steps over stocked
// items number them afresh from ENGAITDT, so nothing may add or remove rows there in between, or
// an item's stock, movement and cost would no longer be derived from the same n.
long long FillInventoryDemoData(sqlite3* db, const QDate& today)
{
    // SQLite counts changes from the opening of the connection, so the starting value is kept to
    // find this call's share.
    const int before = sqlite3_total_changes(db);
    // The structures are of revision 01, the items' current one; their quantities are
    // in pieces.
    Schema::exec(db, QStringLiteral("UPDATE ENGAITDT SET AITDT_REV_DESC = '01';"
                                    "UPDATE ENGAESTE SET AESTE_UM_PROJETO = 'PC ';"));
    // Two-letter destinations, as the items' cost data name them; "XX" is left out on
    // purpose: items of that destination show no name.
    Schema::exec(db, QStringLiteral(R"(
        INSERT INTO GRLADEST (ADEST_CODIGO, ADEST_DESCRICAO, ADEST_ABREVIADA) VALUES
            ('ES', 'Estoque', 'ESTOQUE'), ('CO', 'Consumo próprio', 'CONSUMO'),
            ('IN', 'Industrialização', 'INDUSTRIALIZ.'), ('RE', 'Revenda', 'REVENDA'),
            ('MA', 'Manutenção', 'MANUTENÇÃO'))"));
    // Stock: mostly positive, every seventh item none, every thirteenth below zero.
    const QString quantity = QStringLiteral(
        "CASE WHEN n % 7 = 1 THEN 0 WHEN n % 13 = 1 THEN -(n % 40) - 2.5 ELSE (n % 500) + 0.25 END");
    // The tests run in order, so zero wins where both match: n = 1 has none, n = 14 has -14 - 2.5
    // = -16.5 and n = 10 has 10.25. The same expression goes into ADMVESTR below, which keeps the
    // quantities of the two tables equal.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO ADMVESIT (EMPRESA, UNIDADE, CODIGO_ITEM, QTD_ESTOQUE_ITEM)
        SELECT '01', 'MATRIZ  ', code, )") + quantity + QStringLiteral(" FROM stocked"));
    // The last movement: long ago for most, recently for every fifth, never ("00000000")
    // for every 23rd and not recorded (blank) for every 29th.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO ADMVESTR (EMPRESA, UNIDADE, CODIGO_ITEM, DATA_ULT_MOV_ITEM, QTD_ESTOQUE_ITEM)
        SELECT '01', 'MATRIZ  ', code,
               CASE WHEN n % 23 = 1 THEN '00000000' WHEN n % 29 = 1 THEN ' '
                    WHEN n % 5 = 1 THEN )") + DaysBack(today, QStringLiteral("n % 40")) +
                         QStringLiteral(R"(
                    ELSE )") + DaysBack(today, QStringLiteral("100 + n % 900")) +
                         QStringLiteral(R"( END, )") + quantity + QStringLiteral(" FROM stocked"));
    // Cuts one of five two-letter codes out of the text by n % 5: n = 3 starts at position 7 and
    // gives RE. The test for XX comes first and takes n = 1, 32, 63 and so on. A destination added
    // above is not used until it is in this text too.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_DESTINO)
        SELECT '01', 'MATRIZ  ', code,
               CASE n % 31 WHEN 1 THEN 'XX' ELSE substr('ESCOINREMA', 1 + 2 * (n % 5), 2) END
          FROM stocked)"));
    // Three of the eight costs depend on n and five are fixed: n = 4 gives 50, 12.4 and 7 plus 1.1
    // in small parts, 70.5 together. Where n is a multiple of 300 the first three are zero and
    // only the 1.1 is left.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO CSTACITM (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM, ACITM_VALOR_MAP_01, ACITM_VALOR_MOD_01,
                              ACITM_VALOR_CIF_01, ACITM_VALOR_BEN_01, ACITM_VALOR_CEP_01, ACITM_VALOR_CEI_01,
                              ACITM_VALOR_CGQ_01, ACITM_VALOR_DBD_01)
        SELECT '01', 'MATRIZ  ', code, 12.5 * (n % 300), 3.1 * (n % 50), 1.75 * (n % 20), 0.4, 0.3, 0.2, 0.15,
               0.05 FROM stocked)"));
    // Consumption of the stocked items: firm and planned forecasts over the next months,
    // booked consumption over the last ones, a return (negative) for every eleventh.
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(,
        month(m) AS (SELECT 1 UNION ALL SELECT m + 1 FROM month WHERE m < 6)
        INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF, CONSUMOFUTP)
        SELECT '01', 'MATRIZ  ', code, strftime('%Y%m%d', )") +
                         SqlQuoted(today.toString(Qt::ISODate)) + QStringLiteral(R"(, (m * 20) || ' days'), 0,
               (n % 4) + 0.5, (n % 3) * 2.0
          FROM stocked, month WHERE n % 3 <> 0
        UNION ALL
        SELECT '01', 'MATRIZ  ', code, strftime('%Y%m%d', )") +
                         SqlQuoted(today.toString(Qt::ISODate)) + QStringLiteral(R"(, '-' || (m * 25) || ' days'),
               CASE WHEN n % 11 = 1 THEN -2.5 ELSE (n % 9) + 0.125 END, 0, 0
          FROM stocked, month WHERE n % 2 = 0)"));
    // Stocked items that products use: in the items' current revision for every 17th,
    // in an older revision only for every 19th (not listed under the item).
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(,
        product AS (SELECT AESTE_COD_PRODUTO AS code, ROW_NUMBER() OVER (ORDER BY AESTE_COD_PRODUTO) AS p
                      FROM (SELECT DISTINCT AESTE_COD_PRODUTO FROM ENGAESTE) LIMIT 20)
        INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, AESTE_SEQUENCIA,
                              AESTE_QNT_UTIL, AESTE_UM_PROJETO)
        SELECT product.code, '01', stocked.code, '01', printf('%04d', 10 * (1 + (n + p) % 9)), 1 + (n % 4) * 0.5, 'PC '
          FROM stocked, product WHERE n % 17 = 1 AND (n + p) % 7 IN (0, 3)
        UNION ALL
        SELECT product.code, '00', stocked.code, '00', '0010', 2, 'KG '
          FROM stocked, product WHERE n % 19 = 1 AND p = 1 + n % 20)"));
    // Picks its own items from the unit instead of the stocked ones, and takes no date because its
    // table has a column for each checkpoint.
    fillOccupancy(db);
    // Works on the requisitions and receipt lines already in the tables, so rows of those kinds
    // inserted after this call would get no instalments and no value from it.
    fillDisbursement(db, today);
    // Updated rows count as well as inserted ones, so the result can be well above the number of
    // new rows.
    return sqlite3_total_changes(db) - before;
}
