#pragma once
// Button entities: clicks become ClickedComp, toggles flip and send ToggleChangedComp, selection groups act as
// radio groups through their members' UI states.

#include <vector>

#include "bridge/EcsReflect.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/ui/Button.h"

namespace Tavro::UI {

/// The buttons whose clicks this entity reports. The click callbacks are fixed at binding: changing the list
/// later adds none.
struct ButtonComp : Ecs::IComponent {
    std::vector<Engine::Ref<Engine::Button>> buttons;
    ENGINE_REFLECT(ButtonComp, buttons)
};

/// A flag that every click on one of `buttons` inverts.
struct ToggleButtonComp : Ecs::IComponent {
    bool isOn;
    std::vector<Engine::Ref<Engine::Button>> buttons;
    ENGINE_REFLECT(ToggleButtonComp, isOn, buttons)
};

/// Member entities of a radio group, in authored order; each must carry UIStateComp.
struct SelectionGroupComp : Ecs::IComponent {
    bool disableDeselection;
    std::vector<Ecs::Entity> buttons;

    /// Sets every member Inactive and marks it changed, in order.
    void Init();

    ENGINE_REFLECT(SelectionGroupComp, disableDeselection)
};

/// The page number of a paged view's page button; nothing reads it.
struct PageButtonComp : Ecs::IComponent {
    int pageIdx;
    ENGINE_REFLECT(PageButtonComp, pageIdx)
};

}  // namespace Tavro::UI
