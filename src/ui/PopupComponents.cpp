/*
 * Keeps the process-wide popup count in step with component storage. Storing a PopupComp through
 * Assign gives it the current count as its place in the stack, and Reset or RemoveImmediate gives
 * that place back, with the index itself recording whether this has already happened.
 */
#include "ui/PopupComponents.h"

#include "ecs/ComponentPool.h"
#include "ecs/World.h"
#include "engine/StartupHooks.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {

void PopupComp::Init() {
    popupCounter = 0;
    Ecs::ComponentPool<PopupComp>::Reset = &PopupComp::Reset;
    Ecs::ComponentPool<PopupComp>::Assign = &PopupComp::Assign;
}

void PopupComp::Assign(PopupComp& comp, PopupComp value) {
    // The move comes first, so the canvas and index below belong to the stored component and not
    // to the emptied value.
    comp = std::move(value);
    // A popup authored without a canvas still takes its place in the stack.
    if (Engine::Canvas* canvas = comp.canvas.Get()) canvas->sortingOrder = popupCounter + popupStartingSortingOrder;
    // With two popups open the counter is 2: the third gets sorting order 2 + 10 = 12 and index 2,
    // and the counter then becomes 3.
    comp.popupIdx = popupCounter;
    ++popupCounter;
}

void PopupComp::Reset(PopupComp& comp) {
    if (comp.popupIdx != REMOVED_IDX) --popupCounter;
    comp = PopupComp{};
}

void PopupComp::RemoveImmediate() {
    if (popupIdx == REMOVED_IDX) return;
    popupIdx = REMOVED_IDX;
    --popupCounter;
}

bool PopupComp::IsCloseButtonClicked() const {
    for (const auto& mono : closeButtonMonoList)
        if (mono && mono->clicked) return true;
    for (const Ecs::Entity& entity : closeButtonEntityList)
        if (entity.IsAlive() && entity.HasComponent<ClickedComp>()) return true;
    return false;
}

void PopupComp::SetCloseButtonClicked(bool clicked) const {
    for (const auto& mono : closeButtonMonoList)
        if (mono) mono->clicked = clicked;
    for (const Ecs::Entity& entity : closeButtonEntityList) {
        if (!entity.IsAlive()) continue;
        if (clicked) entity.AddComponent(ClickedComp{{}, Ecs::Entity{}});
        else entity.RemoveComponent<ClickedComp>();
    }
}

}  // namespace Tavro::UI

ENGINE_STARTUP_HOOK(Engine::StartupStage::AfterFirstScene, 0, &Tavro::UI::PopupComp::Init);
