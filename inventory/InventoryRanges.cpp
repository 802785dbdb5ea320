/*
 * Builds quoted SQL literals and an inclusive range test that starts with AND, so it must follow
 * an existing condition in the WHERE clause.
 */
#include "inventory/InventoryRanges.h"

#include "common/SqlLiterals.h"

QString TypedLiteral(const QString& text) { return SqlQuoted(QuotesToSpaces(text)); }

QString ReadLiteral(const QString& text) { return SqlQuoted(text); }

QString RangeCondition(const QString& column, const CodeRange& range)
{
    return QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + TypedLiteral(range.from) +
           QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + TypedLiteral(range.to);
}
