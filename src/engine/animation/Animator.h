#pragma once
// Animator: plays the states of a controller asset on its object.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/animation/AnimatorHash.h"
#include "engine/animation/AnimatorStateMachine.h"
#include "engine/math/Math.h"

namespace Engine {

/// Implemented by scene components that take part in the animator's inverse-kinematics pass: called once per
/// layer in every animator update of an animator on the same object, after the curves were applied.
class IAnimatorIKHandler {
public:
    virtual ~IAnimatorIKHandler() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

/// Plays a controller's states. Animators advance once per frame after the engine coroutines and before
/// LateUpdate, by the scaled frame time, while enabled on an active object. In that update the plays asked for
/// since the last one take effect, time advances, the current states' curves are written to the object (local
/// position, rotation, scale; colour to a UI graphic on the object) and the IK handlers run.
///
/// The controller is loaded on first use from `controller`, a path relative to the assets folder (files are
/// read once per path and shared); a controller that cannot be loaded is logged as an error once and the
/// animator has no layers.
class Animator : public SceneComponent {
public:
    Animator() = default;
    // Out of line: it anchors the class in Animator.cpp, whose start-up hook advances the animators.
    ~Animator() override;
    std::string controller;
    /// Multiplies the frame time.
    float speed = 1.0f;

    /// The fixed 32-bit hash of a state name or full path (see AnimatorHash).
    [[nodiscard]] static std::int32_t Hash(std::string_view name) noexcept { return AnimatorHash(name); }

    /// Queues a state by full path ("Base Layer.CubeDestroy") or short name. layer -1 takes the first layer that
    /// has the state; a normalizedTime of -infinity means none given (a current state then continues). An
    /// unknown state logs a warning and changes nothing.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = Math::NegativeInfinity);
    void Play(std::int32_t stateHash, int layer = -1, float normalizedTime = Math::NegativeInfinity);

    [[nodiscard]] AnimatorStateInfo CurrentState(int layer);
    [[nodiscard]] bool IsState(int layer, std::int32_t stateHash);
    [[nodiscard]] bool IsState(int layer, std::string_view stateName) { return IsState(layer, Hash(stateName)); }
    [[nodiscard]] int LayerCount();

    /// Uses controllerAsset instead of the `controller` path (tests and code-built animators); shared.
    void SetController(std::shared_ptr<const AnimatorController> controllerAsset);
    /// One animator update by deltaTime seconds (the frame hook calls it with the scaled frame time * speed).
    void Advance(float deltaTime);

    /// Drops the cached controller files (the next animator that needs one reads it again).
    static void ClearControllerCache();

    ENGINE_REFLECT(Animator, controller, speed)

private:
    AnimatorStateMachine& Machine();

    AnimatorStateMachine machine_;
    bool loaded_ = false;
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::Animator, "Animator");
