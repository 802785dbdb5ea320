#include "schema/demo/DemoPurchasing.h"

long long FillPurchasingDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
