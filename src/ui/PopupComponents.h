#pragma once
// Popups: each new popup is stacked over the open ones through a process-wide counter that the pool hooks of
// PopupComp advance and lower; only the top popup is Active and takes input.

#include <string>
#include <vector>

#include "bridge/EcsReflect.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/ButtonMono.h"

namespace Tavro::UI {

/// A popup's canvas, input and close buttons. Counted as open from the moment it enters storage (Assign hook)
/// until it leaves (Reset hook); the hooks exist only after Init.
struct PopupComp : Ecs::IComponent {
    /// Marks a popup already taken off the count.
    static constexpr int REMOVED_IDX = -1;

    /// Popups counted as open; the top one has popupIdx == popupCounter - 1. Process-wide.
    static inline int popupCounter = 0;
    /// Sorting order of the first popup's canvas.
    static inline int popupStartingSortingOrder = 10;

    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::UIRaycaster> graphicRaycaster;
    std::vector<Engine::Ref<ButtonMono>> closeButtonMonoList;
    std::vector<Ecs::Entity> closeButtonEntityList;
    int popupIdx = 0;

    /// Sets the counter to 0 and installs Assign and Reset as the pool hooks of PopupComp. Runs as a start-up
    /// hook after the first scene has loaded; tests call it directly.
    static void Init();
    /// Stores `value`, gives the canvas the next sorting order and the popup the next index, and counts it.
    static void Assign(PopupComp& comp, PopupComp value);
    /// Counts the popup down unless it already was, then clears every field.
    static void Reset(PopupComp& comp);
    /// Forgets every popup still counted: a level world torn down with popups open would otherwise leave the
    /// next level's first popup below a phantom one.
    static void ResetCounter() noexcept { popupCounter = 0; }

    /// Takes the popup off the count now, so the later Reset does not count it twice.
    void RemoveImmediate();
    /// Whether a close button of either list was clicked this frame (dead entities count as not clicked).
    [[nodiscard]] bool IsCloseButtonClicked() const;
    /// Scripted close: sets every mono's `clicked`; adds ClickedComp to (or removes it from) every live
    /// close-button entity.
    void SetCloseButtonClicked(bool clicked) const;

    ENGINE_REFLECT(PopupComp, canvas, graphicRaycaster, closeButtonMonoList, popupIdx)
};

/// Reveal and hide animations of a popup (animator state names; an empty name plays nothing).
struct PopupAnimationComp : Ecs::IComponent {
    Engine::Ref<Engine::Animator> animator;
    std::string revealAnimation;
    std::string hideAnimation;
    ENGINE_REFLECT(PopupAnimationComp, animator, revealAnimation, hideAnimation)
};

}  // namespace Tavro::UI
