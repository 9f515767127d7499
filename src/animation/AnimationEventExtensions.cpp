/*
 * Builds a listener from an animator, a state hash and a time, and can attach a component that
 * polls it. TavAddListener takes its listener from TavCreateListener, so both ways start armed and
 * with an all-zero oldState.
 */
#include "animation/AnimationEventExtensions.h"

#include "animation/AnimatorEventListenerMono.h"
#include "engine/GameObject.h"

namespace Tavro::Animation {

void AnimationEventExtensions::TavAddListener(Engine::Animator& animator, std::int32_t stateHash,
                                              float normalizedTime, std::function<void()> action, bool looped,
                                              int layer) {
    auto* mono = animator.gameObject()->AddComponent<AnimatorEventListenerMono>();
    mono->eventListener = TavCreateListener(animator, stateHash, normalizedTime, layer);
    mono->action = std::move(action);
    // removeOnDisable keeps its default of true, so disabling the component also ends the
    // listener.
    mono->looped = looped;
}

AnimatorEventListener AnimationEventExtensions::TavCreateListener(Engine::Animator& animator, std::int32_t stateHash,
                                                                  float normalizedTime, int layer) {
    AnimatorEventListener listener;
    listener.animator = &animator;
    listener.eventStateLayer = layer;
    listener.eventStateHash = stateHash;
    listener.eventNormalizedTime = normalizedTime;
    return listener;
}

}  // namespace Tavro::Animation
