// SQL literals of every dialect, number literals for both database separators, the
// readings of typed and stored numbers, and the text and path routines.
#include "common/SessionValues.h"
#include "common/SqlLiterals.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// Only an AppError carrying ErrNo::TypeMismatch counts as the conversion error. An AppError with
// another number gives false, as does a call that returns normally, and an exception of another
// type passes through and fails the test by itself.
bool RaisesConversionError(const std::function<void()>& f)
{
    try {
        f();
    } catch (const AppError& e) {
        return e.number() == ErrNo::TypeMismatch;
    }
    return false;
}

// The tables hold accented text as UTF-8 bytes, so it is decoded here. A Latin-1 reading would
// turn "Ç" into two characters and break the same-length comparisons.
QString U(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// The input is digits only, DDMMYYYY with HHMMSS after it for a date and time. 5 March has a day
// that could pass for a month, so a swapped order shows: SQLBASE and ACCESS expect 03/05/2024,
// month first. An empty expectation means the dialect has no literal of that kind: SQLBASE and
// ACCESS none with a time, SQLITE none at all.
TEST(SqlDateLiteral, EveryDialect)
{
    const struct {
        const char* dialect;
        const char* date;
        const char* dateTime;
    } cases[] = {
        {"ORACLE", "TO_DATE('05032024','DDMMYYYY')", "TO_DATE('05032024 130401','DDMMYYYY HH24MISS')"},
        {"SQLBASE", "03/05/2024", ""},
        {"ACCESS", "#03/05/2024#", ""},
        {"SYBASEANY", "DATE ('2024/03/05')", "DATETIME ('2024/03/05 13:04:01')"},
        {"SQLSERVER", "'2024/03/05'", "'2024/03/05 13:04:01'"},
        {"SYBASESRV", "'2024/03/05'", "'2024/03/05 13:04:01'"},
        {"SQLITE", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialect);
        const QString dialect = U(c.dialect);
        EXPECT_EQ(SqlDateLiteral(QStringLiteral("05032024"), dialect), U(c.date));
        EXPECT_EQ(SqlDateTimeLiteral(QStringLiteral("05032024130401"), dialect), U(c.dateTime));
    }
}

TEST(SqlDateLiteral, ADayThatDoesNotExistRaisesTheConversionErrorExceptOnAccess)
{
    // SQLITE belongs in this list although its literals are empty, and so does SQLBASE for the
    // date and time: the value is checked before the dialect decides what to write, so a bad date
    // raises even where a good one gives nothing.
    for (const char* dialect : {"ORACLE", "SQLBASE", "SYBASEANY", "SQLSERVER", "SYBASESRV", "SQLITE"}) {
        SCOPED_TRACE(dialect);
        const QString d = U(dialect);
        EXPECT_TRUE(RaisesConversionError([&] { SqlDateLiteral(QStringLiteral("31022024"), d); }));
        // Seven digits, the day typed without its leading zero. The text is not padded or guessed
        // at, it is refused.
        EXPECT_TRUE(RaisesConversionError([&] { SqlDateLiteral(QStringLiteral("5032024"), d); }));
        EXPECT_TRUE(RaisesConversionError([&] { SqlDateTimeLiteral(QStringLiteral("31022024130401"), d); }));
        // Hours run from 00 to 23, so midnight written as 24:00:00 is refused, not carried over to
        // the next day.
        EXPECT_TRUE(RaisesConversionError([&] { SqlDateTimeLiteral(QStringLiteral("05032024240000"), d); }));
    }
    const QString access = QStringLiteral("ACCESS");
    // For a date alone Access gets the digits rearranged without a calendar check, 31022024 giving
    // 02/31/2024. With a time the check applies again, and the next call raises.
    EXPECT_EQ(SqlDateLiteral(QStringLiteral("31022024"), access), QStringLiteral("#02/31/2024#"));
    EXPECT_TRUE(RaisesConversionError([&] { SqlDateTimeLiteral(QStringLiteral("31022024130401"), access); }));
}

namespace {
using LiteralFn = QString (*)(const QString&, const QString&);
// One row serves every DbNumber function, since they share the signature of text and database
// separator. The literal is written with a point, and the test swaps in the other separator
// itself.
struct LiteralCase {
    LiteralFn fn;
    const char* text;
    const char* literal;  // with the database separator "."
};
// Negative, empty and unreadable texts become zero, not an error. Halves round up on the decimal
// digits: "2,675" gives 2.68, where a double, holding slightly less than 2.675, would give 2.67. A
// lone point can be the decimal mark ("12.5"), while points before a comma are grouping
// ("1.234,567"). Outer spaces are dropped, but one between digits, as in "7 5", makes the text
// unreadable.
const LiteralCase kLiteralCases[] = {
    {DbNumber13Dec2, "1234,5", "1234.50"},
    {DbNumber13Dec2, "12.5", "12.50"},
    {DbNumber13Dec2, "-3", "0.00"},
    {DbNumber13Dec2, " 7 ", "7.00"},
    {DbNumber13Dec2, "7 5", "0.00"},
    {DbNumber13Dec2, "", "0.00"},
    {DbNumber13Dec2, "2,675", "2.68"},
    {DbNumber13Dec2, "0,005", "0.01"},
    {DbNumber13Dec2, "1234,56", "1234.56"},
    {DbNumber13Dec2, "1.234.567.890,12", "1234567890.12"},
    {DbNumber13Dec2, "9999999999,994", "9999999999.99"},
    {DbNumber12Dec3, "12345678,9", "12345678.900"},
    {DbNumber12Dec3, "0,0005", "0.001"},
    {DbNumber12Dec3, "1.5", "1.500"},
    {DbNumber18Dec3, "1.234,567", "1234.567"},
    {DbNumber18Dec3, "12.5", "12.500"},
    {DbNumber18Dec3, "", "0.000"},
    {DbNumber18Dec3, "12,3456", "12.346"},
    {DbNumber18Dec3, "12.345", "12.345"},
    {DbNumber18Dec3, "abc", "0.000"},
    {DbNumber19Dec10, "1,5", "1.5000000000"},
    {DbNumber19Dec10, "0,00000000005", "0.0000000001"},
    {DbNumber19Dec10, "-1", "0.0000000000"},
};
}  // namespace

TEST(NumberLiterals, WorkedExamplesWithEitherDatabaseSeparator)
{
    // The separator governs only how the literal is written. The typed text reads the same under
    // both, so each row runs twice with one expected value.
    for (const char* separator : {".", ","}) {
        const QString decimalSeparator = U(separator);
        for (const auto& c : kLiteralCases) {
            SCOPED_TRACE(std::string(c.text) + " separator " + separator);
            QString expected = U(c.literal);
            // The expected literals have no grouping, so their only point is the decimal one and
            // the replacement touches nothing else: 1234.50 becomes 1234,50.
            expected.replace(u'.', decimalSeparator[0]);
            EXPECT_EQ(c.fn(U(c.text), decimalSeparator), expected);
        }
    }
}

// The width is checked after rounding. DbNumber13Dec2 takes ten integer digits: 9999999999,994
// rounds down and fits, as the table above shows, while 9999999999,995 becomes 10000000000.00 and
// is refused. DbNumber12Dec3 likewise takes 12345678,9 but not the nine digits of 123456789.
TEST(NumberLiterals, AValueWiderThanTheLiteralIsRefusedNotCut)
{
    const QString point = QStringLiteral(".");
    const struct {
        LiteralFn fn;
        const char* text;
    } cases[] = {
        {DbNumber13Dec2, "12345678901,5"},       // eleven integer digits
        {DbNumber13Dec2, "123456789012.5"},      // the same through the C form, longer than the field
        {DbNumber13Dec2, "9999999999,995"},      // rounds up to eleven digits
        {DbNumber12Dec3, "123456789"},
        {DbNumber18Dec3, "123456789012345"},
        {DbNumber19Dec10, "123456789,5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(RaisesConversionError([&] { c.fn(U(c.text), point); }));
    }
}

// How many digits follow a lone point matters. DbNumber18Dec3 reads "12.5" and "12.345" but raises
// on "12.34", and DbNumber13Dec2 raises on "2.675" though it rounds "2,675" to 2.68. These texts
// raise where "abc" quietly gives zero.
TEST(NumberLiterals, ATextThatDoesNotReadAsANumberRaisesTheConversionError)
{
    const QString point = QStringLiteral(".");
    const struct {
        LiteralFn fn;
        const char* text;
    } cases[] = {
        {DbNumber18Dec3, "12.34"},  // becomes 1,.34
        {DbNumber13Dec2, "1.2345"}, // becomes 1.2,45
        {DbNumber13Dec2, "2.675"},
        {DbNumber13Dec2, "1,2,3"},
        {DbNumber13Dec2, "."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_TRUE(RaisesConversionError([&] { c.fn(U(c.text), point); }));
    }
}

// The last separator in the text is taken as the decimal mark. In "1.234,5" that is the comma, so
// the point is dropped and 1234.5 results. In "1,234.5" it is the point, so the comma stays and
// ends the number after 1. Spaces go even between digits, an exponent counts, and reading stops at
// the first character that does not belong, so "abc" and an empty text give 0.
TEST(ToNumberDb, ByTheLastSeparatorWhenTheDatabaseUsesAPoint)
{
    const QString point = QStringLiteral(".");
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"12.5", 12.5}, {"1.234,5", 1234.5}, {"1,234.5", 1}, {" 1 234 ", 1234}, {"-3.25", -3.25},
        {"abc", 0},     {"", 0},             {"5e2", 500},   {"12.5abc", 12.5}, {"0.1", 0.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ToNumberDb(U(c.text), point), c.value);
    }
    EXPECT_TRUE(RaisesConversionError([&] { ToNumberDb(QStringLiteral("1.2,45"), point); }));
    // A value that is already a number passes through unchanged, with no text reading involved.
    EXPECT_EQ(ToNumberDb(2.5), 2.5);
}

// This reading is strict where the one for a point is lenient. An empty text and "abc" raise
// instead of giving 0, and "12.5" and "1,234.5" raise instead of giving 12.5 and 1. A caller that
// may hold an empty text has to deal with it first when the separator is a comma.
TEST(ToNumberDb, ByTheWorkstationWhenTheDatabaseUsesAComma)
{
    const QString comma = QStringLiteral(",");
    EXPECT_EQ(ToNumberDb(QStringLiteral("1.234,5"), comma), 1234.5);
    EXPECT_EQ(ToNumberDb(QStringLiteral("12,5"), comma), 12.5);
    for (const char* text : {"12.5", "", "abc", "1,234.5"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(RaisesConversionError([&] { ToNumberDb(U(text), comma); }));
    }
}

// The text is read by the same rules as in ToNumberDb, which is why "1,234.5" gives 1.0000 here
// too. The result then keeps exactly four decimals, trailing zeros included.
TEST(ToCurrencyDb, FourDecimalsRoundedInDecimal)
{
    const QString point = QStringLiteral("."), comma = QStringLiteral(",");
    EXPECT_EQ(ToCurrencyDb(QStringLiteral("2.67555"), point).toText(), QStringLiteral("2.6756"));
    EXPECT_EQ(ToCurrencyDb(QStringLiteral("1.234,56785"), point).toText(), QStringLiteral("1234.5679"));
    EXPECT_EQ(ToCurrencyDb(QStringLiteral("1,234.5"), point).toText(), QStringLiteral("1.0000"));
    EXPECT_EQ(ToCurrencyDb(2.675).toText(), QStringLiteral("2.6750"));
    // A half rounds away from zero, so a negative value grows in size: -0.00005 becomes -0.0001,
    // not zero.
    EXPECT_EQ(ToCurrencyDb(-0.00005).toText(), QStringLiteral("-0.0001"));
    EXPECT_EQ(ToCurrencyDb(QStringLiteral("1.234,5"), comma).toText(), QStringLiteral("1234.5000"));
    EXPECT_TRUE(RaisesConversionError([&] { ToCurrencyDb(QStringLiteral("1.2,45"), comma); }));
}

TEST(ToDecimalDb, EveryDigitAsToNumberDbReadsTheText)
{
    const QString point = QStringLiteral("."), comma = QStringLiteral(",");
    const struct {
        const char* text;
        // A reference, not a copy, so point and comma must be declared before the table and
        // outlive it.
        const QString& separator;
        const char* value;
    } cases[] = {
        // More digits than a double keeps: a double would give 12345678.1235 and
        // 99999999.9995, each a thousandth more once rounded to three decimals.
        {"12345678,12349999999", point, "12345678.12349999999"},
        {"99999999,9994999999999", point, "99999999.9994999999999"},
        {"99.999.999.999.999,999", point, "99999999999999.999"},
        {"12345678901234.567", point, "12345678901234.567"},
        {"9.999.999.999,99", comma, "9999999999.99"},
        // Read as ToNumberDb reads it: the C literal the text starts with.
        {"1,234.5", point, "1"},
        {" 1 234.5 ", point, "1234.5"},
        {"1e3", point, "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The text comes back with the digits it had and no padding: "1,234.5" gives 1, not 1.0000
        // as in the currency form, and "1e3" is written out as 1000.
        EXPECT_EQ(ToDecimalDb(U(c.text), c.separator).toText(), U(c.value));
    }
    // A trailing comma is enough to turn unreadable text into an error: ToNumberDb gives 0 for
    // "abc", but "abc," raises here.
    for (const char* text : {"1.2,45", "abc,"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(RaisesConversionError([&] { ToDecimalDb(U(text), point); }));
    }
    EXPECT_TRUE(RaisesConversionError([&] { ToDecimalDb(QStringLiteral("12.5"), comma); }));
}

// Two-digit years from 90 on belong to the 1900s and lower ones to the 2000s, so 89 becomes 2089
// and 90 becomes 1990. Only the short form is expanded: "01011990" and "01/01/90" come back as
// they were. ExpandYearMmyy also takes a year alone, "25" giving 2025.
TEST(ExpandYear, PivotNinety)
{
    const struct {
        QString (*fn)(const QString&);
        const char* text;
        const char* expanded;
    } cases[] = {
        {ExpandYearDdmmyy, "010189", "01012089"}, {ExpandYearDdmmyy, "010190", "01011990"},
        {ExpandYearDdmmyy, "010125", "01012025"}, {ExpandYearDdmmyy, "01/01/90", "01/01/90"},
        {ExpandYearDdmmyy, "01011990", "01011990"}, {ExpandYearDdmmyy, "", ""},
        {ExpandYearMmyy, "1289", "122089"},       {ExpandYearMmyy, "1290", "121990"},
        {ExpandYearMmyy, "25", "2025"},           {ExpandYearMmyy, "95", "1995"},
        {ExpandYearMmyy, "122025", "122025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.fn(U(c.text)), U(c.expanded));
    }
}

// One character replaces one character, so positions in the text do not move: a line break of two
// characters becomes two spaces. An accent standing alone becomes a space, and letters outside the
// accented set, such as ý and å, stay as they are.
TEST(TextRoutines, SameLengthReplacements)
{
    const struct {
        QString (*fn)(const QString&);
        const char* text;
        const char* result;
    } cases[] = {
        {QuotesToSpaces, "D'AGUA", "D AGUA"},
        {QuotesToSpaces, "''", "  "},
        {StripAccents, "AÇÃO´", "ACAO "},
        {StripAccents, "ãõñÃÕÑáéíóúÁÉÍÓÚâêîôûÂÊÎÔÛàèìòùÀÈÌÒÙäëïöüÄËÏÖÜçÇ",
         "aonAONaeiouAEIOUaeiouAEIOUaeiouAEIOUaeiouAEIOUcC"},
        {StripAccents, "~´^`¨", "     "},
        {StripAccents, "ýÿåÅ-'x", "ýÿåÅ-'x"},
        {ControlCharsToSpaces, "A\r\nB\tC", "A  B C"},
        {ControlCharsToSpaces, "Ç\x1f~", "Ç ~"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.fn(U(c.text)), U(c.result));
    }
    // SqlText only doubles the apostrophes and leaves the outer quotes to its caller, while
    // SqlTextList adds them around each item. A null item becomes '', and an empty list gives an
    // empty text, which a caller building an IN clause must handle beforehand.
    EXPECT_EQ(SqlText(QStringLiteral("D'AGUA 'X'")), QStringLiteral("D''AGUA ''X''"));
    EXPECT_EQ(SqlTextList({QStringLiteral("0001"), QStringLiteral("D'AGUA"), QString()}),
              QStringLiteral("'0001', 'D''AGUA', ''"));
    EXPECT_EQ(SqlTextList({}), QString());
}

// The two functions work as a pair: a pattern escaped with ! needs the ESCAPE clause of the same
// dialect after it, or the ! is read as an ordinary character. The ! itself is therefore doubled.
// Access encloses the special characters in brackets instead, so its clause is empty and ! stays
// single. The clause starts with its own space and can be appended directly.
TEST(TextRoutines, ALikeTextMatchesItselfInEveryDialect)
{
    const struct {
        const char* dialect;
        const char* escaped;
        const char* clause;
    } cases[] = {
        {"ORACLE", "A!_B!%C!!D[E]", " ESCAPE '!'"},    {"SQLSERVER", "A!_B!%C!!D[E]", " ESCAPE '!'"},
        {"SQLBASE", "A!_B!%C!!D[E]", " ESCAPE '!'"},   {"SYBASEANY", "A!_B!%C!!D[E]", " ESCAPE '!'"},
        {"SYBASESRV", "A!_B!%C!!D[E]", " ESCAPE '!'"}, {"ACCESS", "A[_]B[%]C!D[[]E]", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialect);
        const QString dialect = QLatin1String(c.dialect);
        EXPECT_EQ(LikeEscaped(QStringLiteral("A_B%C!D[E]"), dialect), QLatin1String(c.escaped));
        EXPECT_EQ(LikeEscapeClause(dialect), QLatin1String(c.clause));
        EXPECT_EQ(LikeEscaped(QStringLiteral("plain@x.com"), dialect), QStringLiteral("plain@x.com"));
    }
}

TEST(TextRoutines, DocumentNumbersMonthsAndSearch)
{
    // The CNPJ arrives in fifteen characters and the first is dropped, leaving fourteen to be laid
    // out as 2.3.3/4-2.
    EXPECT_EQ(FormatCnpj(QStringLiteral("012345678000190")), QStringLiteral("12.345.678/0001-90"));
    EXPECT_EQ(FormatCpfPlain(QStringLiteral("12345678901")), QStringLiteral("123456789-01"));
    // A CHAR column's padding, as a server reads it, is laid out as the file's unpadded text.
    EXPECT_EQ(FormatCpfPlain(QString(11, u' ')), QStringLiteral("-"));
    EXPECT_EQ(FormatCpfPlain(QStringLiteral("1234       ")), QStringLiteral("1234-"));
    // The punctuation is written even when there are no digits, so a blank column shows as "../-"
    // and not as an empty text. Callers testing for a blank value must test the column, not the
    // formatted result.
    EXPECT_EQ(FormatCnpj(QString(15, u' ')), QStringLiteral("../-"));
    EXPECT_EQ(FormatCnpj(QStringLiteral("0123456       ")), QStringLiteral("12.345.6/-"));

    const char* months[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                            "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    // Takes the last day of each month: 31 less 2 for February, which is 29 in the leap year 2024,
    // and less 1 for the four months of thirty days. A wrong day would make the date invalid and
    // its name empty.
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(MonthNamePt(QDate(2024, m, 31 - (m == 2 ? 2 : 0) - (m == 4 || m == 6 || m == 9 || m == 11))),
                  U(months[m - 1]));
    EXPECT_EQ(MonthNamePt(QDate()), QString());

    // The text sought comes first and positions count from 1, with 0 for not found. Case matters.
    // An empty text is found at 1, but nothing is found in an empty one.
    EXPECT_EQ(FindText(QStringLiteral("AB"), QStringLiteral("XXABAB")), 3);
    EXPECT_EQ(FindText(QStringLiteral("ab"), QStringLiteral("XXAB")), 0);
    EXPECT_EQ(FindText(QStringLiteral("X"), QStringLiteral("X")), 1);
    EXPECT_EQ(FindText(QString(), QStringLiteral("ABC")), 1);
    EXPECT_EQ(FindText(QStringLiteral("X"), QString()), 0);
}

// The two functions are not opposites. FolderExists accepts a file as well as a folder, and
// IsPathMissing reports any path ending in a separator as missing, even an existing folder. For
// folder + '/' and for "/" both therefore return true.
TEST(Paths, AnExistingFileOrFolderAndTheTrailingSeparator)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path();
    const QString file = dir.filePath(QStringLiteral("anexo.txt"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Opening for writing created the file, and closing it leaves an empty one on disk for the
    // cases to find. The temporary folder removes it at the end of the test.
    f.close();
    const QString missing = dir.filePath(QStringLiteral("nada"));

    const struct {
        QString path;
        bool exists;
        bool missing;
    } cases[] = {
        {folder, true, false},       {folder + u'/', true, true},  {file, true, false},
        {file + u'/', false, true},  {missing, false, true},       {missing + u'/', false, true},
        {QString(), false, true},    {QStringLiteral("/"), true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(FolderExists(c.path), c.exists);
        EXPECT_EQ(IsPathMissing(c.path), c.missing);
    }
}
