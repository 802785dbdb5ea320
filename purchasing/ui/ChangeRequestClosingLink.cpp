/*
 * Keeps one factory for the closing dialog, so that the list can open it without knowing its
 * class.
 */
#include "purchasing/ui/ChangeRequestClosingLink.h"

namespace {
ChangeRequestClosingFactory& ClosingFactory()
{
    // Built on the first call, so registering during static initialisation works too.
    static ChangeRequestClosingFactory factory;
    return factory;
}
}  // namespace

void RegisterChangeRequestClosing(ChangeRequestClosingFactory make) { ClosingFactory() = std::move(make); }

bool IsChangeRequestClosingRegistered() { return bool(ClosingFactory()); }

Screen* MakeChangeRequestClosing(const ChangeRequestHandOff& handOff)
{
    return ClosingFactory() ? ClosingFactory()(handOff) : nullptr;
}
