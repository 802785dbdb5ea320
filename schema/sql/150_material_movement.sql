-- Stock movement per document and month, as the statistics of material movement read
-- it. On the ERP's server VIEWQXESTMOVI is a view summing the stock transactions; here
-- it is a table holding the rows the view would give.
--
-- DATAMOV is a "YYYYMMDD" text whose first six characters are the month; it must stay
-- text, so that the month bounds compare as texts. Each measure has three quantities:
-- outputs (…S, negative), inputs (…E, positive) and balance (no suffix). The
-- quantities may be NULL, as a view's outer join can leave them: the screens read a
-- NULL amount as 0.
CREATE TABLE VIEWQXESTMOVI (
    EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    DOCUMENTO    VARCHAR(5)  COLLATE RTRIM NOT NULL,
    DATAMOV      VARCHAR(8)  NOT NULL,
    FAMILIAMAT   VARCHAR(10) COLLATE RTRIM NOT NULL DEFAULT '',
    COD_ITEM     VARCHAR(16) COLLATE RTRIM NOT NULL DEFAULT '',
    APLICACAO    VARCHAR(15) COLLATE RTRIM NOT NULL DEFAULT '',
    LOCALIZACAO  VARCHAR(10) COLLATE RTRIM NOT NULL DEFAULT '',
    PROCEDENCIA  VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT '',
    UNIDMED      VARCHAR(3)  COLLATE RTRIM NOT NULL DEFAULT '',
    NROREGISTROS REAL(15,0) DEFAULT 0,
    QTDKGS REAL(18,3) DEFAULT 0,
    QTDKGE REAL(18,3) DEFAULT 0,
    QTDKG  REAL(18,3) DEFAULT 0,
    QTDM3S REAL(18,3) DEFAULT 0,
    QTDM3E REAL(18,3) DEFAULT 0,
    QTDM3  REAL(18,3) DEFAULT 0,
    QTDM2S REAL(18,3) DEFAULT 0,
    QTDM2E REAL(18,3) DEFAULT 0,
    QTDM2  REAL(18,3) DEFAULT 0,
    QTDUMS REAL(18,3) DEFAULT 0,
    QTDUME REAL(18,3) DEFAULT 0,
    QTDUM  REAL(18,3) DEFAULT 0
);
-- Every statement joins the movement to the documents of one kind within the company
-- and unit.
CREATE INDEX VIEWQXESTMOVI_DOCUMENTO ON VIEWQXESTMOVI (EMPRESA, UNIDADE, DOCUMENTO);
