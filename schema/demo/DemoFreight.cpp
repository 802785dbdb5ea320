#include "schema/demo/DemoFreight.h"

#include "schema/demo/DemoRows.h"

#include <vector>

namespace {
// The modulo-11 check digit of NF-e and CT-e access keys (weights 2 to 9 from the right).
QChar KeyCheckDigit(const QString& digits)
{
    int sum = 0;
    int weight = 2;
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        sum += digits[i].digitValue() * weight;
        weight = weight == 9 ? 2 : weight + 1;
    }
    const int rest = sum % 11;
    return QChar(u'0' + (rest < 2 ? 0 : 11 - rest));
}

// A 44-digit NF-e access key: state, year and month of issue, the issuer's CNPJ, model
// 55, series, number, emission type, a code and the check digit.
QString NfeKey(const QDate& issued, const QString& issuerCnpj, int number)
{
    const QString body = QStringLiteral("43") + issued.toString(QStringLiteral("yyMM")) + issuerCnpj +
                         QStringLiteral("55001") + QStringLiteral("%1").arg(number, 9, 10, QLatin1Char('0')) +
                         QStringLiteral("1") + QStringLiteral("%1").arg(number * 7919 % 100000000, 8, 10, QLatin1Char('0'));
    return body + KeyCheckDigit(body);
}
}  // namespace

long long FillFreightDemoData(sqlite3* db, const QDate& today)
{
    long long rows = 0;

    // Where the partners are: the freight queries show the supplier's state and city.
    DemoStatement place(db, "UPDATE SUPAEMPR SET AEMPR_ESTADO = ?, AEMPR_CIDADE = ? WHERE AEMPR_TIPO = ? AND "
                            "AEMPR_CODIGO = ?",
                        rows);
    const std::vector<std::vector<const char*>> places = {
        {"RS", "PORTO ALEGRE"}, {"SP", "SAO PAULO"}, {"SC", "JOINVILLE"}, {"PR", "CURITIBA"},
        {"MG", "BELO HORIZONTE"}, {"RS", "CAXIAS DO SUL"}};
    for (int code = 1; code <= 12; ++code) {
        const auto& p = places[size_t(code) % places.size()];
        place.run({S(p[0]), S(p[1]), S("F"), QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'))});
    }
    for (int code = 1; code <= 4; ++code) {
        const auto& p = places[size_t(code + 2) % places.size()];
        place.run({S(p[0]), S(p[1]), S("T"), QStringLiteral("%1").arg(code, 5, 10, QLatin1Char('0'))});
    }

    // Carriers known by their CNPJ ("0" and 14 digits), and self-employed drivers known
    // by their CPF, whose CNPJ column holds zeros as the ERP keeps it for a person.
    DemoStatement carriers(db, "INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_RAZAO_SOCIAL, AEMPR_NOME_ABREV, "
                               "AEMPR_STATUS, AEMPR_CGC, AEMPR_CPF, AEMPR_ESTADO, AEMPR_CIDADE) "
                               "VALUES ('T', ?, ?, ?, 'AT', ?, ?, ?, ?)",
                           rows);
    carriers.run({S("00081"), S("Transportes Vale do Taquari Ltda"), S("VALE TAQUARI"), S("087654321000190"),
                  QString(), S("RS"), S("LAJEADO")});
    carriers.run({S("00082"), S("Rodoviário Planalto Cargas S.A."), S("PLANALTO CARGAS"), S("076543210000108"),
                  QString(), S("RS"), S("PASSO FUNDO")});
    carriers.run({S("00083"), S("José Carlos Freitas"), S("JOSÉ C FREITAS"), S("000000000000000"), S("12345678909"),
                  S("RS"), S("CANOAS")});
    carriers.run({S("00084"), S("Marli Terezinha Becker"), S("MARLI BECKER"), S("000000000000000"),
                  S("98765432100"), S("SC"), S("BLUMENAU")});

    // Receiving notes of suppliers' invoices in three units, each with the NF-e key of
    // its invoice and the value of its items, issued over the last four months.
    DemoStatement notes(db, "INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_CHAVE_NFE, "
                            "ANRMC_VALOR_ITENS, ANRMC_DATA_EMISSAO, ANRMC_TIPO, ANRMC_FORNECEDOR) "
                            "VALUES (?, ?, ?, ?, ?, ?, 'F', ?)",
                        rows);
    const struct {
        const char* company;
        const char* unit;
        int first;
        int count;
    } units[] = {{"01", "MATRIZ  ", 1001, 24}, {"01", "FILIAL  ", 5001, 8}, {"02", "MATRIZ  ", 2001, 12}};
    for (const auto& u : units) {
        for (int i = 0; i < u.count; ++i) {
            const int number = u.first + i;
            const int supplier = 1 + (number % 12);
            const QDate issued = today.addDays(-3 - (i * 120) / u.count);
            const QString supplierCnpj = QStringLiteral("%1").arg(10203040 + supplier * 1111, 8, 10, QLatin1Char('0')) +
                                         QStringLiteral("000199");
            const double value = 150.0 + double((number * 3571) % 980000) / 100.0;
            notes.run({S(u.company), S(u.unit), QStringLiteral("%1").arg(number, 10, 10, QLatin1Char('0')),
                       NfeKey(issued, supplierCnpj, number), value, Day(issued),
                       QStringLiteral("%1").arg(supplier, 5, 10, QLatin1Char('0'))});
        }
    }

    // The freight expense types; the manual lines name them by Nome.
    DemoStatement types(db, "INSERT INTO DespesasQX (Codigo, Nome, Inativa, DataAtual, CodigoMatricula) "
                            "VALUES (?, ?, ?, ?, 'ADMIN          ')",
                        rows);
    const std::vector<std::vector<const char*>> expenseTypes = {
        {"01", "FRETE PESO", "N"},      {"02", "FRETE VALOR", "N"},     {"03", "PEDAGIO", "N"},
        {"04", "GRIS", "N"},            {"05", "TAXA DE COLETA", "N"},  {"06", "TAXA DE ENTREGA", "N"},
        {"07", "SEC/CAT", "N"},         {"08", "DESPACHO", "N"},        {"09", "TDE", "N"},
        {"10", "FRETE EXPRESSO", "S"}};
    for (const auto& t : expenseTypes)
        types.run({S(t[0]), Pad(S(t[1]), 50), S(t[2]), JulianDay(today.addDays(-200))});
    return rows;
}
