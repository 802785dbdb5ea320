/*
 * Fills the screen catalogue with the freight query and entry screens, each under its menu item's
 * name. A screen is built when its entry is called, not at registration, so registering opens
 * nothing and touches no database.
 */
#include "freight/ui/FreightScreens.h"

#include "freight/ui/frmCeiQXFrD.h"
#include "freight/ui/frmCeiQXFreteXML.h"
#include "freight/ui/frmCeiQXNdf.h"
#include "freight/ui/frmCeiQXNdfC.h"
#include "freight/ui/frmCeiQXNdft.h"
#include "freight/ui/frmCeiQXTDesp.h"

void RegisterFreightScreens(ScreenFactories& catalog)
{
    // The lambda keeps no pointer to the screen it makes.
    catalog.insert(QStringLiteral("mnuCeiQXFreteXML"), [] { return new frmCeiQXFreteXML; });
    catalog.insert(QStringLiteral("mnuCeiQXFrD"), [] { return new frmCeiQXFrD; });
    catalog.insert(QStringLiteral("mnuCeiQXTDesp"), [] { return new frmCeiQXTDesp; });
    catalog.insert(QStringLiteral("mnuCeiQXNdf"), [] { return new frmCeiQXNdf; });
    catalog.insert(QStringLiteral("mnuCeiQXNdfC"), [] { return new frmCeiQXNdfC; });
    catalog.insert(QStringLiteral("mnuCeiQXNdft"), [] { return new frmCeiQXNdft; });
}
