#pragma once
// Forward declarations of the animation package.

namespace Tavro::Animation {
struct AnimatorState;
struct AnimatorEventListener;
class AnimatorEventListenerMono;
class AnimationEventExtensions;
class AnimatorExtensions;
}  // namespace Tavro::Animation
