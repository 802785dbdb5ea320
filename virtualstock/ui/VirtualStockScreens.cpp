#include "virtualstock/ui/VirtualStockScreens.h"

#include "virtualstock/ui/frmGemQXAnv.h"
#include "virtualstock/ui/frmGemQXAvv.h"
#include "virtualstock/ui/frmGemQXEeg.h"

void RegisterVirtualStockScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXAnv"), [] { return new frmGemQXAnv; });
    catalog.insert(QStringLiteral("mnuGemQXAvv"), [] { return new frmGemQXAvv; });
    catalog.insert(QStringLiteral("mnuGemQXEeg"), [] { return new frmGemQXEeg; });
}
