/*
 * Turns authored bar points into their runtime component and checks the authored data.
 */
#include "ui/BarSerialized.h"

#include "bridge/HelperExtensions.h"
#include "engine/GameObject.h"
#include "ui/UIRootSerialized.h"

namespace Tavro::UI {

BarPointsComp BarPointsSerialized::GetComponent() {
    // Filling a copy leaves the authored component's own list unchanged.
    BarPointsComp value = component;
    value.points = EcsOrvex::TavToEntityArray(points);
    return value;
}

std::optional<std::string> BarPointsSerialized::CH_Validate() const {
    if (!component.pointParent) return "pointParent must not be null";
    if (points.empty()) return "points must not be empty";
    // A null point gets the same message as one without UIStateSerialized.
    for (const auto& point : points)
        if (!point || !point->GetComponent<UIStateSerialized>()) return "points must have UIStateComp component";
    return std::nullopt;
}

}  // namespace Tavro::UI
