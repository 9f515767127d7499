#pragma once
// CallbackInterpolation: a step of no duration that writes nothing and runs a callback when it completes.

#include <functional>
#include <utility>

#include "tween/IEndListener.h"
#include "tween/IInterpolation.h"

namespace Tavro::Tween {

class CallbackInterpolation final : public IInterpolation, public IEndListener {
public:
    std::function<void()> callBack;

    explicit CallbackInterpolation(std::function<void()> callBack) : callBack(std::move(callBack)) {}

    void Update(TweenState&, float) override {}
    /// Runs the callback; an empty one throws NullReferenceError.
    void OnComplete() override;
};

}  // namespace Tavro::Tween
