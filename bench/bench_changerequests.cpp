// "Solicitações de alteração de data contratual em OCs" with the order detail option
// over 5,000 requests of 50 buyers and 30 planners, each naming an instalment of an
// order with its supplier and item: the bare ODBC loop over the screen's list
// statement, and "&Consultar" as the user runs it (the list, the detail of every
// request in one more statement, the names read once per code, 15,000 grid rows),
// against the list and the detail statements, then against those and the names'.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/CodeLookups.h"
#include "common/SqlLiterals.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"
#include "purchasing/ChangeRequests.h"
#include "purchasing/ui/frmCeiQxLoc.h"
#include "schema/SchemaBuilder.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

// Makes the file in dependency order: names, suppliers and items first, then 2,500 orders with one
// line each, two instalments per order and one request per instalment. The codes are padded the
// same way in each table, so that the joins find their rows.
QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("changerequests.db"));
    Bench::ScratchDatabase db(path);
    // Row i of the instalments and of the requests names order (i + 1) / 2 in integer division and
    // instalment 2 - i % 2: rows 1 and 2 give order 1, instalments 01 and 02, and row 3 gives
    // order 2, instalment 01. The remainders plus 1 keep codes within the tables they point to, as
    // i % 30 + 1 gives planners 01 to 30. Every third request is concluded; the others get a null
    // conclusion date, as that CASE has no ELSE. Dividing by 50.0 rather than 50 keeps the
    // fraction, so successive requests differ in time.
    db.exec(QStringLiteral(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50)
INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) SELECT 'CMPR', printf('%02d', i), 'COMPRADOR ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30)
INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) SELECT 'PLNJ', printf('%02d', i), 'PLANEJADOR ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100)
INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_CGC)
  SELECT 'F', printf('%05d', i), 'FORNECEDOR ' || i, printf('0%014d', 61234567000100 + i) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)
INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO) SELECT printf('IT%06d', i), 'ITEM DE CONSUMO NUMERO ' || i FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
INSERT INTO SUPAOCCD (AOCCD_EMPRESA, AOCCD_UNIDADE, AOCCD_TIPO_OC, AOCCD_OC, AOCCD_TIPO_FORN, AOCCD_FORN, AOCCD_COMPRADOR)
  SELECT '01', 'MATRIZ  ', 'N', printf('%010d', i), 'F', printf('%05d', i % 100 + 1), printf('%02d', i % 50 + 1) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2500)
INSERT INTO SUPAOCIT (AOCIT_EMPRESA, AOCIT_UNIDADE, AOCIT_TIPO_OC, AOCIT_OC, AOCIT_LINHA_OC, AOCIT_ITEM)
  SELECT '01', 'MATRIZ  ', 'N', printf('%010d', i), '01', printf('IT%06d', i % 200 + 1) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO SUPAOCPC (AOCPC_EMPRESA, AOCPC_UNIDADE, AOCPC_TIPO_OC, AOCPC_OC, AOCPC_LINHA_OC, AOCPC_PARCELA,
                      AOCPC_DATA_CONT, AOCPC_QNT_ENC, AOCPC_QNT_ACEITA)
  SELECT '01', 'MATRIZ  ', 'N', printf('%010d', (i + 1) / 2), '01', printf('%02d', 2 - i % 2), '20240501',
         10 + i % 90, i % 7 FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000)
INSERT INTO REGALTOC (CODIGOEMP, CODIGOUNIDADE, TipoOC, OC, Linha, Parcela, DataContAnt, DataContAtu, Planejador,
                      Comprador, Observacao, DataSolicita, MatriculaSol, DataRegistro, MatriculaReg, DataConclusao,
                      MatriculaCon)
  SELECT '01', 'MATRIZ  ', 'N', printf('%010d', (i + 1) / 2), '01', printf('%02d', 2 - i % 2), '20240501', '20240601',
         printf('%02d', i % 30 + 1), printf('%02d', i % 50 + 1), CASE WHEN i % 4 = 0 THEN 'Fornecedor pede prazo' ELSE '' END,
         2460400.5 + i / 50.0, 'PLANEJADOR', 2460400.6 + i / 50.0, 'COMPRADOR',
         CASE WHEN i % 3 = 0 THEN 2460410.5 + i / 50.0 END, CASE WHEN i % 3 = 0 THEN 'COMPRADOR' ELSE '' END FROM n;)"));
    // The statistics are gathered here, after the last insert, so they describe the full tables.
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());
    // Default filters, as on a screen where only the detail option is changed. The unit is written
    // with its padding to eight characters, just as the rows store it.
    const QString sql = ChangeRequestListSql(CompanyCode, QStringLiteral("MATRIZ  "), ChangeRequestFilters());
    long long rows = 0;
    const double bare = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {sql}); }, 5);
    Bench::report("bare ODBC loop, the list statement", bare, rows, 0);
    const QString unit = QStringLiteral("MATRIZ  ");
    // The detail statement is built on the list's own WHERE clause, so both cover the same
    // requests. Changing the filters of one without the other would make the base measure
    // different work from the screen's.
    const QString details =
        RequestDetailsSql(CompanyCode, unit, ChangeRequestListWhere(CompanyCode, unit, ChangeRequestFilters()));
    // The row count now adds the rows of both statements, so it is not the number of requests.
    const double both = Bench::time([&] { rows = Bench::BareOdbcRead(ConnectString, {sql, details}); }, 5);
    Bench::report("bare ODBC loop, the list and the detail statements", both, rows, 0);
    {
        // The same screen serves all the clicks below, so each run after the first refills a grid
        // that already holds a result. The block destroys the screen before the session is closed.
        frmCeiQxLoc screen;
        screen.resize(1280, 900);
        // Must be set before the first click: the bases below include the detail statement, which
        // belongs to this option.
        screen.chkDetalhe->setChecked(true);
        const double query = Bench::time([&] {
            screen.cmdConsultar->click();
            rows = screen.grdconsulta->rows() - 2;
        }, 5);
        // The baseline is the list statement alone, so this ratio also contains the cost of the
        // detail and the names. The comparisons that follow use fuller bases.
        Bench::report("change requests with the order detail, query and fill (vs the list)", query, rows, bare);
        // The fill counts grid rows, three for each request, while the bare side counts the rows
        // its statements return. The two counts differ by design, and the times are what is
        // compared.
        Bench::compareWithBare(
            "change requests with the order detail, query and fill",
            "bare ODBC loop, the list and the detail statements",
            [&] { return Bench::BareOdbcRead(ConnectString, {sql, details}); },
            [&] {
                screen.cmdConsultar->click();
                return (long long)(screen.grdconsulta->rows() - 2);
            });
        // The screen sends two statements more: the names of the planners and of the
        // buyers its rows show, each read once in one statement.
        const auto names = [](const char* role, int codes) {
            // The codes are rebuilt as the database wrote them, two digits with a leading zero: 7
            // becomes 07. The count passed in must follow the number of planners or buyers
            // inserted above.
            QStringList keys;
            for (int i = 1; i <= codes; ++i)
                keys << KeyText(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), 15);
            return QStringLiteral("SELECT CODIGO, NOMEABREV AS DESCINFO FROM VIEWDETMATR WHERE TIPO = ") +
                   SqlQuoted(QLatin1String(role)) + QStringLiteral(" AND CODIGO IN (") + SqlTextList(keys) + u')';
        };
        // All 30 planners and all 50 buyers occur among the 5,000 requests, because the remainders
        // run through every code, so the full lists match the names the rows show.
        const QStringList every{sql, details, names("PLNJ", 30), names("CMPR", 50)};
        // The click is the same as in the comparison above and only the base grows, which
        // separates the cost of the extra statements from that of filling the grid.
        Bench::compareWithBare(
            "change requests with the order detail, against every statement it sends",
            "bare ODBC loop, the list, the detail and the names statements",
            [&] { return Bench::BareOdbcRead(ConnectString, every); },
            [&] {
                screen.cmdConsultar->click();
                return (long long)(screen.grdconsulta->rows() - 2);
            });
    }
    SessionDatabase().close();
}

Bench::Registrar reg("changerequests", run);

}  // namespace
