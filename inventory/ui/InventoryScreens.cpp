#include "inventory/ui/InventoryScreens.h"

#include "inventory/ui/frmGemQXMsa.h"
#include "inventory/ui/frmGemQXObs.h"
#include "inventory/ui/frmWmsQXLcp.h"

void RegisterInventoryScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXMsa"), [] { return new frmGemQXMsa; });
    catalog.insert(QStringLiteral("mnuGemQXObs"), [] { return new frmGemQXObs; });
    catalog.insert(QStringLiteral("mnuWmsQXLcp"), [] { return new frmWmsQXLcp; });
}
