#pragma once
// The focus that only goes away with a popup or the window and comes back, told apart
// from the user leaving a box and entering it anew.
//
// A box gives up the focus to its own menu (the right click), a list or a tip it
// opened, and with its window when a message box, a chooser, a calendar or a lookup
// stands in front or the user works in another window; closing any of them gives the
// focus back to the box. None of that is the user leaving the box or entering it: what
// was typed stays as typed, with its caret and selection, so a paste from the box's menu
// lands where Ctrl+V would. A box's "gets the focus" routines therefore select nothing
// and tidy nothing then, and its "loses the focus" routines write nothing back.
//
// One filter on the application notes, for every widget, how its focus last left and
// came back: it sees each focus event before the widget's own filters and handlers,
// which can then ask. It installs itself when the application object is made in a
// program that links the screens, and on first use.
class QEvent;
class QWidget;

// A focus event (FocusIn or FocusOut) that only follows a popup or the window
// (Qt::PopupFocusReason, Qt::ActiveWindowFocusReason).
bool FocusFollowsWindow(const QEvent* focusEvent);

// True while the box holds a focus that only came back to it: the focus left it with a
// popup or the window and came back the same way. False for a box entered anew (a
// click, Tab, a screen's own focus move, the first activation of its window) and for a
// box without the focus.
bool FocusCameBack(const QWidget* box);

// True while the focus is away from the box with a popup or its window: it left that
// way and has not come back. For handlers of QLineEdit::editingFinished, which the line
// edit also sends when a box or a chooser takes the focus away with the window.
bool FocusAwayWithWindow(const QWidget* box);

// Installs the application's filter once; later calls do nothing.
void WatchFocusReturns();
