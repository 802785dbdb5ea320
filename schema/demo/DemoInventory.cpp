#include "schema/demo/DemoInventory.h"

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

QString DaysBack(const QDate& today, const QString& days)
{
    return QStringLiteral("strftime('%Y%m%d', '") + today.toString(Qt::ISODate) + QStringLiteral("', '-' || (") +
           days + QStringLiteral(") || ' days')");
}

// The warehouse of company 01's default unit over the last six months: its locations in
// three groups, 300 items of several families in them with their weights, volumes and
// areas, and the quantities at the seven checkpoints.
void fillOccupancy(sqlite3* db)
{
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

}  // namespace

long long FillInventoryDemoData(sqlite3* db, const QDate& today)
{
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
    Schema::exec(db, QStringLiteral("WITH ") + kItems + QStringLiteral(R"(
        INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_DESTINO)
        SELECT '01', 'MATRIZ  ', code,
               CASE n % 31 WHEN 1 THEN 'XX' ELSE substr('ESCOINREMA', 1 + 2 * (n % 5), 2) END
          FROM stocked)"));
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
        SELECT '01', 'MATRIZ  ', code, strftime('%Y%m%d', ')") +
                         today.toString(Qt::ISODate) + QStringLiteral(R"(', (m * 20) || ' days'), 0,
               (n % 4) + 0.5, (n % 3) * 2.0
          FROM stocked, month WHERE n % 3 <> 0
        UNION ALL
        SELECT '01', 'MATRIZ  ', code, strftime('%Y%m%d', ')") +
                         today.toString(Qt::ISODate) + QStringLiteral(R"(', '-' || (m * 25) || ' days'),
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
    fillOccupancy(db);
    return sqlite3_total_changes(db) - before;
}
