#pragma once
// Field tables of the core value types the UI components hold, so that scene files can author them.

#include "core/FloatRange.h"
#include "core/Timer.h"
#include "engine/Reflect.h"

namespace Engine::Reflect {

/// {"duration", "timer"}.
template <>
struct TypeInfoFor<Tavro::Core::Timer> {
    static const TypeInfo& Get();
};

/// {"minInclusive", "maxInclusive"}.
template <>
struct TypeInfoFor<Tavro::Core::FloatRange> {
    static const TypeInfo& Get();
};

}  // namespace Engine::Reflect
