#include "schema/demo/DemoPlanning.h"

#include "schema/demo/DemoRows.h"

#include <sqlite3.h>

#include <vector>

namespace {

const char* const kMonths[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// The items of the unit made in the plant, first ones first.
std::vector<QString> MadeItems(sqlite3* db, int count)
{
    std::vector<QString> items;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT AITDT_COD_ITEM FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ' "
                       "AND AITDT_PROCEDENCIA = 'F' ORDER BY AITDT_COD_ITEM LIMIT ?",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, count);
    while (sqlite3_step(st) == SQLITE_ROW)
        items.push_back(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    sqlite3_finalize(st);
    return items;
}

// A pump the planners explode into production orders: an assembly of a motor, a
// housing and a pass-through sealing kit, with bought parts, a machined shaft both the
// motor and the housing use, an obsolete joint, a label whose procedência takes no
// allocation, and routings of three operations (the housing has none).
void ProductionStructure(sqlite3* db, long long& rows)
{
    DemoStatement(db, "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_GERA_ALO, APROC_TIPO) "
                      "VALUES ('X', 'Conjunto fantasma (passagem)', 'S', 'X')",
                  rows)
        .run({});
    DemoStatement(db, "INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_DESCRICAO, ASTDC_INATIVO) "
                      "SELECT ASTEM_CODIGO, ASTEM_DESCRICAO, CASE WHEN ASTEM_INATIVO = 'S' THEN 'S' ELSE 'N' END "
                      "FROM GRLASTEM",
                  rows)
        .run({});
    struct DemoItem {
        const char* code;
        const char* description;
        const char* unit;
        const char* procedence;
        int cycle;
        bool inactive;
    };
    const DemoItem items[] = {
        {"BOMBA-CENT-100", "BOMBA CENTRIFUGA 100 MM", "PC ", "F", 5, false},
        {"MOTOR-SUB-110", "MOTOR ELETRICO 2CV MONTADO", "PC ", "F", 3, false},
        {"BOBINA-120", "BOBINA ENROLADA 2CV", "PC ", "F", 2, false},
        {"CARCACA-130", "CARCACA USINADA DA BOMBA", "PC ", "F", 2, false},
        {"KIT-VEDACAO-140", "KIT DE VEDACAO (FANTASMA)", "PC ", "X", 0, false},
        {"EIXO-USIN-150", "EIXO USINADO 25 MM", "PC ", "F", 2, false},
        {"ANEL-USIN-160", "ANEL DE VEDACAO USINADO", "PC ", "F", 1, false},
        {"ETIQUETA-170", "ETIQUETA DE IDENTIFICACAO", "PC ", "P", 0, false},
        {"ROLAM-6204", "ROLAMENTO 6204 2RS", "PC ", "C", 0, false},
        {"PARAF-M8", "PARAFUSO SEXTAVADO M8X25", "PC ", "C", 0, false},
        {"JUNTA-BORR", "JUNTA DE BORRACHA NITRILICA", "PC ", "C", 0, false},
        {"JUNTA-OBSOLETA", "JUNTA DE PAPELAO HIDRAULICO", "PC ", "C", 0, true},
        {"BARRA-ACO-1045", "BARRA REDONDA ACO 1045", "KG ", "C", 0, false},
        {"FIO-COBRE", "FIO DE COBRE ESMALTADO", "KG ", "C", 0, false},
    };
    DemoStatement item(db, "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_STS_DOCUM) "
                           "VALUES (?, ?, ?, COALESCE(CASE WHEN ? = 'S' THEN (SELECT MIN(ASTDC_CODIGO) FROM GRLASTDC "
                           "WHERE ASTDC_INATIVO = 'S') END, 'AT'))",
                       rows);
    DemoStatement unitItem(db, "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, "
                               "AITDT_RV_LIB) VALUES ('01', 'MATRIZ  ', ?, ?, '01')",
                           rows);
    // Stock parameters that pass the editors' checks, as the other demo records do.
    DemoStatement parameters(db, "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, "
                                 "APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO, APEST_PONTO_RESSUP, APEST_LT_ECONOMICO, "
                                 "APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, APEST_CICLO_FAB, "
                                 "APEST_ANTECIPACAO, APEST_PER_PEDIDOS, APEST_PLANEJADOR, APEST_TEMPO_LT_ECO, "
                                 "APEST_TIPO_APLC) SELECT '01', 'MATRIZ  ', ?, 15, 60, 25, 10, 20, 10, '0010', "
                                 "printf('%04d', ?), '0002', '6', (SELECT APEST_PLANEJADOR FROM ADMAPEST WHERE "
                                 "APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ' ORDER BY APEST_COD_ITEM LIMIT 1), "
                                 "'N', 'S'",
                             rows);
    DemoStatement revision(db, "INSERT INTO ENGAIREV (AIREV_COD_ITEM, AIREV_REV_ITEM, AIREV_DATA_EFE) "
                               "VALUES (?, '01', '20240102')",
                           rows);
    for (const DemoItem& i : items) {
        const QString code = Pad(S(i.code), 16);
        item.run({code, S(i.description), S(i.unit), i.inactive ? S("S") : S("N")});
        unitItem.run({code, S(i.procedence)});
        parameters.run({code, double(i.cycle)});
        revision.run({code});
    }

    DemoStatement line(db, "INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                           "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_OPERACAO, AESTE_NRO_PECAS) "
                           "VALUES (?, '01', ?, '01', ?, ?, ?, ?)",
                       rows);
    const auto add = [&](const char* product, const char* component, const char* sequence, double usage,
                         const char* operation, double pieces) {
        line.run({Pad(S(product), 16), Pad(S(component), 16), S(sequence), usage, S(operation), pieces});
    };
    add("BOMBA-CENT-100", "MOTOR-SUB-110", "0010", 1, "030", 1);
    add("BOMBA-CENT-100", "CARCACA-130", "0020", 1, "010", 1);
    add("BOMBA-CENT-100", "KIT-VEDACAO-140", "0030", 1, "020", 1);
    add("BOMBA-CENT-100", "PARAF-M8", "0040", 4, "030", 4);
    add("BOMBA-CENT-100", "ETIQUETA-170", "0050", 1, "030", 1);
    add("MOTOR-SUB-110", "EIXO-USIN-150", "0010", 1, "010", 1);
    add("MOTOR-SUB-110", "BOBINA-120", "0020", 1, "010", 1);
    add("MOTOR-SUB-110", "ROLAM-6204", "0030", 2, "020", 2);
    add("CARCACA-130", "EIXO-USIN-150", "0010", 1, "010", 1);
    add("CARCACA-130", "PARAF-M8", "0020", 8, "010", 8);
    add("KIT-VEDACAO-140", "ANEL-USIN-160", "0010", 2, "010", 2);
    add("KIT-VEDACAO-140", "JUNTA-BORR", "0020", 2, "010", 2);
    add("KIT-VEDACAO-140", "JUNTA-OBSOLETA", "0030", 1, "010", 1);
    add("BOBINA-120", "FIO-COBRE", "0010", 1.25, "010", 0);
    add("EIXO-USIN-150", "BARRA-ACO-1045", "0010", 0.35, "010", 0);
    add("ANEL-USIN-160", "BARRA-ACO-1045", "0010", 0.05, "010", 0);

    // Routings of three operations for every made item but the housing.
    DemoStatement routingOf(db, "INSERT INTO ENGAIREF (AIREF_COD_ITEM, AIREF_REV_ITEM, AIREF_REV_FO) VALUES (?, '01', "
                                "'01')",
                            rows);
    DemoStatement routingRevision(db, "INSERT INTO ENGAFORV (AFORV_PRODUTO, AFORV_RV, AFORV_RV_FO, AFORV_MATR_CAD, "
                                      "AFORV_MATR_EFE) VALUES (?, '01', '01', 'PLANEJADOR     ', 'ADMIN          ')",
                                  rows);
    DemoStatement operation(db, "INSERT INTO ENGAFOSC (AFOSC_COD_ITEM, AFOSC_REV_ITEM, AFOSC_REV_FO, AFOSC_PRIO_SCT, "
                                "AFOSC_OPERACAO, AFOSC_SUBCENTRO, AFOSC_QUALIFICACAO, AFOSC_PREPARACAO, "
                                "AFOSC_EXECUCAO, AFOSC_LT_PRODUCAO, AFOSC_QUANTIDADE, AFOSC_PERC, AFOSC_NRO_OPERADOR) "
                                "VALUES (?, '01', '01', '00', ?, ?, 'OP1 ', ?, ?, 10, 1, 100, 1)",
                            rows);
    DemoStatement material(db, "INSERT INTO ENGAFOMA (AFOMA_COD_ITEM, AFOMA_REV_ITEM, AFOMA_REV_FO, AFOMA_PRIO_SCT, "
                               "AFOMA_OPERACAO, AFOMA_COD_MATERIAL, AFOMA_REV_MATERIAL, AFOMA_UNICO, AFOMA_QTD_USADA, "
                               "AFOMA_UN_PROJETO, AFOMA_FASE, AFOMA_RECURSO, AFOMA_QTD_CONJUNTO) "
                               "VALUES (?, '01', '01', '00', '010', ?, '01', 'N', 1, 'PC ', '001', 'BANC01  ', 1)",
                           rows);
    DemoStatement precedence(db, "INSERT INTO ENGAFOOP (AFOOP_COD_ITEM, AFOOP_REV_ITEM, AFOOP_REV_FO, AFOOP_PRIO_SCT, "
                                 "AFOOP_OPERACAO, AFOOP_OPER_PRE) VALUES (?, '01', '01', '00', ?, ?)",
                             rows);
    DemoStatement document(db, "INSERT INTO ENGAFODT (AFODT_COD_ITEM, AFODT_REV_ITEM, AFODT_REV_FO, AFODT_PRIO_SCT, "
                               "AFODT_OPERACAO, AFODT_FASE, AFODT_LINHA, AFODT_DESCRICAO, AFODT_DOCUMENTO) "
                               "VALUES (?, '01', '01', '00', '010', '001', '001', 'Desenho de fabricação', ?)",
                           rows);
    DemoStatement note(db, "INSERT INTO ENGAMAOB (AMAOB_COD_ITEM, AMAOB_REV_ITEM, AMAOB_REV_FO, AMAOB_PRIORIDADE_S, "
                           "AMAOB_OPERACAO, AMAOB_COD_MATERIAL, AMAOB_REV_MATERIAL, AMAOB_LINHA, AMAOB_DESCRICAO) "
                           "VALUES (?, '01', '01', '00', '010', ?, '01', '001', 'Conferir o lote do material')",
                       rows);
    DemoStatement requirement(db, "INSERT INTO ENGAITRQ (AITRQ_COD_ITEM, AITRQ_REV_ITEM, AITRQ_REQUISITOS) "
                                  "VALUES (?, '01', ?)",
                              rows);
    const char* subcentres[] = {"CORTE   ", "USINAGEM", "MONTAGEM"};
    for (const char* routed : {"BOMBA-CENT-100", "MOTOR-SUB-110", "BOBINA-120", "EIXO-USIN-150", "ANEL-USIN-160"}) {
        const QString code = Pad(S(routed), 16);
        routingOf.run({code});
        routingRevision.run({code});
        for (int op = 0; op < 3; ++op)
            operation.run({code, QStringLiteral("%1").arg((op + 1) * 10, 3, 10, QLatin1Char('0')), S(subcentres[op]),
                           0.25 * (op + 1), 0.5 + op});
        material.run({code, Pad(S(std::string(routed) == "BOMBA-CENT-100" ? "PARAF-M8" : "BARRA-ACO-1045"), 16)});
        precedence.run({code, S("020"), S("010")});
        precedence.run({code, S("030"), S("020")});
        document.run({code, QStringLiteral("DES-") + S(routed).left(8)});
        note.run({code, Pad(S("BARRA-ACO-1045"), 16)});
        requirement.run({code, S("INSP-100%")});
    }
}

}  // namespace

long long FillPlanningDemoData(sqlite3* db, const QDate& today)
{
    long long rows = 0;
    // Quality control is on in the ERP (character 19 of the system parameters); the
    // head office numbers the lots of its production orders by month, the branch
    // gives its orders no lot.
    DemoStatement(db,
                  "UPDATE GRLATABS_DADOS SET ATABS_DESC_ABREV = substr(ATABS_DESC_ABREV || '                   ', 1, "
                  "18) || 'S' WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = 'PARAM-SIS'",
                  rows)
        .run({});
    DemoStatement quality(db, "INSERT INTO GRLAPCGQ (EMPRESA, UNIDADE, FLAG_GERA_LOTE_OP, LOTE_UNICO_EXPL, "
                              "MASCARA_LOTE_OP) VALUES ('01', ?, ?, 'N', ?)",
                          rows);
    quality.run({S("MATRIZ  "), S("S"), Pad(S("MMMAA-NNNN"), 15)});
    quality.run({S("FILIAL  "), S("N"), Pad(S("MMMAA-NNNN"), 15)});

    // The order sequence lags behind orders created elsewhere; the requisition
    // sequence runs ahead of the requisitions.
    DemoStatement(db,
                  "INSERT INTO GRLASEQS (ASEQS_EMPRESA, ASEQS_UNIDADE, ASEQS_CODIGO, ASEQS_SEQUENCIAL) "
                  "SELECT '01', 'MATRIZ  ', 'OPS', MAX(COALESCE(MAX(CAST(AOPSF_NUM_OP AS INTEGER)), 0) - 5, 0) "
                  "FROM CPRAOPSF WHERE AOPSF_EMPRESA = '01' AND AOPSF_UNIDADE = 'MATRIZ'",
                  rows)
        .run({});
    DemoStatement(db,
                  "INSERT INTO GRLASEQS (ASEQS_EMPRESA, ASEQS_UNIDADE, ASEQS_CODIGO, ASEQS_SEQUENCIAL) "
                  "SELECT '01', 'MATRIZ  ', 'RCS', COALESCE(MAX(CAST(ARCCD_RC AS INTEGER)), 0) + 10 "
                  "FROM SUPARCCD WHERE ARCCD_EMPRESA = '01' AND ARCCD_UNIDADE = 'MATRIZ'",
                  rows)
        .run({});

    // Lots of the last three months for the first made items, numbered per item, and a
    // receiving lot of another kind beside them.
    DemoStatement lot(db, "INSERT INTO CGQAMDLC (AMDLC_EMPRESA, AMDLC_UNIDADE, AMDLC_COD_ITEM, AMDLC_NS_MP, "
                          "AMDLC_NUM_OP, AMDLC_MATR_CAD, AMDLC_DATA_CAD) VALUES ('01', 'MATRIZ  ', ?, ?, ?, ?, ?)",
                      rows);
    DemoStatement otherLot(db, "INSERT INTO CGQALOTE (EMPRESA, UNIDADE, CODIGO_ITEM, LOTE_ITEM, TIPO_LOTE_ITEM) "
                               "VALUES ('01', 'MATRIZ  ', ?, ?, 'R')",
                           rows);
    int order = 900000;
    const std::vector<QString> items = MadeItems(db, 6);
    for (size_t i = 0; i < items.size(); ++i) {
        int number = int(i) * 7;
        for (int back = 3; back >= 1; --back) {
            const QDate month = today.addMonths(-back);
            for (int k = 0; k < 2; ++k) {
                ++number;
                const QString text = S(kMonths[month.month() - 1]) + month.toString(QStringLiteral("yy")) +
                                     QStringLiteral("-") + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
                lot.run({items[i], Pad(text, 15), QStringLiteral("%1").arg(++order, 10, 10, QLatin1Char('0')),
                         Pad(S("ERP"), 15), Day(QDate(month.year(), month.month(), 5))});
            }
        }
        otherLot.run({items[i], Pad(QStringLiteral("RC%1").arg(int(i) + 1, 4, 10, QLatin1Char('0')), 15)});
    }
    ProductionStructure(db, rows);
    return rows;
}
