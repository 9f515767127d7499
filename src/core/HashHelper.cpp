/*
 * Registers Init with the engine's start-up hooks, so nothing here calls it directly.
 */
#include "core/HashHelper.h"

#include "engine/StartupHooks.h"

namespace Tavro::Core {

ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, 0, &HashHelper::Init);

void HashHelper::Init() { hashes.clear(); }

}  // namespace Tavro::Core
