#pragma once
// EasyCoroutine: runs a step sequence on the engine's own coroutine scheduler in one call.

#include "engine/Enumerator.h"
#include "engine/SceneComponent.h"

namespace Tavro::Core {

/// The host component of Run; it has no fields.
class EasyCoroutine : public Engine::SceneComponent {
public:
    /// Creates a scene object named "EasyCoroutine" with this component (kept across scene loads when
    /// `dontDestroyOnLoad`) and starts `routine` on it: its first advance runs inside this call. The object is
    /// left in place when the routine ends; whoever wants it gone destroys it. Returns the engine's handle (null
    /// when the routine ended in its first advance).
    static Engine::CoroutineHandle Run(Engine::Enumerator routine, bool dontDestroyOnLoad);
};

}  // namespace Tavro::Core
