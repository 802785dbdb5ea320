/*
 * Fills a linked set of freight rows in one pass, parents before children: transport conditions,
 * suppliers and carriers first, then the receiving notes that name them, then the CT-e documents
 * that name the notes, and with each document its expense lines. The rows are joined by plain text
 * values (company, note number, document key), so these have to be built the same way wherever
 * they are written. Dates count back from `today`, and one counter handed to the prepared
 * statements becomes the result.
 */
#include "schema/demo/DemoFreightCarriers.h"

#include "schema/demo/DemoRows.h"

#include <utility>
#include <vector>

long long FillFreightCarrierDemoData(sqlite3* db, const QDate& today)
{
    // Handed to each statement below and otherwise untouched here, so the result is what the
    // statements add to it. The tables below make 47 runs: 2 conditions, 5 suppliers, 2 carriers,
    // 9 notes, 10 documents and 19 lines.
    long long rows = 0;

    // Two more transport conditions.
    DemoStatement condition(db, "INSERT INTO GRLACTOC (ACTOC_CODIGO, ACTOC_ABREVIADA) VALUES (?, ?)", rows);
    // The notes below also use conditions 001 and 002, which have to come from rows written before
    // this function runs.
    condition.run({S("003"), S("LOTACAO COMPLETA")});
    condition.run({S("004"), S("RETIRADA CLIENTE")});

    // Suppliers in several states and cities, with their districts.
    DemoStatement supplier(db,
                           "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, "
                           "AEMPR_STATUS, AEMPR_CGC, AEMPR_ESTADO, AEMPR_CIDADE, AEMPR_BAIRRO_DIST) "
                           "VALUES ('F', ?, ?, ?, 'AT', ?, ?, ?, ?)",
                           rows);
    const std::vector<std::vector<const char*>> suppliers = {
        {"00091", "Usinagem Santa Bárbara Ltda", "USINAGEM STA BARBARA", "041122334000155", "SP", "SANTA BARBARA D'OESTE",
         "JARDIM PEROLA"},
        {"00092", "Fundição Vale do Sinos S.A.", "FUNDICAO SINOS", "042233445000166", "RS", "NOVO HAMBURGO", "CANUDOS"},
        {"00093", "Borrachas Catarinenses Ltda", "BORRACHAS CATARINA", "043344556000177", "SC", "JOINVILLE",
         "BOA VISTA"},
        {"00094", "Aços Planos do Paraná Ltda", "ACOS PLANOS PR", "044455667000188", "PR", "CURITIBA", "CIC"},
        {"00095", "Parafusos Mineiros Ltda", "PARAFUSOS MINEIROS", "045566778000199", "MG", "CONTAGEM", "INDUSTRIAL"}};
    for (const auto& s : suppliers)
        supplier.run({S(s[0]), S(s[1]), S(s[2]), S(s[3]), S(s[4]), Pad(S(s[5]), 30), S(s[6])});

    // A carrier with its head office and a branch under one CNPJ base.
    DemoStatement carrier(db,
                          "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, "
                          "AEMPR_STATUS, AEMPR_CGC, AEMPR_ESTADO, AEMPR_CIDADE) VALUES ('T', ?, ?, ?, 'AT', ?, ?, ?)",
                          rows);
    // After the leading zero both numbers start with the base 33444555; the next four digits, 0001
    // and 0002, tell head office and branch apart.
    carrier.run({S("00088"), S("Transportes Serra Gaúcha Ltda"), S("SERRA GAUCHA"), S("033444555000100"), S("RS"),
                 S("BENTO GONCALVES")});
    carrier.run({S("00089"), S("Transportes Serra Gaúcha Ltda - Filial SP"), S("SERRA GAUCHA SP"),
                 S("033444555000290"), S("SP"), S("CAMPINAS")});

    // The receiving notes of those suppliers, each with its transport condition.
    DemoStatement note(db,
                       "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_CHAVE_NFE, "
                       "ANRMC_VALOR_ITENS, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR, ANRMC_COND_TRANSP) "
                       "VALUES (?, ?, ?, '', ?, ?, 'F', ?, ?)",
                       rows);
    struct Note {
        const char* company;
        int number;
        const char* supplier;
        const char* condition;
        int daysAgo;
    };
    const Note notes[] = {{"01", 3001, "00091", "001", 20}, {"01", 3002, "00092", "001", 20},
                          {"01", 3003, "00093", "003", 15}, {"01", 3004, "00094", "002", 12},
                          {"01", 3005, "00095", "004", 9},  {"01", 3006, "00091", "003", 6},
                          {"02", 3101, "00092", "001", 18}, {"02", 3102, "00094", "003", 10},
                          {"03", 3201, "00093", "001", 8}};
    // The number is written as ten digits with leading zeros, the form the documents repeat to
    // name their note. The value differs from note to note: 3001 % 700 is 201, so note 3001 is
    // worth 1201.00. Its issue date is two days before `daysAgo`, here 22 days back.
    for (const Note& n : notes)
        note.run({S(n.company), S("MATRIZ  "), QStringLiteral("%1").arg(n.number, 10, 10, QLatin1Char('0')),
                  1000.0 + n.number % 700, Day(today.addDays(-n.daysAgo - 2)), S(n.supplier), S(n.condition)});

    // The documents: the head office's CT-e over two notes, the branch's, a manual
    // document under the imported key of one note, and documents of companies 02 and 03.
    DemoStatement document(db,
                           "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                           "CNPJTRANSP, NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, "
                           "MATR_IMPORTACAO, DATA_IMPORTACAO, OBSERVACAO, ANEXO) "
                           "VALUES (?, 'MATRIZ  ', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '')",
                           rows);
    // A line repeats the document's company, note, manual flag and key, because one key may stand
    // under two notes, or twice under one note; the key alone would mix their lines.
    DemoStatement line(db,
                       "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, "
                       "VALOR_DESPESA) VALUES (?, 'MATRIZ  ', ?, ?, ?, ?, ?)",
                       rows);
    struct Document {
        const char* company;
        int note;
        const char* manual;
        int number;
        const char* carrier;
        const char* carrierName;
        double freight;
        int daysAgo;
        // In the table below these add up to `freight`, as 60.00 + 15.00 = 75.00 for the first
        // row, so an amount has to be changed in both places.
        std::vector<std::pair<const char*, double>> lines;
    };
    const char* const head = "033444555000100";
    const char* const branch = "033444555000290";
    const char* const headName = "Transportes Serra Gaúcha Ltda";
    // Rows of one CT-e must agree in number, carrier and `daysAgo`, since all three go into the
    // key. The three 8001 rows show it: one imported document split 75.00 and 25.00 over two
    // notes, and the manual one under the same key.
    const std::vector<Document> documents = {
        {"01", 3001, "N", 8001, head, headName, 75.00, 18, {{"FRETE PESO", 60.00}, {"PEDAGIO", 15.00}}},
        {"01", 3002, "N", 8001, head, headName, 25.00, 18, {{"FRETE PESO", 20.00}, {"PEDAGIO", 5.00}}},
        {"01", 3001, "S", 8001, head, headName, 12.50, 18, {{"TAXA DE ENTREGA", 12.50}}},
        {"01", 3003, "N", 8002, head, headName, 430.00, 13,
         {{"FRETE PESO", 350.00}, {"GRIS", 30.00}, {"TAXA DE COLETA", 50.00}}},
        {"01", 3004, "N", 8003, branch, "Transportes Serra Gaúcha Ltda - Filial SP", 210.00, 10,
         {{"FRETE VALOR", 190.00}, {"PEDAGIO", 20.00}}},
        {"01", 3005, "N", 8006, head, headName, 95.00, 7, {{"FRETE PESO", 95.00}}},
        {"01", 3006, "N", 8007, branch, "Transportes Serra Gaúcha Ltda - Filial SP", 140.00, 4,
         {{"FRETE PESO", 120.00}, {"SEC/CAT", 20.00}}},
        {"02", 3101, "N", 8004, head, headName, 300.00, 16, {{"FRETE PESO", 260.00}, {"PEDAGIO", 40.00}}},
        {"02", 3102, "N", 8004, head, headName, 150.00, 16, {{"FRETE PESO", 130.00}, {"PEDAGIO", 20.00}}},
        {"03", 3201, "N", 8005, head, headName, 500.00, 6, {{"FRETE PESO", 450.00}, {"GRIS", 50.00}}}};
    // The pieces of the key are 2 + 4 + 14 + 5 + 9 + 10 = 44 characters long. mid(1) drops the
    // zero in front of the CNPJ, without which the key would be one too long.
    for (const Document& d : documents) {
        // The key: state, year and month, the carrier's CNPJ, model 57, series, number.
        const QString key = Pad(QStringLiteral("43") + today.addDays(-d.daysAgo).toString(QStringLiteral("yyMM")) +
                                    QString::fromLatin1(d.carrier).mid(1) + QStringLiteral("57001") +
                                    QStringLiteral("%1").arg(d.number, 9, 10, QLatin1Char('0')) +
                                    QStringLiteral("1000000000"),
                                44);
        const QString noteNumber = QStringLiteral("%1").arg(d.note, 10, 10, QLatin1Char('0'));
        const bool manual = S(d.manual) == u"S";
        // This table takes its dates through JulianDay, unlike the notes, which use Day. The
        // freight fills both value columns, and the import is dated one day after receipt: 18 days
        // ago becomes 17.
        document.run({S(d.company), noteNumber, S(d.manual), key, Pad(QString::number(d.number), 10),
                      S(d.carrier), Pad(S(d.carrierName), 55), Pad(S("PRESTAÇÃO DE SERVIÇO DE TRANSPORTE"), 50),
                      d.freight, d.freight, JulianDay(today.addDays(-d.daysAgo)), Pad(S(manual ? "ANA" : "ADMIN"), 15),
                      JulianDay(today.addDays(-d.daysAgo + 1)),
                      Pad(manual ? S("Taxa de entrega cobrada à parte") : S("CT-e Serra Gaúcha"), 255)});
        for (const auto& [name, value] : d.lines)
            line.run({S(d.company), noteNumber, S(d.manual), key, Pad(S(name), 50), value});
    }
    return rows;
}
