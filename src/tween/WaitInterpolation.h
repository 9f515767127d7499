#pragma once
// WaitInterpolation: a step that writes nothing; a chain waits through it for its duration.

#include <memory>

#include "tween/IInterpolation.h"

namespace Tavro::Tween {

class WaitInterpolation final : public IInterpolation {
public:
    /// The one shared instance every wait step uses; it holds no state.
    static const std::shared_ptr<WaitInterpolation> Wait;

    void Update(TweenState&, float) override {}
};

inline const std::shared_ptr<WaitInterpolation> WaitInterpolation::Wait = std::make_shared<WaitInterpolation>();

}  // namespace Tavro::Tween
