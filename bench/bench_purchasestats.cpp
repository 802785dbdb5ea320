// "Estatísticas de Compras" over 120 months (January 2000 to December 2009) on six
// count tables that also hold other companies, units and partner types: the bare ODBC
// loop over the one statement the screen sends (bound arrays, values only touched);
// the same six views read month by month, one single-row statement per count, for
// comparison; the counts read by the engine; and "&Consultar" as the user runs it
// (checks, the read, the 6 × 123 cells fitted into the grid), with the statements each
// issues.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasestats/MonthlyPurchaseStats.h"
#include "purchasestats/ui/MonthPeriodFields.h"
#include "purchasestats/ui/frmCeiQXEst.h"
#include "schema/SchemaBuilder.h"

#include <QDate>
#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

const char* const kViews[] = {"VIEWQXNROCOTITEM", "VIEWQXNROOCEMIT", "VIEWQXNRONRMEMIT", "VIEWQXNRONRMOCDT",
                              "VIEWQXNRONRMOCQT"};

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("purchasestats.db"));
    Bench::ScratchDatabase db(path);
    // Twenty years of months for five companies of four units each.
    const char* units[] = {"MATRIZ  ", "FILIAL1 ", "FILIAL2 ", "FILIAL3 "};
    for (const char* view : kViews) {
        const QByteArray sql = QByteArray("INSERT INTO ") + view +
                               " (EMPRESA, UNIDADE, MES, NROREGISTROS) VALUES (?1, ?2, ?3, ?4)";
        sqlite3_stmt* st = db.prepare(sql.constData());
        for (int company = 1; company <= 5; ++company)
            for (const char* unit : units)
                for (int m = 0; m < 240; ++m) {
                    const QByteArray code = QByteArray::number(company).rightJustified(2, '0');
                    const QByteArray month = QDate(1995, 1, 1).addMonths(m).toString(QStringLiteral("yyyyMM")).toLatin1();
                    sqlite3_bind_text(st, 1, code.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_text(st, 2, unit, -1, SQLITE_STATIC);
                    sqlite3_bind_text(st, 3, month.constData(), -1, SQLITE_TRANSIENT);
                    sqlite3_bind_double(st, 4, (m * 7 + company) % 300);
                    db.run(st);
                }
    }
    sqlite3_stmt* st = db.prepare("INSERT INTO VIEWQXNROEMPCAD (TIPOEMPRESA, MES, NROREGISTROS) VALUES (?1, ?2, ?3)");
    for (const char* type : {"C", "F", "O", "R", "T"})
        for (int m = 0; m < 240; ++m) {
            const QByteArray month = QDate(1995, 1, 1).addMonths(m).toString(QStringLiteral("yyyyMM")).toLatin1();
            sqlite3_bind_text(st, 1, type, -1, SQLITE_STATIC);
            sqlite3_bind_text(st, 2, month.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(st, 3, m % 11);
            db.run(st);
        }
    return db.finish();
}

// The six views read one month and one count at a time.
QStringList monthByMonth(const QString& unit, const QDate& first, int months)
{
    QStringList statements;
    for (int m = 0; m < months; ++m) {
        const QString month = first.addMonths(m).toString(QStringLiteral("yyyyMM"));
        for (int r = 0; r < 6; ++r) {
            if (r == 3) {
                statements << QStringLiteral(" SELECT NROREGISTROS AS VALORV  FROM VIEWQXNROEMPCAD  WHERE TIPOEMPRESA "
                                             "= 'F'   AND  MES = ") +
                                  SqlQuoted(month) + QStringLiteral("  ORDER BY 1 ");
                continue;
            }
            const char* view = kViews[r < 3 ? r : r - 1];
            statements << QStringLiteral(" SELECT NROREGISTROS AS VALORV  FROM ") + QString::fromLatin1(view) +
                              QStringLiteral("  WHERE EMPRESA = '01'   AND  UNIDADE = ") + SqlQuoted(unit) +
                              QStringLiteral("   AND  MES = ") + SqlQuoted(month) + QStringLiteral("  ORDER BY 1 ");
        }
    }
    return statements;
}

void run()
{
    Bench::openSession(makeDatabase());
    const QString unit = QStringLiteral("MATRIZ  ");
    const QDate first(2000, 1, 1), last(2009, 12, 1);
    const int months = MonthSpan(first, last);

    long long rows = 0;
    const double bare = Bench::time([&] {
        rows = Bench::BareOdbcRead(ConnectString, {MonthlyCountsSql(CompanyCode, unit, first, last)});
    }, 5);
    Bench::report("bare ODBC loop, the screen's statement (1)", bare, rows, 0);
    const QStringList single = monthByMonth(unit, first, months);
    const double perMonth = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, single); });
    std::printf("  (%lld single-row statements)\n", static_cast<long long>(single.size()));
    Bench::report("bare ODBC loop, month by month (vs bare)", perMonth, rows, bare);

    int statements = 0;
    const double engine = Bench::time([&] {
        const MonthlyCounts counts = ReadMonthlyCounts(SessionDatabase(), CompanyCode, unit, first, months);
        statements = counts.statements;
        rows = 6LL * counts.months;
    }, 5);
    std::printf("  (engine: %d statement(s))\n", statements);
    Bench::report("counts read, no grid (vs bare)", engine, rows, bare);
    {
        frmCeiQXEst screen;
        screen.period->txtEntregaInicial->setText(QStringLiteral("012000"));
        screen.period->txtEntregaFinal->setText(QStringLiteral("122009"));
        const double query = Bench::time([&] {
            screen.cmdConsultar->click();
            rows = 6LL * (screen.grdconsulta->cols() - 3);
        }, 5);
        Bench::report("monthly statistics query, 120 months (vs bare)", query, rows, bare);
    }
    SessionDatabase().close();
}

Bench::Registrar reg("purchasestats", run);

}  // namespace

// "Resumo em Ordens de Compra" by supplier: 799 suppliers over 100,000 statistics rows
// (six statistics rows, types, applications, buyers and emission dates spread among
// them): the bare ODBC loop over the row query, the rows derived by the engine from
// the keys of the column query, and "&Consultar" as the user runs it (checks, the
// column query, the 799 supplier names, the row query on the screen's own connection,
// the cells fitted into the grid).
#include "purchasestats/PurchaseOrderSummary.h"
#include "purchasestats/ui/frmCeiQXEtt.h"

#include <QRadioButton>

namespace {

constexpr int kSuppliers = 799;
constexpr int kStatisticsRows = 100000;

QString makeSummaryDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("ordersummary.db"));
    Bench::ScratchDatabase db(path);
    sqlite3_stmt* partner = db.prepare(
        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV) VALUES ('F', ?1, ?2)");
    char code[16], name[32], app[32];
    for (int s = 1; s <= kSuppliers; ++s) {
        std::snprintf(code, sizeof code, "%05d", s);
        std::snprintf(name, sizeof name, "FORNECEDOR %d", s);
        sqlite3_bind_text(partner, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 2, name, -1, SQLITE_STATIC);
        db.run(partner);
    }
    sqlite3_stmt* st = db.prepare(
        "INSERT INTO VIEWQXOCESTAT (EMPRESA, UNIDADE, TIPOOC, TipoEmpresa, CodigoEmpresa, APLICACAO, "
        "COMPRADOR, EMISSAO, SEQUENCIA, TITULO, NROREGISTROS) VALUES ('01', 'MATRIZ  ', ?1, 'F', ?2, "
        "?3, ?4, ?5, ?6, ?7, ?8)");
    const char* titles[] = {"OCS EMITIDAS", "OCS APROVADAS", "OCS PARCIAIS", "OCS ATRASADAS", "OCS NO PERÍODO",
                            "OCS CANCELADAS"};
    for (int i = 0; i < kStatisticsRows; ++i) {
        const int s = i % kSuppliers + 1, row = i / kSuppliers % 6 + 1;
        std::snprintf(code, sizeof code, "%05d", s);
        std::snprintf(app, sizeof app, "APL%03d         ", i % 40);
        const char type[2] = {char('A' + i % 7), 0};
        char buyer[4];
        std::snprintf(buyer, sizeof buyer, "%02d", i % 12 + 1);
        const QByteArray emission = QDate(2005, 1, 1).addDays(i % 365).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        sqlite3_bind_text(st, 1, type, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, code, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, app, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, buyer, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, emission.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 6, row);
        sqlite3_bind_text(st, 7, titles[row - 1], -1, SQLITE_STATIC);
        // Each supplier's orders in row 5 differ from every other's.
        sqlite3_bind_double(st, 8, row == 5 ? s : 1 + i % 9);
        db.run(st);
    }
    return db.finish();
}

void runSummary()
{
    Bench::openSession(makeSummaryDatabase());
    const QString unit = QStringLiteral("MATRIZ  ");
    SummaryFilters f{QString(), QString(), QStringLiteral(" "), QStringLiteral("Z"), QStringLiteral("F"),
                     QStringLiteral("00000"), QStringLiteral("T"), QStringLiteral("99999"), QString(15, u' '),
                     QString(15, u'Z'), QStringLiteral("  "), QStringLiteral("ZZ")};
    const QString rowSql = SummaryRowSql(DbDialect, CompanyCode, unit, f, SummaryKey::Supplier);
    long long rows = 0;
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {rowSql}); });
    Bench::report("bare ODBC loop, the row query", bare, rows, 0);
    const std::vector<QString> keys = ReadSummaryKeys(
        SessionDatabase(),
        SummaryColumnSql(DbDialect, CompanyCode, unit, f, SummaryKey::Supplier, SummaryOrder::MostOrders));
    std::printf("  (%zu supplier columns)\n", keys.size());
    const double derived = Bench::time([&] {
        rows = 0;
        ReadSummaryRows(SessionDatabase(), rowSql, keys, [&](const SummaryRow& r) { rows += qsizetype(r.counts.size()); });
    });
    Bench::report("row query read into the cells, no grid (vs bare)", derived, rows, bare);
    {
        frmCeiQXEtt screen;
        screen.OptResumo[1]->setChecked(true);
        const double query = Bench::time([&] {
            screen.cmdConsultar->click();
            rows = (screen.grdconsulta->rows() - 1) * (screen.grdconsulta->cols() - 1);
        });
        Bench::report("summary by supplier query (vs bare row query)", query, rows, bare);
    }
    SessionDatabase().close();
}

Bench::Registrar summaryReg("ordersummary", runSummary);

}  // namespace
