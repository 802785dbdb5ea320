#include "freight/ui/FreightScreens.h"

#include "freight/ui/frmCeiQXFrD.h"
#include "freight/ui/frmCeiQXFreteXML.h"

void RegisterFreightScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuCeiQXFreteXML"), [] { return new frmCeiQXFreteXML; });
    catalog.insert(QStringLiteral("mnuCeiQXFrD"), [] { return new frmCeiQXFrD; });
}
