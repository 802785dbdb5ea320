/*
 * Hooks the planning screens into the program: three register calls run first, then two
 * date-change screens are registered by name, each with a factory that takes the item detail
 * screen calling it. The `catalog` argument is left untouched.
 */
#include "planning/ui/PlanningScreens.h"

#include "planning/ui/frmGemQXRC.h"
#include "planning/ui/frmGemQXOpsf.h"
#include "planning/ui/frmGemQXOpsA.h"
#include "planning/ui/frmGemQXPva.h"
#include "planning/ui/frmGemQXPvFx.h"
#include "virtualstock/ui/ItemDetailScreen.h"

void RegisterPlanningScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
    RegisterRequisitionRegister();
    RegisterProductionOrderScreens();
    RegisterOrderStartChangeScreens();
    RegisterItemDetailChild(QStringLiteral("frmGemQXPva"),
                            [](ItemDetailScreen* caller) -> Screen* { return MakeDeliveryDateChange(caller); });
    RegisterItemDetailChild(QStringLiteral("frmGemQXPvFx"),
                            [](ItemDetailScreen* caller) -> Screen* { return MakeDeliveryRangeChange(caller); });
}
