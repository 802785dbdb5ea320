-- Outgoing mail (an ERP table with plain column names). The program inserts rows and
-- reads them; a mail sender outside the program delivers the rows whose DATAEFE is
-- NULL and stamps DATAEFE. Every text is stored fixed-width, blank-padded to its
-- column; the ERP's table has no key column the program writes, so this one has none
-- (SQLite's rowid stands in for whatever the server keeps).
CREATE TABLE GRLAEVML (
    DE        VARCHAR(50)   NOT NULL DEFAULT '',
    DENOME    VARCHAR(40)   NOT NULL DEFAULT '',
    PARA      VARCHAR(250)  NOT NULL DEFAULT '',
    PARANOME  VARCHAR(40)   NOT NULL DEFAULT '',
    DATAENVIO TIMESTAMP REAL,
    COPIAESC  VARCHAR(250)  NOT NULL DEFAULT '',
    COPIA     VARCHAR(250)  NOT NULL DEFAULT '',
    ASSUNTO   VARCHAR(80)   NOT NULL DEFAULT '',
    MENSAGEM  VARCHAR(2000) NOT NULL DEFAULT '',
    ANEXO1    VARCHAR(150)  NOT NULL DEFAULT '',
    ANEXO2    VARCHAR(150)  NOT NULL DEFAULT '',
    DOCUMENTO VARCHAR(10)   NOT NULL DEFAULT '',
    NUMERO    VARCHAR(10)   NOT NULL DEFAULT '',
    DATAEFE   TIMESTAMP REAL
);
-- The outside sender looks for the pending rows.
CREATE INDEX GRLAEVML_PENDENTES ON GRLAEVML (DATAEFE);
