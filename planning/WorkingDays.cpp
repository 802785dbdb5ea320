#include "planning/WorkingDays.h"

#include "common/ErrorText.h"
#include "common/SqlLiterals.h"

#include <QDate>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kWorkingDateFormat = QStringLiteral("yyyyMMdd");

// The day count of the item's parameter row, or nothing when it cannot be used (a
// NULL, or a value outside 16 bits). No row counts as 0.
std::optional<int> StoredDayCount(DbConnection& db, const QString& column, const QString& company, const QString& unit,
                                  const QString& item)
{
    DbReader r = db.read(QStringLiteral("SELECT ") + column +
                         QStringLiteral(" AS DIASCALC FROM ADMAPEST WHERE "
                                        "APEST_EMPRESA = ") +
                         SqlQuoted(company) + QStringLiteral(" AND APEST_UNIDADE = ") + SqlQuoted(unit) +
                         QStringLiteral(" AND APEST_COD_ITEM = ") + SqlQuoted(item));
    if (r.eof())
        return 0;
    if (r.isNull(0))
        return std::nullopt;
    const double whole = std::floor(r.number(0));
    if (!std::isfinite(whole) || whole < std::numeric_limits<qint16>::min() ||
        whole > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return int(whole);
}

// The date `steps` working days away from the first working day on or before
// (backward) or on or after `from`, or nothing when the calendar ends first. Only the
// rows the walk needs are fetched: a window of calendar days that n working days
// normally fill, then, should holidays or the calendar's end leave it short, the rest
// of that side streamed and closed as soon as enough rows came.
std::optional<QString> WalkWorkingDays(DbConnection& db, const QString& column, const QDate& from, int steps,
                                       bool backward)
{
    const int wanted = steps + 1;
    const qint64 span = 2 * qint64(steps) + 31;
    const QDate edge = backward ? from.addDays(-span) : from.addDays(span);
    const QString fromText = from.toString(kWorkingDateFormat);
    const QString edgeText = edge.toString(kWorkingDateFormat);
    const QString head = QStringLiteral("SELECT ACALE_DATA FROM CPRACALE WHERE ") + column +
                         QStringLiteral(" <> '000' AND ACALE_DATA ");
    const QString order = backward ? QStringLiteral(" ORDER BY ACALE_DATA DESC") : QStringLiteral(" ORDER BY ACALE_DATA");

    int seen = 0;
    QString last;
    const auto walk = [&](const QString& sql) {
        DbReader r = db.read(sql);
        for (; !r.eof() && seen < wanted; r.moveNext()) {
            last = r.text(0);
            ++seen;
        }
        r.close();
    };
    if (backward) {
        walk(head + QStringLiteral("<= ") + SqlQuoted(fromText) + QStringLiteral(" AND ACALE_DATA > ") +
             SqlQuoted(edgeText) + order);
        if (seen < wanted)
            walk(head + QStringLiteral("<= ") + SqlQuoted(edgeText) + order);
    } else {
        walk(head + QStringLiteral(">= ") + SqlQuoted(fromText) + QStringLiteral(" AND ACALE_DATA < ") +
             SqlQuoted(edgeText) + order);
        if (seen < wanted)
            walk(head + QStringLiteral(">= ") + SqlQuoted(edgeText) + order);
    }
    if (seen < wanted)
        return std::nullopt;
    return last.trimmed();
}

QString Schedule(DbConnection& db, const QString& column, const QString& calendarColumn, const QString& company,
                 const QString& unit, const QString& item, const QString& date, bool backward)
{
    try {
        const std::optional<int> days = StoredDayCount(db, column, company, unit, item);
        if (!days)
            return date;
        int n = *days;
        if (n > 0)
            --n;
        if (n == 0)
            return date;
        const QDate given = QDate::fromString(date, kWorkingDateFormat);
        if (!given.isValid())
            return date;
        // A negative count walks no row: the first working day found is the answer,
        // and the calendar-day fallback moves the other way.
        const QDate fallback = backward ? given.addDays(-n) : given.addDays(n);
        const std::optional<QString> found = WalkWorkingDays(db, calendarColumn, given, std::max(n, 0), backward);
        return found ? *found : fallback.toString(kWorkingDateFormat);
    } catch (const AppError&) {
        return date;
    }
}

}  // namespace

QString BackScheduleByCycle(DbConnection& db, const QString& company, const QString& unit, const QString& item,
                            const QString& needDate)
{
    return Schedule(db, QStringLiteral("APEST_CICLO_FAB"), QStringLiteral("ACALE_SEQ_PROD"), company, unit, item,
                    needDate, true);
}

QString ForwardScheduleByLeadTime(DbConnection& db, const QString& mode, const QString& company, const QString& unit,
                                  const QString& item, const QString& startDate)
{
    const bool administrative = mode == u"A";
    return Schedule(db, administrative ? QStringLiteral("APEST_PRZ_ENTREGA") : QStringLiteral("APEST_CICLO_FAB"),
                    administrative ? QStringLiteral("ACALE_SEQ_ADM") : QStringLiteral("ACALE_SEQ_PROD"), company, unit,
                    item, startDate, false);
}

Outcome<bool> IsProcedenceTypeX(DbConnection& db, const QString& procedence)
{
    try {
        DbReader r = db.read(QStringLiteral("SELECT * FROM GRLAPROC WHERE APROC_CODIGO = ") + SqlQuoted(procedence) +
                             QStringLiteral(" AND APROC_TIPO = 'X'"));
        return {!r.eof()};
    } catch (const AppError& e) {
        if (e.number() == ErrNo::NoCurrentRecord)
            return {false};
        return {false, Notice{{ErrorMessage(e, QStringLiteral("Erro na verificação de procedencia do item: ") +
                                                   procedence)}}};
    }
}
