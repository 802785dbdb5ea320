#pragma once
// What the user does to a widget that may start work there: a key, a click, the wheel, a
// context menu, a touch or pen, a shortcut, a drag and its drop, composed text. The
// filters that keep input away from a window (behind a modal box, Screen.cpp; while the
// program ends, HeldInput.cpp) drop these; what only moves or reads (a mouse move, a
// hover, the focus, a paint) passes. A shortcut's override is not here: it is a question
// Qt asks before a key, which a filter answers in its own way.
#include <QEvent>

bool IsUserInputEvent(QEvent::Type type);
