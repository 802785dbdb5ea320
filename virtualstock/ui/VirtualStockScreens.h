#pragma once
#include "common/ui/ScreenRegistry.h"

// Adds this subsystem's screens to the menu's catalogue and registers the child
// screens its drill-down buttons open.
void RegisterVirtualStockScreens(ScreenFactories& catalog);
