#include "schema/demo/DemoAdmin.h"

long long FillAdminDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
