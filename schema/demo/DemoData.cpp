/*
 * Fills a database that already has its tables with an invented group of companies, inside one
 * transaction. FillDemoData runs the methods of Demo in order, then the fillers of the other demo
 * sources, and commits; any exception before that rolls everything back. Rows written by Demo go
 * through Table, which checks them against the declared column widths and pads the keys before
 * DemoStatement inserts them. Dates follow the given day, while the random values come from one
 * seeded generator shared by the methods, so the order of calls and of draws decides the data.
 */
#include "schema/demo/DemoData.h"

#include "app/Passwords.h"
#include "schema/SchemaBuilder.h"
#include "schema/demo/DemoAdmin.h"
#include "schema/demo/DemoDialogs.h"
#include "schema/demo/DemoLookups.h"
#include "schema/demo/DemoPlanningPermissions.h"
#include "schema/demo/DemoRows.h"
#include "schema/demo/DemoStockAnalysis.h"
#include "schema/demo/DemoStockParameters.h"
#include "schema/demo/DemoVirtualStock.h"
#include "schema/demo/DemoPlanning.h"
#include "schema/demo/DemoRequisitions.h"
#include "schema/demo/DemoMail.h"
#include "schema/demo/DemoPurchasing.h"
#include "schema/demo/DemoFreight.h"
#include "schema/demo/DemoMaterialStats.h"
#include "schema/demo/DemoInventory.h"
#include "schema/demo/DemoPurchaseStats.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

namespace {

// A small generator of our own, so the same seed gives the same rows with any
// standard library.
class Random {
public:
    // Any seed will do, zero included, because uniform() adds a constant before it mixes.
    explicit Random(uint64_t seed) : state_(seed) {}
    // Uniform in [0, 1).
    double uniform()
    {
        // The sum and the products wrap modulo 2^64, which is well defined for unsigned integers
        // and the same on each platform. The shifts and XORs carry the high bits down into the low
        // ones.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Keeps the upper 53 bits, as many as a double holds exactly, and scales them by 2^-53.
        // The largest result is 1 - 2^-53, so 1 itself is not reached.
        return double(z >> 11) * 0x1.0p-53;
    }
    // As uniform() stays below 1, the truncated product runs from 0 to 9: 0.05 gives 0 and 0.99
    // gives 9.
    int digit() { return int(uniform() * 10); }

private:
    // Advances with each draw, so a draw added anywhere shifts the values of those after it.
    uint64_t state_;
};

// One prepared INSERT into the named columns. Each text is checked against its
// column's declared width, and the values of key columns (COLLATE RTRIM) are stored
// blank-padded to it, as the ERP stores its CHAR keys.
class Table {
public:
    // Asks SQLite for each column's declared type and collation, then prepares the INSERT. widths_
    // and padded_ keep the order of columns, which add() relies on.
    Table(sqlite3* db, const char* name, const QStringList& columns, long long& rows)
        : name_(QString::fromLatin1(name)), columns_(columns)
    {
        // Matches a single number in parentheses: VARCHAR(15) gives 15, while a type with
        // precision and scale, such as REAL(15,2), doesn't match and counts as having no width.
        static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
        for (const QString& column : columns) {
            // Both pointers belong to SQLite and hold only until a later call into it, so they are
            // read before the next column is looked up.
            const char* type = nullptr;
            const char* collation = nullptr;
            // A misspelt table or column stops the run here, with its name in the message, before
            // a row of this table is written.
            if (sqlite3_table_column_metadata(db, "main", name, column.toUtf8().constData(), &type, &collation,
                                              nullptr, nullptr, nullptr) != SQLITE_OK)
                throw std::runtime_error(name_.toStdString() + "." + column.toStdString() + ": " + sqlite3_errmsg(db));
            // The type is null for a column declared without one; the empty text then gives width
            // 0, which add() takes as no limit.
            const QRegularExpressionMatch m = width.match(QString::fromLatin1(type ? type : ""));
            widths_.push_back(m.hasMatch() ? m.captured(1).toInt() : 0);
            padded_.push_back(collation && qstricmp(collation, "RTRIM") == 0);
        }
        // For PARAMQXAMB this builds "INSERT INTO PARAMQXAMB (USUARIO, AMBTELAS) VALUES (?, ?)",
        // with one placeholder for each column.
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(name_, columns.join(QStringLiteral(", ")),
                                     QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        // The optional lets the statement be made here, once the SQL text exists, instead of in
        // the initialiser list.
        statement_.emplace(db, sql.toUtf8().constData(), rows);
    }

    // Takes the values in the order of the constructor's columns. Numbers go through unchanged;
    // texts are measured and, for key columns, padded.
    void add(std::initializer_list<DemoValue> values)
    {
        // Catches a value left out or added by mistake, which would otherwise shift the later ones
        // into the wrong columns.
        if (values.size() != size_t(columns_.size()))
            throw std::runtime_error(name_.toStdString() + ": wrong number of values");
        // The elements of an initializer_list are const, so a copy is needed for the padding.
        std::vector<DemoValue> row(values);
        for (size_t i = 0; i < row.size(); ++i) {
            // Null when the value is not a text; such a value skips the width check.
            QString* text = std::get_if<QString>(&row[i]);
            const int width = widths_[i];
            if (!text || width == 0)
                continue;
            // Counts characters, not UTF-8 bytes, so an accented letter such as "Ç" takes one
            // place. Blanks already in the text count too.
            if (text->size() > width)
                throw std::runtime_error(name_.toStdString() + "." + columns_[qsizetype(i)].toStdString() +
                                         " wider than " + std::to_string(width) + ": " + text->toStdString());
            // Runs after the width check: a five-letter registration in a key of 15 gets ten
            // blanks.
            if (padded_[i])
                *text = Pad(*text, width);
        }
        statement_->run(row);
    }

private:
    QString name_;
    QStringList columns_;
    std::optional<DemoStatement> statement_;
    std::vector<int> widths_;
    std::vector<bool> padded_;
};

// Splits at the commas without trimming, so a blank after a comma would become part of the name
// and fail the lookup in Table.
QStringList Columns(const char* names) { return S(names).split(QLatin1Char(',')); }

// Appends the two modulo-11 check digits. The weights run 2, 3, ... from the last
// digit leftwards and start again at 2 after maxWeight: 9 for a CNPJ, 11 for a CPF.
QString WithCheckDigits(QString digits, int maxWeight)
{
    // The second round runs over the first check digit as well. For 111444777 with weights up to
    // 11, the first sum is 162, rest 8, digit 3; the second is 204, rest 6, digit 5, giving
    // 11144477735.
    for (int round = 0; round < 2; ++round) {
        int sum = 0;
        int weight = 2;
        for (qsizetype i = digits.size() - 1; i >= 0; --i) {
            sum += digits[i].digitValue() * weight;
            // With maxWeight 9, the twelve digits of a CNPJ take the weights 2 to 9 and then 2 to
            // 5, from right to left.
            weight = weight == maxWeight ? 2 : weight + 1;
        }
        const int rest = sum % 11;
        // Rests 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
        digits += QString::number(rest < 2 ? 0 : 11 - rest);
    }
    return digits;
}

// The leading zero brings the number to 15 characters: 1 + 12 + 2 check digits. The caller must
// pass exactly twelve digits.
QString Cnpj(const QString& twelveDigits) { return QStringLiteral("0") + WithCheckDigits(twelveDigits, 9); }

// Carries what the filling methods share: the connection, the reference day, the row counter and
// the generator. FillDemoData initialises the first two members by position, so db and today must
// stay first and in this order.
struct Demo {
    sqlite3* db;
    QDate today;
    long long rows = 0;
    // The fixed seed repeats the same digits and exchange-rate steps on each run; only the dates
    // move with today.
    Random random{20250101};

    QString todayText() const { return Day(today); }

    void companiesAndUsers();
    void parameters();
    void codeTables();
    void partners();
    void items();
    void calendar();
    void currencies();
};

// The demo users of USERS.md. Passwords only from A-Z and 0-9, at most 8 long.
struct DemoUser {
    const char* registration;
    const char* name;
    const char* shortName;
    const char* email;
    const char* password;
    // When set, the renewal date is stored as eight zeros instead of today's date.
    bool mustChangePassword;
    bool active;
    // Each company becomes one row of PERMISSAQX; an empty list leaves the user without access to
    // any.
    std::vector<const char*> companies;
};

// Goes first because fillers called later add permissions and notices for these users. ADMIN is
// recorded as the one who granted the access and the functions.
void Demo::companiesAndUsers()
{
    // One row per company and unit, each with its company's names and the unit's own
    // partner (whose CNPJ identifies the unit).
    Table companies(db, "VIEWEMPUNIDS",
                    Columns("EMPRESA,UNIDADE,NOME,NOMEABREV,MOEDA,ENDCOBRANCA,ENDPEDIDO,TIPOEMPRESA,CODIGOEMPRESA"),
                    rows);
    // The last value, 90001, is the code of a partner of type O that partners() writes later. The
    // four codes here must match the ones there.
    companies.add({S("01"), S("MATRIZ  "), S("Metalúrgica Horizonte Indústria e Comércio Ltda"), S("HORIZONTE"),
                   S("R$"), S("001"), S("002"), S("O"), S("90001")});
    companies.add({S("01"), S("FILIAL  "), S("Metalúrgica Horizonte Indústria e Comércio Ltda"), S("HORIZONTE"),
                   S("R$"), S("001"), S("002"), S("O"), S("90011")});
    companies.add({S("02"), S("MATRIZ  "), S("Horizonte Componentes Automotivos S.A."), S("HORIZ COMPONENTES"),
                   S("R$"), S("001"), S("001"), S("O"), S("90002")});
    companies.add({S("03"), S("MATRIZ  "), S("Horizonte Trading International Inc."), S("HORIZ TRADING"), S("US$"),
                   S("001"), S("001"), S("O"), S("90003")});

    const std::vector<DemoUser> users = {
        {"ADMIN", "Administrador do Sistema", "ADMIN", "admin@horizonte.com.br", "ADMIN1", false, true,
         {"01", "02", "03"}},
        {"PLANEJADOR", "Paulo Roberto Siqueira", "PAULO", "paulo.siqueira@horizonte.com.br", "PLAN2025", false,
         true, {"01"}},
        {"COMPRADOR", "Carla Mendes Araújo", "CARLA", "carla.araujo@horizonte.com.br", "COMPRA1", false, true,
         {"01", "02"}},
        {"NOVATO", "Nívea Conceição Prado", "NIVEA", "nivea.prado@horizonte.com.br", "INICIO1", true, true, {"01"}},
        {"DESLIGADO", "Otávio Lemos Batista", "OTAVIO", "otavio.batista@horizonte.com.br", "SAIU99", false, false,
         {}},
    };
    Table people(db, "GRLAMATR",
                 Columns("AMATR_MATRICULA,AMATR_NOME,AMATR_ABREVIADA,AMATR_EMAIL,AMATR_SENHA,AMATR_RENOVA,"
                         "AMATR_STS_ATIVA"),
                 rows);
    Table access(db, "PERMISSAQX", Columns("CODIGOEMP,MATRICULA,DATAATUAL,MATRATUAL"), rows);
    for (const DemoUser& u : users) {
        // The column gets the result of ScramblePassword, not the readable text, and that result
        // must also fit the declared width.
        people.add({S(u.registration), S(u.name), S(u.shortName), S(u.email),
                    ScramblePassword(S(u.password), QStringLiteral("1")),
                    u.mustChangePassword ? QStringLiteral("00000000") : todayText(), S(u.active ? "S" : "N")});
        for (const char* company : u.companies)
            access.add({S(company), S(u.registration), JulianDay(today), S("ADMIN")});
    }

    // The planner sees the materials functions of company 01, the buyer the
    // purchasing ones of both companies; ADMIN and NOVATO have no rows and so see
    // every menu item.
    Table functions(db, "AUTORIZAMATQX", Columns("CODIGOEMP,MATRICULA,FUNCAO,DESCRICAO,DATAATUAL,MATRATUAL"), rows);
    // Headings and the items below them have separate rows: 2, 21 and 211 are each listed.
    for (const char* code : {"2", "21", "211", "212", "213", "22", "23", "24", "241", "242", "243"})
        functions.add({S("01"), S("PLANEJADOR"), S(code), S("Planejamento de materiais"), JulianDay(today), S("ADMIN")});
    // Writes the whole list twice, once for each company, since an authorisation belongs to a
    // company and a user.
    for (const char* company : {"01", "02"}) {
        for (const char* code : {"4", "41", "411", "42", "421", "422", "423", "424", "44", "45", "46", "47", "48"})
            functions.add({S(company), S("COMPRADOR"), S(code), S("Compras"), JulianDay(today), S("ADMIN")});
    }

    Table notices(db, "NOTIFICACOES", Columns("Matricula,NOTIFICACAO"), rows);
    notices.add({S("ADMIN"), S("Base de demonstração: empresas, itens e parceiros são fictícios.")});
    notices.add({S("ADMIN"), S("O cadastro de funções se preenche em \"? - Sobre\", \"Incluir/Atualizar Funções\".")});
    notices.add({S("PLANEJADOR"), S("Revise os parâmetros de estoque da família de rolamentos.")});
}

void Demo::parameters()
{
    // The descriptions are read by position, so their inner blanks are part of the value: "DOVRA"
    // and three blanks fill the first eight characters, and the unit then starts at the ninth.
    Table system(db, "GRLATABS_DADOS", Columns("ATABS_TABELA,ATABS_CODIGO_ALFA,ATABS_DESCRICAO,ATABS_DESC_ABREV"),
                 rows);
    // Characters 9 to 16 name the default unit.
    system.add({S("PDRA"), S("PARAM-SIS"), S("PARÂMETROS DO SISTEMA"), S("DOVRA   MATRIZ  ")});
    // Characters 1 to 5 name the default currency.
    system.add({S("PDRA"), S("MOEDA"), S("MOEDA PADRÃO DO SISTEMA"), S("R$   REAL")});

    Table arrangement(db, "PARAMQXAMB", Columns("USUARIO,AMBTELAS"), rows);
    arrangement.add({S("ADMIN"), S("S")});
    arrangement.add({S("PLANEJADOR"), S("N")});

    // The temporary folder of the machine that runs the filler, stored as text. Table refuses it
    // if it is longer than a width the column declares.
    const QString folder = QDir::tempPath();
    Table print(db, "PARAMQXIMP", Columns("LOCALANEXO"), rows);
    print.add({folder});
    Table mail(db, "PARAMQXIMPEMAIL", Columns("LOCALEMAIL,LOCALANEXO"), rows);
    mail.add({folder, folder});
}

void Demo::codeTables()
{
    // The last column marks a status as inactive: "S" for IN and OB, "N" for the other three.
    Table statuses(db, "GRLASTEM", Columns("ASTEM_CODIGO,ASTEM_DESCRICAO,ASTEM_ABREVIADA,ASTEM_INATIVO"), rows);
    // Each inner list must hold all four texts, because s[0] to s[3] are read without a bounds
    // check. The same goes for the lists below.
    for (const auto& s : std::vector<std::vector<const char*>>{{"AT", "Ativo", "ATIVO", "N"},
                                                               {"BL", "Bloqueado para compras", "BLOQUEADO", "N"},
                                                               {"EL", "Em elaboração", "EM ELABORAÇÃO", "N"},
                                                               {"IN", "Inativo", "INATIVO", "S"},
                                                               {"OB", "Obsoleto", "OBSOLETO", "S"}})
        statuses.add({S(s[0]), S(s[1]), S(s[2]), S(s[3])});

    Table destinations(db, "GRLADEST", Columns("ADEST_CODIGO,ADEST_DESCRICAO,ADEST_ABREVIADA"), rows);
    for (const auto& d : std::vector<std::vector<const char*>>{{"EST", "Estoque", "ESTOQUE"},
                                                               {"CON", "Consumo próprio", "CONSUMO"},
                                                               {"IND", "Industrialização", "INDUSTRIALIZ."},
                                                               {"REV", "Revenda", "REVENDA"},
                                                               {"IMO", "Ativo imobilizado", "IMOBILIZADO"},
                                                               {"MAN", "Manutenção", "MANUTENÇÃO"}})
        destinations.add({S(d[0]), S(d[1]), S(d[2])});

    Table applications(db, "GRLAAPLC", Columns("AAPLC_CODIGO,AAPLC_DESCRICAO,AAPLC_ABREVIADA"), rows);
    for (const auto& a : std::vector<std::vector<const char*>>{
             {"ADMINISTRACAO", "Administração geral", "ADMINISTRAÇÃO"},
             {"ALMOX-GERAL", "Almoxarifado geral", "ALMOXARIFADO"},
             {"FERRAMENTARIA", "Ferramentaria e dispositivos", "FERRAMENTARIA"},
             {"INFORMATICA", "Informática e telecomunicações", "INFORMÁTICA"},
             {"MANUT-MAQ", "Manutenção de máquinas e equipamentos", "MANUT MÁQUINAS"},
             {"MANUT-PREDIAL", "Manutenção predial", "MANUT PREDIAL"},
             {"PROD-SERIE", "Produção seriada", "PRODUÇÃO"},
             {"PROJ-EXP-001", "Projeto de expansão da linha 3", "EXPANSÃO L3"},
             {"QUALIDADE", "Laboratório de qualidade", "QUALIDADE"},
             {"SEG-TRAB", "Segurança do trabalho", "SEGURANÇA"}})
        applications.add({S(a[0]), S(a[1]), S(a[2])});

    Table terms(db, "GRLAPZPG", Columns("APZPG_PRAZO_PAG,APZPG_DESCRICAO,APZPG_DESC_ABREV"), rows);
    for (const auto& t : std::vector<std::vector<const char*>>{{"000", "À vista", "À VISTA"},
                                                               {"028", "28 dias da data da nota fiscal", "28 DDL"},
                                                               {"030", "30 dias da data da nota fiscal", "30 DDL"},
                                                               {"045", "45 dias da data da nota fiscal", "45 DDL"},
                                                               {"060", "60 dias da data da nota fiscal", "60 DDL"},
                                                               {"306", "30 e 60 dias da data da nota fiscal", "30/60 DDL"},
                                                               {"369", "30, 60 e 90 dias da data da nota fiscal",
                                                                "30/60/90 DDL"}})
        terms.add({S(t[0]), S(t[1]), S(t[2])});

    // A code is distinct only within its type: 01 is one person under PLNJ and another under CMPR.
    Table people(db, "VIEWDETMATR", Columns("TIPO,CODIGO,NOMEABREV,EMAIL"), rows);
    for (const auto& p : std::vector<std::vector<const char*>>{
             {"PLNJ", "01", "PAULO", "paulo.siqueira@horizonte.com.br"},
             {"PLNJ", "02", "MARIANA", "mariana.lopes@horizonte.com.br"},
             {"PLNJ", "03", "RICARDO", "ricardo.alves@horizonte.com.br"},
             {"CMPR", "01", "CARLA", "carla.araujo@horizonte.com.br"},
             {"CMPR", "02", "JORGE", "jorge.nunes@horizonte.com.br"},
             {"CMPR", "03", "LUCIANA", "luciana.prado@horizonte.com.br"}})
        people.add({S(p[0]), S(p[1]), S(p[2]), S(p[3])});

    // Streets of shelves, with their columns and levels, and the special areas.
    Table locations(db, "GRLALOCA", Columns("ALOCA_EMPRESA,ALOCA_UNIDADE,ALOCA_LOCALIZACAO,ALOCA_DESCRICAO"), rows);
    // The number of streets decides how much a unit gets. Four streets make 4 * 3 * 2 = 24 shelves
    // plus three areas; zero streets leave only the receiving and shipping areas.
    const struct {
        const char* company;
        const char* unit;
        int streets;
    } stores[] = {{"01", "MATRIZ", 4}, {"01", "FILIAL", 0}, {"02", "MATRIZ", 2}, {"03", "MATRIZ", 0}};
    for (const auto& store : stores) {
        for (int street = 0; street < store.streets; ++street) {
            // Street 0 is A, street 1 is B, and so on; the sum is an int, hence the cast back to
            // char. Single letters last for 26 streets.
            const QChar letter(QLatin1Char(char('A' + street)));
            // The first shelf is "A-01-1" and the last one of a four-street unit is "D-03-2".
            for (int column = 1; column <= 3; ++column) {
                for (int level = 1; level <= 2; ++level)
                    locations.add({S(store.company), S(store.unit),
                                   QStringLiteral("%1-%2-%3").arg(letter).arg(column, 2, 10, QLatin1Char('0')).arg(level),
                                   S("Rua %1, coluna %2, nível %3")
                                       .arg(letter)
                                       .arg(column, 2, 10, QLatin1Char('0'))
                                       .arg(level)});
            }
        }
        locations.add({S(store.company), S(store.unit), S("RECEB"), S("Área de recebimento")});
        locations.add({S(store.company), S(store.unit), S("EXPED"), S("Área de expedição")});
        // Quarantine exists only where there are shelves, so the branch and company 03 go without
        // it.
        if (store.streets > 0)
            locations.add({S(store.company), S(store.unit), S("QUARENT"), S("Quarentena - inspeção de qualidade")});
    }

    Table production(db, "VIEWQXDOCPROD", Columns("CODIGOEMP,CODIGOUNIDADE,CODIGO,DESCRICAO"), rows);
    Table shipping(db, "VIEWQXDocExpd", Columns("CODIGOEMP,CODIGOUNIDADE,CODIGO,DESCRICAO"), rows);
    // Only the MATRIZ units of companies 01 and 02 get document types; company 03 and the branch
    // have none.
    for (const char* company : {"01", "02"}) {
        production.add({S(company), S("MATRIZ"), S("RQP"), S("Requisição para produção")});
        production.add({S(company), S("MATRIZ"), S("DVP"), S("Devolução da produção")});
        production.add({S(company), S("MATRIZ"), S("APP"), S("Apontamento de produção")});
        shipping.add({S(company), S("MATRIZ"), S("NFV"), S("Nota fiscal de venda")});
        shipping.add({S(company), S("MATRIZ"), S("REM"), S("Remessa para industrialização")});
        shipping.add({S(company), S("MATRIZ"), S("TRF"), S("Transferência entre unidades")});
    }
}

// Writes suppliers, customers, carriers and representatives with random but well-formed numbers,
// then the group's own units with fixed ones.
void Demo::partners()
{
    Table partners(db, "SUPAEMPR",
                   Columns("AEMPR_TIPO,AEMPR_CODIGO,AEMPR_RAZAO_SOCIAL,AEMPR_NOME_ABREV,AEMPR_STATUS,AEMPR_CGC,"
                           "AEMPR_CPF"),
                   rows);
    // Position in a list becomes the partner's code, so a new name belongs at the end. The
    // customers stop at 00005 because the person written after the loop takes 00006.
    const struct {
        const char* type;
        std::vector<std::vector<const char*>> names;
    } groups[] = {
        {"F",
         {{"Aços Paulista Distribuidora Ltda", "AÇOS PAULISTA"},
          {"Fixar Parafusos e Fixadores Ltda", "FIXAR"},
          {"Rolamentos Brasil Comércio S.A.", "ROLBRASIL"},
          {"Eletro Sul Materiais Elétricos Ltda", "ELETRO SUL"},
          {"Tintas Cor Viva Indústria Ltda", "COR VIVA"},
          {"Embalagens Vale do Sinos Ltda", "EMBAVALE"},
          {"Hidráulica Pampa Componentes Ltda", "HIDROPAMPA"},
          {"Metais Minas Gerais S.A.", "METAIS MG"},
          {"Usinagem Precisa Ltda", "USIPRECISA"},
          {"Importadora Atlântico Ltda", "ATLÂNTICO IMP"},
          {"Ferramentas Gaúcha Ltda", "FERR GAÚCHA"},
          {"Química Industrial Andrade Ltda", "QUÍM ANDRADE"}}},
        {"C",
         {{"Cooperativa Agrícola Vale Verde", "COOP VALE VERDE"},
          {"Agropecuária Santa Fé Ltda", "AGRO SANTA FÉ"},
          {"Montadora Sul Veículos S.A.", "MONTSUL"},
          {"Distribuidora de Peças Norte Ltda", "DIST NORTE"},
          {"Implementos Rurais Cerrado Ltda", "IMPL CERRADO"}}},
        {"T",
         {{"Transportadora Rápido Gaúcho Ltda", "RÁPIDO GAÚCHO"},
          {"TransBrasil Cargas Ltda", "TRANSBRASIL"},
          {"Expresso Serra Azul Ltda", "SERRA AZUL"},
          {"Logística Integrada Sul Ltda", "LOG SUL"}}},
        {"R",
         {{"Marcos Vinícius Representações Ltda", "MV REPRES"},
          {"Ana Paula Representações Comerciais", "AP REPRES"}}},
    };
    // Draws one digit at a time from the shared generator. The 23 listed partners use 8 draws each
    // and the CPF 9, 193 in all, before currencies() begins; one more partner would change the
    // whole series of quotations.
    auto digits = [this](int count) {
        QString d;
        for (int i = 0; i < count; ++i)
            d += QString::number(random.digit());
        return d;
    };
    for (const auto& group : groups) {
        // Numbering restarts for each type, so 00001 occurs once under F, C, T and R.
        int code = 0;
        for (const auto& n : group.names) {
            ++code;
            // One supplier is no longer bought from.
            const char* status = (S(group.type) == u"F" && code == 11) ? "IN" : "AT";
            // Eight random digits and "0001" make the twelve that Cnpj expects. The CPF stays
            // empty, as these partners are companies.
            partners.add({S(group.type), QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0')), S(n[0]), S(n[1]),
                          S(status), Cnpj(digits(8) + QStringLiteral("0001")),
                          QString()});
        }
    }
    // A farmer buying as a person: a CPF and no CNPJ.
    partners.add({S("C"), S("00006"), S("João Batista da Silva"), S("JOÃO B SILVA"), S("AT"), QString(),
                  WithCheckDigits(digits(9), 11)});
    // The group's own companies.
    const char* own[][2] = {{"Metalúrgica Horizonte Indústria e Comércio Ltda", "HORIZONTE"},
                            {"Horizonte Componentes Automotivos S.A.", "HORIZ COMPONENTES"},
                            {"Horizonte Trading International Inc.", "HORIZ TRADING"}};
    // Makes codes 90001 to 90003. For the first, 451237810001 gets the check digits 4 and 0,
    // stored as 045123781000140; the branch below shares the first eight digits and has 0002 in
    // place of 0001.
    for (int i = 0; i < 3; ++i)
        partners.add({S("O"), QStringLiteral("9000%1").arg(i + 1), S(own[i][0]), S(own[i][1]), S("AT"),
                      Cnpj(QStringLiteral("4512378") + QString::number(i + 1) + QStringLiteral("0001")),
                      QString()});
    // The branch of the first company, a unit with a CNPJ of its own.
    partners.add({S("O"), S("90011"), S(own[0][0]), S("HORIZONTE FILIAL"), S("AT"), Cnpj(S("451237810002")),
                  QString()});
}

// Builds the item catalogue by combining each family's patterns with their variants; codes come
// from the positions in the lists and use no random draws.
void Demo::items()
{
    Table materialFamilies(db, "VIEWDETALHEFMAT", Columns("FAMILIA,DESCFAMILIA,DESCABREVFAM"), rows);
    Table salesFamilies(db, "VIEWDETALHEFVENDAS", Columns("FAMILIA,DESCFAMILIA,DESCABREVFAM"), rows);
    Table items(db, "VIEWDETALHEITEM", Columns("COD_ITEM,DESCITEM"), rows);

    for (const auto& f : std::vector<std::vector<const char*>>{{"AGRICOLA", "Linha agrícola", "AGRÍCOLA"},
                                                               {"AUTOMOTIVA", "Linha automotiva", "AUTOMOTIVA"},
                                                               {"INDUSTRIAL", "Linha industrial", "INDUSTRIAL"},
                                                               {"REPOSICAO", "Peças de reposição", "REPOSIÇÃO"}})
        salesFamilies.add({S(f[0]), S(f[1]), S(f[2])});

    // Each family's descriptions: a pattern and the sizes or kinds it comes in.
    struct Pattern {
        // Holds one %1 for the variant. A digit straight after it would be read as part of the
        // marker's number, so %1 must be followed by something else.
        const char* text;
        std::vector<const char*> variants;
    };
    // Family, pattern and variant positions all enter the item codes. Inserting in the middle
    // renumbers what follows; adding at the end keeps the existing codes.
    const struct {
        const char* code;
        const char* name;
        const char* shortName;
        std::vector<Pattern> patterns;
    } families[] = {
        {"ACO", "Aços, chapas, barras e tubos", "AÇOS",
         {{"CHAPA AÇO SAE 1020 %1 MM", {"1,50", "2,00", "3,00", "4,75", "6,30", "8,00", "9,50", "12,50"}},
          {"BARRA REDONDA AÇO SAE 1045 Ø %1 MM", {"12,70", "15,87", "19,05", "25,40", "31,75", "38,10"}},
          {"TUBO AÇO CARBONO SCHEDULE 40 %1", {"1/2 POL", "3/4 POL", "1 POL", "1 1/2 POL", "2 POL"}},
          {"CANTONEIRA AÇO ABAS IGUAIS %1", {"1 X 1/8 POL", "1 1/2 X 3/16 POL", "2 X 1/4 POL"}}}},
        {"FIXADORES", "Parafusos, porcas e arruelas", "FIXADORES",
         {{"PARAFUSO SEXTAVADO %1 ZINCADO",
           {"M6 X 20", "M6 X 30", "M8 X 20", "M8 X 30", "M8 X 40", "M10 X 30", "M10 X 50", "M12 X 40", "M12 X 60"}},
          {"PORCA SEXTAVADA %1 ZINCADA", {"M6", "M8", "M10", "M12", "M16"}},
          {"ARRUELA LISA %1 ZINCADA", {"M6", "M8", "M10", "M12", "M16"}},
          {"PARAFUSO ALLEN CABEÇA CILÍNDRICA %1", {"M5 X 16", "M6 X 20", "M8 X 25", "M10 X 35"}}}},
        {"ROLAMENTO", "Rolamentos, mancais e retentores", "ROLAMENTOS",
         {{"ROLAMENTO RÍGIDO DE ESFERAS %1-2Z", {"6201", "6202", "6203", "6204", "6205", "6206", "6305", "6306"}},
          {"MANCAL DE ROLAMENTO %1", {"UCP 204", "UCP 205", "UCP 206", "UCF 205"}},
          {"RETENTOR %1 MM", {"25 X 40 X 7", "30 X 47 X 7", "35 X 52 X 8"}}}},
        {"ELETRICO", "Material elétrico", "ELÉTRICOS",
         {{"CABO FLEXÍVEL %1 750 V",
           {"1,5 MM² PRETO", "2,5 MM² PRETO", "2,5 MM² AZUL", "4,0 MM² VERMELHO", "6,0 MM² PRETO"}},
          {"DISJUNTOR TERMOMAGNÉTICO %1", {"MONOPOLAR 10 A", "MONOPOLAR 16 A", "BIPOLAR 20 A", "TRIPOLAR 32 A"}},
          {"CONTATOR TRIPOLAR %1 220 VCA", {"9 A", "12 A", "18 A", "25 A"}},
          {"MOTOR ELÉTRICO TRIFÁSICO %1 4 POLOS", {"0,5 CV", "1 CV", "2 CV", "5 CV"}}}},
        {"PINTURA", "Tintas, primers e solventes", "PINTURA",
         {{"TINTA ESMALTE SINTÉTICO %1 3,6 L",
           {"CINZA", "AZUL", "VERDE", "PRETO FOSCO", "BRANCO", "AMARELO SEGURANÇA"}},
          {"PRIMER EPÓXI %1", {"CINZA 3,6 L", "ÓXIDO DE FERRO 18 L"}},
          {"THINNER PARA %1 5 L", {"ESMALTE", "EPÓXI", "LIMPEZA"}}}},
        {"EMBALAGEM", "Embalagens", "EMBALAGENS",
         {{"CAIXA PAPELÃO ONDULADO %1 MM", {"300 X 200 X 150", "400 X 300 X 200", "600 X 400 X 400"}},
          {"PALETE MADEIRA %1", {"PBR 1,00 X 1,20 M", "DESCARTÁVEL 1,00 X 1,00 M"}},
          {"FILME STRETCH %1", {"500 MM X 25 MICRA", "500 MM X 20 MICRA"}},
          {"FITA ADESIVA %1", {"TRANSPARENTE 48 MM X 100 M", "MARROM 48 MM X 100 M"}}}},
        {"HIDRAULICO", "Componentes hidráulicos", "HIDRÁULICOS",
         {{"CILINDRO HIDRÁULICO DUPLA AÇÃO %1 MM", {"50 X 200", "63 X 300", "80 X 400"}},
          {"MANGUEIRA HIDRÁULICA 2 TRAMAS %1", {"1/4 POL", "3/8 POL", "1/2 POL", "3/4 POL"}},
          {"VÁLVULA DIRECIONAL %1", {"4/3 VIAS 24 VCC", "4/2 VIAS 220 VCA"}},
          {"ÓLEO HIDRÁULICO ISO VG %1 20 L", {"32", "46", "68"}}}},
        {"PRODACAB", "Produtos acabados", "PRODUTOS",
         {{"GRADE ARADORA %1 DISCOS", {"14", "16", "20", "24"}},
          {"SUPORTE DO MOTOR %1", {"LINHA LEVE", "LINHA PESADA", "REFORÇADO"}},
          {"PLATAFORMA DE CORTE %1 PÉS", {"20", "25", "30"}},
          {"KIT REPARO %1", {"GRADE 14 DISCOS", "SUPORTE DO MOTOR", "PLATAFORMA DE CORTE"}}}},
    };
    int familyNumber = 0;
    for (const auto& family : families) {
        ++familyNumber;
        materialFamilies.add({S(family.code), S(family.name), S(family.shortName)});
        // Pattern numbers restart in each family, and sequences in each pattern, so the three
        // parts together tell items apart.
        int patternNumber = 0;
        for (const Pattern& pattern : family.patterns) {
            ++patternNumber;
            int sequence = 0;
            for (const char* variant : pattern.variants) {
                // The second variant of the first pattern in FIXADORES becomes "02.001.0002",
                // "PARAFUSO SEXTAVADO M6 X 30 ZINCADO".
                ++sequence;
                // "01.002.0003": family, pattern, sequence.
                items.add({QStringLiteral("%1.%2.%3")
                               .arg(familyNumber, 2, 10, QLatin1Char('0'))
                               .arg(patternNumber, 3, 10, QLatin1Char('0'))
                               .arg(sequence, 4, 10, QLatin1Char('0')),
                           S(pattern.text).arg(S(variant))});
            }
        }
    }
}

// Easter Sunday (Gregorian), from which the movable holidays follow.
QDate Easter(int year)
{
    // Each division drops its fraction, which the method depends on. For 2025: a = 11, b = 20, c =
    // 25, d = 5, e = 0.
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    // Continuing with 2025: f = 1, g = 6 and h = 233 % 30 = 23.
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    // Then i = 6, k = 1, l = 20 % 7 = 6 and m = 396 / 451 = 0.
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7, m = (a + 11 * h + 22 * l) / 451;
    // The sum 23 + 6 - 0 + 114 = 143 gives month 143 / 31 = 4 and day 143 % 31 + 1 = 20, that is
    // 20 April 2025.
    const int month = (h + l - 7 * m + 114) / 31, day = (h + l - 7 * m + 114) % 31 + 1;
    return QDate(year, month, day);
}

// Weekends are not considered here; calendar() tests them separately.
bool IsHoliday(const QDate& d)
{
    // Pairs of month and day, in that order.
    static const int fixed[][2] = {{1, 1},  {4, 21},  {5, 1},   {9, 7},  {10, 12},
                                   {11, 2}, {11, 15}, {11, 20}, {12, 25}};
    for (const auto& f : fixed) {
        if (d.month() == f[0] && d.day() == f[1])
            return true;
    }
    // The offsets below count days from this Sunday. With Easter on 20 April 2025 they fall on 3
    // March, 4 March, 18 April and 19 June.
    const QDate easter = Easter(d.year());
    // Carnival Monday and Tuesday, Good Friday, Corpus Christi.
    for (int offset : {-48, -47, -2, 60}) {
        if (d == easter.addDays(offset))
            return true;
    }
    return false;
}

// The current year and the next two. The offices work on weekdays that are not
// holidays; the plant also stops for its collective holiday from 26 to 31 December.
void Demo::calendar()
{
    Table days(db, "CPRACALE", Columns("ACALE_DATA,ACALE_SEQ_PROD,ACALE_SEQ_ADM"), rows);
    for (int year = today.year(); year <= today.year() + 2; ++year) {
        // Declared inside the year loop, so both sequences start again at 001 each year.
        int production = 0, office = 0;
        // Ends when adding a day reaches the next year, so leap years need no special case.
        for (QDate d(year, 1, 1); d.year() == year; d = d.addDays(1)) {
            // Qt numbers the weekdays from Monday = 1 to Sunday = 7, so up to 5 means Monday to
            // Friday.
            const bool officeWorks = d.dayOfWeek() <= 5 && !IsHoliday(d);
            // Built on officeWorks, so the plant never works on a day when the offices are closed.
            const bool plantWorks = officeWorks && !(d.month() == 12 && d.day() >= 26);
            // The counter moves only on working days; the others get "000". In 2025, 1 January is
            // "000", 2 and 3 January are "001" and "002", the weekend is "000" and Monday 6
            // January is "003".
            const auto sequence = [](bool works, int& n) {
                return works ? QStringLiteral("%1").arg(++n, 3, 10, QLatin1Char('0')) : QStringLiteral("000");
            };
            days.add({Day(d), sequence(plantWorks, production), sequence(officeWorks, office)});
        }
    }
}

// Daily quotations of the dollar and the euro in reais over the last 180 days;
// the real itself has none (rate 1). Some days carry a second, provisional
// quotation below the final one.
void Demo::currencies()
{
    Table currencies(db, "GRLAMOED", Columns("AMOED_CODIGO,AMOED_DESCRICAO"), rows);
    currencies.add({S("R$"), S("Real")});
    currencies.add({S("US$"), S("Dólar norte-americano")});
    currencies.add({S("EUR"), S("Euro")});

    Table quotations(db, "GRLACOTA", Columns("ACOTA_MOEDA_COTA,ACOTA_DATA_COTA,ACOTA_VALOR_COTA"), rows);
    // Rounds to four decimals only for storing; the dollar's walk goes on from the unrounded
    // value.
    const auto round4 = [](double v) { return std::round(v * 10000.0) / 10000.0; };
    double dollar = 5.2;
    // Counts the weekdays quoted so far, not calendar days.
    int day = 0;
    for (QDate d = today.addDays(-180); d <= today; d = d.addDays(1)) {
        // Skips Saturdays and Sundays only; holidays do get a quotation.
        if (d.dayOfWeek() > 5)
            continue;
        // Moves the last rate by at most 0.03 either way and holds it between 4.80 and 5.90. This
        // draw comes before the euro's, and swapping them would change both series.
        dollar = qBound(4.8, dollar + (random.uniform() - 0.5) * 0.06, 5.9);
        // The euro follows the dollar at a ratio between 1.06 and 1.08.
        const double euro = dollar * (1.07 + (random.uniform() - 0.5) * 0.02);
        quotations.add({S("US$"), Day(d), round4(dollar)});
        quotations.add({S("EUR"), Day(d), round4(euro)});
        // Each twentieth weekday gets a second dollar row for the same date, 0.015 lower: beside
        // 5.2000 stands 5.1850. The 181 days hold 129 or 130 weekdays, hence six such rows.
        if (++day % 20 == 0)
            quotations.add({S("US$"), Day(d), round4(dollar - 0.015)});
    }
}

// The rows the tables hold. The fillers count every row a statement changes, and some
// rows are written and then changed again (the virtual stock aligned with the
// documents): that count is the work done, not what the demo holds.
long long HeldRows(sqlite3* db)
{
    // The names are gathered first, and their statement is finalised before the counting starts.
    QStringList tables;
    {
        sqlite3_stmt* list = nullptr;
        // Views are left out by the type, and SQLite's own tables, such as sqlite_sequence, by the
        // name.
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'",
                               -1, &list, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        // The text returned by a step lasts only until the next one, so it is copied into a
        // QString at once.
        while (sqlite3_step(list) == SQLITE_ROW)
            tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(list, 0)));
        sqlite3_finalize(list);
    }
    long long rows = 0;
    for (const QString& table : tables) {
        sqlite3_stmt* count = nullptr;
        // The quotes keep a table name valid as an identifier even if it is also an SQL keyword.
        const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &count, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
        // COUNT(*) returns a single row, even for an empty table, so one step is enough.
        if (sqlite3_step(count) == SQLITE_ROW)
            rows += sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
    }
    return rows;
}
}  // namespace

// Needs the tables to exist and no transaction to be open on db, since SQLite refuses a BEGIN
// inside another. The result counts the rows of the whole database, including rows that were there
// before the call.
long long FillDemoData(sqlite3* db, const QDate& today)
{
    // Stands outside the try: if BEGIN itself fails, there is nothing of this function's to roll
    // back.
    Schema::exec(db, QStringLiteral("BEGIN;"));
    try {
        Demo demo{db, today};
        // Users come first because later fillers name them. partners() must stay ahead of
        // currencies(), as both draw from the same generator.
        demo.companiesAndUsers();
        demo.parameters();
        demo.codeTables();
        demo.partners();
        demo.items();
        demo.calendar();
        demo.currencies();
        // From here on the fillers get only the connection and, for most, the date. They write
        // inside the transaction opened above, so they must not begin or commit one themselves.
        demo.rows += FillDialogDemoData(db, today);
        demo.rows += FillStockParameterDemoData(db);
        demo.rows += FillPlanningPermissionDemoData(db, today);
        demo.rows += FillLookupDemoData(db, today);
        demo.rows += FillStockAnalysisDemoData(db, today);
        demo.rows += FillVirtualStockDemoData(db, today);
        demo.rows += FillPlanningDemoData(db, today);
        demo.rows += FillMailDemoData(db, today);
        demo.rows += FillPurchasingDemoData(db, today);
        demo.rows += FillFreightDemoData(db, today);
        demo.rows += FillMaterialStatsDemoData(db, today);
        demo.rows += FillInventoryDemoData(db, today);
        demo.rows += FillPurchaseStatsDemoData(db, today);
        demo.rows += FillAdminDemoData(db, today);
        demo.rows += FillRequisitionDemoData(db, today);
        // Kept after the fillers, because it changes virtual stock rows already written to agree
        // with the documents.
        demo.rows += AlignVirtualStockWithDocuments(db);
        Schema::exec(db, QStringLiteral("COMMIT;"));
        // Runs after the commit: an error while counting still reaches the caller, but the rows
        // stay in the database.
        return HeldRows(db);
    } catch (...) {
        // Calls SQLite directly and ignores the result. Schema::exec would throw if the rollback
        // failed, and that error would replace the one that brought control here.
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        throw;
    }
}
