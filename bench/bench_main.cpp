#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "platform/HeapReuse.h"
#include "platform/ui/MsgBox.h"
#include "platform/Workstation.h"
#include "schema/SchemaBuilder.h"
#include "schema/demo/ServerDemo.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

std::vector<Bench::Case>& Bench::cases()
{
    static std::vector<Case> c;
    return c;
}

double Bench::time(const std::function<void()>& fn, int repeats)
{
    Best best;
    for (int i = 0; i < repeats; ++i)
        best.take(fn);
    return best.wall;
}

void Bench::report(const char* variant, double seconds, long long rows, double baseline)
{
    std::printf("  %-34s %8.3f s %12.0f rows/s", variant, seconds, rows / seconds);
    if (baseline > 0)
        std::printf("   %5.2fx", seconds / baseline);
    std::printf("\n");
    std::fflush(stdout);
}

namespace {
// The goal a fill is held to: at most this many times the bare loop's time, on any
// machine of the kind. The median of the runs on the machine measured is held to the
// narrower margin, so that the goal holds on the next machine too.
constexpr double kFillGoal = 1.30;
constexpr double kFillMargin = 1.20;
// A comparison runs each side for about this long in all, in kMostRounds rounds at most.
constexpr double kShortComparisonSeconds = 1.0;
constexpr int kMostRounds = 40;

const char* currentCase = "";

// The pass the cases run in: the run (from 0) and the database (0 the embedded file,
// 1 the server).
int currentRun = 0;
int currentDatabase = 0;
int runsAsked = 1;
constexpr int kDatabases = 2;
const char* const kDatabaseNames[kDatabases] = {"file", "server"};

// One figure of the run, by case and measure; its value in each run on each database.
struct Figure {
    enum Kind { FillRatio, Goal, ScreenTotal, ScreenFirstRows } kind = FillRatio;
    std::string caseName;
    std::string measure;
    double goal = 0;
    bool higherIsBetter = false;
    std::string unit = "x";
    std::vector<double> values[kDatabases];
    std::vector<double> cpu[kDatabases];
    long long rows = 0;
};
std::vector<Figure>& figures()
{
    static std::vector<Figure> f;
    return f;
}

Figure& figure(Figure::Kind kind, const std::string& caseName, const std::string& measure)
{
    for (Figure& f : figures())
        if (f.kind == kind && f.caseName == caseName && f.measure == measure)
            return f;
    figures().push_back({});
    Figure& f = figures().back();
    f.kind = kind;
    f.caseName = caseName;
    f.measure = measure;
    return f;
}

// The cases run, with the error that ended one early (empty when it ran through), by
// database; a case is listed once.
struct CaseRun {
    std::string name;
    std::string failure[kDatabases];
    bool ran[kDatabases] = {false, false};
};
std::vector<CaseRun>& casesRun()
{
    static std::vector<CaseRun> c;
    return c;
}

constexpr double kTotalGoal = 1.0;
constexpr double kFirstRowsGoal = 0.3;
constexpr long long kLongResult = 1000;

// Cuts a UTF-8 text to at most `width` characters and pads it to that width.
std::string column(const std::string& text, int width)
{
    QString t = QString::fromStdString(text).left(width);
    return t.leftJustified(width, u' ').toStdString();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool ranOn(int database)
{
    for (const CaseRun& c : casesRun())
        if (c.ran[database])
            return true;
    return false;
}

// A cell of the closing table: the median of a figure's runs on one database, with
// every run after it when there were several; "-" where it was not measured.
std::string medianCell(const Figure& f, int database, int decimals, const char* unit)
{
    const std::vector<double>& v = f.values[database];
    if (v.empty())
        return "-";
    QString cell = QString::number(median(v), 'f', decimals) + QLatin1String(unit);
    if (v.size() > 1) {
        QStringList each;
        for (double x : v)
            each << QString::number(x, 'f', decimals);
        cell += QStringLiteral(" (") + each.join(u' ') + u')';
    }
    return cell.toStdString();
}

bool holdsOn(const Figure& f, int database)
{
    const std::vector<double>& v = f.values[database];
    if (v.empty())
        return true;
    const double m = median(v);
    switch (f.kind) {
    case Figure::FillRatio:
        return m <= (runsAsked >= 3 ? kFillMargin : kFillGoal);
    case Figure::Goal:
        return f.higherIsBetter ? m >= f.goal : m <= f.goal;
    case Figure::ScreenTotal:
        return m <= kTotalGoal;
    case Figure::ScreenFirstRows:
        return m <= kFirstRowsGoal;
    }
    return true;
}

// The one table of the run: every case's goals (the fill ratios on the bare loop over
// the same statements, and the goals the case sets itself), then the time to rows of
// every screen of the demo, each figure the median of the runs on each database (every
// run's value after it), and whether it holds there.
void printSummary()
{
    if (casesRun().empty())
        return;
    const bool databaseRan[kDatabases] = {ranOn(0), ranOn(1)};
    std::printf("\nSummary: every case, its ratio on its base, the goal and whether it holds; each figure the "
                "median of %d run%s on each database, every run in brackets\n",
                runsAsked, runsAsked == 1 ? "" : "s");
    if (runsAsked >= 3)
        std::printf("(a fill's goal is %.2fx; the median on the machine measured is held to %.2fx, so that the goal "
                    "holds on any machine of the kind)\n",
                    kFillGoal, kFillMargin);
    const int cellWidth = runsAsked > 1 ? 10 + 6 * runsAsked : 12;
    std::printf("  %s %s %s %s %12s  %s\n", column("case", 20).c_str(), column("measured", 56).c_str(),
                column("file", cellWidth).c_str(), column("server", cellWidth).c_str(), "goal", "holds");
    int held = 0, missed = 0;
    const auto holdsText = [&](const Figure& f) {
        bool all = true;
        for (int db = 0; db < kDatabases; ++db)
            all = all && holdsOn(f, db);
        (all ? held : missed) += 1;
        return all ? "yes" : "NO";
    };
    for (const CaseRun& c : casesRun()) {
        bool any = false;
        for (const Figure& f : figures()) {
            if (f.caseName != c.name || (f.kind != Figure::FillRatio && f.kind != Figure::Goal))
                continue;
            any = true;
            QString goal;
            std::string cells[kDatabases];
            if (f.kind == Figure::FillRatio) {
                goal = QStringLiteral("<= %1x").arg(runsAsked >= 3 ? kFillMargin : kFillGoal, 0, 'f', 2);
                for (int db = 0; db < kDatabases; ++db)
                    cells[db] = medianCell(f, db, 2, "x");
            } else {
                const int decimals = f.goal >= 100 ? 0 : 2;
                goal = (f.higherIsBetter ? QStringLiteral(">= ") : QStringLiteral("<= ")) +
                       QString::number(f.goal, 'f', decimals) + QString::fromStdString(f.unit);
                for (int db = 0; db < kDatabases; ++db)
                    cells[db] = medianCell(f, db, decimals, f.unit.c_str());
            }
            const std::string measure = f.kind == Figure::FillRatio ? f.measure + " / bare loop" : f.measure;
            std::printf("  %s %s %s %s %12s  %s\n", column(c.name, 20).c_str(), column(measure, 56).c_str(),
                        column(cells[0], cellWidth).c_str(), column(cells[1], cellWidth).c_str(), qPrintable(goal),
                        holdsText(f));
        }
        if (c.name == "timetorows") {
            for (int db = 0; db < kDatabases; ++db) {
                if (!c.ran[db])
                    continue;
                int screens = 0, screensHeld = 0;
                for (const Figure& f : figures()) {
                    if (f.kind != Figure::ScreenTotal || f.values[db].empty())
                        continue;
                    ++screens;
                    const Figure* first = nullptr;
                    for (const Figure& g : figures())
                        if (g.kind == Figure::ScreenFirstRows && g.measure == f.measure)
                            first = &g;
                    screensHeld += holdsOn(f, db) && (!first || holdsOn(*first, db)) ? 1 : 0;
                }
                const bool holds = screensHeld == screens;
                (holds ? held : missed) += 1;
                std::string cells[kDatabases] = {"-", "-"};
                cells[db] = QStringLiteral("%1 of %2").arg(screensHeld).arg(screens).toStdString();
                std::printf("  %s %s %s %s %12s  %s\n", column(c.name, 20).c_str(),
                            column(std::string("screens within their time to rows on the ") + kDatabaseNames[db] +
                                       " (below)",
                                   56)
                                .c_str(),
                            column(cells[0], cellWidth).c_str(), column(cells[1], cellWidth).c_str(), "all",
                            holds ? "yes" : "NO");
                any = true;
            }
        }
        for (int db = 0; db < kDatabases; ++db)
            if (!c.failure[db].empty())
                std::printf("  %s failed on the %s: %s\n", column(c.name, 20).c_str(), kDatabaseNames[db],
                            c.failure[db].c_str());
        if (!any && c.failure[0].empty() && c.failure[1].empty())
            std::printf("  %s %s\n", column(c.name, 20).c_str(), "(no goal measured: figures above)");
    }
    std::printf("  %d held, %d missed", held, missed);
    for (int db = 0; db < kDatabases; ++db)
        if (!databaseRan[db])
            std::printf("; not run on the %s", kDatabaseNames[db]);
    std::printf("\n");
    bool anyScreen = false;
    for (const Figure& f : figures())
        anyScreen = anyScreen || f.kind == Figure::ScreenTotal;
    if (!anyScreen)
        return;
    std::printf("\nTime to rows on the demo (goal: total <= %.1f s; first rows of more than 1,000 <= %.1f s), "
                "medians of the runs\n",
                kTotalGoal, kFirstRowsGoal);
    std::printf("  %s %s %8s %s %s %s %s  %s\n", column("menu", 16).c_str(), column("screen", 44).c_str(), "rows",
                column("file total", cellWidth).c_str(), column("first rows", cellWidth).c_str(),
                column("server total", cellWidth).c_str(), column("first rows", cellWidth).c_str(), "holds");
    for (const Figure& f : figures()) {
        if (f.kind != Figure::ScreenTotal)
            continue;
        const Figure* first = nullptr;
        for (const Figure& g : figures())
            if (g.kind == Figure::ScreenFirstRows && g.measure == f.measure)
                first = &g;
        bool holds = true;
        std::string cells[2 * kDatabases];
        for (int db = 0; db < kDatabases; ++db) {
            cells[2 * db] = medianCell(f, db, 3, "s");
            cells[2 * db + 1] = first ? medianCell(*first, db, 3, "s") : "-";
            holds = holds && holdsOn(f, db) && (!first || holdsOn(*first, db));
        }
        // The menu and the title, kept apart by a tab.
        const QString name = QString::fromStdString(f.measure);
        std::printf("  %s %s %8lld %s %s %s %s  %s\n", column(name.section(u'\t', 0, 0).toStdString(), 16).c_str(),
                    column(name.section(u'\t', 1).toStdString(), 44).c_str(), f.rows,
                    column(cells[0], cellWidth).c_str(), column(cells[1], cellWidth).c_str(),
                    column(cells[2], cellWidth).c_str(), column(cells[3], cellWidth).c_str(), holds ? "yes" : "NO");
    }
}

// The two sides of a comparison, each behind a function of its own name, so that a
// profile of the run (valgrind --tool=callgrind) gives each side's cost whole:
// callgrind_annotate --inclusive=yes lists benchBareSide and benchFillSide.
// Each counts its calls, so that the linker cannot fold the two into one.
volatile int bareSides = 0;
volatile int fillSides = 0;
[[gnu::noinline]] long long benchBareSide(const std::function<long long()>& fn)
{
    bareSides = bareSides + 1;
    return fn();
}
[[gnu::noinline]] long long benchFillSide(const std::function<long long()>& fn)
{
    fillSides = fillSides + 1;
    return fn();
}

void printLoad(const char* when)
{
    double load[3] = {0, 0, 0};
    if (getloadavg(load, 3) == 3)
        std::printf("%s load average %.2f %.2f %.2f\n", when, load[0], load[1], load[2]);
}

QTemporaryDir& scratch()
{
    static QTemporaryDir d;
    return d;
}
}  // namespace

double Bench::compareWithBare(const char* screen, const char* bareLabel, const std::function<long long()>& bare,
                            const std::function<long long()>& fill, int rounds)
{
    // QX_BENCH_ROUNDS=N takes N rounds of every comparison instead (1 under a profiler).
    const bool roundsSet = qEnvironmentVariableIsSet("QX_BENCH_ROUNDS");
    if (roundsSet)
        rounds = qMax(1, qEnvironmentVariableIntValue("QX_BENCH_ROUNDS"));
    // The bare side reads on a connection kept for all its rounds, as a fill reads on
    // the session's. A fill that opens a connection of its own (a screen's own, as a data
    // control's) is matched by a bare side that does the same: a round whose fill opened
    // one is followed by a bare read that opens its own. A screen that keeps its
    // connection opens it in its first round only: from the round after, the bare side
    // keeps one again, opened before it is timed. The first round's bare read opened its
    // connection either way.
    std::optional<Bench::KeptBareConnections> keep(std::in_place);
    Bench::Best bareBest, fillBest;
    long long bareRows = 0, fillRows = 0;
    for (int i = 0; i < rounds; ++i) {
        const double bareWall = bareBest.take([&] { bareRows = benchBareSide(bare); });
        const long long opened = StatementSeam::connectionsOpened();
        const double fillWall = fillBest.take([&] { fillRows = benchFillSide(fill); });
        // A short comparison takes more rounds: the best of five runs of a few hundredths
        // of a second each still swings with the server's and the machine's moments, on
        // either side. Enough for each side to run about a second, the first round's
        // time (the slowest) telling how many.
        if (i == 0 && !roundsSet)
            rounds = std::clamp(int(std::ceil(kShortComparisonSeconds / std::max(bareWall, fillWall))), rounds,
                                kMostRounds);
        if (StatementSeam::connectionsOpened() != opened) {
            keep.reset();
        } else if (!keep) {
            keep.emplace();
            if (i + 1 < rounds)
                bare();
        }
    }
    std::printf("  %-34s %8.3f s %12.0f rows/s   CPU %8.3f s\n", bareLabel, bareBest.wall, bareRows / bareBest.wall,
                bareBest.cpu);
    std::printf("  %-34s %8.3f s %12.0f rows/s   CPU %8.3f s\n", screen, fillBest.wall, fillRows / fillBest.wall,
                fillBest.cpu);
    const double wall = fillBest.wall / bareBest.wall;
    const double cpu = fillBest.cpu / bareBest.cpu;
    std::printf("  ratio fill / bare: %.2fx wall clock, %.2fx CPU (goal: at most %.2fx)\n", wall, cpu, kFillGoal);
    std::fflush(stdout);
    Figure& f = figure(Figure::FillRatio, currentCase, screen);
    f.values[currentDatabase].push_back(wall);
    f.cpu[currentDatabase].push_back(cpu);
    return bareBest.wall;
}

void Bench::noteGoal(const char* measure, double value, double goal, bool higherIsBetter, const char* unit)
{
    Figure& f = figure(Figure::Goal, currentCase, measure);
    f.goal = goal;
    f.higherIsBetter = higherIsBetter;
    f.unit = unit;
    f.values[currentDatabase].push_back(value);
}

void Bench::noteTimeToRows(const char* menu, const QString& title, long long rows, double total, double firstRows)
{
    const std::string name = std::string(menu) + '\t' + title.toStdString();
    Figure& t = figure(Figure::ScreenTotal, currentCase, name);
    t.rows = std::max(t.rows, rows);
    t.values[currentDatabase].push_back(total);
    if (firstRows >= 0 && rows > kLongResult)
        figure(Figure::ScreenFirstRows, currentCase, name).values[currentDatabase].push_back(firstRows);
}

void Bench::makeStockParameterDatabase(const QString& path, int lastItem, const QString& extraRows)
{
    Schema::createDatabase(path);
    Schema::Database db = Schema::openDatabase(path);
    Schema::exec(db.get(), QStringLiteral(R"(
        BEGIN;
        INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV)
            VALUES ('PDRA', 'PARAM-SIS      ', 'DOVRA   MATRIZ  ');)") +
                               extraRows + QStringLiteral(R"(
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < )") +
                               QString::number(lastItem) + QStringLiteral(R"()
        INSERT INTO ENGAITCD (AITCD_COD_ITEM, AITCD_DESCRICAO, AITCD_UNID_MEDIDA, AITCD_COMMC_CODE)
            SELECT printf('IT%06d        ', i), printf('COMPONENTE USINADO SERIE %d', i % 977), 'PC ',
                   printf('FAM%03d    ', i % 300) FROM n;
        INSERT INTO ENGAITDT (AITDT_EMPRESA, AITDT_UNIDADE, AITDT_COD_ITEM, AITDT_PROCEDENCIA)
            SELECT '01', 'MATRIZ  ', AITCD_COD_ITEM, 'C' FROM ENGAITCD;
        INSERT INTO ADMAPEST (APEST_EMPRESA, APEST_UNIDADE, APEST_COD_ITEM, APEST_ESTQ_MINIMO, APEST_ESTQ_MAXIMO,
                              APEST_PONTO_RESSUP, APEST_LT_ECONOMICO, APEST_LOTE_MAXIMO, APEST_PED_MULTIPLO,
                              APEST_PRZ_ENTREGA, APEST_PER_PEDIDOS, APEST_PLANEJADOR)
            SELECT '01', 'MATRIZ  ', AITCD_COD_ITEM, 10, 100, 40, 12, 24, 12, '0015', '6', '01' FROM ENGAITCD;
        COMMIT;
        ANALYZE;)"));
}

QString Bench::scratchPath(const QString& name) { return scratch().filePath(name); }

namespace {
Bench::Server& serverSetting()
{
    static Bench::Server s;
    return s;
}

// The databases the run made on the server, dropped at its end.
QStringList& serverDatabases()
{
    static QStringList made;
    return made;
}

QString serverConnect(const QString& database)
{
    const Bench::Server& s = Bench::server();
    // The wait for a lock the demo's connection file sets: the bench meets none.
    return Schema::serverConnectString(s.host, s.port, database, s.user, Schema::serverConnSettings(3000));
}

void administer(const QString& sql)
{
    DbConnection admin;
    admin.open(serverConnect(QStringLiteral("postgres")));
    admin.execute(sql);
}

void dropServerDatabases()
{
    for (const QString& name : serverDatabases()) {
        try {
            administer(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
        } catch (const AppError& e) {
            std::printf("cannot drop %s: %s\n", qPrintable(name), qPrintable(e.description()));
        }
    }
    serverDatabases().clear();
}
}  // namespace

// The same schema and server functions the demo gets, then every row copied and the
// tables vacuumed and analysed (the file's are analysed). With --keep the database
// stays after the run, and the next run's same case takes it as it is instead of
// copying again (for repeated runs of cases that only read).
QString Bench::copyToServer(const QString& path, const QString& extraDdl)
{
    // A database name of letters, digits and "_" needs no quoting ("cteimport-large").
    QString caseName = QString::fromLatin1(currentCase).toLower();
    for (QChar& c : caseName)
        if (!c.isLetterOrNumber())
            c = u'_';
    const QString name = QStringLiteral("qxbench_%1_%2").arg(caseName).arg(serverDatabases().size() + 1);
    serverDatabases() << name;
    if (server().keep) {
        try {
            DbConnection kept;
            kept.open(serverConnect(name));
            kept.read(QStringLiteral("SELECT 1 FROM qxbench_copied"));
            std::printf("  (the server database %s kept from an earlier run)\n", qPrintable(name));
            return serverConnect(name);
        } catch (const AppError&) {
            // Not there, or not whole: copied afresh.
        }
    }
    administer(QStringLiteral("DROP DATABASE IF EXISTS ") + name + QStringLiteral(" WITH (FORCE)"));
    administer(QStringLiteral("CREATE DATABASE ") + name + QStringLiteral(" TEMPLATE template0"));
    DbConnection server;
    server.open(serverConnect(name));
    CreateServerSchema(server);
    if (!extraDdl.isEmpty()) {
        // Beside the program's tables in public, where the copy and the session find
        // them, not in the functions' schema the connect string puts first.
        QString path;
        {
            DbReader shown = server.read(QStringLiteral("SHOW search_path"));
            path = shown.text(0);
        }
        server.execute(QStringLiteral("SET search_path = public, qx, pg_catalog"));
        server.execute(extraDdl);
        server.execute(QStringLiteral("SET search_path = ") + path);
    }
    Schema::Database file = Schema::openDatabase(path);
    const long long rows = CopyRowsToServer(file.get(), server);
    // Vacuumed as well as analysed: the rows just copied are settled, as a database in use
    // has them, before the case reads them. Left to the server, a vacuum of the new rows
    // starts within its minute, in the middle of the case's runs.
    server.execute(QStringLiteral("VACUUM (ANALYZE)"));
    server.execute(QStringLiteral("CREATE TABLE public.qxbench_copied (rows_copied BIGINT)"));
    std::printf("  (%lld rows copied to the server database %s)\n", rows, qPrintable(name));
    return serverConnect(name);
}

const Bench::Server& Bench::server() { return serverSetting(); }
bool Bench::onServer() { return !serverSetting().host.isEmpty(); }

void Bench::openSession(const QString& path)
{
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    SessionDatabase().close();
    ConnectString = onServer() ? Bench::copyToServer(path) : Schema::connectString(path, QStringLiteral(QX_EXT_PATH));
    CompanyCode = QStringLiteral("01");
    UserId = QStringLiteral("BENCH          ");
    SessionDatabase().open(ConnectString);
    MsgBoxSeam::install([](const ShownBox& box) {
        std::printf("  box: %s\n", qPrintable(box.text));
        return DefaultAnswer(box);
    });
}

namespace {
// Whether a PostgreSQL server answers at the run's server setting.
bool serverAnswers()
{
    try {
        DbConnection probe;
        probe.open(serverConnect(QStringLiteral("postgres")));
        return true;
    } catch (const AppError&) {
        return false;
    }
}

// The build's private server (scripts/pgserver.sh), for a run on both databases that
// names no server: started for the run when it is not running, and stopped after.
bool privateServer(const QStringList& arguments)
{
    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QX_BUILD_DIR"), QStringLiteral(QX_BUILD_DIR));
    script.setProcessEnvironment(environment);
    script.setProcessChannelMode(QProcess::ForwardedChannels);
    script.start(QStringLiteral("bash"), QStringList{QStringLiteral(QX_SOURCE_DIR "/scripts/pgserver.sh")} + arguments);
    return script.waitForFinished(-1) && script.exitStatus() == QProcess::NormalExit && script.exitCode() == 0;
}

bool startPrivateServer()
{
    std::printf("starting the build's private PostgreSQL server (scripts/pgserver.sh start --without-demo)\n");
    std::fflush(stdout);
    return privateServer({QStringLiteral("start"), QStringLiteral("--without-demo")});
}

void stopPrivateServer()
{
    if (!privateServer({QStringLiteral("stop")}))
        std::printf("the private server did not stop: scripts/pgserver.sh stop\n");
}

void runCase(const Bench::Case& c)
{
    std::printf("%s", c.name);
    if (runsAsked > 1)
        std::printf(" (run %d of %d)", currentRun + 1, runsAsked);
    std::printf(" on the %s\n", kDatabaseNames[currentDatabase]);
    std::fflush(stdout);
    currentCase = c.name;
    std::string failure;
    try {
        c.run();
    } catch (const AppError& e) {
        failure = e.description().toStdString();
        std::printf("  failed: %s\n", failure.c_str());
    } catch (const std::exception& e) {
        failure = e.what();
        std::printf("  failed: %s\n", e.what());
    }
    CaseRun* entry = nullptr;
    for (CaseRun& r : casesRun())
        if (r.name == c.name)
            entry = &r;
    if (!entry) {
        casesRun().push_back({});
        entry = &casesRun().back();
        entry->name = c.name;
    }
    entry->ran[currentDatabase] = true;
    if (!failure.empty() && entry->failure[currentDatabase].empty())
        entry->failure[currentDatabase] = failure;
    SessionDatabase().close();
    if (Bench::onServer() && !serverSetting().keep)
        dropServerDatabases();
    serverDatabases().clear();
}
}  // namespace

int main(int argc, char** argv)
{
    // As the program does: glibc re-reads the zone file on every local-time
    // conversion unless TZ is set.
    if (qgetenv("TZ").isEmpty())
        qputenv("TZ", ":/etc/localtime");
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The ODBC drivers as the build registers them: the machine's registration may keep
    // the PostgreSQL driver's log on, which would also slow every read measured.
    if (qgetenv("ODBCSYSINI").isEmpty())
        qputenv("ODBCSYSINI", QByteArrayLiteral(QX_ODBCSYSINI));
    HeapReuse::keepFreedMemory();
    QApplication app(argc, argv);
    Workstation::forceFormats();
    Bench::Server& server = serverSetting();
    server.host = qEnvironmentVariable("QX_BENCH_SERVER");
    if (qEnvironmentVariableIsSet("QX_BENCH_PORT"))
        server.port = qEnvironmentVariableIntValue("QX_BENCH_PORT");
    if (qEnvironmentVariableIsSet("QX_BENCH_USER"))
        server.user = qEnvironmentVariable("QX_BENCH_USER");
    bool both = false;
    std::vector<const char*> wantedCases;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (valued && std::strcmp(argv[i], "--server") == 0)
            server.host = QString::fromLocal8Bit(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--port") == 0)
            server.port = std::atoi(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--user") == 0)
            server.user = QString::fromLocal8Bit(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--runs") == 0)
            runsAsked = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--keep") == 0)
            server.keep = true;
        else if (std::strcmp(argv[i], "--both") == 0)
            both = true;
        else if (std::strcmp(argv[i], "--goals") == 0) {
            both = true;
            runsAsked = 3;
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("qxbench [--runs N] [--both | --server HOST [--port N] [--user NAME] [--keep]] [case...]\n"
                        "  --runs N  every case N times; the closing table shows each figure's median\n"
                        "  --both    on the embedded file and on a PostgreSQL server (--server, or the\n"
                        "            build's private server, started for the run when it is not running)\n"
                        "  --goals   the same as --runs 3 --both\n"
                        "cases:");
            for (const Bench::Case& c : Bench::cases())
                std::printf(" %s", c.name);
            std::printf("\n");
            return 0;
        } else
            wantedCases.push_back(argv[i]);
    }
    const QString serverHost = server.host.isEmpty() && both ? QStringLiteral(QX_BUILD_DIR "/pg/run") : server.host;
    bool startedServer = false;
    if (both) {
        server.host = serverHost;
        if (!serverAnswers()) {
            if (!qEnvironmentVariableIsSet("QX_BENCH_SERVER") && serverHost == QStringLiteral(QX_BUILD_DIR "/pg/run"))
                startedServer = startPrivateServer() && serverAnswers();
            if (!startedServer) {
                std::printf("no PostgreSQL server answers at %s: the run is on the embedded file only\n",
                            qPrintable(serverHost));
                both = false;
            }
        }
    }
    std::vector<int> databases;
    if (both)
        databases = {0, 1};
    else
        databases = {serverHost.isEmpty() ? 0 : 1};
    for (int db : databases)
        std::printf("database: %s\n", db == 1 ? qPrintable(QStringLiteral("PostgreSQL server at %1, port %2")
                                                              .arg(serverHost)
                                                              .arg(server.port))
                                              : "embedded file (SQLite)");
    // Other programs running at the same time slow the wall clock of both sides of a
    // ratio, but not always alike: the load is printed with the figures.
    printLoad("start:");
    for (currentRun = 0; currentRun < runsAsked; ++currentRun) {
        for (int db : databases) {
            currentDatabase = db;
            server.host = db == 1 ? serverHost : QString();
            for (const Bench::Case& c : Bench::cases()) {
                bool wanted = wantedCases.empty();
                for (const char* name : wantedCases)
                    wanted = wanted || std::strcmp(name, c.name) == 0;
                if (wanted)
                    runCase(c);
            }
        }
    }
    printLoad("end:  ");
    if (startedServer)
        stopPrivateServer();
    printSummary();
    return 0;
}
