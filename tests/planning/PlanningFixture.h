#pragma once
// A fresh database signed in as ANA of company 01, default unit MATRIZ, with the
// 2026 calendar the scheduling stories use: weekends "000" in both calendars and
// Friday 20/03 a holiday of the plant only.
#include "common/SessionValues.h"
#include "platform/Clock.h"
#include "tests/support/TestDb.h"

#include <QDateTime>
#include <gtest/gtest.h>

// Every day of the year, weekends off in both calendars.
inline void FillCalendarYear(TestDb& db, int year)
{
    db.exec(QStringLiteral("INSERT INTO CPRACALE (ACALE_DATA, ACALE_SEQ_PROD, ACALE_SEQ_ADM) "
                           "WITH RECURSIVE d(x) AS (SELECT julianday('%1-01-01') UNION ALL "
                           "SELECT x + 1 FROM d WHERE x < julianday('%1-12-31')) "
                           "SELECT strftime('%Y%m%d', x), "
                           "CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END, "
                           "CASE WHEN strftime('%w', x) IN ('0', '6') THEN '000' ELSE '001' END FROM d")
                .arg(year));
}

// 2026, with Friday 20/03 a holiday of the plant only.
inline void FillCalendar2026(TestDb& db)
{
    FillCalendarYear(db, 2026);
    db.exec(QStringLiteral("UPDATE CPRACALE SET ACALE_SEQ_PROD = '000' WHERE ACALE_DATA = '20260320'"));
}

// The server's clock as the session reads it (the system-parameter view's SYSDATE).
inline void FixServerToday(TestDb& db, const QDate& day)
{
    db.exec(QStringLiteral("DROP VIEW GRLATABS; CREATE VIEW GRLATABS AS SELECT GRLATABS_DADOS.*, "
                           "julianday('%1 09:30:00') AS SYSDATE FROM GRLATABS_DADOS")
                .arg(day.toString(QStringLiteral("yyyy-MM-dd"))));
    Clock::fix(QDateTime(day, QTime(9, 30)));
}

class PlanningFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        CompanyCode = QStringLiteral("01");
        UserId = QStringLiteral("ANA").leftJustified(15, u' ');
    }
    void TearDown() override { Clock::fix(QDateTime()); }

    void calendarYear(int year) { FillCalendarYear(db, year); }
    void calendar2026() { FillCalendar2026(db); }
    void serverToday(const QDate& day) { FixServerToday(db, day); }

    TestDb db;
};
