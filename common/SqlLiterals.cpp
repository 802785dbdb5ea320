#include "common/SqlLiterals.h"

#include "common/Format.h"
#include "platform/AppError.h"

#include <QFileInfo>
#include <algorithm>
#include <charconv>

namespace {
bool DbUsesPoint(const QString& decimalSeparator) { return decimalSeparator == u"."; }

// A number literal of w characters with d decimals.
QString NumberLiteral(const QString& value, int w, int d, const QString& decimalSeparator)
{
    const QChar separator = DbUsesPoint(decimalSeparator) ? u'.' : u',';
    QString t = value.trimmed();
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u',' || c == u'.'; }))
        return QStringLiteral("0") + separator + QString(d, u'0');

    // A "." is taken as a C decimal point and put where the workstation's "," goes,
    // d places from the right. The text is never cut on the left: a value too wide
    // for the literal must be refused below, not written as a smaller number.
    const qsizetype point = t.indexOf(u'.');
    if (point >= 0) {
        if (t.size() - point - 1 == 1)
            t += QString(d - 1, u'0');
        if (t.size() < d + 1)
            t = t.rightJustified(d + 1, u' ');
        t[t.size() - d - 1] = u',';
    }
    const auto number = Decimal::fromWorkstationText(t);
    if (!number)
        throw ConversionError(value);
    const QString literal = number->rounded(d).toText(separator);
    if (literal.indexOf(separator) > w - d - 1)
        throw ConversionError(value);
    return literal;
}

// With the database's "." a text is a C literal when its last separator is a "." or
// it has none; a last "," means the workstation's form.
bool ReadsAsCLiteral(const QString& value, const QString& decimalSeparator)
{
    if (!DbUsesPoint(decimalSeparator))
        return false;
    for (qsizetype i = value.size() - 1; i >= 0; --i) {
        if (value[i] == u'.')
            return true;
        if (value[i] == u',')
            return false;
    }
    return true;
}

// The C literal a text starts with, blanks, tabs and line feeds anywhere ignored:
// sign, digits, point, digits and exponent, up to the first character that cannot
// continue it ("0" when there is none).
QString LeadingCLiteral(const QString& value)
{
    QString t = value;
    t.remove(u' ').remove(u'\t').remove(u'\n');
    auto isDigit = [&](qsizetype i) { return i < t.size() && t[i] >= u'0' && t[i] <= u'9'; };
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const qsizetype digitsFrom = i;
    while (isDigit(i))
        ++i;
    if (i < t.size() && t[i] == u'.')
        for (++i; isDigit(i);)
            ++i;
    if (i == digitsFrom || (i == digitsFrom + 1 && t[digitsFrom] == u'.'))
        return QStringLiteral("0");
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        qsizetype e = i + 1;
        if (e < t.size() && (t[e] == u'-' || t[e] == u'+'))
            ++e;
        if (isDigit(e)) {
            while (isDigit(e))
                ++e;
            i = e;
        }
    }
    return t.left(i);
}

Decimal WorkstationNumber(const QString& value)
{
    const auto number = Decimal::fromWorkstationText(value);
    if (!number)
        throw ConversionError(value);
    return *number;
}
}  // namespace

QString SqlDateLiteral(const QString& ddmmyyyy, const QString& dialect)
{
    if (dialect == u"ACCESS")
        return u'#' + ddmmyyyy.mid(2, 2) + u'/' + ddmmyyyy.mid(0, 2) + u'/' + ddmmyyyy.mid(4, 4) + u'#';
    const QDate date = ParseDate(ddmmyyyy, QStringLiteral("DDMMYYYY"));
    if (!date.isValid())
        throw ConversionError(ddmmyyyy);
    if (dialect == u"ORACLE")
        return QStringLiteral("TO_DATE('") + FormatDate(date, QStringLiteral("DDMMYYYY")) + QStringLiteral("','DDMMYYYY')");
    if (dialect == u"SQLBASE")
        return FormatDate(date, QStringLiteral("MM/DD/YYYY"));
    if (dialect == u"SYBASEANY")
        return QStringLiteral("DATE ('") + FormatDate(date, QStringLiteral("YYYY/MM/DD")) + QStringLiteral("')");
    if (dialect == u"SQLSERVER" || dialect == u"SYBASESRV")
        return u'\'' + FormatDate(date, QStringLiteral("YYYY/MM/DD")) + u'\'';
    return QString();
}

QString SqlDateTimeLiteral(const QString& ddmmyyyyhhmmss, const QString& dialect)
{
    QDate date;
    QTime time;
    if (!ParseDateTime(ddmmyyyyhhmmss, QStringLiteral("DDMMYYYYHHMMSS"), &date, &time))
        throw ConversionError(ddmmyyyyhhmmss);
    if (dialect == u"ORACLE")
        return QStringLiteral("TO_DATE('") + FormatDate(date, time, QStringLiteral("DDMMYYYY HHMMSS")) +
               QStringLiteral("','DDMMYYYY HH24MISS')");
    const QString iso = FormatDate(date, time, QStringLiteral("YYYY/MM/DD HH:MM:SS"));
    if (dialect == u"SYBASEANY")
        return QStringLiteral("DATETIME ('") + iso + QStringLiteral("')");
    if (dialect == u"SQLSERVER" || dialect == u"SYBASESRV")
        return u'\'' + iso + u'\'';
    return QString();
}

QString DbNumber13Dec2(const QString& value, const QString& decimalSeparator)
{
    return NumberLiteral(value, 13, 2, decimalSeparator);
}
QString DbNumber12Dec3(const QString& value, const QString& decimalSeparator)
{
    return NumberLiteral(value, 12, 3, decimalSeparator);
}
QString DbNumber18Dec3(const QString& value, const QString& decimalSeparator)
{
    return NumberLiteral(value, 18, 3, decimalSeparator);
}
QString DbNumber19Dec10(const QString& value, const QString& decimalSeparator)
{
    return NumberLiteral(value, 19, 10, decimalSeparator);
}

namespace {
// A plain literal as the database hands numbers back: an optional "-", digits and at
// most one "." with digits after it, nothing else. It reads as the general rule reads
// it (the whole text is its own leading C literal, correctly rounded either way),
// without the copies the general rule makes.
bool ReadPlainLiteral(QStringView value, double& number, const QString& decimalSeparator)
{
    if (!DbUsesPoint(decimalSeparator) || value.isEmpty() || value.size() > 64)
        return false;
    char ascii[64];
    qsizetype i = 0;
    const qsizetype n = value.size();
    if (value[0] == u'-')
        ascii[i++] = '-';
    const qsizetype digitsFrom = i;
    while (i < n && value[i] >= u'0' && value[i] <= u'9') {
        ascii[i] = char(value[i].unicode());
        ++i;
    }
    if (i == digitsFrom)
        return false;
    if (i < n && value[i] == u'.') {
        ascii[i++] = '.';
        const qsizetype fractionFrom = i;
        while (i < n && value[i] >= u'0' && value[i] <= u'9') {
            ascii[i] = char(value[i].unicode());
            ++i;
        }
        if (i == fractionFrom)
            return false;
    }
    if (i != n)
        return false;
    const auto read = std::from_chars(ascii, ascii + n, number);
    return read.ec == std::errc() && read.ptr == ascii + n;
}
}  // namespace

double ToNumberDb(QStringView value, const QString& decimalSeparator)
{
    double number = 0;
    if (ReadPlainLiteral(value, number, decimalSeparator))
        return number;
    return ToNumberDb(value.toString(), decimalSeparator);
}

double ToNumberDb(const QString& value, const QString& decimalSeparator)
{
    double plain = 0;
    if (ReadPlainLiteral(value, plain, decimalSeparator))
        return plain;
    if (!ReadsAsCLiteral(value, decimalSeparator))
        return WorkstationNumber(value).toDouble();
    bool ok = false;
    const double number = LeadingCLiteral(value).toDouble(&ok);
    if (!ok)
        throw ConversionError(value);
    return number;
}

double ToNumberDb(double value) { return value; }

Decimal ToDecimalDb(const QString& value, const QString& decimalSeparator)
{
    if (!ReadsAsCLiteral(value, decimalSeparator))
        return WorkstationNumber(value);
    const auto number = Decimal::fromCText(LeadingCLiteral(value));
    if (!number)
        throw ConversionError(value);
    return *number;
}

Decimal ToCurrencyDb(const QString& value, const QString& decimalSeparator)
{
    return ToDecimalDb(value, decimalSeparator).rounded(4);
}

Decimal ToCurrencyDb(double value) { return Decimal(value).rounded(4); }

namespace {
QString Century(const QString& yy) { return yy < u"90" ? QStringLiteral("20") : QStringLiteral("19"); }
}  // namespace

QString ExpandYearDdmmyy(const QString& text)
{
    if (text.size() != 6)
        return text;
    return text.left(4) + Century(text.mid(4)) + text.mid(4);
}

QString ExpandYearMmyy(const QString& text)
{
    if (text.size() == 4)
        return text.left(2) + Century(text.mid(2)) + text.mid(2);
    if (text.size() == 2)
        return Century(text) + text;
    return text;
}

QString QuotesToSpaces(const QString& text)
{
    QString t = text;
    return t.replace(u'\'', u' ');
}

QString SqlText(const QString& value)
{
    // A value without an apostrophe, nearly every one, comes back shared, uncopied; the
    // one-character search costs a fraction of a search for a text.
    if (!value.contains(u'\''))
        return value;
    QString t = value;
    return t.replace(u'\'', QStringLiteral("''"));
}

QString SqlQuoted(const QString& value) { return u'\'' + SqlText(value) + u'\''; }

qsizetype SqlTextListSize(const QStringList& values)
{
    qsizetype size = 0;
    for (const QString& value : values)
        size += value.size() + 4;
    return size;
}

void AppendSqlTextList(QString& to, const QStringList& values)
{
    // A range's IN list runs to hundreds of values: room for them all at once, each
    // value appended where it stands rather than quoted into a text of its own.
    to.reserve(to.size() + SqlTextListSize(values));
    bool first = true;
    for (const QString& value : values) {
        if (!first)
            to += QStringView(u", ");
        first = false;
        to += u'\'';
        to += SqlText(value);
        to += u'\'';
    }
}

QString SqlTextList(const QStringList& values)
{
    QString list;
    AppendSqlTextList(list, values);
    return list;
}

QString LikeEscaped(const QString& text, const QString& dialect)
{
    const bool brackets = dialect == u"ACCESS";
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (brackets && (c == u'%' || c == u'_' || c == u'[')) {
            escaped += u'[';
            escaped += c;
            escaped += u']';
            continue;
        }
        if (!brackets && (c == u'!' || c == u'%' || c == u'_'))
            escaped += u'!';
        escaped += c;
    }
    return escaped;
}

QString LikeEscapeClause(const QString& dialect)
{
    return dialect == u"ACCESS" ? QString() : QStringLiteral(" ESCAPE '!'");
}

QString StripAccents(const QString& text)
{
    static const QStringView from = u"ãõñÃÕÑ~áéíóúÁÉÍÓÚ´âêîôûÂÊÎÔÛ^àèìòùÀÈÌÒÙ`äëïöüÄËÏÖÜ¨çÇ";
    static const QStringView to = u"aonAON aeiouAEIOU aeiouAEIOU aeiouAEIOU aeiouAEIOU cC";
    QString t = text;
    for (QChar& c : t) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to[at];
    }
    return t;
}

QString ControlCharsToSpaces(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (c.unicode() < 32)
            c = u' ';
    return t;
}

namespace {
// text.mid(pos, n) in place: what lies there, shorter or empty past the end.
QStringView Part(QStringView text, qsizetype pos, qsizetype n)
{
    if (pos >= text.size())
        return {};
    return text.sliced(pos, std::min(n, text.size() - pos));
}

// A number read from a CHAR column comes padded with blanks on a server (blank
// altogether when the partner has none); it is laid out as written, as the embedded
// file gives it, so an empty number shows as its bare separators.
QStringView Unpadded(const QString& text)
{
    QStringView v(text);
    while (!v.isEmpty() && v.back() == u' ')
        v.chop(1);
    return v;
}
}  // namespace

// Both are written per row of a partner list: laid out in one text, without pieces.
QString FormatCnpj(const QString& padded)
{
    const QStringView cnpj = Unpadded(padded);
    QString text;
    text.reserve(18);
    text.append(Part(cnpj, 1, 2)).append(u'.').append(Part(cnpj, 3, 3)).append(u'.').append(Part(cnpj, 6, 3));
    text.append(u'/').append(Part(cnpj, 9, 4)).append(u'-').append(Part(cnpj, 13, 2));
    return text;
}

QString FormatCpfPlain(const QString& padded)
{
    const QStringView cpf = Unpadded(padded);
    QString text;
    text.reserve(12);
    text.append(Part(cpf, 0, 9)).append(u'-').append(Part(cpf, 9, 2));
    return text;
}

QString MonthNamePt(const QDate& date)
{
    static const char16_t* const kNames[] = {u"Janeiro", u"Fevereiro", u"Março",    u"Abril",
                                             u"Maio",    u"Junho",     u"Julho",    u"Agosto",
                                             u"Setembro", u"Outubro",  u"Novembro", u"Dezembro"};
    return date.isValid() ? QString::fromUtf16(kNames[date.month() - 1]) : QString();
}

int FindText(const QString& part, const QString& text) { return text.isEmpty() ? 0 : int(text.indexOf(part)) + 1; }

namespace {
// A path that ends in a separator, or in ".", asks for the folder itself rather than
// for an entry in it.
bool NamesFolderItself(const QString& path)
{
    return path.endsWith(u'/') || path == u"." || path.endsWith(QStringLiteral("/."));
}
}  // namespace

bool FolderExists(const QString& path) { return !path.isEmpty() && QFileInfo::exists(path); }

bool IsPathMissing(const QString& path)
{
    return path.isEmpty() || NamesFolderItself(path) || !QFileInfo::exists(path);
}

