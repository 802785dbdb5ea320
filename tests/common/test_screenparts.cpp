// The screen parts on real widgets, offscreen: the hint of a button lands in the hint
// line of its own screen when several screens share the main window.
#include "common/ui/ScreenParts.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

struct HintedScreen {
    QWidget* screen = new QWidget;
    QLabel* line = HintLine(screen);
    QPushButton* end = CommandButton(screen, u"cmdFim", QStringLiteral("&Fim"), kEndHint);
    QPushButton* plain = CommandButton(screen, u"cmdLog", QStringLiteral("Log de &Operações"));

    HintedScreen()
    {
        auto* layout = new QVBoxLayout(screen);
        layout->addWidget(end);
        layout->addWidget(plain);
        layout->addWidget(line);
    }
};

TEST(ScreenParts, AButtonsHintShowsInItsOwnScreenAmongOthers)
{
    QMainWindow main;
    auto* area = new QMdiArea(&main);
    main.setCentralWidget(area);
    HintedScreen first, second;
    area->addSubWindow(first.screen)->show();
    area->addSubWindow(second.screen)->show();
    main.show();
    main.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));

    second.end->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(second.line->text(), kEndHint);
    EXPECT_EQ(first.line->text(), QString());

    // A button without a hint leaves the line as its neighbour's focus-out left it.
    second.plain->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(second.line->text(), QString());
    first.end->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(first.line->text(), kEndHint);
    EXPECT_EQ(second.line->text(), QString());
}

}  // namespace
