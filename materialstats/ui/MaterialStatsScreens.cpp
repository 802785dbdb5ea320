/*
 * Fills the catalog with factories for the menu items of the material statistics, keyed by the
 * item's name. Registering creates no screen: a factory makes a new one when it is called and
 * gives it no parent, so the caller takes charge of it. For the two stock transaction screens the
 * same key stands as menuItem in TwinTexts, so both places change together.
 */
#include "materialstats/ui/MaterialStatsScreens.h"

#include "materialstats/ui/MaterialHistoryScreen.h"
#include "materialstats/ui/StockTransactionsScreen.h"
#include "materialstats/ui/frmGemQXEstEst.h"
#include "materialstats/ui/frmGemQXEstRec.h"
#include "materialstats/ui/frmGemQXMep.h"
#include "materialstats/ui/frmGemQXResLlc.h"

void RegisterMaterialStatsScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXEstRec"), [] { return new frmGemQXEstRec; });
    catalog.insert(QStringLiteral("mnuGemQXEstTtp"), [] { return new frmGemQXEstTtp; });
    catalog.insert(QStringLiteral("mnuGemQXEstTtl"), [] { return new frmGemQXEstTtl; });
    catalog.insert(QStringLiteral("mnuGemQXEstEst"), [] { return new frmGemQXEstEst; });
    catalog.insert(QStringLiteral("mnuGemQXPrc"), [] { return new frmGemQXPrc; });
    catalog.insert(QStringLiteral("mnuGemQXResLlc"), [] { return new frmGemQXResLlc; });
    catalog.insert(QStringLiteral("mnuGemQXPrd"), [] { return new frmGemQXPrd; });
    catalog.insert(QStringLiteral("mnuGemQXPre"), [] { return new frmGemQXPre; });
    catalog.insert(QStringLiteral("mnuGemQXMep"), [] { return new frmGemQXMep; });
}
