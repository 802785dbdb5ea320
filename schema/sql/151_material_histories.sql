-- Returns to stock and stock entries of an item by date, as the return and entry
-- histories read them. On the ERP's server both are views over the stock
-- transactions; here they are tables holding the rows the views would give.
--
-- DATA is a "YYYYMMDD" text whose first six characters are the month; it must stay
-- text, so that the month bounds compare as texts. The amounts are the day's quantity
-- returned (entered) and the quantity expected to be.
CREATE TABLE VIEWQXDEVL (
    EMPRESA       VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE       VARCHAR(8)  COLLATE RTRIM NOT NULL,
    COD_ITEM      VARCHAR(16) COLLATE RTRIM NOT NULL,
    DATA          VARCHAR(8)  NOT NULL,
    DEVOLUCAO     REAL(18,3) DEFAULT 0,
    DEVOLUCAOPREV REAL(18,3) DEFAULT 0
);
-- The history reads an item's rows of a company and unit up to and after a month.
CREATE INDEX VIEWQXDEVL_ITEM_DATA ON VIEWQXDEVL (EMPRESA, UNIDADE, COD_ITEM, DATA);
-- Its sums per item and month of DATA read in this order, with no sort (as VIEWQXCONS).
CREATE INDEX VIEWQXDEVL_ITEM_MONTH ON VIEWQXDEVL (EMPRESA, UNIDADE, COD_ITEM, SUBSTR(DATA, 1, 6), DATA);

CREATE TABLE VIEWQXENTR (
    EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    COD_ITEM     VARCHAR(16) COLLATE RTRIM NOT NULL,
    DATA         VARCHAR(8)  NOT NULL,
    ENTRADAS     REAL(18,3) DEFAULT 0,
    ENTRADASPREV REAL(18,3) DEFAULT 0
);
CREATE INDEX VIEWQXENTR_ITEM_DATA ON VIEWQXENTR (EMPRESA, UNIDADE, COD_ITEM, DATA);
CREATE INDEX VIEWQXENTR_ITEM_MONTH ON VIEWQXENTR (EMPRESA, UNIDADE, COD_ITEM, SUBSTR(DATA, 1, 6), DATA);
