-- Freight expenses: the system's three freight tables and the ERP's receiving-note
-- headers the CT-e import finds by their NF-e keys.
--
-- The freight tables are the system's own, but the system does not create them on
-- the ERP's server; here they stand with the rest of the schema. Their date columns
-- hold what TO_DATE gives (Julian days), so a CT-e received on the first day of a
-- range compares equal to that day's 00:00:00 bound and reads back as a date-time.

-- One freight document per receiving note it concerns: a CT-e spread over three notes
-- is three rows with the same CHAVE_CTE, each holding that note's share. MANUAL "N"
-- marks an imported document, "S" one entered by hand.
CREATE TABLE InfoDadosNRMCTE (
    EMPRESA         VARCHAR(2)   COLLATE RTRIM NOT NULL,
    UNIDADE         VARCHAR(8)   COLLATE RTRIM NOT NULL,
    NUM_NRM         VARCHAR(10)  COLLATE RTRIM NOT NULL,
    MANUAL          VARCHAR(1)   COLLATE RTRIM NOT NULL,
    CHAVE_CTE       VARCHAR(44)  COLLATE RTRIM NOT NULL,
    NUM_CTE         VARCHAR(10)  COLLATE RTRIM NOT NULL DEFAULT '',
    -- "0" and the 14 CNPJ digits (AEMPR_CGC's form), 15 zeros for an imported
    -- carrier with a CPF, the CPF itself on a document entered by hand.
    CNPJTRANSP      VARCHAR(15)  COLLATE RTRIM NOT NULL DEFAULT '',
    NOMETRANSP      VARCHAR(55)  NOT NULL DEFAULT '',
    NAT_OPER        VARCHAR(50)  NOT NULL DEFAULT '',
    VALOR_FRETE     REAL(15,2) NOT NULL DEFAULT 0,
    VALOR_FAT_FRETE REAL(15,2) NOT NULL DEFAULT 0,
    -- The CT-e's receipt date (a date, midnight).
    DATA_RECEBTO    TIMESTAMP REAL,
    MATR_IMPORTACAO VARCHAR(15)  COLLATE RTRIM NOT NULL DEFAULT '',
    -- When the row was written: the file's import time, or the day of a manual save.
    DATA_IMPORTACAO TIMESTAMP REAL,
    OBSERVACAO      VARCHAR(255) NOT NULL DEFAULT '',
    ANEXO           VARCHAR(150) NOT NULL DEFAULT ''
);
-- The document key: every change, deletion and duplicate test selects by it.
CREATE UNIQUE INDEX InfoDadosNRMCTE_CHAVE ON InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE);
-- The documents of one CT-e by its key: the import's notes imported before, and the
-- note of the CT-e a complementary CT-e complements. MANUAL and NUM_NRM follow, so that
-- the search holds all four conditions (the document key, with NUM_NRM before the CT-e
-- key, would walk every document of the unit) and the index alone answers it.
CREATE INDEX InfoDadosNRMCTE_CTE ON InfoDadosNRMCTE (EMPRESA, UNIDADE, CHAVE_CTE, MANUAL, NUM_NRM);
-- The summaries by note range: the document key with the carrier and the freight the
-- totals read, so their walk over a unit's documents goes in the order of the notes
-- (as the notes' and the lines' keys do) and reads no table row.
CREATE INDEX InfoDadosNRMCTE_FRETE ON InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, CNPJTRANSP,
                                                       VALOR_FRETE);

-- The expense lines of a document, naming their type by its name. Not unique on the
-- key with TIPO_DESPESA: a carrier may write two components of one name in a CT-e,
-- and both lines are kept. A line belongs to its document: the document is written
-- before its lines and deleted after them, and a document that still has lines is not
-- deleted. The type's name refers to nothing: an imported line keeps the name the
-- carrier wrote, which need not be a type's.
CREATE TABLE InfoDadosDespNRMCTE (
    EMPRESA       VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE       VARCHAR(8)  COLLATE RTRIM NOT NULL,
    NUM_NRM       VARCHAR(10) COLLATE RTRIM NOT NULL,
    MANUAL        VARCHAR(1)  COLLATE RTRIM NOT NULL,
    CHAVE_CTE     VARCHAR(44) COLLATE RTRIM NOT NULL,
    TIPO_DESPESA  VARCHAR(50) COLLATE RTRIM NOT NULL,
    VALOR_DESPESA REAL(15,2) NOT NULL DEFAULT 0,
    FOREIGN KEY (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE)
        REFERENCES InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE)
);
CREATE INDEX InfoDadosDespNRMCTE_DOC ON InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA);

-- The freight expense types; the manual lines carry a type's Nome.
CREATE TABLE DespesasQX (
    Codigo          VARCHAR(2)  COLLATE RTRIM NOT NULL PRIMARY KEY,
    Nome            VARCHAR(50) COLLATE RTRIM NOT NULL DEFAULT '',
    -- "S" when the type may no longer be chosen.
    Inativa         VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT 'N',
    DataAtual       TIMESTAMP REAL,
    CodigoMatricula VARCHAR(15) COLLATE RTRIM NOT NULL DEFAULT ''
);

-- Receiving-note headers (ERP table): the NF-e key of the supplier's invoice, the
-- value of the note's items (the weight a CT-e's freight is spread by), the issue
-- date as "YYYYMMDD" text and the note's partner.
CREATE TABLE ADMANRMC (
    ANRMC_EMPRESA      VARCHAR(2)  COLLATE RTRIM NOT NULL,
    ANRMC_UNIDADE      VARCHAR(8)  COLLATE RTRIM NOT NULL,
    ANRMC_NUM_NRM      VARCHAR(10) COLLATE RTRIM NOT NULL,
    ANRMC_CHAVE_NFE    VARCHAR(44) COLLATE RTRIM NOT NULL DEFAULT '',
    ANRMC_VALOR_ITENS  REAL(15,2) NOT NULL DEFAULT 0,
    ANRMC_DATA_EMISSAO VARCHAR(8)  NOT NULL DEFAULT '',
    ANRMC_TIPO         VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT 'F',
    ANRMC_FORNECEDOR   VARCHAR(5)  COLLATE RTRIM NOT NULL DEFAULT '',
    -- Arrival date, "YYYYMMDD".
    ANRMC_DATA_CHE     VARCHAR(8)  NOT NULL DEFAULT '00000000',
    PRIMARY KEY (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM)
);
-- The import finds a note by the NF-e key a CT-e names, in the taker's unit.
CREATE INDEX ADMANRMC_CHAVE_NFE ON ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_CHAVE_NFE);
