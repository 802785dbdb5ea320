#pragma once
// The demo generator as a test runs it.
#include <QString>

// Runs qxdemo, which writes the demo database and its connection file, and waits for its
// end however long it takes. A run that cannot start or ends with an error is a test
// failure, with what it printed, and gives false.
bool RunQxDemo(const QString& database, const QString& ini);
