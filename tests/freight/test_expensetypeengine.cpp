// The expense types' engine without a window: a type stays while a manual line carries
// its name, a rename carries the manual lines along, one name is one type, and the
// lines' total of a document.
#include "common/SessionValues.h"
#include "freight/ExpenseTypes.h"
#include "common/ErrorText.h"
#include "tests/support/SecondCopy.h"
#include "tests/support/ServerNeutral.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

namespace {
const QDate kToday(2024, 5, 17);
const QString kUser = QStringLiteral("ANA").leftJustified(15, u' ');

// Two types; a manual line of "FRETE PESO" in one document, and an imported line that
// carries the name of "GRIS" (a carrier's own component name), each under its document.
const QString kTypes = QStringLiteral(
    "INSERT INTO DespesasQX (Codigo, Nome, Inativa) VALUES ('01', 'FRETE PESO', 'N'), ('02', 'GRIS', 'N'),"
    " ('03', 'PEDAGIO', 'S');"
    "INSERT INTO InfoDadosNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE) VALUES "
    "('01', 'MATRIZ', '0000001001', 'S', 'K1'), ('01', 'MATRIZ', '0000001001', 'N', 'K2');"
    "INSERT INTO InfoDadosDespNRMCTE (EMPRESA, UNIDADE, NUM_NRM, MANUAL, CHAVE_CTE, TIPO_DESPESA, VALOR_DESPESA) "
    "VALUES ('01', 'MATRIZ', '0000001001', 'S', 'K1', 'FRETE PESO', 10.25), "
    "('01', 'MATRIZ', '0000001001', 'S', 'K1', 'PEDAGIO', 4.5), "
    "('01', 'MATRIZ', '0000001001', 'N', 'K2', 'GRIS', 20)");

class ExpenseTypeEngine : public ::testing::Test {
protected:
    void SetUp() override { db.exec(kTypes); }
    QString codes() { return ServerNeutral::Joined(QStringLiteral("SELECT Codigo FROM DespesasQX ORDER BY 1")); }
    TestDb db;
};

TEST_F(ExpenseTypeEngine, ATypeStaysWhileAManualLineCarriesItsName)
{
    const QString gone = kChangedMeanwhileMessage;
    const struct {
        const char* typed;
        QString told;
        const char* codesAfter;
    } cases[] = {
        {"01", kTypeInUse, "01,02,03"},  // a manual line carries "FRETE PESO"
        {"1", gone, "01,02,03"},         // "1 " names no type (any more): nothing to delete, and said
        {"02", QString(), "01,03"},      // only an imported line carries "GRIS"
        {"03'", kTypeInUse, "01,03"},    // the apostrophe becomes a blank, cut to "03": a manual line carries it
        {"02", gone, "01,03"},           // deleted already
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(Told([&] { return DeleteExpenseType(SessionDatabase(), QString::fromUtf8(c.typed)); }), c.told);
        EXPECT_EQ(codes(), QString::fromUtf8(c.codesAfter));
        EXPECT_FALSE(SessionDatabase().inTransaction());
    }
}

TEST_F(ExpenseTypeEngine, ARenameCarriesTheManualLinesOfTheStoredName)
{
    const struct {
        const char* code;
        const char* name;
        const char* linesAfter;  // MANUAL and name of every line
    } cases[] = {
        {"01", "FRETE PESO KG", "NGRIS,SFRETE PESO KG,SPEDAGIO"},
        {"01", "FRETE PESO KG", "NGRIS,SFRETE PESO KG,SPEDAGIO"},  // the same name again: nothing to carry
        {"02", "GRIS NOVO", "NGRIS,SFRETE PESO KG,SPEDAGIO"},      // the imported line keeps the carrier's name
        {"09", "NOVO", "NGRIS,SFRETE PESO KG,SPEDAGIO"},           // no such type: no line moves
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A type that is not there (deleted since its check) is refused as changed meanwhile.
        try {
            EXPECT_TRUE(UpdateExpenseType(SessionDatabase(), {QString::fromUtf8(c.code), QString::fromUtf8(c.name), true},
                                          kToday, kUser, DbDialect)
                            .isEmpty());
            EXPECT_NE(QLatin1String(c.code), QLatin1String("09"));
        } catch (const AppError& e) {
            EXPECT_TRUE(e.isChangedMeanwhile());
            EXPECT_EQ(QLatin1String(c.code), QLatin1String("09"));
        }
        EXPECT_FALSE(SessionDatabase().inTransaction());
        EXPECT_EQ(ServerNeutral::Joined(QStringLiteral("SELECT MANUAL || RTRIM(TIPO_DESPESA) FROM "
                                                       "InfoDadosDespNRMCTE ORDER BY 1")),
                  QString::fromUtf8(c.linesAfter));
    }
    EXPECT_EQ(db.rows(QStringLiteral("SELECT Codigo, RTRIM(Nome), Inativa FROM DespesasQX ORDER BY 1")),
              QStringList({QStringLiteral("01|FRETE PESO KG|S"), QStringLiteral("02|GRIS NOVO|S"),
                           QStringLiteral("03|PEDAGIO|S")}));
}

TEST_F(ExpenseTypeEngine, OneNameIsOneType)
{
    const struct {
        const char* name;
        const char* code;
        bool refused;
    } cases[] = {
        {"GRIS", "01", true},
        {"GRIS", "02", false},       // its own name
        {"GRIS ", "01", true},       // padded as stored
        {"FRETE", "02", false},
        {"PEDAGIO", "04", true},     // an inactive type holds its name too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Notice notice =
            CheckExpenseTypeNameFree(SessionDatabase(), QString::fromUtf8(c.name), QString::fromUtf8(c.code));
        EXPECT_EQ(notice.message(), c.refused ? kTypeNameInUse : QString());
        EXPECT_EQ(notice.field, c.refused ? NoticeField(ExpenseTypeField::Name) : NoticeField());
    }
}

TEST_F(ExpenseTypeEngine, TheLinesTotalOfADocumentIsZeroWithoutLines)
{
    const FreightDocumentKey withLines{QStringLiteral("01"), QStringLiteral("MATRIZ"), QStringLiteral("0000001001"),
                                       QStringLiteral("K1")};
    const FreightDocumentKey importedOnly{QStringLiteral("01"), QStringLiteral("MATRIZ"),
                                          QStringLiteral("0000001001"), QStringLiteral("K2")};
    const auto exactly = [](const char* text) { return *Decimal::fromCText(QString::fromUtf8(text)); };
    EXPECT_TRUE(ReadDocumentLinesTotal(SessionDatabase(), withLines, DbDecimalSeparator) == exactly("14.75"));
    EXPECT_TRUE(ReadDocumentLinesTotal(SessionDatabase(), importedOnly, DbDecimalSeparator) == Decimal(0));
    EXPECT_TRUE(
        ReadDocumentLineValue(SessionDatabase(), withLines, QStringLiteral("PEDAGIO"), DbDecimalSeparator).value_or(
            Decimal(-1)) == exactly("4.5"));
    EXPECT_FALSE(ReadDocumentLineValue(SessionDatabase(), withLines, QStringLiteral("GRIS"), DbDecimalSeparator));
}
}  // namespace
