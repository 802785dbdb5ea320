#include "schema/demo/DemoMail.h"

long long FillMailDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
