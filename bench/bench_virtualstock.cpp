// The projected stock by material family over 20,000 and 40,000 items of the company's
// default unit with 50 dates each (1M and 2M rows in each virtual-stock view), with
// every filter open and with "Menor que Estoque Mínimo": the statement in the sqlite3
// shell, the bare ODBC loop over it, the session's read alone, and "&Consultar" as the
// user runs it (checks, statement, grid fill); the fill is the query less the read.
//
// "salesfamily": the analysis by sales family over the same 20,000 items, each with one
// open sales-order instalment. "groupstock": the group-wide analysis over those items'
// movements in 10 companies (10M rows), whose fill includes the name lookups.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "schema/SchemaBuilder.h"
#include "virtualstock/ProjectedStock.h"
#include "virtualstock/GroupStock.h"
#include "virtualstock/SalesFamilyStock.h"
#include "virtualstock/ui/frmGemQXAnv.h"
#include "virtualstock/ui/frmGemQXAvv.h"
#include "virtualstock/ui/frmGemQXEeg.h"

#include <QDate>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <sqlite3.h>

#include <cstdio>

namespace {

// The filters set their limit to kDates + 10 days after today, so the last stock date, today + 49,
// stays inside the limit and no row is cut off by it.
constexpr int kDates = 50;

// The sales side of the items: a sales family each (100 families, with names), one
// open instalment of a released order each, and the names the lookups read.
const char* const kSalesRows = R"(
    WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 99)
    INSERT INTO VIEWDETALHEFVENDAS (FAMILIA, DESCFAMILIA, DESCABREVFAM)
    SELECT printf('SF%03d', i), 'Família de vendas ' || i, 'VENDAS ' || i FROM n;
    INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA, DESCABREVFAM)
    SELECT ACOMC_COD_COMC, ACOMC_DESCR_COMC, substr(ACOMC_DESCR_COMC, 1, 20) FROM GRLACOMC;
    INSERT INTO VIEWDETALHEITEM (COD_ITEM, DESCITEM) SELECT AITCD_COD_ITEM, AITCD_DESCRICAO FROM ENGAITCD;
    INSERT INTO VNDADFIT (ADFIT_COD_ITEM, ADFIT_FAM_VENDA) SELECT AITCD_COD_ITEM, printf('SF%03d', rowid % 100)
      FROM ENGAITCD;
    INSERT INTO VNDAPEIT (APEIT_EMPRESA, APEIT_UNIDADE, APEIT_PEDIDO, APEIT_LINHA, APEIT_COD_ITEM, APEIT_APLICACAO)
    SELECT '01', 'MATRIZ  ', printf('%010d', rowid), '001', AITCD_COD_ITEM, 'PROD-SERIE' FROM ENGAITCD;
    INSERT INTO VNDAPEPC (APEPC_EMPRESA, APEPC_UNIDADE, APEPC_PEDIDO, APEPC_LINHA, APEPC_PARCELA, APEPC_STATUS,
                          APEPC_DATA_PREV, APEPC_QTD_PEDIDA, APEPC_QTD_ENTREGUE)
    SELECT '01', 'MATRIZ  ', printf('%010d', rowid), '001', '001', 'L', '20300101', 100, 40 FROM ENGAITCD;
    INSERT INTO PermStatusQX (CODIGOEMP, CODIGOUNIDADE, DOCUMENTO, FUNCAO, STATUS) VALUES
        ('01', 'MATRIZ  ', 'PED', 'SPEDV', 'L'), ('01', 'MATRIZ  ', 'PED', 'ESTQV', 'L');)";

// The movements of every item in `companies` companies, each with the item's two
// families, all of them open to the benchmark's user, whose registration is stored
// blank-padded as the ERP stores it.
QString GroupRows(int companies)
{
    // The company number is the last two characters of '0' followed by i: 1 gives '01', and 10
    // gives '010' and so '10', which keeps the codes distinct up to 99. `arg` replaces each of the
    // three %1 marks with the same count. The first insert multiplies the rows already in
    // VIEWQXESTQVIRT by the companies, and the second joins VNDADFIT, so both tables must be
    // filled before this script runs.
    return QStringLiteral(R"(
        WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1)
        INSERT INTO VIEWQXESTQVITA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS,
                                    PROD_PREV, RESERVA_OP, VENDAS)
        SELECT substr('0' || i, -2), CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS, PROD_PREV,
               RESERVA_OP, VENDAS FROM c, VIEWQXESTQVIRT;
        WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1), kind(tipo) AS (VALUES ('V'), ('M'))
        INSERT INTO VIEWQXITEMFAMILIA (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, TIPO, FAMILIA, PROCEDENCIA)
        SELECT substr('0' || i, -2), 'MATRIZ  ', AITCD_COD_ITEM, tipo,
               CASE tipo WHEN 'V' THEN ADFIT_FAM_VENDA ELSE AITCD_COMMC_CODE END, AITDT_PROCEDENCIA
          FROM c, kind, ENGAITCD, VNDADFIT, ENGAITDT
         WHERE ADFIT_COD_ITEM = AITCD_COD_ITEM AND AITDT_COD_ITEM = AITCD_COD_ITEM;
        WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < %1)
        INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) SELECT substr('0' || i, -2), 'BENCH          ' FROM c;)")
        .arg(companies);
}

// Builds one scratch database and returns the path the session and the shell open. With
// `groupCompanies` at 0 the group-wide tables stay empty; otherwise GroupRows copies the movements
// into that many companies.
QString makeDatabase(int items, const QDate& today, int groupCompanies = 0)
{
    // The group database has its own name, such as groupstock20000x10.db, so it does not share a
    // file with the plain database of the same item count.
    const QString path = Bench::scratchPath(groupCompanies ? QStringLiteral("groupstock%1x%2.db").arg(items).arg(groupCompanies)
                                                           : QStringLiteral("virtualstock%1.db").arg(items));
    Bench::ScratchDatabase db(path);
    db.exec(QStringLiteral("INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_TIPO) VALUES "
                           " ('C', 'Comprado', 'C'), ('F', 'Fabricado', 'F');"));
    sqlite3_stmt* family = db.prepare("INSERT INTO GRLACOMC (ACOMC_COD_COMC, ACOMC_DESCR_COMC) VALUES (?, ?)");
    char code[32], text[64];
    for (int f = 0; f < 100; ++f) {
        // The code is padded to the 10 characters of a family key: "FAM", three digits and four
        // blanks. SQLITE_STATIC makes sqlite keep the pointer without copying the text, so each
        // row has to be run before the buffers are written again.
        std::snprintf(code, sizeof code, "FAM%03d    ", f);
        std::snprintf(text, sizeof text, "Família de materiais %d", f);
        sqlite3_bind_text(family, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(family, 2, text, -1, SQLITE_STATIC);
        db.run(family);
    }
    sqlite3_stmt* item = db.prepare("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_COMMC_CODE, "
                                    "AITCD_UNID_MEDIDA) VALUES (?1, ?2, ?3, 'PC ')");
    sqlite3_stmt* unit = db.prepare("INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, "
                                    "AITDT_PROCEDENCIA) VALUES ('01', 'MATRIZ  ', ?1, ?2)");
    sqlite3_stmt* record = db.prepare(
        "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO, "
        "APEST_PONTO_RESSUP, APEST_PRZ_ENTREGA, APEST_CICLO_FAB, APEST_PLANEJADOR) "
        "VALUES ('01', 'MATRIZ  ', ?1, ?2, 400, 60, 20, 12, '01')");
    sqlite3_stmt* withPrevious = db.prepare(
        "INSERT INTO VIEWQXESTQVITS (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, SALDO_ANTERIOR, DISPONIVEL, "
        "RECEBIMENTO, COMPRAS, PROD_PREV, RESERVA_OP, VENDAS) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?4, ?5, ?6, ?7, "
        "?8, ?9)");
    sqlite3_stmt* movements = db.prepare(
        "INSERT INTO VIEWQXESTQVIRT (CODIGOEMP, CODIGOUNIDADE, COD_ITEM, DATA, DISPONIVEL, RECEBIMENTO, COMPRAS, "
        "PROD_PREV, RESERVA_OP, VENDAS) VALUES ('01', 'MATRIZ  ', ?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    // The day texts are built once and kept in a list that outlives the loop below, because the
    // statements bind pointers into these byte arrays.
    QList<QByteArray> days;
    for (int d = 0; d < kDates; ++d)
        days << today.addDays(d).toString(QStringLiteral("yyyyMMdd")).toLatin1();
    for (int i = 0; i < items; ++i) {
        // The code is 16 characters long with its five blanks. The last two groups make it unique:
        // i = 12345 gives 1 + 45, 100 + 1 and 2345, so "46.101.2345" and the padding. The first
        // group only spreads the items over 50 prefixes.
        std::snprintf(code, sizeof code, "%02d.%03d.%04d     ", 1 + i % 50, 100 + i / 10000, i % 10000);
        std::snprintf(text, sizeof text, "COMPONENTE USINADO EM AÇO INOX SÉRIE %d", i % 977);
        char familyCode[16];
        // Items go round the 100 families, so 20,000 items put 200 in each. The code must be
        // spelled and padded exactly as in the family loop above, or the items would belong to
        // families without a name.
        std::snprintf(familyCode, sizeof familyCode, "FAM%03d    ", i % 100);
        // One item in four is made, with code F, and the others are bought, with code C; these are
        // the two codes put into GRLAPROC above. Only made items get planned production below.
        const bool made = i % 4 == 0;
        sqlite3_bind_text(item, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 2, text, -1, SQLITE_STATIC);
        sqlite3_bind_text(item, 3, familyCode, -1, SQLITE_STATIC);
        db.run(item);
        sqlite3_bind_text(unit, 1, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(unit, 2, made ? "F" : "C", -1, SQLITE_STATIC);
        db.run(unit);
        sqlite3_bind_text(record, 1, code, -1, SQLITE_STATIC);
        // The minimum runs from 10 to 209, while the opening quantity below runs from -250 to 49,
        // so the minimum option has both kinds of balance to tell apart.
        sqlite3_bind_double(record, 2, 10 + i % 200);
        db.run(record);
        // Running balance of the item, summed over all six movements of each date. For i = 4 the
        // first date brings -246, so the second date stores -246 as its previous balance, adds
        // -2.75, and the third date stores -248.75.
        double balance = 0;
        for (int d = 0; d < kDates; ++d) {
            // Quarters only: exact in binary, so the balances are exact too.
            const double values[6] = {d == 0 ? double(i % 300) - 250 : 0, d % 7 == 3 ? 12.25 : 0, d % 11 == 5 ? 40.0 : 0,
                                      made && d % 9 == 4 ? 15.5 : 0, d % 3 == 1 ? -2.75 : 0, d % 5 == 2 ? -6.5 : 0};
            // Both views get the same movements for a date, and this one also gets the balance
            // before them. That balance has to be bound before the loop below adds the date's own
            // values to it.
            sqlite3_bind_text(withPrevious, 1, code, -1, SQLITE_STATIC);
            sqlite3_bind_text(withPrevious, 2, days[d].constData(), -1, SQLITE_STATIC);
            // On the first date the previous balance is still 0. Even items store it as NULL and
            // odd items as 0, so the analyses meet both forms.
            if (d == 0 && i % 2 == 0)
                sqlite3_bind_null(withPrevious, 3);
            else
                sqlite3_bind_double(withPrevious, 3, balance);
            sqlite3_bind_text(movements, 1, code, -1, SQLITE_STATIC);
            sqlite3_bind_text(movements, 2, days[d].constData(), -1, SQLITE_STATIC);
            for (int m = 0; m < 6; ++m) {
                // The order of `values` is the column order from DISPONIVEL to VENDAS. The offset
                // is one higher here than for `movements`, since parameter 3 of this statement is
                // the previous balance.
                sqlite3_bind_double(withPrevious, 4 + m, values[m]);
                sqlite3_bind_double(movements, 3 + m, values[m]);
                balance += values[m];
            }
            db.run(withPrevious);
            db.run(movements);
        }
    }
    // This has to follow the item loop: the script derives its names, sales families, orders and
    // instalments by selecting from the family and item tables, and would insert almost nothing
    // into an empty database.
    db.exec(QString::fromLatin1(kSalesRows));
    // The group rows come last because they read the movements of the loop above and the sales
    // families that kSalesRows has just stored in VNDADFIT.
    if (groupCompanies)
        db.exec(GroupRows(groupCompanies));
    return db.finish();
}

// The statement in the sqlite3 shell, its rows written to nowhere; 0 when the shell
// is not at hand.
double shellSeconds(const QString& path, const QString& sql)
{
    Bench::Best best;
    for (int repeat = 0; repeat < 3; ++repeat) {
        QProcess shell;
        shell.setStandardOutputFile(QProcess::nullDevice());
        shell.setStandardErrorFile(QProcess::nullDevice());
        bool ran = false;
        // The timed call covers the start of the process as well as the statement, so the shell's
        // figure includes its start-up. Waiting with -1 means no time limit, which the large cases
        // need.
        best.take([&] {
            shell.start(QStringLiteral("sqlite3"), {path, sql});
            ran = shell.waitForFinished(-1) && shell.exitCode() == 0;
        });
        // One failed run gives up the whole measurement, so a shell that cannot be started is
        // tried once and not three times. The 0 then reaches the reports as their baseline, the
        // same value they pass when there is nothing to compare with.
        if (!ran)
            return 0;
    }
    return best.wall;
}

// What run() keeps of a case to compare the two sizes: the seconds of the whole "&Consultar" and
// the grid's rows without its heading.
struct Figures {
    double query = 0;
    long long rows = 0;
};

// Measures one option in four ways over the open session. The statement is built here from
// `filters`, while the screen builds its own; the subtraction at the end is meaningful only while
// both describe the same query.
Figures runCase(const QString& path, const QDate& today, BalanceOption option)
{
    const QString unit = QStringLiteral("MATRIZ  ");
    MaterialFamilyFilters filters;
    // Each range runs from blanks to Z at the width of its key, so every generated code falls
    // between its ends.
    filters.familyFrom = QString(10, u' ');
    filters.familyTo = QStringLiteral("ZZZZZZZZZZ");
    filters.itemFrom = QString(16, u' ');
    filters.itemTo = QString(16, u'Z');
    filters.plannerFrom = QStringLiteral("  ");
    filters.plannerTo = QStringLiteral("ZZ");
    filters.originFrom = QStringLiteral(" ");
    filters.originTo = QStringLiteral("Z");
    filters.limit = today.addDays(kDates + 10);
    filters.option = option;
    const QString sql = MaterialFamilyProjectedStockSql(CompanyCode, unit, filters, DbDialect);

    long long rows = 0;
    const double shell = shellSeconds(path, sql);
    // The shell writes its rows to nowhere and cannot count them. The bare loop supplies the
    // count, which is why the shell's line is printed after this measurement.
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {sql}); });
    Bench::report("sqlite3 shell", shell, rows, 0);
    Bench::report("bare ODBC loop (vs shell)", bare, rows, shell);
    // The count is reset inside the timed call, so that a repeated run starts again from 0 and
    // does not add to the rows of the run before.
    const double read = Bench::time([&] {
        rows = 0;
        for (DbReader r = SessionDatabase().read(sql); !r.eof(); r.moveNext())
            ++rows;
    });
    Bench::report("session read (vs shell)", read, rows, shell);
    Figures f;
    {
        // The screen lives in its own block and is destroyed before the caller closes the session.
        // Only the limit and the option are set; its other filters keep the values they open with.
        frmGemQXAnv analysis;
        analysis.txtEntregaFinal->setText(filters.limit.toString(QStringLiteral("ddMMyyyy")));
        // The option's number is the index of its button, so the order of the buttons and the
        // values of BalanceOption have to agree.
        analysis.optOpcao[int(option)]->setChecked(true);
        f.query = Bench::time([&] {
            analysis.cmdConsultar->click();
            // The count is read right after click() returns, with no event loop between, so the
            // grid has to be filled within the click. One row is the heading.
            f.rows = analysis.grdconsulta->rows() - 1;
        });
    }
    Bench::report("\"&Consultar\" (vs bare ODBC)", f.query, f.rows, bare);
    Bench::report("grid fill alone (query - read)", f.query - read, f.rows, 0);
    return f;
}

void run()
{
    const QDate today = QDate::currentDate();
    Figures base[2];
    // The smaller size must come first: its figures are the divisors for the larger one. A ratio
    // of 2.00x means time in proportion to the items, and a higher one means it grows faster than
    // they do.
    for (int items : {20000, 40000}) {
        const QString path = makeDatabase(items, today);
        Bench::openSession(path);
        std::printf(" %d items x %d dates, every filter open\n", items, kDates);
        const Figures open = runCase(path, today, BalanceOption::NoRestriction);
        std::printf(" %d items x %d dates, \"Menor que Estoque Mínimo\"\n", items, kDates);
        const Figures minimum = runCase(path, today, BalanceOption::BelowMinimum);
        // The session is closed before the next pass builds and opens another database.
        SessionDatabase().close();
        if (items == 20000) {
            base[0] = open;
            base[1] = minimum;
        } else {
            std::printf(" twice the items: %.2fx the time (open), %.2fx (below the minimum)\n",
                        open.query / base[0].query, minimum.query / base[1].query);
        }
    }
}

// The constructor runs during static initialisation, so the name is tied to its function before
// main starts.
Bench::Registrar reg("virtualstock", run);

// The statement, then "&Consultar" of `screen` as the user runs it; `repeats` runs of each.
template <typename Screen>
void runScreenCase(const QString& path, const QString& sql, Screen& screen, int repeats)
{
    // Any screen with a `cmdConsultar` button and a `grdconsulta` grid fits. The caller sets the
    // screen's filters beforehand and passes the statement they stand for, or the query less the
    // read would compare different work.
    long long rows = 0;
    const double shell = shellSeconds(path, sql);
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {sql}); }, repeats);
    Bench::report("sqlite3 shell", shell, rows, 0);
    Bench::report("bare ODBC loop (vs shell)", bare, rows, shell);
    const double read = Bench::time(
        [&] {
            rows = 0;
            for (DbReader r = SessionDatabase().read(sql); !r.eof(); r.moveNext())
                ++rows;
        },
        repeats);
    Bench::report("session read (vs shell)", read, rows, shell);
    long long gridRows = 0;
    const double query = Bench::time(
        [&] {
            // Each repeat clicks the same screen, so from the second run on the grid already holds
            // rows when the query starts.
            screen.cmdConsultar->click();
            gridRows = screen.grdconsulta->rows() - 1;
        },
        repeats);
    Bench::report("\"&Consultar\" (vs bare ODBC)", query, gridRows, bare);
    Bench::report("grid fill alone (query - read)", query - read, gridRows, 0);
}

void runSalesFamily()
{
    const QDate today = QDate::currentDate();
    // Without group companies this has the same file name as the 20,000-item case of run().
    const QString path = makeDatabase(20000, today);
    Bench::openSession(path);
    std::printf(" 20000 items x %d dates, one open instalment each, every filter open\n", kDates);
    SalesFamilyFilters f;
    // The generated order numbers are ten digits padded with zeros, from 0000000001 on, so this
    // range holds them all.
    f.orderFrom = QStringLiteral("0000000000");
    f.orderTo = QStringLiteral("ZZZZZZZZZZ");
    f.familyFrom = QString(10, u' ');
    f.familyTo = QString(10, u'Z');
    f.itemFrom = QString(16, u' ');
    f.itemTo = QString(16, u'Z');
    f.applicationFrom = QString(15, u' ');
    f.applicationTo = QString(15, u'Z');
    {
        // Nothing is set on this screen, so the query runs with the filters it opens with, and
        // those have to be as open as `f`.
        frmGemQXAvv analysis;
        runScreenCase(path, SalesFamilyProjectedStockSql(CompanyCode, QStringLiteral("MATRIZ  "), f, DbDialect), analysis,
                      3);
    }
    SessionDatabase().close();
}

void runGroupStock()
{
    const QDate today = QDate::currentDate();
    // Ten companies times 20,000 items times 50 dates make the 10M rows, next to the 1M they are
    // copied from.
    const QString path = makeDatabase(20000, today, 10);
    Bench::openSession(path);
    std::printf(" 20000 items x %d dates in 10 companies, every filter open\n", kDates);
    GroupStockFilters f;
    f.familyTo = QStringLiteral("ZZZZZZZZZZ");
    f.originFrom = QStringLiteral(" ");
    f.originTo = QStringLiteral("Z");
    // These filters hold the limit as text, day first and without separators, so the same string
    // goes to the screen below.
    f.limit = today.addDays(kDates + 10).toString(QStringLiteral("ddMMyyyy"));
    {
        frmGemQXEeg analysis;
        analysis.txtEntregaFinal->setText(f.limit);
        // UserId has to be the user whose registration GroupRows stores in PERMISSAQX. Two repeats
        // are used here against three for the sales families, with ten times the movements to
        // read.
        runScreenCase(path, GroupStockSql(f, UserId, DbDialect), analysis, 2);
    }
    SessionDatabase().close();
}

Bench::Registrar salesReg("salesfamily", runSalesFamily);
Bench::Registrar groupReg("groupstock", runGroupStock);

}  // namespace
