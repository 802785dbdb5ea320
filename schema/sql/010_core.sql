-- Sign-in, permissions, parameters and the rows every run writes.
--
-- Type choices that hold for every file of this folder:
-- * Codes and keys are VARCHAR(n) COLLATE RTRIM and are stored blank-padded to n:
--   the ERP's server compares CHAR values blank-padded, so 'PARAM-SIS' must equal
--   'PARAM-SIS      ' on both sides of every comparison and join. n is the width
--   the driver reports and the session binds its text buffers from.
-- * Keys are compared as they are, padded or not, in every join, whatever plan SQLite
--   picks. The rule holds because the extension the connections load (the session's
--   connect string, the test fixtures, the demo generator) switches off the Bloom
--   filter SQLite puts in front of a join's index search since 3.38 (this machine's is
--   3.40), automatic indexes included: it hashes a text by its length, without regard
--   to the collation, so 'K1' never met 'K1      ' there and the join silently found
--   nothing. Statements therefore never trim or pad a key of their own to make a join
--   match, and a key another program stored unpadded still joins; whoever writes keys
--   here still pads them, as the ERP does.
-- * Every text column is NOT NULL DEFAULT '': the server's '||' treats a missing
--   value as empty, SQLite's gives NULL.
-- * Dates held as "YYYYMMDD" text are VARCHAR(8): they stay text.
-- * Date-times are TIMESTAMP REAL holding Julian day numbers written by TO_DATE;
--   the driver reads them back as date-times (JDConv=1). The type name begins with
--   TIMESTAMP so the driver reports a date-time, and holds REAL so the column keeps
--   every value a REAL: under a plain TIMESTAMP (NUMERIC) a whole Julian day, any
--   time of 12:00:00, would be stored as an integer, which the driver does not
--   convert.
-- * Amounts and quantities are REAL(p,s) NOT NULL DEFAULT 0: a NUMERIC column would
--   turn 10.0 into 10 and make divisions truncate. (p,s) are the precision and scale
--   of the ERP's column; SQLite only keeps them as part of the type's name.
--
-- The same files make the database on a PostgreSQL server (Schema::serverDdl):
-- VARCHAR(n) COLLATE RTRIM becomes CHAR(n), every text compares byte by byte as here
-- (COLLATE "C", whatever the database's collation), TIMESTAMP REAL becomes TIMESTAMP(0),
-- REAL(p,s) becomes NUMERIC(p,s), the server clock of GRLATABS is read with
-- LOCALTIMESTAMP, and a generated column is STORED. The server functions live apart,
-- in schema/server.

-- System parameters of the ERP. The server clock is read as a column SYSDATE of
-- this view, as on the ERP's own server.
CREATE TABLE GRLATABS_DADOS (
    ATABS_TABELA      VARCHAR(4)  COLLATE RTRIM NOT NULL,
    ATABS_CODIGO_ALFA VARCHAR(15) COLLATE RTRIM NOT NULL,
    ATABS_DESCRICAO   VARCHAR(60) NOT NULL DEFAULT '',
    -- PDRA/PARAM-SIS: characters 9 to 16 are the default unit;
    -- PDRA/MOEDA: characters 1 to 5 are the default currency.
    ATABS_DESC_ABREV  VARCHAR(30) NOT NULL DEFAULT '',
    PRIMARY KEY (ATABS_TABELA, ATABS_CODIGO_ALFA)
);
CREATE VIEW GRLATABS AS
    SELECT GRLATABS_DADOS.*, julianday('now', 'localtime') AS SYSDATE FROM GRLATABS_DADOS;

-- The ERP's users.
CREATE TABLE GRLAMATR (
    AMATR_MATRICULA VARCHAR(15) COLLATE RTRIM NOT NULL PRIMARY KEY,
    AMATR_NOME      VARCHAR(80) NOT NULL DEFAULT '',
    AMATR_ABREVIADA VARCHAR(20) NOT NULL DEFAULT '',
    -- The e-mail address; blank-padded, and a blank address means none.
    AMATR_EMAIL     VARCHAR(50) COLLATE RTRIM NOT NULL DEFAULT '',
    -- Scrambled, blank-padded to 8.
    AMATR_SENHA     VARCHAR(8)  NOT NULL DEFAULT '',
    -- Date of the last password change, "YYYYMMDD"; "00000000" forces a change.
    AMATR_RENOVA    VARCHAR(8)  NOT NULL DEFAULT '00000000',
    AMATR_STS_ATIVA VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT 'S'
);

-- The group's companies and their units (a server view on the ERP; its definition
-- is the ERP's): one row per company and unit, each carrying its company's name
-- columns, so whoever wants a company reads its first row.
CREATE TABLE VIEWEMPUNIDS (
    EMPRESA       VARCHAR(2)  COLLATE RTRIM NOT NULL,
    UNIDADE       VARCHAR(8)  COLLATE RTRIM NOT NULL DEFAULT '',
    NOME          VARCHAR(60) NOT NULL DEFAULT '',
    NOMEABREV     VARCHAR(20) NOT NULL DEFAULT '',
    MOEDA         VARCHAR(5)  COLLATE RTRIM NOT NULL DEFAULT '',
    ENDCOBRANCA   VARCHAR(3)  NOT NULL DEFAULT '',
    ENDPEDIDO     VARCHAR(3)  NOT NULL DEFAULT '',
    -- The unit as a business partner of SUPAEMPR, whose AEMPR_CGC is the unit's CNPJ.
    TIPOEMPRESA   VARCHAR(1)  COLLATE RTRIM NOT NULL DEFAULT '',
    CODIGOEMPRESA VARCHAR(5)  COLLATE RTRIM NOT NULL DEFAULT '',
    PRIMARY KEY (EMPRESA, UNIDADE)
);

-- Companies each user may sign in to.
CREATE TABLE PERMISSAQX (
    CODIGOEMP VARCHAR(2)  COLLATE RTRIM NOT NULL,
    MATRICULA VARCHAR(15) COLLATE RTRIM NOT NULL,
    DATAATUAL TIMESTAMP REAL,
    MATRATUAL VARCHAR(15) COLLATE RTRIM NOT NULL DEFAULT '',
    PRIMARY KEY (CODIGOEMP, MATRICULA)
);
-- The sign-in lists a user's companies.
CREATE INDEX PERMISSAQX_MATRICULA ON PERMISSAQX (MATRICULA, CODIGOEMP);

-- Functions each user may use in a company. The column order is part of the
-- table: the copy of authorisations inserts by position.
CREATE TABLE AUTORIZAMATQX (
    CODIGOEMP VARCHAR(2)  COLLATE RTRIM NOT NULL,
    MATRICULA VARCHAR(15) COLLATE RTRIM NOT NULL,
    FUNCAO    VARCHAR(8)  COLLATE RTRIM NOT NULL,
    DESCRICAO VARCHAR(30) NOT NULL DEFAULT '',
    DATAATUAL TIMESTAMP REAL,
    MATRATUAL VARCHAR(15) COLLATE RTRIM NOT NULL DEFAULT '',
    PRIMARY KEY (CODIGOEMP, MATRICULA, FUNCAO)
);
-- The catalogue counts the rows of a function over every company and user.
CREATE INDEX AUTORIZAMATQX_FUNCAO ON AUTORIZAMATQX (FUNCAO);

-- The function catalogue.
CREATE TABLE ERPQXMENUSEL (
    FUNCAO    VARCHAR(8)  COLLATE RTRIM NOT NULL PRIMARY KEY,
    DESCRICAO VARCHAR(80) NOT NULL DEFAULT '',
    NOME      VARCHAR(80) NOT NULL DEFAULT '',
    MODULO    VARCHAR(80) NOT NULL DEFAULT ''
);

-- Window arrangement per user: "S" cascades the screens, "N" places them top-left.
CREATE TABLE PARAMQXAMB (
    USUARIO  VARCHAR(15) COLLATE RTRIM NOT NULL PRIMARY KEY,
    AMBTELAS VARCHAR(1)  NOT NULL DEFAULT 'S'
);

-- Print folder: at most one row, no key.
CREATE TABLE PARAMQXIMP (
    LOCALANEXO VARCHAR(80) NOT NULL DEFAULT ''
);

-- E-mail attachment folders: at most one row, no key.
CREATE TABLE PARAMQXIMPEMAIL (
    LOCALEMAIL VARCHAR(80) NOT NULL DEFAULT '',
    LOCALANEXO VARCHAR(80) NOT NULL DEFAULT ''
);

-- The last folder of each user per purpose ("MOVRETXML ", "MOVDESPFRT").
CREATE TABLE PARAMIMPINTQX (
    CodigoMatricula VARCHAR(15)  COLLATE RTRIM NOT NULL,
    OPCAO           VARCHAR(10)  COLLATE RTRIM NOT NULL,
    LOCALANEXO      VARCHAR(150) NOT NULL DEFAULT '',
    PRIMARY KEY (CodigoMatricula, OPCAO)
);

-- Program versions and document numbers per company. The column order is part of
-- the table: the version row is inserted by position.
CREATE TABLE DOCNUMERO (
    CODIGOEMP VARCHAR(2)  COLLATE RTRIM NOT NULL,
    CODIGO    VARCHAR(10) COLLATE RTRIM NOT NULL,
    NUMERO    VARCHAR(10) NOT NULL DEFAULT '',
    PRIMARY KEY (CODIGOEMP, CODIGO)
);

-- Application locks shared with the ERP's programs: one row per record in use.
-- The key makes a second holder's insert fail instead of both believing they hold
-- the record.
CREATE TABLE GRLALOCK (
    ALOCK_ARQUIVO   VARCHAR(8)  COLLATE RTRIM NOT NULL,
    ALOCK_CHAVE_ARQ VARCHAR(80) COLLATE RTRIM NOT NULL,
    ALOCK_MATRICULA VARCHAR(15) COLLATE RTRIM NOT NULL,
    ALOCK_PROGRAMA  VARCHAR(40) COLLATE RTRIM NOT NULL,
    PRIMARY KEY (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ)
);
-- Every start deletes the user's own rows.
CREATE INDEX GRLALOCK_MATRICULA ON GRLALOCK (ALOCK_MATRICULA, ALOCK_PROGRAMA);

-- The program's running copies: one row per signed-in copy, inserted at the sign-in,
-- its ATUALIZADO (the server's time, "YYYYMMDDHHMMSS") written again while the copy
-- runs, and deleted at its end. A copy that was killed or lost its workstation leaves
-- a row that is no longer written: once it is older than two minutes, what that copy
-- held is given up.
CREATE TABLE SESSAOQX (
    SESSAO          VARCHAR(40) COLLATE RTRIM NOT NULL PRIMARY KEY,
    CODIGOMATRICULA VARCHAR(15) COLLATE RTRIM NOT NULL,
    ESTACAO         VARCHAR(60) NOT NULL DEFAULT '',
    ATUALIZADO      VARCHAR(14) NOT NULL
);
-- Which copy wrote each lock row the program holds: the lock row's own columns and the
-- copy's session. A lock row without one (the ERP's own) is never given up.
CREATE TABLE LOCKSESSAOQX (
    ALOCK_ARQUIVO   VARCHAR(8)  COLLATE RTRIM NOT NULL,
    ALOCK_CHAVE_ARQ VARCHAR(80) COLLATE RTRIM NOT NULL,
    ALOCK_MATRICULA VARCHAR(15) COLLATE RTRIM NOT NULL,
    ALOCK_PROGRAMA  VARCHAR(40) COLLATE RTRIM NOT NULL,
    SESSAO          VARCHAR(40) COLLATE RTRIM NOT NULL,
    PRIMARY KEY (ALOCK_ARQUIVO, ALOCK_CHAVE_ARQ)
);

-- Active connections: one row per user and program.
CREATE TABLE InfoConex (
    CodigoMatricula VARCHAR(15) COLLATE RTRIM NOT NULL,
    Aplicacao       VARCHAR(15) COLLATE RTRIM NOT NULL,
    Conexao         VARCHAR(15) NOT NULL DEFAULT '',
    DataAtual       TIMESTAMP REAL,
    PRIMARY KEY (CodigoMatricula, Aplicacao)
);

-- Notifications left for a user by another system; read only here.
CREATE TABLE NOTIFICACOES (
    Matricula   VARCHAR(15)   COLLATE RTRIM NOT NULL,
    NOTIFICACAO VARCHAR(1000) NOT NULL DEFAULT ''
);
CREATE INDEX NOTIFICACOES_MATRICULA ON NOTIFICACOES (Matricula);
