#pragma once
// What the cases share around their measures: the scratch database each fills with
// its rows through prepared inserts in one transaction, and the best-of-N timing of a
// step, wall clock and CPU, whose set-up stays outside the clock.
#include "schema/SchemaBuilder.h"

#include <QString>
#include <functional>
#include <vector>

struct sqlite3_stmt;

namespace Bench {

// A database at `path` with the program's schema, filled in one open transaction;
// finish() commits it and gathers the planner's statistics. Unless `withDefaultUnit`
// is false, the system-parameter row naming MATRIZ the default unit is its first row,
// as the screens read the unit from it.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const QString& path, bool withDefaultUnit = true);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    sqlite3* handle() const { return db_.get(); }
    // Statements in the transaction, as SQL text.
    void exec(const QString& sql);
    // An insert to bind and run once per row; finalized by finish().
    sqlite3_stmt* prepare(const char* sql);
    // Runs a bound statement and readies it for the next row.
    static void run(sqlite3_stmt* statement);
    // The statements finalized, the transaction committed and the tables analysed;
    // returns the database's path.
    QString finish();

private:
    QString path_;
    Schema::Database db_;
    std::vector<sqlite3_stmt*> statements_;
};

// The process's CPU time so far, in seconds.
double cpuSeconds();

// The best wall-clock and CPU times of the runs taken: a case takes each run with its
// own preparation outside, and reads the best of them.
struct Best {
    double wall = 1e100;
    double cpu = 1e100;
    // Times one run of `fn`; returns its wall-clock seconds.
    double take(const std::function<void()>& fn);
};

}  // namespace Bench
