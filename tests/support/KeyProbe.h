#pragma once
// Where the focus is and where a typed key goes, as the tables of the focus tests name
// them.
#include <QString>
#include <Qt>

class QWidget;

// The control as a table names it: its name and, for a button, its caption (the option
// buttons of a group share one name); a part without a name of its own (the chart of a
// graph) by the control it is part of.
QString ControlName(const QWidget* control);

// The control of the window that has the focus, as ControlName names it; "-" for none,
// or for a focus outside the window's controls (its frame, another window).
QString FocusedControl(const QWidget* window);

// The first widget a key typed now reaches: the window system hands it to the window
// that has the keyboard, which gives it to its focused control; nullptr when it reaches
// no widget.
QWidget* TypedKeyReaches(Qt::Key key);
