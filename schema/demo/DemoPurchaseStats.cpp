#include "schema/demo/DemoPurchaseStats.h"

#include "schema/demo/DemoRows.h"

#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

namespace {

QStringList FirstCodes(sqlite3* db, const char* sql, int count)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_bind_int(st, 1, count);
    QStringList items;
    while (sqlite3_step(st) == SQLITE_ROW)
        items << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return items;
}

QString Number(long long n, int width) { return QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0')); }

// Receipts of the suppliers 00001 to 00008 over the last four months, each line with
// the order instalment it fulfils: partial, zero and over-acceptance, deliveries early,
// late and across a month's end, a line whose item is not registered and one whose
// instalment is missing; and receipts of another unit and company that the default
// unit never shows.
void Receipts(sqlite3* db, const QDate& today, long long& rows)
{
    const QStringList items = FirstCodes(db, "SELECT AITCD_COD_ITEM FROM ENGAITCD ORDER BY 1 LIMIT ?", 24);
    if (items.size() < 24)
        throw std::runtime_error("the purchasing statistics need 24 items");
    DemoStatement header(db,
                         "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO, "
                         "ANRMC_FORNECEDOR, ANRMC_DATA_CHE) VALUES (?, ?, ?, 'F', ?, ?)",
                         rows);
    DemoStatement line(db,
                       "INSERT INTO ADMANRMI (ANRMI_EMPRESA, ANRMI_UNIDADE, ANRMI_NUM_NRM, ANRMI_LINHA_NRM, "
                       "ANRMI_COD_ITEM, ANRMI_QTD_RECEBIDA, ANRMI_TIPO, ANRMI_QTD_ACEITA, ANRMI_TIPO_OC, ANRMI_OC, "
                       "ANRMI_LINHA_OC, ANRMI_PARCELA) VALUES (?, ?, ?, ?, ?, ?, 'C', ?, 'N', ?, ?, ?)",
                       rows);
    DemoStatement instalment(db,
                             "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, "
                             "AOCPC_LINHA_OC, AOCPC_PARCELA, AOCPC_DATA_PREV, AOCPC_DATA_CONT) "
                             "VALUES (?, ?, 'N', ?, ?, ?, ?, ?)",
                             rows);
    // Received and accepted quantities by the line's number: partial, whole, nothing
    // received, more accepted than received, nothing accepted.
    const double received[] = {10, 25, 0, 10, 10, 9, 40, 120};
    const double accepted[] = {8, 25, 0, 12, 0, 7, 38, 120};
    long long nrm = 90000, order = 95000;
    for (int s = 1; s <= 8; ++s) {
        const QString supplier = Number(s, 5);
        for (int k = 0; k < 5; ++k) {
            const QString company = QStringLiteral("01");
            const QString unit = Pad(QStringLiteral("MATRIZ"), 8);
            const QString note = Number(++nrm, 10);
            const QDate arrival = today.addDays(-(s * 3 + k * 23) % 120);
            header.run({company, unit, note, supplier, Day(arrival)});
            const int lines = 1 + (s + k) % 3;
            for (int l = 1; l <= lines; ++l) {
                const int n = s * 7 + k * 3 + l;
                const QString item = Pad(items[(s * 5 + k + l) % items.size()], 16);
                const QString oc = Number(++order, 10);
                line.run({company, unit, note, Number(l, 3), item, received[n % 8], accepted[n % 8], oc,
                          QStringLiteral("01"), QStringLiteral("01")});
                // Contractual date against the expected one: early, late, or the last day
                // of a month against the first of the next.
                const QDate contractual = arrival.addDays(-(n % 5));
                QDate expected = contractual.addDays(n % 7 - 3);
                QDate contract = contractual;
                if (n % 6 == 0) {
                    contract = QDate(contractual.year(), contractual.month(), 1).addDays(-1);
                    expected = contract.addDays(1);
                }
                instalment.run({company, unit, oc, QStringLiteral("01"), QStringLiteral("01"), Day(expected),
                                Day(contract)});
            }
        }
    }
    // An item the catalogue lacks, and a line whose instalment is missing: the first
    // takes no part at all, the second none in the delay.
    const QString unit = Pad(QStringLiteral("MATRIZ"), 8);
    const QString note = Number(++nrm, 10);
    header.run({QStringLiteral("01"), unit, note, QStringLiteral("00002"), Day(today.addDays(-10))});
    const QString oc = Number(++order, 10);
    line.run({QStringLiteral("01"), unit, note, QStringLiteral("001"), Pad(QStringLiteral("SEM-CADASTRO"), 16), 50.0,
              10.0, oc, QStringLiteral("01"), QStringLiteral("01")});
    instalment.run({QStringLiteral("01"), unit, oc, QStringLiteral("01"), QStringLiteral("01"),
                    Day(today.addDays(-12)), Day(today.addDays(-10))});
    line.run({QStringLiteral("01"), unit, note, QStringLiteral("002"), Pad(items[0], 16), 30.0, 30.0, oc,
              QStringLiteral("02"), QStringLiteral("01")});
    // Another unit and another company.
    for (const auto& [company, unitName] : {std::pair{"01", "FILIAL"}, std::pair{"02", "MATRIZ"}}) {
        const QString other = Number(++nrm, 10);
        const QString u = Pad(QString::fromLatin1(unitName), 8);
        header.run({QString::fromLatin1(company), u, other, QStringLiteral("00001"), Day(today.addDays(-5))});
        const QString otherOc = Number(++order, 10);
        line.run({QString::fromLatin1(company), u, other, QStringLiteral("001"), Pad(items[1], 16), 100.0, 1.0,
                  otherOc, QStringLiteral("01"), QStringLiteral("01")});
        instalment.run({QString::fromLatin1(company), u, otherOc, QStringLiteral("01"), QStringLiteral("01"),
                        Day(today), Day(today.addDays(-60))});
    }
}

// Thirty months of counts up to the current month, the month five months back
// missing from every view; suppliers and other partner types registered; the counts
// of company 02 apart.
void MonthlyCounts(sqlite3* db, const QDate& today, long long& rows)
{
    const char* views[] = {"VIEWQXNROCOTITEM", "VIEWQXNROOCEMIT", "VIEWQXNRONRMEMIT", "VIEWQXNRONRMOCDT",
                           "VIEWQXNRONRMOCQT"};
    const QDate current(today.year(), today.month(), 1);
    for (int v = 0; v < 5; ++v) {
        DemoStatement count(db,
                            (QStringLiteral("INSERT INTO ") + QString::fromLatin1(views[v]) +
                             QStringLiteral(" (EMPRESA, UNIDADE, MES, NROREGISTROS) VALUES (?, ?, ?, ?)"))
                                .toUtf8()
                                .constData(),
                            rows);
        for (int m = 0; m < 30; ++m) {
            if (m == 5)
                continue;
            const QString month = current.addMonths(-m).toString(QStringLiteral("yyyyMM"));
            const double base[] = {130, 85, 100, 2, 1};
            const double n = base[v] + (m * 13 + v * 7) % 29;
            count.run({QStringLiteral("01"), Pad(QStringLiteral("MATRIZ"), 8), month, n});
            count.run({QStringLiteral("01"), Pad(QStringLiteral("FILIAL"), 8), month, double(m % 4)});
            count.run({QStringLiteral("02"), Pad(QStringLiteral("MATRIZ"), 8), month, n / 2 + 1});
        }
    }
    DemoStatement registered(db, "INSERT INTO VIEWQXNROEMPCAD (TIPOEMPRESA, MES, NROREGISTROS) VALUES (?, ?, ?)",
                             rows);
    for (int m = 0; m < 30; ++m) {
        if (m == 5)
            continue;
        const QString month = current.addMonths(-m).toString(QStringLiteral("yyyyMM"));
        registered.run({QStringLiteral("F"), month, double(2 + m * 5 % 7)});
        registered.run({QStringLiteral("C"), month, double(1 + m % 3)});
        registered.run({QStringLiteral("T"), month, double(m % 2)});
    }
}

// The purchase-order statistics of the last six months: 24 order groups in the row
// that decides the columns (counts 10 to 33, so that no two keys of a summary tie), the
// other five rows, twelve or thirteen keys of each kind, a supplier missing from the
// partners and a buyer missing from the buyers, keys with rows but none in row 5, and
// rows of another unit and company.
void OrderStatistics(sqlite3* db, const QDate& today, long long& rows)
{
    const QStringList applications =
        FirstCodes(db, "SELECT AAPLC_CODIGO FROM GRLAAPLC ORDER BY 1 LIMIT ?", 12);
    if (applications.size() < 12)
        throw std::runtime_error("the purchase-order summary needs 12 applications");
    DemoStatement buyer(db, "INSERT OR IGNORE INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES ('CMPR', ?, ?, ?)",
                        rows);
    const char* buyers[] = {"ANDRÉ", "BEATRIZ", "CLÁUDIO", "DENISE", "EMERSON", "FLÁVIA", "GUSTAVO", "HELENA", "ÍCARO"};
    for (int b = 0; b < 9; ++b) {
        const QString name = QString::fromUtf8(buyers[b]);
        buyer.run({Number(b + 4, 2), name, name.toLower() + QStringLiteral("@horizonte.com.br")});
    }
    DemoStatement stat(db,
                       "INSERT INTO VIEWQXOCESTAT (EMPRESA, UNIDADE, TIPOOC, TipoEmpresa, CodigoEmpresa, APLICACAO, "
                       "COMPRADOR, EMISSAO, SEQUENCIA, TITULO, NROREGISTROS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       rows);
    const char* titles[] = {"OCS EMITIDAS", "OCS APROVADAS", "OCS COM ENTREGA PARCIAL", "OCS ATRASADAS",
                            "OCS NO PERÍODO", "OCS CANCELADAS"};
    const QString unit = Pad(QStringLiteral("MATRIZ"), 8);
    for (int i = 0; i < 24; ++i) {
        const QString type = QString(QChar(u'A' + i % 12));
        // Supplier 13 (00099) is no registered partner; buyer 13 no registered buyer.
        const QString supplier = i % 13 == 12 ? QStringLiteral("00099") : Number(i % 13 + 1, 5);
        const QString application = Pad(applications[i % 12], 15);
        const QString buyerCode = Number(i % 13 + 1, 2);
        const QString emission = Day(today.addDays(-(i * 7) % 180));
        for (int row = 1; row <= 6; ++row) {
            const double count = row == 5 ? 10 + i : double((i * row * 7) % 23 + row);
            stat.run({QStringLiteral("01"), unit, type, QStringLiteral("F"), supplier, application, buyerCode, emission,
                      double(row), S(titles[row - 1]), count});
        }
    }
    // Keys with rows but none in row 5: a carrier, an order type, an application and a buyer
    // that never reach the columns.
    for (int row : {1, 3})
        stat.run({QStringLiteral("01"), unit, QStringLiteral("Z"), QStringLiteral("T"), QStringLiteral("00001"),
                  Pad(QStringLiteral("SEM-OCS"), 15), QStringLiteral("99"), Day(today.addDays(-3)), double(row),
                  S(titles[row - 1]), 500.0});
    for (const auto& [company, unitName] : {std::pair{"01", "FILIAL"}, std::pair{"02", "MATRIZ"}})
        stat.run({QString::fromLatin1(company), Pad(QString::fromLatin1(unitName), 8), QStringLiteral("A"),
                  QStringLiteral("F"), QStringLiteral("00001"), Pad(applications[0], 15), QStringLiteral("01"),
                  Day(today), 5.0, S(titles[4]), 1000.0});
}


// Purchases per supplier, family, item, month, rate date and currency over the last
// two years: suppliers 00001 to 00006, each with several items of two families; the
// month before last also in dollars at two rate dates; the third month back without
// purchases; and rows of company 03, which no demo user may enter.
void PurchasesPerSupplier(sqlite3* db, const QDate& today, long long& rows)
{
    sqlite3_stmt* st = nullptr;
    const char* itemsSql = "SELECT AITCD_COD_ITEM, AITCD_COMMC_CODE FROM ENGAITCD ORDER BY 1 LIMIT 18";
    if (sqlite3_prepare_v2(db, itemsSql, -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    QList<QPair<QString, QString>> items;
    while (sqlite3_step(st) == SQLITE_ROW)
        items << qMakePair(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
                           QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))));
    sqlite3_finalize(st);
    if (items.size() < 18)
        throw std::runtime_error("the purchases per supplier need 18 items");
    DemoStatement purchase(db,
                           "INSERT INTO VIEWQXOCESTAV (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
                           "FAMILIAMAT, CODIGOITEM, ANOMES, DATACOTA, MOEDA, QUANTIDADE, VALOR) "
                           "VALUES (?, ?, 'F', ?, ?, ?, ?, ?, ?, ?, ?)",
                           rows);
    const QDate thisMonth(today.year(), today.month(), 1);
    for (int back = 0; back < 24; ++back) {
        if (back == 3)
            continue;
        const QDate month = thisMonth.addMonths(-back);
        const QString key = month.toString(QStringLiteral("yyyyMM"));
        const QString rateDay = month.addDays(9).toString(QStringLiteral("yyyyMMdd"));
        for (int s = 1; s <= 6; ++s) {
            for (int k = 0; k < 3; ++k) {
                const auto& [item, family] = items[(s - 1) * 3 + k];
                const double quantity = 5 + (s * 7 + k * 3 + back) % 40;
                purchase.run({S("01"), Pad(S("MATRIZ"), 8), Number(s, 5), family, item, key, rateDay, S("R$"),
                              quantity, quantity * (12.5 + s * 3 + k)});
            }
        }
        if (back == 1) {
            // Dollars at two rate dates of one month.
            for (int day : {5, 20}) {
                const auto& [item, family] = items[0];
                purchase.run({S("01"), Pad(S("MATRIZ"), 8), Number(1, 5), family, item, key,
                              month.addDays(day - 1).toString(QStringLiteral("yyyyMMdd")), S("US$"), 10.0, 250.0});
            }
        }
        purchase.run({S("03"), Pad(S("MATRIZ"), 8), Number(1, 5), items[0].second, items[0].first, key, rateDay,
                      S("R$"), 1.0, 99999.0});
    }
}

}  // namespace

long long FillPurchaseStatsDemoData(sqlite3* db, const QDate& today)
{
    long long rows = 0;
    Receipts(db, today, rows);
    MonthlyCounts(db, today, rows);
    OrderStatistics(db, today, rows);
    PurchasesPerSupplier(db, today, rows);
    return rows;
}
