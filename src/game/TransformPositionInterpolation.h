#pragma once
// Tween steps toward a transform that may move while the step runs; its position is read at every advance.

#include <utility>

#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/math/Vector3.h"
#include "tween/Easing.h"
#include "tween/IInterpolation.h"
#include "tween/TweenRunner.h"

namespace Game {

/// startPos + (target now - startPos) x eased t, in all three coordinates. A gone target holds the start.
class TransformPositionInterpolation final : public Tavro::Tween::IInterpolation {
public:
    Engine::Vector3 startPos;
    Engine::Ref<Engine::Transform> targetTransform;
    Tavro::Tween::Easing::EasingFunction easing;

    TransformPositionInterpolation(Engine::Vector3 start, Engine::Ref<Engine::Transform> target,
                                   Tavro::Tween::Easing::EasingFunction ease)
        : startPos(start), targetTransform(std::move(target)), easing(std::move(ease)) {}
    void Update(Tavro::Tween::TweenState& state, float normalizedTime) override;
};

/// Moves y only: (startPos.x, startPos.y + (target's y now - startPos.y) x eased t, startPos.z).
class TransformPositionInterpolationYOnly final : public Tavro::Tween::IInterpolation {
public:
    Engine::Vector3 startPos;
    Engine::Ref<Engine::Transform> targetTransform;
    Tavro::Tween::Easing::EasingFunction easing;

    TransformPositionInterpolationYOnly(Engine::Vector3 start, Engine::Ref<Engine::Transform> target,
                                        Tavro::Tween::Easing::EasingFunction ease)
        : startPos(start), targetTransform(std::move(target)), easing(std::move(ease)) {}
    void Update(Tavro::Tween::TweenState& state, float normalizedTime) override;
};

namespace TransformPositionInterpolationExtensions {
/// Appends a step from where the chain's previous step ends toward the target's position.
Tavro::Tween::TweenRunner& MoveToTransform(Tavro::Tween::TweenRunner& runner, float duration,
                                           Engine::Ref<Engine::Transform> targetTransform,
                                           Tavro::Tween::Easing::EasingFunction easing);
/// The same for the y coordinate only.
Tavro::Tween::TweenRunner& MoveToTransformYOnly(Tavro::Tween::TweenRunner& runner, float duration,
                                                Engine::Ref<Engine::Transform> targetTransform,
                                                Tavro::Tween::Easing::EasingFunction easing);
}  // namespace TransformPositionInterpolationExtensions

}  // namespace Game
