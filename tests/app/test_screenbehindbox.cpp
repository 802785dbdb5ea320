// Every screen of the menu with a box in front of it, as a screen's own query, check or
// error shows one: what reaches the screen behind the box (a screen reader's press of
// its "&Fim", a click of it, its frame's close, a close asked by a timer) does nothing.
// The box answered, the screen is there as it was and "&Fim" then closes it. A screen
// closed under the box would be freed while the box's loop still ran, and the code that
// opened the box would go on in what was left of it. And every item of the main
// window's menu, chosen behind a box (a screen reader reaches the menu there): nothing
// opens, closes or starts, and the user stays signed in on an open database.
#include "SignInFixture.h"

#include "app/ActiveConnections.h"
#include "app/ui/ScreenCatalog.h"
#include "app/ui/Startup.h"
#include "app/ui/mdiMain.h"
#include "common/ui/Screen.h"
#include "platform/Shell.h"
#include "platform/ui/MsgBox.h"
#include "tests/support/RealBoxes.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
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

class MainMenuBehindBox : public SignedInAtMainWindow {
protected:
    void SetUp() override
    {
        SignedInAtMainWindow::SetUp();
        Shell::install([this](const QString& program, const QStringList&) {
            started << program;
            return true;
        });
        // "Ajuda" has a help file to open.
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("HELP")));
        QFile help(folder.filePath(QStringLiteral("HELP/ERPQX.TXT")));
        ASSERT_TRUE(help.open(QIODevice::WriteOnly));
        help.close();
    }
    void TearDown() override
    {
        Shell::install({});
        SignedInAtMainWindow::TearDown();
    }

    // Every item of the menu that runs something, submenus walked.
    QList<QAction*> menuItems() const
    {
        QList<QAction*> items;
        QList<QAction*> pending = MainWindow()->menuBar()->actions();
        while (!pending.isEmpty()) {
            QAction* a = pending.takeFirst();
            if (a->isSeparator())
                continue;
            if (auto* menu = a->menu<QMenu*>())
                pending << menu->actions();
            else
                items << a;
        }
        return items;
    }

    // What a chosen item could change.
    struct Look {
        QList<QWidget*> windows;
        QList<QWidget*> screens;
        QList<QRect> frames;
        QWidget* active = nullptr;
        QStringList ticked;
        bool operator==(const Look&) const = default;
    };
    Look look() const
    {
        Look l;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                l.windows << w;
        for (QMdiSubWindow* sub : MainWindow()->area()->subWindowList()) {
            l.screens << sub->widget();
            l.frames << sub->geometry();
        }
        QMdiSubWindow* active = MainWindow()->area()->activeSubWindow();
        l.active = active ? active->widget() : nullptr;
        for (QAction* a : menuItems())
            if (a->isChecked())
                l.ticked << a->objectName();
        return l;
    }

    QStringList started;
};

TEST_F(MainMenuBehindBox, NoItemOfTheMenuActsBehindABox)
{
    // Two screens open, one over the other, for the window list and "Cascata".
    QStringList opened;
    for (const QString& item : ScreenCatalogItems()) {
        if (opened.size() == 2)
            break;
        QAction* action = MainWindow()->menuItem(item);
        if (!action || !action->isEnabled())
            continue;
        action->trigger();
        QTest::qWait(50);
        if (MainWindow()->area()->subWindowList().size() > opened.size())
            opened << item;
    }
    ASSERT_EQ(opened.size(), 2) << boxes.texts().join(u'|').toStdString();
    boxes.clear();
    QMenu* windowMenu = MainWindow()->findChild<QMenu*>(QStringLiteral("mnuJan"));
    ASSERT_TRUE(windowMenu);
    emit windowMenu->aboutToShow();
    const QString user = UserId;

    // Every item chosen in turn with the box up. A window an item opens in a loop of
    // its own is noted and closed.
    const auto chooseEveryItem = [&](QWidget* box) {
        ASSERT_EQ(QApplication::activeModalWidget(), box);
        QStringList modal;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (w && w != box) {
                modal << w->objectName();
                w->close();
            }
        });
        closer.start();
        for (QAction* item : menuItems()) {
            SCOPED_TRACE(item->objectName().toStdString() + " " + item->text().toStdString());
            if (!item->isEnabled())
                continue;
            const Look before = look();
            item->trigger();
            QTest::qWait(20);
            EXPECT_TRUE(look() == before) << "a window opened, closed, moved or was chosen";
            EXPECT_EQ(modal, QStringList());
            EXPECT_EQ(started, QStringList());
            EXPECT_EQ(UserId, user);
            EXPECT_TRUE(MainWindow() && MainWindow()->isVisible() && !MainWindow()->isClosing());
            EXPECT_TRUE(SessionDatabase().isOpen());
            EXPECT_EQ(ends, 0);
            modal.clear();
            started.clear();
        }
    };

    {
        SCOPED_TRACE("a modal dialog");
        QDialog dialog(MainWindow());
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        QCoreApplication::processEvents();
        chooseEveryItem(&dialog);
    }
    EXPECT_EQ(boxes.texts(), QStringList());
    {
        SCOPED_TRACE("a screen's message box, in its own loop");
        RealBoxes real([&](QMessageBox* box) { chooseEveryItem(box); });
        MsgBox(QStringLiteral("Solicitação concluída."), Mb::Information);
        EXPECT_EQ(real.texts(), QStringList{QStringLiteral("Solicitação concluída.")});
    }

    // With no box up the items act again: "Cascata" moves the second window.
    const QList<QMdiSubWindow*> frames = MainWindow()->area()->subWindowList();
    const QRect second = frames.value(1)->geometry();
    MainWindow()->menuItem(QStringLiteral("mnuJanCas"))->trigger();
    EXPECT_NE(frames.value(1)->geometry(), second);
}

std::vector<QString> menuScreens()
{
    const QStringList items = ScreenCatalogItems();
    return {items.begin(), items.end()};
}

INSTANTIATE_TEST_SUITE_P(Catalog, ScreenBehindBox, ::testing::ValuesIn(menuScreens()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

}  // namespace
