#pragma once
#include <QDate>

struct sqlite3;

// The purchase requisitions of the register and what its checks and saves read: run
// last, over the items, costs, locations and approvals the other fillers wrote, so
// that none of their generic rows touch these. Returns the number written. Throws
// std::runtime_error on failure.
long long FillRequisitionDemoData(sqlite3* db, const QDate& today);
