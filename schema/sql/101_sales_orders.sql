-- What the analysis by sales family reads beyond the projected stock: each item's sales
-- family and the instalments of the sales orders whose lines VNDAPEIT holds.

-- The sales family of an item: one row per item, for the whole group (no company).
CREATE TABLE VNDADFIT (
    ADFIT_COD_ITEM  VARCHAR(16) COLLATE RTRIM NOT NULL PRIMARY KEY,
    ADFIT_FAM_VENDA VARCHAR(10) COLLATE RTRIM NOT NULL DEFAULT ''
);
CREATE INDEX VNDADFIT_FAMILIA ON VNDADFIT (ADFIT_FAM_VENDA, ADFIT_COD_ITEM);

-- Sales-order instalments: each line of an order (VNDAPEIT) delivered in one or more
-- instalments. APEPC_PEDIDO is zero-filled to 10; APEPC_STATUS is the instalment's
-- status ("C" cancelled and "E" closed never count as open; the others count as
-- PermStatusQX grants them per planning function); APEPC_DATA_PREV the expected and
-- APEPC_DATA_CONTR the contractual delivery date, "YYYYMMDD".
CREATE TABLE VNDAPEPC (
    APEPC_EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    APEPC_UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    APEPC_PEDIDO       VARCHAR(10) COLLATE RTRIM NOT NULL,
    APEPC_LINHA        VARCHAR(3)  COLLATE RTRIM NOT NULL,
    APEPC_PARCELA      VARCHAR(3)  COLLATE RTRIM NOT NULL,
    APEPC_STATUS       VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT ' ',
    APEPC_DATA_PREV    VARCHAR(8)  NOT NULL DEFAULT '',
    APEPC_DATA_CONTR   VARCHAR(8)  NOT NULL DEFAULT '',
    APEPC_QTD_PEDIDA   REAL(18,3) NOT NULL DEFAULT 0,
    APEPC_QTD_ENTREGUE REAL(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA)
);
