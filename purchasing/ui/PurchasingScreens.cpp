#include "purchasing/ui/PurchasingScreens.h"

#include "purchasing/ui/frmCeiQXApd.h"
#include "purchasing/ui/frmCeiQXOca.h"

void RegisterPurchasingScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuCeiQXOca"), [] { return new frmCeiQXOca; });
    catalog.insert(QStringLiteral("mnuCeiQXApd"), [] { return new frmCeiQXApd; });
}
