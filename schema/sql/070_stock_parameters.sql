-- Stock parameters: the ERP's items as the planning screens read them, each item's
-- stock-parameter record per company and unit, and the planners' view.

-- Items of the group (ERP table).
CREATE TABLE ENGAITCD (
    AITCD_COD_ITEM    VARCHAR(16) COLLATE RTRIM NOT NULL PRIMARY KEY,
    -- Compared blank-padded: the item lookup searches a whole description padded to 55.
    AITCD_DESCRICAO   VARCHAR(55) COLLATE RTRIM NOT NULL DEFAULT '',
    AITCD_UNID_MEDIDA VARCHAR(3)  COLLATE RTRIM NOT NULL DEFAULT '',
    -- The item's material family (commodity code) of VIEWDETALHEFMAT.
    AITCD_COMMC_CODE  VARCHAR(10) COLLATE RTRIM NOT NULL DEFAULT '',
    -- The item's status, a code of GRLASTEM.
    AITCD_STS_DOCUM   VARCHAR(2)  COLLATE RTRIM NOT NULL DEFAULT ''
);
-- The copy selects its targets by a range of commodity codes.
CREATE INDEX ENGAITCD_COMMC_CODE ON ENGAITCD (AITCD_COMMC_CODE, AITCD_COD_ITEM);

-- An item in a company and unit (ERP table).
CREATE TABLE ENGAITDT (
    AITDT_EMPRESA     VARCHAR(2)  COLLATE RTRIM NOT NULL,
    AITDT_UNIDADE     VARCHAR(8)  COLLATE RTRIM NOT NULL,
    AITDT_COD_ITEM    VARCHAR(16) COLLATE RTRIM NOT NULL,
    AITDT_PROCEDENCIA VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT '',
    PRIMARY KEY (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM)
);

-- The stock-parameter record of an item in a company and unit (ERP table). The
-- system reads and updates these rows; it never inserts or deletes one.
CREATE TABLE ADMAPEST (
    APEST_EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    APEST_UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    APEST_COD_ITEM     VARCHAR(16) COLLATE RTRIM NOT NULL,
    APEST_ESTQ_MINIMO  REAL(18,3) NOT NULL DEFAULT 0,
    APEST_ESTQ_MAXIMO  REAL(18,3) NOT NULL DEFAULT 0,
    APEST_PONTO_RESSUP REAL(18,3) NOT NULL DEFAULT 0,
    -- Residual stock index, a percentage below 100.
    APEST_IND_RES_ESTQ REAL(15,2) NOT NULL DEFAULT 0,
    APEST_LT_ECONOMICO REAL(18,3) NOT NULL DEFAULT 0,
    APEST_LOTE_MAXIMO  REAL(18,3) NOT NULL DEFAULT 0,
    APEST_PED_MULTIPLO REAL(18,3) NOT NULL DEFAULT 0,
    -- Day counts. The editors write them as four-digit texts ('0015'), while the
    -- virtual-stock and planning screens compare them with unquoted numbers, which
    -- the ERP's server does by converting the column. NUMERIC affinity gives SQLite
    -- the same: the quoted '0015' is stored as 15, and reads back as the text "15".
    APEST_PRZ_ENTREGA  NUMERIC(4) NOT NULL DEFAULT 0,
    APEST_CICLO_FAB    NUMERIC(4) NOT NULL DEFAULT 0,
    APEST_ANTECIPACAO  NUMERIC(4) NOT NULL DEFAULT 0,
    -- Periodicity code: "1" (yearly) to "9" (daily); anything else is none.
    APEST_PER_PEDIDOS  VARCHAR(1)  NOT NULL DEFAULT '',
    -- Planner code of VIEWQXDETMATR (TIPO 'PLNJ').
    APEST_PLANEJADOR   VARCHAR(2)  COLLATE RTRIM NOT NULL DEFAULT '',
    -- "S" when the lead time is proportional to the economic lot, else "N".
    APEST_TEMPO_LT_ECO VARCHAR(1)  NOT NULL DEFAULT 'N',
    -- "E" orders for the application, any other value ("S") orders for stock.
    APEST_TIPO_APLC    VARCHAR(1)  NOT NULL DEFAULT 'S',
    PRIMARY KEY (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM)
);

-- People by role as the planning screens and their choosers read them: the same rows
-- as VIEWDETMATR (which the name lookups read), so both show the same codes.
CREATE VIEW VIEWQXDETMATR AS
    SELECT TIPO, CODIGO, NOMEABREV FROM VIEWDETMATR;
