#pragma once
#include <QDate>
#include <QString>

struct sqlite3;

// Inserts this subsystem's demo rows inside the caller's transaction, after the rows
// of the subsystems it builds on; dates are taken from `today`. Returns the number
// written. Throws std::runtime_error on failure.
long long FillFreightDemoData(sqlite3* db, const QDate& today);

// The folder of CT-e XML files the demo writes for the import beside the database, every
// demo user's remembered import folder: one file of each kind a run meets.
QString DemoCteFolder(sqlite3* db);
