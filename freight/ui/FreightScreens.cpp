#include "freight/ui/FreightScreens.h"

#include "freight/ui/frmCeiQXFrD.h"
#include "freight/ui/frmCeiQXFreteXML.h"
#include "freight/ui/frmCeiQXNdf.h"
#include "freight/ui/frmCeiQXTDesp.h"

void RegisterFreightScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuCeiQXFreteXML"), [] { return new frmCeiQXFreteXML; });
    catalog.insert(QStringLiteral("mnuCeiQXFrD"), [] { return new frmCeiQXFrD; });
    catalog.insert(QStringLiteral("mnuCeiQXTDesp"), [] { return new frmCeiQXTDesp; });
    catalog.insert(QStringLiteral("mnuCeiQXNdf"), [] { return new frmCeiQXNdf; });
}
