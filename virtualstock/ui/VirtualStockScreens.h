#pragma once
#include "common/ui/ScreenRegistry.h"

// Adds this subsystem's screens to the menu's catalogue and registers the child
// screens its drill-down buttons open.
void RegisterVirtualStockScreens(ScreenFactories& catalog);

// Makes the item detail screens known to the drill-down menus: each opening makes a
// screen of its own for the caller's row, which returns to that caller when it closes.
void RegisterItemDetailScreens();
