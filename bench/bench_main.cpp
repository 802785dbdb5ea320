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
