#pragma once
// Calendar rows (CPRACALE) for a run of days, written as plain rows both databases
// take: each day's production and administrative sequence, "000" for a day off and
// "001" for a working day.
#include "tests/support/TestDb.h"

#include <QDate>
#include <QStringList>

#include <functional>

struct CalendarDay {
    const char* production;
    const char* administration;
};

inline void InsertCalendar(TestDb& db, const QDate& first, const QDate& last,
                           const std::function<CalendarDay(const QDate&)>& day)
{
    QStringList rows;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const CalendarDay c = day(d);
        rows << QStringLiteral("('%1', '%2', '%3')")
                    .arg(d.toString(QStringLiteral("yyyyMMdd")), QLatin1String(c.production),
                         QLatin1String(c.administration));
    }
    db.exec(QStringLiteral("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) VALUES ") +
            rows.join(QStringLiteral(", ")));
}
