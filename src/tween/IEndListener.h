#pragma once
// IEndListener: a step that wants to hear when it completes.

namespace Tavro::Tween {

class IEndListener {
public:
    virtual ~IEndListener() = default;

    /// Called once, right after the step was written at t = 1, inside the advance that completed it.
    virtual void OnComplete() = 0;
};

}  // namespace Tavro::Tween
