/*
 * Runs the UI frame in two halves: Update acts on timers and clicks and then applies state
 * changes, while LateUpdate clears the one-frame components. The state handlers run last in Update
 * so that they see the markers added by the steps before them.
 */
#include "ui/UISystem.h"

#include "bridge/GameObjectEntityCreation.h"
#include "engine/Time.h"
#include "ui/CurrencyUISystem.h"
#include "ui/ImageSystem.h"
#include "ui/MiscSystem.h"
#include "ui/SelectionGroupSystem.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {

void UISystem::Update() {
    const float dt = Engine::Time::Delta();
    Q().For([dt](Ecs::Entity entity, ShowLaterComp& later) {
        if (!later.timer.Update(dt)) return;
        for (const auto& object : later.gameObjects)
            if (object) object->SetActive(true);
        // Without the component the entity no longer matches this query, so its objects are shown
        // once.
        entity.RemoveComponent<ShowLaterComp>();
    });

    // The click is only read here; ClickedComp stays on the entity for the sub-systems that
    // follow.
    Q().Include<ClickedComp>().For([this](SpawnerButtonComp& spawner) {
        (void)EcsOrvex::GameObjectEntityCreation::Instantiate(world(), spawner.entityPrefab.Get());
    });

    Get<CurrencyUISystem>().Update();
    Get<SelectionGroupSystem>().Update();
    HandleUIStateChanges();
}

void UISystem::HandleUIStateChanges() {
    Get<ImageSystem>().HandleUIStateChanges();
    Get<MiscSystem>().HandleStateChanges();
}

void UISystem::LateUpdate() {
    Q().Include<UIStateChangedComp>().RemoveComponentAll<UIStateChangedComp>();
    Q().Include<ClickedComp>().RemoveComponentAll<ClickedComp>();
    Q().Include<ToggleChangedComp>().RemoveComponentAll<ToggleChangedComp>();
}

}  // namespace Tavro::UI
