#include "common/Decimal.h"

#include "platform/AppError.h"
#include "platform/Workstation.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <QVarLengthArray>

namespace {
// More decimals than any quantity, rate or money column holds; a product or a value
// read from a double with more is rounded to this many.
constexpr int kMaxScale = 18;
static_assert(kMaxScale >= 18, "a text of up to 18 digits is read without rounding");
// A 128-bit mantissa holds any 38-digit number.
constexpr int kMaxDigits = 38;

AppError OverflowError() { return RuntimeError(ErrNo::Overflow); }

// No value holds more than kMaxDigits decimals, so every power asked for is here.
constexpr auto kPowersOf10 = [] {
    std::array<__int128, kMaxDigits + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxDigits; ++i)
        p[i] = p[i - 1] * 10;
    return p;
}();

__int128 Pow10(int n) { return kPowersOf10[n]; }

// m ÷ 10^n, halves away from zero.
__int128 DivideRounded(__int128 m, int n)
{
    const __int128 p = Pow10(n);
    __int128 q = m / p;
    const __int128 r = m % p < 0 ? -(m % p) : m % p;
    if (r >= p - r)
        q += m < 0 ? -1 : 1;
    return q;
}

struct Parts {
    __int128 mantissa;
    int scale;
};

// The C form of a number: an optional sign, digits with at most one "." and an
// optional exponent, and nothing else.
template <class Ch>
std::optional<Parts> ParseC(const Ch* p, const Ch* end)
{
    auto isDigit = [&](const Ch* at) { return at < end && *at >= '0' && *at <= '9'; };
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';

    // The usual form, digits with at most one "." and no more than 18 digits in all, fits
    // 64 bits and any scale held: read straight into the mantissa, since every cell of a
    // numeric column comes here. Anything else goes the general way below.
    if (end - p <= 19) {
        std::uint64_t m = 0;
        int digitCount = 0;
        const Ch* point = nullptr;
        const Ch* q = p;
        for (; q < end; ++q) {
            if (*q >= '0' && *q <= '9') {
                m = m * 10 + std::uint64_t(*q - '0');
                ++digitCount;
            } else if (*q == '.' && !point) {
                point = q;
            } else {
                break;
            }
        }
        if (q == end && digitCount > 0 && digitCount <= 18) {
            const auto mantissa = static_cast<__int128>(m);
            return Parts{negative ? -mantissa : mantissa, point ? int(end - point - 1) : 0};
        }
    }

    // Significant digits, leading zeros dropped; a double's fit without a heap block.
    QVarLengthArray<char, 64> digits;
    long long fractionDigits = 0;
    bool seenPoint = false, seenDigit = false;
    for (; p < end; ++p) {
        if (isDigit(p)) {
            seenDigit = true;
            if (!digits.empty() || *p != '0')
                digits.append(char(*p));
            if (seenPoint)
                ++fractionDigits;
        } else if (*p == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (!seenDigit)
        return std::nullopt;

    long long exponent = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '-' || *p == '+'))
            negativeExponent = *p++ == '-';
        if (!isDigit(p))
            return std::nullopt;
        for (; isDigit(p); ++p)
            exponent = std::min(exponent * 10 + (*p - '0'), 1000000LL);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (p != end)
        return std::nullopt;

    long long scale = fractionDigits - exponent;
    // Digits beyond the held decimals are rounded away.
    bool roundUp = false;
    if (scale > kMaxScale) {
        const long long keep = static_cast<long long>(digits.size()) - (scale - kMaxScale);
        if (keep >= 0 && keep < static_cast<long long>(digits.size()))
            roundUp = digits[qsizetype(keep)] >= '5';
        digits.resize(qsizetype(std::max(keep, 0LL)));
        scale = kMaxScale;
    }
    if (scale < 0 && !digits.empty()) {
        if (static_cast<long long>(digits.size()) - scale > kMaxDigits)
            return std::nullopt;
        digits.resize(digits.size() + qsizetype(-scale), '0');
    }
    scale = std::max(scale, 0LL);
    if (digits.size() > qsizetype(kMaxDigits))
        return std::nullopt;

    __int128 m = 0;
    for (char c : digits)
        m = m * 10 + (c - '0');
    if (roundUp)
        ++m;
    return Parts{negative ? -m : m, int(scale)};
}
}  // namespace

Decimal::Decimal(double value)
{
    if (!std::isfinite(value))
        throw ConversionError(QString::number(value));
    // Most numbers a fill reads hold a few decimals: the value's shortest text is then
    // m × 10^-k for the smallest k whose m reads back as the value, found without the
    // text. With m under 10^15 the product is off by far less than a half, so rounding
    // it finds m whenever one exists, and two texts of 15 digits never read as one
    // double, so that m is the shortest text's (a value that needs more digits than
    // that goes the way of its text). Both m and 10^k are exact, so the division is
    // the correctly rounded reading of "m e-k".
    static constexpr double kExactPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    for (int k = 0; k < int(std::size(kExactPowers)); ++k) {
        const double m = std::round(value * kExactPowers[k]);
        if (!(std::fabs(m) < 1e15))
            break;
        if (m / kExactPowers[k] == value) {
            mantissa_ = static_cast<long long>(m);
            scale_ = k;
            return;
        }
    }
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    const auto parts = ParseC(buf, end);
    if (!parts)
        throw OverflowError();
    *this = Decimal(parts->mantissa, parts->scale);
}

std::optional<Decimal> Decimal::fromCText(const QString& text) { return fromCText(QStringView(text)); }

std::optional<Decimal> Decimal::fromCText(QStringView text)
{
    const QStringView t = text.trimmed();
    const auto parts = ParseC(t.utf16(), t.utf16() + t.size());
    if (!parts)
        return std::nullopt;
    return Decimal(parts->mantissa, parts->scale);
}

std::optional<Decimal> Decimal::fromWorkstationText(const QString& text)
{
    // The locale decides what is a number (its grouping rules are the strict ones the
    // screens rely on); the digits are then taken exactly, never through a double.
    bool ok = false;
    Workstation::locale().toDouble(text, &ok);
    if (!ok)
        return std::nullopt;
    QString c = text.trimmed();
    c.remove(Workstation::locale().groupSeparator());
    c.replace(Workstation::locale().decimalPoint(), QStringLiteral("."));
    return fromCText(c);
}

Decimal Decimal::withScale(int scale) const
{
    if (scale <= scale_)
        return *this;
    if (scale > kMaxDigits)
        throw OverflowError();
    __int128 m;
    if (__builtin_mul_overflow(mantissa_, Pow10(scale - scale_), &m))
        throw OverflowError();
    return Decimal(m, scale);
}

Decimal Decimal::rounded(int decimals) const
{
    if (decimals >= scale_)
        return withScale(decimals);
    return Decimal(DivideRounded(mantissa_, scale_ - decimals), decimals);
}

Decimal Decimal::integerPart() const { return Decimal(mantissa_ / Pow10(scale_), 0); }

Decimal Decimal::quotientTruncated(const Decimal& divisor) const
{
    if (divisor.isZero())
        throw RuntimeError(ErrNo::DivisionByZero);
    const int s = std::max(scale_, divisor.scale_);
    return Decimal(withScale(s).mantissa_ / divisor.withScale(s).mantissa_, 0);
}

Decimal Decimal::quotientRounded(const Decimal& divisor, int decimals) const
{
    if (divisor.isZero())
        throw RuntimeError(ErrNo::DivisionByZero);
    // (m / 10^s) ÷ (n / 10^t) × 10^d = m × 10^(t + d − s) ÷ n.
    __int128 numerator = mantissa_, denominator = divisor.mantissa_;
    const int shift = divisor.scale_ + decimals - scale_;
    if (shift > kMaxDigits || -shift > kMaxDigits)
        throw OverflowError();
    if (shift > 0 && __builtin_mul_overflow(numerator, Pow10(shift), &numerator))
        throw OverflowError();
    if (shift < 0 && __builtin_mul_overflow(denominator, Pow10(-shift), &denominator))
        throw OverflowError();
    __int128 q = numerator / denominator;
    const __int128 r = numerator % denominator;
    const __int128 absR = r < 0 ? -r : r, absD = denominator < 0 ? -denominator : denominator;
    if (absR != 0 && absR >= absD - absR)
        q += (numerator < 0) != (denominator < 0) ? -1 : 1;
    return Decimal(q, decimals);
}

Decimal Decimal::abs() const { return isNegative() ? -*this : *this; }

Decimal Decimal::operator-() const { return Decimal(-mantissa_, scale_); }

double Decimal::toDouble() const
{
    const QByteArray text = QStringLiteral("%1e-%2").arg(toText(u'.').remove(u'.')).arg(scale_).toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}

QString Decimal::toText(QChar decimalSeparator, QChar groupSeparator) const
{
    // Written from the right into a buffer wide enough for 38 digits, their groups, the
    // point and the sign.
    char16_t buf[96];
    char16_t* p = buf + std::size(buf);
    __int128 m = mantissa_ < 0 ? -mantissa_ : mantissa_;
    for (int i = 0; i < scale_; ++i, m /= 10)
        *--p = char16_t(u'0' + int(m % 10));
    if (scale_ > 0)
        *--p = decimalSeparator.unicode();
    int written = 0;
    do {
        if (written > 0 && written % 3 == 0 && !groupSeparator.isNull())
            *--p = groupSeparator.unicode();
        *--p = char16_t(u'0' + int(m % 10));
        m /= 10;
        ++written;
    } while (m != 0);
    if (mantissa_ < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar*>(p), buf + std::size(buf) - p);
}

int Decimal::writeDigits(char16_t* out) const
{
    // Two digits a step from a table of "00" to "99": a fill formats every number of
    // every row here, and the divisions are most of the cost.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    char16_t buf[kMaxTextDigits];
    char16_t* p = buf + kMaxTextDigits;
    unsigned __int128 m = mantissa_ < 0 ? -static_cast<unsigned __int128>(mantissa_) : mantissa_;
    // A 128-bit division is a library call: it runs only until the rest fits in 64 bits,
    // which every usual value does at once.
    while (m > std::numeric_limits<std::uint64_t>::max()) {
        *--p = char16_t(u'0' + int(m % 10));
        m /= 10;
    }
    auto n = static_cast<std::uint64_t>(m);
    while (n >= 100) {
        const auto pair = unsigned(n % 100) * 2;
        n /= 100;
        *--p = char16_t(kPairs[pair + 1]);
        *--p = char16_t(kPairs[pair]);
    }
    if (n >= 10) {
        *--p = char16_t(kPairs[n * 2 + 1]);
        *--p = char16_t(kPairs[n * 2]);
    } else {
        *--p = char16_t(u'0' + int(n));
    }
    // At least every held decimal and one integer digit: zeros lead where the digits
    // fall short.
    while (buf + kMaxTextDigits - p <= scale_)
        *--p = u'0';
    const int count = int(buf + kMaxTextDigits - p);
    std::copy(p, buf + kMaxTextDigits, out);
    return count;
}

Decimal operator+(const Decimal& a, const Decimal& b)
{
    const int s = std::max(a.scale_, b.scale_);
    __int128 m;
    if (__builtin_add_overflow(a.withScale(s).mantissa_, b.withScale(s).mantissa_, &m))
        throw OverflowError();
    return Decimal(m, s);
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + -b; }

Decimal operator*(const Decimal& a, const Decimal& b)
{
    __int128 m;
    if (__builtin_mul_overflow(a.mantissa_, b.mantissa_, &m))
        throw OverflowError();
    const Decimal product(m, a.scale_ + b.scale_);
    return product.scale_ > kMaxScale ? product.rounded(kMaxScale) : product;
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
{
    if (a.isNegative() != b.isNegative())
        return a.isNegative() ? std::strong_ordering::less : std::strong_ordering::greater;
    // Same sign: when bringing one to the other's decimals overflows, that one is the
    // larger in magnitude.
    const int s = std::max(a.scale_, b.scale_);
    __int128 ma, mb;
    const bool aHuge = __builtin_mul_overflow(a.mantissa_, Pow10(s - a.scale_), &ma);
    const bool bHuge = __builtin_mul_overflow(b.mantissa_, Pow10(s - b.scale_), &mb);
    if (aHuge || bHuge) {
        const bool aLarger = aHuge;
        return aLarger != a.isNegative() ? std::strong_ordering::greater : std::strong_ordering::less;
    }
    return ma <=> mb;
}

bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

Decimal DecimalRemainder(const Decimal& a, const Decimal& b) { return a - a.quotientTruncated(b) * b; }
