#pragma once
// The UI root's components: the UI state of an element, the one-frame UI events, delayed showing and spawner
// buttons. One-frame events live from their addition until UISystem::LateUpdate of the same frame.

#include <string>
#include <vector>

#include "bridge/EcsReflect.h"
#include "core/Timer.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "ui/UIReflect.h"

namespace Tavro::UI {

/// The UI state of an element: 0 Active, 1 Inactive, 2 and above custom states (only the image swapper reads them).
struct UIStateComp : Ecs::IComponent {
    static constexpr int ACTIVE_STATE = 0;
    static constexpr int INACTIVE_STATE = 1;

    int state;

    /// "Active", "Inactive", otherwise "Unknown {state}".
    [[nodiscard]] std::string ToString() const;

    ENGINE_REFLECT(UIStateComp, state)
};

/// One-frame marker: the state was set (or re-confirmed) this frame and the look must follow.
struct UIStateChangedComp : Ecs::IComponent {
    ENGINE_REFLECT(UIStateChangedComp)
};

/// One-frame event: a click reached this entity. `buttonEntity` is the clicked button's entity (the entity
/// itself for the button, the button's for its extra receivers; all-zero for a scripted close).
struct ClickedComp : Ecs::IComponent {
    Ecs::Entity buttonEntity;
    ENGINE_REFLECT(ClickedComp, buttonEntity)
};

/// One-frame marker: the entity's toggle button flipped this frame.
struct ToggleChangedComp : Ecs::IComponent {
    ENGINE_REFLECT(ToggleChangedComp)
};

/// Objects kept hidden until `timer` has run out; then shown and the component removed.
struct ShowLaterComp : Ecs::IComponent {
    Core::Timer timer;
    std::vector<Engine::Ref<Engine::GameObject>> gameObjects;
    ENGINE_REFLECT(ShowLaterComp, timer, gameObjects)
};

/// A click on this entity instantiates `entityPrefab` as a new entity.
struct SpawnerButtonComp : Ecs::IComponent {
    Engine::Ref<Engine::GameObject> entityPrefab;
    ENGINE_REFLECT(SpawnerButtonComp, entityPrefab)
};

}  // namespace Tavro::UI
