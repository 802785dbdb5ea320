#pragma once
// A fresh database signed in as ANA of company 01, default unit MATRIZ, with the
// 2026 calendar the scheduling stories use: weekends "000" in both calendars and
// Friday 20/03 a holiday of the plant only.
#include "common/SessionValues.h"
#include "platform/Clock.h"
#include "tests/support/FixtureCalendar.h"
#include "tests/support/TestDb.h"

#include <QDateTime>
#include <gtest/gtest.h>

// Every day of the year, weekends off in both calendars.
inline void FillCalendarYear(TestDb& db, int year)
{
    InsertCalendar(db, QDate(year, 1, 1), QDate(year, 12, 31), [](const QDate& d) {
        return d.dayOfWeek() >= 6 ? CalendarDay{"000", "000"} : CalendarDay{"001", "001"};
    });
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
    db.fixServerClock(QDateTime(day, QTime(9, 30)));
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
