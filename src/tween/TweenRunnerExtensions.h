#pragma once
// TweenRunnerExtensions::Tween: the start of a tween on a plain transform.

#include <memory>

namespace Engine {
class Transform;
}

namespace Tavro::Tween {
class TweenRunner;
}

namespace Tavro::Tween::TweenRunnerExtensions {

/// A new runner on `transform` (local or world position and rotation as `isLocal` says), for the caller to build
/// and then drive: UpdateForward each frame, or RunCoroutine. Nothing drives it until then. A null transform
/// throws NullReferenceError.
[[nodiscard]] std::shared_ptr<TweenRunner> Tween(Engine::Transform* transform, bool isLocal);

}  // namespace Tavro::Tween::TweenRunnerExtensions
