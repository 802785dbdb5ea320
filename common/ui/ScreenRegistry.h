#pragma once
// The screens a subsystem offers to the main window's menu: each subsystem adds a
// factory per menu item it opens, and registers the child screens its drill-down
// buttons open. The main window's screen catalogue calls every subsystem's routine.
#include <QHash>
#include <QString>
#include <functional>

class Screen;

using ScreenFactory = std::function<Screen*()>;
using ScreenFactories = QHash<QString, ScreenFactory>;
