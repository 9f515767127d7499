#pragma once
// The start of every filter chain, and the one component mask that all filters of the process share.

#include <memory>
#include <source_location>

#include "ecs/ComponentMask.h"

namespace Tavro::Ecs {

class Filter;
class World;

namespace FilterExtensions {

/// A new filter over `world` with no condition yet; a non-zero `tag` keeps only entities whose TagComp holds it.
/// Clears the shared mask: a filter is valid until the next Q anywhere (its own For callbacks excepted).
[[nodiscard]] Filter Q(World& world, int tag = 0, std::source_location caller = std::source_location::current());

/// Start-up hook: drops the shared mask (filters built before it must not be used afterwards).
void Init();

/// The shared mask, none until the first Q.
extern std::unique_ptr<ComponentMask> cachedComponentMask;

}  // namespace FilterExtensions
}  // namespace Tavro::Ecs
