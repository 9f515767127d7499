/*
 * Registers the component that shows an entity in editor tools, at execution order 0.
 */
#include "bridge/DebugEntityMono.h"

namespace Tavro::EcsOrvex {

ENGINE_COMPONENT(DebugEntityMono, "DebugEntityMono", 0);

}  // namespace Tavro::EcsOrvex
