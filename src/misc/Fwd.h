#pragma once
// Forward declarations of the stock entity systems and their components.

namespace Tavro::Misc {
struct CoroutineComp;
struct DestroyLaterComp;
struct DestroyOutOfScreenComp;
struct DestroyTogetherComp;
struct DetachAndFollowParentComp;
struct AnimatorComp;
class DestroyLaterSerialized;
class DestroyOutOfScreenCompSerialized;
class DestroyTogetherSerialized;
class DetachAndFollowParentSerialized;
class AnimatorSerialized;
class CoroutineSystem;
class DestroySystem;
class ParentSystem;
}  // namespace Tavro::Misc
