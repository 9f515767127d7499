#pragma once
// Authoring forms of progress bars.

#include <optional>
#include <string>
#include <vector>

#include "bridge/GameObjectEntity.h"
#include "bridge/SerializedComponent.h"
#include "ui/BarComponents.h"

namespace Tavro::UI {

/// The authored bar; a new one fills at 2 units per second.
class BarSerialized : public EcsOrvex::SerializedComponent<BarComp> {
public:
    TAVRO_SERIALIZED(BarSerialized)
};

/// The points authored as objects; binding turns them into their entities, same order.
class BarPointsSerialized : public EcsOrvex::SerializedComponent<BarPointsComp> {
public:
    std::vector<Engine::Ref<EcsOrvex::GameObjectEntity>> points;

    BarPointsComp GetComponent() override;
    /// Edit-time check: the first of "pointParent must not be null", "points must not be empty", "points must
    /// have UIStateComp component" that applies.
    [[nodiscard]] std::optional<std::string> CH_Validate() const;

    TAVRO_SERIALIZED(BarPointsSerialized, points)
};

}  // namespace Tavro::UI
