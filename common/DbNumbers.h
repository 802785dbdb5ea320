#pragma once
// Numbers read from a result as exact decimals. A server gives an amount of NUMERIC(17,2)
// or a quantity of NUMERIC(15,3) as its decimal text, and a binary double holds only
// about 15 of those digits (12345678901234.567 comes back as ...566 through one): the
// text is read digit for digit instead. A number the driver hands over as a binary
// double is read through its shortest text, the value Decimal(double) takes.
#include "common/Decimal.h"
#include "platform/DbSession.h"

// The cell as an exact decimal; NULL is 0. A text cell that is no plain number is read
// as DbReader::number reads it (and refused the same way).
Decimal DecimalAt(const DbReader& r, int column);
inline Decimal DecimalAt(const DbReader& r, QStringView name) { return DecimalAt(r, r.col(name)); }

// Whether every number `db` gives back is a binary double: the embedded database keeps
// its numbers so (DbConnection::numberDigits is not kEveryDigit), and its driver's texts
// of them are their 15 significant digits. There a number cell read as a double holds
// every digit it has, and DecimalOfDoubleAt reads it as DecimalAt does without making
// its text first, which costs a fill more than the rest of the cell.
bool NumbersAreDoubles(const DbConnection& db);
// The cell as DecimalAt reads it, on a connection whose numbers are doubles: the
// cell's double as Decimal(double) takes it; NULL is 0. A text cell that is no number
// is refused as DbReader::number refuses it.
Decimal DecimalOfDoubleAt(const DbReader& r, int column);

// A number the database gave as text, read as ToNumberDb reads it with the database's
// decimal separator, but digit for digit (ToDecimalDb).
Decimal DecimalOfDbText(QStringView text, const QString& decimalSeparator);

// A value as a number column gives it back, rounded to the column's `decimals`, on a
// database whose number columns keep `numberDigits` significant digits
// (DbConnection::numberDigits): on the embedded database 12345678901234.567 comes back
// as 12345678901234.6; where every digit is kept, the value itself.
Decimal NumberAsKept(const Decimal& value, int decimals, int numberDigits);
