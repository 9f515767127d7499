#pragma once
// ObjectiveSystem: the objective panel. Its intro at level start, the cards following their layout slots, the
// collect operations the blast calls, the count-down with its pops, and the win test.

#include <string>

#include "ecs/Entity.h"
#include "ecs/SystemBase.h"
#include "engine/Enumerator.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/math/Vector3.h"

namespace Game {

struct LevelObjective;
struct ObjectiveUIComp;

class ObjectiveSystem : public Tavro::Ecs::SystemBase {
public:
    static constexpr float kSpringFrequency = 9.0f;
    static constexpr float kSpringDamping = 0.5f;
    static constexpr float kIntroScale = 1.5f;
    static constexpr float kTintAlpha = 0.7f;

    /// False until the intro has ended; the cards stand still until then.
    bool canUpdate = false;

    /// Makes one layout slot per objective of LevelSettings (none without settings or without an objective list)
    /// under the panel's layoutGroupParent and starts the intro routine. Does nothing without a panel.
    void Awake();
    /// Once the intro has ended: steps every card's spring LevelState.nFixedUpdateCall times with the engine's
    /// fixed step towards its slot, then places the card at the spring's x and z, keeping its own height.
    void Update();
    /// True when a card counts `type` and its objective still wants at least one cube.
    [[nodiscard]] bool CanCollect(const std::string& type);
    /// Counts one blasted cube of `type` at world position `spawnPosition` for every card that still wants it:
    /// lowers each one's LevelObjective.count at once and flies an icon from the cube's screen point to the card,
    /// which counts down on arrival. Nothing when CanCollect(type) is false. `speed` is in screen heights per
    /// second. InvalidOperationError when no ObjectiveTypeDataComp entity names `type` (no icon template).
    void CollectWithMovingObjective(const std::string& type, Engine::Vector3 spawnPosition, float speed);
    /// As CollectWithMovingObjective, but flies the world object `collectedEntity` itself to the cards (at `speed`
    /// world units per second), shrinks it and destroys it. The card's transform must be a rect transform.
    void CollectEntity(const std::string& type, Tavro::Ecs::Entity collectedEntity, float speed);
    /// The count-down of `card` when a flight for `type` arrives. At zero the card loses its ObjectiveCardComp,
    /// its check mark pops and 0.5 s later a win marker (CheckLevelWinComp) is made. A card that is gone, no
    /// longer counts, or does not count `type` is left alone.
    void RefreshCards(const std::string& type, Tavro::Ecs::Entity card);
    /// False without a win marker; otherwise destroys every marker and returns true exactly when no card counts
    /// any more.
    [[nodiscard]] bool IsGoalReached();
    /// The intro routine: the panel sits scaled up in the middle of the screen over a tint for 1 s, then shrinks
    /// back into place in 0.5 s while the tint fades; then the cards start following their slots.
    [[nodiscard]] Engine::Enumerator CreateObjectiveCardsC();

private:
    /// One card for `objective`, following `slot`; a card with nothing left to count is completed at once.
    void CreateCard(const ObjectiveUIComp& panel, LevelObjective& objective,
                    const Engine::Ref<Engine::RectTransform>& slot);
    /// The card has reached zero: it stops counting, hides its number and pops its check mark, after which a win
    /// marker is made (at once without a check mark).
    void CompleteCard(Tavro::Ecs::Entity card);
};

}  // namespace Game
