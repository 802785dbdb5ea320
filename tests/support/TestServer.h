#pragma once
// The PostgreSQL server a test runs against when the suite runs on the server
// (QX_TEST_DATABASE=server, set by ctest for the copy of each test named
// "server/..."). scripts/pgserver.sh starts it under build/pg; scripts/test.sh does
// so for every run. Each test gets a database of its own, a copy of the template
// database that holds the empty tables and the server functions, and drops it at its
// end.
#include <QString>
#include <QStringList>

namespace TestServer {
// The one role the server does not trust on its socket: it signs in only with this
// password (scripts/pgserver.sh makes it, with a rule of its own in pg_hba.conf). It is
// no superuser, so it may read and write only what a database grants it.
inline const QString kPasswordRole = QStringLiteral("qx_password");
inline const QString kPasswordRolePassword = QStringLiteral("qx-password");

// Whether this test process runs against the server.
bool active();
// Whether the server answers.
bool reachable();
// The folder of the server's Unix socket: the one useSocketFolder names, else
// QX_TEST_PGHOST, or build/pg/run.
QString socketFolder();
// The server of another socket folder takes this process's databases from now on (a
// server of the case's own, tests/support/OwnServer.h); an empty folder goes back to
// the shared one. The connection kept to the former server is closed.
void useSocketFolder(const QString& folder);
// The connect string the program's session uses: the server functions first on the
// search path and a short wait for a lock (a test that meets one should not wait as
// long as a user would).
QString programConnectString(const QString& database);
// The connect string of a fixture's own connection: what it makes (a table, a view)
// goes to the schema the program reads, and it waits for no lock long.
QString fixtureConnectString(const QString& database);
// A new database: a copy of the template (tables and server functions, no rows), or
// an empty one. Throws std::runtime_error when the server cannot be reached.
QString createDatabase(bool fromTemplate = true);
// The ICU collation the databases createDatabase makes from now on take as their
// default ("pt-BR", as a Brazilian server's usually is), whatever the template's: each
// is made from template0 with it, and the tables and server functions are made in it.
// Empty, as at the start, for copies of the template.
void setDefaultCollation(const QString& icuLocale);
// A new database, a copy of the template database `templateName`.
QString copyDatabase(const QString& templateName);
// Drops a database made by createDatabase, closing whatever connection is left on it.
void dropDatabase(const QString& name);
// Drops every database this process made and has not dropped (the demos a test made)
// and closes the process's connection to the server; the test program's end calls it.
void dropLeftovers();
// Runs SQL text (statements separated by ";") on a database in one transaction
// through its own connection. Throws std::runtime_error with the server's message.
void exec(const QString& database, const QString& sql);
}  // namespace TestServer

namespace TestServer {
// Prepares a test program's run on the server, after gtest has read its flags. The
// tests listed in tests/server-pending.txt (those not yet passing on the server,
// each with its cause) are left out of the run. Returns 77, the code ctest reads as
// "skipped", when nothing is left to run: a single test that is listed, or no server
// to run on (unless QX_TEST_SERVER_REQUIRED is set, as scripts/test.sh sets it, when
// the tests run and fail with the server's message). Returns 0 to run.
int prepareRun();
}  // namespace TestServer
