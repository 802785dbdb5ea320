// The authorisation report with its default filters over 90,000 authorisations (1,500
// users, 2 companies, 30 functions each, 5 of the functions outside the catalogue):
// the bare ODBC loop over the existence check and the report's statement, against
// "&Consultar" as the user runs it, from the click to the filled grid.
#include "admin/AuthorisationReport.h"
#include "admin/ui/frmTabQXConPer.h"
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kUsers = 1500;
// Function codes run from 101 to 130. The catalogue insert stops at kFunctions - 5, so it holds
// 101 to 125, and the authorisations of 126 to 130 find no description there.
constexpr int kFunctions = 30;

void run()
{
    const QString path = Bench::scratchPath(QStringLiteral("authorisationreport.db"));
    // The last insert crosses users, functions and companies without a join condition, which gives
    // 1,500 x 30 x 2 = 90,000 rows. The data is varied on purpose of the conditions in it:
    // functions 101, 111 and 121 have a description starting with an ampersand, and only every
    // seventh function (107, 114, 121 and 128) carries an observation.
    const QString rows =
        QStringLiteral(
            "INSERT INTO VIEWEMPUNIDS (EMPRESA, UNIDADE, NOME, NOMEABREV) VALUES "
            " ('01', 'MATRIZ', 'Horizonte Nordeste SA', 'HORIZONTE'),"
            " ('02', 'MATRIZ', 'Horizonte Componentes SA', 'HORIZ COMPONENTES');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
            "INSERT INTO GRLAMATR (AMATR_MATRICULA, AMATR_NOME, AMATR_STS_ATIVA) "
            "SELECT 'U' || SUBSTR('0000' || i, -4, 4), 'Usuário de teste número ' || i, 'S' FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %2) "
            "INSERT INTO ERPQXMENUSEL (FUNCAO, DESCRICAO, NOME, MODULO) "
            "SELECT '' || (100 + i), CASE WHEN i % 10 = 1 THEN '&' ELSE '' END || 'Função de número ' || i, "
            " 'mnuF' || i, 'ERP/QX Logística' FROM n WHERE i <= %2 - 5;"
            "WITH RECURSIVE u(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM u WHERE i < %1), "
            " f(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM f WHERE j < %2), c(e) AS (SELECT '01' UNION ALL SELECT '02') "
            "INSERT INTO AUTORIZAMATQX (CODIGOEMP, MATRICULA, FUNCAO, DESCRICAO, DATAATUAL, MATRATUAL) "
            "SELECT e, 'U' || SUBSTR('0000' || i, -4, 4), '' || (100 + j), "
            " CASE WHEN j % 7 = 0 THEN 'observação ' || j ELSE '' END, 2460000.5, 'ADMIN' FROM u, f, c;")
            .arg(kUsers)
            .arg(kFunctions);
    // With 0 as the last item only IT000000 is made beside these rows. The file has to be complete
    // before the session opens, since a run on a server copies its rows at that moment.
    Bench::makeStockParameterDatabase(path, 0, rows);
    Bench::openSession(path);
    frmTabQXConPer screen;
    // The limits are taken from the fields of the new screen before anything is typed or clicked,
    // so the bare statements use the same default filters as the click. A change to the screen's
    // defaults therefore reaches both sides.
    const AuthorisationRange range = PaddedAuthorisationRange(
        {screen.txtEmpresaInicial->text(), screen.txtEmpresaFinal->text(), screen.txtMatriculaInicial->text(),
         screen.txtMatriculaFinal->text(), screen.txtFuncaoInicial->text(), screen.txtFuncaoFinal->text()});
    Bench::compareWithBare(
        "authorisation report", "bare ODBC loop",
        [&] { return Bench::BareOdbcRead(ConnectString, {AuthorisationExistsSql(range), AuthorisationReportSql(range)}); },
        [&] {
            screen.cmdConsultar->click();
            return screen.grdconsulta->rows() - 1;
        });
    SessionDatabase().close();
}

// Constructing this object adds the case to cases() during static initialisation, under the name
// that selects it on the command line.
Bench::Registrar reg("authorisationreport", run);

}  // namespace
