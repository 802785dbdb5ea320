#include "schema/demo/DemoPurchaseStats.h"

long long FillPurchaseStatsDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
