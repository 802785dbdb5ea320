/*
 * Two registrations feed the program's screen tables: three menu keys get factories that build a
 * new screen on each call, and four detail screen names get drill-down children built from the row
 * handed over. Registering the menu screens registers the children too.
 */
#include "virtualstock/ui/VirtualStockScreens.h"

#include "dialogs/ui/DrillDown.h"
#include "virtualstock/ui/frmGemQXAnv.h"
#include "virtualstock/ui/frmGemQXAvv.h"
#include "virtualstock/ui/frmGemQXAlo.h"
#include "virtualstock/ui/frmGemQXEeg.h"
#include "virtualstock/ui/frmGemQXEst.h"
#include "virtualstock/ui/frmGemQXOC.h"
#include "virtualstock/ui/frmGemQXPV.h"

namespace {
template <typename DetailScreen>
void RegisterDetail(const QString& name)
{
    // The lambda captures nothing: the screen type is fixed by the template argument, and the
    // row's values arrive with the hand-off at opening time.
    RegisterDrillDownChild(name, [](const DrillDownHandOff& h) -> Screen* {
        return MakeItemDetail<DetailScreen>(h.txtProduto, h.lblDescricaoProduto, h.ChaveTela);
    });
}
}  // namespace

void RegisterItemDetailScreens()
{
    RegisterDetail<frmGemQXAlo>(QStringLiteral("frmGemQXAlo"));
    RegisterDetail<frmGemQXOC>(QStringLiteral("frmGemQXOC"));
    RegisterDetail<frmGemQXPV>(QStringLiteral("frmGemQXPV"));
    RegisterDetail<frmGemQXEst>(QStringLiteral("frmGemQXEst"));
}

void RegisterVirtualStockScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuGemQXAnv"), [] { return new frmGemQXAnv; });
    catalog.insert(QStringLiteral("mnuGemQXAvv"), [] { return new frmGemQXAvv; });
    catalog.insert(QStringLiteral("mnuGemQXEeg"), [] { return new frmGemQXEeg; });
    RegisterItemDetailScreens();
}
