-- The cash-out forecasts of open purchase requisitions and purchase orders: order
-- headers and events, payment conditions, requisition instalments, and the columns of
-- the order lines, order instalments, requisitions and receipts the forecasts value.
-- Prices, quantities, factors and rates are REAL so that the statements' divisions
-- never truncate to integers.

-- Purchase-order headers.
-- Purchase-order headers are created with the late-instalment follow-up
-- (130_purchasing.sql); the forecast also reads the payment terms and the issue date.
ALTER TABLE SUPAOCCD ADD COLUMN AOCCD_PRAZO_PAG    VARCHAR(3)  COLLATE RTRIM NOT NULL DEFAULT '';
-- "YYYYMMDD".
ALTER TABLE SUPAOCCD ADD COLUMN AOCCD_DATA_EMISSAO VARCHAR(8)  NOT NULL DEFAULT '00000000';

-- Purchase-order events (advance and instalment payments agreed apart from deliveries).
CREATE TABLE SUPAOCEV (
    AOCEV_EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    AOCEV_UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    AOCEV_TIPO_OC      VARCHAR(1)  COLLATE RTRIM NOT NULL,
    AOCEV_OC           VARCHAR(10) COLLATE RTRIM NOT NULL,
    AOCEV_EVENTO       VARCHAR(3)  COLLATE RTRIM NOT NULL,
    AOCEV_APLICACAO    VARCHAR(15) COLLATE RTRIM NOT NULL DEFAULT '',
    AOCEV_DATA_CONT_VE VARCHAR(8)  NOT NULL DEFAULT '00000000',
    AOCEV_VALOR        REAL(15,2) NOT NULL DEFAULT 0,
    AOCEV_MOEDA        VARCHAR(5)  COLLATE RTRIM NOT NULL DEFAULT '',
    AOCEV_STATUS       VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT '',
    AOCEV_TIPO         VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT 'I',
    PRIMARY KEY (AOCEV_EMPRESA, AOCEV_UNIDADE, AOCEV_TIPO_OC, AOCEV_OC, AOCEV_EVENTO)
);

-- Payment and sales conditions: the number of payments and the day offset of the first
-- six. Kept as a table; Parcelas is text so that a non-numeric count can be stored.
CREATE TABLE VIEWCONDICAOPAG (
    CODIGOEMP  VARCHAR(2) COLLATE RTRIM NOT NULL,
    CODUNIDADE VARCHAR(8) COLLATE RTRIM NOT NULL,
    CONDICAO   VARCHAR(3) COLLATE RTRIM NOT NULL,
    ORIGEM     VARCHAR(1) COLLATE RTRIM NOT NULL DEFAULT 'C',
    Parcelas   TEXT NOT NULL DEFAULT '0',
    Parcela1   REAL(9,0) NOT NULL DEFAULT 0,
    Parcela2   REAL(9,0) NOT NULL DEFAULT 0,
    Parcela3   REAL(9,0) NOT NULL DEFAULT 0,
    Parcela4   REAL(9,0) NOT NULL DEFAULT 0,
    Parcela5   REAL(9,0) NOT NULL DEFAULT 0,
    Parcela6   REAL(9,0) NOT NULL DEFAULT 0,
    PRIMARY KEY (CODIGOEMP, CODUNIDADE, CONDICAO, ORIGEM)
);

-- Purchase-requisition instalments.
CREATE TABLE SUPARCPC (
    ARCPC_EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    ARCPC_UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    ARCPC_RC           VARCHAR(10) COLLATE RTRIM NOT NULL,
    ARCPC_PARCELA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    ARCPC_DATA_NEC     VARCHAR(8)  NOT NULL DEFAULT '00000000',
    ARCPC_QNT_REQ      REAL(18,3) NOT NULL DEFAULT 0,
    ARCPC_QNT_ATENDIDA REAL(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA)
);
-- The open-requisition list takes each listed requisition's earliest need date and its
-- requested and attended sums from its instalments: with those columns in the index
-- each of them reads the index alone, not every instalment's row as well.
CREATE INDEX SUPARCPC_RC_QUANTIDADES ON SUPARCPC (ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_DATA_NEC,
                                                  ARCPC_QNT_REQ, ARCPC_QNT_ATENDIDA);

ALTER TABLE SUPARCCD ADD COLUMN ARCCD_UM        VARCHAR(3) NOT NULL DEFAULT '';
ALTER TABLE SUPARCCD ADD COLUMN ARCCD_DATA_EFET VARCHAR(8) NOT NULL DEFAULT '00000000';

-- The valuation of an order line. Both conversion factors are held, equal.
ALTER TABLE SUPAOCIT ADD COLUMN AOCIT_FCNV_EST_CMP REAL(19,10) NOT NULL DEFAULT 1;
ALTER TABLE SUPAOCIT ADD COLUMN AOCIT_FCNV_CMP_EST REAL(19,10) NOT NULL DEFAULT 1;
ALTER TABLE SUPAOCIT ADD COLUMN AOCIT_VALOR_UNI    REAL(18,6) NOT NULL DEFAULT 0;
ALTER TABLE SUPAOCIT ADD COLUMN AOCIT_IPI          REAL(9,4) NOT NULL DEFAULT 0;
ALTER TABLE SUPAOCIT ADD COLUMN AOCIT_MOEDA        VARCHAR(5) COLLATE RTRIM NOT NULL DEFAULT '';

-- The value of the material a receipt line brought in.
ALTER TABLE ADMANRMI ADD COLUMN ANRMI_VLR_MATERIAL REAL(15,2) NOT NULL DEFAULT 0;

-- The project an instalment is bought for; blank-padded to 50 when there is none.
ALTER TABLE SUPARCPC ADD COLUMN ARCPC_COD_PROJETO VARCHAR(50) NOT NULL DEFAULT '';
