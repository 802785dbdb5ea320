#pragma once
// A box a check settles keeps what the user typed. The settled value (apostrophes as
// blanks, padded with blanks or cut to the column's width) is what the statements and
// the reports take; written back into the box, its blanks would fill the box to its
// length, so that it looks empty or half empty and takes nothing more that is typed,
// without a word. So the check hands the settled value on and leaves the box with its
// text, apostrophes blanked; a value the check changes (a code it completes or fills
// with zeros, an upper-cased key) is written back without the blanks that pad it.
#include <QString>

class QLineEdit;
class QPlainTextEdit;

// The settled value of a box: its text, apostrophes as blanks, padded with blanks or
// cut to `width`.
QString SettledText(const QLineEdit* box, int width);

// The box's apostrophes become blanks; a box without one is left alone, its caret and
// selection where they stand. The rest of what was typed stays, trailing blanks too.
void BlankQuotesIn(QLineEdit* box);

// Writes a value a check settled back into the box without the blanks that pad it to
// its column (blanks typed at its end go too: they are padding to every statement), and
// only when that changes the box.
void SetSettledText(QLineEdit* box, const QString& settled);
// The same for a multi-line box.
void SetSettledText(QPlainTextEdit* box, const QString& settled);
