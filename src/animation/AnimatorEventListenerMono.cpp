/*
 * Polls the listener, runs the callback if one is set, and only then destroys a one-shot
 * component.
 */
#include "animation/AnimatorEventListenerMono.h"

#include "engine/Lifetime.h"

namespace Tavro::Animation {

void AnimatorEventListenerMono::LateUpdate() {
    if (!eventListener.Update(looped)) return;
    if (action) action();
    if (!looped) Engine::Destroy(this);
}

void AnimatorEventListenerMono::OnDisable() {
    if (removeOnDisable) Engine::Destroy(this);
}

}  // namespace Tavro::Animation
