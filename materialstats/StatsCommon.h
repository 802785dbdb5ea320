#pragma once
// What the statistics screens of stock movement share below their windows: the reading
// of amounts (a NULL sum is an empty period, not a failure), exact divisions for means
// and shares, months held as "MMYYYY" texts, the dialect's substring function, the F2
// choosers of the family and procedência ranges, and the names of the codes a result
// groups by, read for the whole result in a few statements instead of one per row.
#include "common/Decimal.h"
#include "platform/DbSession.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

// An amount of a result: NULL reads as 0 (an aggregate over no rows, or a view that
// left a column empty); any other value as the server's number, rounded to `decimals`
// so that the binary noise of a long sum does not reach a division or a display.
Decimal AmountAt(const DbReader& row, int column, int decimals = 3);

// a ÷ b rounded to `decimals` places (at most 8), halves away from zero, exactly; 0
// when b is 0.
Decimal DivideRounded(const Decimal& a, const Decimal& b, int decimals);

// A month as the screens hold it, "MMYYYY", and the first day of that month back.
QString MonthKey(const QDate& date);
QDate MonthOf(const QString& mmyyyy);
// "MMYYYY" as "YYYYMM", the form the views' date texts start with.
QString YearMonth(const QString& mmyyyy);
// "MMYYYY" read as a number and written through the mask "##/####": "052024" gives
// "5/2024", "122024" gives "12/2024".
QString MonthMaskText(const QString& mmyyyy);

// "SUBSTRING" on the two dialects that spell it so, "SUBSTR" on the others.
QString SubstringFunction(const QString& dialect);

// The F2 choosers of the family and procedência boxes.
QString StatsFamilyChooserSql();
QString StatsProcedenciaChooserSql();
// The F2 lists of stock locations and of stock document types: the codes of the
// company and the unit.
QString StatsLocationChooserSql(const QString& company, const QString& unit);
QString StatsDocumentChooserSql(const QString& company, const QString& unit);

// The kinds of code a statistics result groups by, each with the table its names are
// read from (the tables the single-code lookups read).
enum class CodeKind { MaterialFamily, Item, Application, ProductionDocument, ShippingDocument, Location };

// At most this many codes go into one statement (the most a server's IN list takes).
constexpr int kDescriptionBatch = 1000;

// The statements that read the names of `codes` (documents and locations within the
// company and unit), each for at most kDescriptionBatch codes. Codes come from the
// database: they enter their literals with apostrophes doubled, blank-padded to the
// key's width.
QStringList DescriptionSql(CodeKind kind, const QStringList& codes, const QString& company, const QString& unit);

// The names of the codes by code without trailing blanks; a code without a name (or
// whose name is NULL) is absent. Counts the statements run into *statements.
QHash<QString, QString> LoadDescriptions(DbConnection& db, CodeKind kind, const QStringList& codes,
                                         const QString& company, const QString& unit, int* statements = nullptr);
