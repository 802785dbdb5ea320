// Copying one item's stock parameters to 10,000 items of a range, through the session
// on the embedded database: each target its own transaction with its log row. The
// copy alone, the copy screen listing every target, and for scale the server-clock
// read the copy does once instead of once per target.
#include "bench/Bench.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"
#include "schema/SchemaBuilder.h"
#include "stockparams/StockParameterCopy.h"
#include "stockparams/ui/frmGemQXItemCop.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr int kTargets = 10000;

void makeDatabase(const QString& path)
{
    Schema::createDatabase(path);
    Schema::Database db = Schema::openDatabase(path);
    Schema::exec(db.get(), QStringLiteral(R"(
        BEGIN;
        INSERT INTO GRLATABS_DADOS (ATABS_TABELA, ATABS_CODIGO_ALFA, ATABS_DESC_ABREV)
            VALUES ('PDRA', 'PARAM-SIS      ', 'DOVRA   MATRIZ  ');
        WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < )") +
                                      QString::number(kTargets) + QStringLiteral(R"()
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

static Bench::Registrar stockcopy("stockcopy", [] {
    const QString path = Bench::scratchPath(QStringLiteral("stockcopy.db"));
    makeDatabase(path);
    Bench::openSession(path);
    const QString origin = QStringLiteral("IT000000        ");
    const QString unit = QStringLiteral("MATRIZ  ");

    long long changed = 0;
    const double copy = Bench::time(
        [&] {
            changed = 0;
            CopyRange range{false, QStringLiteral("IT000001"), QStringLiteral("IT999999")};
            CheckCopyRange(range);
            CopyStockParameters(unit, origin, range, [&](const CopyTarget&) { ++changed; });
        },
        1);
    if (changed != kTargets)
        std::printf("  copied %lld items, expected %d\n", changed, kTargets);
    Bench::report("copy, 10,000 targets", copy, kTargets, 0);

    long long listed = 0;
    const double screen = Bench::time(
        [&] {
            frmGemQXItemCop c;
            c.txtCodigoItem->setText(origin);
            c.txtParamInicial->setText(QStringLiteral("IT000001"));
            c.txtParamFinal->setText(QStringLiteral("IT999999"));
            c.copiar();
            listed = c.grdconsulta->rows() - 2;
        },
        1);
    if (listed != kTargets)
        std::printf("  listed %lld items, expected %d\n", listed, kTargets);
    Bench::report("copy screen, every target listed", screen, kTargets, copy);

    const double clock = Bench::time([] {
        for (int i = 0; i < kTargets; ++i)
            GetServerNow();
    });
    Bench::report("server clock read per target", clock, kTargets, copy);
    SessionDatabase().close();
});
