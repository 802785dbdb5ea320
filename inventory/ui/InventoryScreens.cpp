/*
 * Fills the catalog with one factory for each inventory screen, under a menu item name. Nothing is
 * built at registration; a screen comes into being when its factory is called, a new one on each
 * call.
 */
#include "inventory/ui/InventoryScreens.h"

#include "inventory/ui/frmGemQXMsa.h"
#include "inventory/ui/frmGemQxDOc.h"
#include "inventory/ui/frmGemQxDRc.h"
#include "inventory/ui/frmGemQXObs.h"
#include "inventory/ui/frmWmsQXLcp.h"

void RegisterInventoryScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXDRc"), [] { return new frmGemQxDRc; });
    catalog.insert(QStringLiteral("mnuGemQXDOc"), [] { return new frmGemQxDOc; });
    catalog.insert(QStringLiteral("mnuGemQXMsa"), [] { return new frmGemQXMsa; });
    catalog.insert(QStringLiteral("mnuGemQXObs"), [] { return new frmGemQXObs; });
    catalog.insert(QStringLiteral("mnuWmsQXLcp"), [] { return new frmWmsQXLcp; });
}
