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
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
// The goal a fill is held to: at most this many times the bare loop's time.
constexpr double kFillGoal = 1.30;

const char* currentCase = "";

struct Ratio {
    std::string caseName;
    std::string screen;
    double wall;
    double cpu;
};
std::vector<Ratio>& ratios()
{
    static std::vector<Ratio> r;
    return r;
}

struct Goal {
    std::string caseName;
    std::string measure;
    double value;
    double goal;
    bool higherIsBetter;
    std::string unit;
    bool holds() const { return higherIsBetter ? value >= goal : value <= goal; }
};
std::vector<Goal>& goals()
{
    static std::vector<Goal> g;
    return g;
}

struct ScreenTime {
    std::string menu;
    std::string title;
    long long rows;
    double total;
    double firstRows;
};
std::vector<ScreenTime>& screenTimes()
{
    static std::vector<ScreenTime> t;
    return t;
}

// The cases run, with the error that ended one early (empty when it ran through).
std::vector<std::pair<std::string, std::string>>& casesRun()
{
    static std::vector<std::pair<std::string, std::string>> c;
    return c;
}

constexpr double kTotalGoal = 1.0;
constexpr double kFirstRowsGoal = 0.3;

// Cuts a UTF-8 text to at most `width` characters and pads it to that width.
std::string column(const std::string& text, int width)
{
    QString t = QString::fromStdString(text).left(width);
    return t.leftJustified(width, u' ').toStdString();
}

// The one table of the run: every case's goals (the fill ratios on the bare loop over
// the same statements, and the goals the case sets itself), then the time to rows of
// every screen of the demo, each with whether it holds.
void printSummary()
{
    if (casesRun().empty())
        return;
    std::printf("\nSummary on the %s: every case, its ratio on its base, the goal and whether it holds\n",
                Bench::onServer() ? "server" : "embedded file");
    std::printf("  %s %s %14s %14s %8s  %s\n", column("case", 20).c_str(), column("measured", 60).c_str(), "value",
                "goal", "CPU", "holds");
    int held = 0, missed = 0;
    for (const auto& [name, failure] : casesRun()) {
        bool any = false;
        for (const Ratio& r : ratios()) {
            if (r.caseName != name)
                continue;
            any = true;
            const bool holds = r.wall <= kFillGoal;
            (holds ? held : missed) += 1;
            std::printf("  %s %s %13.2fx %14s %7.2fx  %s\n", column(name, 20).c_str(),
                        column(r.screen + " / bare loop", 60).c_str(), r.wall,
                        qPrintable(QStringLiteral("<= %1x").arg(kFillGoal, 0, 'f', 2)), r.cpu, holds ? "yes" : "NO");
        }
        for (const Goal& g : goals()) {
            if (g.caseName != name)
                continue;
            any = true;
            (g.holds() ? held : missed) += 1;
            const QString value = QString::number(g.value, 'f', g.value >= 100 ? 0 : 2) + QString::fromStdString(g.unit);
            const QString goal = (g.higherIsBetter ? QStringLiteral(">= ") : QStringLiteral("<= ")) +
                                 QString::number(g.goal, 'f', g.goal >= 100 ? 0 : 2) + QString::fromStdString(g.unit);
            std::printf("  %s %s %14s %14s %8s  %s\n", column(name, 20).c_str(), column(g.measure, 60).c_str(),
                        qPrintable(value), qPrintable(goal), "", g.holds() ? "yes" : "NO");
        }
        if (name == "timetorows" && !screenTimes().empty()) {
            int screensHeld = 0;
            for (const ScreenTime& t : screenTimes())
                screensHeld += t.total <= kTotalGoal && t.firstRows <= kFirstRowsGoal ? 1 : 0;
            const bool holds = screensHeld == int(screenTimes().size());
            (holds ? held : missed) += 1;
            std::printf("  %s %s %14s %14s %8s  %s\n", column(name, 20).c_str(),
                        column("screens within their time to rows (below)", 60).c_str(),
                        qPrintable(QStringLiteral("%1 of %2").arg(screensHeld).arg(screenTimes().size())),
                        qPrintable(QStringLiteral("all")), "", holds ? "yes" : "NO");
            any = true;
        }
        if (!failure.empty())
            std::printf("  %s failed: %s\n", column(name, 20).c_str(), failure.c_str());
        else if (!any)
            std::printf("  %s %s\n", column(name, 20).c_str(), "(no goal measured: figures above)");
    }
    std::printf("  %d held, %d missed\n", held, missed);
    if (screenTimes().empty())
        return;
    std::printf("\nTime to rows on the demo (goal: total <= %.1f s; first rows of more than 1,000 <= %.1f s)\n",
                kTotalGoal, kFirstRowsGoal);
    std::printf("  %s %s %8s %9s %11s  %s\n", column("menu", 16).c_str(), column("screen", 48).c_str(), "rows",
                "total", "first rows", "holds");
    for (const ScreenTime& t : screenTimes()) {
        const bool holds = t.total <= kTotalGoal && t.firstRows <= kFirstRowsGoal;
        std::printf("  %s %s %8lld %8.3fs %11s  %s\n", column(t.menu, 16).c_str(), column(t.title, 48).c_str(), t.rows,
                    t.total, t.firstRows < 0 ? "-" : qPrintable(QStringLiteral("%1s").arg(t.firstRows, 0, 'f', 3)),
                    holds ? "yes" : "NO");
    }
}

void timeOnce(Bench::Best& best, long long& rows, const std::function<long long()>& fn)
{
    best.take([&] { rows = fn(); });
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
    Bench::Best bareBest, fillBest;
    long long bareRows = 0, fillRows = 0;
    for (int i = 0; i < rounds; ++i) {
        timeOnce(bareBest, bareRows, bare);
        timeOnce(fillBest, fillRows, fill);
    }
    std::printf("  %-34s %8.3f s %12.0f rows/s   CPU %8.3f s\n", bareLabel, bareBest.wall, bareRows / bareBest.wall,
                bareBest.cpu);
    std::printf("  %-34s %8.3f s %12.0f rows/s   CPU %8.3f s\n", screen, fillBest.wall, fillRows / fillBest.wall,
                fillBest.cpu);
    const double wall = fillBest.wall / bareBest.wall;
    const double cpu = fillBest.cpu / bareBest.cpu;
    std::printf("  ratio fill / bare: %.2fx wall clock, %.2fx CPU (goal: at most %.2fx)\n", wall, cpu, kFillGoal);
    std::fflush(stdout);
    ratios().push_back({currentCase, screen, wall, cpu});
    return bareBest.wall;
}

void Bench::noteGoal(const char* measure, double value, double goal, bool higherIsBetter, const char* unit)
{
    goals().push_back({currentCase, measure, value, goal, higherIsBetter, unit});
}

void Bench::noteTimeToRows(const char* menu, const QString& title, long long rows, double total, double firstRows)
{
    screenTimes().push_back({menu, title.toStdString(), rows, total, firstRows});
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
// tables analysed, as the file's are. With --keep the database stays after the run, and
// the next run's same case takes it as it is instead of copying again (for repeated
// runs of cases that only read).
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
    server.execute(QStringLiteral("ANALYZE"));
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
    std::vector<const char*> wantedCases;
    for (int i = 1; i < argc; ++i) {
        const bool valued = i + 1 < argc;
        if (valued && std::strcmp(argv[i], "--server") == 0)
            server.host = QString::fromLocal8Bit(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--port") == 0)
            server.port = std::atoi(argv[++i]);
        else if (valued && std::strcmp(argv[i], "--user") == 0)
            server.user = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--keep") == 0)
            server.keep = true;
        else
            wantedCases.push_back(argv[i]);
    }
    std::printf("database: %s\n", Bench::onServer() ? qPrintable(QStringLiteral("PostgreSQL server at %1, port %2")
                                                                     .arg(server.host)
                                                                     .arg(server.port))
                                                    : "embedded file (SQLite)");
    // Other programs running at the same time slow the wall clock of both sides of a
    // ratio, but not always alike: the load is printed with the figures.
    printLoad("start:");
    for (const Bench::Case& c : Bench::cases()) {
        bool wanted = wantedCases.empty();
        for (const char* name : wantedCases)
            wanted = wanted || std::strcmp(name, c.name) == 0;
        if (!wanted)
            continue;
        std::printf("%s\n", c.name);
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
        casesRun().emplace_back(c.name, failure);
        SessionDatabase().close();
        if (Bench::onServer() && !server.keep)
            dropServerDatabases();
        serverDatabases().clear();
    }
    printLoad("end:  ");
    printSummary();
    return 0;
}
