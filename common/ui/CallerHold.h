#pragma once
// A screen that waits for a window it opened: a child screen for the selected row, a
// drill-down menu, an editor, a dialog. While it waits the caller is disabled, with its
// menu item when it has one, and nothing closes it; when the window closes it gets them
// back and comes back as its rules say.
//
//     HoldCallerFor(this, child, QStringLiteral("mnuGemQXAnv"),
//                   {.write = [this] { QChaveRel->setText(QStringLiteral("Voltar")); },
//                    .focus = FocusOn(cmdConsultar)});
//
// While it waits:
// - no way closes it: its frame's close box, Ctrl+F4 or the frame's menu, a close asked
//   of it by another screen or a step of the program. What it waits for comes forward
//   instead, as it does when the caller is activated (a click on its frame, "Janela").
//   So a caller never leaves behind a child that its next opening would open a second
//   time for the same row. Only the main window's closing, which ends the program,
//   closes it then, and what it waited for closes too, returning to no one.
// - it keeps its look: disabling a screen would grey every control, and it would stand
//   there dead.
// A caller deleted while it waits gives its menu items back all the same.
#include <QString>
#include <functional>

class QWidget;
class Screen;

// How a caller comes back from the window it waited for, once nothing else it opened
// holds it.
//
// `write` runs as the window closes, while it is still there to be read from (a return
// marker, the lists a book hands back). The rest once that close is over: the caller and
// its menu item are enabled, the focus goes where `focus` says and `reload` runs.
//
// A caller that waits for several windows at once comes back once, when the last of them
// closes, and every window's return counts: each `write` as its own window closes, every
// `reload` then, in the order the windows closed, and the focus where the return of the
// window that closed last says (or, when that names no control that can take it, the
// latest return before it that does).
//
// The return places the focus itself, after enabling the caller and before anything
// activates its window (in the main window's area the frame of the focused control
// becomes the active one). An activation that came earlier found the caller disabled and
// gave none of its controls the focus; one that comes later finds the focus in place.
// So no control an activation would choose on its own (the first key field, whose "gets
// the focus" reopens the key) sees a focus it was not meant to get, whatever order the
// window system delivers the activation and the focus in.
struct CallerReturn {
    std::function<void()> write = {};
    // The control that gets the focus; its own "gets the focus" runs as on any move there
    // (a reload that hangs on it runs with it). Without one, or when the control cannot
    // take the focus, the focus comes back where it was when the caller began to wait, as
    // it comes back with a window: no new entry into that control.
    std::function<QWidget*()> focus = {};
    // What the caller reads again on its own, once the focus is in place.
    std::function<void()> reload = {};
};

// The return's focus on this control, while it exists.
std::function<QWidget*()> FocusOn(QWidget* control);

void HoldCallerFor(Screen* caller, QWidget* awaited, const QString& menuItem = QString(), CallerReturn back = {});

// Whether the caller waits for a window it opened.
bool IsCallerHeld(const Screen* caller);
