#include "materialstats/ui/MaterialStatsScreens.h"

void RegisterMaterialStatsScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
