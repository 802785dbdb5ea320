#pragma once
// The sales-order deliveries of the pump BOMBA as the planner ANA of company 01 sees
// them on 10/03/2026 (the calendar and the server's day are the fixture's to set):
//
// Instalments "order/line/instalment status expected contractual ordered delivered paid":
//   701/001 BOMBA: 001 L 05/03 04/03 50 0 0; 002 L 06/03 15/03 30 0 0; 003 L 25/03 25/03
//                  40 0 0;
//   701/002 ROLAM: 001 L 02/03 02/03 25 5 5;
//   702/001 BOMBA: 001 L 09/03 09/03 60 0 60 (paid in full, still to deliver);
//                  002 C 03/03; 003 E 03/03; 004 S 03/03 (not admitted for ESTQV);
//                  005 " " 01/03 01/03 15 0 0;
//   703/001 ROLAM: 001 L 04/03 04/03 (an order the deliveries of BOMBA never list).
// The deliveries of BOMBA list, by expected date: 702/005, 701/001/001, 701/001/002,
// 702/001/001 and 701/001/003.
#include <QString>
#include <QStringList>

#include <initializer_list>

// Instalments of company 01 MATRIZ, each "order|line|instalment|status|expected|
// contractual|ordered|delivered|paid" (the order as a plain number).
inline QString SalesOrderInstalmentRows(std::initializer_list<const char*> rows)
{
    QString sql;
    for (const char* row : rows) {
        const QStringList v = QString::fromLatin1(row).split(u'|');
        sql += QStringLiteral("INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, "
                              "APEPC_PARCELA, APEPC_STATUS, APEPC_DATA_PREV, APEPC_DATA_CONTR, "
                              "APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE, APEPC_QTD_PAGA) VALUES ('01', 'MATRIZ  ', "
                              "'%1', '%2', '%3', '%4', '%5', '%6', %7, %8, %9);")
                   .arg(QStringLiteral("%1").arg(v[0].toInt(), 10, 10, QLatin1Char('0')), v[1], v[2], v[3], v[4],
                        v[5], v[6], v[7], v[8]);
    }
    return sql;
}

// The items, the customer, the statuses admitted for ESTQV (L, blank, C, E) and SPEDV,
// the orders, their lines and their instalments.
inline QString SalesOrderDeliveryRows()
{
    return QStringLiteral(
               "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) VALUES "
               " ('BOMBA           ', 'Bomba centrífuga'), ('ROLAM           ', 'Rolamento 6204');"
               "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('C', '00006', "
               " 'JOAO B SILVA');"
               "INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES "
               " ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'L'), ('01', 'MATRIZ  ', 'PED', 'ESTQV', ' '),"
               " ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'C'), ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'E'),"
               " ('01', 'MATRIZ  ', 'PED', 'SPEDV', 'S');"
               "INSERT INTO VNDAPECD (APECD_EMPRESA, APECD_UNIDADE, APECD_PEDIDO, APECD_TIPO_CLI, APECD_CLIENTE) "
               " VALUES ('01', 'MATRIZ  ', '0000000701', 'C', '00006'), ('01', 'MATRIZ  ', '0000000702', 'C', "
               " '00006'), ('01', 'MATRIZ  ', '0000000703', 'C', '00006');"
               "INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, "
               " APEIT_APLICACAO) VALUES "
               " ('01', 'MATRIZ  ', '0000000701', '001', 'BOMBA           ', 'PROD-SERIE     '),"
               " ('01', 'MATRIZ  ', '0000000701', '002', 'ROLAM           ', 'PROD-SERIE     '),"
               " ('01', 'MATRIZ  ', '0000000702', '001', 'BOMBA           ', 'MANUT-MAQ      '),"
               " ('01', 'MATRIZ  ', '0000000703', '001', 'ROLAM           ', 'MANUT-MAQ      ');") +
           SalesOrderInstalmentRows(
               {"701|001|001|L|20260305|20260304|50|0|0", "701|001|002|L|20260306|20260315|30|0|0",
                "701|001|003|L|20260325|20260325|40|0|0", "701|002|001|L|20260302|20260302|25|5|5",
                "702|001|001|L|20260309|20260309|60|0|60", "702|001|002|C|20260303|20260303|10|0|0",
                "702|001|003|E|20260303|20260303|10|0|0", "702|001|004|S|20260303|20260303|10|0|0",
                "702|001|005| |20260301|20260301|15|0|0", "703|001|001|L|20260304|20260304|10|0|0"});
}
