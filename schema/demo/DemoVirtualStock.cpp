#include "schema/demo/DemoVirtualStock.h"

long long FillVirtualStockDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
