#include "purchasestats/ui/PurchaseStatsScreens.h"

void RegisterPurchaseStatsScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
