#pragma once
#include <QDate>

struct sqlite3;

// The freight documents the queries by receiving note and by carrier show beside the
// others: a carrier with two branches under one CNPJ base, suppliers in several states
// and cities with their districts, the receiving notes' transport conditions, an
// imported and a manual document with one key under one note, and documents in a
// company some users may not enter. Returns the number of rows written.
long long FillFreightCarrierDemoData(sqlite3* db, const QDate& today);
