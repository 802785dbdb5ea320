#include "schema/demo/DemoMaterialStats.h"

long long FillMaterialStatsDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
