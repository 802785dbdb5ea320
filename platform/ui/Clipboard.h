#pragma once
// The clipboard of copied grid cells; tests read what was put there.
#include <QString>

namespace Clipboard {
void clear();
void setText(const QString& text);
QString text();
}  // namespace Clipboard
