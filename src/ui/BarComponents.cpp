/*
 * Spreads a bar's milestone points along the parent's width and resets them for BarUISystem to
 * light up.
 */
#include "ui/BarComponents.h"

#include <typeinfo>

#include "base/Errors.h"
#include "bridge/EntityTransformExtensions.h"
#include "ui/UIState.h"

namespace Tavro::UI {

void BarPointsComp::Init(std::vector<float> fillAmounts) {
    pointsFillAmounts = std::move(fillAmounts);
    if (!pointParent) throw NullReferenceError("BarPointsComp::Init: pointParent is not set");
    const float width = pointParent->sizeDelta.x;
    for (std::size_t j = 0; j < pointsFillAmounts.size(); ++j) {
        const Ecs::Entity point = points.at(j);
        auto& rect = dynamic_cast<Engine::RectTransform&>(*EcsOrvex::GetTransform(point));
        // A threshold of 0.25 on a parent 200 wide gives x = 50.
        rect.localPosition = {pointsFillAmounts[j] * width, 0.0f, 0.0f};
        rect.anchorMin.x = 0.0f;
        rect.anchorMax.x = 0.0f;
        UIState::Deactivate(point);
    }
    // Matches the points just deactivated; BarUISystem revisits them only when its count differs.
    nActivePoints = 0;
}

}  // namespace Tavro::UI
