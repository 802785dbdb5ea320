-- The stock movement lines of an item, as the movement per product reads them. On the
-- ERP's server this is a view over the stock transactions; here it is a table holding
-- the rows the view would give. ANOMES is the month as a "YYYYMM" text (compared as
-- text); SINAL the movement's sign as the ERP codes it; QUANTIDADE the quantity, which
-- the list adds up as it comes.
CREATE TABLE VIEWQXMOVESTP (
    EMPRESA     VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE     VARCHAR(8)  COLLATE RTRIM NOT NULL,
    FAMILIAMAT  VARCHAR(10) COLLATE RTRIM NOT NULL,
    COD_ITEM    VARCHAR(16) COLLATE RTRIM NOT NULL,
    DESCRICAO   VARCHAR(55) NOT NULL DEFAULT '',
    UNIDMED     VARCHAR(3)  COLLATE RTRIM NOT NULL DEFAULT '',
    PROCEDENCIA VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT '',
    ANOMES      VARCHAR(6)  NOT NULL,
    LOTE        VARCHAR(15) COLLATE RTRIM NOT NULL DEFAULT '',
    DOCUMENTO   VARCHAR(5)  COLLATE RTRIM NOT NULL,
    SINAL       VARCHAR(1)  NOT NULL DEFAULT '',
    QUANTIDADE  REAL(18,3) DEFAULT 0
);
-- The list reads a company and unit by family, item and month.
CREATE INDEX VIEWQXMOVESTP_ITEM ON VIEWQXMOVESTP (EMPRESA, UNIDADE, FAMILIAMAT, COD_ITEM, ANOMES);
-- The period chooser reads the months of the whole view.
CREATE INDEX VIEWQXMOVESTP_ANOMES ON VIEWQXMOVESTP (ANOMES);
