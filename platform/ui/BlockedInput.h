#pragma once
// What a modal box or dialog keeps away from the windows behind it. Qt keeps the window
// system's keys and clicks from them, but a screen reader reaches every widget through
// its accessible interface, and Qt's interfaces act whatever stands in front: they write
// into a text box, set a value, press or toggle a button, open a list or move the focus.
// Behind a box none of that may happen: the user cannot see it, and the code that opened
// the box would go on over values it did not expect.
//
// The accessible interfaces Qt gives the widgets that take input (text boxes, buttons,
// lists, spin boxes, sliders, item views, menus, and every widget that takes the focus)
// are wrapped here, and so are the parts those interfaces hand out (a list's cells, a
// table's headers, a menu's items): the wrapper passes on what is read and refuses what
// acts on a widget that takes no input now, and then offers nothing to act with, so that
// a screen reader's press, toggle, focus move, value or row is answered as failed rather
// than done (a text edit Qt's bridge answers as done whatever happens: the box keeps its
// text). An interface type it does not know (one a later Qt adds, such as a list's
// selection) is offered only while the widget takes input. The result grid has an
// interface of its own (FlexGridAccessible.h), which asks the same question. The menus
// are besides kept closed and their items do nothing behind a box, whatever chose them
// (WhenChosen, and the modal guard of the screens, Screen.h).
//
// The wrapper rests on how Qt's accessibility cache keeps a second interface for one
// widget and hands out the later one (a debug Qt stops the program there instead, so it
// never gets the wrapper), and on the interface types Qt has. The Qt versions
// it was tried on are named where it is built (QX_ACCESSIBILITY_TRIED_QT,
// platform/CMakeLists.txt), and the build refuses a Qt of another minor version. At the
// start the program checks it on a text box of its own (InstallBlockedInputAccessibility);
// where it is not in place, a screen reader reads the program and acts on none of its
// controls (the menus stay as Qt makes them, and do nothing behind a box).
#include <QString>

#include <functional>

class QAction;
class QWidget;

// What opened a window, as Qt judges it when it decides what a modal window blocks: its
// parent widget; for a window Qt made without one, what it belongs to all the same: the
// box a completion list completes (Qt leaves the list no parent, and makes the box its
// focus proxy), or the window Qt made it transient for. nullptr for a window of its own.
QWidget* OpenerOf(const QWidget* window);

// The window a widget's input belongs to: its own window, and for a popup (a list, a
// menu, a completion, a calendar) the window of what opened it, and so on up. A popup
// nothing is known to have opened is its own window.
QWidget* InputWindow(const QWidget* widget);

// A modal box or dialog stands in front of the widget's window: the widget is neither
// the modal window nor inside it, nor in a window the modal one opened (a popup of it,
// its completion list, a dialog of its own), as Qt judges the window system's input. A
// popup nothing is known to have opened is never behind a box, as Qt never blocks one:
// it has every key and click while it is open, and refusing them would leave the user
// no way out of it. A tooltip takes no input and is never behind a box either.
bool BlockedByModalWindow(const QWidget* widget);

// The widget takes no input now: a modal window stands in front of it, it is disabled,
// or its window's input is held while the program ends (HeldInput.h). Nothing a screen
// reader does may act on it.
bool TakesNoInput(const QWidget* widget);
// ... and a text box also takes no text while it is read-only.
bool TakesNoText(const QWidget* widget);

// Runs `run` when the menu item is chosen, unless a modal window stands in front of the
// item's window (or its input is held, HeldInput.h): a screen reader still reaches a menu behind a box and chooses an item
// (Qt's interface of a menu item triggers it), and behind the box the item does
// nothing, whether it opens a window, closes one or ends the program; a checkable item
// keeps the tick the choice would have turned.
void WhenChosen(QAction* item, QWidget* window, std::function<void()> run);

// What stands between a screen reader and the widgets that take input.
enum class AccessibleGuard {
    Wrapping,  // Qt's interfaces behind the wrapper: read, and acted on where a user could
    ReadOnly,  // interfaces of the program's own that read and never act
    None,      // neither could be put in place: Qt's own interfaces, unguarded
};

// Whether the wrapper may be put in place on a running Qt of this version: one whose
// major and minor version it was tried on, and not a debug build (which stops the
// program at a widget's second interface).
bool WrappingTriedOn(const QString& qtVersion, bool debugBuild);

// Puts the wrapping of Qt's accessible interfaces ahead of Qt's own; an interface made
// before it stays unwrapped, so the program asks for it before its first widget is
// made. The first call decides what is put in place: the wrapping where the running Qt
// is one it was tried on and a disabled text box of its own then gets the wrapper and
// takes no text and no action through it; else the interfaces that only read (checked
// the same way), with a warning on the standard error. Calls after the first one only
// keep it ahead, and return what the first decided.
AccessibleGuard InstallBlockedInputAccessibility();

namespace BlockedInputSeam {
// The widgets whose interfaces are asked for from now on get what `guard` puts in place,
// as after a start that found it so; for the tests of what each gives.
void useGuard(AccessibleGuard guard);
}  // namespace BlockedInputSeam
