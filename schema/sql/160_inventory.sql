-- Inventory analyses: the stock and cost rows per item, company and unit that the
-- material-without-application and obsolete-material queries read, and the columns
-- those queries need of the item and structure tables. All are ERP tables (ADMVESTR and
-- ADMVESIT are server views on the ERP; here they are tables holding the rows the
-- views would give).

-- Stock of an item in a company and unit, with the date ("YYYYMMDD", as the ERP writes
-- it; blank or "00000000" when the item never moved) of its last stock movement.
CREATE TABLE ADMVESTR (
    EMPRESA           VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE           VARCHAR(8)  COLLATE RTRIM NOT NULL,
    CODIGO_ITEM       VARCHAR(16) COLLATE RTRIM NOT NULL,
    DATA_ULT_MOV_ITEM VARCHAR(8)  NOT NULL DEFAULT '',
    QTD_ESTOQUE_ITEM  REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (EMPRESA, UNIDADE, CODIGO_ITEM)
);

-- Stock of an item in a company and unit.
CREATE TABLE ADMVESIT (
    EMPRESA          VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE          VARCHAR(8)  COLLATE RTRIM NOT NULL,
    CODIGO_ITEM      VARCHAR(16) COLLATE RTRIM NOT NULL,
    QTD_ESTOQUE_ITEM REAL NOT NULL DEFAULT 0,
    PRIMARY KEY (EMPRESA, UNIDADE, CODIGO_ITEM)
);

-- The stock value of an item in a company and unit, in parts (material, labour,
-- overheads, ...). Some screens add the eight parts up, others read the total: the
-- total is computed from the parts, so the two can never differ.
CREATE TABLE CSTACITM (
    ACITM_EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    ACITM_UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    ACITM_COD_ITEM     VARCHAR(16) COLLATE RTRIM NOT NULL,
    ACITM_VALOR_MAP_01 REAL NOT NULL DEFAULT 0,
    ACITM_VALOR_MOD_01 REAL NOT NULL DEFAULT 0,
    ACITM_VALOR_CIF_01 REAL NOT NULL DEFAULT 0,
    ACITM_VALOR_BEN_01 REAL NOT NULL DEFAULT 0,
    ACITM_VALOR_CEP_01 REAL NOT NULL DEFAULT 0,
    ACITM_VALOR_CEI_01 REAL NOT NULL DEFAULT 0,
    ACITM_VALOR_CGQ_01 REAL NOT NULL DEFAULT 0,
    ACITM_VALOR_DBD_01 REAL NOT NULL DEFAULT 0,
    ACITM_VALOR_TOT_01 REAL GENERATED ALWAYS AS (
        ACITM_VALOR_MAP_01 + ACITM_VALOR_MOD_01 + ACITM_VALOR_CIF_01 + ACITM_VALOR_BEN_01 +
        ACITM_VALOR_CEP_01 + ACITM_VALOR_CEI_01 + ACITM_VALOR_CGQ_01 + ACITM_VALOR_DBD_01) VIRTUAL,
    PRIMARY KEY (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM)
);

-- Cost and fiscal data of an item in a company and unit: its destination (GRLADEST).
CREATE TABLE CSTADCIT (
    ADCIT_EMPRESA  VARCHAR(2)  COLLATE RTRIM NOT NULL,
    ADCIT_UNIDADE  VARCHAR(8)  COLLATE RTRIM NOT NULL,
    ADCIT_COD_ITEM VARCHAR(16) COLLATE RTRIM NOT NULL,
    ADCIT_DESTINO  VARCHAR(2)  COLLATE RTRIM NOT NULL DEFAULT '',
    PRIMARY KEY (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM)
);

-- The item's current revision in the company and unit: the where-used list shows the
-- products whose structure uses that revision.
ALTER TABLE ENGAITDT ADD COLUMN AITDT_REV_DESC VARCHAR(2) COLLATE RTRIM NOT NULL DEFAULT '';

-- The unit of measure of a structure's quantity.
ALTER TABLE ENGAESTE ADD COLUMN AESTE_UM_PROJETO VARCHAR(3) NOT NULL DEFAULT '';
