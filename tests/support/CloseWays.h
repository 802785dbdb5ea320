#pragma once
// The ways a screen is asked to close, for tables of cases: by the user on its frame in
// the main window's area (the close box, Ctrl+F4, the frame's own menu), by the window
// system (a screen shown as a window of its own), and by the program (a close asked of
// its frame or of the screen itself, from another screen or a step queued meanwhile).
// "Janela" is the user's way to bring a screen forward: its row asks for no close, and
// a table of what a screen does when asked to go uses it to check it is not brought over
// what it waits for either.
#include "common/ui/ScreenParts.h"
#include "tests/support/UserInput.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <ostream>
#include <tuple>

enum class CloseWay {
    CloseBox,      // a click on its frame's close box
    CtrlF4,        // its frame activated, then Ctrl+F4 before anything else runs
    FrameMenu,     // "Fechar" of its frame's menu
    WindowSystem,  // the window system closing a window of its own
    FrameClose,    // a close asked of its frame by the program
    ScreenClose,   // a close asked of the screen itself by another screen
    QueuedClose,   // a close of its frame queued while something else runs
    Janela,        // chosen in the main window's "Janela" list
};

inline const char* CloseWayName(CloseWay way)
{
    switch (way) {
    case CloseWay::CloseBox: return "CloseBox";
    case CloseWay::CtrlF4: return "CtrlF4";
    case CloseWay::FrameMenu: return "FrameMenu";
    case CloseWay::WindowSystem: return "WindowSystem";
    case CloseWay::FrameClose: return "FrameClose";
    case CloseWay::ScreenClose: return "ScreenClose";
    case CloseWay::QueuedClose: return "QueuedClose";
    case CloseWay::Janela: return "Janela";
    }
    return "?";
}

inline void PrintTo(CloseWay way, std::ostream* os) { *os << CloseWayName(way); }

// The ways that reach a screen in the main window's area, and those of a screen shown as
// a window of its own.
inline constexpr CloseWay kFrameCloseWays[] = {CloseWay::CloseBox,   CloseWay::CtrlF4,      CloseWay::FrameMenu,
                                               CloseWay::FrameClose, CloseWay::ScreenClose, CloseWay::QueuedClose,
                                               CloseWay::Janela};
inline constexpr CloseWay kWindowCloseWays[] = {CloseWay::WindowSystem, CloseWay::ScreenClose};

// "Fechar" of the frame's own menu: the menu's last entry, the one with the close keys.
inline QAction* FrameMenuClose(QMdiSubWindow* frame)
{
    QMenu* menu = frame->systemMenu();
    if (!menu)
        return nullptr;
    for (QAction* a : menu->actions())
        if (a->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_F4)) || a->shortcut() == QKeySequence::Close)
            return a;
    return nullptr;
}

// Asks the screen to close the given way, and lets what that queued run. `janela` is the
// main window's "Janela" menu, for its row.
inline void AskToClose(QWidget* screen, CloseWay way, QMenu* janela = nullptr)
{
    QPointer<QWidget> frame = ScreenFrame(screen);
    auto* sub = qobject_cast<QMdiSubWindow*>(frame.data());
    switch (way) {
    case CloseWay::CloseBox: {
        // The pointer comes onto the box (the title bar lights the control under it),
        // then presses and releases there. Delivered to the frame itself: a screen wider
        // than the area has its box beyond the area's edge.
        const QPointF box = closeBoxOf(sub);
        const QPointF global = sub->mapToGlobal(box);
        for (const auto& [type, button, buttons] :
             {std::tuple{QEvent::MouseMove, Qt::NoButton, Qt::MouseButtons(Qt::NoButton)},
              std::tuple{QEvent::MouseButtonPress, Qt::LeftButton, Qt::MouseButtons(Qt::LeftButton)},
              std::tuple{QEvent::MouseButtonRelease, Qt::LeftButton, Qt::MouseButtons(Qt::NoButton)}}) {
            QMouseEvent e(type, box, global, button, buttons, Qt::NoModifier);
            if (frame)
                QApplication::sendEvent(sub, &e);
        }
        break;
    }
    case CloseWay::CtrlF4:
        // The keys reach the control the activation left the focus on, before anything
        // the activation queued has run.
        sub->mdiArea()->setActiveSubWindow(sub);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : sub, Qt::Key_F4,
                        Qt::ControlModifier);
        break;
    case CloseWay::FrameMenu:
        if (QAction* close = FrameMenuClose(sub))
            close->trigger();
        break;
    case CloseWay::WindowSystem:
        screen->windowHandle()->close();
        break;
    case CloseWay::FrameClose:
        frame->close();
        break;
    case CloseWay::ScreenClose:
        screen->close();
        break;
    case CloseWay::QueuedClose:
        QMetaObject::invokeMethod(frame, &QWidget::close, Qt::QueuedConnection);
        break;
    case CloseWay::Janela:
        if (janela) {
            emit janela->aboutToShow();
            for (QAction* a : janela->actions())
                if (!a->isSeparator() && a->text().endsWith(frame->windowTitle()))
                    a->trigger();
        }
        break;
    }
    QTest::qWait(50);
    QCoreApplication::processEvents();
}
