#include "common/ui/ApplicationFilters.h"

#include "common/ui/FocusReturn.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/EnterOnButtons.h"
#include "platform/ui/WholeInput.h"

#include <QCoreApplication>

// The filter installed last sees an event first: the focus watch notes every focus
// change before anything acts on it; the guard behind a box then drops what must not
// reach the windows behind it, before the whole-input, access-key and Enter filters act
// on a key or a click.
void InstallApplicationFilters()
{
    InstallEnterOnButtons();
    InstallAccessKeys();
    InstallWholeInput();
    InstallModalGuard();
    WatchFocusReturns();
}

Q_COREAPP_STARTUP_FUNCTION(InstallApplicationFilters)
