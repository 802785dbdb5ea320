#include "inventory/ui/InventoryScreens.h"

void RegisterInventoryScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
