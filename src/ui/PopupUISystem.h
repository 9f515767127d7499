#pragma once
// PopupUISystem: the stacking rule, closing and the popups' state-change handler; called by UISystem only.

#include <memory>
#include <string>
#include <vector>

#include "core/Routine.h"
#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/Ref.h"
#include "engine/animation/Animator.h"

namespace Tavro::UI {

class PopupUISystem : public Ecs::SystemBase {
public:
    /// The level's popups go with its systems: the counter is reset so the next level starts with none open.
    ~PopupUISystem() override;

    /// Steps the hide routines, then the stacking rule (the top popup Active, the others Inactive, custom states
    /// left alone), then closes every popup whose close button was clicked: PopupComp removed, raycaster off,
    /// and the entity destroyed now or after its hide animation.
    void Update();
    /// Raycaster on exactly in state 0; state 0 plays the reveal, state 1 the hide animation.
    void HandleUIStateChanges();

    /// Plays `state` on layer 0 from its start, then waits until it has run to its end (or the animator left it),
    /// and destroys `popupEntity` if it is still alive. An empty state or a missing animator plays nothing.
    [[nodiscard]] static Engine::Enumerator AnimateAndDestroy(Ecs::Entity popupEntity,
                                                              Engine::Ref<Engine::Animator> animator,
                                                              std::string state);

    std::vector<std::unique_ptr<Core::Routine>> popupAnimateAndDestroyRoutines;
};

}  // namespace Tavro::UI
