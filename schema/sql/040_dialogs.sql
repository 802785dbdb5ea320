-- What the shared dialogs read beyond the code tables: the movements of a lot in a
-- stock location, listed with the lot's remaining quantity.

-- One row per entry or exit of a lot at a location (a server view on the ERP; here
-- a table holding its rows). An entry fills DATAENT and HORAENT and has a positive
-- QTDE, an exit fills DATASAI and HORASAI and has a negative one. Dates are
-- "YYYYMMDD" and times "hhmmss" text.
CREATE TABLE VIEWQXRESLOC (
    EMPRESA     VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE     VARCHAR(8)  COLLATE RTRIM NOT NULL,
    LOCALIZACAO VARCHAR(10) COLLATE RTRIM NOT NULL,
    COD_ITEM    VARCHAR(16) COLLATE RTRIM NOT NULL,
    LOTE        VARCHAR(20) COLLATE RTRIM NOT NULL,
    DATAENT     VARCHAR(8)  NOT NULL DEFAULT '',
    HORAENT     VARCHAR(6)  NOT NULL DEFAULT '',
    DATASAI     VARCHAR(8)  NOT NULL DEFAULT '',
    HORASAI     VARCHAR(6)  NOT NULL DEFAULT '',
    DOCUMENTO   VARCHAR(5)  COLLATE RTRIM NOT NULL DEFAULT '',
    NUMDOC      VARCHAR(10) COLLATE RTRIM NOT NULL DEFAULT '',
    QTDE        REAL(18,3) NOT NULL DEFAULT 0
);
-- The list reads one lot at one location.
CREATE INDEX VIEWQXRESLOC_LOTE ON VIEWQXRESLOC (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE);
