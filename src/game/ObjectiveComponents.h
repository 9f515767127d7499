#pragma once
// The objective panel's components: the cards, the panel, the per-colour flying icons and the win marker.

#include <cstdint>
#include <string>
#include <vector>

#include "bridge/EcsReflect.h"
#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "ecs/Entity.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelObjective.h"
#include "game/Spring.h"

namespace Game {

/// One objective's card. It loses this component when its count reaches zero, which is what lets the level be
/// won.
struct ObjectiveCardComp : Tavro::Ecs::IComponent {
    /// Shown once the card has reached zero.
    Engine::Ref<Engine::GameObject> checkMark;
    /// The card's icon.
    Engine::Ref<Engine::Image> image;
    /// The entity of the icon's own bound object (popped on each arrival).
    Tavro::Ecs::Entity imageEntity;
    /// The number still shown as wanted.
    Engine::Ref<Engine::Text> text;
    /// The card's position and velocity while it follows its slot.
    Spring spring;
    /// The card's layout slot.
    Engine::Ref<Engine::RectTransform> followedTransform;
    /// The card's own rect transform.
    Engine::Ref<Engine::RectTransform> rectTransform;
    /// The item types the card counts (its objective data's matchType).
    std::vector<std::string> objectivesTypes;
    /// The objective behind the card: an entry of the injected LevelSettings' list, which keeps its size for the
    /// level's life. Not owned; null on a card the intro has not filled in (such a card counts nothing).
    LevelObjective* levelObjective = nullptr;
    /// The number shown; lowered when a flying icon arrives.
    int objectiveCount = 0;

    ENGINE_REFLECT(ObjectiveCardComp, checkMark, image, imageEntity, text, spring, followedTransform, rectTransform,
                   objectivesTypes, objectiveCount)
};

/// Sets rectTransform to the object's own rect transform.
class ObjectiveCardSerialized : public Tavro::EcsOrvex::SerializedComponent<ObjectiveCardComp> {
public:
    ObjectiveCardComp GetComponent() override;
    TAVRO_SERIALIZED(ObjectiveCardSerialized)
};

/// The objective panel.
struct ObjectiveUIComp : Tavro::Ecs::IComponent {
    /// Where the layout slots are made (its layout group places them).
    Engine::Ref<Engine::RectTransform> layoutGroupParent;
    /// Where the cards are made.
    Engine::Ref<Engine::RectTransform> cardEntitiesParent;
    Engine::Ref<Engine::GameObject> objectiveCardPrefab;
    Engine::Ref<Engine::GameObject> referenceCardPrefab;
    /// What the intro scales up in the middle of the screen and moves back.
    Engine::Ref<Engine::RectTransform> objectiveParent;
    /// The full-screen tint behind the panel during the intro.
    Engine::Ref<Engine::GameObject> tintPrefab;
    /// The slots, one per objective in list order; filled by the creation step.
    std::vector<Engine::Ref<Engine::RectTransform>> cardReferences;

    ENGINE_REFLECT(ObjectiveUIComp, layoutGroupParent, cardEntitiesParent, objectiveCardPrefab, referenceCardPrefab,
                   objectiveParent, tintPrefab, cardReferences)
};

/// Starts with an empty cardReferences list.
class ObjectiveUISerialized : public Tavro::EcsOrvex::SerializedComponent<ObjectiveUIComp> {
public:
    ObjectiveUIComp GetComponent() override;
    TAVRO_SERIALIZED(ObjectiveUISerialized)
};

/// On the entity of one item type (its EnumIdComp name): the icon that flies to a card for it.
struct ObjectiveTypeDataComp : Tavro::Ecs::IComponent {
    Engine::Ref<Engine::GameObject> movingObjectivePrefab;

    ENGINE_REFLECT(ObjectiveTypeDataComp, movingObjectivePrefab)
};

class ObjectiveTypeDataSerialized : public Tavro::EcsOrvex::SerializedComponent<ObjectiveTypeDataComp> {
public:
    TAVRO_SERIALIZED(ObjectiveTypeDataSerialized)
};

/// The win marker: made 0.5 s after a card reaches zero, used up by ObjectiveSystem::IsGoalReached.
struct CheckLevelWinComp : Tavro::Ecs::IComponent {
    // Not authored: the marker is made by code.
    std::uint8_t value = 0;

    ENGINE_REFLECT(CheckLevelWinComp)
};

}  // namespace Game

namespace Game::Scripts {

/// On the flying icon template.
struct MovingObjectiveComp : Tavro::Ecs::IComponent {
    Engine::Ref<Engine::RectTransform> iconRect;

    ENGINE_REFLECT(MovingObjectiveComp, iconRect)
};

class MovingObjectiveSerialized : public Tavro::EcsOrvex::SerializedComponent<MovingObjectiveComp> {
public:
    TAVRO_SERIALIZED(MovingObjectiveSerialized)
};

}  // namespace Game::Scripts
