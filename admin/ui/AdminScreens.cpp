#include "admin/ui/AdminScreens.h"

#include "admin/ui/frmTabQXFun.h"
#include "admin/ui/frmTabQXPerEmp.h"

void RegisterAdminScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuTabQXFun"), [] { return new frmTabQXFun; });
    catalog.insert(QStringLiteral("mnuTabQXPerEmp"), [] { return new frmTabQXPerEmp; });
}
