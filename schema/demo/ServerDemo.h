#pragma once
// The demo on a PostgreSQL server standing in for the ERP's: the server functions and
// the tables of schema/sql made there, and the rows the generator wrote into an
// embedded file copied over whole, so both databases hold the same rows.
#include <QDateTime>
#include <QString>

class DbConnection;
struct sqlite3;

// Makes the server functions and every table and view on the database the connection
// is open on, in one transaction. Refuses (std::runtime_error) a connection whose
// search path does not put the server functions first, and a database that already
// holds tables: it never replaces what it did not make.
void CreateServerSchema(DbConnection& server);

// Copies every row of every table of the embedded file into the same table on the
// server, in one transaction, a few thousand rows to a statement. Date-times go as
// date-times, numbers in the decimal text the embedded driver shows them in, texts
// whole (a text wider than its column is the server's refusal, not a cut). Returns
// the rows copied; throws std::runtime_error, naming the table, on failure.
long long CopyRowsToServer(sqlite3* source, DbConnection& server);

// Stamps the pending outgoing mail of a server database as delivered at `now`.
long long DeliverPendingServerMail(DbConnection& server, const QDateTime& now);
