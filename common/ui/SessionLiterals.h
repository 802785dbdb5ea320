#pragma once
// The literals and number readings of common/SqlLiterals.h and common/DbNumbers.h as
// screens call them: in the session's dialect (DbDialect) and database decimal
// separator (DbDecimalSeparator).
#include "common/DbNumbers.h"
#include "common/SqlLiterals.h"

#include <QString>
#include <QStringView>

QString SqlDateLiteral(const QString& ddmmyyyy);
QString SqlDateTimeLiteral(const QString& ddmmyyyyhhmmss);
QString DbNumber13Dec2(const QString& value);
QString DbNumber12Dec3(const QString& value);
QString DbNumber18Dec3(const QString& value);
QString DbNumber19Dec10(const QString& value);
double ToNumberDb(const QString& value);
double ToNumberDb(QStringView value);
Decimal ToDecimalDb(const QString& value);
Decimal ToCurrencyDb(const QString& value);
QString LikeEscaped(const QString& text);
QString LikeEscapeClause();
Decimal DecimalOfDbText(QStringView text);
