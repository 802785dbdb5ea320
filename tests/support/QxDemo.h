#pragma once
// The demo generator as a test runs it.
#include <QString>

// Runs qxdemo, which writes the demo database and its connection file: the embedded
// file `database`, or, when the suite runs on the server, a database of the test's own
// on the server (`database` then only names it for DemoConnectString). It waits for the
// generator's end however long it takes (the test's time-out is the bound). A run that
// cannot start or ends with an error is a test failure, with what it printed, and gives
// false. What it reports on its standard output goes to `reported` when given. For
// tests of the generator itself; a test that only reads the demo takes CopyRunDemo.
bool RunQxDemo(const QString& database, const QString& ini, QString* reported = nullptr);

// The demo for a test that reads it (and may write its own copy): a copy of the demo
// the run made once for every such test, with its connection file `ini`, named
// `database` as RunQxDemo names its demo. The run's demo is the ctest fixture of
// tests/TestSchedule.cmake, which lists the tests that take it; when it is not there
// (the test run alone, or a demo made on another day or by another generator), the
// test makes its own with RunQxDemo.
bool CopyRunDemo(const QString& database, const QString& ini);

// The connect string that opens the demo RunQxDemo or CopyRunDemo made under the name
// `database`.
QString DemoConnectString(const QString& database);

// Makes the run's demo for the database QX_TEST_DATABASE chooses: the embedded file
// in build/test-demo (its rows written by qxdemo, its files in its own temporary
// folder there), or the template database on the server, its rows copied from that
// file. Returns the program's exit code: 0 when made.
int MakeRunDemo();
