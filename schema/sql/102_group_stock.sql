-- What the group-wide projected stock reads: the projected-stock movements of every
-- company and each item's families per company and unit. Both are server views on the
-- ERP whose definitions are the ERP's; here they are tables holding the rows the views
-- would give, and the demo generator keeps them consistent with VIEWQXESTQVIRT.

-- The movements of VIEWQXESTQVIRT for every company of the group, one row per company,
-- unit, item and date ("YYYYMMDD"). The ERP's view is not known to leave a movement
-- empty, but nothing stops it: the readers count an empty one as 0.
CREATE TABLE VIEWQXESTQVITA (
    CODIGOEMP     VARCHAR(2)  COLLATE RTRIM NOT NULL,
    CODIGOUNIDADE VARCHAR(8)  COLLATE RTRIM NOT NULL,
    COD_ITEM      VARCHAR(16) COLLATE RTRIM NOT NULL,
    DATA          VARCHAR(8)  NOT NULL,
    DISPONIVEL    REAL(18,3) DEFAULT 0,
    RECEBIMENTO   REAL(18,3) DEFAULT 0,
    COMPRAS       REAL(18,3) DEFAULT 0,
    PROD_PREV     REAL(18,3) DEFAULT 0,
    RESERVA_OP    REAL(18,3) DEFAULT 0,
    VENDAS        REAL(18,3) DEFAULT 0,
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA)
);

-- An item's families in a company's unit: TIPO "V" its sales family, "M" its materials
-- family, each with the item's procedência there. One row per company, unit, item and
-- kind: a second one would count every movement of the item twice.
CREATE TABLE VIEWQXITEMFAMILIA (
    CODIGOEMP     VARCHAR(2)  COLLATE RTRIM NOT NULL,
    CODIGOUNIDADE VARCHAR(8)  COLLATE RTRIM NOT NULL,
    COD_ITEM      VARCHAR(16) COLLATE RTRIM NOT NULL,
    TIPO          VARCHAR(1)  COLLATE RTRIM NOT NULL,
    FAMILIA       VARCHAR(10) COLLATE RTRIM NOT NULL DEFAULT '',
    PROCEDENCIA   VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT '',
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, TIPO)
);
-- The analysis reads a kind's families in a range.
CREATE INDEX VIEWQXITEMFAMILIA_FAMILIA ON VIEWQXITEMFAMILIA (TIPO, FAMILIA, COD_ITEM);
