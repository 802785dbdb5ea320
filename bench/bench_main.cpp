#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "platform/ui/MsgBox.h"
#include "platform/Workstation.h"
#include "schema/SchemaBuilder.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

std::vector<Bench::Case>& Bench::cases()
{
    static std::vector<Case> c;
    return c;
}

double Bench::time(const std::function<void()>& fn, int repeats)
{
    double best = 1e100;
    for (int i = 0; i < repeats; ++i) {
        auto t0 = std::chrono::steady_clock::now();
        fn();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        best = std::min(best, s);
    }
    return best;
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

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Timing {
    double wall = 1e100;
    double cpu = 1e100;
};

void timeOnce(Timing& best, long long& rows, const std::function<long long()>& fn)
{
    const double cpu0 = cpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    rows = fn();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    best.wall = std::min(best.wall, wall);
    best.cpu = std::min(best.cpu, cpuSeconds() - cpu0);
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
    Timing bareBest, fillBest;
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

void Bench::openSession(const QString& path)
{
    DbDialect = QStringLiteral("ORACLE");
    DbDecimalSeparator = QStringLiteral(".");
    ConnectString = Schema::connectString(path, QStringLiteral(QX_EXT_PATH));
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
    QApplication app(argc, argv);
    Workstation::forceFormats();
    // Other programs running at the same time slow the wall clock of both sides of a
    // ratio, but not always alike: the load is printed with the figures.
    printLoad("start:");
    for (const Bench::Case& c : Bench::cases()) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], c.name) == 0;
        if (!wanted)
            continue;
        std::printf("%s\n", c.name);
        currentCase = c.name;
        c.run();
    }
    printLoad("end:  ");
    if (!ratios().empty()) {
        std::printf("\nfill / bare ODBC loop over the same statements (goal: at most %.2fx)\n", kFillGoal);
        std::printf("  %-14s %-36s %10s %8s\n", "case", "screen", "wall clock", "CPU");
        for (const Ratio& r : ratios())
            std::printf("  %-14s %-36s %9.2fx %7.2fx%s\n", r.caseName.c_str(), r.screen.c_str(), r.wall, r.cpu,
                        r.wall <= kFillGoal ? "" : "   over the goal");
    }
    return 0;
}
