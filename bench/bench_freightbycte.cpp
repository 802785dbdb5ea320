// The freight expenses of receiving notes by CT-e over 100,000 freight documents and
// 300,000 expense lines (200,000 receiving notes, half of them with a document; 60
// carriers over 30 CNPJ roots; a third of the CT-e spread over two notes). The bare
// ODBC loop reads the screen's main statement; "&Consultar" as the user runs it adds the
// checks, the grouped totals (and in the carrier-group summary the groups' names), the
// carriers' partner codes, the walk with its cells and the fitting, up to the grid. The
// statements the fill sent are printed with the ratio.
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "freight/FreightByCte.h"
#include "freight/ui/frmCeiQXNdf.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>
#include <sqlite3.h>

#include <cstdio>
#include <string>

namespace {

// Document d belongs to note 2 * d, so kNotes must be at least twice kDocuments; the notes with
// odd numbers have no document.
constexpr int kNotes = 200000;
constexpr int kDocuments = 100000;
constexpr int kLinesPerDocument = 3;
constexpr int kCarriers = 60;

QString makeDatabase()
{
    const QString path = Bench::scratchPath(QStringLiteral("freightbycte.db"));
    Bench::ScratchDatabase db(path, false);
    // The user gets a permission for companies 01 and 02, the two that place() hands out.
    db.exec(QStringLiteral("INSERT INTO PERMISSAQX (CODIGOEMP, MATRICULA) VALUES ('01', 'BENCH          '), "
                           "('02', 'BENCH          ');"));
    sqlite3_stmt* st = nullptr;
    char text[64], shortName[24], code[16];
    // The placeholders are numbered, not positional: ?5 fills the short name and ?4 the CNPJ,
    // although ?5 comes first in the list.
    st = db.prepare("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, "
                    "AEMPR_CGC, AEMPR_CPF) VALUES (?1, ?2, ?3, ?5, ?4, '')");
    // The first 500 rows are suppliers and the rest carriers. Both number their codes from 00001,
    // so only the type, F or T, tells supplier 00001 from carrier 00001.
    for (int i = 0; i < 500 + kCarriers; ++i) {
        const bool carrier = i >= 500;
        const int n = carrier ? i - 500 : i;
        std::snprintf(code, sizeof code, "%05d", n + 1);
        std::snprintf(text, sizeof text, carrier ? "TRANSPORTADORA %d LTDA" : "FORNECEDOR %d", n);
        // The short name within its 20 characters, which a server holds it to.
        std::snprintf(shortName, sizeof shortName, carrier ? "TRANSP %d" : "FORN %d", n);
        char cnpj[20];
        // Carriers n and n + 1, with n even, share the seven root digits, which makes 30 roots of
        // 60 carriers. Carrier 5 gets 011000020001005 and carrier 4 the same root 1100002. The
        // documents below build their CNPJ by the same formula; if one changes, they no longer
        // match a carrier.
        std::snprintf(cnpj, sizeof cnpj, carrier ? "0%07d%07d" : "0%07d000%04d", carrier ? 1100000 + n / 2 : 4400000,
                      carrier ? 1000 + n : n);
        sqlite3_bind_text(st, 1, carrier ? "T" : "F", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 2, code, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, text, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, cnpj, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, shortName, -1, SQLITE_TRANSIENT);
        db.run(st);
    }

    st = db.prepare("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_VALOR_ITENS, "
                    "ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR) VALUES (?1, ?2, ?3, 100, ?4, 'F', ?5)");
    char company[4], unit[12], note[16], day[12];
    // Derives company, unit and note number from the note's index and leaves them in the shared
    // buffers. Notes and documents both go through it, so a document carries exactly its note's
    // key. Index 14 gives company 02, unit FILIAL and note 0000000014.
    const auto place = [&](int n) {
        std::snprintf(company, sizeof company, "%02d", 1 + (n / 2) % 2);
        std::snprintf(unit, sizeof unit, "%-8s", (n / 4) % 3 == 0 ? "FILIAL" : "MATRIZ");
        std::snprintf(note, sizeof note, "%010d", n);
    };
    for (int n = 0; n < kNotes; ++n) {
        place(n);
        // The month changes every seven notes and the day stays within 28, so every date is valid.
        std::snprintf(day, sizeof day, "2024%02d%02d", 1 + (n / 7) % 12, 1 + n % 28);
        std::snprintf(code, sizeof code, "%05d", 1 + n % 500);
        sqlite3_bind_text(st, 1, company, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, unit, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, note, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, day, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, code, -1, SQLITE_TRANSIENT);
        db.run(st);
    }

    // ?9 is used twice, so the freight and the invoiced freight are equal in every document.
    st = db.prepare("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, CNPJTRANSP, "
                    "NOMETRANSP, NAT_OPER, VALOR_FRETE, VALOR_FAT_FRETE, DATA_RECEBTO, OBSERVACAO, ANEXO) VALUES "
                    "(?1, ?2, ?3, 'N', ?4, ?5, ?6, ?7, ?8, ?9, ?9, 2460311.5 + ?10, '', '')");
    sqlite3_stmt* line = db.prepare(
        "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, "
        "VALOR_DESPESA) VALUES (?1, ?2, ?3, 'N', ?4, ?5, ?6)");
    const char* natures[] = {"PRESTACAO DE SERVICO DE TRANSPORTE", "FRETE SOBRE COMPRAS", "TRANSPORTE INTERESTADUAL"};
    const char* types[] = {"FRETE PESO", "PEDAGIO", "GRIS", "TAXA DE ENTREGA", "FRETE VALOR"};
    char key[48], number[16], cnpj[20], name[64], type[64];
    for (int d = 0; d < kDocuments; ++d) {
        // Every third CT-e goes on to the next document's note as well.
        const int cte = d - (d % 3 == 1 ? 1 : 0);
        // Taken from the CT-e and not from d, so two documents sharing a CT-e also share the
        // carrier, the CNPJ and the key. Documents 3 and 4 both have cte 3 and carrier 3, but lie
        // on notes 6 and 8.
        const int carrier = cte % kCarriers;
        place(d * 2);
        // Built only from the carrier and the CT-e, so the key repeats exactly where a CT-e is
        // spread over two notes.
        std::snprintf(key, sizeof key, "4324%07d%07d570010%018d", 1100000 + carrier / 2, 1000 + carrier, cte);
        std::snprintf(number, sizeof number, "%-10d", cte % 1000000);
        std::snprintf(cnpj, sizeof cnpj, "0%07d%07d", 1100000 + carrier / 2, 1000 + carrier);
        std::snprintf(name, sizeof name, "%-55s", ("TRANSPORTADORA " + std::to_string(carrier) + " LTDA").c_str());
        // Document 3 costs 50 + 111 + 0.75 = 161.75. The amount depends on d, so two notes of one
        // CT-e carry different values.
        const double freight = 50 + (d * 37) % 900 + 0.25 * (d % 4);
        sqlite3_bind_text(st, 1, company, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, unit, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, note, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, key, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, number, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 6, cnpj, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 7, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 8, natures[d % 3], -1, SQLITE_STATIC);
        sqlite3_bind_double(st, 9, freight);
        sqlite3_bind_int(st, 10, (d * 13) % 360);
        db.run(st);
        for (int l = 0; l < kLinesPerDocument; ++l) {
            // Three neighbouring entries out of five, so a document never repeats an expense type:
            // document 4 gets FRETE VALOR, FRETE PESO and PEDAGIO.
            std::snprintf(type, sizeof type, "%-50s", types[(d + l) % 5]);
            sqlite3_bind_text(line, 1, company, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 2, unit, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 3, note, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 4, key, -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(line, 5, type, -1, SQLITE_TRANSIENT);
            // The shares 0.7, 0.15 and 0.15 add up to the whole, so the lines of a document sum to
            // its freight: 113.225 and twice 24.2625 for 161.75.
            sqlite3_bind_double(line, 6, l == 0 ? freight * 0.7 : freight * 0.15);
            db.run(line);
        }
    }
    return db.finish();
}

// Times one summary mode, which is also the index of its option button. The first comparison sets
// the screen against its main statement alone; a mode other than 0 gets a second one against all
// the statements listed for it.
void measure(frmCeiQXNdf& screen, int mode, const char* label)
{
    screen.optResumo[mode]->setChecked(true);
    // One fill runs before the timing, and the filters are read from the fields after it. The bare
    // statement is thus built from what the screen holds, not from a second set of values that
    // could drift from it.
    screen.cmdConsultar->click();
    NdfFilters f;
    f.companyFrom = screen.txtEmpresaInicial->text();
    f.companyTo = screen.txtEmpresaFinal->text();
    f.unitFrom = screen.txtUnidadeInicial->text();
    f.unitTo = screen.txtUnidadeFinal->text();
    f.noteFrom = screen.txtNFFInicial->text();
    f.noteTo = screen.txtNFFFinal->text();
    f.typeFrom = screen.txtTipoDespesaInicial->text();
    f.typeTo = screen.txtTipoDespesaFinal->text();
    f.user = UserId;
    const QString sql = NdfMainSql(mode, f, DbDialect);
    Bench::compareWithBare(
        label, "bare ODBC loop, main statement", [&] { return Bench::BareOdbcRead(ConnectString, {sql}); },
        [&] {
            // The title rows are taken off, so the count returned covers only the rows below them.
            screen.cmdConsultar->click();
            return (long long)screen.grdconsulta->rows() - screen.titleRows();
        });
    // Both figures describe the last fill that ran, the one of the final round.
    std::printf("  %d grid rows; %d statements sent by the fill\n", screen.grdconsulta->rows() - screen.titleRows(),
                screen.statementsOfLastFill());
    if (mode == 0)
        return;
    // A grouped mode also reads its group totals (and, by carrier, the group names);
    // the fair base is the bare read of every statement the fill sends.
    QStringList statements{sql, NdfTotalsSql(mode, f, DbDialect)};
    // This list has to follow what the screen sends in each mode; a statement added to the fill
    // and not here would make the screen look slower than it is against the base.
    if (mode == 6)
        statements << NdfGroupNamesSql(DbDialect);
    // Kept in a named string because the comparison receives only its c_str() pointer, which must
    // stay valid until the call returns.
    const std::string withAll = std::string(label) + ", against all its statements";
    Bench::compareWithBare(
        withAll.c_str(), "bare ODBC loop, every statement of the fill",
        [&] { return Bench::BareOdbcRead(ConnectString, statements); },
        [&] {
            screen.cmdConsultar->click();
            return (long long)screen.grdconsulta->rows() - screen.titleRows();
        });
}

void run()
{
    Bench::openSession(makeDatabase());
    CompanyName = QStringLiteral("BENCH");
    {
        // The block destroys the screen before the session's database is closed below.
        frmCeiQXNdf screen;
        // A fixed size keeps the window the same from run to run, so timings that include the
        // fitting of the grid can be compared.
        screen.resize(1280, 900);
        screen.show();
        measure(screen, NdfMode::Detailed, "freight by CT-e, detailed (100,000 documents, 300,000 lines)");
        measure(screen, NdfMode::CarrierGroup, "freight by CT-e, by carrier group");
    }
    SessionDatabase().close();
}

Bench::Registrar reg("freightbycte", run);

}  // namespace
