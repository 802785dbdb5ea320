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
#include <cstring>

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
QTemporaryDir& scratch()
{
    static QTemporaryDir d;
    return d;
}
}  // namespace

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
    for (const Bench::Case& c : Bench::cases()) {
        bool wanted = argc < 2;
        for (int i = 1; i < argc; ++i)
            wanted = wanted || std::strcmp(argv[i], c.name) == 0;
        if (!wanted)
            continue;
        std::printf("%s\n", c.name);
        c.run();
    }
    return 0;
}
