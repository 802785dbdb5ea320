#pragma once
// The demo rows: companies, users with their access and function rows, parameters,
// code tables, items, the working-day calendar and currency quotations. The same
// rows on every run, except the dates, which are taken from `today`.
#include <QDate>

struct sqlite3;

// Inserts the rows into a database just made from the schema, in one transaction.
// Throws std::runtime_error on failure (the transaction is rolled back).
// Returns the number of rows the tables then hold.
long long FillDemoData(sqlite3* db, const QDate& today);
