// Currencies and conversion at the quotations of a date, on a fixture database.
#include "common/ui/Currency.h"
#include "tests/support/Boxes.h"
#include "tests/support/TestDb.h"

#include <gtest/gtest.h>

namespace {

// Codes are stored padded with blanks to five characters and days as YYYYMMDD text, whose order is
// date order. Some codes serve a single branch: ZER is quoted at zero, EUR and GBP share 5.60 so
// that their rates are equal, and DIV halves an amount without having a currency row.
const QString kQuotations = QStringLiteral(
    "INSERT INTO GRLAMOED (AMOED_CODIGO, AMOED_DESCRICAO) VALUES ('R$   ', 'Real'), ('USD  ', 'Dólar'),"
    " ('EUR  ', 'Euro'), ('GBP  ', 'Libra'), ('ZER  ', 'Sem valor'), ('DOLAR', 'Dólar antigo');"
    "INSERT INTO GRLACOTA (ACOTA_MOEDA_COTA, ACOTA_DATA_COTA, ACOTA_VALOR_COTA) VALUES"
    " ('USD  ', '20240110', 5.10),"
    " ('USD  ', '20240112', 5.20), ('USD  ', '20240112', 5.25),"  // two on one day: the higher counts
    " ('USD  ', '20240120', 6.00),"                                 // after most of the dates asked
    " ('EUR  ', '20240105', 5.60), ('GBP  ', '20240105', 5.60),"
    " ('ZER  ', '20240105', 0), ('DIV  ', '20240105', 2)");

// Takes only literals that read as a number, since the optional is dereferenced unchecked.
Decimal D(const char* text) { return *Decimal::fromCText(QString::fromLatin1(text)); }

TEST(Currency, ConversionAtTheLatestQuotationOnOrBeforeTheDate)
{
    TestDb db;
    db.exec(kQuotations);
    ScriptedBoxes boxes;
    struct Case {
        const char* target;
        const char* source;
        const char* value;
        const char* date;
        const char* expected;  // as the result's own text, so its places show
    };
    // The result is the value times the source's rate over the target's, rounded to four places:
    // 100 EUR to USD on the 15th is 560 / 5.25 = 106.6667. An amount returned unchanged keeps its
    // own places, so "100" instead of "100.0000" shows that no calculation took place.
    const Case cases[] = {
        {"R$", "USD", "100", "20240115", "525.0000"},     // no quotation of the real: rate 1
        {"USD", "R$", "100", "20240115", "19.0476"},      // 100 / 5.25
        {"USD", "EUR", "100", "20240115", "106.6667"},    // 100 * 5.60 / 5.25
        {"USD", "EUR", "100", "20240111", "109.8039"},    // the 12th is not yet quoted: 5.10
        {"USD", "EUR", "100", "20240112", "106.6667"},    // the day itself counts
        {"USD", "EUR", "100", "20240131", "93.3333"},     // 6.00
        {"R$", "USD", "100", "20240109", "100"},          // nothing quoted yet: both rates 1, value unchanged
        {"USD", "USD  ", "100.123456", "20240115", "100.123456"},  // the same currency: unchanged
        {"ZER", "USD", "100", "20240115", "100"},         // a target rate of zero: unchanged
        {"EUR", "GBP", "100", "20240115", "100"},         // equal rates: unchanged
        {"DIV", "R$", "0.0001", "20240115", "0.0001"},    // 0.00005 rounds half away from zero
        {"DIV", "R$", "-0.0001", "20240115", "-0.0001"},
        {"DIV", "R$", "0.00009", "20240115", "0.0000"},   // 0.000045
    };
    for (const Case& c : cases)
        EXPECT_EQ(ConvertCurrency(QString::fromLatin1(c.target), QString::fromLatin1(c.source), D(c.value),
                                  QString::fromLatin1(c.date))
                      .toText(),
                  QString::fromLatin1(c.expected))
            << c.target << " <- " << c.source << " " << c.value << " on " << c.date;
    // A missing quotation and a zero rate are ordinary outcomes and must not raise a message box.
    EXPECT_EQ(boxes.count(), 0) << qPrintable(boxes.texts().join(u'|'));
}

TEST(Currency, RatesAreTheHighestOfTheLatestDayAndOneWithoutQuotation)
{
    TestDb db;
    db.exec(kQuotations);
    EXPECT_EQ(GetExchangeRate(QStringLiteral("USD"), QStringLiteral("20240112")).toText(), QStringLiteral("5.2500"));
    // The quotation of the 12th stays in force through the 19th, and the padded code finds the
    // same rows as the bare one.
    EXPECT_EQ(GetExchangeRate(QStringLiteral("USD  "), QStringLiteral("20240119")).toText(), QStringLiteral("5.2500"));
    EXPECT_EQ(GetExchangeRate(QStringLiteral("USD"), QStringLiteral("20240120")).toText(), QStringLiteral("6.0000"));
    // Compared as a number, not as text, so the places of the fallback rate are left open.
    EXPECT_EQ(GetExchangeRate(QStringLiteral("JPY"), QStringLiteral("20240120")), Decimal(1));
}

TEST(Currency, SameCurrencyNeedsNoQuotationAndUnreadableRatesCountAsOne)
{
    TestDb db;
    // Without the table each attempt to read a rate fails, so a call that shows no box cannot have
    // tried to read one.
    db.exec(QStringLiteral("DROP TABLE GRLACOTA"));
    ScriptedBoxes boxes;
    EXPECT_EQ(ConvertCurrency(QStringLiteral("USD"), QStringLiteral("USD  "), D("100"), QStringLiteral("20240115")), D("100"));
    EXPECT_EQ(boxes.count(), 0);

    // Both rates fail and count as 1. They are then equal, so the value comes back unchanged. The
    // target's box comes before the source's, which fixes the order of the two reads.
    EXPECT_EQ(ConvertCurrency(QStringLiteral("USD"), QStringLiteral("EUR"), D("100"), QStringLiteral("20240115")).toText(),
              QStringLiteral("100"));
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_TRUE(boxes.shown()[0].text.contains(QStringLiteral("Erro na obtenção da cotação da moeda: USD")));
    EXPECT_TRUE(boxes.shown()[1].text.contains(QStringLiteral("Erro na obtenção da cotação da moeda: EUR")));
}

TEST(Currency, ADateThatIsNoWholeNumberGetsTheBoxAndRateOne)
{
    TestDb db;
    db.exec(kQuotations);
    ScriptedBoxes boxes;
    // USD is quoted before that day, so only the form of the date can cause the box and the rate
    // of one.
    EXPECT_EQ(GetExchangeRate(QStringLiteral("USD"), QStringLiteral("15/01/2024")), Decimal(1));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Erro na obtenção da cotação da moeda: USD")));
}

TEST(Currency, ExistsByTheCodePaddedOrCutToFive)
{
    TestDb db;
    db.exec(kQuotations);
    ScriptedBoxes boxes;
    // DOLARES is cut to DOLAR, which exists. The quote in US'D must reach the database as data:
    // the answer is a plain no, without an error box. Empty text matches no code either.
    const QList<std::pair<const char*, bool>> cases = {
        {"USD", true}, {"USD  ", true}, {"DOLARES", true}, {"JPY", false}, {"US'D", false}, {"", false}};
    for (const auto& [code, exists] : cases)
        EXPECT_EQ(CurrencyExists(QString::fromLatin1(code)), exists) << code;
    EXPECT_EQ(boxes.count(), 0);

    // A failed read also answers false, so only the box tells it from a currency that does not
    // exist.
    db.exec(QStringLiteral("DROP TABLE GRLAMOED"));
    EXPECT_FALSE(CurrencyExists(QStringLiteral("USD")));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Erro na verificação da Moeda: USD")));
}

TEST(Currency, TheDefaultComesFromTheParameterRow)
{
    TestDb db;
    ScriptedBoxes boxes;
    // Without a parameter row the default is five blanks, the width of a code, and no box is
    // shown.
    EXPECT_EQ(GetDefaultCurrency(), QStringLiteral("     "));
    EXPECT_EQ(boxes.count(), 0);

    // The code is the first five characters of the description: 'USD  DOLAR' gives 'USD  ', still
    // padded.
    db.exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV)"
                           " VALUES ('PDRA', 'MOEDA          ', 'USD  DOLAR')"));
    EXPECT_EQ(GetDefaultCurrency(), QStringLiteral("USD  "));

    // The row was inserted in GRLATABS_DADOS but is read through this view, so dropping the view
    // alone makes the read fail while the row still exists.
    db.exec(QStringLiteral("DROP VIEW GRLATABS"));
    EXPECT_EQ(GetDefaultCurrency(), QStringLiteral("     "));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.contains(QStringLiteral("Erro obtendo moeda padrão")));
}

}  // namespace
