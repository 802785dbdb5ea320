#pragma once
// Screen values made into SQL literals of the dialect and database decimal separator
// the caller gives (screens give the session's through common/ui/SessionLiterals.h),
// numbers read from screens and database texts, and the small text routines applied
// before a value enters SQL, a report or a file. None touches the database. A value
// that does not read as a date or a number raises ConversionError() for the caller's
// handler.
#include "common/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QStringView>

// "DDMMYYYY" as the dialect's date literal. ACCESS rearranges the text unchecked; the
// other dialects first read it as a date. An unknown dialect gives an empty text.
QString SqlDateLiteral(const QString& ddmmyyyy, const QString& dialect);
// "DDMMYYYYHHMMSS" as the dialect's date-time literal; SQLBASE, ACCESS and unknown
// dialects give an empty text.
QString SqlDateTimeLiteral(const QString& ddmmyyyyhhmmss, const QString& dialect);

// A number given as text, as a numeric literal with 2, 3, 3 or 10 decimals in the
// database's decimal separator. An empty text or one with anything but digits, ","
// and "." (a minus sign, a blank inside) gives the zero literal. A value with more
// integer digits than the literal holds (10, 8, 14, 8) raises the conversion error.
QString DbNumber13Dec2(const QString& value, const QString& decimalSeparator);
QString DbNumber12Dec3(const QString& value, const QString& decimalSeparator);
QString DbNumber18Dec3(const QString& value, const QString& decimalSeparator);
QString DbNumber19Dec10(const QString& value, const QString& decimalSeparator);

// A number typed on screen or read from the database as text. With the database's
// separator "." a text whose last separator is "." (or that has none) is read as a
// C literal up to the first character that cannot continue it, blanks ignored
// ("1,234.5" reads as 1); any other text is read by the workstation's settings.
double ToNumberDb(const QString& value, const QString& decimalSeparator);
double ToNumberDb(QStringView value, const QString& decimalSeparator);
double ToNumberDb(double value);
// The same reading, exact: every digit of the text, where a double keeps about 15 of
// them ("12345678,12349999999" stays so, and is no 12345678.1235).
Decimal ToDecimalDb(const QString& value, const QString& decimalSeparator);
// The same reading as a fixed-point value with four decimals.
Decimal ToCurrencyDb(const QString& value, const QString& decimalSeparator);
Decimal ToCurrencyDb(double value);

// "DDMMYY" gets a four-digit year ("YY" below "90" in the 2000s); other texts unchanged.
QString ExpandYearDdmmyy(const QString& text);
// "MMYY" and "YY" the same way; other texts unchanged.
QString ExpandYearMmyy(const QString& text);

// Typed text before it enters SQL: every apostrophe becomes a blank.
QString QuotesToSpaces(const QString& text);
// A value read from the database, or a path, inside a quoted literal: apostrophes doubled.
QString SqlText(const QString& value);
// Any text as a complete quoted literal, its apostrophes doubled whatever the caller did
// before: the one way a text enters a statement. Text typed on screen still goes through
// QuotesToSpaces first where the screen's rule says so; this is the safety net behind it.
QString SqlQuoted(const QString& value);
// Such values as the list of an IN condition: each quoted, apostrophes doubled, ", "
// between them.
QString SqlTextList(const QStringList& values);
// The same list appended to a statement being laid out, and the characters it takes
// (an apostrophe doubled takes one more besides).
void AppendSqlTextList(QString& to, const QStringList& values);
qsizetype SqlTextListSize(const QStringList& values);
// A text that LIKE must match as it stands, inside a pattern followed by
// LikeEscapeClause(), in the given dialect: each "!", "%" and "_" gets a "!"
// before it; on ACCESS, whose LIKE takes no ESCAPE clause, "%", "_" and "[" stand
// between brackets instead. Quoting is the literal's own business.
QString LikeEscaped(const QString& text, const QString& dialect);
// " ESCAPE '!'", the standard clause that makes "!" the escape of a LIKE pattern;
// nothing on ACCESS.
QString LikeEscapeClause(const QString& dialect);
// Accented vowels, ñ and ç lose their marks; a lone accent mark becomes a blank.
QString StripAccents(const QString& text);
// Tabs, line ends and the other control characters become blanks.
QString ControlCharsToSpaces(const QString& text);

// Characters 2 to 15 of a 15-character CNPJ as "99.999.999/9999-99".
QString FormatCnpj(const QString& cnpj);
// An 11-character CPF with a dash before its last two digits.
QString FormatCpfPlain(const QString& cpf);
// "Janeiro" to "Dezembro"; empty for an invalid date.
QString MonthNamePt(const QDate& date);
// 1-based position of the first occurrence of `part` in `text`, 0 when absent.
int FindText(const QString& part, const QString& text);

// True when the path names an existing file or folder.
bool FolderExists(const QString& path);
// True when the path names nothing, or ends in a separator or "/." (which name the
// folder itself, not an entry in it, even when it exists).
bool IsPathMissing(const QString& path);

