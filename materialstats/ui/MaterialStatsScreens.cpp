#include "materialstats/ui/MaterialStatsScreens.h"

#include "materialstats/ui/MaterialHistoryScreen.h"
#include "materialstats/ui/frmGemQXEstEst.h"

void RegisterMaterialStatsScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXEstEst"), [] { return new frmGemQXEstEst; });
    catalog.insert(QStringLiteral("mnuGemQXPrc"), [] { return new frmGemQXPrc; });
    catalog.insert(QStringLiteral("mnuGemQXPrd"), [] { return new frmGemQXPrd; });
    catalog.insert(QStringLiteral("mnuGemQXPre"), [] { return new frmGemQXPre; });
}
