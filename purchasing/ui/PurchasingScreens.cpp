/*
 * Connects the purchasing screens with the three ways they are opened. Screens without arguments
 * go into the caller's catalog under a menu name, while those that need a hand-off go to their own
 * links or to the drill-down registry. The lambdas build a fresh screen when called, so
 * registering creates none.
 */
#include "purchasing/ui/PurchasingScreens.h"

#include "purchasing/ui/ChangeRequestClosingLink.h"
#include "purchasing/ui/frmCeiQXApd.h"
#include "purchasing/ui/LateInstalmentDetailLink.h"
#include "purchasing/ui/frmCeiQXOca.h"
#include "purchasing/ui/frmCeiQXOcaDet.h"
#include "purchasing/ui/frmCeiQXCCt.h"
#include "purchasing/ui/frmCeiQXCRc.h"
#include "purchasing/ui/frmCeiQXRCs.h"
#include "purchasing/ui/frmCeiQxBxs.h"
#include "purchasing/ui/frmCeiQxBxsAtu.h"
#include "purchasing/ui/frmCeiQxLoc.h"

void RegisterPurchasingScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuCeiQXOca"), [] { return new frmCeiQXOca; });
    // The menu name and the class can differ in case, as here and in the next entry.
    catalog.insert(QStringLiteral("mnuCeiQXLoc"), [] { return new frmCeiQxLoc; });
    catalog.insert(QStringLiteral("mnuCeiQXBxs"), [] { return new frmCeiQxBxs; });
    // This screen and the next take a hand-off, so they stay out of the catalog.
    RegisterChangeRequestClosing([](const ChangeRequestHandOff& handOff) { return new frmCeiQxBxsAtu(handOff); });
    RegisterLateInstalmentDetail([](const LateInstalmentHandOff& handOff) { return new frmCeiQXOcaDet(handOff); });
    catalog.insert(QStringLiteral("mnuCeiQXApd"), [] { return new frmCeiQXApd; });
    catalog.insert(QStringLiteral("mnuCeiQXRCs"), [] { return new frmCeiQXRCs; });
    RegisterDrillDownChild(QStringLiteral("frmCeiQXCRc"), [](const DrillDownHandOff& h) { return new frmCeiQXCRc(h); });
    RegisterDrillDownChild(QStringLiteral("frmCeiQXCCt"), [](const DrillDownHandOff& h) { return new frmCeiQXCCt(h); });
}
