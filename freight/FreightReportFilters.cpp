#include "freight/FreightReportFilters.h"

namespace {
QString MaskedDate(const QString& ddmmyyyy)
{
    const QString digits = ddmmyyyy.trimmed();
    if (digits.isEmpty())
        return QString();
    // The day and month are never both zero, so the number loses at most the day's
    // leading zero.
    QString day = digits.left(2);
    if (day.startsWith(u'0'))
        day.remove(0, 1);
    return day + u'/' + digits.mid(2, 2) + u'/' + digits.mid(4);
}
}  // namespace

QString FreightDateRangeFilter(const QString& label, const QString& fromDdmmyyyy, const QString& toDdmmyyyy)
{
    const QString from = MaskedDate(fromDdmmyyyy);
    const QString to = MaskedDate(toDdmmyyyy);
    if (!from.isEmpty() && !to.isEmpty())
        return label + QStringLiteral(" DE: ") + from + QStringLiteral(" ATÉ ") + to;
    if (!from.isEmpty())
        return label + QStringLiteral(" A PARTIR DE: ") + from;
    if (!to.isEmpty())
        return label + QStringLiteral(" ATÉ: ") + to;
    return label + QStringLiteral(": TODAS ");
}
