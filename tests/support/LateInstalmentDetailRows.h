/*
 * Builds one SQL script, a single string of statements separated by semicolons, that fills the
 * supplier, mail, carrier, calendar, item and order tables for two purchase orders. The rows hang
 * together by key: an order's row in SUPAOCCD, its line in SUPAOCIT and that line's instalments in
 * SUPAOCPC repeat the same company, unit, order type and number, so a changed key has to change in
 * all three. Nothing is executed here; the caller runs the script on a database whose tables
 * already exist.
 */
#pragma once
// The late instalment the buyer ANA of company 01 opens on 10/05/2024 (the server's day
// and the buyer's own row are the fixture's to set): order N 0000000100, line 01,
// instalment 01 of supplier F/00015, expected 05/05/2024, ordered 10 and accepted 4,
// order revision "07"; its instalments 02 (expected 20/04) and 03 (01/06); order
// 0000000200 of F/00016, its one instalment expected 30/04. The suppliers' addresses
// and purchasing mail, F/00015's carrier, the buyer CARLA and the item. 11/05 is no
// administrative working day, 14/05 is.
#include <QString>

// Only the four calendar days 20240511 to 20240514 are deleted before they are inserted, so they
// replace rows a fixture has already put there; the other tables get plain inserts. SUPAMAIL,
// SUPAEMDC and GRLACTOC are filled without column lists, so their values must follow the tables'
// column order.
inline QString LateInstalmentDetailRows()
{
    // Some values are deliberately uneven and should stay so: doubled quotes store D'OURO and
    // o'brien with one quote, 'MATRIZ  ' and one mail address end in spaces, another address is
    // empty, and 20240231 is no calendar day. Instalment 01 of the first order has 10 ordered,
    // AOCPC_QNT_REC 5 and 4 accepted, so 10 - 4 = 6 can be told from 10 - 5 = 5; the second
    // order's has 8, 0 and 2, giving 6 against 8.
    return QStringLiteral(
        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_RAZAO_SOCIAL, AEMPR_RUA_AV,"
        " AEMPR_NRO, AEMPR_BAIRRO_DIST, AEMPR_CIDADE, AEMPR_CEP, AEMPR_ESTADO, AEMPR_PAIS, AEMPR_CGC_CPF,"
        " AEMPR_CGC, AEMPR_CPF, AEMPR_STATUS, AEMPR_DT_CADASTRO, AEMPR_DT_ULT_ATUAL) VALUES"
        " ('F', '00015', 'AÇOS F15', 'AÇOS F15 LTDA', 'RUA A', '12', 'CENTRO', 'SAO PAULO', '1310100', 'SP',"
        " 'BRASIL', 'J', '061234567000100', '', 'AT', '20190315', '20240231'),"
        " ('F', '00016', 'D''OURO', 'METAIS D''OURO', 'RUA B', '7', '', 'SANTOS', '11010000', 'SP', 'BRASIL',"
        " 'F', '', '12345678901', 'AT', '20190315', '20240101'),"
        " ('T', '00020', 'TRANSP', 'TRANSPORTES', '', '', '', '', '', '', '', 'J', '', '', '', '', '');"
        "INSERT INTO SUPAMAIL VALUES ('F', '00015', 'ORDEM-COMPRA-1', 'a@x.com  '),"
        " ('F', '00015', 'ORDEM-COMPRA-2', ''), ('F', '00015', 'ORDEM-COMPRA-3', 'b@x.com'),"
        " ('F', '00015', 'FINANCEIRO', 'fin@x.com'), ('F', '00016', 'ORDEM-COMPRA', 'o''brien@douro.com');"
        "INSERT INTO SUPAEMDC VALUES ('01', 'MATRIZ  ', 'F', '00015', 'T', '00020', '001', 'CIF', '20240301');"
        "INSERT INTO GRLACTOC VALUES ('001', 'RODOVIARIO');"
        "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) VALUES ('CMPR', '01', 'CARLA');"
        "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES ('01.001.0001', 'PARAFUSO SEXTAVADO');"
        "DELETE FROM CPRACALE WHERE ACALE_DATA IN ('20240511', '20240512', '20240513', '20240514');"
        "INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES"
        " ('20240511', '000', '000'), ('20240512', '000', '000'), ('20240513', '090', '090'),"
        " ('20240514', '091', '091');"
        "INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN,"
        " AOCCD_COMPRADOR, AOCCD_DATA_FECHA, AOCCD_DATA_EMISSAO, AOCCD_REVISAO, AOCCD_DATA_AUTO,"
        " AOCCD_AUTORIZADOR) VALUES"
        " ('01', 'MATRIZ  ', 'N', '0000000100', 'F', '00015', '01', '00000000', '20240401', '07', '20240402',"
        " 'ADMIN'),"
        " ('01', 'MATRIZ  ', 'N', '0000000200', 'F', '00016', '01', '00000000', '20240401', '', '00000000', '');"
        "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM,"
        " AOCIT_UM) VALUES ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01.001.0001', 'UN'),"
        " ('01', 'MATRIZ  ', 'N', '0000000200', '01', '01.001.0001', 'UN');"
        "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC,"
        " AOCPC_PARCELA, AOCPC_DATA_CONT, AOCPC_DATA_PREV, AOCPC_DATA_NEC, AOCPC_QNT_ENC, AOCPC_QNT_REC,"
        " AOCPC_QNT_ACEITA) VALUES"
        " ('01', 'MATRIZ  ', 'N', '0000000100', '01', '01', '20240505', '20240505', '20240501', 10, 5, 4),"
        " ('01', 'MATRIZ  ', 'N', '0000000100', '01', '02', '20240420', '20240420', '20240415', 3, 0, 0),"
        " ('01', 'MATRIZ  ', 'N', '0000000100', '01', '03', '20240601', '20240601', '20240601', 3, 0, 0),"
        " ('01', 'MATRIZ  ', 'N', '0000000200', '01', '01', '20240430', '20240430', '20240430', 8, 0, 2);");
}
