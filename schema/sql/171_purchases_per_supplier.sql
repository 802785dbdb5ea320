-- Purchases per supplier: the server's purchase lines summed per supplier, family, item,
-- month, rate date and currency, kept as a table. ANOMES is "YYYYMM" and DATACOTA
-- "YYYYMMDD" (text, so that range bounds compare as text); quantities and values REAL.
-- Both are declared to their widths: the driver describes a bare TEXT column as a long
-- text, which the session can only read one row at a time.
CREATE TABLE VIEWQXOCESTAV (
    CODIGOEMP     VARCHAR(2)  COLLATE RTRIM NOT NULL,
    CODIGOUNIDADE VARCHAR(8)  COLLATE RTRIM NOT NULL,
    TIPOEMPRESA   VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT 'F',
    CODIGOEMPRESA VARCHAR(5)  COLLATE RTRIM NOT NULL,
    FAMILIAMAT    VARCHAR(10) COLLATE RTRIM NOT NULL DEFAULT '',
    CODIGOITEM    VARCHAR(16) COLLATE RTRIM NOT NULL DEFAULT '',
    ANOMES        VARCHAR(6)  NOT NULL,
    DATACOTA      VARCHAR(8)  NOT NULL DEFAULT '00000000',
    MOEDA         VARCHAR(5)  COLLATE RTRIM NOT NULL DEFAULT '',
    QUANTIDADE    REAL(18,3) NOT NULL DEFAULT 0,
    VALOR         REAL(15,2) NOT NULL DEFAULT 0
);
