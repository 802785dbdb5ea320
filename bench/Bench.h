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

// A goal of the case other than a fill's ratio (a rate, a ratio on another base): the
// value measured, the goal and whether a higher value is the better one. Kept for the
// table main() prints at the end of the run.
void noteGoal(const char* measure, double value, double goal, bool higherIsBetter, const char* unit = "x");

// One screen of the time-to-rows case: its total from the press to the last row
// shown and, for a long result, to the first rows on screen (negative when short).
// Kept for the table main() prints beside the ratios.
void noteTimeToRows(const char* menu, const QString& title, long long rows, double total, double firstRows);

// A scratch folder for the case's files.
QString scratchPath(const QString& name);

// The session on the embedded database at `path` as the program opens it, for user
// BENCH of company 01. A message box would wait for a click that never comes: it is
// printed and answered with its default. When the run is on a server (see server()),
// the file's rows are first copied into a database of their own there, and the
// session, ConnectString and the bare reads go to that database instead.
void openSession(const QString& path);

// The PostgreSQL server the run measures instead of the embedded file:
//     qxbench --server <host or socket folder> [--port N] [--user NAME] [--keep] [case...]
// or QX_BENCH_SERVER (QX_BENCH_PORT, QX_BENCH_USER). Empty for the embedded file.
// --keep leaves each case's server database in place for the next run to take again.
struct Server {
    QString host;
    int port = 5432;
    QString user = QStringLiteral("qx");
    bool keep = false;
};
const Server& server();
bool onServer();
// A database of its own on the server holding every row of the file at `path`: the
// program's schema, `extraDdl` (tables the case's file adds), then the rows. Returns
// the program's connect string of it; the run drops it after the case.
QString copyToServer(const QString& path, const QString& extraDdl = QString());

// A database at `path` with items IT000000 to IT<lastItem> of unit MATRIZ of company 01,
// each with one stock-parameter record of planner 01; `extraRows` are statements run
// in the same transaction.
void makeStockParameterDatabase(const QString& path, int lastItem, const QString& extraRows = {});
}  // namespace Bench
