#pragma once
// The main window on a workstation's screen of a given size: the main window is
// maximised, and the desktop keeps this much of the screen's height for the window's
// title bar and a panel. The screens rescale to the screen's size (OverrideScreenSize,
// set before the first of them opens).
#include <QMainWindow>
#include <QSize>
#include <QWindow>

constexpr int kDesktopHeight = 60;

inline void PutMainWindowOnScreen(QMainWindow* main, const QSize& screen)
{
    main->showNormal();
    const QMargins frame = main->windowHandle()->frameMargins();
    main->setGeometry(QRect(QPoint(frame.left(), frame.top()),
                            screen - QSize(frame.left() + frame.right(), frame.top() + frame.bottom() + kDesktopHeight)));
}
