// The purchase-order cash-out forecast with "Detalhe" over 20,000 open delivery
// instalments of company 01's default unit: 10,000 orders of two lines, each line one
// instalment, from 500 suppliers, priced in three currencies, under 40 payment
// conditions of one to six payments (about 70,000 payment lines). The bare ODBC loop
// over the forecast's statement against "&Consultar" as the user runs it (checks,
// statement, conversion, expansion into payments, day totals and the grid filled and
// fitted); rates and conditions are read once per key, the supplier names together.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/CodeLookups.h"
#include "common/Currency.h"
#include "common/SessionValues.h"
#include "inventory/Disbursement.h"
#include "inventory/ui/frmGemQxDOc.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "schema/SchemaBuilder.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Order i takes supplier 1 + i % kSuppliers and condition 1 + i % kConditions, so each supplier
// gets 20 orders and each condition 250. Keys are printed with six, five and three digits; larger
// counts must still fit those widths and the buffers in makeDatabase.
constexpr int kOrders = 10000;
constexpr int kSuppliers = 500;
constexpr int kConditions = 40;

// Dates are all offsets from the caller's today, so the spread of late and future instalments
// stays the same whenever the benchmark runs. Each statement is prepared once and bound again for
// every row.
QString makeDatabase(const QDate& today)
{
    const QString path = Bench::scratchPath(QStringLiteral("disbursement.db"));
    Bench::ScratchDatabase db(path);
    db.exec(QStringLiteral("INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES "
                           " ('R$', 'Real'), ('USD', 'Dólar'), ('EUR', 'Euro');"));
    // Returns the bytes by value, so a caller keeps them in a named QByteArray while it binds
    // constData(). A negative offset lies in the past: from 1 March 2024, day(-1) gives 20240229.
    const auto day = [&today](int offset) { return today.addDays(offset).toString(QStringLiteral("yyyyMMdd")).toLatin1(); };

    // Daily quotations of the two foreign currencies over the last 90 days.
    sqlite3_stmt* rate = db.prepare("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) "
                                    "VALUES (?1, ?2, ?3)");
    // Both ends count, which makes 91 dates and 182 quotations. The dollar climbs from 4.91 to 5.0
    // and the euro from 5.4 to 5.5; R$ gets no quotation.
    for (int d = -90; d <= 0; ++d) {
        const QByteArray date = day(d);
        for (const auto& [currency, value] : {std::pair{"USD", 5.0 + d / 1000.0}, std::pair{"EUR", 5.5 + d / 900.0}}) {
            sqlite3_bind_text(rate, 1, currency, -1, SQLITE_STATIC);
            sqlite3_bind_text(rate, 2, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(rate, 3, value);
            db.run(rate);
        }
    }
    sqlite3_stmt* supplier = db.prepare("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, "
                                        "AEMPR_NOME_ABREV) VALUES ('F', ?1, ?2, ?3)");
    // Buffers bound with SQLITE_STATIC are not copied: SQLite reads them when the statement runs,
    // so they may be refilled only after db.run.
    char code[32], text[64], shortName[32];
    for (int i = 1; i <= kSuppliers; ++i) {
        std::snprintf(code, sizeof code, "%05d", i);
        std::snprintf(text, sizeof text, "FORNECEDOR DE MATERIAIS INDUSTRIAIS %03d LTDA", i);
        std::snprintf(shortName, sizeof shortName, "FORN%03d", i);
        sqlite3_bind_text(supplier, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(supplier, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(supplier, 3, shortName, -1, SQLITE_STATIC);
        db.run(supplier);
    }
    // ORIGEM 'C' is the same origin that run() passes to ReadPaymentCondition; the two have to
    // agree for the conditions to be found.
    sqlite3_stmt* condition = db.prepare(
        "INSERT INTO VIEWCONDICAOPAG (CODIGOEMP, CODUNIDADE, CONDICAO, ORIGEM, Parcelas, "
        "Parcela1, Parcela2, Parcela3, Parcela4, Parcela5, Parcela6) "
        "VALUES ('01', 'MATRIZ', ?1, 'C', ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    for (int c = 1; c <= kConditions; ++c) {
        // Gives one to six payments: condition 5 has six, condition 6 has one. Over the 40
        // conditions that adds up to 140, and with 500 instalments under each condition to 70,000
        // payment lines.
        const int payments = 1 + c % 6;
        std::snprintf(code, sizeof code, "%03d", c);
        sqlite3_bind_text(condition, 1, code, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(condition, 2, QByteArray::number(payments).constData(), -1, SQLITE_TRANSIENT);
        // Slots past the payment count are stored as 0. Condition 4 has five payments and a shift
        // of 7, so its slots hold 37, 67, 97, 127, 157 and 0.
        for (int k = 0; k < 6; ++k)
            sqlite3_bind_double(condition, 3 + k, k < payments ? (c % 3) * 7 + 30 * (k + 1) : 0);
        db.run(condition);
    }
    sqlite3_stmt* header = db.prepare("INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, "
                                      "AOCCD_TIPO_FORN, AOCCD_FORN, AOCCD_PRAZO_PAG, AOCCD_DATA_EMISSAO) "
                                      "VALUES ('01', 'MATRIZ', 'N', ?1, 'F', ?2, ?3, ?4)");
    sqlite3_stmt* line = db.prepare(
        "INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, "
        "AOCIT_LINHA_OC, AOCIT_ITEM, AOCIT_APLICACAO, AOCIT_VALOR_UNI, AOCIT_IPI, AOCIT_MOEDA) "
        "VALUES ('01', 'MATRIZ', 'N', ?1, ?2, 'MAT-001', 'MANUTENCAO', ?3, ?4, ?5)");
    sqlite3_stmt* instalment = db.prepare(
        "INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, "
        "AOCPC_LINHA_OC, AOCPC_PARCELA, AOCPC_DATA_PREV, AOCPC_QNT_ENC, AOCPC_QNT_REC) "
        "VALUES ('01', 'MATRIZ', 'N', ?1, ?2, '01', ?3, ?4, ?5)");
    const char* currencies[] = {"R$", "USD", "EUR"};
    char order[16], supplierCode[8], conditionCode[8];
    // The order number stays in its buffer through the inner loop, so the header, both lines and
    // both instalments are bound to the same key.
    for (int i = 0; i < kOrders; ++i) {
        std::snprintf(order, sizeof order, "%06d", i + 1);
        std::snprintf(supplierCode, sizeof supplierCode, "%05d", 1 + i % kSuppliers);
        std::snprintf(conditionCode, sizeof conditionCode, "%03d", 1 + i % kConditions);
        // Emission falls 0 to 59 days back, inside the 90 days of quotations, so a foreign
        // currency has a rate on every emission date.
        const QByteArray emitted = day(-(i % 60));
        sqlite3_bind_text(header, 1, order, -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 2, supplierCode, -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 3, conditionCode, -1, SQLITE_STATIC);
        sqlite3_bind_text(header, 4, emitted.constData(), -1, SQLITE_TRANSIENT);
        db.run(header);
        for (int l = 1; l <= 2; ++l) {
            // The same text goes into the line and its instalment, which ties the two rows
            // together.
            const QByteArray lineNo = QByteArray::number(l);
            sqlite3_bind_text(line, 1, order, -1, SQLITE_STATIC);
            sqlite3_bind_text(line, 2, lineNo.constData(), -1, SQLITE_TRANSIENT);
            // Prices run from 12.5 to 411.5; the first line of order 0 costs 13.5.
            sqlite3_bind_double(line, 3, 12.5 + (i * 7 + l) % 400);
            // The IPI and the currency share the index (i + l) % 3, so R$ goes with 0, USD with 5
            // and EUR with 10, and the two lines of an order never have the same currency.
            sqlite3_bind_double(line, 4, (i + l) % 3 * 5);
            sqlite3_bind_text(line, 5, currencies[(i + l) % 3], -1, SQLITE_STATIC);
            db.run(line);
            // Expected over the next year; one in ten already late.
            const QByteArray expected = day((i * 13 + l * 5) % 365 - (i % 10 == 0 ? 400 : 0));
            sqlite3_bind_text(instalment, 1, order, -1, SQLITE_STATIC);
            sqlite3_bind_text(instalment, 2, lineNo.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(instalment, 3, expected.constData(), -1, SQLITE_TRANSIENT);
            // At least 10 are ordered and at most 3 received, which keeps every instalment open.
            sqlite3_bind_double(instalment, 4, 10 + i % 50);
            sqlite3_bind_double(instalment, 5, i % 4);
            db.run(instalment);
        }
    }
    return db.finish();
}

void run()
{
    // Read once and used for the data, the filters and the expansion, so a run that crosses
    // midnight keeps them in step.
    const QDate today = QDate::currentDate();
    // The session has to be open before anything below uses SessionDatabase() or ConnectString.
    Bench::openSession(makeDatabase(today));
    CompanyCurrency = QStringLiteral("R$   ");
    const QString unit = QStringLiteral("MATRIZ  ");
    // The same window is given twice, here as yyyyMMdd for the statement and below as ddMMyyyy for
    // the screen's fields. Change both together, or the two sides of the comparison read different
    // rows. Its end, 800 days ahead, lies well past the last expected date, 364 days ahead.
    OrderForecastFilters filters;
    filters.initial = today.addDays(-90).toString(QStringLiteral("yyyyMMdd"));
    filters.final = today.addDays(800).toString(QStringLiteral("yyyyMMdd"));
    filters.currency = CompanyCurrency;

    std::printf(" purchase-order forecast, detailed\n");
    frmGemQxDOc screen;
    screen.txtInicial->setText(today.addDays(-90).toString(QStringLiteral("ddMMyyyy")));
    screen.txtFinal->setText(today.addDays(800).toString(QStringLiteral("ddMMyyyy")));
    screen.chkDetalhe->setChecked(true);
    // Declared outside the lambda because the printf after the comparison needs the count from the
    // last round.
    long long days = 0;
    Bench::compareWithBare(
        "order forecast with detail", "bare ODBC loop",
        [&] { return Bench::BareOdbcRead(ConnectString, {OrderForecastSql(DbDialect, CompanyCode, unit, filters)}); },
        [&] {
            // The rows are counted straight after the click, so the fill has to be finished when
            // click() returns.
            screen.cmdConsultar->click();
            long long lines = 0;
            days = 0;
            // Row 0 holds the titles. A row with an empty date is a payment line and one with a
            // date is a day; the conditional picks which counter goes up, and only the payment
            // lines are returned.
            for (int r = 1; r < screen.grdconsulta->rows(); ++r)
                (screen.grdconsulta->textMatrix(r, ScheduleCol::Date).isEmpty() ? lines : days) += 1;
            return lines;
        });
    std::printf("  %lld payment lines under %lld days\n",
                (long long)screen.grdconsulta->rows() - 1 - days, days);
    // The expansion alone, without the grid, and with the rates read once per currency
    // and date.
    const QString todayKey = today.toString(QStringLiteral("yyyyMMdd"));
    long long payments = 0;
    int rateReads = 0;
    const double expansion = Bench::time([&] {
        // Reader and cache are built anew in each round, so no round profits from rates an earlier
        // one read. The cache's lambda refers to history and the sources point at the cache, so
        // the order of declaration must stay.
        const RateCache::RateReader history = RateCache::QuotationHistory(SessionDatabase(), ConnectString);
        // The counter goes up only when the cache calls its reader, so it shows the rates asked
        // for and not the payments converted.
        RateCache rates(filters.currency, [&](const QString& currency, const QString& date) {
            ++rateReads;
            return history(currency, date);
        });
        OrderForecastSources sources;
        sources.rates = &rates;
        sources.condition = [](const QString& c, const QString& u, const QString& k) {
            return ReadPaymentCondition(SessionDatabase(), DbDecimalSeparator, c, u, k, QStringLiteral("C"));
        };
        // Takes all the partners in one list, so the names come from a single call instead of one
        // for each order.
        sources.partnerNames = [](const QList<std::pair<QString, QString>>& partners) {
            return GetPartnerNames(SessionDatabase(), partners, QStringLiteral("R"));
        };
        // Reset in each round, as payments is below, so the printed figures belong to one round
        // and not to the sum of them.
        rateReads = 0;
        const OrderForecast f = ForecastOrders(SessionDatabase(), DbDialect, CompanyCode, unit, filters, todayKey, sources);
        payments = 0;
        for (const ForecastDay& d : f.days)
            payments += qint64(d.payments.size());
    });
    Bench::report("payments derived, no grid", expansion, payments, 0);
    std::printf("  %d rates asked, each currency's quotations read once\n", rateReads);
    SessionDatabase().close();
}

// Constructed at program start, which registers run under this name. The unnamed namespace lets
// every benchmark file have its own run and reg.
Bench::Registrar reg("disbursement", run);

}  // namespace
