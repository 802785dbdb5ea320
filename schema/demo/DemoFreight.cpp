#include "schema/demo/DemoFreight.h"

long long FillFreightDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
