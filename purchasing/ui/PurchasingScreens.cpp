#include "purchasing/ui/PurchasingScreens.h"

#include "purchasing/ui/LateInstalmentDetailLink.h"
#include "purchasing/ui/frmCeiQXOca.h"
#include "purchasing/ui/frmCeiQXOcaDet.h"

void RegisterPurchasingScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuCeiQXOca"), [] { return new frmCeiQXOca; });
    RegisterLateInstalmentDetail([](const LateInstalmentHandOff& handOff) { return new frmCeiQXOcaDet(handOff); });
}
