/*
 * Ties each menu item's name to a factory that creates a new screen on every call and leaves its
 * ownership to the caller. Names are case-sensitive text: mnuCeiQXEfp opens frmCeiQxEfp.
 */
#include "purchasestats/ui/PurchaseStatsScreens.h"

#include "purchasestats/ui/frmCeiQXEst.h"
#include "purchasestats/ui/frmCeiQXEtt.h"
#include "purchasestats/ui/frmCeiQxEfp.h"
#include "purchasestats/ui/frmCeiQxPFr.h"

void RegisterPurchaseStatsScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuCeiQXEst"), [] { return new frmCeiQXEst; });
    catalog.insert(QStringLiteral("mnuCeiQXEtt"), [] { return new frmCeiQXEtt; });
    catalog.insert(QStringLiteral("mnuCeiQXEfp"), [] { return new frmCeiQxEfp; });
    catalog.insert(QStringLiteral("mnuCeiQXPFr"), [] { return new frmCeiQxPFr; });
}
