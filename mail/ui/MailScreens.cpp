/*
 * Registers the mail windows under their menu keys; each factory call makes a new window.
 */
#include "mail/ui/MailScreens.h"

#include "mail/ui/frmConEMLGer.h"
#include "mail/ui/frmMovEMLEn.h"

void RegisterMailScreens(ScreenFactories& catalog)
{
    catalog.insert(QStringLiteral("mnuMovEmlEn"), [] { return new frmMovEMLEn; });
    catalog.insert(QStringLiteral("mnuConEMLGer"), [] { return new frmConEMLGer; });
}
