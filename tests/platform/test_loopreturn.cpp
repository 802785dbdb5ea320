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
#include "platform/ui/MsgBox.h"
#include "tests/support/QtPrint.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QLineEdit>
#include <QMenu>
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

// A dialog whose Esc does nothing: it stays after its refusal.
class StaysOnEsc : public QDialog {
public:
    void reject() override {}
};

// What one run of a handler did, in order, as text.
struct LoopTrace {
    QStringList steps;
    bool ran = false;
    QObject context;
    QEventLoop* loop = nullptr;  // quit once the work has run

    void note(const QString& step) { steps << step; }
    // The work asked from where the code runs now. Once it runs it closes whatever still
    // stands, as the end of the program does.
    void ask()
    {
        note(QStringLiteral("asked"));
        AfterStandingDialogsAreAnswered(&context, [this] {
            ran = true;
            note(QStringLiteral("the work, in loop level %1").arg(QThread::currentThread()->loopLevel()));
            if (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<QDialog*>(w); dialog && dialog->isVisible())
                    dialog->done(QDialog::Accepted);
            if (loop)
                loop->quit();
        });
    }
    QString work() const { return ran ? QStringLiteral("the work run") : QStringLiteral("the work waits"); }
    // Runs `inLoop` as a handler of the dialog's loop, then the dialog; notes how it ended.
    void execWith(const QString& name, QDialog& dialog, const std::function<void()>& inLoop)
    {
        QTimer::singleShot(0, &dialog, inLoop);
        const bool accepted = dialog.exec() == QDialog::Accepted;
        note(QStringLiteral("after %1: %2, %3").arg(name, accepted ? QStringLiteral("accepted") : QStringLiteral("refused"), work()));
    }
};

// Work asked inside the loop of a modal dialog or box that a handler of the loop beneath
// opened (a lookup's handler meeting a lost connection, in the lookup a screen's handler
// opened): the handlers that opened the dialogs are still on the stack, waiting in their
// exec(). Once the asking handler is over, the dialogs, boxes and menus that stood then
// are answered as Esc answers them, the innermost first, each in its own loop: each
// opener goes on after its exec() while the work still waits, and the work runs once the
// program is back in the loop beneath them all. A dialog shown afterwards, by the asking
// handler or by an opener going on, is its user's to answer. Before, the work ran in the
// dialog's loop, under the handler that opened it.
TEST(LoopReturn, WorkAskedInADialogsLoopRunsOnceTheDialogsStandingThenAreRefused)
{
    const QString handlerOver = QStringLiteral("the screen's handler is over");
    const QString dialogOver = QStringLiteral("the dialog's handler is over");
    const struct {
        const char* name;
        std::function<void(LoopTrace&)> handler;  // a handler of the program's loop
        QStringList steps;
    } cases[] = {
        {"asked by the screen's handler itself",
         [](LoopTrace& t) { t.ask(); },
         {QStringLiteral("asked"), handlerOver, QStringLiteral("the work, in loop level 1")}},
        {"asked by the handler of a dialog the screen's handler opened",
         [&](LoopTrace& t) {
             QDialog lookup;
             t.execWith(QStringLiteral("the dialog"), lookup, [&] {
                 t.ask();
                 t.note(dialogOver);
             });
         },
         {QStringLiteral("asked"), dialogOver, QStringLiteral("after the dialog: refused, the work waits"), handlerOver,
          QStringLiteral("the work, in loop level 1")}},
        {"asked in a box's loop, the box shown by a dialog's handler",
         [&](LoopTrace& t) {
             QDialog lookup;
             t.execWith(QStringLiteral("the dialog"), lookup, [&] {
                 QTimer::singleShot(0, &lookup, [&] {
                     t.ask();
                     t.note(QStringLiteral("the box's handler is over"));
                 });
                 const int answer = MsgBox(QStringLiteral("Confirma?"), Mb::YesNo | Mb::Question);
                 t.note(QStringLiteral("after the box: %1, %2, the dialog %3")
                            .arg(answer == Mb::No ? QStringLiteral("\"Não\"") : QStringLiteral("\"Sim\""), t.work(),
                                 lookup.isVisible() ? QStringLiteral("standing") : QStringLiteral("gone")));
                 t.note(dialogOver);
             });
         },
         {QStringLiteral("asked"), QStringLiteral("the box's handler is over"),
          QStringLiteral("after the box: \"Não\", the work waits, the dialog standing"), dialogOver,
          QStringLiteral("after the dialog: refused, the work waits"), handlerOver,
          QStringLiteral("the work, in loop level 1")}},
        {"the asking handler then shows a dialog its user answers",
         [&](LoopTrace& t) {
             QDialog lookup;
             t.execWith(QStringLiteral("the dialog"), lookup, [&] {
                 t.ask();
                 QDialog later;
                 t.execWith(QStringLiteral("the later dialog"), later, [&] { later.accept(); });
                 t.note(dialogOver);
             });
         },
         {QStringLiteral("asked"), QStringLiteral("after the later dialog: accepted, the work waits"), dialogOver,
          QStringLiteral("after the dialog: refused, the work waits"), handlerOver,
          QStringLiteral("the work, in loop level 1")}},
        {"the screen's handler, going on, shows a dialog its user answers",
         [&](LoopTrace& t) {
             QDialog lookup;
             t.execWith(QStringLiteral("the dialog"), lookup, [&] {
                 t.ask();
                 t.note(dialogOver);
             });
             QDialog next;
             t.execWith(QStringLiteral("the next dialog"), next, [&] { QTimer::singleShot(20, &next, &QDialog::accept); });
         },
         {QStringLiteral("asked"), dialogOver, QStringLiteral("after the dialog: refused, the work waits"),
          QStringLiteral("after the next dialog: accepted, the work waits"), handlerOver,
          QStringLiteral("the work, in loop level 1")}},
        {"asked by a handler in a menu's loop",
         [&](LoopTrace& t) {
             QMenu menu;
             menu.addAction(QStringLiteral("&Abrir"));
             QTimer::singleShot(0, &menu, [&] {
                 t.ask();
                 t.note(QStringLiteral("the menu's handler is over"));
             });
             const QAction* chosen = menu.exec(QPoint(10, 10));
             t.note(QStringLiteral("after the menu: %1, %2").arg(chosen ? QStringLiteral("chosen") : QStringLiteral("closed"), t.work()));
         },
         {QStringLiteral("asked"), QStringLiteral("the menu's handler is over"), QStringLiteral("after the menu: closed, the work waits"),
          handlerOver, QStringLiteral("the work, in loop level 1")}},
        {"a dialog that stays after its refusal holds the work back no further",
         [&](LoopTrace& t) {
             StaysOnEsc stays;
             t.execWith(QStringLiteral("the dialog"), stays, [&] {
                 t.ask();
                 t.note(dialogOver);
             });
         },
         {QStringLiteral("asked"), dialogOver, QStringLiteral("the work, in loop level 2"),
          QStringLiteral("after the dialog: accepted, the work run"), handlerOver}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopTrace trace;
        RunAsHandlerOfTheLoop([&](QEventLoop& loop) {
            trace.loop = &loop;
            c.handler(trace);
            trace.note(handlerOver);
        });
        EXPECT_EQ(trace.steps, c.steps);
        // Nothing is left standing.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

// A dialog run where no message loop runs beneath it (a test's, or the start's): its loop
// is the outermost, with no loop further out to come back to. The work runs once the
// asking handler is over, in that loop, and nothing is refused.
TEST(LoopReturn, InTheOutermostLoopTheWorkRunsOnceTheAskingHandlerIsOver)
{
    LoopTrace trace;
    QDialog lookup;
    trace.execWith(QStringLiteral("the dialog"), lookup, [&] {
        trace.ask();
        trace.note(QStringLiteral("the dialog's handler is over"));
    });
    EXPECT_EQ(trace.steps, QStringList({QStringLiteral("asked"), QStringLiteral("the dialog's handler is over"),
                                        QStringLiteral("the work, in loop level 1"),
                                        QStringLiteral("after the dialog: accepted, the work run")}));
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
