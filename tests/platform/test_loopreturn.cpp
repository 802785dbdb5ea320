// Work asked for by a handler that must not run under it (the end of the program, which
// destroys the screens) waits until the message loop that ran the handler has it back:
// not inside the handler, not in a processEvents it calls (from however deep a nested
// event it asked), not in a loop it opens later, a modal box's; and once it is back, at
// once. Before any loop runs it runs on the spot. Meanwhile the windows that stood when
// the program was told to end take no input of the user's, and a window shown later
// (the box) takes its own.
#include "platform/ui/BlockedInput.h"
#include "platform/ui/HeldInput.h"
#include "platform/ui/LoopReturn.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Runs `handler` as an event of a message loop of its own (the program's top-level
// loop), and the loop until the asked work has run, or for at most two seconds.
void RunAsHandlerOfTheLoop(const std::function<void(QEventLoop&)>& handler)
{
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] { handler(loop); });
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    loop.exec();
}

// A nested loop, as a modal box runs one, that ends after a few rounds of events.
void NestedLoop()
{
    QEventLoop nested;
    QTimer::singleShot(50, &nested, &QEventLoop::quit);
    nested.exec();
}

// A widget that asks for the work from inside an event of its own, sent from the
// handler: deeper than the handler, as a screen asks from a focus change it caused.
class AsksInsideAnEvent : public QObject {
public:
    std::function<void()> ask;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) {
            ask();
            return true;
        }
        return QObject::event(e);
    }
};

TEST(LoopReturn, TheWorkRunsOnceTheLoopHasItBackNeverUnderTheHandlerThatAsked)
{
    const struct {
        const char* name;
        // What the handler does after asking.
        std::function<void()> after;
        bool askDeeper;  // asked from an event the handler sends, not the handler itself
    } cases[] = {
        {"nothing", [] {}, false},
        {"events processed by hand", [] { QCoreApplication::processEvents(); }, false},
        {"a nested loop, as a modal box runs", [] { NestedLoop(); }, false},
        {"asked deeper, then events processed by hand", [] { QCoreApplication::processEvents(); }, true},
        {"asked deeper, then a nested loop", [] { NestedLoop(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QObject context;
        bool handlerOver = false;
        bool ran = false;
        bool ranUnderTheHandler = false;
        int levelAtRun = -1;
        RunAsHandlerOfTheLoop([&](QEventLoop& loop) {
            const auto work = [&] {
                ran = true;
                ranUnderTheHandler = !handlerOver;
                levelAtRun = QThread::currentThread()->loopLevel();
                loop.quit();
            };
            if (c.askDeeper) {
                AsksInsideAnEvent asker;
                asker.ask = [&] { WhenLoopIsBack(&context, work); };
                QEvent e(QEvent::User);
                QCoreApplication::sendEvent(&asker, &e);
            } else {
                WhenLoopIsBack(&context, work);
            }
            c.after();
            EXPECT_FALSE(ran);
            handlerOver = true;
        });
        EXPECT_TRUE(ran);
        EXPECT_FALSE(ranUnderTheHandler);
        EXPECT_EQ(levelAtRun, 1);
    }
}

TEST(LoopReturn, BeforeAnyLoopRunsTheWorkRunsAtOnceAndAGoneContextRunsNothing)
{
    QObject context;
    bool ran = false;
    WhenLoopIsBack(&context, [&] { ran = true; });
    EXPECT_TRUE(ran);

    ran = false;
    RunAsHandlerOfTheLoop([&](QEventLoop& loop) {
        auto* gone = new QObject;
        WhenLoopIsBack(gone, [&] { ran = true; });
        delete gone;
        QTimer::singleShot(100, &loop, &QEventLoop::quit);
    });
    EXPECT_FALSE(ran);
}

TEST(HeldInput, TheWindowsStandingTakeNoInputAndAWindowShownLaterTakesItsOwn)
{
    QWidget screen;
    auto* box = new QLineEdit(&screen);
    auto* button = new QPushButton(QStringLiteral("&Incluir"), &screen);
    auto* shortcut = new QAction(&screen);
    shortcut->setShortcut(QKeySequence(QStringLiteral("Ctrl+G")));
    shortcut->setShortcutContext(Qt::WindowShortcut);
    screen.addAction(shortcut);
    auto* layout = new QVBoxLayout(&screen);
    layout->addWidget(box);
    layout->addWidget(button);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    int clicked = 0;
    int shortcuts = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicked; });
    QObject::connect(shortcut, &QAction::triggered, [&] { ++shortcuts; });
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("12"));
    ASSERT_EQ(box->text(), QStringLiteral("12"));

    HoldInputOfStandingWindows();
    const auto release = qScopeGuard([] { HeldInputSeam::release(); });
    QTest::keyClicks(box, QStringLiteral("34"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClick(&screen, Qt::Key_G, Qt::ControlModifier);
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("12"));
    EXPECT_EQ(clicked, 0);
    EXPECT_EQ(shortcuts, 0);
    EXPECT_TRUE(TakesNoInput(box));
    EXPECT_TRUE(TakesNoInput(button));

    // A box the handler shows afterwards takes its keys and clicks.
    QDialog later;
    auto* answer = new QLineEdit(&later);
    auto* ok = new QPushButton(QStringLiteral("OK"), &later);
    auto* laterLayout = new QVBoxLayout(&later);
    laterLayout->addWidget(answer);
    laterLayout->addWidget(ok);
    later.show();
    later.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&later));
    int okClicked = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicked; });
    answer->setFocus();
    QTest::keyClicks(answer, QStringLiteral("sim"));
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(answer->text(), QStringLiteral("sim"));
    EXPECT_EQ(okClicked, 1);
    EXPECT_FALSE(TakesNoInput(answer));
    EXPECT_TRUE(TakesNoInput(box));
    // The program's own close (the end's) goes through.
    EXPECT_TRUE(screen.close());
}

// A list that pops up over a window standing when the program was told to end (a
// handler's completion of a box there, shown after the hold) is the window of its box:
// the keys the window system gives it are dropped, as the box's are; the completion list
// of a box shown later takes its keys and chooses.
TEST(HeldInput, APopupIsHeldOrFreeWithTheWindowOfWhatOpenedIt)
{
    const QStringList folders{QStringLiteral("recebimentos"), QStringLiteral("relatorios")};
    QWidget screen;
    auto* box = new QLineEdit(&screen);
    auto* completer = new QCompleter(folders, box);
    box->setCompleter(completer);
    (new QVBoxLayout(&screen))->addWidget(box);
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    box->setFocus();

    HoldInputOfStandingWindows();
    const auto release = qScopeGuard([] { HeldInputSeam::release(); });
    box->setText(QStringLiteral("re"));
    completer->setCompletionPrefix(QStringLiteral("re"));
    completer->complete();
    QAbstractItemView* list = completer->popup();
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(InputHeld(list));
    EXPECT_TRUE(TakesNoInput(list));
    QTest::keyClick(list->windowHandle(), 'x');
    QTest::keyClick(list->windowHandle(), Qt::Key_Down);
    QTest::keyClick(list->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(box->text(), QStringLiteral("re"));
    list->hide();

    QDialog later;
    auto* answer = new QLineEdit(&later);
    auto* answers = new QCompleter(folders, answer);
    answer->setCompleter(answers);
    (new QVBoxLayout(&later))->addWidget(answer);
    later.show();
    later.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&later));
    answer->setFocus();
    QTest::keyClick(later.windowHandle(), 'r');
    QAbstractItemView* offered = answers->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered->isVisible(); }, 3000));
    EXPECT_FALSE(InputHeld(offered));
    QTest::keyClick(offered->windowHandle(), 'e');
    QTest::keyClick(offered->windowHandle(), 'l');
    QTest::keyClick(offered->windowHandle(), Qt::Key_Down);
    QTest::keyClick(offered->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(answer->text(), QStringLiteral("relatorios"));
}

}  // namespace
