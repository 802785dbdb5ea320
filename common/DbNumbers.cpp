/*
 * Turns database columns and number texts into Decimal, preferring the exact text and falling back
 * to a double or the workstation's reading when the text does not parse. A NULL column gives a
 * default Decimal.
 */
#include "common/DbNumbers.h"

#include "common/SqlLiterals.h"

Decimal DecimalAt(const DbReader& r, int column)
{
    if (r.isNull(column))
        return Decimal();
    if (const auto exact = Decimal::fromCText(r.textView(column)))
        return *exact;
    return Decimal(r.number(column));
}

bool NumbersAreDoubles(const DbConnection& db) { return db.numberDigits() != DbConnection::kEveryDigit; }

Decimal DecimalOfDoubleAt(const DbReader& r, int column)
{
    if (r.isNull(column))
        return Decimal();
    return Decimal(r.number(column));
}

Decimal DecimalOfDbText(QStringView text, const QString& decimalSeparator)
{
    // With "," as the database's separator every text is read by the workstation's
    // settings, as ToNumberDb reads it, and as exactly.
    if (decimalSeparator == u".") {
        if (const auto exact = Decimal::fromCText(text))
            return *exact;
    }
    return ToDecimalDb(text.toString(), decimalSeparator);
}

Decimal NumberAsKept(const Decimal& value, int decimals, int numberDigits)
{
    if (numberDigits <= DbConnection::kEveryDigit)
        return value.rounded(decimals);
    // The digits counted are significant ones, not decimals: with 6, 1234.5678 is kept as 1234.57,
    // and rounding to one decimal then gives 1234.6. If the printed text does not parse, the
    // original value is rounded instead.
    const QString kept = QString::asprintf("%.*g", numberDigits, value.toDouble());
    return Decimal::fromCText(kept).value_or(value).rounded(decimals);
}
