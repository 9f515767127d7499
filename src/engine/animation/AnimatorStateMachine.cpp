/*
 * Steps each layer of an animator controller through its states and samples the curves at the time
 * reached. Play turns a hash into a state index and parks it in the layer; Update takes it over,
 * moves the time on and follows next states. CurrentState, IsState and Sample read the result
 * through StateOf, so a play shows in them only after an Update. Entry i of layers_ belongs to
 * layer i of the controller, so the two must be replaced together.
 */
#include "engine/animation/AnimatorStateMachine.h"

#include <cmath>

#include "engine/animation/AnimatorHash.h"

namespace Engine {

namespace {
// A chain of very short states could otherwise pass through many states in one update, or cycle forever.
constexpr int kMaxTransitionsPerUpdate = 32;
}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const noexcept {
    const std::int32_t h = AnimatorHash(name);
    return h == fullPathHash || h == shortNameHash;
}

AnimatorStateMachine::AnimatorStateMachine(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void AnimatorStateMachine::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    hasCurves_ = false;
    if (!controller_) return;
    for (const auto& def : controller_->Layers()) {
        Layer layer;
        layer.state = def.defaultState;
        layers_.push_back(layer);
        // The flag covers the states of all layers and stays true once one state with curves is
        // found.
        for (const auto& s : def.states) hasCurves_ = hasCurves_ || !s.curves.Empty();
    }
}

bool AnimatorStateMachine::Play(std::int32_t hash, int layer, std::optional<float> normalizedTime) {
    if (!controller_) return false;
    // Any negative layer searches in index order; the inner call gets i, which is not negative, so
    // it cannot search again.
    if (layer < 0) {
        for (int i = 0; i < LayerCount(); ++i)
            if (controller_->FindState(i, hash) >= 0) return Play(hash, i, normalizedTime);
        return false;
    }
    const int state = controller_->FindState(layer, hash);
    if (state < 0) return false;
    auto& l = layers_[static_cast<std::size_t>(layer)];
    l.queuedState = state;
    l.queuedTime = normalizedTime;
    return true;
}

void AnimatorStateMachine::Update(float deltaTime) {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        auto& l = layers_[i];
        if (l.queuedState >= 0) {
            // Replaying the current state without a time skips this block, so its time runs on
            // instead of jumping back to 0.
            if (l.queuedState != l.state || l.queuedTime) {
                l.state = l.queuedState;
                l.normalizedTime = l.queuedTime.value_or(0.0f);
            }
            l.queuedState = -1;
            l.queuedTime.reset();
        }
        // Cleared on every update, even for a layer without a state, so an end pose is offered for
        // one update only.
        l.exitSample.reset();
        if (l.state < 0) continue;
        const auto& states = controller_->Layers()[i].states;
        const auto* s = &states[static_cast<std::size_t>(l.state)];
        // Time is counted in lengths: 0.5 s at speed 1 in a state of length 2 adds 0.25.
        l.normalizedTime += deltaTime * s->speed / s->length;
        for (int n = 0; n < kMaxTransitionsPerUpdate && !s->loop && s->next >= 0 && l.normalizedTime >= 1.0f; ++n) {
            // Seconds spent past the end carry over; a state reached by a given time past 1 at speed 0 starts
            // the next one at 0.
            const float over = s->speed > 0.0f ? (l.normalizedTime - 1.0f) * s->length / s->speed : 0.0f;
            // Within a chain, a later ended state with curves replaces this sample, while one
            // without curves leaves it.
            if (!s->curves.Empty()) l.exitSample = s->curves.Evaluate(s->length);
            l.state = s->next;
            s = &states[static_cast<std::size_t>(l.state)];
            // Example: 1.2 in a state of length 0.5 and speed 1 leaves 0.1 s over; a next state of
            // length 1 and speed 2 starts at 0.2.
            l.normalizedTime = over * s->speed / s->length;
        }
    }
}

const AnimatorStateDefinition* AnimatorStateMachine::StateOf(int layer) const noexcept {
    if (layer < 0 || layer >= LayerCount()) return nullptr;
    const int state = layers_[static_cast<std::size_t>(layer)].state;
    if (state < 0) return nullptr;
    return &controller_->Layers()[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

AnimatorStateInfo AnimatorStateMachine::CurrentState(int layer) const noexcept {
    const auto* s = StateOf(layer);
    if (!s) return {};
    return {s->fullPathHash, s->shortNameHash, layers_[static_cast<std::size_t>(layer)].normalizedTime, s->length,
            s->speed, s->loop};
}

bool AnimatorStateMachine::IsState(int layer, std::int32_t hash) const noexcept {
    const auto* s = StateOf(layer);
    return s && (s->fullPathHash == hash || s->shortNameHash == hash);
}

const std::optional<AnimationSample>& AnimatorStateMachine::ExitSample(int layer) const {
    // The method returns a reference, so an invalid layer needs an empty value that outlives the
    // call.
    static const std::optional<AnimationSample> none;
    if (layer < 0 || layer >= LayerCount()) return none;
    return layers_[static_cast<std::size_t>(layer)].exitSample;
}

AnimationSample AnimatorStateMachine::Sample(int layer) const {
    const auto* s = StateOf(layer);
    if (!s || s->curves.Empty()) return {};
    const float t = layers_[static_cast<std::size_t>(layer)].normalizedTime;
    // A looping state at 2.25 samples at 0.25 of its length; a non-looping one at 2.25 is held at
    // 1.
    const float phase = s->loop ? t - std::floor(t) : std::fmin(std::fmax(t, 0.0f), 1.0f);
    return s->curves.Evaluate(phase * s->length);
}

}  // namespace Engine
