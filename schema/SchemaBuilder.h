#pragma once
// Builds the embedded SQLite copy of the ERP database: the DDL files of schema/sql in
// name order, applied through SQLite's own API.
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
// functions work there as they do through the driver. Throws on failure.
Database openDatabase(const QString& path, const QString& extensionPath = QString());
// Runs SQL text (several statements) on an open handle; throws on failure.
void exec(sqlite3* db, const QString& sql);
// The connect string of the embedded default for a database file: our extension
// loaded, Julian days read back as date-times, WAL journal and a busy timeout so a
// second connection's read does not block the session's commits, and no new empty
// file created when the database is missing.
QString connectString(const QString& databasePath, const QString& extensionPath);
}  // namespace Schema
