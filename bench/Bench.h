#pragma once
// The benchmark program: named cases, each timing its variants on the same data and
// printing time, rows per second and the ratios. Run `qxbench` for all cases or
// `qxbench <case>...` for some.
#include <QString>
#include <functional>
#include <vector>

namespace Bench {
struct Case {
    const char* name;
    std::function<void()> run;
};
std::vector<Case>& cases();

struct Registrar {
    Registrar(const char* name, std::function<void()> run) { cases().push_back({name, std::move(run)}); }
};

// Times fn (best of `repeats`), returning seconds.
double time(const std::function<void()>& fn, int repeats = 3);
void report(const char* variant, double seconds, long long rows, double baseline);

// A screen's fill against the bare ODBC loop over the same statements, each returning
// the rows it read: `rounds` runs of each, taken in turns so that a change in the
// machine's load falls on both, the best wall-clock time and the best CPU time of each
// kept. Prints both, then the ratio fill / bare by each measure, and keeps the ratios
// for the table main() prints at the end of the run. The wall-clock ratio is the one
// the goal is set on; the CPU ratio shows what the fill costs when other programs
// compete for the machine. Returns the bare loop's best wall-clock time.
double compareWithBare(const char* screen, const char* bareLabel, const std::function<long long()>& bare,
                     const std::function<long long()>& fill, int rounds = 5);

// A scratch folder for the case's files.
QString scratchPath(const QString& name);

// The session on the embedded database at `path` as the program opens it, for user
// BENCH of company 01. A message box would wait for a click that never comes: it is
// printed and answered with its default.
void openSession(const QString& path);

// A database at `path` with items IT000000 to IT<lastItem> of unit MATRIZ of company 01,
// each with one stock-parameter record of planner 01; `extraRows` are statements run
// in the same transaction.
void makeStockParameterDatabase(const QString& path, int lastItem, const QString& extraRows = {});
}  // namespace Bench
