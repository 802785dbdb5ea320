// Time to rows on the demo: every query screen of the menu opened as the menu opens it,
// on the demo database (build/demo/qxdemo.db, or QX_BENCH_DEMO), signed in as ANA of
// company 01, the filters below typed and "&Consultar" pressed. Per screen:
//   statement  the bare ODBC loop over the slowest statement the press sent ("-" when it
//              sent more than 16, one per row);
//   all reads  the bare ODBC loop over all the reads it sent, in order;
//   fill       total minus the bare reads: what the screen adds to its statements (the
//              bare loop binds every text column as wide characters of up to 255, so on
//              a result of many wide rows it can be slower than the screen's own read,
//              and the fill comes out negative);
//   total      from the press to the last row painted (the event loop run dry);
//   first rows from the press to the first paint of the grid with rows in it, for a
//              result of more than kLongResult rows;
//   1st press  the total of the first press alone: a screen that reads through a
//              connection of its own opens it then, and the server plans its first
//              statements on it afresh, so that press is the slowest;
//   1st read   the first run of the bare loop over all its reads, on a connection just
//              opened: what any first read on a new connection pays (the file's pages
//              into the connection's own cache, the server's first planning on a new
//              backend), to set beside the first press.
// Each figure but the last two is the median of three presses. The goal: every total within 1 s, the
// first rows of a long result within 0.3 s.
//
// QX_BENCH_SCREENS=menu,... runs only the screens of those menu items.
//
// The filters typed (what a new user gives on the demo; blank = the screen's defaults):
//   menu             screen                                         filters
//   mnuTabQXConPer   Consulta Permissões a Funções                  blank
//   mnuConTabCon     Consulta conexões ativas                       blank
//   mnuGemQXAnP      Analise de Parâmetros de Estoque               base date today
//   mnuGemQXCob      Cobertura de Estoque                           blank
//   mnuGemQXAnv      Estoque Virtual por Família de Materiais       limit today + 90 days
//   mnuGemQXAvv      Estoque Virtual por Família de Vendas          blank
//   mnuGemQXEeg      Estoque Virtual Global                         limit today + 90 days
//   mnuGemQXEstRec   Recebimentos                                   blank
//   mnuGemQXEstTtp   Transações por Tipo de Movimento               blank
//   mnuGemQXEstTtl   Transações por uso da Localização              blank
//   mnuGemQXEstEst   ABC Movimentação de Materiais                  blank
//   mnuGemQXPrc      Histórico de consumo                           blank (this month)
//   mnuGemQXResLlc   Tempo de "vida" na Localização                 blank
//   mnuGemQXPrd      Histórico de devolução                         blank (this month)
//   mnuGemQXPre      Histórico de entradas                          blank (this month)
//   mnuGemQXMep      Movimentação de Estoque por Produto            blank
//   mnuGemQXDRc      Desembolso - Requisição de Compras             currency R$
//   mnuGemQXDOc      Desembolso - Ordens de Compra                  today to today + 365 days, R$
//   mnuGemQXMsa      Material sem Aplicação                         blank
//   mnuGemQXObs      Material com Obsolescência                     blank
//   mnuWmsQXLcp      Ocupação por Localização                       blank
//   mnuCeiQXEst      Estatísticas de Compras                        the last twelve months
//   mnuCeiQXEtt      Resumo de Ordens de Compra                     blank
//   mnuCeiQXEfp      Compras por Fornecedor                         the last twelve months, R$
//   mnuCeiQXPFr      Performance do Fornecedor                      blank
//   mnuCeiQXOca      Atraso em Ordens de Compra                     blank
//   mnuCeiQXLoc      Solicitações de alteração de OC                blank
//   mnuCeiQXBxs      Encerra solicitações de alteração de OC        blank
//   mnuCeiQXRCs      Requisições de Compras                         blank
//   mnuCeiQXApd      Aprovação em RC/OC                             blank
//   mnuCeiQXNdf      Despesas de Frete de NRM por CT-e              blank
//   mnuCeiQXNdft     Despesas de Frete por Transportadora           carrier 76543210 (CNPJ base)
//   mnuCeiQXNdfC     Despesas de Frete de CT-e por NRM              blank
#include "app/ui/ScreenCatalog.h"
#include "common/ui/Screen.h"
#include "bench/BareOdbc.h"
#include "bench/Bench.h"
#include "bench/Scratch.h"
#include "common/MenuTree.h"
#include "common/SessionValues.h"
#include "platform/DbSession.h"
#include "freight/ui/frmCeiQXNdft.h"
#include "inventory/ui/DisbursementScreen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MaskEdBox.h"
#include "purchasestats/ui/MonthPeriodFields.h"
#include "purchasestats/ui/frmCeiQXEst.h"
#include "purchasestats/ui/frmCeiQxEfp.h"
#include "stockparams/ui/frmGemQXAnP.h"
#include "virtualstock/ui/frmGemQXAnv.h"
#include "virtualstock/ui/frmGemQXEeg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int kLongResult = 1000;

struct ScreenRun {
    const char* menu;
    // Filters typed before the press; none for the screen's defaults.
    std::function<void(QWidget*)> type;
};

// Types `text` into the box as keys (what a mask or a check on each key does runs), then
// Enter, as a user leaves a box.
void type(QLineEdit* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    for (const QChar c : text) {
        const int key = c.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent enterUp(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(box, &enter);
    QApplication::sendEvent(box, &enterUp);
    QCoreApplication::processEvents();
}

QString day(int fromToday) { return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("ddMMyyyy")); }
QString month(int fromThisMonth)
{
    return QDate::currentDate().addMonths(fromThisMonth).toString(QStringLiteral("MMyyyy"));
}

template <class S>
std::function<void(QWidget*)> typing(std::function<void(S*)> fn)
{
    return [fn](QWidget* w) { fn(dynamic_cast<S*>(w)); };
}

std::vector<ScreenRun> screens()
{
    const auto threeMonths = [](auto* s) { type(s->txtEntregaFinal, day(90)); };
    const auto lastYear = [](auto* s) {
        type(s->period->txtEntregaInicial, month(-11));
        type(s->period->txtEntregaFinal, month(0));
    };
    return {
        {"mnuTabQXConPer", {}},
        {"mnuConTabCon", {}},
        {"mnuGemQXAnP", typing<frmGemQXAnP>([](frmGemQXAnP* s) { type(s->txtEntregaFinal, day(0)); })},
        {"mnuGemQXCob", {}},
        {"mnuGemQXAnv", typing<frmGemQXAnv>(threeMonths)},
        {"mnuGemQXAvv", {}},
        {"mnuGemQXEeg", typing<frmGemQXEeg>(threeMonths)},
        {"mnuGemQXEstRec", {}},
        {"mnuGemQXEstTtp", {}},
        {"mnuGemQXEstTtl", {}},
        {"mnuGemQXEstEst", {}},
        {"mnuGemQXPrc", {}},
        {"mnuGemQXResLlc", {}},
        {"mnuGemQXPrd", {}},
        {"mnuGemQXPre", {}},
        {"mnuGemQXMep", {}},
        {"mnuGemQXDRc", typing<DisbursementScreen>([](DisbursementScreen* s) { type(s->txtMoeda, QStringLiteral("R$")); })},
        {"mnuGemQXDOc", typing<DisbursementScreen>([](DisbursementScreen* s) {
             type(s->txtInicial, day(0));
             type(s->txtFinal, day(365));
             type(s->txtMoeda, QStringLiteral("R$"));
         })},
        {"mnuGemQXMsa", {}},
        {"mnuGemQXObs", {}},
        {"mnuWmsQXLcp", {}},
        {"mnuCeiQXEst", typing<frmCeiQXEst>(lastYear)},
        {"mnuCeiQXEtt", {}},
        {"mnuCeiQXEfp", typing<frmCeiQxEfp>([lastYear](frmCeiQxEfp* s) {
             lastYear(s);
             type(s->txtMoeda, QStringLiteral("R$"));
         })},
        {"mnuCeiQXPFr", {}},
        {"mnuCeiQXOca", {}},
        {"mnuCeiQXLoc", {}},
        {"mnuCeiQXBxs", {}},
        {"mnuCeiQXRCs", {}},
        {"mnuCeiQXApd", {}},
        {"mnuCeiQXNdf", {}},
        {"mnuCeiQXNdft", typing<frmCeiQXNdft>([](frmCeiQXNdft* s) { type(s->txtCodigoEmpresa, QStringLiteral("76543210")); })},
        {"mnuCeiQXNdfC", {}},
    };
}

QString demoPath()
{
    const QString set = qEnvironmentVariable("QX_BENCH_DEMO");
    if (!set.isEmpty())
        return set;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../demo/qxdemo.db"));
}

QPushButton* queryButton(QWidget* screen)
{
    for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        QString text = b->text();
        text.remove(u'&');
        if (text.startsWith(QLatin1String("Consultar")) && b->isEnabled())
            return b;
    }
    return nullptr;
}

// The first paint of a grid holding rows after the press, and the last paint of any.
class PaintWatch : public QObject {
public:
    QElapsedTimer clock;
    qint64 firstRows = -1;
    qint64 lastPaint = -1;
    std::vector<FlexGrid*> grids;

    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && clock.isValid()) {
            lastPaint = clock.nsecsElapsed();
            for (FlexGrid* g : grids)
                if (g->viewport() == watched && firstRows < 0 && g->rows() > g->fixedRows())
                    firstRows = lastPaint;
        }
        return false;
    }
};

bool isRead(const QString& sql)
{
    const QString head = sql.trimmed().left(6).toUpper();
    return head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("WITH"));
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Figures {
    QString title;
    long long rows = 0;
    int statements = 0;
    double statement = -1, reads = -1, fill = -1, total = -1, firstRows = -1, firstPress = -1, firstRead = -1;
};

Figures measure(const ScreenRun& run)
{
    Figures f;
    std::unique_ptr<Screen> screen(FindScreenFactory(QString::fromLatin1(run.menu))());
    screen->resize(1280, 1024);
    screen->show();
    QCoreApplication::processEvents();
    f.title = screen->windowTitle().section(QStringLiteral(" - "), 0, 0);
    if (run.type)
        run.type(screen.get());
    QPushButton* press = queryButton(screen.get());
    if (!press) {
        f.title += QStringLiteral(" (no query button)");
        return f;
    }
    PaintWatch watch;
    for (FlexGrid* g : screen->findChildren<FlexGrid*>())
        watch.grids.push_back(g);
    for (FlexGrid* g : watch.grids)
        g->viewport()->installEventFilter(&watch);
    std::vector<double> totals, firsts;
    QStringList sent;
    for (int i = 0; i < 3; ++i) {
        sent.clear();
        StatementSeam::install([&](const QString& sql) { sent << sql; });
        watch.firstRows = -1;
        watch.clock.start();
        press->click();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const qint64 end = watch.clock.nsecsElapsed();
        StatementSeam::install({});
        totals.push_back(end * 1e-9);
        firsts.push_back((watch.firstRows < 0 ? end : watch.firstRows) * 1e-9);
    }
    for (FlexGrid* g : watch.grids)
        f.rows = std::max<long long>(f.rows, g->rows() - g->fixedRows());
    f.total = median(totals);
    f.firstPress = totals.front();
    f.firstRows = median(firsts);
    QStringList reads;
    for (const QString& sql : sent)
        if (isRead(sql))
            reads << sql;
    f.statements = int(reads.size());
    // The bare loop reads on one connection of its own, kept for all its runs as the
    // session keeps its own, and opened before the first is timed. Every read once more,
    // in order; and each alone, unless the press sent so many (one per row) that the
    // runs alone would take longer than they tell.
    Bench::KeptBareConnections keep;
    Bench::BareOdbcRead(ConnectString, {});
    constexpr qsizetype kTimedAlone = 16;
    std::vector<double> perStatement(reads.size() <= kTimedAlone ? reads.size() : 0, 1e100);
    std::vector<double> all;
    for (int i = 0; i < 3; ++i) {
        Bench::Best read;
        all.push_back(read.take([&] { Bench::BareOdbcRead(ConnectString, reads); }));
        for (size_t k = 0; k < perStatement.size(); ++k) {
            const double alone = read.take([&] { Bench::BareOdbcRead(ConnectString, {reads[qsizetype(k)]}); });
            perStatement[k] = std::min(perStatement[k], alone);
        }
    }
    f.firstRead = all.front();
    f.reads = median(all);
    // QX_BENCH_DUMP=folder writes each screen's slowest read there, to read its plan.
    const QString dump = qEnvironmentVariable("QX_BENCH_DUMP");
    if (!dump.isEmpty() && !perStatement.empty()) {
        const auto slowest = std::max_element(perStatement.begin(), perStatement.end()) - perStatement.begin();
        QFile out(QDir(dump).filePath(QString::fromLatin1(run.menu) + QStringLiteral(".sql")));
        if (out.open(QIODevice::WriteOnly))
            out.write(reads[slowest].toUtf8());
    }
    // QX_BENCH_GRIDS=folder writes every grid's cells after the last press there (one
    // line a row, cells between tabs, grids in the order the screen holds them), to
    // compare a screen's whole result before and after a change.
    const QString grids = qEnvironmentVariable("QX_BENCH_GRIDS");
    if (!grids.isEmpty()) {
        QFile out(QDir(grids).filePath(QString::fromLatin1(run.menu) + QStringLiteral(".grid")));
        if (out.open(QIODevice::WriteOnly)) {
            for (FlexGrid* g : watch.grids) {
                out.write("== " + g->objectName().toUtf8() + '\n');
                for (int r = 0; r < g->rows(); ++r) {
                    QStringList cells;
                    for (int c = 0; c < g->cols(); ++c)
                        cells << g->textMatrix(r, c);
                    out.write(cells.join(u'\t').toUtf8() + '\n');
                }
            }
        }
    }
    f.statement = perStatement.empty() ? (reads.isEmpty() ? 0 : -1)
                                       : *std::max_element(perStatement.begin(), perStatement.end());
    f.fill = f.total - f.reads;
    return f;
}

void run()
{
    const QString path = demoPath();
    if (!QFileInfo::exists(path)) {
        std::printf("  no demo database at %s: make it as scripts/setup.sh does\n", qPrintable(path));
        return;
    }
    Bench::openSession(path);
    UserId = QStringLiteral("ANA            ");
    std::printf("  %-16s %-44s %8s %5s %9s %9s %9s %9s %11s %9s %9s\n", "menu", "screen", "rows", "stmts",
                "statement", "all reads", "fill", "total", "first rows", "1st press", "1st read");
    // QX_BENCH_SCREENS=menu,menu,... runs only those screens.
    const QStringList only = qEnvironmentVariable("QX_BENCH_SCREENS").split(u',', Qt::SkipEmptyParts);
    for (const ScreenRun& s : screens()) {
        if (!only.isEmpty() && !only.contains(QString::fromLatin1(s.menu)))
            continue;
        Figures f;
        try {
            f = measure(s);
        } catch (const AppError& e) {
            std::printf("  %-16s failed: %s\n", s.menu, qPrintable(e.description()));
            continue;
        }
        const bool longResult = f.rows > kLongResult;
        const bool holds = f.total <= 1.0 && (!longResult || f.firstRows <= 0.3);
        std::printf("  %-16s %-44s %8lld %5d %9s %8.3fs %8.3fs %8.3fs %10s %8.3fs %8.3fs%s\n", s.menu,
                    qPrintable(f.title.left(44)), f.rows, f.statements,
                    f.statement < 0 ? "-" : qPrintable(QStringLiteral("%1s").arg(f.statement, 0, 'f', 3)), f.reads,
                    f.fill, f.total,
                    longResult ? qPrintable(QStringLiteral("%1s").arg(f.firstRows, 0, 'f', 3)) : "-", f.firstPress,
                    f.firstRead, holds ? "" : "   over the goal");
        std::fflush(stdout);
        Bench::noteTimeToRows(s.menu, f.title, f.rows, f.total, longResult ? f.firstRows : -1);
    }
}

Bench::Registrar reg("timetorows", run);

}  // namespace
