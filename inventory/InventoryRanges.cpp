#include "inventory/InventoryRanges.h"

#include "common/SqlLiterals.h"

QString TypedLiteral(const QString& text) { return u'\'' + QuotesToSpaces(text) + u'\''; }

QString ReadLiteral(const QString& text) { return u'\'' + SqlText(text) + u'\''; }

QString RangeCondition(const QString& column, const CodeRange& range)
{
    return QStringLiteral(" AND ") + column + QStringLiteral(" >= ") + TypedLiteral(range.from) +
           QStringLiteral(" AND ") + column + QStringLiteral(" <= ") + TypedLiteral(range.to);
}
