#pragma once
// Authoring forms of the UI root's components.

#include "bridge/SerializedComponent.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {

class UIStateSerialized : public EcsOrvex::SerializedComponent<UIStateComp> {
public:
    TAVRO_SERIALIZED(UIStateSerialized)
};

class SpawnerButtonSerialized : public EcsOrvex::SerializedComponent<SpawnerButtonComp> {
public:
    TAVRO_SERIALIZED(SpawnerButtonSerialized)
};

/// Hides every object of `gameObjects` at binding; the timer starts from 0 elapsed.
class ShowLaterSerialized : public EcsOrvex::SerializedComponent<ShowLaterComp> {
public:
    ShowLaterComp GetComponent() override;
    TAVRO_SERIALIZED(ShowLaterSerialized)
};

}  // namespace Tavro::UI
