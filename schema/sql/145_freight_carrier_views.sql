-- Freight expenses by carrier: the transport condition of a receiving note, and the two
-- server views the carrier query reads (the freight of each document, and the same with
-- its expense lines).

-- The transport condition of the receiving note (a GRLACTOC code) and the description
-- the carrier query groups and filters by.
ALTER TABLE ADMANRMC ADD COLUMN ANRMC_COND_TRANSP VARCHAR(3) COLLATE RTRIM NOT NULL DEFAULT '';
-- The description stands in as the abbreviation, so that rows written by position
-- keep their two values.
ALTER TABLE GRLACTOC ADD COLUMN ACTOC_DESCRICAO VARCHAR(80) GENERATED ALWAYS AS (ACTOC_ABREVIADA) VIRTUAL;

-- One row per freight document and receiving note: the note's supplier with its state,
-- city and district, the note's transport condition, the carrier's CNPJ, the document's
-- date, number and freight. The supplier's place and the condition are blank, never
-- NULL, and compare with trailing blanks ignored, as the padded range boxes do: every
-- summary filters on them (CHAR of their widths on a server, as the ERP keeps them). The supplier's name is cut to 21 characters, the room the
-- report gives it.
CREATE VIEW VIEWQXDESPTRANSPDET AS
SELECT InfoDadosNRMCTE.EMPRESA                                   AS EMPRESA,
       InfoDadosNRMCTE.UNIDADE                                   AS UNIDADE,
       InfoDadosNRMCTE.NUM_NRM                                   AS NUM_NRM,
       InfoDadosNRMCTE.MANUAL                                    AS MANUAL,
       InfoDadosNRMCTE.CHAVE_CTE                                 AS CHAVE_CTE,
       ADMANRMC.ANRMC_TIPO                                       AS TIPO_FORNECEDOR,
       ADMANRMC.ANRMC_FORNECEDOR                                 AS FORNECEDOR,
       SUBSTR(COALESCE(SUPAEMPR.AEMPR_NOME_ABREV, ''), 1, 21)    AS NOME_FORNECEDOR,
       CAST(COALESCE(SUPAEMPR.AEMPR_ESTADO, '') AS CHAR(2)) COLLATE RTRIM        AS UF,
       CAST(COALESCE(SUPAEMPR.AEMPR_CIDADE, '') AS CHAR(30)) COLLATE RTRIM       AS CIDADE,
       CAST(COALESCE(SUPAEMPR.AEMPR_BAIRRO_DIST, '') AS CHAR(30)) COLLATE RTRIM  AS BAIRRO,
       CAST(COALESCE(GRLACTOC.ACTOC_DESCRICAO, '') AS CHAR(80)) COLLATE RTRIM    AS COND_TRANSP,
       InfoDadosNRMCTE.CNPJTRANSP                                AS TRANSPORTADORA,
       InfoDadosNRMCTE.DATA_RECEBTO                              AS EMISSAO_CTE,
       InfoDadosNRMCTE.NUM_CTE                                   AS NUMCTE,
       InfoDadosNRMCTE.VALOR_FRETE                               AS VALOR_FRETE
  FROM InfoDadosNRMCTE
  JOIN ADMANRMC ON ADMANRMC.ANRMC_EMPRESA = InfoDadosNRMCTE.EMPRESA
               AND ADMANRMC.ANRMC_UNIDADE = InfoDadosNRMCTE.UNIDADE
               AND ADMANRMC.ANRMC_NUM_NRM = InfoDadosNRMCTE.NUM_NRM
  JOIN SUPAEMPR ON SUPAEMPR.AEMPR_TIPO = ADMANRMC.ANRMC_TIPO
               AND SUPAEMPR.AEMPR_CODIGO = ADMANRMC.ANRMC_FORNECEDOR
  LEFT JOIN GRLACTOC ON GRLACTOC.ACTOC_CODIGO = ADMANRMC.ANRMC_COND_TRANSP;

-- The same rows with each expense line of the document: one row per line.
CREATE VIEW VIEWQXDESPTRANSP AS
SELECT VIEWQXDESPTRANSPDET.*,
       InfoDadosDespNRMCTE.TIPO_DESPESA  AS TIPO_DESPESA,
       InfoDadosDespNRMCTE.VALOR_DESPESA AS VALOR_DESPESA
  FROM VIEWQXDESPTRANSPDET
  JOIN InfoDadosDespNRMCTE ON InfoDadosDespNRMCTE.EMPRESA = VIEWQXDESPTRANSPDET.EMPRESA
                          AND InfoDadosDespNRMCTE.UNIDADE = VIEWQXDESPTRANSPDET.UNIDADE
                          AND InfoDadosDespNRMCTE.NUM_NRM = VIEWQXDESPTRANSPDET.NUM_NRM
                          AND InfoDadosDespNRMCTE.MANUAL = VIEWQXDESPTRANSPDET.MANUAL
                          AND InfoDadosDespNRMCTE.CHAVE_CTE = VIEWQXDESPTRANSPDET.CHAVE_CTE;

