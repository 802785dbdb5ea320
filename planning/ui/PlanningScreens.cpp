#include "planning/ui/PlanningScreens.h"

#include "planning/ui/frmGemQXRC.h"
#include "planning/ui/frmGemQXOpsf.h"
#include "planning/ui/frmGemQXOpsA.h"

void RegisterPlanningScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
    RegisterRequisitionRegister();
    RegisterProductionOrderScreens();
    RegisterOrderStartChangeScreens();
}
