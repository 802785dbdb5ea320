#pragma once
// What a modal box or dialog keeps away from the windows behind it. Qt keeps the window
// system's keys and clicks from them, but a screen reader reaches every widget through
// its accessible interface, and Qt's interfaces act whatever stands in front: they write
// into a text box, set a value, press or toggle a button, open a list or move the focus.
// Behind a box none of that may happen: the user cannot see it, and the code that opened
// the box would go on over values it did not expect.
//
// The accessible interfaces Qt gives the widgets that take input (text boxes, buttons,
// lists, spin boxes, sliders, item views, and every widget that takes the focus) are
// wrapped here: the wrapper passes on what is read and refuses what acts on a widget
// that takes no input now. The result grid has an interface of its own
// (FlexGridAccessible.h), which asks the same question. What Qt's interfaces make for
// the parts of a widget (a menu's items, a list's cells) is not wrapped: the menus are
// kept closed and their items do nothing behind a box (WhenChosen, and the modal guard
// of the screens, Screen.h).
#include <functional>

class QAction;
class QWidget;

// A modal box or dialog stands in front of the widget's window: the widget is neither
// the modal window nor inside it (nor in a popup it opened).
bool BlockedByModalWindow(const QWidget* widget);

// The widget takes no input now: a modal window stands in front of it, or it is
// disabled. Nothing a screen reader does may act on it.
bool TakesNoInput(const QWidget* widget);
// ... and a text box also takes no text while it is read-only.
bool TakesNoText(const QWidget* widget);

// Runs `run` when the menu item is chosen, unless a modal window stands in front of the
// item's window: a screen reader still reaches a menu behind a box and chooses an item
// (Qt's interface of a menu item triggers it), and behind the box the item does
// nothing, whether it opens a window, closes one or ends the program; a checkable item
// keeps the tick the choice would have turned.
void WhenChosen(QAction* item, QWidget* window, std::function<void()> run);

// Puts the wrapping of Qt's accessible interfaces ahead of Qt's own; an interface made
// before it stays unwrapped, so the program asks for it before its first widget is
// made. Calls after the first one only keep it ahead.
void InstallBlockedInputAccessibility();
