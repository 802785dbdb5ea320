// The demo database's stays of lots, read by the dwell-time statement and the lot
// movements as the screen reads them: every kind of stay the demo promises is there and
// joins with its item, families, procedência and location.
#include "common/Format.h"
#include "materialstats/LotDwell.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/QtPrint.h"
#include "tests/support/QxDemo.h"

#include <QHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Copies the demo database, reads its lot stays through the dwell-time statement once by sales
// families and once by materials families, and holds both results to the same expectations. Each
// result row becomes one Stay, its key texts stripped of trailing blanks so that they compare with
// short literals. The movement statement is then run on its own for one of the lots checked
// before.
struct Stay {
    QString location, item, lot, entry, exit;
    Decimal days, remaining;
};

std::vector<Stay> Read(DbConnection& db, const LotDwellQuery& q)
{
    std::vector<Stay> stays;
    DbReader r = db.read(LotDwellSql(q, QStringLiteral("ORACLE")));
    // An empty result returns before any columns are taken from the reader; the test's minimum of
    // 40 stays then fails.
    if (r.eof())
        return stays;
    const DwellRecordColumns c(r);
    for (; !r.eof(); r.moveNext())
        stays.push_back({WithoutTrailingBlanks(r.text(c.location)), WithoutTrailingBlanks(r.text(c.item)),
                         WithoutTrailingBlanks(r.text(c.lot)), r.text(c.entry), r.text(c.exit), StayDays(r, c.minutes),
                         Decimal(r.number(c.remaining))});
    return stays;
}

TEST(LotDwellDemo, EveryKindOfStayIsThereAndJoinsWithItsItem)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    ASSERT_TRUE(CopyRunDemo(database, dir.filePath(QStringLiteral("DEMO.INI"))));
    // Declared after dir, so it is destroyed first, before the temporary directory is removed
    // along with the database file.
    DbConnection db;
    db.open(DemoConnectString(database));

    LotDwellQuery q;
    q.company = QStringLiteral("01");
    q.unit = QStringLiteral("MATRIZ  ");
    q.familyTo = QStringLiteral("ZZZZZZZZZZ");
    q.itemFrom = QString(16, u' ');
    q.itemTo = QString(16, u'Z');
    q.originFrom = QStringLiteral(" ");
    q.originTo = QStringLiteral("Z");
    q.locationFrom = QString(10, u' ');
    q.locationTo = QString(10, u'Z');
    q.now = QDateTime::currentDateTime();
    for (const bool sales : {true, false}) {
        SCOPED_TRACE(sales ? "sales families" : "materials families");
        q.salesFamily = sales;
        const std::vector<Stay> stays = Read(db, q);
        ASSERT_GE(stays.size(), size_t(40));
        QHash<QString, int> found;
        int open = 0, negative = 0, noExit = 0;
        for (const Stay& s : stays) {
            // The key joins location and lot, so one lot in two locations gives two entries. A
            // count of 1 below means the stay was found and no join doubled it; a missing key
            // would give 0.
            found[s.location + u'/' + s.lot] += 1;
            // Any nonzero remainder counts, so the negative one is also among the open stays.
            if (!s.remaining.isZero())
                ++open;
            if (s.remaining.isNegative())
                ++negative;
            if (s.exit.isEmpty())
                ++noExit;
            if (s.location == u"A-01-2" && s.lot == u"L2403-0102") {
                // 0.0625 of a day is 90 minutes. This check runs only if the row turns up, which
                // the counts after the loop make certain.
                EXPECT_EQ(s.days.rounded(4), Decimal(0.0625).rounded(4));
            }
            if (s.location == u"A-02-1" && s.lot == u"L2403-0102") {
                EXPECT_EQ(s.days.rounded(2), Decimal(3.5).rounded(2));
            }
        }
        // One lot in two locations, the lot with an apostrophe, the zero exit date.
        EXPECT_EQ(found.value(QStringLiteral("A-01-2/L2403-0102")), 1);
        EXPECT_EQ(found.value(QStringLiteral("A-02-1/L2403-0102")), 1);
        EXPECT_EQ(found.value(QStringLiteral("A-01-1/L'ANTIGO-01")), 1);
        EXPECT_EQ(found.value(QStringLiteral("C-01-1/L2312-0440")), 1);
        EXPECT_EQ(noExit, 1);
        EXPECT_GE(open, 5);
        EXPECT_EQ(negative, 1);
    }

    // The lot with an apostrophe lists its own entry and exit.
    long long movements = 0;
    // The keys are passed padded with blanks: location to 10 characters, item to 16, lot to 20.
    for (DbReader r = db.read(LotMovementSql(QStringLiteral("01"), QStringLiteral("MATRIZ  "),
                                             QStringLiteral("A-01-1    "), QStringLiteral("01.001.0001     "),
                                             QStringLiteral("L'ANTIGO-01").leftJustified(20, u' '),
                                             QStringLiteral("ORACLE")));
         !r.eof(); r.moveNext())
        ++movements;
    EXPECT_EQ(movements, 2);
}

}  // namespace
