/*
 * Turns a click within a group into state changes in two passes: the first finds the clicked
 * member, the second settles the state of all members. Changes go through SetState, which keeps a
 * new state and its change tag together.
 */
#include "ui/SelectionGroupSystem.h"

#include <cstddef>

#include "ui/ButtonComponents.h"
#include "ui/UIRootComponents.h"

namespace Tavro::UI {
namespace {

void SetState(Ecs::Entity member, UIStateComp& ui, int state) {
    ui.state = state;
    member.AddComponent(UIStateChangedComp{});
}

}  // namespace

void SelectionGroupSystem::Update() {
    Q().For([](SelectionGroupComp& group) {
        // The size serves as "no click found", which also makes an empty group return early.
        std::size_t clicked = group.buttons.size();
        for (std::size_t i = 0; i < group.buttons.size(); ++i)
            if (group.buttons[i].HasComponent<ClickedComp>()) {
                clicked = i;
                break;
            }
        if (clicked == group.buttons.size()) return;
        for (std::size_t j = 0; j < group.buttons.size(); ++j) {
            const Ecs::Entity member = group.buttons[j];
            auto& ui = member.GetComponent<UIStateComp>();
            if (j == clicked) {
                const int next = ui.state != UIStateComp::ACTIVE_STATE || group.disableDeselection
                                     ? UIStateComp::ACTIVE_STATE
                                     : UIStateComp::INACTIVE_STATE;
                // An Active member clicked while disableDeselection is set gets next = Active,
                // equal to its present state, so no change is tagged.
                if (next != ui.state) SetState(member, ui, next);
            } else if (ui.state != UIStateComp::INACTIVE_STATE) {
                SetState(member, ui, UIStateComp::INACTIVE_STATE);
            }
        }
    });
}

}  // namespace Tavro::UI
