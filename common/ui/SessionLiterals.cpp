/*
 * Each function adds the session's value as a last argument, DbDialect for dates and LIKE texts
 * and DbDecimalSeparator for numbers, and returns what the overload with that extra parameter
 * gives. The added argument is what picks the other overload: without it a call would resolve to
 * the function itself and recurse without end.
 */
#include "common/ui/SessionLiterals.h"

#include "common/SessionValues.h"

QString SqlDateLiteral(const QString& ddmmyyyy) { return SqlDateLiteral(ddmmyyyy, DbDialect); }
QString SqlDateTimeLiteral(const QString& ddmmyyyyhhmmss) { return SqlDateTimeLiteral(ddmmyyyyhhmmss, DbDialect); }
QString DbNumber13Dec2(const QString& value) { return DbNumber13Dec2(value, DbDecimalSeparator); }
QString DbNumber12Dec3(const QString& value) { return DbNumber12Dec3(value, DbDecimalSeparator); }
QString DbNumber18Dec3(const QString& value) { return DbNumber18Dec3(value, DbDecimalSeparator); }
QString DbNumber19Dec10(const QString& value) { return DbNumber19Dec10(value, DbDecimalSeparator); }
// The QString and QStringView forms stay separate so that each reaches the overload for its own
// text type.
double ToNumberDb(const QString& value) { return ToNumberDb(value, DbDecimalSeparator); }
double ToNumberDb(QStringView value) { return ToNumberDb(value, DbDecimalSeparator); }
Decimal ToDecimalDb(const QString& value) { return ToDecimalDb(value, DbDecimalSeparator); }
Decimal ToCurrencyDb(const QString& value) { return ToCurrencyDb(value, DbDecimalSeparator); }
QString LikeEscaped(const QString& text) { return LikeEscaped(text, DbDialect); }
QString LikeEscapeClause() { return LikeEscapeClause(DbDialect); }
Decimal DecimalOfDbText(QStringView text) { return DecimalOfDbText(text, DbDecimalSeparator); }
