/*
 * Takes popups from opening to destruction. Update decides which popup is on top and tags each
 * entity whose state it flips with UIStateChangedComp; HandleUIStateChanges answers that tag with
 * raycaster and animation changes. A clicked popup loses its PopupComp, and if it has a hide
 * animation, a routine owned by the system keeps the entity until the animation is over.
 */
#include "ui/PopupUISystem.h"

#include "ui/PopupComponents.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {
namespace {

void PlayFromStart(Engine::Animator* animator, const std::string& state) {
    if (animator && !state.empty()) animator->Play(state, 0, 0.0f);
}

void SetRaycaster(const PopupComp& popup, bool enabled) {
    if (Engine::UIRaycaster* raycaster = popup.graphicRaycaster.Get()) raycaster->SetEnabled(enabled);
}

}  // namespace

PopupUISystem::~PopupUISystem() { PopupComp::ResetCounter(); }

void PopupUISystem::Update() {
    // Going backwards, an erase shifts only routines that were already stepped, so none is
    // skipped.
    for (auto i = popupAnimateAndDestroyRoutines.size(); i-- > 0;)
        if (popupAnimateAndDestroyRoutines[i]->Update())
            popupAnimateAndDestroyRoutines.erase(popupAnimateAndDestroyRoutines.begin() + static_cast<long>(i));

    Q().For([](Ecs::Entity entity, PopupComp& popup, UIStateComp& ui) {
        // With three popups open the counter is 3, so only index 2 passes, as 2 + 1 == 3.
        const bool top = popup.popupIdx + 1 == PopupComp::popupCounter;
        if (ui.state == UIStateComp::INACTIVE_STATE && top) ui.state = UIStateComp::ACTIVE_STATE;
        else if (ui.state == UIStateComp::ACTIVE_STATE && !top) ui.state = UIStateComp::INACTIVE_STATE;
        else return;
        // Reached only after a flip; tagging unchanged popups too would restart their animations
        // from time 0 whenever the tag is handled.
        entity.AddComponent(UIStateChangedComp{});
    });

    Q().For([this](Ecs::Entity entity, PopupComp& popup) {
        if (!popup.IsCloseButtonClicked()) return;
        entity.RemoveComponent<PopupComp>();
        SetRaycaster(popup, false);
        if (entity.HasComponent<PopupAnimationComp>()) {
            const auto& animation = entity.GetComponent<PopupAnimationComp>();
            if (!animation.hideAnimation.empty()) {
                popupAnimateAndDestroyRoutines.push_back(std::make_unique<Core::Routine>(
                    AnimateAndDestroy(entity, animation.animator, animation.hideAnimation)));
                // Leaving here keeps the entity alive for its routine; falling through would
                // destroy it before the animation shows.
                return;
            }
        }
        entity.Destroy();
    });
}

void PopupUISystem::HandleUIStateChanges() {
    Q().Include<UIStateChangedComp>().For([](PopupComp& popup, UIStateComp& ui) {
        SetRaycaster(popup, ui.state == UIStateComp::ACTIVE_STATE);
    });
    Q().Include<UIStateChangedComp>().For([](PopupAnimationComp& animation, UIStateComp& ui) {
        if (ui.state == UIStateComp::ACTIVE_STATE) PlayFromStart(animation.animator.Get(), animation.revealAnimation);
        else if (ui.state == UIStateComp::INACTIVE_STATE)
            PlayFromStart(animation.animator.Get(), animation.hideAnimation);
    });
}

// The parameters are taken by value because the coroutine frame keeps them across yields, when the
// caller's component and string may be gone.
Engine::Enumerator PopupUISystem::AnimateAndDestroy(Ecs::Entity popupEntity, Engine::Ref<Engine::Animator> animator,
                                                    std::string state) {
    PlayFromStart(animator.Get(), state);
    // The first check waits a frame: if the animator still reported its earlier state, the name
    // test would end the wait at once.
    co_yield Engine::Yield::Frame;
    for (;;) {
        // Resolved again after each yield, since the animator can disappear while the routine
        // sleeps.
        Engine::Animator* current = animator.Get();
        if (!current) break;
        const Engine::AnimatorStateInfo info = current->CurrentState(0);
        if (info.normalizedTime >= 1.0f || !info.IsName(state)) break;
        co_yield Engine::Yield::Frame;
    }
    // The entity may have gone with its level or by other code while the animation ran.
    if (popupEntity.IsAlive()) popupEntity.Destroy();
}

}  // namespace Tavro::UI
