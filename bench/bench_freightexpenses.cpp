// The freight-expense queries by receiving note and by carrier (by note, mode 0) over
// 100,000 freight documents and 300,000 expense lines: 50,000 CT-e of twenty branches of
// one carrier, each spread over two of 100,000 receiving notes of 300 suppliers, three
// lines per document. The bare ODBC loop over each screen's main statement against
// "&Consultar" as the user runs it (checks, the statements, the carriers' partners
// looked up once per CNPJ, the group totals read once and merged by key, the rows
// written and fitted into the grid, the totals).
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "freight/CarrierExpenses.h"
#include "freight/CteNoteExpenses.h"
#include "freight/ui/frmCeiQXNdfC.h"
#include "freight/ui/frmCeiQXNdft.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "schema/SchemaBuilder.h"

#include <QLineEdit>
#include <QPushButton>
#include <sqlite3.h>

#include <cstdio>

namespace {
// Fills a scratch database with freight documents spread over receiving notes, then times two
// query screens on it against plain reads of the same SQL. makeDatabase writes the partners first,
// then the notes, and last the documents with their expense lines, whose CNPJs and note numbers
// repeat the patterns of the earlier rows. run opens the session on that file, gives the bare
// reads filters built by hand and drives the screens through their button. Those filters are wide
// enough to take in the codes, keys and notes generated here, so a changed pattern has to stay
// within them.
constexpr int kCte = 50000;
constexpr int kNotes = 100000;
constexpr int kSuppliers = 300;
constexpr int kBranches = 20;

// Values come from the loop counters alone, so two builds hold the same rows and their timings can
// be compared. Texts are bound with SQLITE_STATIC, which makes SQLite keep the pointer instead of
// a copy: a buffer must not change between its binding and the run that uses it.
QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("freightexpenses.db"));
    Bench::ScratchDatabase db(path, false);
    db.exec(QStringLiteral("INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'BENCH');"
                           "INSERT INTO GRLACTOC (ACTOC_CODIGO, ACTOC_ABREVIADA) VALUES "
                           "('001', 'RODOVIARIO'), ('002', 'AEREO'), ('003', 'LOTACAO');"));
    const char* const states[] = {"RS", "SP", "SC", "PR", "MG"};
    const char* const cities[] = {"PORTO ALEGRE", "SANTA BARBARA D'OESTE", "JOINVILLE", "CURITIBA", "CONTAGEM",
                                  "CAXIAS DO SUL", "CAMPINAS", "BLUMENAU"};
    // Serves both suppliers (type F) and carriers (type T). SQLite keeps a binding until it is
    // replaced, so both loops bind all seven parameters again.
    sqlite3_stmt* partner = db.prepare("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, "
                                       "AEMPR_NOME_ABREV, AEMPR_CGC, AEMPR_ESTADO, AEMPR_CIDADE, AEMPR_BAIRRO_DIST) "
                                       "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, 'CENTRO')");
    char code[32], name[64], shortName[32], cnpj[32], city[40];
    for (int s = 1; s <= kSuppliers; ++s) {
        std::snprintf(code, sizeof code, "%05d", s);
        std::snprintf(name, sizeof name, "FORNECEDOR DE MATERIAIS %03d LTDA", s);
        std::snprintf(shortName, sizeof shortName, "FORNECEDOR %03d", s);
        // Supplier 1 gets 020000001000199. The eight digits after the leading zero start at
        // 20000001, so no supplier shares the carrier's 11222333.
        std::snprintf(cnpj, sizeof cnpj, "0%08d000199", 20000000 + s);
        // Padded to 30 characters, the width of the city bounds in run. Cities go by s % 8 and
        // states by s % 5, so a pair comes back only after 40 suppliers.
        std::snprintf(city, sizeof city, "%-30s", cities[s % 8]);
        sqlite3_bind_text(partner, 1, "F", -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 2, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 3, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 4, shortName, -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 5, cnpj, -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 6, states[s % 5], -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 7, city, -1, SQLITE_STATIC);
        db.run(partner);
    }
    for (int b = 1; b <= kBranches; ++b) {
        std::snprintf(code, sizeof code, "%05d", 900 + b);
        std::snprintf(name, sizeof name, "TRANSPORTES ONZE LTDA FILIAL %02d", b);
        // Only the four branch digits change: branch 2 becomes 011222333000281. The documents
        // build their CNPJ with the same format, so the two must be changed together.
        std::snprintf(cnpj, sizeof cnpj, "011222333%04d81", b);
        sqlite3_bind_text(partner, 1, "T", -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 2, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 3, name, -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 4, "ONZE", -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 5, cnpj, -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 6, "RS", -1, SQLITE_STATIC);
        sqlite3_bind_text(partner, 7, "CANOAS", -1, SQLITE_STATIC);
        db.run(partner);
    }
    sqlite3_stmt* note = db.prepare("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, "
                                    "ANRMC_VALOR_ITENS, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR, "
                                    "ANRMC_COND_TRANSP) VALUES ('01', 'MATRIZ  ', ?1, 1000, ?2, 'F', ?3, ?4)");
    char number[32], day[16], condition[8];
    for (int n = 1; n <= kNotes; ++n) {
        std::snprintf(number, sizeof number, "%010d", n);
        // Days stop at 28, so that the date exists in whichever month it meets: note 27 is dated
        // 20240428.
        std::snprintf(day, sizeof day, "2024%02d%02d", 1 + n % 12, 1 + n % 28);
        // The remainder keeps the code within the suppliers written above: note 299 goes to 00300
        // and note 300 back to 00001.
        std::snprintf(code, sizeof code, "%05d", 1 + n % kSuppliers);
        // Gives 001, 002 or 003, the three codes inserted into GRLACTOC at the top.
        std::snprintf(condition, sizeof condition, "%03d", 1 + n % 3);
        sqlite3_bind_text(note, 1, number, -1, SQLITE_STATIC);
        sqlite3_bind_text(note, 2, day, -1, SQLITE_STATIC);
        sqlite3_bind_text(note, 3, code, -1, SQLITE_STATIC);
        sqlite3_bind_text(note, 4, condition, -1, SQLITE_STATIC);
        db.run(note);
    }
    // Parameter 6 is used twice, so the freight value and the billed freight value of a document
    // are equal.
    sqlite3_stmt* document = db.prepare(
        "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, NOMETRANSP, "
        "NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO) VALUES ('01', 'MATRIZ  ', ?1, 'N', ?2, ?3, ?4, ?5, "
        "'PRESTACAO DE SERVICO DE TRANSPORTE', ?6, ?6, ?7)");
    sqlite3_stmt* line = db.prepare("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                                    "TIPO_DESPESA, VALOR_DESPESA) VALUES ('01', 'MATRIZ  ', ?1, 'N', ?2, ?3, ?4)");
    const char* const types[] = {"FRETE PESO", "PEDAGIO", "GRIS"};
    char key[64], cte[16], type[64];
    for (int c = 0; c < kCte; ++c) {
        const int branch = 1 + c % kBranches;
        // Comes to 42 characters and two blanks, 44 in all, as wide as the key bounds in run. The
        // counter fills the last 19 digits, so the key is unique to the CT-e, and both of its
        // documents carry it.
        std::snprintf(key, sizeof key, "432401112223330%03d57001%019d  ", branch, c);
        std::snprintf(cte, sizeof cte, "%-10d", c);
        std::snprintf(cnpj, sizeof cnpj, "011222333%04d81", branch);
        std::snprintf(name, sizeof name, "%-55s", "TRANSPORTES ONZE LTDA");
        for (int part = 0; part < 2; ++part) {
            // c * 2 + part takes each value from 0 to 99,999 once, so a note receives exactly one
            // document: c = 0 fills notes 1 and 2, c = 49,999 fills 99,999 and 100,000. With a
            // larger kCte the remainder would start again at note 1.
            std::snprintf(number, sizeof number, "%010d", 1 + (c * 2 + part) % kNotes);
            // The second document costs 12.5 more than the first: c = 401 gives 51 and 63.5.
            const double freight = 50.0 + (c % 400) + part * 12.5;
            sqlite3_bind_text(document, 1, number, -1, SQLITE_STATIC);
            sqlite3_bind_text(document, 2, key, -1, SQLITE_STATIC);
            sqlite3_bind_text(document, 3, cte, -1, SQLITE_STATIC);
            sqlite3_bind_text(document, 4, cnpj, -1, SQLITE_STATIC);
            sqlite3_bind_text(document, 5, name, -1, SQLITE_STATIC);
            sqlite3_bind_double(document, 6, freight);
            sqlite3_bind_double(document, 7, 2460310.5 + c % 300);
            db.run(document);
            for (int t = 0; t < 3; ++t) {
                std::snprintf(type, sizeof type, "%-50s", types[t]);
                sqlite3_bind_text(line, 1, number, -1, SQLITE_STATIC);
                sqlite3_bind_text(line, 2, key, -1, SQLITE_STATIC);
                sqlite3_bind_text(line, 3, type, -1, SQLITE_STATIC);
                // Three equal shares, so the lines add up to the document's freight, apart from
                // floating-point rounding.
                sqlite3_bind_double(line, 4, freight / 3);
                db.run(line);
            }
        }
    }
    return db.finish();
}

void run()
{
    Bench::openSession(makeDatabase());
    std::printf(" freight expenses: %d documents over %d receiving notes, %d expense lines\n", kCte * 2, kNotes,
                kCte * 6);
    {
        // The block ends the screen's life before the next one is built and before the session
        // database is closed.
        frmCeiQXNdfC screen;
        CteNoteFilters f;
        f.companyFrom = QStringLiteral("00");
        f.companyTo = QStringLiteral("99");
        // Lower bounds are blanks and upper bounds are filled with Z at the column's full width,
        // so the padded texts generated above fall between them.
        f.unitFrom = QString(8, u' ');
        f.unitTo = QStringLiteral("ZZZZZZZZ");
        f.noteFrom = QStringLiteral("0000000000");
        f.noteTo = QStringLiteral("9999999999");
        f.keyFrom = QString(44, u' ');
        f.keyTo = QString(44, u'Z');
        f.typeFrom = QString(50, u' ');
        f.typeTo = QString(50, u'Z');
        // The bare side gets its filters from f, while the screen uses what its own fields hold.
        // Both have to describe the same query for the ratio to mean anything.
        Bench::compareWithBare(
            "CT-e by receiving note", "bare ODBC loop, main statement",
            [&] { return Bench::BareOdbcRead(ConnectString, {CteNoteExpensesSql(f, UserId, DbDialect)}); },
            [&] {
                screen.cmdConsultar->click();
                // Three of the grid's rows are left out of the count here; the carrier screen
                // below leaves out two.
                return (long long)screen.grdconsulta->rows() - 3;
            });
        std::printf("  %d grid rows\n", screen.grdconsulta->rows() - 3);
    }
    {
        frmCeiQXNdft screen;
        screen.txtCodigoEmpresa->setText(QStringLiteral("11222333"));
        // Called directly because the code only fills the text; it has to come before the first
        // click on the query button.
        screen.checkCarrier();
        CarrierExpenseFilters f;
        // These are the eight digits that the twenty branch CNPJs share after their leading zero.
        f.carrier = QStringLiteral("11222333");
        f.stateFrom = QString(2, u' ');
        f.stateTo = QStringLiteral("ZZ");
        f.cityFrom = QString(30, u' ');
        f.cityTo = QString(30, u'Z');
        f.conditionFrom = QString(80, u' ');
        // Ten Z and seventy blanks: the bound is 80 characters wide like the lower one, but only
        // its first ten are raised.
        f.conditionTo = QString(10, u'Z').leftJustified(80, u' ');
        f.companyFrom = QStringLiteral("00");
        f.companyTo = QStringLiteral("99");
        f.unitFrom = QString(8, u' ');
        f.unitTo = QStringLiteral("ZZZZZZZZ");
        f.noteFrom = QStringLiteral("0000000000");
        f.noteTo = QStringLiteral("9999999999");
        Bench::compareWithBare(
            "by carrier, by receiving note", "bare ODBC loop, main statement",
            [&] {
                return Bench::BareOdbcRead(ConnectString, {CarrierExpensesSql(f, CarrierSummary::Note, UserId, DbDialect)});
            },
            [&] {
                screen.cmdConsultar->click();
                return (long long)screen.grdconsulta->rows() - 2;
            });
        // The fill also reads the group totals: the fair base is the bare read of both.
        Bench::compareWithBare(
            "by carrier, by receiving note, against both its statements", "bare ODBC loop, both statements",
            [&] {
                return Bench::BareOdbcRead(ConnectString,
                                           {CarrierExpensesSql(f, CarrierSummary::Note, UserId, DbDialect),
                                            CarrierGroupTotalsSql(f, CarrierSummary::Note, UserId, DbDialect)});
            },
            [&] {
                // The same click as in the comparison before; only the base differs, so the two
                // results show how much of the gap is the second statement.
                screen.cmdConsultar->click();
                return (long long)screen.grdconsulta->rows() - 2;
            });
        std::printf("  %d grid rows\n", screen.grdconsulta->rows() - 2);
    }
    // Closed last, once both screens that query through it are gone.
    SessionDatabase().close();
}

Bench::Registrar reg("freightexpenses", run);
}  // namespace
