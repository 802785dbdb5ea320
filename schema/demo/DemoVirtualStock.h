#pragma once
#include <QDate>

struct sqlite3;

// Inserts this subsystem's demo rows inside the caller's transaction, after the rows
// of the subsystems it builds on; dates are taken from `today`. Returns the number
// written. Throws std::runtime_error on failure.
long long FillVirtualStockDemoData(sqlite3* db, const QDate& today);

// Makes company 01's main-unit projected stock of every item that has allocations,
// production orders, purchase or sales-order instalments agree with them, and derives
// the views built on it again. Runs after every subsystem has written its documents.
long long AlignVirtualStockWithDocuments(sqlite3* db);
