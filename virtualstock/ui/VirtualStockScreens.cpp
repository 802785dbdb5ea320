#include "virtualstock/ui/VirtualStockScreens.h"

#include "virtualstock/ui/frmGemQXAnv.h"

void RegisterVirtualStockScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXAnv"), [] { return new frmGemQXAnv; });
}
