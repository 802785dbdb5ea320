#pragma once
// Which screen each menu item opens: the menu item's name and a factory that creates
// the screen. A menu item without a screen here stays in the menu, disabled.
#include "common/ui/ScreenRegistry.h"

#include <QString>
#include <QStringList>

// The factory of a menu item; an empty function when it opens no screen yet.
ScreenFactory FindScreenFactory(const QString& menuItem);
// Every menu item that opens a screen, sorted by name.
QStringList ScreenCatalogItems();

namespace ScreenCatalogSeam {
// Adds or replaces a factory for this run (tests open screens of their own).
void add(const QString& menuItem, ScreenFactory factory);
void reset();
}  // namespace ScreenCatalogSeam
