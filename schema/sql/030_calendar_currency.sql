-- The working-day calendar, currencies and their quotations.

-- One row per calendar day. Each sequence numbers the working days of its
-- calendar; "000" marks a day on which that calendar does not work.
CREATE TABLE CPRACALE (
    -- "YYYYMMDD"
    ACALE_DATA     VARCHAR(8) COLLATE RTRIM NOT NULL PRIMARY KEY,
    ACALE_SEQ_PROD VARCHAR(3) COLLATE RTRIM NOT NULL DEFAULT '000',
    ACALE_SEQ_ADM  VARCHAR(3) COLLATE RTRIM NOT NULL DEFAULT '000'
);

CREATE TABLE GRLAMOED (
    AMOED_CODIGO    VARCHAR(5)  COLLATE RTRIM NOT NULL PRIMARY KEY,
    AMOED_DESCRICAO VARCHAR(40) NOT NULL DEFAULT ''
);

-- Quotations: the value of one unit of the currency; a currency may have several
-- rows for one day, and the conversion takes the highest of its latest day.
CREATE TABLE GRLACOTA (
    ACOTA_MOEDA_COTA VARCHAR(5) COLLATE RTRIM NOT NULL,
    -- "YYYYMMDD"
    ACOTA_DATA_COTA  VARCHAR(8) COLLATE RTRIM NOT NULL,
    ACOTA_VALOR_COTA REAL(19,10) NOT NULL DEFAULT 0
);
CREATE INDEX GRLACOTA_MOEDA_DATA ON GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA);
