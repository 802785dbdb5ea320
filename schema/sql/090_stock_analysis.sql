-- What the analysis of stock against its parameters and the stock coverage read beyond
-- the stock-parameter records: an item's consumption and expected movements by date,
-- its stock, and the dates of its last orders. All three are server views on the ERP
-- whose definitions are the ERP's; here they are tables holding the rows the views
-- would give.

-- Consumption and expected movements of an item by date ("YYYYMMDD"): the day's
-- consumption, the reserved consumption of firm (F) and of planned (P) documents and
-- the expected receipts.
CREATE TABLE VIEWQXCONS (
    EMPRESA         VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE         VARCHAR(8)  COLLATE RTRIM NOT NULL,
    COD_ITEM        VARCHAR(16) COLLATE RTRIM NOT NULL,
    DATA            VARCHAR(8)  NOT NULL,
    CONSUMO         REAL(18,3) NOT NULL DEFAULT 0,
    CONSUMOFUTF     REAL(18,3) NOT NULL DEFAULT 0,
    CONSUMOFUTP     REAL(18,3) NOT NULL DEFAULT 0,
    RECEBIMENTOPREV REAL(18,3) NOT NULL DEFAULT 0
);
-- Both queries read an item's rows of a company and unit within a range of dates.
CREATE INDEX VIEWQXCONS_ITEM_DATA ON VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA);
-- The consumption history sums an item's rows per month of DATA ("YYYYMM", its first
-- six characters) and per item: read in this order, each sum is done when the next
-- item (or month) begins, so its first rows come without a sort of the whole unit.
CREATE INDEX VIEWQXCONS_ITEM_MONTH ON VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, SUBSTR(DATA, 1, 6), DATA);

-- The available stock of an item in a company and unit, and how the item is obtained
-- ("FAB" made in-house).
CREATE TABLE VIEWQXESTQ (
    EMPRESA    VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE    VARCHAR(8)  COLLATE RTRIM NOT NULL,
    COD_ITEM   VARCHAR(16) COLLATE RTRIM NOT NULL,
    DISPONIVEL REAL(18,3) NOT NULL DEFAULT 0,
    TIPOPROC   VARCHAR(3)  COLLATE RTRIM NOT NULL DEFAULT '',
    PRIMARY KEY (EMPRESA, UNIDADE, COD_ITEM)
);

-- The dates ("YYYYMMDD") of an item's purchase and production orders; ORIGEM is the
-- kind of order, shown as it comes.
CREATE TABLE VIEWQXULTOCOP (
    EMPRESA  VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE  VARCHAR(8)  COLLATE RTRIM NOT NULL,
    COD_ITEM VARCHAR(16) COLLATE RTRIM NOT NULL,
    ORIGEM   VARCHAR(2)  COLLATE RTRIM NOT NULL,
    ULTOCOP  VARCHAR(8)  NOT NULL
);
CREATE INDEX VIEWQXULTOCOP_ITEM ON VIEWQXULTOCOP (EMPRESA, UNIDADE, COD_ITEM, ULTOCOP);
