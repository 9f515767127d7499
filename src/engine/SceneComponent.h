#pragma once
// SceneComponent: the base of the game's scene components, with the calls the engine makes on them.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Enumerator.h"

namespace Engine {

/// Names one running engine coroutine; a default value names none.
struct CoroutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const noexcept { return id != 0; }
    bool operator==(const CoroutineHandle&) const = default;
};

/// A component that the engine calls. Override any of the calls below; each runs inside a guard that logs a
/// thrown exception as an exception line and goes on with the frame.
///
/// Call rules: Awake once, when the object is first active in the hierarchy (inside AddComponent on an active
/// object, or at the activation that first reaches it); OnEnable at every activation while enabled, OnDisable at
/// every deactivation; Start once, at the start phase of the first frame in which it is enabled and awake (a
/// component added during frame N starts in frame N + 1 when it was added after that frame's start phase);
/// Update, LateUpdate and FixedUpdate only after Start, while enabled on an active object; OnDestroy only where
/// Awake ran. Calls go by the class's execution order.
class SceneComponent : public Component {
public:
    [[nodiscard]] bool enabled() const noexcept { return enabled_; }
    /// Enabling an awake component on an active object calls OnEnable; disabling calls OnDisable.
    void SetEnabled(bool enabled);
    /// Enabled, and the object is active in the hierarchy.
    [[nodiscard]] bool isActiveAndEnabled() const noexcept;

    /// Starts an engine coroutine hosted by this component: the first advance runs inside this call, then one
    /// advance per frame after Update (WaitSeconds waits in scaled time, from the next frame on; a yielded
    /// Enumerator runs nested until it ends). Returns a null handle when the routine ended in its first advance,
    /// or when the object is not active (then nothing runs, as the original refuses inactive hosts). The
    /// coroutine stops for good when this component is destroyed or its object deactivated.
    CoroutineHandle StartCoroutine(Enumerator routine);
    /// Stops a coroutine of this component; safe from inside the coroutine itself, and for finished ones.
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnGUI() {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnQuit() {}
    /// Never called: editor-only drawing.
    virtual void OnDrawGizmos() {}

protected:
    SceneComponent() = default;
    /// Copies the authored `enabled` only; call state, coroutines and identity stay the target's own.
    SceneComponent& operator=(const SceneComponent& other) noexcept {
        enabled_ = other.enabled_;
        return *this;
    }

private:
    friend class detail::Runtime;

    bool enabled_ = true;
    // OnEnable was delivered and OnDisable not yet: the pair is kept balanced whatever the order of changes.
    bool enableDelivered_ = false;
};

}  // namespace Engine
