// The grids filled from the database besides the stock queries and the item lookup,
// each against the bare ODBC loop over its own statements (bound arrays, values only
// touched), in one run:
//   maintenance    "Consulta &Itens" of the stock-parameter maintenance: 100,000
//                  records and the names of their planners
//   partnerlookup  "&Processar" of the partner lookup, every type: 100,000 partners
//   applookup      "&Processar" of the application lookup, entries and exits:
//                  100,000 applications
//   codechooser    the code chooser over the material families: 100,000 families
//   itemlog        the operation log of one item: 100,000 log rows
//   lotmovements   the movements of one lot: 100,000 entries and exits
// Families, an item's log and a lot's movements run to hundreds in a real plant and
// applications to thousands; they are measured at 100,000 rows as well, so that what
// a fill does per row shows above what it does once.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "dialogs/ApplicationSearch.h"
#include "dialogs/PartnerSearch.h"
#include "dialogs/ui/frmBuscaCFT.h"
#include "dialogs/ui/frmConsMovLocal.h"
#include "dialogs/ui/frmGridAll.h"
#include "dialogs/ui/frmGridAplicacao.h"
#include "dialogs/ui/frmGridLogItem.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"
#include "stockparams/StockAnalysis.h"
#include "stockparams/StockParameters.h"
#include "stockparams/ui/frmGemQXItem.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QPushButton>

#include <cstdio>

namespace {

// Used for the generated rows of every case here; the code formats below rely on it. The partner
// codes, for example, run to 19999 and just fill their five digits.
constexpr int kRows = 100000;

// `n(i)` from 0 to kRows - 1, for an INSERT ... SELECT.
QString Numbers()
{
    // The recursion adds a row while i is below the limit, so the limit kRows - 1 gives 0 to
    // 99999, which is 100,000 rows. The number is put in here, before callers append SQL full of
    // printf formats, so arg never sees their percent signs. The clause belongs to the one
    // statement that follows it; later statements of a script can't use n.
    return QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ")
        .arg(kRows - 1);
}

// Runs the whole script, which may hold several statements, in a scratch database of the given
// name and returns what openSession needs. Each case passes a name of its own.
QString makeDatabase(const QString& name, const QString& rows)
{
    const QString path = Bench::scratchPath(name);
    Bench::ScratchDatabase db(path);
    db.exec(rows);
    return db.finish();
}

// The list dialogs fill once shown, after the events already queued.
template <typename Dialog, typename... Arguments>
long long showList(const Arguments&... arguments)
{
    // The dialog is built anew on every call, so a measurement through this function covers
    // construction, show and fill, and also the destruction after the count is taken.
    Dialog list(arguments...);
    list.show();
    // Without this loop the count would be read before the fill had run, as the fill waits for the
    // event loop. Each pass handles the queued events until the dialog reports nothing pending.
    while (list.fillPending())
        QCoreApplication::processEvents();
    // The title row is not counted.
    return list.grdconsulta->rows() - 1;
}

// Measures one fill against the bare loop. The statements must be the ones the screen runs, in
// full, or the ratio compares different work; the label tells whether there are several. They are
// captured by reference and live in the caller until the call returns.
void compare(const char* screen, const QStringList& statements, const std::function<long long()>& fill)
{
    Bench::compareWithBare(screen, statements.size() > 1 ? "bare ODBC loop (its statements)" : "bare ODBC loop",
                           [&] { return Bench::BareOdbcRead(ConnectString, statements); }, fill);
}

void maintenance()
{
    // The order of the statements matters: the unit rows and the stock parameters are both
    // selected from ENGAITCD, so the items go in first. The quotient and remainder of i by 10000
    // make the codes unique; i = 99999 gives 08.109.9999. Prefix 08, one item in eight, gets 'F'
    // and the others 'C'. Stock figures scale with 15 * (1 + n % 4), so minimum, reorder point and
    // maximum keep their order: n = 5 gives 45, 75 and 180.
    Bench::openSession(makeDatabase(
        QStringLiteral("maintenance.db"),
        Numbers() +
            QStringLiteral("INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE)"
                           " SELECT printf('%02d.%03d.%04d     ', 1 + i % 8, 100 + i / 10000, i % 10000),"
                           " printf('COMPONENTE USINADO EM AÇO INOX SÉRIE %d', i % 977),"
                           " CASE i % 3 WHEN 0 THEN 'KG ' ELSE 'PC ' END, printf('FAM%03d    ', i % 8) FROM n;"
                           "INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA)"
                           " SELECT '01', 'MATRIZ  ', AITCD_COD_ITEM, CASE WHEN AITCD_COD_ITEM LIKE '08%' THEN 'F'"
                           " ELSE 'C' END FROM ENGAITCD;"
                           "INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV) VALUES"
                           " ('PLNJ', '01', 'ANA PAULA'), ('PLNJ', '02', 'CARLOS'), ('PLNJ', '03', 'MARINA');"
                           "WITH item AS (SELECT AITCD_COD_ITEM AS code, ROW_NUMBER() OVER (ORDER BY AITCD_COD_ITEM)"
                           " AS n FROM ENGAITCD)"
                           " INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO,"
                           " APEST_ESTQ_MAXIMO, APEST_PONTO_RESSUP, APEST_IND_RES_ESTQ, APEST_LT_ECONOMICO,"
                           " APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO, APEST_PRZ_ENTREGA, APEST_CICLO_FAB,"
                           " APEST_ANTECIPACAO, APEST_PER_PEDIDOS, APEST_PLANEJADOR, APEST_TEMPO_LT_ECO,"
                           " APEST_TIPO_APLC)"
                           " SELECT '01', 'MATRIZ  ', code, 15 * (1 + n % 4) * 1.5, 15 * (1 + n % 4) * (4 + n % 3),"
                           " 15 * (1 + n % 4) * 2.5, (n % 5) * 2.5, 15 * (1 + n % 4), 15 * (1 + n % 4) * (2 + n % 3),"
                           " 15, printf('%04d', 7 + (n * 3) % 40), printf('%04d', n % 15), printf('%04d', 2 + n % 5),"
                           " SUBSTR('668674695', 1 + n % 9, 1), printf('%02d', 1 + n % 3),"
                           " CASE WHEN n % 3 = 0 THEN 'S' ELSE 'N' END, CASE WHEN n % 2 = 1 THEN 'E' ELSE 'S' END"
                           " FROM item;")));
    // The list, then the name of each planner it shows, once each.
    QStringList statements{StockListSelect(CompanyCode, QStringLiteral("MATRIZ  "))};
    // The planner number is 1 + n % 3, so these three codes cover all records. Each is filled with
    // blanks to 15 characters before it is quoted. A fourth planner in the data would need its
    // statement here too.
    for (const char* planner : {"01", "02", "03"})
        statements << QStringLiteral("SELECT NOMEABREV AS DESCINFO FROM VIEWDETMATR WHERE TIPO = 'PLNJ' AND CODIGO = ") +
                          SqlQuoted(QString::fromLatin1(planner).leftJustified(15, u' '));
    // The screen is built once, outside the timing; only the click and its fill are measured.
    frmGemQXItem screen;
    compare("maintenance \"Consulta &Itens\"", statements, [&] {
        screen.cmdConsulta->click();
        return screen.grdconsulta->rows() - 1;
    });
    SessionDatabase().close();
}

void partnerLookup()
{
    // Type and code together are unique: the type goes round the five letters with i % 5 and the
    // code moves on every fifth row, so i = 7 is type T, code 00001. Every seventh row has the
    // 11-digit AEMPR_CPF and an empty AEMPR_CGC; the others have the 15-digit AEMPR_CGC and an
    // empty AEMPR_CPF.
    Bench::openSession(makeDatabase(
        QStringLiteral("partners.db"),
        Numbers() + QStringLiteral(
                        "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV,"
                        " AEMPR_STATUS, AEMPR_CGC, AEMPR_CPF, AEMPR_NOME_CONT1, AEMPR_FONE_CONT1, AEMPR_TELEX_CONT1,"
                        " AEMPR_FAX_CONT1)"
                        " SELECT SUBSTR('FCTRO', 1 + i % 5, 1), printf('%05d', i / 5),"
                        " printf('Metalúrgica Comércio e Indústria de Peças %d Ltda', i % 9973),"
                        " printf('METAL PECAS %d', i % 9973), 'AT',"
                        " CASE WHEN i % 7 = 0 THEN '' ELSE printf('0%08d0001%02d', i * 37 % 100000000, i % 100) END,"
                        " CASE WHEN i % 7 = 0 THEN printf('%011d', i * 7919) ELSE '' END,"
                        " printf('João da Silva %d', i % 311), printf('(51) 3%03d-%04d', i % 1000, i % 10000),"
                        " printf('(51) 9%04d-%04d', i % 10000, i * 7 % 10000),"
                        " printf('(51) 3%03d-%04d', i % 1000, i * 3 % 10000) FROM n;")));
    // The dialog is clicked as it opens, with nothing set on it, so this search has to spell out
    // what it asks for in that state. If its defaults change, these fields must follow.
    PartnerSearch search;
    search.types = QStringLiteral("FCTRO");
    search.active = search.inactive = true;
    frmBuscaCFT lookup;
    compare("partner lookup", {PartnerSearchSql(search)}, [&] {
        lookup.cmdConsultar->click();
        return lookup.grdconsulta->rows() - 1;
    });
    SessionDatabase().close();
}

void applicationLookup()
{
    // The two partners come before the recursive clause, which must stand directly in front of the
    // INSERT that uses it. Every third application belongs to partner C 00003, the others to O
    // 90001, so each refers to a stored partner. Every fourth is closed and has an end date: i =
    // 20 starts on 20150921, is updated on 20200921 and ends on 20240921. Days stop at 28, which
    // keeps every date valid in any month. Each application gets one unit row that permits both
    // entries and exits.
    Bench::openSession(makeDatabase(
        QStringLiteral("applications.db"),
        QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV) VALUES"
                       " ('O', '90001', 'Metalúrgica Horizonte Indústria e Comércio Ltda', 'HORIZONTE'),"
                       " ('C', '00003', 'Montadora Sul Veículos Comerciais S.A.', 'MONTSUL');") +
            Numbers() +
            QStringLiteral("INSERT INTO GRLAAPLC (AAPLC_CODIGO, AAPLC_DESCRICAO, AAPLC_ABREVIADA, AAPLC_DATA_CAD,"
                           " AAPLC_DATA_INI, AAPLC_DATA_ATU, AAPLC_DATA_ENC, AAPLC_MATR_ENC, AAPLC_STATUS,"
                           " AAPLC_ENCERRADA, AAPLC_TIPO_EMPR, AAPLC_COD_EMPR)"
                           " SELECT printf('PROJ-%06d    ', i), printf('Projeto de expansão da linha %d', i % 977),"
                           " printf('EXPANSÃO %d', i % 977), printf('2%03d%02d%02d', 10 + i % 15, 1 + i % 12, 1 + i % 28),"
                           " printf('2%03d%02d%02d', 10 + i % 15, 1 + i % 12, 1 + i % 28),"
                           " printf('2%03d%02d%02d', 20 + i % 5, 1 + i % 12, 1 + i % 28),"
                           " CASE WHEN i % 4 = 0 THEN printf('2024%02d%02d', 1 + i % 12, 1 + i % 28) ELSE '' END,"
                           " CASE WHEN i % 4 = 0 THEN 'PLANEJADOR     ' ELSE '' END, 'A',"
                           " CASE WHEN i % 4 = 0 THEN 'S' ELSE 'N' END,"
                           " CASE WHEN i % 3 = 0 THEN 'C' ELSE 'O' END, CASE WHEN i % 3 = 0 THEN '00003' ELSE '90001'"
                           " END FROM n;"
                           "INSERT INTO GRLAAPDT (AAPDT_EMPRESA, AAPDT_UNIDADE, AAPDT_APLICACAO, AAPDT_CENTRO,"
                           " AAPDT_PERMITE_ENT, AAPDT_PERMITE_SAI) SELECT '01', 'MATRIZ  ', AAPLC_CODIGO,"
                           " printf('CC-%04d', rowid % 97), 'S', 'S' FROM GRLAAPLC;")));
    ApplicationSearch search;
    search.entries = search.exits = true;
    search.open = search.closed = true;
    frmGridAplicacao lookup;
    // The ticks have to ask for the same as the four flags of the search above, or the two sides
    // would read different statements. They are set before the measurement, so it covers only the
    // query and the fill.
    lookup.CheckTipo(1)->setChecked(true);
    lookup.CheckTipo(2)->setChecked(true);
    lookup.chkSituacao(1)->setChecked(true);
    compare("application lookup",
            {ApplicationSearchSql(search, CompanyCode, QStringLiteral("MATRIZ  "))}, [&] {
                lookup.cmdConsultar->click();
                return lookup.grdconsulta->rows() - 1;
            });
    SessionDatabase().close();
}

void codeChooser()
{
    // Both code and name contain i, so no two families are alike: i = 42 gives F000042 and three
    // blanks, ten characters in all.
    Bench::openSession(makeDatabase(
        QStringLiteral("families.db"),
        Numbers() + QStringLiteral("INSERT INTO VIEWDETALHEFMAT (FAMILIA, DESCFAMILIA)"
                                   " SELECT printf('F%06d   ', i), printf('Família de materiais %d', i) FROM n;")));
    const QString sql = MaterialFamilyChooserSql();
    // The bare loop and the dialog get the same text, so whatever the statement costs is on both
    // sides.
    compare("code chooser", {sql}, [&] {
        return showList<frmGridAll>(QStringLiteral("Selecione uma Família de Materiais"), sql);
    });
    SessionDatabase().close();
}

void itemLog()
{
    // All rows belong to one item, and their dates spread over the years 2000 to 2024, as i / 4000
    // runs from 0 to 24. Row 12345 falls on 20030626 at 09:45:15, with operation I. The time is
    // stored with four more zeros, ten digits in all.
    Bench::openSession(makeDatabase(
        QStringLiteral("itemlog.db"),
        Numbers() + QStringLiteral("INSERT INTO LOGALOGI (ALOGI_EMPRESA, ALOGI_UNIDADE, ALOGI_MATRICULA, ALOGI_DATA,"
                                   " ALOGI_HORA, ALOGI_OPERACAO, ALOGI_COD_ITEM)"
                                   " SELECT '01', 'MATRIZ  ', printf('USUARIO%02d      ', i % 40),"
                                   " printf('2%03d%02d%02d', i / 4000, 1 + i / 300 % 12, 1 + i % 28),"
                                   " printf('%02d%02d%02d0000', i % 24, i % 60, i * 7 % 60),"
                                   " SUBSTR('IAE', 1 + i % 3, 1), '01.001.0001     ' FROM n;")));
    const QString sql = ItemLogSql(CompanyCode, QStringLiteral("MATRIZ  "), QStringLiteral("01.001.0001"));
    // Only the bare loop's copy has the order written out; the dialog is handed the statement
    // without it. The order goes by column position, newest first, so it depends on the first two
    // columns that ItemLogSql selects.
    compare("item log", {sql + QStringLiteral(" ORDER BY 1 DESC, 2 DESC ")},
            [&sql] { return showList<frmGridLogItem>(QStringLiteral("Log de Operações"), sql); });
    SessionDatabase().close();
}

void lotMovements()
{
    // Even rows are entries with a positive quantity and only the entry date and time filled; odd
    // rows are exits with a negative one and only the exit side filled. Row 4 brings in 254.5 and
    // row 5 takes out 17.25. No quantity is zero.
    Bench::openSession(makeDatabase(
        QStringLiteral("lot.db"),
        Numbers() + QStringLiteral("INSERT INTO VIEWQXRESLOC (EMPRESA, UNIDADE, LOCALIZACAO, COD_ITEM, LOTE, DATAENT,"
                                   " HORAENT, DATASAI, HORASAI, DOCUMENTO, NUMDOC, QTDE)"
                                   " SELECT '01', 'MATRIZ  ', 'A-01-1    ', '01.001.0001     ', 'L1',"
                                   " CASE WHEN i % 2 = 0 THEN printf('2%03d%02d%02d', i / 4000, 1 + i / 300 % 12,"
                                   " 1 + i % 28) ELSE '' END,"
                                   " CASE WHEN i % 2 = 0 THEN printf('%02d%02d%02d', i % 24, i % 60, i * 7 % 60)"
                                   " ELSE '' END,"
                                   " CASE WHEN i % 2 = 1 THEN printf('2%03d%02d%02d', i / 4000, 1 + i / 300 % 12,"
                                   " 1 + i % 28) ELSE '' END,"
                                   " CASE WHEN i % 2 = 1 THEN printf('%02d%02d%02d', i % 24, i % 60, i * 7 % 60)"
                                   " ELSE '' END,"
                                   " CASE WHEN i % 2 = 0 THEN 'NRM  ' ELSE 'RQP  ' END, printf('%010d', i),"
                                   " CASE WHEN i % 2 = 0 THEN 250.5 + i % 100 ELSE -(12.25 + i % 50) END FROM n;")));
    // The lot dwell-time screen's statement for a row.
    const QString where = QStringLiteral(
        " FROM VIEWQXRESLOC WHERE EMPRESA = '01' AND UNIDADE = 'MATRIZ  ' AND LOCALIZACAO = 'A-01-1    ' "
        "AND COD_ITEM = '01.001.0001     ' AND LOTE = 'L1' ");
    // The sign of the quantity decides which half a row falls into, so every generated row appears
    // exactly once, with the moment of its own side. The order applies to the whole union: it uses
    // the raw date and time in column 2, not the formatted text of column 1, and at equal moments
    // type '1', the entry, comes before '2', the exit.
    const QString sql =
        QStringLiteral("SELECT DATAED(DATAENT) || ' ' || HORAEDHMS(HORAENT) AS DATAMOV, "
                       "DATAENT || HORAENT AS DATAMOVO, '1' AS TIPO, DOCUMENTO, NUMDOC AS NUMERO, QTDE") +
        where +
        QStringLiteral("AND QTDE > 0 UNION ALL SELECT DATAED(DATASAI) || ' ' || HORAEDHMS(HORASAI), "
                       "DATASAI || HORASAI, '2', DOCUMENTO, NUMDOC, QTDE") +
        where + QStringLiteral("AND QTDE < 0 ORDER BY 2, 3 ");
    compare("lot movements", {sql}, [&sql] {
        return showList<frmConsMovLocal>(QStringLiteral("Consulta movimento detalhado do lote"), sql);
    });
    SessionDatabase().close();
}

// Each registrar takes a name and the function to run, during static initialisation, so nothing
// here calls the functions directly. Every case opens its own session and closes it at the end, so
// none needs another to have run before it.
Bench::Registrar maintenanceCase("maintenance", maintenance);
Bench::Registrar partnerCase("partnerlookup", partnerLookup);
Bench::Registrar applicationCase("applookup", applicationLookup);
Bench::Registrar chooserCase("codechooser", codeChooser);
Bench::Registrar logCase("itemlog", itemLog);
Bench::Registrar lotCase("lotmovements", lotMovements);

}  // namespace
