-- The stays of lots in stock locations, as the dwell-time list reads them. On the
-- ERP's server this is a view pairing each entry of a lot at a location with the exit
-- that emptied it; here it is a table holding the rows the view would give (pairing
-- in a view would be a self-join over every movement).
-- ENTRADA and SAIDA are the entry and exit moments as text: "YYYYMMDD", one blank,
-- "hhmmss". QTDERESTANTE is the quantity of the lot still at the location: 0 for a
-- closed stay, whose SAIDA holds its exit; any other value (a negative one included,
-- when the ERP let more go out than came in) marks an open stay, which lasts until
-- the moment of the query. LOTE has the width of the lot in VIEWQXRESLOC, the
-- movements the list of a stay reads.
CREATE TABLE VIEWQXRESLOCS (
    EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    LOCALIZACAO  VARCHAR(10) COLLATE RTRIM NOT NULL,
    COD_ITEM     VARCHAR(16) COLLATE RTRIM NOT NULL,
    LOTE         VARCHAR(20) COLLATE RTRIM NOT NULL,
    ENTRADA      VARCHAR(15) NOT NULL DEFAULT '',
    SAIDA        VARCHAR(15) NOT NULL DEFAULT '',
    QTDERESTANTE REAL(18,3) NOT NULL DEFAULT 0
);
-- The list reads a company and unit by location and item.
CREATE INDEX VIEWQXRESLOCS_LOCAL ON VIEWQXRESLOCS (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM);
