#pragma once
// The clipboard of copied grid cells; tests read what was put there. And the text
// selected elsewhere that the middle button pastes, where the system keeps one.
#include <QString>
#include <functional>
#include <optional>

namespace Clipboard {
void clear();
void setText(const QString& text);
QString text();

// The text selected elsewhere, which the middle button pastes: on a system that keeps
// such a selection (X11, Wayland) what it holds, none where there is no such thing.
std::optional<QString> selectionText();
// Tests stand in for a system that keeps a selection; an empty function gives the
// system's back.
using SelectionAnswer = std::function<std::optional<QString>()>;
void installSelection(SelectionAnswer answer);
}  // namespace Clipboard
