#include "schema/SchemaBuilder.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <stdexcept>

void Schema::CloseDatabase::operator()(sqlite3* db) const { sqlite3_close(db); }

QStringList Schema::ddlFiles()
{
    QDir dir(QStringLiteral(QX_SCHEMA_DIR));
    QStringList files;
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    return files;
}

void Schema::exec(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(db, text.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string m = message ? message : "sqlite error";
        sqlite3_free(message);
        throw std::runtime_error(m);
    }
}

namespace {
Schema::Database openFile(const QString& path, int flags)
{
    sqlite3* handle = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    Schema::Database db(handle);
    if (rc != SQLITE_OK)
        throw std::runtime_error(path.toStdString() + ": " + (handle ? sqlite3_errmsg(handle) : "cannot open"));
    sqlite3_busy_timeout(handle, 3000);
    return db;
}
}  // namespace

Schema::Database Schema::openDatabase(const QString& path, const QString& extensionPath)
{
    Database db = openFile(path, SQLITE_OPEN_READWRITE);
    if (!extensionPath.isEmpty()) {
        sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 1, nullptr);
        char* message = nullptr;
        if (sqlite3_load_extension(db.get(), QFile::encodeName(extensionPath).constData(), nullptr, &message) !=
            SQLITE_OK) {
            std::string m = message ? message : "cannot load extension";
            sqlite3_free(message);
            throw std::runtime_error(m);
        }
    }
    return db;
}

void Schema::createDatabase(const QString& path)
{
    for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
        if (QFile::exists(path + suffix) && !QFile::remove(path + suffix))
            throw std::runtime_error("cannot replace " + (path + suffix).toStdString());
    }
    Database db = openFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // The journal mode is kept in the file, so every later connection uses it.
    exec(db.get(), QStringLiteral("PRAGMA journal_mode=WAL;"));
    // One transaction for all the DDL: one commit instead of one per table.
    exec(db.get(), QStringLiteral("BEGIN;"));
    for (const QString& file : ddlFiles()) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + file.toStdString());
        try {
            exec(db.get(), QString::fromUtf8(f.readAll()));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(file.toStdString() + ": " + e.what());
        }
    }
    exec(db.get(), QStringLiteral("COMMIT;"));
}

// StepAPI=1: the driver steps the statement as rows are fetched. With StepAPI=0 it builds
// the whole result at execute, so every statement costs as much as its whole result even
// when one row is read: "&Próximo" on 100,000 stock records took about 0.4 s a click
// against 5 ms stepping (qxbench navigation), and lookups and the first rows of ordered
// statements pay the same way. Whole-table reads pay a few per cent for stepping
// (qxbench read).
QString Schema::connectString(const QString& databasePath, const QString& extensionPath)
{
    return QStringLiteral("Driver=SQLite3;Database=%1;LoadExt=%2;JDConv=1;StepAPI=1;JournalMode=WAL;Timeout=3000;"
                          "NoCreat=1")
        .arg(databasePath, extensionPath);
}
