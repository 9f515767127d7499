#pragma once
// Forward declarations of the tween package.

namespace Tavro::Tween {
class Easing;
}  // namespace Tavro::Tween
