/*
 * Tests animator states by hash and relays inverse-kinematics passes; the overload taking an
 * animator reads the layer's state and leaves the comparison to the other.
 */
#include "animation/AnimatorExtensions.h"

namespace Tavro::Animation {

bool AnimatorExtensions::TavIsState(Engine::Animator& animator, std::int32_t animatorState, int layer) {
    return TavIsState(animator.CurrentState(layer), animatorState);
}

bool AnimatorExtensions::TavIsState(const Engine::AnimatorStateInfo& animatorStateInfo,
                                    std::int32_t animatorState) noexcept {
    return animatorStateInfo.fullPathHash == animatorState;
}

void AnimatorExtensions::IKListenerMono::OnAnimatorIK(int layerIndex) {
    // Without subscribers, the pass raises nothing.
    if (!listener.IsEmpty()) listener.Raise(layerIndex);
}

}  // namespace Tavro::Animation
