/*
 * Builds a case's scratch database and times steps by wall clock and CPU. The constructor creates
 * the schema and leaves a transaction open, so that exec() and the prepared inserts fall inside it
 * until finish() commits. Statements from prepare() belong to the object and must not be used
 * after finish(), which finalizes them.
 */
#include "bench/Scratch.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace Bench {

ScratchDatabase::ScratchDatabase(const QString& path, bool withDefaultUnit) : path_(path)
{
    Schema::createDatabase(path);
    db_ = Schema::openDatabase(path);
    exec(QStringLiteral("BEGIN;"));
    if (withDefaultUnit)
        exec(QStringLiteral("INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV)"
                            " VALUES ('PDRA', 'PARAM-SIS      ', 'DOVRA   MATRIZ  ');"));
}

// After finish() the list is empty, so nothing is finalized twice. Otherwise the statements go
// here, before the members, and with them the connection, are destroyed.
ScratchDatabase::~ScratchDatabase()
{
    for (sqlite3_stmt* st : statements_)
        sqlite3_finalize(st);
}

void ScratchDatabase::exec(const QString& sql) { Schema::exec(db_.get(), sql); }

sqlite3_stmt* ScratchDatabase::prepare(const char* sql)
{
    sqlite3_stmt* st = nullptr;
    // A statement that does not prepare leaves its table empty: say why.
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db_.get()));
    // A failed prepare is listed as null, which sqlite3_finalize ignores.
    statements_.push_back(st);
    return st;
}

void ScratchDatabase::run(sqlite3_stmt* statement)
{
    sqlite3_step(statement);
    // A reset keeps the bound values: a parameter not bound again carries over to the next row.
    sqlite3_reset(statement);
}

QString ScratchDatabase::finish()
{
    for (sqlite3_stmt* st : statements_)
        sqlite3_finalize(st);
    statements_.clear();
    exec(QStringLiteral("COMMIT; ANALYZE;"));
    return path_;
}

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double Best::take(const std::function<void()>& fn)
{
    const double cpu0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    fn();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    // The two minimums are kept apart, so the best wall time and the best CPU time may come from
    // different runs.
    wall = std::min(wall, seconds);
    cpu = std::min(cpu, cpuSeconds() - cpu0);
    return seconds;
}

}  // namespace Bench
