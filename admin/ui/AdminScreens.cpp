#include "admin/ui/AdminScreens.h"

void RegisterAdminScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
