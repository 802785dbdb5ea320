// "&Próximo" on the stock-parameter maintenance screen over 100,000 records: 50 clicks,
// each reading the next item's record (the first row of an ordered statement), with the
// driver building the whole result at execute (StepAPI=0) and stepping it (StepAPI=1).
#include "bench/Bench.h"
#include "common/SessionValues.h"
#include "stockparams/ui/frmGemQXItem.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr int kRecords = 100000;
constexpr int kClicks = 50;

}  // namespace

static Bench::Registrar navigation("navigation", [] {
    const QString path = Bench::scratchPath(QStringLiteral("navigation.db"));
    Bench::makeStockParameterDatabase(
        path, kRecords - 1,
        QStringLiteral("INSERT INTO VIEWDETMATR (TIPO, CODIGO, NOMEABREV, EMAIL) "
                       "VALUES ('PLNJ', '01', 'PAULO', 'paulo@x.com');"));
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
