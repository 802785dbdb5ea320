/*
 * Writes exact decimals and dates as text by pattern, reads such texts back, and holds small
 * helpers for padding and backslashes. A number passes from PatternOf, which remembers recently
 * read patterns per thread, to AppendFormattedNumber, which rounds first and then lays out the
 * digits. Dates are written and read over the same token list from Tokenize, so a pattern means
 * the same both ways. Numbers are written with a fixed comma and point but read by the
 * workstation's locale.
 */
#include "common/Format.h"

#include <QList>
#include <algorithm>

const QString kNoMovement = QStringLiteral("Sem movimento");

namespace {
const QChar kDecimalMark = u',';
const QChar kThousands = u'.';

enum class Field { Literal, Year4, Year2, Day, Month, Hour, Minute, Second };

struct Token {
    Field field;
    QChar literal;
    int width() const { return field == Field::Year4 ? 4 : 2; }
};

// Splits a date pattern into fields and single literal characters, ignoring case. The first
// matching entry wins, so YYYY must stand before YY in the table, or a four-digit year would
// become two short ones.
QList<Token> Tokenize(const QString& pattern)
{
    static const struct {
        const char16_t* text;
        Field field;
    } kFields[] = {{u"YYYY", Field::Year4}, {u"YY", Field::Year2}, {u"DD", Field::Day},   {u"MM", Field::Month},
                   {u"HH", Field::Hour},    {u"NN", Field::Minute}, {u"SS", Field::Second}};
    QList<Token> tokens;
    for (qsizetype i = 0; i < pattern.size();) {
        bool matched = false;
        for (const auto& f : kFields) {
            const QStringView text(f.text);
            if (QStringView(pattern).mid(i, text.size()).compare(text, Qt::CaseInsensitive) == 0) {
                tokens.append({f.field, QChar()});
                i += text.size();
                matched = true;
                break;
            }
        }
        if (!matched)
            tokens.append({Field::Literal, pattern[i++]});
    }
    // MM names the minutes right after the hours or right before the seconds.
    auto neighbour = [&](qsizetype from, int step) {
        // Literals are stepped over, so in HH:MM the hours are found across the colon. Literal as
        // the result means there is no field on that side.
        for (qsizetype j = from + step; j >= 0 && j < tokens.size(); j += step)
            if (tokens[j].field != Field::Literal)
                return tokens[j].field;
        return Field::Literal;
    };
    // In DD/MM/YYYY HH:MM:SS the first MM lies between day and year and stays the month; the
    // second follows the hours and becomes minutes.
    for (qsizetype i = 0; i < tokens.size(); ++i)
        if (tokens[i].field == Field::Month && (neighbour(i, -1) == Field::Hour || neighbour(i, 1) == Field::Second))
            tokens[i].field = Field::Minute;
    return tokens;
}
}  // namespace

namespace {
// What a number pattern asks for, read once per pattern rather than per value.
struct NumberPattern {
    int places = 0;          // decimals shown at most ('0' and '#' after the point)
    int requiredPlaces = 0;  // decimals always shown: up to the last '0' after the point
    int requiredDigits = 0;  // integer digits always shown ('0' before the point)
    bool grouped = false;    // a ',' before the point groups thousands
};

// Only counts the signs; other characters in the pattern are not carried to the output.
// "#,##0.00#" gives places 3, requiredPlaces 2, requiredDigits 1 and grouped.
NumberPattern ReadPattern(QStringView pattern)
{
    const qsizetype point = pattern.indexOf(u'.');
    const QStringView integer = point < 0 ? pattern : pattern.left(point);
    const QStringView fraction = point < 0 ? QStringView() : pattern.mid(point + 1);
    NumberPattern p;
    p.places = int(fraction.count(u'0') + fraction.count(u'#'));
    // lastIndexOf gives -1 when no '0' follows the point, which makes this 0.
    p.requiredPlaces = int(fraction.lastIndexOf(u'0') + 1);
    p.requiredDigits = int(integer.count(u'0'));
    p.grouped = integer.contains(u',');
    return p;
}

// A fill formats every row's numbers by the same few patterns.
NumberPattern PatternOf(const QString& pattern)
{
    struct Entry {
        bool used = false;
        QString text;
        NumberPattern read;
    };
    // Eight slots for each thread, so no lock is needed. They are refilled in turn, the one filled
    // longest ago first, however often it is used.
    thread_local Entry recent[8];
    thread_local int next = 0;
    // Callers keep their patterns in constants: the same text is almost always the same data.
    for (const Entry& e : recent)
        if (e.used && e.text.constData() == pattern.constData() && e.text.size() == pattern.size())
            return e.read;
    // Catches an equal pattern held in another buffer, at the price of comparing characters.
    for (const Entry& e : recent)
        if (e.used && e.text == pattern)
            return e.read;
    Entry& e = recent[next];
    next = (next + 1) % 8;
    e.used = true;
    e.text = pattern;
    e.read = ReadPattern(pattern);
    return e.read;
}
}  // namespace

// Appends to `out` and keeps what it already holds. 1234.5 by "#,##0.00" becomes the digits
// 123450, of which four are integer digits, and is written as 1.234,50.
void AppendFormattedNumber(QString& out, const Decimal& value, const QString& pattern)
{
    const NumberPattern p = PatternOf(pattern);
    // Rounding fixes the decimals at p.places, which the index arithmetic below counts on. An
    // overflow is thrown here, before `out` is touched.
    const Decimal rounded = value.rounded(p.places);
    // The digits of the rounded value: at least one integer digit, then p.places decimals.
    char16_t digits[Decimal::kMaxTextDigits];
    const int count = rounded.writeDigits(digits);
    int integerDigits = count - p.places;
    // Without a '0' before the point a lone zero is not shown: 0.5 by "#.00" gives ,50 and zero by
    // "#" gives nothing.
    if (integerDigits == 1 && digits[0] == u'0' && p.requiredDigits == 0)
        integerDigits = 0;
    const int pad = std::max(0, p.requiredDigits - integerDigits);
    const int shown = pad + integerDigits;
    int fraction = p.places;
    // Drops optional zeros from the right: 1.25 by "0.0##" is rounded to 1.250 and shown as 1,25.
    while (fraction > p.requiredPlaces && digits[count - p.places + fraction - 1] == u'0')
        --fraction;

    // Written in place at the end of `out`, room for the longest form made first.
    const qsizetype start = out.size();
    // Room for a sign, the shown digits, their separators, the decimal mark and the decimals; the
    // last resize cuts off what was not used.
    out.resize(start + 1 + shown + shown / 3 + 1 + fraction);
    QChar* const begin = out.data() + start;
    QChar* w = begin;
    // The sign comes from the rounded value, so -0.001 at two decimals is written 0,00 without a
    // minus.
    if (rounded.isNegative())
        *w++ = u'-';
    const char16_t* integer = digits + count - p.places - integerDigits;
    // Groups are counted from the right over the padding zeros too: 12 by "0,000" gives 0.012.
    for (int i = 0; i < shown; ++i) {
        if (p.grouped && i > 0 && (shown - i) % 3 == 0)
            *w++ = kThousands;
        *w++ = i < pad ? u'0' : integer[i - pad];
    }
    if (fraction > 0) {
        *w++ = kDecimalMark;
        for (int i = 0; i < fraction; ++i)
            *w++ = digits[count - p.places + i];
    }
    out.resize(start + (w - begin));
}

// `out` needs room for as many characters as `formatted` has. Every point is dropped, so the text
// must use the comma as its decimal mark: 1.234,50 gives 1234,50 and returns 7.
qsizetype WriteUngroupedNumber(QStringView formatted, QChar* out)
{
    QChar* const start = out;
    for (const QChar ch : formatted)
        if (ch != kThousands)
            *out++ = ch;
    return out - start;
}

QString FormatNumber(const Decimal& value, const QString& pattern)
{
    QString text;
    AppendFormattedNumber(text, value, pattern);
    // An empty result is an empty text, not a null one.
    return text.isNull() ? QString(reinterpret_cast<const QChar*>(u""), 0) : text;
}

// A text that is no number to the workstation's locale, an empty one included, comes back
// unchanged.
QString FormatNumber(const QString& value, const QString& pattern)
{
    const auto number = Decimal::fromWorkstationText(value);
    return number ? FormatNumber(*number, pattern) : value;
}

QString FormatDate(const QDate& date, const QTime& time, const QString& pattern)
{
    if (!date.isValid() || !time.isValid())
        return QString();
    QString text;
    for (const Token& t : Tokenize(pattern)) {
        int n = 0;
        switch (t.field) {
        case Field::Literal: text += t.literal; continue;
        case Field::Year4: n = date.year(); break;
        case Field::Year2: n = date.year() % 100; break;
        case Field::Day: n = date.day(); break;
        case Field::Month: n = date.month(); break;
        case Field::Hour: n = time.hour(); break;
        case Field::Minute: n = time.minute(); break;
        case Field::Second: n = time.second(); break;
        }
        // Padding never cuts, so a year beyond 9999 takes more than its four places.
        text += QString::number(n).rightJustified(t.width(), u'0');
    }
    return text;
}

QString FormatDate(const QDateTime& value, const QString& pattern)
{
    return FormatDate(value.date(), value.time(), pattern);
}

// Midnight stands in because an invalid time would make the whole result empty.
QString FormatDate(const QDate& value, const QString& pattern) { return FormatDate(value, QTime(0, 0), pattern); }

// Fields have fixed widths and literals must match exactly: by DD/MM/YYYY the text 5/3/2024 is
// refused. The outputs are written only on success, and either pointer may be null.
bool ParseDateTime(const QString& text, const QString& pattern, QDate* date, QTime* time)
{
    // Parts the pattern lacks keep these values, so a pattern of YYYY alone gives the first of
    // January.
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool hasYear = false, hasDatePart = false;
    qsizetype at = 0;
    for (const Token& t : Tokenize(pattern)) {
        if (t.field == Field::Literal) {
            if (at >= text.size() || text[at] != t.literal)
                return false;
            ++at;
            continue;
        }
        const QString digits = text.mid(at, t.width());
        at += t.width();
        // A text that ends too early gives a short piece and fails on its size. Only 0 to 9 pass,
        // not a sign or a blank.
        if (digits.size() != t.width() || !std::all_of(digits.begin(), digits.end(), [](QChar c) {
                return c >= u'0' && c <= u'9';
            }))
            return false;
        const int n = digits.toInt();
        switch (t.field) {
        case Field::Literal: break;
        case Field::Year4: year = n, hasYear = hasDatePart = true; break;
        // Two-digit years run from 1990 to 2089: 89 is 2089 and 90 is 1990.
        case Field::Year2: year = n < 90 ? 2000 + n : 1900 + n, hasYear = hasDatePart = true; break;
        case Field::Day: day = n, hasDatePart = true; break;
        case Field::Month: month = n, hasDatePart = true; break;
        case Field::Hour: hour = n; break;
        case Field::Minute: minute = n; break;
        case Field::Second: second = n; break;
        }
    }
    if (at != text.size())
        return false;
    const QDate d = hasYear ? QDate(year, month, day) : QDate();
    const QTime tm(hour, minute, second);
    // A day or month without a year is refused, as is 31/02. A pattern of time fields alone
    // succeeds and gives an invalid date.
    if (!tm.isValid() || (hasDatePart && !d.isValid()))
        return false;
    if (date)
        *date = d;
    if (time)
        *time = tm;
    return true;
}

QDate ParseDate(const QString& text, const QString& pattern)
{
    QDate date;
    return ParseDateTime(text, pattern, &date, nullptr) ? date : QDate();
}

// A failed reading also gives 0.0, so only `ok` tells it from a real zero.
double ParseWorkstationNumber(const QString& text, bool* ok)
{
    const auto number = Decimal::fromWorkstationText(text);
    if (ok)
        *ok = number.has_value();
    return number ? number->toDouble() : 0.0;
}

bool IsNumericText(const QString& text) { return Decimal::fromWorkstationText(text).has_value(); }

// A longer text loses its start: 12345 at width 3 gives 345.
QString RightAlign(const QString& text, int width) { return text.rightJustified(width, u' ').right(width); }

QString PadLeftZeros(const QString& text, int width) { return text.rightJustified(width, u'0').right(width); }

// Here a longer text loses its end instead: abcdef at width 4 gives abcd.
QString PadRight(const QString& text, int width) { return text.leftJustified(width, u' ', true); }

// Only the space character counts; a tab or line end stays and stops the cut.
QString WithoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == u' ')
        --end;
    return text.left(end);
}

QString DoubleBackslashes(const QString& text)
{
    QString out = text;
    out.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    return out;
}

// Reverses DoubleBackslashes by taking pairs from the left; a backslash without a partner is kept,
// so three in a row become two.
QString UndoubleBackslashes(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        out.append(text.at(i));
        if (text.at(i) == u'\\' && i + 1 < text.size() && text.at(i + 1) == u'\\')
            ++i;
    }
    return out;
}
