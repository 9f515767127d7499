#pragma once
// AnimatorExtensions: state tests by full-path hash and a relay of the animator's inverse-kinematics pass.

#include <cstdint>

#include "base/Event.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"
#include "engine/animation/Animator.h"

namespace Tavro::Animation {

class AnimatorExtensions {
public:
    /// Whether the current state of `layer` has the full-path hash animatorState.
    [[nodiscard]] static bool TavIsState(Engine::Animator& animator, std::int32_t animatorState, int layer = 0);
    [[nodiscard]] static bool TavIsState(const Engine::AnimatorStateInfo& animatorStateInfo,
                                         std::int32_t animatorState) noexcept;

    /// At most one per object: raises `listener` with the layer index in each inverse-kinematics pass of the
    /// animator on the same object.
    class IKListenerMono : public Engine::SceneComponent, public Engine::IAnimatorIKHandler {
    public:
        Event<int> listener;
        void OnAnimatorIK(int layerIndex) override;
    };
};

}  // namespace Tavro::Animation

ENGINE_COMPONENT(Tavro::Animation::AnimatorExtensions::IKListenerMono, "IKListenerMono", 0,
                 Engine::ComponentFlags::Single);
