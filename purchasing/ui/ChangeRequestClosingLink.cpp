#include "purchasing/ui/ChangeRequestClosingLink.h"

namespace {
ChangeRequestClosingFactory& Factory()
{
    static ChangeRequestClosingFactory factory;
    return factory;
}
}  // namespace

void RegisterChangeRequestClosing(ChangeRequestClosingFactory make) { Factory() = std::move(make); }

bool IsChangeRequestClosingRegistered() { return bool(Factory()); }

Screen* MakeChangeRequestClosing(const ChangeRequestHandOff& handOff)
{
    return Factory() ? Factory()(handOff) : nullptr;
}
