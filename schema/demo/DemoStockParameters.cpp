#include "schema/demo/DemoStockParameters.h"

#include "common/SqlLiterals.h"
#include "schema/SchemaBuilder.h"

#include <QString>
#include <sqlite3.h>

namespace {

// The material families in the order the demo numbers them (the first two digits of
// an item code), with what their items share: unit of measure, procedência
// ("C" bought, "F" made), planner and a lot size the other quantities are made from.
const QString kFamilies = QStringLiteral(R"(
    family(number, code, unit, procedencia, planner, lot) AS (VALUES
        ('01', 'ACO',        'KG', 'C', '01', 100),
        ('02', 'FIXADORES',  'PC', 'C', '01', 500),
        ('03', 'ROLAMENTO',  'PC', 'C', '01', 20),
        ('04', 'ELETRICO',   'PC', 'C', '02', 10),
        ('05', 'PINTURA',    'GL', 'C', '02', 12),
        ('06', 'EMBALAGEM',  'PC', 'C', '02', 50),
        ('07', 'HIDRAULICO', 'PC', 'C', '03', 5),
        ('08', 'PRODACAB',   'PC', 'F', '03', 2)))");

// The items of ENGAITCD with their family and their place n (from 1) in code order.
const QString kItems = QStringLiteral(R"(,
    item AS (
        SELECT AITCD_COD_ITEM AS code, family.*, ROW_NUMBER() OVER (ORDER BY AITCD_COD_ITEM) AS n
          FROM ENGAITCD JOIN family ON family.number = SUBSTR(AITCD_COD_ITEM, 1, 2)))");

// The records of a company and unit, for the items the condition picks. The values
// pass every check of the editors: the economic lot is 1 to 4 lot sizes, the maximum
// lot a multiple of it, the order multiple one lot size; the reorder point lies
// between the minimum and the maximum.
QString Records(const QString& company, const QString& unit, const QString& condition)
{
    return QStringLiteral("WITH ") + kFamilies + kItems + QStringLiteral(R"(
        INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO,
            APEST_ESTQ_MAXIMO, APEST_PONTO_RESSUP, APEST_IND_RES_ESTQ, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO,
            APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, APEST_CICLO_FAB, APEST_ANTECIPACAO, APEST_PER_PEDIDOS,
            APEST_PLANEJADOR, APEST_TEMPO_LT_ECO, APEST_TIPO_APLC)
        SELECT )") + SqlQuoted(company) + QStringLiteral(", ") + SqlQuoted(unit) + QStringLiteral(R"(, code,
               lot * (1 + n % 4) * 1.5, lot * (1 + n % 4) * (4 + n % 3), lot * (1 + n % 4) * 2.5,
               (n % 5) * 2.5, lot * (1 + n % 4), lot * (1 + n % 4) * (2 + n % 3), lot,
               printf('%04d', 7 + (n * 3) % 40),
               printf('%04d', CASE procedencia WHEN 'F' THEN 10 + n % 15 ELSE 0 END),
               printf('%04d', 2 + n % 5),
               SUBSTR('668674695', 1 + n % 9, 1), planner,
               CASE WHEN n % 3 = 0 THEN 'S' ELSE 'N' END,
               CASE WHEN procedencia = 'F' AND n % 2 = 1 THEN 'E' ELSE 'S' END
          FROM item WHERE )") + condition;
}

}  // namespace

long long FillStockParameterDemoData(sqlite3* db)
{
    const int before = sqlite3_total_changes(db);
    // Every demo item, its material family as commodity code (keys blank-padded).
    Schema::exec(db, QStringLiteral("WITH ") + kFamilies + QStringLiteral(R"(
        INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE)
        SELECT COD_ITEM, DESCITEM, printf('%-3s', unit), printf('%-10s', code)
          FROM VIEWDETALHEITEM JOIN family ON family.number = SUBSTR(COD_ITEM, 1, 2))"));
    // Company 01 carries every item in its default unit and the fasteners in its
    // branch; company 02 the fasteners and bearings.
    Schema::exec(db, QStringLiteral("WITH ") + kFamilies + kItems + QStringLiteral(R"(
        INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA)
        SELECT '01', 'MATRIZ  ', code, procedencia FROM item
        UNION ALL SELECT '01', 'FILIAL  ', code, procedencia FROM item WHERE number = '02'
        UNION ALL SELECT '02', 'MATRIZ  ', code, procedencia FROM item WHERE number IN ('02', '03'))"));
    // Four items in five have their stock parameters in company 01; the others show
    // how an item without a record is refused.
    Schema::exec(db, Records(QStringLiteral("01"), QStringLiteral("MATRIZ  "), QStringLiteral("n % 5 <> 0")));
    Schema::exec(db, Records(QStringLiteral("02"), QStringLiteral("MATRIZ  "), QStringLiteral("number IN ('02', '03')")));
    return sqlite3_total_changes(db) - before;
}
