#pragma once
// The demo generator as a test runs it.
#include <QString>

// Runs qxdemo, which writes the demo database and its connection file: the embedded
// file `database`, or, when the suite runs on the server, a database of the test's own
// on the server (`database` then only names it for DemoConnectString). It waits for the
// generator's end however long it takes (the test's time-out is the bound). A run that
// cannot start or ends with an error is a test failure, with what it printed, and gives
// false.
bool RunQxDemo(const QString& database, const QString& ini);
// The connect string that opens the demo RunQxDemo made under the name `database`.
QString DemoConnectString(const QString& database);
