#pragma once
#include <QDate>

struct sqlite3;

// Inserts this subsystem's demo rows inside the caller's transaction, after the rows
// of the subsystems it builds on; dates are taken from `today`. Returns the number
// written. Throws std::runtime_error on failure.
long long FillPurchasingDemoData(sqlite3* db, const QDate& today);
