#pragma once
// Progress bars: a fill that moves towards its target at a fixed speed, and milestone points that turn Active
// once the fill has passed their thresholds.

#include <vector>

#include "bridge/EcsReflect.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/RectTransform.h"

namespace Tavro::UI {

/// The shown fill moves towards `targetFillAmount` by `fillSpeed` units per second of scaled time.
struct BarComp : Ecs::IComponent {
    float fillSpeed = 2.0f;
    float currentFillAmount = 0.0f;
    float targetFillAmount = 0.0f;

    /// Shows `fillAmount` at once, without moving.
    void SetImmediate(float fillAmount) noexcept { currentFillAmount = targetFillAmount = fillAmount; }

    ENGINE_REFLECT(BarComp, fillSpeed, currentFillAmount, targetFillAmount)
};

/// Milestone points of a bar, in threshold order; every point carries UIStateComp and a rect transform.
struct BarPointsComp : Ecs::IComponent {
    std::vector<Ecs::Entity> points;
    int nActivePoints = 0;
    std::vector<float> pointsFillAmounts;
    Engine::Ref<Engine::RectTransform> pointParent;

    /// Stores the thresholds, places point j at fillAmounts[j] of `pointParent`'s width, sets every point
    /// Inactive (marked changed) and forgets how many were Active, so the reached ones light up at the next
    /// update. std::out_of_range, with the earlier points already placed, when there are fewer points than
    /// thresholds; NullReferenceError without `pointParent`.
    void Init(std::vector<float> fillAmounts);

    ENGINE_REFLECT(BarPointsComp, nActivePoints, pointsFillAmounts, pointParent)
};

}  // namespace Tavro::UI
