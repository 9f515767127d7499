#pragma once
// The time stepping of an animator's layers, apart from any scene object: the Animator component wraps one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"

namespace Engine {

/// The current state of one layer. All zero when the layer does not exist or has no states.
struct AnimatorStateInfo {
    std::int32_t fullPathHash = 0;
    std::int32_t shortNameHash = 0;
    /// Passes through the state so far: 0 at entry, 1 after one length at speed. It grows past 1 for looping
    /// states (the whole part counts the loops) and for non-looping ones that have ended and stay on their last
    /// frame.
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 0.0f;
    bool loop = false;

    /// True when name is this state's full path or its short name.
    [[nodiscard]] bool IsName(std::string_view name) const noexcept;
};

/// Layers of one controller, each in one state at a time. Main thread only.
///
/// Play only queues: the queued state becomes current in the next Update, before that update's time step, so a
/// state played in a frame is current from that frame's animator update on. The last Play for a layer before an
/// Update wins.
class AnimatorStateMachine {
public:
    /// Every layer starts in its default state at time 0. A null controller gives an animator with no layers.
    explicit AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller = nullptr);

    /// Replaces the controller and restarts every layer; queued plays are dropped.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    /// The controller, or null; shared with the caller.
    [[nodiscard]] const std::shared_ptr<const AnimatorController>& Controller() const noexcept { return controller_; }
    [[nodiscard]] int LayerCount() const noexcept { return static_cast<int>(layers_.size()); }

    /// Queues a state by full-path or short-name hash. layer -1 picks the first layer that has the state. Without
    /// normalizedTime a state that is already current when the play is applied continues where it is; with one it
    /// restarts there. Returns false, queuing nothing, when the layer (or no layer) has such a state.
    bool Play(std::int32_t hash, int layer = -1, std::optional<float> normalizedTime = std::nullopt);

    /// Applies the queued plays, then advances every layer by deltaTime seconds. A non-looping state with a next
    /// state moves on once its normalized time reaches 1, carrying the time left over into the next state.
    void Update(float deltaTime);

    [[nodiscard]] AnimatorStateInfo CurrentState(int layer) const noexcept;
    /// Whether the current state of layer has this full-path or short-name hash.
    [[nodiscard]] bool IsState(int layer, std::int32_t hash) const noexcept;
    /// The current state's curves at its current time (looping states wrap, others hold their last frame).
    [[nodiscard]] AnimationSample Sample(int layer) const;
    /// The last frame of a state with curves that ended in the latest Update and moved on to its next state, so
    /// that its end pose is shown even when the next state leaves those properties alone; none otherwise.
    [[nodiscard]] const std::optional<AnimationSample>& ExitSample(int layer) const;
    /// Whether any state of any layer has curves (animators without them need not touch their object).
    [[nodiscard]] bool HasCurves() const noexcept { return hasCurves_; }

private:
    struct Layer {
        int state = -1;
        float normalizedTime = 0.0f;
        int queuedState = -1;
        std::optional<float> queuedTime;
        std::optional<AnimationSample> exitSample;
    };

    [[nodiscard]] const AnimatorStateDefinition* StateOf(int layer) const noexcept;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Layer> layers_;
    bool hasCurves_ = false;
};

}  // namespace Engine
