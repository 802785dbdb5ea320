// Every family of number column the program writes, at the widest value its literal
// takes, written through that literal and read back as the engines read a cell: a
// server's NUMERIC(p,s) gives back every digit; the embedded file's REAL columns give
// back 15 significant digits, its documented limit.
#include "common/DbNumbers.h"
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"
#include "platform/DbSession.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

namespace {
QString NumberText(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TEST(NumberColumns, TheWidestValueOfEachWrittenColumnComesBackAsTheDatabaseKeepsIt)
{
    TestDb db;
    const bool server = db.onServer();
    using Literal = QString (*)(const QString&, const QString&);
    const struct Case {
        const char* table;
        const char* keys;    // the key columns, then the written one
        const char* values;  // the keys' values
        const char* column;
        Literal literal;
        int decimals;
        const char* typed;
        const char* onServer;
        const char* onFile;
    } cases[] = {
        // Stock parameters, NUMERIC(18,3) by a literal of 14 integer digits: 12, 13 and 14
        // integer digits.
        {"ADMAPEST", "APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM", "'01', 'MATRIZ', 'Q12'", "APEST_ESTQ_MINIMO",
         DbNumber18Dec3, 3, "999999999999,999", "999999999999.999", "999999999999.999"},
        {"ADMAPEST", "APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM", "'01', 'MATRIZ', 'Q13'", "APEST_PONTO_RESSUP",
         DbNumber18Dec3, 3, "9999999999999,999", "9999999999999.999", "10000000000000.000"},
        {"ADMAPEST", "APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM", "'01', 'MATRIZ', 'Q14'", "APEST_ESTQ_MAXIMO",
         DbNumber18Dec3, 3, "99999999999999,999", "99999999999999.999", "100000000000000.000"},
        {"ADMAPEST", "APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM", "'01', 'MATRIZ', 'Q14B'", "APEST_LOTE_MAXIMO",
         DbNumber18Dec3, 3, "12345678901234,567", "12345678901234.567", "12345678901234.600"},
        // The residual index, NUMERIC(15,2).
        {"ADMAPEST", "APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM", "'01', 'MATRIZ', 'R'", "APEST_IND_RES_ESTQ",
         DbNumber13Dec2, 2, "9999999999,99", "9999999999.99", "9999999999.99"},
        // Requisition and generated quantities, NUMERIC(18,3) by a literal of 8 integer
        // digits.
        {"SUPARCPC", "ARCPC_EMPRESA, ARCPC_UNIDADE, ARCPC_RC, ARCPC_PARCELA", "'01', 'MATRIZ', '0000000001', '01'",
         "ARCPC_QNT_REQ", DbNumber12Dec3, 3, "99999999,999", "99999999.999", "99999999.999"},
        {"ADMAALOC", "AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM",
         "'01', 'MATRIZ', '0000000001', '001', 'A'", "AALOC_QTD_REQ", DbNumber12Dec3, 3, "99999999,999",
         "99999999.999", "99999999.999"},
        // An allocation's length, NUMERIC(15,3); its pieces, NUMERIC(13,2).
        {"ADMAALOC", "AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM",
         "'01', 'MATRIZ', '0000000001', '002', 'A'", "AALOC_COMPRIMENTO", DbNumber12Dec3, 3, "99999999,999",
         "99999999.999", "99999999.999"},
        {"ADMAALOC", "AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM",
         "'01', 'MATRIZ', '0000000001', '003', 'A'", "AALOC_NRO_PECAS", DbNumber13Dec2, 2, "9999999999,99",
         "9999999999.99", "9999999999.99"},
        // Its usage, NUMERIC(19,10): 18 digits, beyond the file's 15.
        {"ADMAALOC", "AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM",
         "'01', 'MATRIZ', '0000000001', '004', 'A'", "AALOC_QTD_UTL_PRO", DbNumber19Dec10, 10, "99999999,9999999999",
         "99999999.9999999999", "100000000.0000000000"},
        {"ADMAALOC", "AALOC_EMPRESA, AALOC_UNIDADE, AALOC_NUM_OP, AALOC_LINHA, AALOC_COD_ITEM",
         "'01', 'MATRIZ', '0000000001', '005', 'A'", "AALOC_QTD_UTL_PRO", DbNumber19Dec10, 10, "12345678,1234567891",
         "12345678.1234567891", "12345678.1234568000"},
        // Amounts, NUMERIC(15,2) by a literal of 10 integer digits: freight documents,
        // their expense lines and the approvers' totals.
        {"InfoDadosNRMCTE", "EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE", "'01', 'MATRIZ', '0000000001', 'S', 'K'",
         "VALOR_FRETE", DbNumber13Dec2, 2, "9999999999,99", "9999999999.99", "9999999999.99"},
        {"InfoDadosNRMCTE", "EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE", "'01', 'MATRIZ', '0000000002', 'S', 'K'",
         "VALOR_FAT_FRETE", DbNumber13Dec2, 2, "1234567890,12", "1234567890.12", "1234567890.12"},
        {"InfoDadosDespNRMCTE", "EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA",
         "'01', 'MATRIZ', '0000000001', 'S', 'K', 'PEDAGIO'", "VALOR_DESPESA", DbNumber13Dec2, 2, "9999999999,99",
         "9999999999.99", "9999999999.99"},
        {"SUPALIAP", "ALIAP_EMPRESA, ALIAP_UNIDADE, ALIAP_MATRICULA, ALIAP_ANO, ALIAP_MES",
         "'01', 'MATRIZ', 'GERENTE', '2026', '03'", "ALIAP_APROV_RC_01", DbNumber13Dec2, 2, "9999999999,99",
         "9999999999.99", "9999999999.99"},
    };
    DbConnection& session = SessionDatabase();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " " + c.typed);
        const QString literal = c.literal(NumberText(c.typed), DbDecimalSeparator);
        session.execute(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (%4, %5)")
                            .arg(NumberText(c.table), NumberText(c.keys), NumberText(c.column), NumberText(c.values), literal));
        // The row just written: its keys are the first columns named.
        const QStringList keys = NumberText(c.keys).split(QStringLiteral(", "));
        const QStringList values = NumberText(c.values).split(QStringLiteral(", "));
        QStringList conditions;
        for (qsizetype i = 0; i < keys.size(); ++i)
            conditions << keys[i] + QStringLiteral(" = ") + values[i];
        DbReader r = session.read(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                      .arg(NumberText(c.column), NumberText(c.table), conditions.join(QStringLiteral(" AND "))));
        ASSERT_FALSE(r.eof());
        EXPECT_EQ(DecimalAt(r, 0).rounded(c.decimals).toText(), NumberText(server ? c.onServer : c.onFile));
    }
}
