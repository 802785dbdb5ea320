#pragma once
// What the inventory queries share: the ranges of codes they filter on, as the screens
// hold them after their checks (apostrophes turned to blanks, padded to the column's
// width), and the pieces of SQL made of them.
//
// Typed codes are cleared of apostrophes again where they enter a literal; the unit,
// read from the database, enters its literal with apostrophes doubled.
#include <QString>

struct CodeRange {
    QString from;
    QString to;
};

// "'" text "'" for a code the user typed.
QString TypedLiteral(const QString& text);
// " AND <column> >= '<from>' AND <column> <= '<to>'".
QString RangeCondition(const QString& column, const CodeRange& range);
// The literal of a value read from the database: apostrophes doubled.
QString ReadLiteral(const QString& text);
