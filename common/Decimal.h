#pragma once
// An exact decimal number: an integer mantissa and a count of decimals. Quantities and
// money are read, rounded and compared with it so that a value typed as 2,675 stays
// 2,675 and rounds to 2,68 (halves away from zero), which binary doubles cannot do.
#include <QString>

#include <compare>
#include <concepts>
#include <optional>

class Decimal {
public:
    Decimal() = default;
    template <std::integral T>
    Decimal(T value) : mantissa_(value) {}
    // A double is taken by its shortest text that reads back as the same double, so
    // 2.675 becomes exactly 2.675. NaN and infinities raise the conversion error.
    Decimal(double value);

    // "1234.5", "-0.25", "1e-3": an optional sign, digits with at most one "." and an
    // optional exponent; blanks around are ignored. Nothing else is accepted.
    static std::optional<Decimal> fromCText(const QString& text);
    static std::optional<Decimal> fromCText(QStringView text);
    // The workstation's form, read as strictly as its locale reads it: "1.234,5" and
    // "1234,5" are numbers, "1.2,45" and "1,.34" are not.
    static std::optional<Decimal> fromWorkstationText(const QString& text);

    // Rounded to exactly `decimals` places, halves away from zero (a value with fewer
    // places gets trailing zeros, so the text shows all of them).
    Decimal rounded(int decimals) const;
    // The integer part, the fraction dropped toward zero.
    Decimal integerPart() const;
    // The quotient this ÷ divisor with its fraction dropped toward zero.
    Decimal quotientTruncated(const Decimal& divisor) const;
    // The quotient this ÷ divisor to `decimals` places, halves away from zero, worked
    // out digit for digit (a double's quotient may fall on the wrong side of a half). A
    // zero divisor raises the division-by-zero error; a quotient beyond 38 digits, the
    // overflow.
    Decimal quotientRounded(const Decimal& divisor, int decimals) const;

    int decimals() const { return scale_; }
    bool isZero() const { return mantissa_ == 0; }
    bool isNegative() const { return mantissa_ < 0; }
    Decimal abs() const;
    double toDouble() const;

    // All the held decimals, `decimalSeparator` before them; with a group separator the
    // integer digits are grouped by three. A negative value gets a leading "-".
    QString toText(QChar decimalSeparator = u'.', QChar groupSeparator = QChar()) const;
    // The digits of the absolute value without separators into `out`, which has room
    // for kMaxTextDigits: at least one integer digit, then all the held decimals (the
    // digits toText writes, for a display format to lay out without a text of its
    // own). Returns how many were written.
    static constexpr int kMaxTextDigits = 40;
    int writeDigits(char16_t* out) const;

    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    Decimal operator-() const;
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }

    // By value: 1.50 equals 1.5.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);

private:
    Decimal(__int128 mantissa, int scale) : mantissa_(mantissa), scale_(scale) {}
    Decimal withScale(int scale) const;

    __int128 mantissa_ = 0;
    int scale_ = 0;
};

// a − q × b, q being a ÷ b truncated toward zero, in exact decimals: (7.5, 2.5) gives 0
// and (−7, 2) gives −1. A zero divisor raises the division-by-zero error.
Decimal DecimalRemainder(const Decimal& a, const Decimal& b);
