#pragma once
// Keys and clicks as the window system delivers them, not sent to a widget: each goes to
// a window, and Qt hands it on from there as it does a user's (a window a modal box
// blocks takes none of it). While a popup is open (a completion list, a combo box's list,
// a menu) the window system gives it the keyboard and the pointer, which it grabs as it
// opens: a key goes to the popup, and a click to the popup at the place on the screen
// where the pointer is, inside it or not. Each step ends with what it queued having run.
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <utility>

// The window a key typed now goes to: the open popup, else the active window. A window
// system leaves the activation where it was while a popup is open (the popup grabs the
// keyboard instead), so the window the popup was opened over is active again once it is
// gone; the offscreen platform hands the activation to the popup as it opens and leaves
// none once it is gone. That step of the window system is taken here: the modal window
// in front, or the window that has the focus, is made active again.
inline QWindow* KeyboardWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->windowHandle();
    QWidget* active = QApplication::activeWindow();
    if (!active || !active->isVisible()) {
        QWidget* front = QApplication::activeModalWidget();
        if (!front) {
            QWindow* focus = QGuiApplication::focusWindow();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (focus && w->windowHandle() == focus && w->isVisible() && w->windowType() != Qt::Popup)
                    front = w;
        }
        if (front) {
            front->activateWindow();
            QTest::qWaitForWindowActive(front, 1000);
        }
        active = QApplication::activeWindow();
    }
    return active ? active->windowHandle() : nullptr;
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(KeyboardWindow(), key, modifiers);
    QCoreApplication::processEvents();
}

// Typed key by key, each where the keyboard is at that moment. Characters a key of the
// keyboard types (letters, digits, "/", ".", "-", "_").
inline void TypeKeys(const QString& text)
{
    for (QChar c : text) {
        QTest::keyClick(KeyboardWindow(), c.toLatin1());
        QCoreApplication::processEvents();
    }
}

// The window that takes a click over `widget` now, and the click's place in it.
inline std::pair<QWidget*, QPoint> PointerWindow(QWidget* widget, QPoint at)
{
    const QPoint global = widget->mapToGlobal(at);
    QWidget* window = QApplication::activePopupWidget();
    if (!window)
        window = widget->window();
    return {window, window->mapFromGlobal(global)};
}

// A click with the pointer over `widget` (its middle, or `at` in its coordinates).
inline void ClickOver(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    const auto [window, place] = PointerWindow(widget, at);
    // The window learns where the pointer is from its moves before the click.
    QTest::mouseMove(window->windowHandle(), place);
    QTest::mouseClick(window->windowHandle(), button, Qt::NoModifier, place);
    QCoreApplication::processEvents();
}

inline void DoubleClickOver(QWidget* widget, QPoint at = QPoint(-1, -1))
{
    if (at == QPoint(-1, -1))
        at = widget->rect().center();
    const auto [window, place] = PointerWindow(widget, at);
    QTest::mouseMove(window->windowHandle(), place);
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, place);
    QCoreApplication::processEvents();
}
