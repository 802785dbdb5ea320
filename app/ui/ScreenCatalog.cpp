/*
 * Maps menu item names to functions that create their screens, in one table kept for the rest of
 * the run. The table is built on first use: a few entries are written here, then the screen groups
 * are called to register theirs. Lookups, the sorted listing and the test seam all work on that
 * same table, so a factory added through the seam is what the next lookup returns.
 */
#include "app/ui/ScreenCatalog.h"

#include "admin/ui/AdminScreens.h"
#include "app/ui/frmTabAmb.h"
#include "stockparams/ui/frmGemQXAnP.h"
#include "stockparams/ui/frmGemQXCob.h"
#include "stockparams/ui/frmGemQXItem.h"
#include "stockparams/ui/frmTabConPi.h"
#include "stockparams/ui/frmGemQXPSt.h"
#include "stockparams/ui/frmGemQXPro.h"
#include "virtualstock/ui/VirtualStockScreens.h"
#include "planning/ui/PlanningScreens.h"
#include "mail/ui/MailScreens.h"
#include "purchasing/ui/PurchasingScreens.h"
#include "freight/ui/FreightScreens.h"
#include "materialstats/ui/MaterialStatsScreens.h"
#include "inventory/ui/InventoryScreens.h"
#include "purchasestats/ui/PurchaseStatsScreens.h"

#include <QHash>

namespace {
// One line per screen: the menu item and the screen it opens.
ScreenFactories builtIn()
{
    // The child screens the drill-down menus open for a selected row.
    RegisterStockParameterView();
    ScreenFactories catalog{
        {QStringLiteral("mnuTabAmb"), [] { return new frmTabAmb; }},
        {QStringLiteral("mnuGemQXItem"), [] { return new frmGemQXItem; }},
        {QStringLiteral("mnuGemQXPSt"), [] { return new frmGemQXPSt; }},
        {QStringLiteral("mnuGemQXPro"), [] { return new frmGemQXPro; }},
        {QStringLiteral("mnuGemQXAnP"), [] { return new frmGemQXAnP; }},
        {QStringLiteral("mnuGemQXCob"), [] { return new frmGemQXCob; }},
    };
    RegisterVirtualStockScreens(catalog);
    RegisterPlanningScreens(catalog);
    RegisterMailScreens(catalog);
    RegisterPurchasingScreens(catalog);
    RegisterFreightScreens(catalog);
    RegisterMaterialStatsScreens(catalog);
    RegisterInventoryScreens(catalog);
    RegisterPurchaseStatsScreens(catalog);
    RegisterAdminScreens(catalog);
    return catalog;
}

QHash<QString, ScreenFactory>& catalog()
{
    // Built at the first call rather than at program load; callers get a reference, so the seam's
    // changes stay in the table.
    static QHash<QString, ScreenFactory> c = builtIn();
    return c;
}
}  // namespace

// An unknown menu item gives an empty function, and value() adds no entry for it.
ScreenFactory FindScreenFactory(const QString& menuItem) { return catalog().value(menuItem); }

QStringList ScreenCatalogItems()
{
    // QHash keeps its keys in no fixed order, hence the sort.
    QStringList items = catalog().keys();
    items.sort();
    return items;
}

void ScreenCatalogSeam::add(const QString& menuItem, ScreenFactory factory) { catalog().insert(menuItem, std::move(factory)); }

// Assigns through the reference, so every added or replaced factory is dropped and the
// registrations run again.
void ScreenCatalogSeam::reset() { catalog() = builtIn(); }
