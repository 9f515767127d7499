#pragma once
// Authoring forms of the button entities. Binding installs the click callbacks on the engine buttons; the
// callbacks hold entity handles only, so a button that outlives its entity (or its world) sends nothing.

#include <optional>
#include <string>
#include <vector>

#include "bridge/GameObjectEntity.h"
#include "bridge/SerializedComponent.h"
#include "ui/ButtonComponents.h"

namespace Tavro::UI {

/// A click on any of `buttons` gives ClickedComp {own entity} to the own entity and then to the entity of every
/// object of `additionalEventReceivers` (read once, at binding), skipping dead ones. Nothing is sent when the own
/// entity is dead or has lost ButtonComp.
class ButtonSerialized : public EcsOrvex::SerializedComponent<ButtonComp> {
public:
    std::vector<Engine::Ref<EcsOrvex::GameObjectEntity>> additionalEventReceivers;

    ButtonComp GetComponent() override;
    /// Edit-time check: "No button assigned" without buttons.
    [[nodiscard]] std::optional<std::string> CH_Validate() const;

    TAVRO_SERIALIZED(ButtonSerialized, additionalEventReceivers)
};

/// A click on any of `buttons` inverts the stored isOn and adds ToggleChangedComp, while the own entity lives
/// and carries ToggleButtonComp.
class ToggleButtonSerialized : public EcsOrvex::SerializedComponent<ToggleButtonComp> {
public:
    ToggleButtonComp GetComponent() override;
    TAVRO_SERIALIZED(ToggleButtonSerialized)
};

/// The members as objects; binding turns them into their entities, same order.
class SelectionGroupSerialized : public EcsOrvex::SerializedComponent<SelectionGroupComp> {
public:
    std::vector<Engine::Ref<EcsOrvex::GameObjectEntity>> buttons;

    SelectionGroupComp GetComponent() override;
    TAVRO_SERIALIZED(SelectionGroupSerialized, buttons)
};

class PageButtonSerialized : public EcsOrvex::SerializedComponent<PageButtonComp> {
public:
    TAVRO_SERIALIZED(PageButtonSerialized)
};

}  // namespace Tavro::UI
