#pragma once
#include <QDate>

struct sqlite3;

// The approvers of purchase requisitions and orders of company 01, unit MATRIZ: their
// departments, limits and the amounts they approved in each of the last twelve
// months. Inside the caller's transaction; returns the rows written.
long long FillApprovalLimitDemoData(sqlite3* db, const QDate& today);
