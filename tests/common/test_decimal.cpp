// The exact decimal: reading, rounding halves away from zero, arithmetic and the
// remainder used for whole-multiple checks.
#include "common/Decimal.h"
#include "platform/AppError.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <vector>

namespace {
// An unreadable literal fails the test with its text, and the test then goes on with a default
// value instead of dereferencing an empty optional.
Decimal C(const char* text)
{
    const auto d = Decimal::fromCText(QString::fromUtf8(text));
    EXPECT_TRUE(d.has_value()) << text;
    return d.value_or(Decimal());
}

// Zero means that nothing was thrown. Only AppError is caught; an exception of another type leaves
// the function and fails the test in the framework.
int ErrorNumberOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.number();
    }
    return 0;
}
}  // namespace

TEST(Decimal, ReadsCTextExactlyAndRefusesAnythingElse)
{
    // Results are compared as text, so the places kept are checked as well as the value: "007.10"
    // gives "7.10", and the exponent in "1e-3" moves the point to give three places. A nineteenth
    // decimal is rounded, a half going away from zero, and a value that ends as zero loses its
    // minus sign.
    const struct {
        const char* text;
        const char* value;  // empty: refused
    } cases[] = {
        {"1234.5", "1234.5"}, {" -0.25 ", "-0.25"}, {"+7", "7"},       {"1e-3", "0.001"},  {"2.5E2", "250"},
        {".5", "0.5"},        {"5.", "5"},          {"007.10", "7.10"}, {"", ""},           {"1,5", ""},
        {"1.2.3", ""},        {"abc", ""},          {"1e", ""},         {"-", ""},          {"1 5", ""},
        // Around and past 64 bits of digits.
        {"18446744073709551615", "18446744073709551615"}, {"-18446744073709551616", "-18446744073709551616"},
        {"1844674407370955161.6", "1844674407370955161.6"}, {"123456789012345678901234.5678", "123456789012345678901234.5678"},
        // Either side of 18 digits in all and of 18 decimals, the most read without rounding.
        {"999999999999999999", "999999999999999999"}, {"-9999999999999999999", "-9999999999999999999"},
        {"0.000000000000000001", "0.000000000000000001"}, {".000000000000000005", "0.000000000000000005"},
        {"0.0000000000000000005", "0.000000000000000001"}, {"-0.0000000000000000004", "0.000000000000000000"},
        {"000000000000000000012.50", "12.50"}, {"-0.00", "0.00"}, {"-.5", "-0.5"}, {"+12.", "12"},
        {".", ""}, {"-.", ""}, {"1..2", ""}, {"12.5x", ""}, {"1.5e", ""}, {"--1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The fallback -999 is no case's expected value, so a text wrongly refused shows up as a
        // mismatch.
        const auto d = Decimal::fromCText(QString::fromUtf8(c.text));
        if (*c.value == 0)
            EXPECT_FALSE(d.has_value());
        else
            EXPECT_EQ(d.value_or(Decimal(-999)).toText(), QString::fromUtf8(c.value));
    }
}

TEST(Decimal, ReadsWorkstationTextAsStrictlyAsTheLocale)
{
    // The point only groups and the comma marks the decimals. Groups are optional, but where they
    // are used they must be complete: "1.234.567,89" is read, while "12.34" has a group of two
    // digits and "1234.567,8" a first group of four. Blanks are dropped at the ends and refused
    // inside.
    const struct {
        const char* text;
        const char* value;  // empty: refused
    } cases[] = {
        {"1.234,5", "1234.5"}, {"1234,5", "1234.5"}, {"1.234.567,89", "1234567.89"}, {" -3 ", "-3"}, {",5", "0.5"},
        {"1.2,45", ""},        {"1,.34", ""},        {"12.34", ""},                  {"1234.567,8", ""},
        {"", ""},              {"1,2,3", ""},        {"7 5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto d = Decimal::fromWorkstationText(QString::fromUtf8(c.text));
        if (*c.value == 0)
            EXPECT_FALSE(d.has_value());
        else
            EXPECT_EQ(d.value_or(Decimal(-999)).toText(), QString::fromUtf8(c.value));
    }
}

TEST(Decimal, TakesADoubleByItsShortestText)
{
    // The nearest double to 2.675 lies slightly below it. Taking the shortest text that reads back
    // to the same double gives exactly 2.675, which is why it later rounds to 2.68.
    EXPECT_EQ(Decimal(2.675).toText(), QStringLiteral("2.675"));
    EXPECT_EQ(Decimal(0.1 + 0.2).toText(), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(Decimal(1e20).toText(), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(Decimal(-1.5e-7).toText(), QStringLiteral("-0.00000015"));
    EXPECT_EQ(Decimal(1234.5).toDouble(), 1234.5);
    EXPECT_EQ(C("0.1").toDouble(), 0.1);
    // NaN has no decimal value, so the constructor raises an error instead of choosing a number.
    EXPECT_EQ(ErrorNumberOf([] { (void)Decimal(std::numeric_limits<double>::quiet_NaN()); }), ErrNo::TypeMismatch);
}

// Whatever way a double is taken, it is the value and the decimals of its shortest
// text: values of a few decimals, their neighbours that need 16 or 17 digits, values
// at the edges of 15 digits, powers of ten, zero of both signs, the tiny and the huge.
TEST(Decimal, ADoubleIsTheValueAndDecimalsOfItsShortestText)
{
    std::vector<double> values = {0.0,     -0.0,   1.0,     -1.0,    0.1,     0.5,     2.675,    0.1 + 0.2,
                                  1e-7,    1.5e-7, 1e-15,   1e-16,   1e-300,  5e-324,  1e14,     1e15,
                                  1e16,    1e22,   1e23,    1e30,    1.5e14,  -1.5e14, 123456789012345.0,
                                  999999999999999.0, 99999999999999.9, 9999999999.99999, 0.000123, 1234.5678,
                                  99999999.9995,     -3.5,  4503599627370496.0, 9007199254740993.0};
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937_64 random(81);
    for (int i = 0; i < 20000; ++i) {
        // An integer of up to fifteen digits with a random sign, divided by a power of ten from 0
        // to 18, gives values with short texts. The next doubles on either side usually need more
        // digits.
        const double m = double(random() % 1000000000000000ULL) * (random() % 2 ? 1 : -1);
        const int k = int(random() % 19);
        const double v = m / std::pow(10.0, k);
        values.push_back(v);
        values.push_back(std::nextafter(v, 1e300));
        values.push_back(std::nextafter(v, -1e300));
        values.push_back(double(random() % 100000) / std::pow(10.0, random() % 6));
    }
    for (const double v : values) {
        char text[64];
        // Without a format argument to_chars writes the shortest text that reads back to the same
        // double, with an exponent when that is shorter. It adds no terminating null, so the
        // length is taken from the returned end.
        const auto end = std::to_chars(text, text + sizeof text, v).ptr;
        const QString shortest = QString::fromLatin1(text, end - text);
        // The text reader serves as the reference here; its own results are pinned by the tables
        // above.
        const auto expected = Decimal::fromCText(shortest);
        ASSERT_TRUE(expected.has_value()) << shortest.toStdString();
        const Decimal taken(v);
        EXPECT_EQ(taken.toText(), expected->toText()) << shortest.toStdString();
        // The number of decimals is checked on its own because equality of two decimals ignores
        // trailing zeros.
        EXPECT_EQ(taken.decimals(), expected->decimals()) << shortest.toStdString();
    }
}

TEST(Decimal, RoundsHalvesAwayFromZero)
{
    // Rounding also pads, so "7" at two places becomes "7.00". A half moves away from zero on both
    // sides, -2.5 giving -3, and "-0.0049" ends as "0.00" without a sign.
    const struct {
        const char* value;
        int decimals;
        const char* rounded;
    } cases[] = {
        {"2.675", 2, "2.68"}, {"-2.675", 2, "-2.68"}, {"2.5", 0, "3"},         {"-2.5", 0, "-3"},
        {"2.4999", 0, "2"},   {"0.0049", 2, "0.00"},  {"-0.0049", 2, "0.00"}, {"7", 2, "7.00"},
        {"9.995", 2, "10.00"}, {"0.00005", 4, "0.0001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(C(c.value).rounded(c.decimals).toText(), QString::fromUtf8(c.rounded));
    }
    EXPECT_EQ(Decimal(2.675).rounded(2).toText(), QStringLiteral("2.68"));
}

TEST(Decimal, AddsMultipliesAndComparesExactly)
{
    EXPECT_EQ(C("0.1") + C("0.2"), C("0.3"));
    // A product has the places of both factors together: one and two give the three of 3.375.
    EXPECT_EQ((C("1.5") * C("2.25")).toText(), QStringLiteral("3.375"));
    EXPECT_EQ((C("1") - C("0.001")).toText(), QStringLiteral("0.999"));
    // Negation keeps the places, trailing zero included.
    EXPECT_EQ((-C("3.10")).toText(), QStringLiteral("-3.10"));
    EXPECT_EQ(C("1.50"), C("1.5"));
    EXPECT_LT(C("-1"), C("0.5"));
    EXPECT_LT(C("-2"), C("-1.99"));
    // Bringing both sides to eighteen decimals would turn the larger one into a number of 39
    // digits, so this fails if the comparison overflows while aligning them.
    EXPECT_GT(C("100000000000000000000"), C("0.000000000000000001"));
    EXPECT_LT(C("-100000000000000000000"), C("-0.000000000000000001"));
    EXPECT_EQ(C("12.9").integerPart(), 12);
    // The integer part is cut toward zero; rounding down would give -13.
    EXPECT_EQ(C("-12.9").integerPart(), -12);
    // The product, 1e60, is too large to hold and must raise an error, not wrap around or lose
    // digits silently.
    EXPECT_EQ(ErrorNumberOf([] { C("1e30") * C("1e30"); }), 6);
}

TEST(Decimal, WritesWithTheChosenSeparators)
{
    // The first argument is the decimal mark and the second groups the thousands. When the second
    // is left out, as in the last check, no grouping is asked for.
    EXPECT_EQ(C("1234567.891").toText(u',', u'.'), QStringLiteral("1.234.567,891"));
    EXPECT_EQ(C("-1234.5").toText(u',', u'.'), QStringLiteral("-1.234,5"));
    EXPECT_EQ(C("123").toText(u',', u'.'), QStringLiteral("123"));
    EXPECT_EQ(C("0.05").toText(u','), QStringLiteral("0,05"));
}

TEST(Decimal, RemainderIsExactAndTruncatesTowardZero)
{
    // The remainder takes the sign of the dividend, never that of the divisor: -7 by 2 leaves -1
    // and 7 by -2 leaves 1. A dividend smaller than the divisor comes back whole, as 2.5 by 7.5
    // does.
    const struct {
        const char* a;
        const char* b;
        const char* remainder;
    } cases[] = {
        {"7.5", "2.5", "0"}, {"-7", "2", "-1"},  {"7", "-2", "1"},        {"0.3", "0.1", "0"},
        {"10", "3", "1"},    {"7", "2.5", "2"},  {"1000", "12.5", "0"},   {"2.5", "7.5", "2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " % " + c.b);
        EXPECT_EQ(DecimalRemainder(C(c.a), C(c.b)), C(c.remainder));
    }
    // The quantities screens hold as doubles: fmod(0.3, 0.1) is not 0, this is.
    EXPECT_TRUE(DecimalRemainder(0.3, 0.1).isZero());
    // -3.5 is cut to -3, which agrees with the remainder above: -7 - (-3 * 2) = -1.
    EXPECT_EQ(C("-7").quotientTruncated(C("2")), -3);
    // A zero written with decimals is still a zero divisor.
    EXPECT_EQ(ErrorNumberOf([] { DecimalRemainder(C("1"), C("0.00")); }), 11);
}

TEST(Decimal, AQuotientIsRoundedToItsDecimalsDigitForDigit)
{
    // The exact quotient is rounded once, at the places asked for: 1 / 8 = 0.125 gives 0.13, and
    // 0.01 / 2 = 0.005 gives 0.01. A quotient that needs fewer places is filled with zeros, as in
    // 50.0000000000.
    const struct {
        const char* a;
        const char* b;
        int decimals;
        const char* quotient;
    } cases[] = {
        {"2000", "3", 2, "666.67"},
        {"-2000", "3", 2, "-666.67"},
        {"2000", "-3", 0, "-667"},
        {"1", "8", 2, "0.13"},
        {"-1", "8", 2, "-0.13"},
        {"0.01", "2", 2, "0.01"},
        {"1000", "20", 10, "50.0000000000"},
        // A set's stock value of 14.191.183,93 times 45.902.013,979 requested, over
        // 91.804.027,958 in stock, is 7.095.591,965 to the last digit: half a cent, which
        // a double's quotient (7095591.964999999) misses.
        {"651403923133420.15747", "91804027.958", 2, "7095591.97"},
        {"651403923133420.15747", "91804027.958", 10, "7095591.9650000000"},
        // Fourteen integer digits over a divisor with decimals.
        {"99999999999999.999", "10000.0001", 2, "9999999900.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        const Decimal q = C(c.a).quotientRounded(C(c.b), c.decimals);
        EXPECT_EQ(q.toText(), QString::fromUtf8(c.quotient));
    }
    EXPECT_EQ(ErrorNumberOf([] { C("1").quotientRounded(C("0.000"), 2); }), 11);
    // The quotient is near 1e38, and ten more places would need about 48 digits, so the call
    // raises an error instead of returning a cut value.
    EXPECT_EQ(ErrorNumberOf([] { C("99999999999999999999").quotientRounded(C("0.000000000000000001"), 10); }), 6);
}
