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

// A number the database gave as text, read as ToNumberDb reads it with the database's
// decimal separator, but digit for digit (ToDecimalDb).
Decimal DecimalOfDbText(QStringView text, const QString& decimalSeparator);

// A value as a number column gives it back, rounded to the column's `decimals`, on a
// database whose number columns keep `numberDigits` significant digits
// (DbConnection::numberDigits): on the embedded database 12345678901234.567 comes back
// as 12345678901234.6; where every digit is kept, the value itself.
Decimal NumberAsKept(const Decimal& value, int decimals, int numberDigits);
