#pragma once
// Forward declarations of the tween package.

namespace Tavro::Tween {
class Easing;
struct TweenState;
class IInterpolation;
class IEndListener;
class GenericInterpolation;
class PositionInterpolation;
class ScaleInterpolation;
class JumpInterpolation;
class CallbackInterpolation;
class WaitInterpolation;
class Tween;
struct RunningTween;
class TweenRunner;
}  // namespace Tavro::Tween
