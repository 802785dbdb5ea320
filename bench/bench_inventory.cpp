// The two material queries by family and item over 100,000 items of the company's
// default unit, every filter open: the bare ODBC loop over each statement they read
// (bound arrays, values only touched), the rows derived without a grid, and
// "&Consultar" as the user runs it (checks, statements, rows written and fitted into the
// grid). Material without application reads one statement (its destination names are
// looked up once per code); obsolete material, with "Onde é consumido?" ticked, reads
// four: the forecast and past consumption, the products of the items that may pass, and
// the main one. 10,000 items are obsolete, each used by two products.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "inventory/MaterialWithoutApplication.h"
#include "inventory/ObsoleteMaterial.h"
#include "inventory/ui/frmGemQXMsa.h"
#include "inventory/ui/frmGemQXObs.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

// Times two stock queries in three stages, so that the cost of the SQL, of deriving the rows and
// of filling the grid can be told apart. makeDatabase creates the items, and a tenth of them get
// old movements, product structures and consumption. run opens the session on that file and
// measures the bare statements first, because their time is the base the later stages are reported
// against. Both functions take the same today, as the movement dates and the query's date limits
// are counted from it.
constexpr int kItems = 100000;

// Writes the rows of one item across its tables before going on to the next. Texts bound with
// SQLITE_STATIC are not copied, so their buffers stay untouched until the statement has run.
// Values bound from short-lived locals use SQLITE_TRANSIENT in most places, which makes SQLite
// take a copy.
QString makeDatabase(const QDate& today)
{
    const QString path = Bench::scratchPath(QStringLiteral("inventory.db"));
    Bench::ScratchDatabase db(path);
    db.exec(QStringLiteral("INSERT INTO GRLADEST (ADEST_CODIGO, ADEST_DESCRICAO, ADEST_ABREVIADA) VALUES "
                           " ('ES', 'Estoque', 'ESTOQUE'), ('CO', 'Consumo próprio', 'CONSUMO'),"
                           " ('IN', 'Industrialização', 'INDUSTRIALIZ.'), ('RE', 'Revenda', 'REVENDA');"));
    sqlite3_stmt* item = db.prepare("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, "
                                    "AITCD_UNID_MEDIDA) VALUES (?1, ?2, ?3, 'PC ')");
    sqlite3_stmt* unit = db.prepare("INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, "
                                    "AITDT_PROCEDENCIA, AITDT_REV_DESC) VALUES ('01', 'MATRIZ  ', ?1, ?2, '01')");
    sqlite3_stmt* stockNow = db.prepare("INSERT INTO ADMVESIT (EMPRESA, UNIDADE, CODIGO_ITEM, QTD_ESTOQUE_ITEM) "
                                        "VALUES ('01', 'MATRIZ  ', ?1, ?2)");
    sqlite3_stmt* stockMoved = db.prepare("INSERT INTO ADMVESTR (EMPRESA, UNIDADE, CODIGO_ITEM, QTD_ESTOQUE_ITEM, "
                                          "DATA_ULT_MOV_ITEM) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3)");
    sqlite3_stmt* cost = db.prepare("INSERT INTO CSTADCIT (ADCIT_EMPRESA, ADCIT_UNIDADE, ADCIT_COD_ITEM, "
                                    "ADCIT_DESTINO) VALUES ('01', 'MATRIZ  ', ?1, ?2)");
    sqlite3_stmt* value = db.prepare("INSERT INTO CSTACITM (ACITM_EMPRESA, ACITM_UNIDADE, ACITM_COD_ITEM, "
                                     "ACITM_VALOR_MAP_01, ACITM_VALOR_MOD_01) VALUES ('01', 'MATRIZ  ', ?1, ?2, 1.25)");
    sqlite3_stmt* structure = db.prepare("INSERT INTO ENGAESTE (AESTE_COD_PRODUTO, AESTE_REV_PRODUTO, AESTE_COD_COMP, "
                                         "AESTE_REV_COMP, AESTE_SEQUENCIA, AESTE_QNT_UTIL, AESTE_UM_PROJETO) "
                                         "VALUES (?1, '01', ?2, '01', ?3, 1.5, 'PC ')");
    sqlite3_stmt* movement = db.prepare(
        "INSERT INTO VIEWQXCONS (EMPRESA, UNIDADE, COD_ITEM, DATA, CONSUMO, CONSUMOFUTF, "
        "CONSUMOFUTP) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?4, ?5)");
    char code[32], text[64], product[32];
    // XX is not among the codes inserted into GRLADEST, so one item in five has a destination
    // without a name there.
    const char* destinations[] = {"ES", "CO", "IN", "RE", "XX"};
    // Ten days back, far inside the 180-day limit that run sets, so items with this date do not
    // count as long unmoved.
    const QByteArray recent = today.addDays(-10).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    for (int i = 0; i < kItems; ++i) {
        // The last two groups together rebuild i, which keeps the code unique: i = 12345 gives
        // 46.101.2345. Five blanks bring it to 16 characters, the width of the item range in run.
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 10000, i % 10000);
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", i % 977);
        char family[16];
        // Ten characters with its blanks, as wide as the family range in run; a hundred families
        // hold 1,000 items each.
        std::snprintf(family, sizeof family, "FAM%03d    ", i % 100);
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 3, family, -1, SQLITE_STATIC);
        db.run(item);
        sqlite3_bind_text(unit, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(unit, 2, i % 4 == 0 ? "F" : "C", -1, SQLITE_STATIC);
        db.run(unit);
        // Runs from -9.875 to 79.125, so the data includes negative stock, and the added 0.125
        // keeps it from ever being exactly zero.
        const double quantity = (i % 90) - 10 + 0.125;
        sqlite3_bind_text(stockNow, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_double(stockNow, 2, quantity);
        db.run(stockNow);
        // One item in ten is obsolete: stock, and a last movement a year or more back.
        const bool obsolete = i % 10 == 5;
        // Between 400 and 699 days back: item 5 last moved 405 days ago.
        const QByteArray old = today.addDays(-400 - i % 300).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        sqlite3_bind_text(stockMoved, 1, code, -1, SQLITE_STATIC);
        // An obsolete item always gets positive stock here. As i ends in 5, i % 40 is 5, 15, 25 or
        // 35, which gives 10, 20, 30 or 40.
        sqlite3_bind_double(stockMoved, 2, obsolete ? 5 + i % 40 : quantity);
        // The copy matters because old is destroyed at the end of the pass, while the prepared
        // statement lives on with its bindings.
        sqlite3_bind_text(stockMoved, 3, obsolete ? old.constData() : recent.constData(), -1, SQLITE_TRANSIENT);
        db.run(stockMoved);
        sqlite3_bind_text(cost, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(cost, 2, destinations[i % 5], -1, SQLITE_STATIC);
        db.run(cost);
        sqlite3_bind_text(value, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_double(value, 2, 10.5 * (i % 200));
        db.run(value);
        if (obsolete) {
            // Used by two of the 2,000 products (the items numbered by fifty).
            for (int k = 0; k < 2; ++k) {
                // Evaluated from left to right, so the remainder picks one of 2,000 products and
                // the factor 50 turns it into an item number. For i = 25 the products are items
                // 700 and 1350. The result is at most 99,950 and a multiple of 50, so it is an
                // existing item and never an obsolete one, and the two products always differ.
                const int p = ((i / 10) * 7 + k * 13) % 2000 * 50;
                std::snprintf(product, sizeof product, "%02d.%03d.%04d     ", 1 + p % 50, 100 + p / 10000, p % 10000);
                char sequence[8];
                std::snprintf(sequence, sizeof sequence, "%04d", 10 * (k + 1));
                sqlite3_bind_text(structure, 1, product, -1, SQLITE_STATIC);
                sqlite3_bind_text(structure, 2, code, -1, SQLITE_STATIC);
                sqlite3_bind_text(structure, 3, sequence, -1, SQLITE_TRANSIENT);
                db.run(structure);
            }
            // Three days in the past and three ahead, with one on each side (-50 and 70) lying
            // beyond the 30 consumption days that run asks for.
            for (int d : {-50, -20, -5, 10, 25, 70}) {
                const QByteArray day = today.addDays(d).toString(QStringLiteral("yyyyMMdd")).toLatin1();
                sqlite3_bind_text(movement, 1, code, -1, SQLITE_STATIC);
                sqlite3_bind_text(movement, 2, day.constData(), -1, SQLITE_TRANSIENT);
                // Past days carry only consumption and later days only the two forecast columns.
                // Item 15 has 2.5 on each past day, and 0.75 and 0.5 on each later one.
                sqlite3_bind_double(movement, 3, d < 0 ? 1.5 + i % 7 : 0);
                sqlite3_bind_double(movement, 4, d > 0 ? 0.75 : 0);
                sqlite3_bind_double(movement, 5, d > 0 ? 0.5 + i % 3 : 0);
                db.run(movement);
            }
        }
    }
    return db.finish();
}

// The filters are built here for the bare and grid-free stages, while the screens use their own
// fields, so both sides must ask for the same rows.
void run()
{
    const QDate today = QDate::currentDate();
    Bench::openSession(makeDatabase(today));
    const QString& company = CompanyCode;
    const QString unit = QStringLiteral("MATRIZ  ");
    // Blanks to Z at full column width leave the filter open for the family codes generated above.
    const CodeRange families{QStringLiteral("          "), QStringLiteral("ZZZZZZZZZZ")};
    const CodeRange items{QString(16, u' '), QString(16, u'Z')};
    long long rows = 0;

    std::printf(" material without application\n");
    const UnappliedFilters unapplied{families, items, {QStringLiteral(" "), QStringLiteral("Z")},
                                     {QStringLiteral("  "), QStringLiteral("ZZ")}};
    // Kept as the base for both the derived rows and the grid below.
    const double bareUnapplied =
        Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {UnappliedMaterialSql(company, unit, unapplied)}); });
    Bench::report("bare ODBC loop", bareUnapplied, rows, 0);
    const double unappliedRows = Bench::time([&] {
        // Reset inside the timed lambda, so that a repeated call counts from zero instead of
        // adding to the last count.
        rows = 0;
        // The lookup hands the code back as its own name, so this stage runs no query for names.
        // The object is new on each call and carries nothing over from an earlier one.
        DestinationNames names([](const QString& code) { return code; });
        ReadUnappliedMaterial(SessionDatabase(), company, unit, unapplied, names, [&](const UnappliedRow&) { ++rows; });
    });
    Bench::report("rows derived, no grid (vs bare)", unappliedRows, rows, bareUnapplied);
    {
        frmGemQXMsa screen;
        const double query = Bench::time([&] {
            screen.cmdConsultar->click();
            rows = screen.grdconsulta->rows() - 1;
        });
        Bench::report("query into the grid (vs bare ODBC)", query, rows, bareUnapplied);
    }

    std::printf(" obsolete material, where used\n");
    ObsoleteFilters obsolete;
    obsolete.family = families;
    obsolete.item = items;
    // Separates the two groups clearly: obsolete items last moved at least 400 days ago, the
    // others ten.
    obsolete.minimumDays = 180;
    obsolete.consumptionDays = 30;
    obsolete.whereUsed = true;
    // Derived from the filters, so it has to follow the assignments above.
    const ObsoleteDates dates = ObsoleteQueryDates(today, obsolete);
    // The SQL texts are built once here, outside the timing of the reads.
    const struct {
        const char* name;
        QString sql;
    } statements[] = {
        {"bare ODBC loop, forecast consumption", ForecastConsumptionSql(company, unit, obsolete, dates)},
        {"bare ODBC loop, past consumption", PastConsumptionSql(company, unit, obsolete, dates)},
        {"bare ODBC loop, products using the items", WhereUsedSql(company, unit, obsolete, dates)},
        {"bare ODBC loop, main statement", ObsoleteMaterialSql(company, unit, obsolete)},
    };
    double bareObsolete = 0;
    for (const auto& st : statements) {
        const double t = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {st.sql}); });
        Bench::report(st.name, t, rows, 0);
        // The sum is the fair base, since deriving the obsolete rows needs the results of all four
        // statements.
        bareObsolete += t;
    }
    // Reported with 0 rows, as the statements return different kinds of rows and no single count
    // fits.
    Bench::report("bare ODBC loop, the four statements", bareObsolete, 0, 0);
    const double obsoleteRows = Bench::time([&] {
        rows = 0;
        // Counts two rows for an item and one more for each product that uses it, so an item with
        // two products adds 4.
        ReadObsoleteMaterial(SessionDatabase(), SessionDatabase(), company, unit, obsolete, dates,
                             [&](const ObsoleteItem& item) { rows += 2 + qint64(item.uses.size()); });
    });
    Bench::report("rows derived, no grid (vs bare)", obsoleteRows, rows, bareObsolete);
    {
        frmGemQXObs screen;
        // These two settings repeat minimumDays and whereUsed from the filters above. The 30
        // consumption days are not set here, so the comparison relies on the screen's own starting
        // value for them.
        screen.txtDiasLimiteMin->setText(QStringLiteral("180"));
        screen.chkDetalhe->setChecked(true);
        const double query = Bench::time([&] {
            screen.cmdConsultar->click();
            rows = screen.grdconsulta->rows() - 2;
        });
        Bench::report("query into the grid (vs bare ODBC)", query, rows, bareObsolete);
    }
    // Comes after both blocks, when no screen is left that could still use the connection.
    SessionDatabase().close();
}

Bench::Registrar reg("inventory", run);

}  // namespace
