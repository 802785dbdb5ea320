// "&Imprimir" of the history screens on the demo database, as the administrator meets
// it in the main window: each screen queried with the ranges it opens with widened to
// everything, then printed (painted into a PDF file) with the largest result the demo
// gives. Every screen must print its pages without an error box and without ending the
// program; under the sanitizer build this also walks their print path for memory faults.
#include "common/ui/Screen.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/PrintPage.h"
#include "tests/support/DemoMainWindow.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

// The consumption history and the two histories that share its report: their widest
// demo results (thousands of items, hundreds of pages). Printing every statistics screen
// this way takes minutes, beyond a test's time.
const char* const kStatisticsScreens[] = {"mnuGemQXPrc", "mnuGemQXPrd", "mnuGemQXPre"};

using StatisticsPrintDemo = DemoMainWindow;

TEST_F(StatisticsPrintDemo, TheHistoriesPrintTheirLargestDemoResult)
{
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));
    PrintSeam::install([pdf](const PrintDialog&) {
        PrintSeam::Answer a;
        a.pdfFile = pdf;
        return a;
    });
    for (const char* item : kStatisticsScreens) {
        SCOPED_TRACE(item);
        boxes.clear();
        PrintSeam::clearPages();
        QFile::remove(pdf);
        QAction* action = main->menuItem(QString::fromLatin1(item));
        ASSERT_TRUE(action && action->isEnabled());
        action->trigger();
        QTest::qWait(50);
        QPointer<QWidget> screen = main->area()->activeSubWindow()->widget();
        ASSERT_TRUE(screen);
        WidenRanges(screen);
        auto* consultar = screen->findChild<QPushButton*>(QStringLiteral("cmdConsultar"));
        ASSERT_TRUE(consultar);
        consultar->click();
        QTest::qWait(50);
        auto* grid = screen->findChild<FlexGrid*>(QStringLiteral("grdconsulta"));
        const int rows = grid ? grid->rows() : 0;
        auto* imprimir = screen->findChild<QPushButton*>(QStringLiteral("cmdImprimir"));
        ASSERT_TRUE(imprimir);
        EXPECT_TRUE(imprimir->isEnabled()) << "nothing to print after the query; boxes: "
                                           << boxes.texts().join(u'|').toStdString();
        if (imprimir->isEnabled()) {
            imprimir->click();
            QTest::qWait(50);
            EXPECT_TRUE(screen) << "the screen closed while printing";
            EXPECT_GT(PrintSeam::pages().size(), 0) << rows << " rows";
            EXPECT_GT(QFileInfo(pdf).size(), 0);
        }
        for (const ShownBox& b : boxes.shown())
            EXPECT_FALSE(b.text.startsWith(QLatin1String("Error #"))) << b.text.toStdString();
        EXPECT_EQ(ends, 0);
        std::printf("%s: %d grid rows, %d pages\n", item, rows, int(PrintSeam::pages().size()));
        for (QMdiSubWindow* sub : main->area()->subWindowList())
            delete sub;
        QCoreApplication::processEvents();
    }
    PrintSeam::install({});
    PrintSeam::clearPages();
}

}  // namespace
