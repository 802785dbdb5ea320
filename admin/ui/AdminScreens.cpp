/*
 * Fills the caller's catalogue with one factory per administration screen, keyed by the name of
 * the menu item that stands for it. Registering builds no screen: each call of a factory creates a
 * new one and keeps no pointer to it. The two folder parameter screens come from one shared
 * header, the others from their own.
 */
#include "admin/ui/AdminScreens.h"

#include "admin/ui/FolderParameterScreen.h"
#include "admin/ui/frmConTabCon.h"
#include "admin/ui/frmGridCNoti.h"
#include "admin/ui/frmGridConFun.h"
#include "admin/ui/frmTabQXFun.h"
#include "admin/ui/frmTabQXConPer.h"
#include "admin/ui/frmTabQXPer.h"
#include "admin/ui/frmTabQXPerEmp.h"

void RegisterAdminScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuTabQXFun"), [] { return new frmTabQXFun; });
    catalog.insert(QStringLiteral("mnuTabQXPer"), [] { return new frmTabQXPer; });
    catalog.insert(QStringLiteral("mnuTabQXPerEmp"), [] { return new frmTabQXPerEmp; });
    catalog.insert(QStringLiteral("mnuTabQXImp"), [] { return new frmTabQXImp; });
    catalog.insert(QStringLiteral("mnuTabQXImpEmail"), [] { return new frmTabQXImpEmail; });
    catalog.insert(QStringLiteral("mnuConTabCon"), [] { return new frmConTabCon; });
    catalog.insert(QStringLiteral("mnuGridCNoti"), [] { return new frmGridCNoti; });
    catalog.insert(QStringLiteral("mnuTabQXConPer"), [] { return new frmTabQXConPer; });
    catalog.insert(QStringLiteral("mnuGridConFun"), [] { return new frmGridConFun; });
}
