#include "purchasing/ui/PurchasingScreens.h"

void RegisterPurchasingScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
