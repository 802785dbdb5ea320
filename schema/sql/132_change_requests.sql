-- Contractual-date change requests: one row per request to move the contractual date
-- of a purchase-order instalment, created and registered outside the program; the
-- program lists them and concludes them. The three event columns are date-times (a
-- date-time literal stores the embedded database's day number); a request is open
-- while DataConclusao is NULL. The table declares no key.
CREATE TABLE REGALTOC (
    CODIGOEMP     VARCHAR(2)    COLLATE RTRIM NOT NULL,
    CODIGOUNIDADE VARCHAR(8)    COLLATE RTRIM NOT NULL,
    TipoOC        VARCHAR(1)    COLLATE RTRIM NOT NULL,
    OC            VARCHAR(10)   COLLATE RTRIM NOT NULL,
    Linha         VARCHAR(2)    COLLATE RTRIM NOT NULL,
    Parcela       VARCHAR(2)    COLLATE RTRIM NOT NULL,
    -- "YYYYMMDD": the contractual date when the request was made, and the one asked for.
    DataContAnt   VARCHAR(8)    NOT NULL,
    DataContAtu   VARCHAR(8)    NOT NULL,
    -- Planner ('PLNJ') and buyer ('CMPR') codes of VIEWQXDETMATR.
    Planejador    VARCHAR(2)    COLLATE RTRIM NOT NULL DEFAULT '',
    Comprador     VARCHAR(2)    COLLATE RTRIM NOT NULL DEFAULT '',
    Observacao    VARCHAR(1000) NOT NULL DEFAULT '',
    DataSolicita  TIMESTAMP REAL NOT NULL,
    MatriculaSol  VARCHAR(15)   COLLATE RTRIM NOT NULL DEFAULT '',
    DataRegistro  TIMESTAMP REAL NOT NULL,
    MatriculaReg  VARCHAR(15)   COLLATE RTRIM NOT NULL DEFAULT '',
    DataConclusao TIMESTAMP REAL,
    MatriculaCon  VARCHAR(15)   COLLATE RTRIM NOT NULL DEFAULT ''
);
-- The lists read a unit's requests by order.
CREATE INDEX REGALTOC_OC ON REGALTOC (CODIGOEMP, CODIGOUNIDADE, OC);

-- The buyer code a user acts as; blank for a user who is no buyer.
ALTER TABLE GRLAMATR ADD COLUMN AMATR_CMPR VARCHAR(2) COLLATE RTRIM NOT NULL DEFAULT '';
