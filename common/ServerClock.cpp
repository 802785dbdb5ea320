/*
 * Picks the dialect's time expression, selects it over a table row and reads the column Agora
 * back; an unmatched dialect returns before any SQL runs.
 */
#include "common/ServerClock.h"

#include "platform/AppError.h"
#include "platform/Clock.h"

QDateTime GetServerNow(DbConnection& db, const QString& dialect)
{
    QString expression;
    if (dialect == u"ORACLE")
        expression = QStringLiteral(" DISTINCT SYSDATE as Agora ");
    else if (dialect == u"SQLSERVER" || dialect == u"SYBASESRV")
        expression = QStringLiteral(" DISTINCT GETDATE() as Agora ");
    else if (dialect == u"SYBASEANY")
        expression = QStringLiteral(" DISTINCT NOW(*) as Agora ");
    else
        return Clock::now();

    // None of the row's own columns is read: it only gives the expression a row to come from, and
    // DISTINCT folds several matches into one.
    const QString sql = QStringLiteral("SELECT ") + expression + QStringLiteral("  FROM GRLATABS ") +
                        QStringLiteral(" WHERE ATABS_TABELA = 'PDRA' ") +
                        QStringLiteral("  AND  ATABS_CODIGO_ALFA = 'PARAM-SIS      ' ");
    try {
        DbReader r = db.readPresent(sql);
        if (r.eof())
            return Clock::now();
        QDateTime t = r.dateTime(u"Agora");
        // An invalid time would become an empty text in SessionRegistry's ServerTimeText.
        return t.isValid() ? t : Clock::now();
    } catch (const AppError&) {
        return Clock::now();
    }
}
