// Copying one item's stock parameters to 10,000 items of a range, through the session
// on the embedded database: each target its own transaction with its log row. The
// copy alone, the copy screen listing every target, and for scale the server-clock
// read the copy does once instead of once per target.
#include "bench/Bench.h"
#include "common/ServerClock.h"
#include "common/SessionValues.h"
#include "platform/ui/FlexGrid.h"
#include "stockparams/StockParameterCopy.h"
#include "stockparams/ui/frmGemQXItemCop.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr int kTargets = 10000;

}  // namespace

static Bench::Registrar stockcopy("stockcopy", [] {
    const QString path = Bench::scratchPath(QStringLiteral("stockcopy.db"));
    Bench::makeStockParameterDatabase(path, kTargets);
    Bench::openSession(path);
    const QString origin = QStringLiteral("IT000000        ");
    const QString unit = QStringLiteral("MATRIZ  ");

    long long changed = 0;
    const double copy = Bench::time(
        [&] {
            changed = 0;
            CopyRange range{false, QStringLiteral("IT000001"), QStringLiteral("IT999999")};
            CheckCopyRange(range);
            CopyStockParameters(SessionDatabase(), DbDialect, DbDecimalSeparator, CompanyCode, UserId, unit, origin, range, [&](const CopyTarget&) { ++changed; });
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
            GetServerNow(SessionDatabase(), DbDialect);
    });
    Bench::report("server clock read per target", clock, kTargets, copy);
    SessionDatabase().close();
});
