-- What the projected-stock analyses read beyond the items, their stock parameters and
-- VIEWQXESTQVIRT: the projected stock with the balance before each date, the material
-- families' descriptions and the kind of each procedência. The VIEW... sources are
-- server views on the ERP whose definitions are the ERP's; here they are tables
-- holding the rows the views would give, and the demo generator keeps them consistent
-- with VIEWQXESTQVIRT.

-- Projected stock of an item by date ("YYYYMMDD"): the same six signed movements as
-- VIEWQXESTQVIRT, one row per company, unit, item and date, and SALDO_ANTERIOR, the
-- sum of the item's movements on every earlier date (NULL where the ERP's view has
-- none to give, as on some first dates).
CREATE TABLE VIEWQXESTQVITS (
    CODIGOEMP      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    CODIGOUNIDADE  VARCHAR(8)  COLLATE RTRIM NOT NULL,
    COD_ITEM       VARCHAR(16) COLLATE RTRIM NOT NULL,
    DATA           VARCHAR(8)  NOT NULL,
    SALDO_ANTERIOR REAL(18,3),
    DISPONIVEL     REAL(18,3) NOT NULL DEFAULT 0,
    RECEBIMENTO    REAL(18,3) NOT NULL DEFAULT 0,
    COMPRAS        REAL(18,3) NOT NULL DEFAULT 0,
    PROD_PREV      REAL(18,3) NOT NULL DEFAULT 0,
    RESERVA_OP     REAL(18,3) NOT NULL DEFAULT 0,
    VENDAS         REAL(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA)
);
-- Without an index led by the item the analysis scans the whole item range of the
-- view for every item; the primary key above is that index.

-- Material families (commodity codes) as the ERP's table holds them; the descriptions
-- are those of VIEWDETALHEFMAT.
CREATE TABLE GRLACOMC (
    ACOMC_COD_COMC   VARCHAR(10) COLLATE RTRIM NOT NULL PRIMARY KEY,
    ACOMC_DESCR_COMC VARCHAR(55) NOT NULL DEFAULT ''
);

-- The kind of a procedência: "C" takes the item's delivery term (APEST_PRZ_ENTREGA) as
-- its lead time, every other kind its manufacturing cycle (APEST_CICLO_FAB).
--
-- The analysis compares those two day counts with its lead-time bounds written as
-- quoted four-digit texts ('0012'). ADMAPEST holds them with NUMERIC affinity, so
-- SQLite reads a quoted bound as the number it spells; a server that holds them as
-- four-digit texts compares the quoted, zero-filled bounds as text, in the same order.
-- Unquoted bounds would be compared as text with a text column here ('0012' >= 5 is
-- false).
ALTER TABLE GRLAPROC ADD COLUMN APROC_TIPO VARCHAR(1) COLLATE RTRIM NOT NULL DEFAULT '';
