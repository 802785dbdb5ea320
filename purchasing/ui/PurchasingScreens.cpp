#include "purchasing/ui/PurchasingScreens.h"

#include "purchasing/ui/frmCeiQXApd.h"
#include "purchasing/ui/LateInstalmentDetailLink.h"
#include "purchasing/ui/frmCeiQXOca.h"
#include "purchasing/ui/frmCeiQXOcaDet.h"
#include "purchasing/ui/frmCeiQXRCs.h"
#include "purchasing/ui/frmCeiQxBxs.h"
#include "purchasing/ui/frmCeiQxLoc.h"

void RegisterPurchasingScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuCeiQXOca"), [] { return new frmCeiQXOca; });
    catalog.insert(QStringLiteral("mnuCeiQXLoc"), [] { return new frmCeiQxLoc; });
    catalog.insert(QStringLiteral("mnuCeiQXBxs"), [] { return new frmCeiQxBxs; });
    RegisterLateInstalmentDetail([](const LateInstalmentHandOff& handOff) { return new frmCeiQXOcaDet(handOff); });
    catalog.insert(QStringLiteral("mnuCeiQXApd"), [] { return new frmCeiQXApd; });
    catalog.insert(QStringLiteral("mnuCeiQXRCs"), [] { return new frmCeiQXRCs; });
}
