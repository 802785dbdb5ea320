/*
 * Keeps the factory in a function-local static, built on first use, so registration works at
 * whatever point of start-up; with no factory set, making a detail yields null.
 */
#include "purchasing/ui/LateInstalmentDetailLink.h"

namespace {
LateInstalmentDetailFactory& Factory()
{
    static LateInstalmentDetailFactory factory;
    return factory;
}
}  // namespace

void RegisterLateInstalmentDetail(LateInstalmentDetailFactory make) { Factory() = std::move(make); }

bool IsLateInstalmentDetailRegistered() { return bool(Factory()); }

Screen* MakeLateInstalmentDetail(const LateInstalmentHandOff& handOff)
{
    return Factory() ? Factory()(handOff) : nullptr;
}
