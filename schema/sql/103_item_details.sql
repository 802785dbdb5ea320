-- What the item detail screens read beyond the purchase orders and the locations that
-- exist already: each location's block for consumption, its block for the planning run
-- and its status, and the stock rows of each item per location.

-- ALOCA_BLOQUEADO "S": the location's stock may not be consumed. ALOCA_BLOQUEIO_MRP
-- "S": the planning run leaves it out (read by the stock by location, not shown).
-- ALOCA_STATUS "A": the location is active; any other value, inactive.
ALTER TABLE GRLALOCA ADD COLUMN ALOCA_BLOQUEADO    VARCHAR(1) COLLATE RTRIM NOT NULL DEFAULT 'N';
ALTER TABLE GRLALOCA ADD COLUMN ALOCA_BLOQUEIO_MRP VARCHAR(1) COLLATE RTRIM NOT NULL DEFAULT 'N';
ALTER TABLE GRLALOCA ADD COLUMN ALOCA_STATUS       VARCHAR(1) COLLATE RTRIM NOT NULL DEFAULT 'A';

-- Stock of an item in a location (ERP table). A location may hold several rows of the
-- same item (one per lot on the ERP's side), which the screens add up; the quantity may
-- be zero or negative.
CREATE TABLE ADMAESTQ (
    AESTQ_EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    AESTQ_UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    AESTQ_COD_ITEM     VARCHAR(16) COLLATE RTRIM NOT NULL,
    AESTQ_LOCALIZACAO  VARCHAR(10) COLLATE RTRIM NOT NULL,
    AESTQ_QTD_ESTOQUE  REAL(18,3) NOT NULL DEFAULT 0
);
CREATE INDEX ADMAESTQ_ITEM ON ADMAESTQ (AESTQ_EMPRESA, AESTQ_UNIDADE, AESTQ_COD_ITEM, AESTQ_LOCALIZACAO);
