-- Warehouse occupancy: the quantity of each item in each location at seven checkpoints
-- of the last six months, the group a location belongs to and the unit measures of an
-- item (ERP tables and a server view).

-- The quantity of an item in a location of a company and unit at the checkpoints 180,
-- 150, 120, 90, 60, 30 and 0 days before today. On the ERP's server this is a view
-- over the stock movements; here it is a table holding the rows the view would give.
CREATE TABLE VIEWQXLOCITEM (
    EMPRESA        VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE        VARCHAR(8)  COLLATE RTRIM NOT NULL,
    LOCALIZACAO    VARCHAR(10) COLLATE RTRIM NOT NULL,
    COD_ITEM       VARCHAR(16) COLLATE RTRIM NOT NULL,
    MOVIMENTO180D  REAL(18,3) NOT NULL DEFAULT 0,
    MOVIMENTO150D  REAL(18,3) NOT NULL DEFAULT 0,
    MOVIMENTO120D  REAL(18,3) NOT NULL DEFAULT 0,
    MOVIMENTO90D   REAL(18,3) NOT NULL DEFAULT 0,
    MOVIMENTO60D   REAL(18,3) NOT NULL DEFAULT 0,
    MOVIMENTO30D   REAL(18,3) NOT NULL DEFAULT 0,
    MOVIMENTO0D    REAL(18,3) NOT NULL DEFAULT 0,
    PRIMARY KEY (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM)
);

-- The group of a location (a code of up to 20 characters).
ALTER TABLE GRLALOCA ADD COLUMN ALOCA_DESC_STATUS VARCHAR(20) COLLATE RTRIM NOT NULL DEFAULT '';

-- What one unit of an item weighs (kg) and how much volume (m3) and area (m2) it takes.
ALTER TABLE ENGAITCD ADD COLUMN AITCD_PESO REAL(15,4) NOT NULL DEFAULT 0;
ALTER TABLE ENGAITCD ADD COLUMN AITCD_VOLUME REAL(15,4) NOT NULL DEFAULT 0;
ALTER TABLE ENGAITCD ADD COLUMN AITCD_AREA REAL(15,4) NOT NULL DEFAULT 0;
