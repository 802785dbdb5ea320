#include "schema/demo/DemoPlanning.h"

long long FillPlanningDemoData(sqlite3* db, const QDate& today)
{
    Q_UNUSED(db);
    Q_UNUSED(today);
    return 0;
}
