#include "planning/ui/PlanningScreens.h"

#include "planning/ui/frmGemQXRC.h"

void RegisterPlanningScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
    RegisterRequisitionRegister();
}
