// Display formats in the workstation's forms, and the fixed-width field helpers.
#include "common/Format.h"

#include <gtest/gtest.h>

TEST(FormatNumber, PatternsInTheWorkstationForm)
{
    // Patterns are written with a comma for groups and a point for decimals, while values and
    // results use the workstation's marks, which are the reverse. A 0 forces a digit and a # shows
    // one only where needed: "#,###" turns zero into empty text, and "0.##" drops the decimal mark
    // when no decimals remain. Digits beyond the pattern are kept, so "0000" leaves 12345 whole.
    // Rounding to zero drops the sign. The value of 26 digits would not survive a trip through a
    // double.
    const struct {
        const char* pattern;
        const char* value;  // workstation text
        const char* shown;
    } cases[] = {
        {"##,###,##0.000", "1234567,8915", "1.234.567,892"},
        {"###,###,##0.000", "0", "0,000"},
        {"##,###,##0.00", "2,675", "2,68"},
        {"##,###,##0.00", "-2,675", "-2,68"},
        {"##,###,##0.00", "-1.234,565", "-1.234,57"},
        {"##,###,##0", "1234567", "1.234.567"},
        {"#,##0", "1234,5", "1.235"},
        {"#,##0", "-0,5", "-1"},
        {"#,##0", "0,4", "0"},
        {"#0.00", "5", "5,00"},
        {"#0.00", "-0,004", "0,00"},
        {"##0.000", "1234,5", "1234,500"},
        {"##0.0", "3,456", "3,5"},
        {"0000", "12", "0012"},
        {"0000", "12345", "12345"},
        {"#,###,###,##0", "999999999999999", "999.999.999.999.999"},
        {"#,###", "1000", "1.000"},
        {"#,###", "0", ""},
        {"#########0", "2,5", "3"},
        {"0.##", "1,5", "1,5"},
        {"0.##", "1", "1"},
        {"0", "7", "7"},
        {"0", "10", "10"},
        {"0", "100", "100"},
        {"#,##0.000", "0,05", "0,050"},
        {"#,##0.0000", "-9876543,0001", "-9.876.543,0001"},
        {"0.00", "12345678901234567890123,456", "12345678901234567890123,46"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " " + c.value);
        EXPECT_EQ(FormatNumber(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), QString::fromUtf8(c.shown));
    }
}

TEST(FormatNumber, DoublesAndDecimalsRoundInDecimal)
{
    EXPECT_EQ(FormatNumber(2.675, QStringLiteral("#0.00")), QStringLiteral("2,68"));
    // The double nearest to 1.005 lies below it, so rounding in binary would show 1,00. Taken by
    // its shortest text it is an exact half and goes up.
    EXPECT_EQ(FormatNumber(1.005, QStringLiteral("0.00")), QStringLiteral("1,01"));
    EXPECT_EQ(FormatNumber(-2.5, QStringLiteral("0")), QStringLiteral("-3"));
    EXPECT_EQ(FormatNumber(12, QStringLiteral("##,###,##0.000")), QStringLiteral("12,000"));
    EXPECT_EQ(FormatNumber(*Decimal::fromCText(QStringLiteral("1234.5")), QStringLiteral("##,###,##0.00")),
              QStringLiteral("1.234,50"));
}

TEST(FormatNumber, TextThatIsNotANumberComesBackUnchanged)
{
    EXPECT_EQ(FormatNumber(QStringLiteral("abc"), QStringLiteral("#,##0")), QStringLiteral("abc"));
    EXPECT_EQ(FormatNumber(QString(), QStringLiteral("#,##0")), QString());
    // The point is a grouping mark here and 34 is no full group, so the text is not a number and
    // is returned without the pattern applied.
    EXPECT_EQ(FormatNumber(QStringLiteral("12.34"), QStringLiteral("#0.00")), QStringLiteral("12.34"));
}

TEST(FormatDate, PatternsWithMinutesAfterHours)
{
    const QDateTime t(QDate(2024, 3, 5), QTime(13, 4, 1));
    // MM is the month unless it follows HH, where it is the minutes, and one pattern may hold
    // both: "DD/MM/YYYY HH:MM" shows 03 and then 04. NN also stands for minutes, and lower case
    // letters work like capitals.
    const struct {
        const char* pattern;
        const char* shown;
    } cases[] = {
        {"DD/MM/YYYY", "05/03/2024"},       {"YYYYMMDD", "20240305"},     {"DD/MM/YYYY HH:MM", "05/03/2024 13:04"},
        {"HH:MM:SS", "13:04:01"},           {"MM/YYYY", "03/2024"},       {"YYYYMM", "202403"},
        {"DDMMYYYY", "05032024"},           {"dd/mm/yyyy", "05/03/2024"}, {"YYYYMMDDHHMMSS", "20240305130401"},
        {"HHMM", "1304"},                   {"DDMMYY", "050324"},         {"YYYY/MM/DD HH:NN:SS", "2024/03/05 13:04:01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FormatDate(t, QString::fromUtf8(c.pattern)), QString::fromUtf8(c.shown));
    }
    // A date without a time is shown as midnight, and an invalid date as empty text.
    EXPECT_EQ(FormatDate(QDate(2024, 3, 5), QStringLiteral("DD/MM/YYYY HH:MM")), QStringLiteral("05/03/2024 00:00"));
    EXPECT_EQ(FormatDate(QDate(), QStringLiteral("DD/MM/YYYY")), QString());
}

TEST(ParseDate, ExactLayoutAndRealDatesOnly)
{
    // Text must have exactly the pattern's length, with digits and separators in their places; a
    // blank does not pass for a digit. A pattern without a day gives the first of the month.
    // Two-digit years turn at 90: 90 is read as 1990 and 89 as 2089.
    const struct {
        const char* text;
        const char* pattern;
        QDate date;  // invalid: refused
    } cases[] = {
        {"25122024", "DDMMYYYY", QDate(2024, 12, 25)}, {"20241225", "YYYYMMDD", QDate(2024, 12, 25)},
        {"122024", "MMYYYY", QDate(2024, 12, 1)},      {"251290", "DDMMYY", QDate(1990, 12, 25)},
        {"251289", "DDMMYY", QDate(2089, 12, 25)},     {"25/12/2024", "DD/MM/YYYY", QDate(2024, 12, 25)},
        {"29022024", "DDMMYYYY", QDate(2024, 2, 29)},  {"29022023", "DDMMYYYY", QDate()},
        {"31042024", "DDMMYYYY", QDate()},             {"00000000", "YYYYMMDD", QDate()},
        {"2512202", "DDMMYYYY", QDate()},              {"251220245", "DDMMYYYY", QDate()},
        {"25/12/2024", "DDMMYYYY", QDate()},           {"2a122024", "DDMMYYYY", QDate()},
        {" 5122024", "DDMMYYYY", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + c.pattern);
        EXPECT_EQ(ParseDate(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.date);
    }

    QDate date;
    QTime time;
    // The MM after HH is read as minutes, as in formatting, so 134501 gives 13:45:01.
    ASSERT_TRUE(ParseDateTime(QStringLiteral("25122024134501"), QStringLiteral("DDMMYYYYHHMMSS"), &date, &time));
    EXPECT_EQ(date, QDate(2024, 12, 25));
    EXPECT_EQ(time, QTime(13, 45, 1));
    // Hour 24 and minute 60 are refused, not carried over into the next day or hour.
    EXPECT_FALSE(ParseDateTime(QStringLiteral("25122024240000"), QStringLiteral("DDMMYYYYHHMMSS"), &date, &time));
    EXPECT_FALSE(ParseDateTime(QStringLiteral("25122024126000"), QStringLiteral("DDMMYYYYHHMMSS"), &date, &time));
}

TEST(WorkstationNumbers, StrictReadingOfTypedNumbers)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"1.234,5", true, 1234.5}, {"1234,5", true, 1234.5}, {" -3 ", true, -3}, {"0,1", true, 0.1},
        {"1.2,45", false, 0},      {"1,.34", false, 0},      {"12.34", false, 0}, {"", false, 0},
        {"abc", false, 0},         {"7 5", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts as the opposite of the expected answer, so the check fails if the parser leaves
        // the flag unwritten.
        bool ok = !c.ok;
        // A refused text must also return 0, the value listed for those cases. IsNumericText has
        // to agree with the parser on each text, since callers may test with one and read with the
        // other.
        EXPECT_EQ(ParseWorkstationNumber(QString::fromUtf8(c.text), &ok), c.value);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(IsNumericText(QString::fromUtf8(c.text)), c.ok);
    }
}

TEST(FixedWidth, CutOrPad)
{
    EXPECT_EQ(RightAlign(QStringLiteral("12"), 5), QStringLiteral("   12"));
    EXPECT_EQ(RightAlign(QStringLiteral("1.000"), 5), QStringLiteral("1.000"));
    // Text that is too long keeps its left part, so this number of 19 characters loses its last
    // group and reads as a smaller one. Callers must choose a width that fits the largest value.
    EXPECT_EQ(RightAlign(QStringLiteral("999.999.999.999.999"), 15), QStringLiteral("999.999.999.999"));
    EXPECT_EQ(PadLeftZeros(QStringLiteral("12"), 4), QStringLiteral("0012"));
    // The zeros are added to any text, not only to digits.
    EXPECT_EQ(PadLeftZeros(QStringLiteral("5%"), 5), QStringLiteral("0005%"));
    // Here the right part is kept, the opposite of RightAlign and PadRight: a number keeps its
    // last digits.
    EXPECT_EQ(PadLeftZeros(QStringLiteral("123456"), 4), QStringLiteral("3456"));
    EXPECT_EQ(PadRight(QStringLiteral("AB"), 5), QStringLiteral("AB   "));
    EXPECT_EQ(PadRight(QStringLiteral("ABCDEF"), 3), QStringLiteral("ABC"));
}
