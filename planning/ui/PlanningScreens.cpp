#include "planning/ui/PlanningScreens.h"

void RegisterPlanningScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
