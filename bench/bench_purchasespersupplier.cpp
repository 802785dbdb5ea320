// Purchases per supplier, "Fornecedor/Item" and "Mensal" over 24 months: 300 suppliers
// of 20 items each, every month bought at two rate dates, one in reais and one in
// dollars (288,000 rows of the purchases table). The bare ODBC loop over the main
// statement against "&Consultar" as the user runs it (checks, the months probe, the
// statement, each part converted at its own rate date, the rows and supplier totals
// written and fitted into both grids); rates are read once per currency and rate date,
// names once per code. Then the same fill against the bare read of both statements it
// sends, the months probe and the main statement.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasestats/PurchasesPerSupplier.h"
#include "purchasestats/ui/MonthPeriodFields.h"
#include "purchasestats/ui/frmCeiQxEfp.h"
#include "schema/SchemaBuilder.h"

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Item numbers come from (s * 7 + k * 13) % kItems in the purchase loop. As 13 and 400 share no
// factor, the 20 values of k give one supplier 20 different items. A kItems of 130 would repeat
// them from k = 10 on, leaving fewer distinct items per supplier.
constexpr int kSuppliers = 300;
constexpr int kItemsPerSupplier = 20;
constexpr int kItems = 400;
constexpr int kMonths = 24;
// This has to be the first day of a month: the purchase dates are made by adding 4 and 19 days to
// it and to the months after it, which gives the 5th and the 20th.
const QDate kFirstMonth(2023, 1, 1);

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("purchasespersupplier.db"));
    Bench::ScratchDatabase db(path);
    db.exec(QStringLiteral("INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES "
                           " ('R$', 'Real'), ('US$', 'Dólar');"
                           "INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'BENCH');"));
    sqlite3_stmt* rate = db.prepare("INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) "
                                    "VALUES ('US$', ?1, ?2)");
    // Daily dollar rates run from 22 December 2022 to 31 December 2024, so both purchase dates of
    // each month find a rate on their own day. Widening kMonths widens this range with it.
    for (QDate d = kFirstMonth.addDays(-10); d < kFirstMonth.addMonths(kMonths); d = d.addDays(1)) {
        const QByteArray day = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        // The text lives for one pass of the loop, so SQLite is told to keep its own copy.
        sqlite3_bind_text(rate, 1, day.constData(), -1, SQLITE_TRANSIENT);
        // Rates move between 4.80 and 5.29 with the day of the year: 5 January gives 4.85 and 20
        // January 5.00.
        sqlite3_bind_double(rate, 2, 4.8 + (d.dayOfYear() % 50) / 100.0);
        db.run(rate);
    }
    sqlite3_stmt* supplier = db.prepare("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, "
                                        "AEMPR_NOME_ABREV) VALUES ('F', ?1, ?2, ?3)");
    char code[32], text[64], shortName[32];
    for (int s = 1; s <= kSuppliers; ++s) {
        // The purchases below format the supplier number the same way, 7 as "00007". The two
        // formats have to stay alike for a purchase to find its supplier's name.
        std::snprintf(code, sizeof code, "%05d", s);
        std::snprintf(text, sizeof text, "FORNECEDOR DE MATERIAIS INDUSTRIAIS %03d LTDA", s);
        std::snprintf(shortName, sizeof shortName, "FORN%03d", s);
        // The buffers are bound without a copy, so they must stay unchanged until the row has been
        // run. The next pass overwrites them and binds them again.
        sqlite3_bind_text(supplier, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(supplier, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(supplier, 3, shortName, -1, SQLITE_STATIC);
        db.run(supplier);
    }
    sqlite3_stmt* item = db.prepare("INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) VALUES (?1, ?2)");
    for (int i = 0; i < kItems; ++i) {
        // Eight characters and eight blanks fill the 16 positions that the item filters in run
        // also use. The purchase rows repeat this padding.
        std::snprintf(code, sizeof code, "IT%06d        ", i);
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", i);
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, text, -1, SQLITE_STATIC);
        db.run(item);
    }
    sqlite3_stmt* purchase = db.prepare(
        "INSERT INTO VIEWQXOCESTAV (CODIGOEMP, CODIGOUNIDADE, TIPOEMPRESA, CODIGOEMPRESA, "
        "FAMILIAMAT, CODIGOITEM, ANOMES, DATACOTA, MOEDA, QUANTIDADE, VALOR) "
        "VALUES ('01', 'MATRIZ', 'F', ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    char family[16];
    for (int m = 0; m < kMonths; ++m) {
        const QDate month = kFirstMonth.addMonths(m);
        const QByteArray key = month.toString(QStringLiteral("yyyyMM")).toLatin1();
        // Both texts outlive the supplier and item loops of their month, which is why they can be
        // bound below without a copy. January 2023 gives "20230105" and "20230120".
        const QByteArray dates[] = {month.addDays(4).toString(QStringLiteral("yyyyMMdd")).toLatin1(),
                                    month.addDays(19).toString(QStringLiteral("yyyyMMdd")).toLatin1()};
        for (int s = 1; s <= kSuppliers; ++s) {
            std::snprintf(code, sizeof code, "%05d", s);
            for (int k = 0; k < kItemsPerSupplier; ++k) {
                const int i = (s * 7 + k * 13) % kItems;
                char itemCode[32];
                std::snprintf(itemCode, sizeof itemCode, "IT%06d        ", i);
                // The family follows from the item number alone, so an item keeps its family
                // whichever supplier sells it. Item 45 falls in "FAM005" padded to ten characters.
                std::snprintf(family, sizeof family, "FAM%03d    ", i % 40);
                for (int d = 0; d < 2; ++d) {
                    sqlite3_bind_text(purchase, 1, code, -1, SQLITE_STATIC);
                    sqlite3_bind_text(purchase, 2, family, -1, SQLITE_STATIC);
                    sqlite3_bind_text(purchase, 3, itemCode, -1, SQLITE_STATIC);
                    sqlite3_bind_text(purchase, 4, key.constData(), -1, SQLITE_STATIC);
                    sqlite3_bind_text(purchase, 5, dates[d].constData(), -1, SQLITE_STATIC);
                    sqlite3_bind_text(purchase, 6, d == 0 ? "R$" : "US$", -1, SQLITE_STATIC);
                    sqlite3_bind_double(purchase, 7, 1 + (s + k + m) % 30);
                    // The amount does not depend on d, so the row in reais and the row in dollars
                    // carry the same figure and differ once converted. For s = 2, k = 3, m = 1 it
                    // is 125.5 * (1 + 7) = 1004.
                    sqlite3_bind_double(purchase, 8, 125.5 * (1 + (s * k + m) % 17));
                    db.run(purchase);
                }
            }
        }
    }
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());
    // The rate table is filled for US$ alone, so amounts in R$ have no rate to be read. The
    // currency is set after the session opens and before the screen is built.
    CompanyCurrency = QStringLiteral("R$   ");
    const QString unit = QStringLiteral("MATRIZ  ");
    // These filters go to the bare statements alone; the screen works from its own fields. The two
    // sides must describe the same period and ranges, or the times compare different work.
    PurchaseFilters filters;
    filters.monthFrom = kFirstMonth.toString(QStringLiteral("yyyyMM"));
    // The last month is included, hence kMonths - 1: 202301 to 202412 is 24 months.
    filters.monthTo = kFirstMonth.addMonths(kMonths - 1).toString(QStringLiteral("yyyyMM"));
    // Blanks to Z at full column width take in the generated codes, such as "FAM039" and
    // "IT000399".
    filters.familyFrom = QString(10, u' ');
    filters.familyTo = QString(10, u'Z');
    filters.itemFrom = QString(16, u' ');
    filters.itemTo = QString(16, u'Z');

    std::printf(" purchases per supplier and item, monthly, 24 months\n");
    frmCeiQxEfp screen;
    // The screen's fields take the month before the year, "012023", while the filters hold
    // "202301".
    screen.period->txtEntregaInicial->setText(kFirstMonth.toString(QStringLiteral("MMyyyy")));
    screen.period->txtEntregaFinal->setText(kFirstMonth.addMonths(kMonths - 1).toString(QStringLiteral("MMyyyy")));
    // The options have to be chosen before the click and must ask for the same summary as
    // PurchaseSummary::Item in the bare statement.
    screen.optResumo[1]->setChecked(true);
    screen.optOpcaoEmp[1]->setChecked(true);
    Bench::compareWithBare(
        "purchases per supplier/item", "bare ODBC loop, main statement",
        [&] {
            return Bench::BareOdbcRead(ConnectString, {PurchasesPerSupplierSql(CompanyCode, unit, UserId, filters,
                                                                                PurchaseSummary::Item)});
        },
        [&] {
            screen.cmdConsultar->click();
            // This counts grid rows less two, while the bare side counts what its statements
            // return, so the two row counts need not agree.
            return (long long)screen.grdconsulta->rows() - 2;
        });
    std::printf("  %d columns; %d rows\n", screen.grdconsulta->cols(), screen.grdconsulta->rows() - 2);
    // The fill first asks whether the period holds purchases at all: the fair base is
    // the bare read of both statements it sends.
    Bench::compareWithBare(
        "purchases per supplier/item, against both its statements", "bare ODBC loop, both statements",
        [&] {
            return Bench::BareOdbcRead(ConnectString,
                                       {PurchaseMonthsProbeSql(CompanyCode, unit, UserId, filters),
                                        PurchasesPerSupplierSql(CompanyCode, unit, UserId, filters, PurchaseSummary::Item)});
        },
        [&] {
            screen.cmdConsultar->click();
            return (long long)screen.grdconsulta->rows() - 2;
        });
    SessionDatabase().close();
}

// Constructing this object at program start ties the name to run. The unnamed namespace lets other
// benchmark files have their own run and reg.
Bench::Registrar reg("purchasespersupplier", run);

}  // namespace
