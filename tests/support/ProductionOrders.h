#pragma once
// The production orders the planner ANA of company 01 reaches from the material-family
// analysis on 10/03/2026 (the calendar and the server's day are the fixture's to set).
//
// ProductionOrderRows: the orders of item BOMBA (cycle 3, lots 10 to 100 by 5) and of a
// bought item: changeable orders 51 (1.250), 64 (printed, 300) and 65 (effective, 25,5),
// and orders the screen refuses: 60 of another item, 61 closed, 62 booked in company
// 02, 63 in cost calculation.
//
// StartChangeRows, besides: the allocations of the bought part PECA to orders of BOMBA:
//   71 starts Monday 02/03 and allocates PECA on three lines; the run it started made
//      order 81 of ROLAM (cycle 0), which starts Thursday 05/03 and allocates PECA too;
//   72 starts Monday 09/03, effective but never printed;
//   73 starts 05/03, printed;
//   74 starts 26/02, before the range of the stories;
//   75 starts 03/03, its one allocation line without a list.
// PECA's allocations list them by start date: 74, 71 (three rows), 75, 73, 81, 72.
#include <QString>

// An item of company 01 MATRIZ with its stock parameters (lots 10 to 100 by 5), its
// cost row and its revision 01.
inline QString ProductionItemRows(const QString& code, const QString& procedence, int cycle)
{
    return QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_STS_DOCUM) "
                          " VALUES ('%1', 'Item %1', 'PC ', 'AT');"
                          "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, "
                          " AITDT_RV_LIB) VALUES ('01', 'MATRIZ  ', '%1', '%2', '01');"
                          "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_LT_ECONOMICO, "
                          " APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_CICLO_FAB) VALUES ('01', 'MATRIZ  ', '%1', 10, "
                          " 100, 5, %3);"
                          "INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM) VALUES ('01', 'MATRIZ  ', "
                          " '%1');"
                          "INSERT INTO ENGAIREV (AIREV_COD_ITEM, AIREV_REV_ITEM, AIREV_DATA_EFE) VALUES ('%1', '01', "
                          " '20250101');")
        .arg(code.leftJustified(16, u' '), procedence)
        .arg(cycle);
}

// A production order of company 01 MATRIZ starting at 08:00, one column besides set.
inline QString ProductionOrderRow(const QString& number, const QString& code, const QString& start,
                                  const QString& need, const QString& quantity,
                                  const QString& column = QStringLiteral("AOPSF_TIPO_OP"),
                                  const QString& value = QStringLiteral("'P'"))
{
    return QStringLiteral("INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, "
                          "AOPSF_DATA_INI, AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, AOPSF_HORA_INI, AOPSF_REVISAO, "
                          "AOPSF_APLICACAO, %6) VALUES ('01', 'MATRIZ  ', '%1', '%2', '%3', '%4', %5, "
                          "'0800000000', '01', 'PROD-SERIE     ', %7);")
        .arg(number, code.leftJustified(16, u' '), start, need, quantity, column, value);
}

// A line of an order's allocation of PECA (8 required, 2 met).
inline QString PecaAllocationRow(const char* order, const char* list, const char* line)
{
    return QStringLiteral("INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, "
                          "AALOC_LINHA, AALOC_COMPL, AALOC_COD_ITEM, AALOC_QTD_REQ, AALOC_QTD_ATENDIDA) VALUES "
                          "('01', 'MATRIZ  ', '%1', '%2', '%3', '00', 'PECA            ', 8, 2);")
        .arg(QString::fromLatin1(order), QString::fromLatin1(list), QString::fromLatin1(line));
}

inline QString ProductionOrderRows()
{
    return QStringLiteral(
               "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_GERA_ALO, APROC_TIPO) VALUES "
               " ('F', 'Fabricado', 'S', 'F'), ('C', 'Comprado', 'S', 'C');"
               "INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_INATIVO) VALUES ('AT', 'N');"
               "INSERT INTO PROCGERAOP (CODIGOEMP, CODIGOUNIDADE, PROCEDENCIA) VALUES ('01', 'MATRIZ  ', 'F');"
               "INSERT INTO GRLASEQS VALUES ('01', 'MATRIZ  ', 'OPS', 70);"
               "INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ENCERRADA) VALUES "
               " ('PROD-SERIE     ', 'Produção seriada', 'N');"
               "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_PERMITE_SAI, "
               " AAPDT_PERMITE_OP) VALUES ('01', 'MATRIZ  ', 'PROD-SERIE     ', 'S', 'S');") +
           ProductionItemRows(QStringLiteral("BOMBA"), QStringLiteral("F"), 3) +
           ProductionItemRows(QStringLiteral("ROLAM"), QStringLiteral("C"), 0) +
           ProductionItemRows(QStringLiteral("PECA"), QStringLiteral("C"), 0) +
           QStringLiteral("INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                          "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL) VALUES ('BOMBA           ', '01', "
                          "'PECA            ', '01', '0010', 2), ('ROLAM           ', '01', 'PECA            ', "
                          "'01', '0010', 1);") +
           ProductionOrderRow(QStringLiteral("0000000051"), QStringLiteral("BOMBA"), QStringLiteral("20260320"),
                              QStringLiteral("20260325"), QStringLiteral("1250")) +
           ProductionOrderRow(QStringLiteral("0000000060"), QStringLiteral("ROLAM"), QStringLiteral("20260320"),
                              QStringLiteral("20260325"), QStringLiteral("1")) +
           ProductionOrderRow(QStringLiteral("0000000061"), QStringLiteral("BOMBA"), QStringLiteral("20260320"),
                              QStringLiteral("20260325"), QStringLiteral("1"), QStringLiteral("AOPSF_DATA_ENC"),
                              QStringLiteral("'20260301'")) +
           ProductionOrderRow(QStringLiteral("0000000062"), QStringLiteral("BOMBA"), QStringLiteral("20260320"),
                              QStringLiteral("20260325"), QStringLiteral("1")) +
           ProductionOrderRow(QStringLiteral("0000000063"), QStringLiteral("BOMBA"), QStringLiteral("20260320"),
                              QStringLiteral("20260325"), QStringLiteral("1")) +
           ProductionOrderRow(QStringLiteral("0000000064"), QStringLiteral("BOMBA"), QStringLiteral("20260318"),
                              QStringLiteral("20260323"), QStringLiteral("300"), QStringLiteral("AOPSF_NRO_IMPRESSAO"),
                              QStringLiteral("'01'")) +
           ProductionOrderRow(QStringLiteral("0000000065"), QStringLiteral("BOMBA"), QStringLiteral("20260319"),
                              QStringLiteral("20260324"), QStringLiteral("25.5"), QStringLiteral("AOPSF_DATA_EFET"),
                              QStringLiteral("'20260305'")) +
           QStringLiteral(
               "INSERT INTO CPRAAPON (AAPON_EMPRESA, AAPON_UNIDADE, AAPON_NUM_OP) VALUES ('02', 'MATRIZ  ', "
               "'0000000062');"
               "INSERT INTO CSTACALO (ACALO_EMPRESA, ACALO_UNIDADE, ACALO_NUM_OP) VALUES ('01', 'MATRIZ  ', "
               "'0000000063');");
}

inline QString StartChangeRows()
{
    const auto order = [](const char* number, const char* code, const char* start, const char* need,
                          const char* quantity, const char* column = "AOPSF_TIPO_OP", const char* value = "'P'") {
        return ProductionOrderRow(QString::fromLatin1(number), QString::fromLatin1(code), QString::fromLatin1(start),
                                  QString::fromLatin1(need), QString::fromLatin1(quantity),
                                  QString::fromLatin1(column), QString::fromLatin1(value));
    };
    return order("0000000071", "BOMBA", "20260302", "20260304", "10") +
           order("0000000072", "BOMBA", "20260309", "20260311", "10", "AOPSF_DATA_EFET", "'20260306'") +
           order("0000000073", "BOMBA", "20260305", "20260309", "10", "AOPSF_NRO_IMPRESSAO", "'01'") +
           order("0000000074", "BOMBA", "20260226", "20260302", "10") +
           order("0000000075", "BOMBA", "20260303", "20260305", "10") +
           order("0000000081", "ROLAM", "20260305", "20260305", "4") +
           QStringLiteral(
               "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, OPORIGEM, OP, "
               " STATUS, DATAATUAL, CODIGOMATRICULA) VALUES "
               " ('01', 'MATRIZ  ', 'BOMBA           ', 'BOMBA           ', '01', '0000000071', '0000000071', '1', "
               "  '20260220', 'ANA            '),"
               " ('01', 'MATRIZ  ', 'BOMBA           ', 'ROLAM           ', '01', '0000000071', '0000000081', '2', "
               "  '20260220', 'ANA            ');") +
           PecaAllocationRow("0000000071", "1", "001") + PecaAllocationRow("0000000071", "1", "002") +
           PecaAllocationRow("0000000071", "1", "003") + PecaAllocationRow("0000000072", "1", "001") +
           PecaAllocationRow("0000000073", "1", "001") + PecaAllocationRow("0000000074", "1", "001") +
           PecaAllocationRow("0000000075", " ", "001") + PecaAllocationRow("0000000081", "1", "001");
}
