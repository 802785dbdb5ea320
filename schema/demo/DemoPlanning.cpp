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
    return rows;
}
