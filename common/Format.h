#pragma once
// Display formats of every screen, report and file, in the workstation's forced forms:
// "." thousands, "," decimals, dates dd/MM/yyyy.
#include "common/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>

#include <cstring>

// A number by a pattern such as "##,###,##0.000", "#,##0", "#0.00" or "0000":
// '0' is a digit always shown, '#' one shown only when significant (left of the point)
// or non-zero (right of it), a ',' among the integer places groups thousands, '.' is
// the decimal point. Rounded to the pattern's decimals, halves away from zero; a
// negative value gets a leading "-" unless it rounds to zero. A double passes through
// its shortest text (2.675 stays 2.675 and shows "2,68" with two decimals).
QString FormatNumber(const Decimal& value, const QString& pattern);
// The same text appended to `out`, for a fill that lays many numbers out in one buffer.
void AppendFormattedNumber(QString& out, const Decimal& value, const QString& pattern);
// A text AppendFormattedNumber wrote by a pattern that groups thousands, as the same
// pattern without its ',' writes it ("##,##0.000" and "####0.000"): the characters
// of `formatted` but its thousands separators, written at `out`; returns their
// number. A fill that shows a number grouped and keeps it ungrouped for its sort
// formats it once.
qsizetype WriteUngroupedNumber(QStringView formatted, QChar* out);
// A text in the workstation's form; a text that is not a number comes back unchanged.
QString FormatNumber(const QString& value, const QString& pattern);

// A date and time by a pattern of DD, MM, YYYY, YY, HH, MM (minutes when it follows HH
// or precedes SS), NN (minutes) and SS, any other character kept as written:
// "DD/MM/YYYY", "YYYYMMDD", "DD/MM/YYYY HH:MM", "HH:MM:SS", "MM/YYYY". Letters may be of
// either case. An invalid date gives an empty text; a date alone is at 00:00:00.
QString FormatDate(const QDate& date, const QTime& time, const QString& pattern);
QString FormatDate(const QDateTime& value, const QString& pattern);
QString FormatDate(const QDate& value, const QString& pattern);
// The reverse, for a text of exactly the pattern's layout with digits in every field
// ("DDMMYYYY", "YYYYMMDD", "DDMMYYYYHHMMSS"; YY takes the century by the pivot 90).
// False when the text does not fit or names a day, month or time that does not exist.
// Fields the pattern lacks are the first day of the month and 00:00:00; a pattern of
// time fields only gives an invalid date, and a day or month without a year does not
// read. Kept apart from QDateTime so that no time zone shifts a wall-clock time.
bool ParseDateTime(const QString& text, const QString& pattern, QDate* date, QTime* time);
// An invalid date when the text does not read.
QDate ParseDate(const QString& text, const QString& pattern);

// A number in the workstation's form, read strictly ("1.234,5", "1234,5", " -3 ";
// not "1.2,45", "1,.34" or "12.34"). Gives 0 and *ok false when it is not one.
double ParseWorkstationNumber(const QString& text, bool* ok = nullptr);
bool IsNumericText(const QString& text);

// Fixed-width fields: the text after blanks (or zeros) cut to its last `width`
// characters, or followed by blanks and cut to its first `width` characters.
QString RightAlign(const QString& text, int width);
QString PadLeftZeros(const QString& text, int width);
QString PadRight(const QString& text, int width);

// The text without the blanks at its end (other white space stays).
QString WithoutTrailingBlanks(const QString& text);
// The same in place, without a copy.
inline QStringView WithoutTrailingBlanksView(QStringView text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.first(end);
}

// `from` written over `text`, whose buffer is kept: once it has held a text as long,
// nothing is allocated, and a fill that lays every row out in the same strings pays
// one copy per cell. `from` must not be a view of `text` itself.
inline void OverwriteText(QString& text, QStringView from)
{
    const qsizetype n = from.size();
    text.resize(n);
    if (n > 0)
        std::memcpy(static_cast<void*>(text.data()), from.data(), size_t(n) * sizeof(QChar));
}

// Paths as a column stores them where the server reads a backslash as an escape: each
// backslash doubled, and each doubled pair made single again.
QString DoubleBackslashes(const QString& text);
QString UndoubleBackslashes(const QString& text);

// The one row of a result no row came for, in grids and reports alike.
extern const QString kNoMovement;  // "Sem movimento"
