#pragma once
// GenericInterpolation: marker base. A step derived from it is not applied to the setup state when appended, so
// the next step starts where the previous non-generic one ended.

namespace Tavro::Tween {

class GenericInterpolation {
public:
    virtual ~GenericInterpolation() = default;
};

}  // namespace Tavro::Tween
