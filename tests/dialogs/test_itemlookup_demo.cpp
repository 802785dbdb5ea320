// The demo database answers every search of the item, partner and application
// lookups with real rows.
#include "dialogs/ApplicationSearch.h"
#include "dialogs/ItemSearch.h"
#include "dialogs/PartnerSearch.h"
#include "platform/DbSession.h"
#include "schema/SchemaBuilder.h"
#include "tests/support/QtPrint.h"
#include "tests/support/QxDemo.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the statement as it was built and steps through the whole result, so each row must also be
// fetchable; an empty result gives 0.
long long Count(DbConnection& db, const QString& sql)
{
    long long rows = 0;
    for (DbReader r = db.read(sql); !r.eof(); r.moveNext())
        ++rows;
    return rows;
}

TEST(LookupDemo, EverySearchFindsRows)
{
    // Declared before db so that it outlives it: locals are destroyed in reverse order, and the
    // copied files are removed only after the connection object is gone.
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("qxdemo.db"));
    ASSERT_TRUE(CopyRunDemo(database, dir.filePath(QStringLiteral("DEMO.INI"))));
    DbConnection db;
    db.open(DemoConnectString(database));
    const QString company = QStringLiteral("01"), unit = QStringLiteral("MATRIZ  ");

    // A default-constructed search, limited only by company and unit. The bound is a minimum, so
    // more items in the demo do not break it.
    EXPECT_GE(Count(db, ItemSearchSql({}, company, unit)), 100000);
    EXPECT_GE(Count(db, QStringLiteral("SELECT COD_ITEM FROM VIEWDETALHEITEM")), 100000);
    ItemSearch described;
    described.description = QStringLiteral("%ROLAMENTO%");
    EXPECT_GT(Count(db, ItemSearchSql(described, company, unit)), 0);
    // Each kind of related record, with and without.
    RecordsChoice ItemSearch::*const kinds[] = {
        &ItemSearch::requisitions, &ItemSearch::purchaseOrders, &ItemSearch::productionOrders,
        &ItemSearch::salesOrders,  &ItemSearch::structures,     &ItemSearch::receivingNotes,
        &ItemSearch::routings,     &ItemSearch::virtualStock};
    // Eight kinds, each with and without, give sixteen statements. A new search per pass keeps one
    // kind's choice out of the next.
    for (RecordsChoice ItemSearch::*kind : kinds) {
        // The pair {with, !with} switches on exactly one half of the choice: {true, false} first,
        // then {false, true}.
        for (bool with : {true, false}) {
            ItemSearch search;
            search.code = QStringLiteral("08.%");
            (search.*kind) = {with, !with};
            EXPECT_GT(Count(db, ItemSearchSql(search, company, unit)), 0) << with;
        }
    }

    // One letter per pass, so a type without partners cannot hide behind the rows of another.
    for (const QChar type : QStringLiteral("FCTRO")) {
        PartnerSearch partners;
        partners.types = type;
        partners.inactive = false;
        EXPECT_GT(Count(db, PartnerSearchSql(partners)), 0) << QString(type).toStdString();
    }
    PartnerSearch inactive;
    inactive.types = QStringLiteral("FCTRO");
    inactive.active = false;
    EXPECT_GT(Count(db, PartnerSearchSql(inactive)), 0);

    // The flags are entries, exits, open and closed: open entries, open exits, then closed ones of
    // both directions.
    for (const auto& [entries, exits, open, closed] : std::initializer_list<std::array<bool, 4>>{
             {true, false, true, false}, {false, true, true, false}, {true, true, false, true}}) {
        ApplicationSearch applications;
        applications.entries = entries;
        applications.exits = exits;
        applications.open = open;
        applications.closed = closed;
        EXPECT_GT(Count(db, ApplicationSearchSql(applications, company, unit)), 0);
    }
}

}  // namespace
