#include "materialstats/ui/MaterialStatsScreens.h"

#include "materialstats/ui/frmGemQXEstEst.h"

void RegisterMaterialStatsScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXEstEst"), [] { return new frmGemQXEstEst; });
}
