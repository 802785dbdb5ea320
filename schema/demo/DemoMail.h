#pragma once
#include <QDate>
#include <QDateTime>

struct sqlite3;

// Inserts this subsystem's demo rows inside the caller's transaction, after the rows
// of the subsystems it builds on; dates are taken from `today`. Returns the number
// written. Throws std::runtime_error on failure.
//
// Besides the users who only send and receive mail (one named with an apostrophe, two
// without an address, and SEMEMAIL, who signs in without one), it writes the files of
// the demo's attachment folders beside the database file and names those folders in
// PARAMQXIMPEMAIL, and a few hundred sent and received messages of the last two
// months, delivered and pending, some with attachments.
long long FillMailDemoData(sqlite3* db, const QDate& today);

// The outside mail sender's part, for the demo and the tests: every pending row (DATAEFE
// NULL) is stamped as delivered at `now`, to the second. Returns the rows stamped.
long long DeliverPendingMail(sqlite3* db, const QDateTime& now);
