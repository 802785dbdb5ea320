#pragma once
// Builds the embedded SQLite copy of the ERP database: the DDL files of schema/sql in
// name order, applied through SQLite's own API. The same files, translated, make the
// database on a PostgreSQL server standing in for the ERP's (serverDdl).
#include <QString>
#include <QStringList>

#include <memory>

struct sqlite3;

namespace Schema {
struct CloseDatabase {
    void operator()(sqlite3* db) const;
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;

QStringList ddlFiles();
// Creates (or recreates) the database file with every table and view, in WAL mode.
// Throws std::runtime_error with SQLite's message on failure.
void createDatabase(const QString& path);
// Opens an existing database file through SQLite's own API with a busy timeout,
// loading our extension when a path is given, so that TO_DATE and the other server
// functions work there as they do through the driver. The handle checks the foreign
// keys the file declares, as every session of the program does. Throws on failure.
Database openDatabase(const QString& path, const QString& extensionPath = QString());
// Runs SQL text (several statements) on an open handle; throws on failure.
void exec(sqlite3* db, const QString& sql);
// The connect string of the embedded default for a database file: our extension
// loaded, Julian days read back as date-times, WAL journal and a busy timeout so a
// second connection's read does not block the session's commits, and no new empty
// file created when the database is missing.
QString connectString(const QString& databasePath, const QString& extensionPath);

// ---- a PostgreSQL server ----------------------------------------------------------

// The DDL files of schema/sql as a PostgreSQL server takes them: keys and codes
// (VARCHAR(n) COLLATE RTRIM) become CHAR(n), every text column and COLLATE clause
// compares byte by byte (COLLATE "C") whatever the database's own collation,
// date-times (TIMESTAMP REAL) become
// TIMESTAMP(0), amounts and quantities (REAL(p,s)) become NUMERIC(p,s), and the
// server clock of GRLATABS is LOCALTIMESTAMP(0). Throws std::runtime_error naming
// the file and line of anything it has no translation for (a REAL without its
// precision and scale, a SQLite date function), so the two copies cannot drift.
QString serverDdl(const QStringList& files = ddlFiles());
// The server functions (schema/server/functions.sql): the schema "qx" with TO_DATE,
// TO_CHAR, UPPER and the rest, which a connection puts first on its search path.
QString serverFunctions();
// SQL text cut into statements at the semicolons outside quoted texts and names,
// dollar-quoted bodies and comments; statements holding only comments are left out.
QStringList splitStatements(const QString& sql);

// What a program's connection to the server sets as it opens: the server functions
// first on the search path, before PostgreSQL's own, and a wait for a lock another
// session holds that ends, after `lockTimeoutMs`, in the server's lock error.
QString serverConnSettings(int lockTimeoutMs);
// The connect string of a database on a PostgreSQL server through Debian's driver
// ("PostgreSQL Unicode"). `server` is a host name or the folder of its Unix socket.
// `connSettings` is serverConnSettings' text or any other SET statements.
QString serverConnectString(const QString& server, int port, const QString& database, const QString& user,
                            const QString& connSettings);
}  // namespace Schema
