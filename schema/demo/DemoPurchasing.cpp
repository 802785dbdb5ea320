#include "schema/demo/DemoPurchasing.h"

#include "schema/demo/DemoApprovalLimits.h"

#include "schema/demo/DemoRows.h"

#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>
#include <vector>

namespace {

std::vector<QStringList> Rows(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    std::vector<QStringList> rows;
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
        rows.push_back(row);
    }
    sqlite3_finalize(st);
    return rows;
}

QString Number(long long n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

}  // namespace

// Purchase orders of the default unit (01 / MATRIZ) from suppliers of types F and T,
// each with three lines of three instalments: late by 0 to about 700 days, due later,
// on closed headers, closed, fully accepted, and received but not yet accepted; an
// order of a buyer without a 'CMPR' row, one of an item that is not registered, an
// instalment without a contractual date, and orders of another unit. Some 25,000
// instalments are open and late.
long long FillPurchasingDemoData(sqlite3* db, const QDate& today)
{
    long long rows = 0;
    const std::vector<QStringList> suppliers =
        Rows(db, "SELECT AEMPR_TIPO, AEMPR_CODIGO FROM SUPAEMPR WHERE AEMPR_TIPO IN ('F', 'T') ORDER BY 1, 2");
    const std::vector<QStringList> items =
        Rows(db, "SELECT AITCD_COD_ITEM, AITCD_UNID_MEDIDA FROM ENGAITCD ORDER BY 1 LIMIT 400");
    const std::vector<QStringList> applications = Rows(db, "SELECT AAPLC_CODIGO FROM GRLAAPLC ORDER BY 1");
    if (suppliers.empty() || items.empty() || applications.empty())
        throw std::runtime_error("the purchasing follow-up needs suppliers, items and applications");

    DemoStatement header(db,
                         "INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, "
                         "AOCCD_TIPO_FORN, AOCCD_FORN, AOCCD_COMPRADOR, AOCCD_DATA_FECHA) "
                         "VALUES ('01', ?, ?, ?, ?, ?, ?, ?)",
                         rows);
    DemoStatement line(db,
                       "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, "
                       "AOCIT_ITEM, AOCIT_UM, AOCIT_APLICACAO) VALUES ('01', ?, ?, ?, ?, ?, ?, ?)",
                       rows);
    DemoStatement instalment(db,
                             "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, "
                             "AOCPC_LINHA_OC, AOCPC_PARCELA, AOCPC_DATA_PREV, AOCPC_DATA_CONT, AOCPC_DATA_FECH, "
                             "AOCPC_QNT_ENC, AOCPC_QNT_REC, AOCPC_QNT_ACEITA) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                             "?, ?)",
                             rows);
    const QString none = QStringLiteral("00000000");
    const char* const types[] = {"L", "I", "S"};
    const char* const buyers[] = {"01", "02", "03"};
    const int orders = 3300;
    for (int o = 1; o <= orders; ++o) {
        const bool otherUnit = o % 97 == 0;
        const QString unit = Pad(QString::fromLatin1(otherUnit ? "FILIAL" : "MATRIZ"), 8);
        const QString type = QString::fromLatin1(types[o % 3]);
        const QString oc = Number(100000 + o, 10);
        const QStringList& supplier = suppliers[size_t(o * 7) % suppliers.size()];
        // Order 13 belongs to a buyer without a 'CMPR' row.
        const QString buyer = o == 13 ? QStringLiteral("09") : QString::fromLatin1(buyers[(o / 5) % 3]);
        const bool closedHeader = o % 50 == 0;
        header.run({unit, type, oc, supplier[0], Pad(supplier[1], 5), buyer,
                    closedHeader ? Day(today.addDays(-(o % 40))) : none});
        for (int l = 1; l <= 3; ++l) {
            const int n = o * 3 + l;
            const QStringList& item = items[size_t(n * 11) % items.size()];
            // Order 17's first line orders an item that is not registered.
            const QString code = o == 17 && l == 1 ? QStringLiteral("99.999.9999") : item[0];
            line.run({unit, type, oc, Number(l, 2), Pad(code, 16), item[1],
                      Pad(applications[size_t(n) % applications.size()][0], 15)});
            for (int p = 1; p <= 3; ++p) {
                const int k = n * 3 + p;
                // Most are late (0 to about 700 days), some due later.
                const int late = int((static_cast<long long>(k) * 7919) % 760) - 60;
                const QDate contractual = today.addDays(-late);
                QString contract = Day(contractual);
                if (o == 21 && l == 1 && p == 1)
                    contract = none;
                const QDate expected = contractual.addDays(k % 4 == 0 ? 15 : 0);
                const double ordered = 5 + (k % 40) * 2.5;
                double received = 0, accepted = 0;
                QString closed = none;
                if (k % 37 == 0) {
                    closed = Day(today.addDays(-(k % 20)));
                    received = accepted = ordered;
                } else if (k % 29 == 0) {
                    received = accepted = ordered;  // fully accepted, not yet closed
                } else if (k % 7 == 0) {
                    received = ordered;  // received, accepted only in part
                    accepted = ordered * 0.4;
                } else if (k % 5 == 0) {
                    received = accepted = ordered / 2;
                }
                instalment.run({unit, type, oc, Number(l, 2), Number(p, 2), Day(expected), contract, closed, ordered,
                                received, accepted});
            }
        }
    }
    rows += FillApprovalLimitDemoData(db, today);
    return rows;
}
