// Every screen of the menu with a box in front of it, as a screen's own query, check or
// error shows one: what reaches the screen behind the box (a screen reader's press of
// its "&Fim", a click of it, its frame's close, a close asked by a timer) does nothing.
// The box answered, the screen is there as it was and "&Fim" then closes it. A screen
// closed under the box would be freed while the box's loop still ran, and the code that
// opened the box would go on in what was left of it.
#include "SignInFixture.h"

#include "app/ActiveConnections.h"
#include "app/ui/ScreenCatalog.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/ui/Screen.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/RealBoxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

namespace {

class ScreenBehindBox : public SignedInAtMainWindow, public ::testing::WithParamInterface<QString> {};

TEST_P(ScreenBehindBox, NothingThatReachesItBehindItsBoxClosesOrFreesIt)
{
    QAction* action = MainWindow()->menuItem(GetParam());
    ASSERT_TRUE(action);
    action->trigger();
    QCoreApplication::processEvents();
    QMdiSubWindow* sub = MainWindow()->area()->activeSubWindow();
    ASSERT_TRUE(sub && sub->widget());
    QPointer<QWidget> screen = sub->widget();
    QPointer<QMdiSubWindow> frame = sub;
    QTest::qWait(50);
    // 4.6 for a user who is no buyer says so and closes as it opens: nothing stays behind.
    if (!screen || !screen->isVisible())
        GTEST_SKIP() << "the screen closed itself as it opened: " << boxes.texts().join(u'|').toStdString();
    // The boxes the screen shows as it opens are answered; the one of this test comes next.
    boxes.clear();
    auto* fim = screen->findChild<QAbstractButton*>(QStringLiteral("cmdFim"));

    bool reached = false;
    RealBoxes real([&](QMessageBox*) {
        if (fim && fim->isEnabled()) {
            PressAccessibly(fim);
            QTest::qWait(300);  // the press's animation ends in the box's loop
            fim->click();
        }
        if (screen)
            screen->close();
        if (frame)
            frame->close();
        QTimer::singleShot(0, screen, &QWidget::close);
        reached = true;
    });
    // The box of the screen's own handler: opened from the screen's timer, in its loop.
    bool answered = false;
    QTimer::singleShot(0, screen, [&] {
        MsgBox(QStringLiteral("Verifique e corrija"), Mb::Exclamation);
        answered = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }, 10000));
    EXPECT_TRUE(reached);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(screen) << "freed under its box";
    ASSERT_TRUE(frame);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(ends, 0);

    // With the box answered, the frame's close closes it.
    frame->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(frame);
    EXPECT_FALSE(action->isChecked());
}

std::vector<QString> menuScreens()
{
    const QStringList items = ScreenCatalogItems();
    return {items.begin(), items.end()};
}

INSTANTIATE_TEST_SUITE_P(Catalog, ScreenBehindBox, ::testing::ValuesIn(menuScreens()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

}  // namespace
