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
