// "&Próximo" on the stock-parameter maintenance screen over 100,000 records: 50 clicks,
// each reading the next item's record (the first row of an ordered statement), with the
// driver building the whole result at execute (StepAPI=0) and stepping it (StepAPI=1).
#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "schema/SchemaBuilder.h"
#include "stockparams/ui/frmGemQXItem.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr int kRecords = 100000;
constexpr int kClicks = 50;

void makeDatabase(const QString& path)
{
    Schema::createDatabase(path);
    Schema::Database db = Schema::openDatabase(path);
    Schema::exec(db.get(), QStringLiteral(R"(
        BEGIN;
        INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV)
            VALUES ('PDRA', 'PARAM-SIS      ', 'DOVRA   MATRIZ  ');
        INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) VALUES ('PLNJ', '01', 'PAULO', 'paulo@x.com');
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < )") +
                                      QString::number(kRecords - 1) + QStringLiteral(R"()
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

}  // namespace

static Bench::Registrar navigation("navigation", [] {
    const QString path = Bench::scratchPath(QStringLiteral("navigation.db"));
    makeDatabase(path);
    Bench::openSession(path);
    const QString demo = ConnectString;
    double first = 0;
    for (const char* step : {"0", "1"}) {
        SessionDatabase().close();
        ConnectString = QString(demo).replace(QRegularExpression(QStringLiteral("StepAPI=\\d")),
                                              QLatin1String("StepAPI=") + QLatin1String(step));
        SessionDatabase().open(ConnectString);
        std::printf(" StepAPI=%s\n", step);
        QString last;
        const double clicks = Bench::time(
            [&] {
                frmGemQXItem screen;
                // From the middle of the records, as a planner who typed an item goes on.
                screen.txtCodigoItem->setText(QStringLiteral("IT050000"));
                for (int i = 0; i < kClicks; ++i)
                    screen.cmdProximo->click();
                last = screen.txtCodigoItem->text().trimmed();
            },
            1);
        if (last != QStringLiteral("IT050050"))
            std::printf("  ended on %s, expected IT050050\n", qPrintable(last));
        Bench::report("50 clicks on \"&Próximo\"", clicks, kClicks, first);
        if (first == 0)
            first = clicks;
    }
    ConnectString = demo;
    SessionDatabase().close();
});
