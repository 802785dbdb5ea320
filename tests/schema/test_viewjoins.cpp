// Every join of the server views the embedded database stands in for, met with a key
// stored blank-padded on one side and unpadded on the other. The ERP compares its
// CHAR keys blank-padded, so both must meet whatever plan the database picks: with
// statistics gathered, SQLite chooses index searches behind a join filter that once
// let the supplier of every note go missing.
//
// The plans, the statistics and the filter are the embedded database's own; on the
// server the same joins meet CHAR keys, which compare blank-padded by their type.
#include "common/SessionValues.h"
#include "tests/support/TestDb.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The groups of key columns a fixture stores padded or not.
enum class Keys { NoteOfDocument, CteOfDocument, NoteOfReceipt, SupplierOfReceipt, ConditionOfReceipt, Supplier,
                  Condition, DocumentOfLine };

// 100 receiving notes with 10 freight documents each, 4 expense lines a document, 50
// suppliers and 7 transport conditions: sizes at which the planner searches the
// suppliers and the notes behind a join filter once statistics exist.
constexpr int kNotes = 100;
constexpr int kDocumentsPerNote = 10;
constexpr int kLinesPerDocument = 4;

QString FixtureSql(Keys unpadded)
{
    // A key text blank-padded to its column's width, or left as it is.
    const auto key = [unpadded](Keys group, const QString& expression, int width) {
        if (group == unpadded)
            return expression;
        return QStringLiteral("SUBSTR(%1 || '%2', 1, %3)").arg(expression, QString(width, u' ')).arg(width);
    };
    const QString note = QStringLiteral("CAST(1000 + n.i AS VARCHAR(10))");
    const QString cte = QStringLiteral("'CTE' || CAST(n.i * 100 + d.k AS VARCHAR(10))");
    const QString counters = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1), "
        "d(k) AS (SELECT 0 UNION ALL SELECT k + 1 FROM d WHERE k < %2), "
        "t(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM t WHERE j < %3) ")
                                 .arg(kNotes - 1)
                                 .arg(kDocumentsPerNote - 1)
                                 .arg(kLinesPerDocument);
    QStringList sql;
    sql << counters +
               QStringLiteral("INSERT INTO ADMANRMC (ANRMC_EMPRESA, ANRMC_UNIDADE, ANRMC_NUM_NRM, ANRMC_TIPO, "
                              "ANRMC_FORNECEDOR, ANRMC_COND_TRANSP) SELECT '01', %1, %2, 'F', %3, %4 FROM n")
                   .arg(key(Keys::NoteOfReceipt, QStringLiteral("'MATRIZ'"), 8), key(Keys::NoteOfReceipt, note, 10),
                        key(Keys::SupplierOfReceipt, QStringLiteral("CAST(n.i % 50 AS VARCHAR(5))"), 5),
                        key(Keys::ConditionOfReceipt, QStringLiteral("'C' || CAST(n.i % 7 AS VARCHAR(1))"), 3));
    sql << counters +
               QStringLiteral("INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, NUM_CTE, "
                              "VALOR_FRETE) SELECT '01', %1, %2, 'N', %3, '1', 10 FROM n, d")
                   .arg(key(Keys::NoteOfDocument, QStringLiteral("'MATRIZ'"), 8), key(Keys::NoteOfDocument, note, 10),
                        key(Keys::CteOfDocument, cte, 44));
    sql << counters +
               QStringLiteral("INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, "
                              "TIPO_DESPESA, VALOR_DESPESA) SELECT '01', %1, %2, 'N', %3, 'T' || CAST(t.j AS "
                              "VARCHAR(1)), 5 FROM n, d, t")
                   .arg(key(Keys::DocumentOfLine, QStringLiteral("'MATRIZ'"), 8), key(Keys::DocumentOfLine, note, 10),
                        key(Keys::DocumentOfLine, cte, 44));
    sql << counters +
               QStringLiteral("INSERT INTO SUPAEMPR (AEMPR_TIPO, AEMPR_CODIGO, AEMPR_NOME_ABREV, AEMPR_ESTADO, "
                              "AEMPR_CIDADE) SELECT 'F', %1, 'TRANSPORTES', 'SP', 'SOROCABA' FROM n WHERE n.i < 50")
                   .arg(key(Keys::Supplier, QStringLiteral("CAST(n.i AS VARCHAR(5))"), 5));
    sql << counters + QStringLiteral("INSERT INTO GRLACTOC (ACTOC_CODIGO, ACTOC_ABREVIADA) SELECT %1, 'CIF' FROM n "
                                     "WHERE n.i < 7")
                          .arg(key(Keys::Condition, QStringLiteral("'C' || CAST(n.i AS VARCHAR(1))"), 3));
    return sql.join(QStringLiteral(";\n"));
}

}  // namespace

TEST(ViewJoins, PaddedAndUnpaddedKeysMeetInEveryJoinWhateverThePlan)
{
    const struct {
        const char* join;
        Keys left, right;
    } joins[] = {
        {"VIEWQXDESPTRANSPDET: freight document to its receiving note", Keys::NoteOfDocument, Keys::NoteOfReceipt},
        {"VIEWQXDESPTRANSPDET: receiving note to its supplier", Keys::SupplierOfReceipt, Keys::Supplier},
        {"VIEWQXDESPTRANSPDET: receiving note to its transport condition", Keys::ConditionOfReceipt, Keys::Condition},
        {"VIEWQXDESPTRANSP: freight document to its expense lines", Keys::CteOfDocument, Keys::DocumentOfLine},
    };
    // Every condition holds for every row, so each count is the whole view; each one
    // culls rows of another table, which is what draws the planner to a join filter.
    const QStringList documentConditions = {
        QStringLiteral("1 = 1"),
        QStringLiteral("CIDADE = 'SOROCABA'"),
        QStringLiteral("UF = 'SP' AND NOME_FORNECEDOR = 'TRANSPORTES'"),
        QStringLiteral("COND_TRANSP = 'CIF'"),
        QStringLiteral("TIPO_FORNECEDOR = 'F' AND FORNECEDOR <> ''"),
        QStringLiteral("NUMCTE = '1' AND VALOR_FRETE = 10"),
    };
    const QStringList lineConditions = documentConditions + QStringList{
        QStringLiteral("VALOR_DESPESA = 5 AND FORNECEDOR <> ''"),
        QStringLiteral("VALOR_DESPESA = 5 AND NUMCTE = '1'"),
        QStringLiteral("TIPO_DESPESA <> '' AND CIDADE = 'SOROCABA'"),
    };
    const QString documents = QString::number(kNotes * kDocumentsPerNote);
    const QString lines = QString::number(kNotes * kDocumentsPerNote * kLinesPerDocument);

    for (const auto& j : joins) {
        for (const Keys unpadded : {j.left, j.right}) {
            SCOPED_TRACE(QStringLiteral("%1, unpadded on the %2")
                             .arg(QLatin1String(j.join), unpadded == j.left ? QStringLiteral("left")
                                                                             : QStringLiteral("right"))
                             .toStdString());
            TestDb db;
            db.exec(FixtureSql(unpadded));
            for (const bool analysed : {false, true}) {
                SCOPED_TRACE(analysed ? "with statistics" : "without statistics");
                // Through the session, so that its own connection plans with them.
                if (analysed)
                    SessionDatabase().execute(QStringLiteral("ANALYZE"));
                for (const QString& condition : documentConditions) {
                    SCOPED_TRACE(condition.toStdString());
                    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEWQXDESPTRANSPDET WHERE ") + condition),
                              documents);
                }
                for (const QString& condition : lineConditions) {
                    SCOPED_TRACE(condition.toStdString());
                    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM VIEWQXDESPTRANSP WHERE ") + condition),
                              lines);
                }
            }
        }
    }
}
