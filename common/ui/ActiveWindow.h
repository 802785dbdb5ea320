#pragma once
// The window the shared routines work on when they are not given one: the modal
// dialog when one is open, else the main window's active child window.
#include <QWidget>
#include <functional>

QWidget* ActiveWindow();
// The main window's active child window, or none.
QWidget* ActiveChildWindow();
// The main window tells which child window is active.
void SetActiveChildProvider(std::function<QWidget*()> provider);

// A named control of a window (buttons, grids, the hint label); raises an error when
// the window lacks it, as a screen that calls a routine meant for other screens.
template <typename T>
T* RequireChild(QWidget* window, const QString& name);
QWidget* RequireWidget(QWidget* window, const QString& name);

template <typename T>
T* RequireChild(QWidget* window, const QString& name)
{
    T* w = qobject_cast<T*>(RequireWidget(window, name));
    if (!w)
        RequireWidget(nullptr, name);
    return w;
}
