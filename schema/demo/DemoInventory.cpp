#include "schema/demo/DemoInventory.h"

long long FillInventoryDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
