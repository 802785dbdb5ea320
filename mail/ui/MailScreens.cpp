#include "mail/ui/MailScreens.h"

void RegisterMailScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
