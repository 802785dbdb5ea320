-- Open purchase requisitions: who issued and who buys a requisition, how many
-- instalments it was given, the purchase-order line that took it over, the suppliers
-- asked for a quotation, and the buyers' names.

-- Requisition headers (ERP table, created with the item records): the issuer's
-- registration, the number of instalments (NULL when the ERP left it blank), the
-- requester and the buyer, a code of GRLVCMPR.
ALTER TABLE SUPARCCD ADD COLUMN ARCCD_MATR_EMISS   VARCHAR(15) COLLATE RTRIM NOT NULL DEFAULT '';
ALTER TABLE SUPARCCD ADD COLUMN ARCCD_NRO_PARCELAS INTEGER;
ALTER TABLE SUPARCCD ADD COLUMN ARCCD_REQUISITANTE VARCHAR(15) COLLATE RTRIM NOT NULL DEFAULT '';
ALTER TABLE SUPARCCD ADD COLUMN ARCCD_COMPRADOR    VARCHAR(2)  COLLATE RTRIM NOT NULL DEFAULT '';

-- The requisition a purchase-order line was made from ('' for none). A requisition
-- stays open while no line names it.
ALTER TABLE SUPAOCIT ADD COLUMN AOCIT_RC VARCHAR(10) COLLATE RTRIM NOT NULL DEFAULT '';
CREATE INDEX SUPAOCIT_RC ON SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_RC);

-- Quotation requests of a requisition (ERP table): one row per supplier asked, with
-- the date the quotation came back ("YYYYMMDD", "00000000" while it has not).
CREATE TABLE SUPACOLE (
    ACOLE_EMPRESA   VARCHAR(2)  COLLATE RTRIM NOT NULL,
    ACOLE_UNIDADE   VARCHAR(8)  COLLATE RTRIM NOT NULL,
    ACOLE_RC        VARCHAR(10) COLLATE RTRIM NOT NULL,
    ACOLE_TIPO_EMPR VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT '',
    ACOLE_COD_EMPR  VARCHAR(5)  COLLATE RTRIM NOT NULL DEFAULT '',
    ACOLE_DATA_RET  VARCHAR(8)  NOT NULL DEFAULT '00000000'
);
CREATE INDEX SUPACOLE_RC ON SUPACOLE (ACOLE_EMPRESA, ACOLE_UNIDADE, ACOLE_RC);

-- Buyers (ERP view, kept as a table of the rows it gives).
CREATE TABLE GRLVCMPR (
    COMPRADOR      VARCHAR(2)  COLLATE RTRIM NOT NULL PRIMARY KEY,
    DESC_COMPRADOR VARCHAR(40) NOT NULL DEFAULT ''
);
