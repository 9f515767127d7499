#pragma once
// IInterpolation: one step of a tween chain. Custom steps of other packages (moves towards a moving target, curved
// UI flights) plug in through it.

namespace Tavro::Tween {

struct TweenState;

class IInterpolation {
public:
    virtual ~IInterpolation() = default;

    /// Writes the step's channel at `normalizedTime` (0 at the start, 1 at the end) into `state`, leaving the
    /// other channels as they are. Called with exactly 1 when the step completes, and once with 1 when it is
    /// appended to a chain (unless it is a GenericInterpolation), so it must not depend on being called in order.
    virtual void Update(TweenState& state, float normalizedTime) = 0;
};

}  // namespace Tavro::Tween
