#include "virtualstock/ui/VirtualStockScreens.h"

#include "virtualstock/ui/frmGemQXAnv.h"
#include "virtualstock/ui/frmGemQXAvv.h"

void RegisterVirtualStockScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXAnv"), [] { return new frmGemQXAnv; });
    catalog.insert(QStringLiteral("mnuGemQXAvv"), [] { return new frmGemQXAvv; });
}
