#pragma once
// The planners, families and items of company 01 with their stock parameters (PAR-001,
// PAR-002 in three units, PAR-003 without a planner, ROL-001, SEM-001 with none).
inline constexpr char kStockParameterRows[] =
    "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES "
    " ('PLNJ', '01', 'PAULO', 'paulo@x.com'), ('PLNJ', '02', 'MARIANA', 'mariana@x.com'),"
    " ('CMPR', '09', 'CARLA', 'carla@x.com');"
    "INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA) VALUES "
    " ('FIXADORES ', 'Parafusos e porcas'), ('ROLAMENTO ', 'Rolamentos');"
    "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE) VALUES "
    " ('PAR-001         ', 'PARAFUSO SEXTAVADO M8 X 20     ', 'PC ', 'FIXADORES '),"
    " ('PAR-002         ', 'PARAFUSO SEXTAVADO M8 X 30', 'PC ', 'FIXADORES '),"
    " ('PAR-003         ', 'PORCA SEXTAVADA M8', 'PC ', 'FIXADORES '),"
    " ('ROL-001         ', 'ROLAMENTO 6204-2Z                                      ', 'PC ', 'ROLAMENTO '),"
    " ('SEM-001         ', 'ARRUELA LISA M8', 'PC ', 'FIXADORES ');"
    "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA) VALUES "
    " ('01', 'MATRIZ  ', 'PAR-001         ', 'C'), ('01', 'MATRIZ  ', 'PAR-002         ', 'C'),"
    " ('01', 'MATRIZ  ', 'PAR-003         ', 'F'), ('01', 'MATRIZ  ', 'ROL-001         ', 'C'),"
    " ('01', 'MATRIZ  ', 'SEM-001         ', 'C'), ('01', 'FILIAL  ', 'PAR-002         ', 'C'),"
    " ('02', 'MATRIZ  ', 'PAR-002         ', 'C');"
    "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO,"
    " APEST_PONTO_RESSUP, APEST_IND_RES_ESTQ, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO,"
    " APEST_PRZ_ENTREGA, APEST_CICLO_FAB, APEST_ANTECIPACAO, APEST_PER_PEDIDOS, APEST_PLANEJADOR,"
    " APEST_TEMPO_LT_ECO, APEST_TIPO_APLC) VALUES "
    " ('01', 'MATRIZ  ', 'PAR-001         ', 10, 5000, 1234.5, 5, 12, 24, 12, '0015', '0000', '0003', '6',"
    "  '01', 'S', 'E'),"
    " ('01', 'MATRIZ  ', 'PAR-002         ', 20, 200, 50, 0, 100, 300, 0, '0030', '0002', '0001', '8',"
    "  '02', 'N', 'S'),"
    // A record the ERP left without a planner or a periodicity.
    " ('01', 'MATRIZ  ', 'PAR-003         ', 1, 2, 1, 0, 0, 0, 0, '0000', '0010', '0000', ' ', '  ', 'N', ' '),"
    " ('01', 'MATRIZ  ', 'ROL-001         ', 4, 40, 8, 2.5, 5, 10, 5, '0045', '0000', '0007', '4', '02', 'N',"
    "  'S'),"
    // Another unit and another company are never shown nor changed.
    " ('01', 'FILIAL  ', 'PAR-002         ', 7, 7, 7, 7, 7, 7, 7, '0007', '0007', '0007', '7', '01', 'S', 'E'),"
    " ('02', 'MATRIZ  ', 'PAR-002         ', 7, 7, 7, 7, 7, 7, 7, '0007', '0007', '0007', '7', '01', 'S', 'E')";
