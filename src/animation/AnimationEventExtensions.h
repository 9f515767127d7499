#pragma once
// AnimationEventExtensions: attaching state listeners to an animator without authoring clip events.

#include <cstdint>
#include <functional>

#include "animation/AnimatorEventListener.h"

namespace Engine {
class Animator;
}

namespace Tavro::Animation {

class AnimationEventExtensions {
public:
    /// Adds another AnimatorEventListenerMono to the animator's object, armed, watching stateHash on `layer` for
    /// normalizedTime. The component is owned by that object.
    static void TavAddListener(Engine::Animator& animator, std::int32_t stateHash, float normalizedTime,
                               std::function<void()> action, bool looped = false, int layer = 0);
    /// The same listener as a value, for a caller that polls it itself.
    [[nodiscard]] static AnimatorEventListener TavCreateListener(Engine::Animator& animator, std::int32_t stateHash,
                                                                 float normalizedTime, int layer = 0);
};

}  // namespace Tavro::Animation
