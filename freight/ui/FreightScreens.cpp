#include "freight/ui/FreightScreens.h"

void RegisterFreightScreens(ScreenFactories& catalog)
{
    Q_UNUSED(catalog);
}
