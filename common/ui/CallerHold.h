#pragma once
// A screen that waits for a window it opened: a child screen for the selected row, a
// drill-down menu, an editor. While it waits the caller is disabled, with its menu item
// when it has one, and gets them back when the window closes, running what it does on
// coming back.
//
//     HoldCallerFor(this, child, QStringLiteral("mnuGemQXAnv"), [this] { requery(); });
//
// Whatever closes first:
// - the window: the caller and its menu item are enabled again (once nothing else it
//   opened still holds it; a menu that hands over to a child leaves the child holding
//   it) and `onReturn` runs;
// - the caller: its menu item comes back at once (a new screen may be opened from it),
//   and the window, still open, returns to no one when it closes.
// While it waits the caller keeps its look: disabling a screen would grey every control,
// and it would stand there dead. Nor can it be brought in front of the window it waits
// for: activating it (a click on its frame, "Janela") brings that window forward again.
#include <QString>
#include <functional>

class QWidget;
class Screen;

void HoldCallerFor(Screen* caller, QWidget* awaited, const QString& menuItem = QString(),
                   std::function<void()> onReturn = {});

// Whether the caller waits for a window it opened.
bool IsCallerHeld(const Screen* caller);
