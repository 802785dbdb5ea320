// Working days: an order's start from its need date and the item's manufacturing
// cycle, a need date from a start and the cycle or the delivery lead time, and the
// procedência of type "X".
#include "planning/WorkingDays.h"

#include "PlanningFixture.h"

namespace {

class WorkingDays : public PlanningFixture {
protected:
    void SetUp() override
    {
        PlanningFixture::SetUp();
        calendar2026();
        // Cycles and lead times of the stories; ITEM-NONE has no parameter row.
        db.exec(QStringLiteral(
            "INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_CICLO_FAB, APEST_PRZ_ENTREGA) "
            "VALUES ('01', 'MATRIZ', 'CYCLE-3', 3, 0), ('01', 'MATRIZ', 'CYCLE-1', 1, 1), "
            "('01', 'MATRIZ', 'CYCLE-2', 2, 0), ('01', 'MATRIZ', 'CYCLE-5', 5, 5), ('01', 'MATRIZ', 'LEAD-3', 0, 3), "
            // The same item in another company and unit: never read.
            "('02', 'MATRIZ', 'CYCLE-1', 9, 9), ('01', 'FILIAL', 'CYCLE-1', 9, 9)"));
        // A fraction and a count beyond 16 bits in the day counts' NUMERIC(4): only the
        // file stores them as written. The server keeps whole days of four digits, so
        // there the fraction is given as the whole days it counts for and the huge
        // count is left out (no row, which moves nothing either).
        if (db.onServer())
            db.exec(QStringLiteral("INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, "
                                   "APEST_CICLO_FAB, APEST_PRZ_ENTREGA) VALUES ('01', 'MATRIZ', 'CYCLE-2.9', 2, 2)"));
        else
            db.exec(QStringLiteral("INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, "
                                   "APEST_CICLO_FAB, APEST_PRZ_ENTREGA) VALUES ('01', 'MATRIZ', 'CYCLE-2.9', 2.9, "
                                   "2.9), ('01', 'MATRIZ', 'HUGE', 40000, 40000)"));
    }
};

struct ScheduleCase {
    const char* story;
    bool backward;
    const char* mode;
    const char* item;
    const char* date;
    const char* expected;
};

TEST_F(WorkingDays, SchedulesOverThePlantAndOfficeCalendars)
{
    const ScheduleCase cases[] = {
        {"back 3 days from Monday skips the plant's Friday holiday", true, "", "CYCLE-3", "20260323", "20260318"},
        {"a cycle of 1 moves nothing, even on a Sunday", true, "", "CYCLE-1", "20260322", "20260322"},
        {"no parameter row moves nothing, even on a Sunday", true, "", "ITEM-NONE", "20260322", "20260322"},
        {"another company's row is not read", true, "", "CYCLE-1", "20260325", "20260325"},
        {"cycle 2 from a working day gives the previous working day", true, "", "CYCLE-2", "20260326", "20260325"},
        {"cycle 2 from a Sunday: Friday is the last working day, Thursday the start", true, "", "CYCLE-2",
         "20260329", "20260326"},
        {"a cycle of 2,9 counts as 2", true, "", "CYCLE-2.9", "20260323", "20260319"},
        {"back off the calendar's start: calendar days", true, "", "CYCLE-5", "20260105", "20260101"},
        {"forward A with lead time 3 from a Saturday", false, "A", "LEAD-3", "20260314", "20260318"},
        {"forward A counts the office calendar, where 20/03 works", false, "A", "CYCLE-2.9", "20260319",
         "20260320"},
        {"forward P counts the plant calendar, where 20/03 does not", false, "P", "CYCLE-2.9", "20260319",
         "20260323"},
        {"forward P with a lead time but no cycle moves nothing", false, "P", "LEAD-3", "20260314", "20260314"},
        {"forward off the calendar's end: calendar days into 2027", false, "P", "CYCLE-5", "20261230", "20270103"},
        {"a date that is not a date comes back unchanged", true, "", "CYCLE-3", "20260231", "20260231"},
        {"a count beyond 16 bits comes back unchanged", false, "A", "HUGE", "20260314", "20260314"},
    };
    for (const ScheduleCase& c : cases) {
        SCOPED_TRACE(c.story);
        const QString item = QString::fromLatin1(c.item).leftJustified(16, u' ');
        const QString got =
            c.backward ? BackScheduleByCycle(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ  "), item,
                                             QString::fromLatin1(c.date))
                       : ForwardScheduleByLeadTime(SessionDatabase(), QString::fromLatin1(c.mode), CompanyCode,
                                                   QStringLiteral("MATRIZ  "), item, QString::fromLatin1(c.date));
        EXPECT_EQ(got, QString::fromLatin1(c.expected));
    }
}

TEST_F(WorkingDays, LongHolidaysReachPastTheFirstWindow)
{
    // The plant stops for June and July: twenty working days back from 10/08 reach
    // into May, far beyond the days twenty working days normally take.
    db.exec(QStringLiteral("UPDATE CPRACALE SET ACALE_SEQ_PROD = '000' WHERE ACALE_DATA BETWEEN '20260601' AND "
                           "'20260731';"
                           "UPDATE ADMAPEST SET APEST_CICLO_FAB = 21 WHERE APEST_COD_ITEM = 'CYCLE-5'"));
    // 10/08 and 03/08..07/08 are six working days; fifteen more back from 29/05.
    EXPECT_EQ(BackScheduleByCycle(SessionDatabase(), CompanyCode, QStringLiteral("MATRIZ"), QStringLiteral("CYCLE-5"),
                                  QStringLiteral("20260810")),
              QStringLiteral("20260511"));
    EXPECT_EQ(ForwardScheduleByLeadTime(SessionDatabase(), QStringLiteral("P"), CompanyCode, QStringLiteral("MATRIZ"),
                                        QStringLiteral("CYCLE-5"), QStringLiteral("20260601")),
              QStringLiteral("20260831"));
}

TEST_F(WorkingDays, ProcedenceOfTypeX)
{
    db.exec(QStringLiteral("INSERT INTO GRLAPROC (APROC_CODIGO, APROC_DESCRICAO, APROC_TIPO) VALUES "
                           "('P', 'Fantasma', 'X'), ('F', 'Fabricado', 'F')"));
    const struct {
        const char* code;
        bool typeX;
    } cases[] = {{"P", true}, {"F", false}, {"Z", false}, {"'", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const Outcome<bool> got = IsProcedenceTypeX(SessionDatabase(), QString::fromLatin1(c.code));
        EXPECT_EQ(got.value, c.typeX);
        EXPECT_TRUE(got.notice.isEmpty());
    }

    db.dropTable(QStringLiteral("GRLAPROC"));
    const Outcome<bool> broken = IsProcedenceTypeX(SessionDatabase(), QStringLiteral("P"));
    EXPECT_FALSE(broken.value);
    ASSERT_EQ(broken.notice.boxes.size(), 1);
    EXPECT_TRUE(broken.notice.boxes[0].text.contains(u"Erro na verificação de procedencia do item: P"))
        << broken.notice.boxes[0].text.toStdString();
    EXPECT_FALSE(broken.notice.closeMainWindow);
}

}  // namespace
