#include "freight/ui/FreightScreens.h"

#include "freight/ui/frmCeiQXFreteXML.h"

void RegisterFreightScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuCeiQXFreteXML"), [] { return new frmCeiQXFreteXML; });
}
