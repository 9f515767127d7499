#pragma once
// AnimatorEventListenerMono: polls one listener in every late step and calls back when it fires.

#include <functional>

#include "animation/AnimatorEventListener.h"
#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"

namespace Tavro::Animation {

/// Runs at execution order 1000, after the late steps of default-order components (the level controller's),
/// so callbacks see the frame's state changes. A one-shot destroys itself in the late step it fires (the engine
/// frees it at the end of the frame); with removeOnDisable it also destroys itself when disabled.
class AnimatorEventListenerMono : public Engine::SceneComponent {
public:
    AnimatorEventListener eventListener;
    /// Called when the listener fires; may be empty.
    std::function<void()> action;
    /// Re-arm and fire again; false: one shot.
    bool looped = false;
    bool removeOnDisable = true;

    void LateUpdate() override;
    void OnDisable() override;
};

}  // namespace Tavro::Animation

ENGINE_COMPONENT(Tavro::Animation::AnimatorEventListenerMono, "AnimatorEventListenerMono", 1000);
