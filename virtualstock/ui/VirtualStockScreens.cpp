#include "virtualstock/ui/VirtualStockScreens.h"

void RegisterVirtualStockScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
