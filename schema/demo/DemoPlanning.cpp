/*
 * Fills an SQLite database with demo data for production planning: system settings, number
 * sequences, lots, a pump with its structure and routings, items with deliberate gaps, and
 * production orders in many states. FillPlanningDemoData is the entry point; it runs its own
 * statements first and then the inserting helpers, passing one row count through all of them. The
 * steps build on each other: sequences and lots are derived from what the database already holds,
 * and later helpers refer to items, stock parameters and orders inserted by earlier ones. Order
 * dates are offsets from the given day, so past orders stay past whenever the data is made.
 */
#include "schema/demo/DemoPlanning.h"

#include "schema/demo/DemoRows.h"

#include <sqlite3.h>

#include <vector>

namespace {

// Indexed by QDate::month() - 1, so the twelve entries must stay in calendar order. A fixed table
// keeps the lot texts in Portuguese whatever the locale: a March 2024 lot starts with MAR24.
const char* const kMonths[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET", "OUT", "NOV", "DEZ"};

// The items of the unit made in the plant, first ones first.
std::vector<QString> MadeItems(sqlite3* db, int count)
{
    std::vector<QString> items;
    // Starts as null so that a failed prepare ends quietly: stepping a null statement returns
    // SQLITE_MISUSE, which stops the loop before any row, and finalizing null does nothing. The
    // caller then gets an empty list.
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT AITDT_COD_ITEM FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ' "
                       "AND AITDT_PROCEDENCIA = 'F' ORDER BY AITDT_COD_ITEM LIMIT ?",
                       -1, &st, nullptr);
    // The count is an upper bound, so a unit with fewer made items gives a shorter list and
    // callers must go by its size. SQLite reads a negative LIMIT as no limit at all.
    sqlite3_bind_int(st, 1, count);
    // The pointer from sqlite3_column_text holds only until the next step or the finalize, so each
    // code is copied into a QString before the loop goes on.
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
    // Adds the procedence X that the sealing kit carries below. The other codes used by the items,
    // F, P and C, are not inserted here.
    DemoStatement(db, "INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_GERA_ALO, APROC_TIPO) "
                      "VALUES ('X', 'Conjunto fantasma (passagem)', 'S', 'X')",
                  rows)
        .run({});
    // Has to run before the items are inserted, because an inactive item looks up its document
    // status in the rows copied here. The CASE turns everything but 'S', a null included, into
    // 'N'.
    DemoStatement(db, "INSERT INTO GRLASTDC (ASTDC_CODIGO, ASTDC_DESCRICAO, ASTDC_INATIVO) "
                      "SELECT ASTEM_CODIGO, ASTEM_DESCRICAO, CASE WHEN ASTEM_INATIVO = 'S' THEN 'S' ELSE 'N' END "
                      "FROM GRLASTEM",
                  rows)
        .run({});
    // One row feeds four inserts: the item, its unit data, its stock parameters and its revision.
    // The cycle goes into the stock parameters, and the inactive flag only decides the document
    // status.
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
    // The fourth placeholder is the inactive flag. With 'S' the status becomes the lowest inactive
    // code of GRLASTDC; with 'N' the CASE has no branch and yields null, so COALESCE falls back to
    // 'AT'. It falls back the same way when no inactive status exists, and the item would then
    // look active.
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
        // Item codes are stored 16 characters wide, blanks included. Each later reference to an
        // item pads its code the same way, or spells out the blanks in the SQL, so that keys
        // compare equal.
        const QString code = Pad(S(i.code), 16);
        item.run({code, S(i.description), S(i.unit), i.inactive ? S("S") : S("N")});
        unitItem.run({code, S(i.procedence)});
        // The cycle is bound as a double, and printf's %04d makes it a whole number again: 5
        // becomes '0005'. The planner is taken from the first item of the unit that has
        // parameters. A row inserted here may become that first one, but it carries the same
        // planner, so all the items agree; with no such row the planner is null.
        parameters.run({code, double(i.cycle)});
        revision.run({code});
    }

    DemoStatement line(db, "INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                           "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_OPERACAO, AESTE_NRO_PECAS) "
                           "VALUES (?, '01', ?, '01', ?, ?, ?, ?)",
                       rows);
    // Binds one component line: product, component, sequence, usage, operation and pieces, both
    // items at revision 01. The sequence has to differ within a product, which is why it counts in
    // steps of ten from 0010 for each parent.
    const auto add = [&](const char* product, const char* component, const char* sequence, double usage,
                         const char* operation, double pieces) {
        line.run({Pad(S(product), 16), Pad(S(component), 16), S(sequence), usage, S(operation), pieces});
    };
    // The usages multiply down the levels, and the orders in ProductionOrders are sized to match.
    // Twenty pumps need 20 motors and 20 housings, each with one shaft, so 40 shafts; each pump
    // also takes one kit with two rings, so 40 rings. For the second run of 8 pumps that makes 16
    // shafts.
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
    // The kit is a level of its own in the structure, yet no order is made for it in this data:
    // its rings are ordered directly, and the pump reaches them only through these lines.
    add("KIT-VEDACAO-140", "ANEL-USIN-160", "0010", 2, "010", 2);
    add("KIT-VEDACAO-140", "JUNTA-BORR", "0020", 2, "010", 2);
    add("KIT-VEDACAO-140", "JUNTA-OBSOLETA", "0030", 1, "010", 1);
    // Wire and bar are measured in KG, so the usage is a fraction and the number of pieces is 0.
    // For the lines counted in pieces, usage and pieces are equal.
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
    // Takes five values: item, operation, subcentre, preparation and execution. Revision, routing
    // revision and priority are fixed at 01, 01 and 00, and the material, precedence, document and
    // note rows repeat them so that they belong to the same routing.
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
    // The routed items are listed by hand, not read from the procedence, so a new made item gets
    // no routing until its code is added here.
    for (const char* routed : {"BOMBA-CENT-100", "MOTOR-SUB-110", "BOBINA-120", "EIXO-USIN-150", "ANEL-USIN-160"}) {
        const QString code = Pad(S(routed), 16);
        routingOf.run({code});
        routingRevision.run({code});
        // The operations come out as 010 in CORTE with 0.25 and 0.5, 020 in USINAGEM with 0.5 and
        // 1.5, and 030 in MONTAGEM with 0.75 and 2.5. The pump's structure lines name these same
        // three operations, so the loop count and the number of subcentres have to move together.
        for (int op = 0; op < 3; ++op)
            operation.run({code, QStringLiteral("%1").arg((op + 1) * 10, 3, 10, QLatin1Char('0')), S(subcentres[op]),
                           0.25 * (op + 1), 0.5 + op});
        // The std::string makes this a comparison of text; two const char pointers compared with
        // == would only compare addresses.
        material.run({code, Pad(S(std::string(routed) == "BOMBA-CENT-100" ? "PARAF-M8" : "BARRA-ACO-1045"), 16)});
        // Chains the operations as 010, 020, 030. The first one has no row because nothing comes
        // before it.
        precedence.run({code, S("020"), S("010")});
        precedence.run({code, S("030"), S("020")});
        // Only the first eight characters of the code are kept: BOMBA-CENT-100 gives DES-BOMBA-CE.
        document.run({code, QStringLiteral("DES-") + S(routed).left(8)});
        note.run({code, Pad(S("BARRA-ACO-1045"), 16)});
        requirement.run({code, S("INSP-100%")});
    }
}


// Items the generation screen refuses, one for each line of its box besides the
// bought and pass-through items of the pump: a revision never made effective, a made
// item without a structure, one without stock parameters and one without cost data.
// The pump's made items get their cost rows here when the inventory leaves them none.
void GenerationCheckItems(sqlite3* db, long long& rows)
{
    DemoStatement item(db, "INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_STS_DOCUM) "
                           "VALUES (?, ?, 'PC ', 'AT')",
                       rows);
    DemoStatement unitItem(db, "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA, "
                               "AITDT_RV_LIB, AITDT_COMPRADOR) VALUES ('01', 'MATRIZ  ', ?, 'F', '01', '09')",
                           rows);
    // Parameters that pass the editors' checks, as the pump's do.
    DemoStatement parameters(db, "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, "
                                 "APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO, APEST_PONTO_RESSUP, APEST_LT_ECONOMICO, "
                                 "APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, APEST_CICLO_FAB, "
                                 "APEST_ANTECIPACAO, APEST_PER_PEDIDOS, APEST_PLANEJADOR, APEST_TEMPO_LT_ECO, "
                                 "APEST_TIPO_APLC) SELECT '01', 'MATRIZ  ', ?, 15, 60, 25, 10, 20, 10, '0010', "
                                 "'0002', '0002', '6', (SELECT APEST_PLANEJADOR FROM ADMAPEST WHERE "
                                 "APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ' ORDER BY APEST_COD_ITEM LIMIT 1), "
                                 "'N', 'S'",
                             rows);
    DemoStatement revision(db, "INSERT INTO ENGAIREV (AIREV_COD_ITEM, AIREV_REV_ITEM, AIREV_DATA_EFE) VALUES (?, '01', ?)",
                           rows);
    DemoStatement line(db, "INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, AESTE_REV_COMP, "
                           "AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_OPERACAO) VALUES (?, '01', ?, '01', '0010', 2, '010')",
                       rows);
    // Each flag says whether that part of the item is written properly. One false flag gives an
    // item exactly one gap among the three, so that a refusal can be traced to a single cause.
    struct Refused {
        const char* code;
        const char* description;
        bool effective, structure, parameters;
    };
    // TAMPA-220 has all flags set, because its gap lies elsewhere: the cost insert at the end
    // leaves it out by its padded code. Renaming it here means changing that literal too.
    const Refused refused[] = {
        {"REDUTOR-190", "REDUTOR (REVISAO EM APROVACAO)", false, true, true},
        {"POLIA-200", "POLIA SEM ESTRUTURA CADASTRADA", true, false, true},
        {"SUPORTE-210", "SUPORTE SEM PARAMETROS DE ESTOQUE", true, true, false},
        {"TAMPA-220", "TAMPA SEM INFORMACOES DE CUSTO", true, true, true},
    };
    for (const Refused& r : refused) {
        const QString code = Pad(S(r.code), 16);
        item.run({code, S(r.description)});
        unitItem.run({code});
        // The revision row is written in either case; eight zeros in the date stand for a revision
        // that is not effective yet. The item thus differs from one that has no revision at all.
        revision.run({code, r.effective ? S("20240301") : S("00000000")});
        // The component is the pump's screw, so ProductionStructure has to run first for the line
        // to point at an existing item.
        if (r.structure)
            line.run({code, Pad(S("PARAF-M8"), 16)});
        if (r.parameters)
            parameters.run({code});
    }
    // Cost rows of the unit for every planning item but the one without, where the
    // inventory's own rows (every tenth item of the unit) will not give one.
    DemoStatement(db,
                  "INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, ADCIT_DESTINO) "
                  "SELECT '01', 'MATRIZ  ', AITDT_COD_ITEM, 'IN' FROM (SELECT AITDT_COD_ITEM, ROW_NUMBER() OVER "
                  "(ORDER BY rowid) AS n FROM ENGAITDT WHERE AITDT_EMPRESA = '01' AND AITDT_UNIDADE = 'MATRIZ  ') "
                  "WHERE n % 10 <> 1 AND AITDT_COD_ITEM IN (SELECT AITDT_COD_ITEM FROM ENGAITDT WHERE AITDT_EMPRESA = "
                  "'01' AND AITDT_UNIDADE = 'MATRIZ  ' AND AITDT_RV_LIB = '01') AND AITDT_COD_ITEM <> 'TAMPA-220       ' "
                  "AND AITDT_COD_ITEM NOT IN (SELECT ADCIT_COD_ITEM FROM CSTADCIT WHERE ADCIT_EMPRESA = '01' AND "
                  "ADCIT_UNIDADE = 'MATRIZ  ')",
                  rows)
        .run({});
}

// Orders of the pump in every state the production-order screen tells apart, a run
// of the pump with its component orders (one without a start date, one closed), and
// planning events that tie the motor's and the ring's orders to the pump's.
void ProductionOrders(sqlite3* db, const QDate& today, long long& rows)
{
    // The pump's padded code serves as the product of both runs, the item of the top event and the
    // key of the projected stock.
    const QString pump = Pad(S("BOMBA-CENT-100"), 16);
    // The values are bound by position: number, item, start, need, quantity, closed, finished,
    // effective, times printed and issue date. Changing the column list means changing the run
    // call in the loop below in step with it.
    DemoStatement order(db, "INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, "
                            "AOPSF_APLICACAO, AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, "
                            "AOPSF_REVISAO, AOPSF_DATA_ENC, AOPSF_DATA_TER, AOPSF_DATA_EFET, AOPSF_NRO_IMPRESSAO, "
                            "AOPSF_DATA_EMISSAO, AOPSF_MATR_EMISSAO, AOPSF_TIPO_OP) VALUES ('01', 'MATRIZ  ', ?, ?, "
                            "'PROD-SERIE     ', ?, '0800000000', ?, ?, '01', ?, ?, ?, ?, ?, 'PLANEJADOR     ', 'P')",
                        rows);
    // Dates are stored as text, and eight zeros mean that there is none.
    const QString none = S("00000000");
    const auto day = [&](int offset) { return Day(today.addDays(offset)); };
    // Two markers for a missing date are in use. A start of 0 means today, so a missing start
    // needs the out-of-range 9999; for closed, finished and effective 0 already means none, so
    // those cannot be set to today itself.
    struct Order {
        int number;
        const char* item;
        int start;  // days from today; 9999 for no date
        double quantity;
        int closed, finished, effective;  // days from today; 0 for none
        const char* printed;
    };
    // The table cannot show every state. Orders 700012, 700013 and 700014 carry the same marks
    // here as the plain 700018, and get their difference only from the inserts at the end of this
    // function. The numbers are repeated there and in the run lists as literals, so renumbering
    // has to cover them all.
    const Order orders[] = {
        // The run of the pump: the pump, the motor, the housing, the shaft without a
        // start date and a closed coil.
        {700001, "BOMBA-CENT-100", 21, 20, 0, 0, 0, "00"},
        {700002, "MOTOR-SUB-110", 16, 20, 0, 0, 0, "00"},
        {700003, "CARCACA-130", 15, 20, 0, 0, 0, "00"},
        {700004, "EIXO-USIN-150", 9999, 40, 0, 0, 0, "00"},
        {700005, "BOBINA-120", 12, 20, -2, 0, 0, "00"},
        {700006, "ANEL-USIN-160", 14, 40, 0, 0, 0, "00"},
        // The pump's other orders: closed, finished, booked in company 02, in cost
        // calculation, with a transfer, printed, effective, printed and effective, plain.
        {700010, "BOMBA-CENT-100", -20, 5, -3, 0, 0, "00"},
        {700011, "BOMBA-CENT-100", -15, 5, 0, -4, 0, "00"},
        {700012, "BOMBA-CENT-100", 3, 10, 0, 0, 0, "00"},
        {700013, "BOMBA-CENT-100", 4, 10, 0, 0, 0, "00"},
        {700014, "BOMBA-CENT-100", 5, 10, 0, 0, 0, "00"},
        {700015, "BOMBA-CENT-100", 7, 12.5, 0, 0, 0, "01"},
        {700016, "BOMBA-CENT-100", 8, 1250, 0, 0, -1, "00"},
        {700017, "BOMBA-CENT-100", 9, 30, 0, 0, -1, "02"},
        {700018, "BOMBA-CENT-100", 30, 10, 0, 0, 0, "00"},
        // A second run of the pump, to be deleted whole or in part.
        {700020, "BOMBA-CENT-100", 35, 8, 0, 0, 0, "00"},
        {700021, "MOTOR-SUB-110", 30, 8, 0, 0, 0, "00"},
        {700022, "CARCACA-130", 29, 8, 0, 0, 0, "00"},
        {700023, "EIXO-USIN-150", 27, 16, 0, 0, 0, "00"},
    };
    DemoStatement operation(db, "INSERT INTO CPRAOPFO (AOPFO_EMPRESA, AOPFO_UNIDADE, AOPFO_NUM_OP, AOPFO_OPERACAO, "
                                "AOPFO_PRIO_SCT, AOPFO_DATA_INI) VALUES ('01', 'MATRIZ  ', ?, ?, '00', ?)",
                            rows);
    DemoStatement limit(db, "INSERT INTO INFOOPFO (CODIGOEMP, CODIGOUNIDADE, OP, OPERACAO, PRIORIDADE, DATALIMITE, "
                            "HORALIMITE) VALUES ('01', 'MATRIZ  ', ?, ?, '00', ?, '1700000000')",
                        rows);
    for (const Order& o : orders) {
        // Order numbers are ten digits filled with zeros, so 700001 becomes 0000700001, the form
        // the SQL literals below use as well.
        const QString number = QStringLiteral("%1").arg(o.number, 10, 10, QLatin1Char('0'));
        const QString start = o.start == 9999 ? none : day(o.start);
        // The need date is four days after the start. The pump's 21 gives 25, the motor's 16 gives
        // 20 and the ring's 14 gives 18, which are the dates of the planning events below. Without
        // a start there is no need date either, since 9999 must never reach the date sum.
        order.run({number, Pad(S(o.item), 16), start, o.start == 9999 ? none : day(o.start + 4), o.quantity,
                   o.closed ? day(o.closed) : none, o.finished ? day(o.finished) : none,
                   o.effective ? day(o.effective) : none, S(o.printed), day(-30)});
        // Every order gets these two operations whatever the item's routing says, the housing
        // included, which has no routing. Both start with the order.
        for (const char* op : {"010", "020"}) {
            operation.run({number, S(op), start});
            // The second operation has no limit of its own.
            limit.run({number, S(op), S(op) == u"010" ? start : none});
        }
    }
    // The originating order is fixed in the SQL as the pump's 700001, so this statement serves the
    // first run only; the second run has its own.
    DemoStatement run(db, "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, OPORIGEM, OP, "
                          "STATUS, DATAATUAL, CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', ?, ?, '01', '0000700001', ?, "
                          "?, ?, 'PLANEJADOR     ')",
                      rows);
    // The ring's order 700006 is left out although it belongs to the pump's needs. Only its
    // planning event ties it to the pump, so the run and the event tree give different sets of
    // orders.
    const std::pair<int, const char*> members[] = {{700001, "BOMBA-CENT-100"}, {700002, "MOTOR-SUB-110"},
                                                   {700003, "CARCACA-130"},    {700004, "EIXO-USIN-150"},
                                                   {700005, "BOBINA-120"}};
    // Status 1 marks the order that the run was made for and 2 its components. The closed coil
    // order is still listed as a member.
    for (const auto& [number, item] : members)
        run.run({pump, Pad(S(item), 16), QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')),
                 number == 700001 ? S("1") : S("2"), day(-30)});
    DemoStatement secondRun(db, "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, "
                                "OPORIGEM, OP, STATUS, DATAATUAL, CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', ?, ?, '01', "
                                "'0000700020', ?, ?, ?, 'PLANEJADOR     ')",
                            rows);
    const std::pair<int, const char*> secondMembers[] = {{700020, "BOMBA-CENT-100"}, {700021, "MOTOR-SUB-110"},
                                                         {700022, "CARCACA-130"},    {700023, "EIXO-USIN-150"}};
    for (const auto& [number, item] : secondMembers)
        secondRun.run({pump, Pad(S(item), 16), QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')),
                       number == 700020 ? S("1") : S("2"), day(-2)});

    DemoStatement event(db, "INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_P_SUPERIOR, "
                            "AEVEN_COD_ITEM, AEVEN_TIPO_EVENTO, AEVEN_DATA, AEVEN_QUANTIDADE) VALUES ('01', 'MATRIZ  ', "
                            "?, ?, ?, 'F', ?, ?)",
                        rows);
    DemoStatement link(db, "INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, "
                           "AEVOR_NUM_EVENTO) VALUES ('01', 'MATRIZ  ', 'OP', ?, ?)",
                       rows);
    // The top event has ten blanks as its superior, the width of an event number. The motor's and
    // the ring's events name 0000000101 there, which hangs them under the pump. Quantities and
    // dates repeat those of the linked orders.
    event.run({S("0000000101"), Pad(QString(), 10), pump, day(25), 20.0});
    event.run({S("0000000102"), S("0000000101"), Pad(S("MOTOR-SUB-110"), 16), day(20), 20.0});
    event.run({S("0000000103"), S("0000000101"), Pad(S("ANEL-USIN-160"), 16), day(18), 40.0});
    // An event holds no order number of its own, so these rows are the only way from an event to
    // its order and back.
    link.run({S("0000700001"), S("0000000101")});
    link.run({S("0000700002"), S("0000000102")});
    link.run({S("0000700006"), S("0000000103")});

    // The rows a deletion takes with it, for the second run and the order made outside
    // any run; the first order of the second run is also named by a service call in
    // each company and by a time card.
    for (int number : {700018, 700020, 700021, 700022, 700023}) {
        // Bound once for each statement below. Those that need the number twice write ?1, so that
        // both places take the same value.
        const QString o = QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0'));
        // Each statement runs for each order of the loop, so all five orders get a full set. The
        // card number drops the first four zeros, K700020 for order 0000700020; the event number
        // drops one, E000700020, which keeps it at ten characters and apart from the events above.
        // The last statement reads the item from CPRAOPSF and inserts nothing if the order is not
        // there yet, so the orders have to be written first.
        const char* const perOrder[] = {
            "INSERT INTO CPRAOPMA (AOPMA_EMPRESA, AOPMA_UNIDADE, AOPMA_NUM_OP, AOPMA_OPERACAO, AOPMA_PRIO_SCT, "
                "AOPMA_COD_MATERIAL, AOPMA_QTD_USADA) VALUES ('01', 'MATRIZ  ', ?, '010', '00', 'PARAF-M8        ', 4)",
            "INSERT INTO CPRAOPMO (AOPMO_EMPRESA, AOPMO_UNIDADE, AOPMO_NUM_OP, AOPMO_OPERACAO, AOPMO_PRIO_SCT, "
                "AOPMO_COD_MATERIAL, AOPMO_LINHA, AOPMO_DESCRICAO) VALUES ('01', 'MATRIZ  ', ?, '010', '00', "
                "'PARAF-M8        ', '001', 'Conferir o torque')",
            "INSERT INTO CPRAOPDT (AOPDT_EMPRESA, AOPDT_UNIDADE, AOPDT_NUM_OP, AOPDT_OPERACAO, AOPDT_PRIO_SCT, "
                "AOPDT_DOCUMENTO) VALUES ('01', 'MATRIZ  ', ?, '010', '00', 'DES-BOMBA')",
            "INSERT INTO CPRAOPOP (AOPOP_EMPRESA, AOPOP_UNIDADE, AOPOP_NUM_OP, AOPOP_OPERACAO, AOPOP_PRIO_SCT, "
                "AOPOP_OPER_PRECEDE) VALUES ('01', 'MATRIZ  ', ?, '020', '00', '010')",
            "INSERT INTO CPRAOPRQ (AOPRQ_EMPRESA, AOPRQ_UNIDADE, AOPRQ_NUM_OP, AOPRQ_REQUISITOS) VALUES ('01', "
                "'MATRIZ  ', ?, 'INSP-100%')",
            "INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM, "
                "AALOC_REVISAO, AALOC_QTD_REQ) VALUES ('01', 'MATRIZ  ', ?, '001', 'PARAF-M8        ', '01', 32)",
            "INSERT INTO CPRAOPDP (AOPDP_EMPRESA, AOPDP_UNIDADE, AOPDP_NUM_OP, AOPDP_PARCELA, AOPDP_QUANTIDADE) "
                "VALUES ('01', 'MATRIZ  ', ?, '01', 8)",
            "INSERT INTO CPRAOPOB (AOPOB_EMPRESA, AOPOB_UNIDADE, AOPOB_NUM_OP, AOPOB_LINHA, AOPOB_DESCRICAO) "
                "VALUES ('01', 'MATRIZ  ', ?, '001', 'Prioridade do cliente')",
            "INSERT INTO CPRAOPAN (EMPRESA, UNIDADE, NUMERO_OP, ANALISE, RESULTADO) VALUES ('01', 'MATRIZ  ', ?, "
                "'DIM', 'Aprovado')",
            "INSERT INTO CPRAOPST (AOPST_EMPRESA, AOPST_UNIDADE, AOPST_NUM_OP, AOPST_STATUS) VALUES ('01', "
                "'MATRIZ  ', ?, 'LB')",
            "INSERT INTO CPRAOPDS (AOPDS_EMPRESA, AOPDS_UNIDADE, AOPDS_NUM_OP, AOPDS_LOCAL, AOPDS_QUANTIDADE) "
                "VALUES ('01', 'MATRIZ  ', ?, 'EXPEDICAO', 8)",
            "INSERT INTO ADMACARD (ACARD_EMPRESA, ACARD_UNIDADE, ACARD_CARTAO, ACARD_MATRICULA, ACARD_NUM_OP) "
                "VALUES ('01', 'MATRIZ  ', 'K' || substr(?1, 5), 'OPERADOR       ', ?1)",
            "INSERT INTO PLNAEVOR (AEVOR_EMPRESA, AEVOR_UNIDADE, AEVOR_TIPO_ORDEM, AEVOR_ORDEM_N, AEVOR_NUM_EVENTO) "
                "VALUES ('01', 'MATRIZ  ', 'OP', ?1, 'E' || substr(?1, 2))",
            "INSERT INTO PLNAEVEN (AEVEN_EMPRESA, AEVEN_UNIDADE, AEVEN_NUM_EVENTO, AEVEN_P_SUPERIOR, "
                "AEVEN_COD_ITEM, AEVEN_TIPO_EVENTO) SELECT '01', 'MATRIZ  ', 'E' || substr(?1, 2), '          ', "
                "AOPSF_COD_ITEM, 'F' FROM CPRAOPSF WHERE AOPSF_EMPRESA = '01' AND AOPSF_UNIDADE = 'MATRIZ' AND "
                "AOPSF_NUM_OP = ?1",
        };
        for (const char* sql : perOrder)
            DemoStatement(db, sql, rows).run({o});
    }
    // Both calls name the same order number, but under companies 01 and 02, while the order itself
    // belongs to company 01.
    DemoStatement call(db, "INSERT INTO GATACHSO (EMPRESA, UNIDADE, CHAMADO, NUMERO_OP) VALUES (?, 'MATRIZ  ', ?, "
                           "'0000700020')",
                       rows);
    call.run({S("01"), S("CH00000411")});
    call.run({S("02"), S("CH00000097")});

    // The pump among the finished products of the projected-stock analysis, short of its
    // minimum until the run's order comes in, so that the planners reach its orders.
    DemoStatement(db, "UPDATE ENGAITCD SET AITCD_COMMC_CODE = 'PRODACAB  ' WHERE AITCD_COD_ITEM = ?", rows).run({pump});
    DemoStatement projected(db, "INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, "
                                "RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS) VALUES ('01', 'MATRIZ  ', ?, ?, "
                                "?, 0, 0, ?, 0, ?)",
                            rows);
    // The three rows follow from one another: 12 in stock less 8 sold leaves 4, and 4 plus the 20
    // produced gives 24. The pump's minimum is 15, so it is short on the first two dates and
    // recovers on day 25, the need date of order 700001 for 20 pumps.
    projected.run({pump, day(0), 12.0, 0.0, 0.0});
    projected.run({pump, day(7), 4.0, 0.0, 8.0});
    projected.run({pump, day(25), 24.0, 20.0, 0.0});

    // What keeps three of the pump's orders from being changed.
    DemoStatement(db, "INSERT INTO CPRAAPON (AAPON_EMPRESA, AAPON_UNIDADE, AAPON_NUM_OP, AAPON_OPERACAO, "
                      "AAPON_MATRICULA, AAPON_DATA, AAPON_HORAS) VALUES ('02', 'MATRIZ  ', '0000700012', '010', "
                      "'OPERADOR       ', ?, 3.5)",
                  rows)
        .run({day(-1)});
    DemoStatement(db, "INSERT INTO CSTACALO (ACALO_EMPRESA, ACALO_UNIDADE, ACALO_NUM_OP, ACALO_DATA, ACALO_CUSTO) "
                      "VALUES ('01', 'MATRIZ  ', '0000700013', ?, 1520.4)",
                  rows)
        .run({day(-1)});
    DemoStatement(db, "INSERT INTO CPRAOPTR (AOPTR_EMPRESA, AOPTR_UNIDADE, AOPTR_NUM_OP, AOPTR_COD_ITEM, "
                      "AOPTR_QUANTIDADE) VALUES ('01', 'MATRIZ  ', '0000700014', 'PARAF-M8        ', 40)",
                  rows)
        .run({});
}

// Orders whose start has passed, allocating the first part of the projected stock, for
// the start-date changes of its allocations: a motor listed on three allocation lines
// whose run also made a coil (listed too), a printed housing, an effective and unprinted
// shaft, a ring a week back, and a motor still to start. The ranges of the last days
// bring all but the printed one to today or later.
void PastStartOrders(sqlite3* db, const QDate& today, long long& rows)
{
    // The closing and finishing dates are not among these columns, so they keep whatever the table
    // gives by default.
    DemoStatement order(db, "INSERT INTO CPRAOPSF (AOPSF_EMPRESA, AOPSF_UNIDADE, AOPSF_NUM_OP, AOPSF_COD_ITEM, "
                            "AOPSF_APLICACAO, AOPSF_DATA_INI, AOPSF_HORA_INI, AOPSF_DATA_NEC, AOPSF_QTD_FABRICAR, "
                            "AOPSF_REVISAO, AOPSF_DATA_EFET, AOPSF_NRO_IMPRESSAO, AOPSF_DATA_EMISSAO, "
                            "AOPSF_MATR_EMISSAO, AOPSF_TIPO_OP) VALUES ('01', 'MATRIZ  ', ?, ?, 'PROD-SERIE     ', ?, "
                            "'0800000000', ?, ?, '01', ?, ?, ?, 'PLANEJADOR     ', 'P')",
                        rows);
    // The part: the first item of the unit's projected stock that has stock parameters.
    DemoStatement allocation(db, "INSERT INTO ADMAALOC (AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LISTA, "
                                 "AALOC_LINHA, AALOC_COMPL, AALOC_COD_ITEM, AALOC_REVISAO, AALOC_QTD_REQ, "
                                 "AALOC_QTD_ATENDIDA) SELECT '01', 'MATRIZ  ', ?, '1', ?, '00', "
                                 "substr(MIN(COD_ITEM) || '                ', 1, 16), '01', ?, ? "
                                 "FROM VIEWQXESTQVIRT, ADMAPEST WHERE CODIGOEMP = '01' AND CODIGOUNIDADE = 'MATRIZ  ' "
                                 "AND APEST_EMPRESA = '01' AND APEST_UNIDADE = 'MATRIZ  ' "
                                 "AND APEST_COD_ITEM = COD_ITEM HAVING COUNT(*) > 0",
                             rows);
    // Day 0 is today, so negative offsets lie in the past. Unlike in ProductionOrders there is no
    // marker for a missing start: every order here has one.
    const auto day = [&](int offset) { return Day(today.addDays(offset)); };
    const QString none = S("00000000");
    // The number of lines tells how many allocation rows the order gets, all for the same part.
    struct Order {
        int number;
        const char* item;
        int start;  // days from today
        int need;
        bool effective;
        const char* printed;
        int lines;
    };
    const Order orders[] = {
        {700030, "MOTOR-SUB-110", -9, -7, false, "00", 3}, {700031, "BOBINA-120", -6, -5, false, "00", 1},
        {700032, "CARCACA-130", -5, -4, false, "01", 1},   {700033, "EIXO-USIN-150", -2, -1, true, "00", 1},
        {700034, "ANEL-USIN-160", -7, -7, false, "00", 1}, {700035, "MOTOR-SUB-110", 6, 8, false, "00", 1},
    };
    for (const Order& o : orders) {
        const QString number = QStringLiteral("%1").arg(o.number, 10, 10, QLatin1Char('0'));
        // All orders are for ten pieces and were issued 20 days ago. An effective one became so
        // three days ago, for the shaft that is the day before its start.
        order.run({number, Pad(S(o.item), 16), day(o.start), day(o.need), 10.0, o.effective ? day(-3) : none,
                   S(o.printed), day(-20)});
        for (int line = 1; line <= o.lines; ++line)
            allocation.run({number, QStringLiteral("%1").arg(line, 3, 10, QLatin1Char('0')), 4.0 + line, 1.0});
    }
    DemoStatement run(db, "INSERT INTO GERAOPMPS (CODIGOEMP, CODIGOUNIDADE, PRODUTO, CODIGOITEM, REVISAO, OPORIGEM, OP, "
                          "STATUS, DATAATUAL, CODIGOMATRICULA) VALUES ('01', 'MATRIZ  ', 'MOTOR-SUB-110   ', ?, '01', "
                          "'0000700030', ?, ?, ?, 'PLANEJADOR     ')",
                      rows);
    // The motor's order is its own origin with status 1, and the coil follows with status 2. The
    // other orders here belong to no run.
    run.run({Pad(S("MOTOR-SUB-110"), 16), S("0000700030"), S("1"), day(-20)});
    run.run({Pad(S("BOBINA-120"), 16), S("0000700031"), S("2"), day(-20)});
}

}  // namespace

long long FillPlanningDemoData(sqlite3* db, const QDate& today)
{
    // Counts across the whole fill; the statements and the helpers below share this one variable,
    // and it is returned at the end. Nothing in between deletes earlier rows, so calling the
    // function again would insert the same fixed codes and order numbers a second time.
    long long rows = 0;
    // Quality control is on in the ERP (character 19 of the system parameters); the
    // head office numbers the lots of its production orders by month, the branch
    // gives its orders no lot.
    DemoStatement(db,
                  "UPDATE GRLATABS_DADOS SET ATABS_DESC_ABREV = substr(ATABS_DESC_ABREV || '                   ', 1, "
                  "18) || 'S' WHERE ATABS_TABELA = 'PDRA' AND ATABS_CODIGO_ALFA = 'PARAM-SIS'",
                  rows)
        .run({});
    // The mask stands for three letters of the month, two digits of the year, a dash and a number
    // of four digits, which is the form the lot texts are built in further down. The branch gets
    // the mask too; only its flag differs.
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
    // Goes ten past the highest requisition: 40 gives 50, and an empty table gives 10. The order
    // sequence above goes five below instead and stops at 0, so 120 gives 115 and an empty table
    // 0. It is taken before ProductionOrders runs, so the 700001 series does not count towards it.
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
    // Raised before each use, so the lots name orders from 900001 on, counting through all items.
    // Six items with six lots each end at 900036, well clear of the 7000xx orders.
    int order = 900000;
    // Read before ProductionStructure adds its items, so the lots go to items the unit already had
    // and not to the pump's parts.
    const std::vector<QString> items = MadeItems(db, 6);
    for (size_t i = 0; i < items.size(); ++i) {
        // Steps by seven while an item takes six numbers, so the ranges never meet: the first item
        // has 1 to 6, the second 8 to 13. The count runs on from month to month.
        int number = int(i) * 7;
        for (int back = 3; back >= 1; --back) {
            // Qt moves a day that the target month lacks back to its last one, so 31 May less
            // three months is still in February and no month is skipped or repeated. Going from 3
            // down to 1 gives the oldest lot the lowest number.
            const QDate month = today.addMonths(-back);
            for (int k = 0; k < 2; ++k) {
                ++number;
                // For a fill in May 2024 the first item gets FEV24-0001 and FEV24-0002, then
                // MAR24-0003, up to ABR24-0006. The year comes from the shifted month, so a fill
                // in January 2025 gives DEZ24 for the month before.
                const QString text = S(kMonths[month.month() - 1]) + month.toString(QStringLiteral("yy")) +
                                     QStringLiteral("-") + QStringLiteral("%1").arg(number, 4, 10, QLatin1Char('0'));
                lot.run({items[i], Pad(text, 15), QStringLiteral("%1").arg(++order, 10, 10, QLatin1Char('0')),
                         Pad(S("ERP"), 15), Day(QDate(month.year(), month.month(), 5))});
            }
        }
        // One receiving lot for each item, from RC0001 on, in a table of its own and with type R.
        otherLot.run({items[i], Pad(QStringLiteral("RC%1").arg(int(i) + 1, 4, 10, QLatin1Char('0')), 15)});
    }
    // The order of these calls matters. The structure brings the items and stock parameters, the
    // check items use its screw and give its made items their cost rows, and the orders update the
    // pump and put it into the projected stock, from which the past orders then pick their part.
    ProductionStructure(db, rows);
    GenerationCheckItems(db, rows);
    ProductionOrders(db, today, rows);
    PastStartOrders(db, today, rows);
    return rows;
}
