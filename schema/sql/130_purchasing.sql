-- Purchasing follow-up: purchase-order headers and instalments, and the unit of
-- measure of the order lines created with the items.
--
-- Days late are counted on the server as TO_DATE(today) - TO_DATE(AOCPC_DATA_CONT):
-- here TO_DATE of a "YYYYMMDD" text is a Julian day, so the difference is whole
-- days. The ERP's server raises an error on TO_DATE('00000000', 'YYYYMMDD'); here it
-- gives NULL, and an instalment without a contractual date simply drops out of every
-- days band.

-- Purchase-order headers (ERP table): a closing date "00000000" means the order is open.
CREATE TABLE SUPAOCCD (
    AOCCD_EMPRESA     VARCHAR(2)  COLLATE RTRIM NOT NULL,
    AOCCD_UNIDADE     VARCHAR(8)  COLLATE RTRIM NOT NULL,
    AOCCD_TIPO_OC     VARCHAR(1)  COLLATE RTRIM NOT NULL,
    AOCCD_OC          VARCHAR(10) COLLATE RTRIM NOT NULL,
    -- The supplier, a partner of SUPAEMPR.
    AOCCD_TIPO_FORN   VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT '',
    AOCCD_FORN        VARCHAR(5)  COLLATE RTRIM NOT NULL DEFAULT '',
    -- The buyer, a code of VIEWQXDETMATR with TIPO 'CMPR'.
    AOCCD_COMPRADOR   VARCHAR(2)  COLLATE RTRIM NOT NULL DEFAULT '',
    AOCCD_DATA_FECHA  VARCHAR(8)  NOT NULL DEFAULT '00000000',
    PRIMARY KEY (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC)
);
-- The follow-up lists the open orders of a unit.
CREATE INDEX SUPAOCCD_FECHA ON SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_DATA_FECHA);

-- The order line's unit of measure.
ALTER TABLE SUPAOCIT ADD COLUMN AOCIT_UM VARCHAR(3) NOT NULL DEFAULT '';

-- Purchase-order instalments (ERP table): the dates are "YYYYMMDD", "00000000" none.
-- Created here, before the purchasing statistics that also read them. An instalment
-- stays open while it is not closed and ordered exceeds accepted.
CREATE TABLE SUPAOCPC (
    AOCPC_EMPRESA    VARCHAR(2)  COLLATE RTRIM NOT NULL,
    AOCPC_UNIDADE    VARCHAR(8)  COLLATE RTRIM NOT NULL,
    AOCPC_TIPO_OC    VARCHAR(1)  COLLATE RTRIM NOT NULL,
    AOCPC_OC         VARCHAR(10) COLLATE RTRIM NOT NULL,
    AOCPC_LINHA_OC   VARCHAR(2)  COLLATE RTRIM NOT NULL,
    AOCPC_PARCELA    VARCHAR(2)  COLLATE RTRIM NOT NULL,
    -- Expected delivery date.
    AOCPC_DATA_PREV  VARCHAR(8)  NOT NULL DEFAULT '00000000',
    -- Contractual date.
    AOCPC_DATA_CONT  VARCHAR(8)  NOT NULL DEFAULT '00000000',
    -- Closing date.
    AOCPC_DATA_FECH  VARCHAR(8)  NOT NULL DEFAULT '00000000',
    -- Ordered, received and accepted quantities.
    AOCPC_QNT_ENC    REAL(18,3) NOT NULL DEFAULT 0,
    AOCPC_QNT_REC    REAL(18,3) NOT NULL DEFAULT 0,
    AOCPC_QNT_ACEITA REAL(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA)
);
-- The late-instalment query starts from the open instalments of a unit and lists them
-- by the eight characters of their contractual date: in this order a server's cursor
-- reads them day by day, sorting only each day's rows by supplier and order, and gives
-- the first rows at once, where it otherwise sorts every open instalment of the unit
-- before the first row.
CREATE INDEX SUPAOCPC_FECH ON SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_DATA_FECH, SUBSTR(AOCPC_DATA_CONT, 1, 8));
