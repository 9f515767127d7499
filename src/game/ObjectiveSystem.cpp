/*
 * Runs the objective panel from its intro to the win check. Awake makes the layout slots and
 * starts a routine that makes the cards a frame later, shows the panel enlarged over a tint and
 * moves it home; Update lets the cards follow their slots once that is over. Collecting lowers the
 * objective's count at take-off, and the tween's callback lowers the number shown on arrival. A
 * card that reaches zero loses its component and leaves a win marker, which IsGoalReached uses up.
 */
#include "game/ObjectiveSystem.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Errors.h"
#include "bridge/GameObjectEntity.h"
#include "bridge/GameObjectEntityCreation.h"
#include "bridge/TransformComp.h"
#include "core/Routine.h"
#include "ecs/CreateEntityExtensions.h"
#include "ecs/Filter.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Lifetime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"
#include "entityenum/EnumComponents.h"
#include "game/LevelSettings.h"
#include "game/LevelState.h"
#include "game/ObjectiveComponents.h"
#include "game/ObjectiveData.h"
#include "game/WorldUIMovementExtensionCustom.h"
#include "misc/CoroutineSystem.h"
#include "tween/Easing.h"
#include "tween/EntityTweenExtensions.h"
#include "tween/ScaleInterpolationExtension.h"
#include "tween/TweenRunner.h"
#include "tween/TweenRunnerExtensions.h"
#include "ui/UICurvedMovement.h"
#include "ui/UIMath.h"

namespace Game {

using Engine::Vector2;
using Engine::Vector3;
using Tavro::Ecs::Entity;
using Tavro::EcsOrvex::TransformComp;

namespace {

bool Counts(const ObjectiveCardComp& card, const std::string& type) {
    return std::find(card.objectivesTypes.begin(), card.objectivesTypes.end(), type) != card.objectivesTypes.end();
}

// Tests the objective's own count, which drops at take-off, and not the number shown. With 3
// wanted and 3 icons in the air the card still shows 3, but a fourth cube is refused.
bool Wants(const ObjectiveCardComp& card, const std::string& type) {
    return card.levelObjective && card.levelObjective->count > 0 && Counts(card, type);
}

Engine::Canvas& CanvasAbove(const Engine::Transform& transform, const char* what) {
    Engine::Canvas* canvas = transform.gameObject()->GetComponentInParent<Engine::Canvas>();
    if (!canvas) throw NullReferenceError(std::string(what) + " has no canvas among its parents.");
    return *canvas;
}

// Gives the null entity when there is no component or its object was never bound to an entity;
// RefreshCards checks the stored handle before it pops the icon.
Entity EntityOf(const Engine::Component* component) {
    if (!component) return Entity::Null;
    const auto* link = component->gameObject()->GetComponent<Tavro::EcsOrvex::GameObjectEntity>();
    return link ? link->entity : Entity::Null;
}

}  // namespace

void ObjectiveSystem::Awake() {
    const auto handle = Q().Singleton<ObjectiveUIComp>();
    if (!handle.IsValid()) return;
    ObjectiveUIComp& panel = handle.ref1();
    const auto settings = GetInjection<LevelSettings>();
    const std::size_t count = settings ? settings->objectives.size() : 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Slot i belongs to objective i: the card routine pairs the two lists by index, so the
        // slots must be added in list order.
        Engine::GameObject* slot = Engine::Instantiate(panel.referenceCardPrefab.Get(), panel.layoutGroupParent.Get());
        panel.cardReferences.emplace_back(&slot->rectTransform());
    }
    (void)Get<Tavro::Misc::CoroutineSystem>().StartCoroutine(CreateObjectiveCardsC());
}

Engine::Enumerator ObjectiveSystem::CreateObjectiveCardsC() {
    // The layout places the slots in the frame after they were made.
    co_yield Engine::Yield::Frame;

    Entity panelEntity;
    const auto handle = Q().Singleton<ObjectiveUIComp, TransformComp>(panelEntity);
    if (!handle.IsValid()) {
        // Without a panel there is no intro to wait for, so Update is released at once.
        canUpdate = true;
        co_return;
    }
    // A copy: the component may move between archetypes while the routine waits.
    const ObjectiveUIComp panel = handle.ref1();
    const Engine::Ref<Engine::Transform> panelTransform = handle.ref2().transform;
    Engine::Canvas& canvas = CanvasAbove(*panelTransform, "The objective panel");

    Engine::GameObject* tintObject = Engine::Instantiate(panel.tintPrefab.Get(), canvas.transform());
    const Engine::Ref<Engine::GameObject> tint(tintObject);
    const Engine::Ref<Engine::Image> tintImage(tintObject->GetComponentInChildren<Engine::Image>(true));
    const Engine::Ref<Engine::RectTransform> objectiveParent = panel.objectiveParent;

    // Drawn above the tint.
    panelTransform->SetAsLastSibling();

    const auto settings = GetInjection<LevelSettings>();
    // Bounded by both lists, since the loop indexes both: 3 objectives with 2 slots give 2 cards.
    const std::size_t count = settings ? std::min(settings->objectives.size(), panel.cardReferences.size()) : 0;
    for (std::size_t i = 0; i < count; ++i) CreateCard(panel, settings->objectives[i], panel.cardReferences[i]);

    if (tintImage) tintImage->color.a = kTintAlpha;

    auto* centreParent = dynamic_cast<Engine::RectTransform*>(objectiveParent->parent());
    // Home is the end point of the way back, so it has to be read before SetPosition moves the
    // panel to the middle of the screen. Without a rect parent the panel stays where it is and
    // only its scale changes.
    Vector2 home = objectiveParent->anchoredPosition;
    if (centreParent) {
        const Vector3 centre = Tavro::UI::UIMath::ScreenToRectWorld(
            canvas, *centreParent,
            Vector2{static_cast<float>(Engine::Screen::Width() / 2), static_cast<float>(Engine::Screen::Height() / 2)});
        Engine::RectMath::Sync(*objectiveParent);
        home = objectiveParent->anchoredPosition;
        objectiveParent->SetPosition(centre);
    }
    objectiveParent->localScale = Vector3::one * kIntroScale;

    co_yield Tavro::Core::Routine::Wait(1.0f);

    Engine::RectMath::Sync(*objectiveParent);
    // Read again after the wait, because the panel was placed by world position while the way back
    // is blended in anchored coordinates.
    const Vector2 current = objectiveParent->anchoredPosition;
    co_yield Tavro::Core::Routine::Animate(0.5f, [objectiveParent, tintImage, current, home](float f) {
        // Scale, position and tint share one factor: at 0 the panel has kIntroScale and the full
        // tint, at 0.5 it is halfway home, at 1 it has scale 1 and the tint is invisible. The
        // clamp keeps a factor beyond 1 from carrying the panel past home.
        f = std::clamp(f, 0.0f, 1.0f);
        if (objectiveParent) {
            objectiveParent->localScale = Vector3::one * (kIntroScale + (1.0f - kIntroScale) * f);
            objectiveParent->anchoredPosition = current + (home - current) * f;
        }
        if (tintImage) tintImage->color.a = kTintAlpha * (1.0f - f);
    });

    if (tint) Engine::Destroy(tint);
    canUpdate = true;
    co_yield Engine::Yield::Frame;
}

// Fills one card from its objective. Without a template object or its ObjectiveData, the card
// keeps the item types and sprite its prefab came with, while the count is still taken from the
// objective.
void ObjectiveSystem::CreateCard(const ObjectiveUIComp& panel, LevelObjective& objective,
                                 const Engine::Ref<Engine::RectTransform>& slot) {
    const Entity card =
        Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(world(), panel.objectiveCardPrefab.Get());
    Engine::Transform& cardTransform = *card.GetComponent<TransformComp>().transform;
    cardTransform.SetParent(panel.cardEntitiesParent.Get(), false);

    const ObjectiveData* data = nullptr;
    if (objective.objectiveObject) {
        // The instance stays for the level: the card keeps reading nothing from it, but its template may be shared.
        const Engine::GameObject* instance = Engine::Instantiate(objective.objectiveObject.Get());
        data = instance->GetComponent<ObjectiveData>();
    }

    ObjectiveCardComp& c = card.GetComponent<ObjectiveCardComp>();
    c.followedTransform = slot;
    if (c.checkMark) c.checkMark->SetActive(false);
    if (c.text) c.text->text = std::to_string(objective.count);
    // Points into the injected settings' list, so that list must not grow or be replaced while
    // cards exist. Wants and the collect methods read and lower the count through this pointer.
    c.levelObjective = &objective;
    if (data) c.objectivesTypes = data->matchType;
    c.objectiveCount = objective.count;
    if (data && c.image) c.image->sprite = data->objectiveSprite;
    c.imageEntity = EntityOf(c.image.Get());
    Engine::RectMath::Sync(*slot);
    // The spring starts at the slot; otherwise the first updates would pull the card in from
    // wherever its prefab was placed.
    c.spring.position = slot->position();
    cardTransform.SetPosition(slot->position());

    // Nothing left to count: the card is done at once and, when it is the last, the level is won.
    if (c.objectiveCount <= 0) CompleteCard(card);
}

void ObjectiveSystem::Update() {
    if (!canUpdate) return;
    const auto levelState = GetInjection<LevelState>();
    // The spring advances once per fixed step and not per frame: 3 steps since the last frame mean
    // 3 updates of length h, and none leave it where it was. This keeps the motion independent of
    // the frame rate.
    const int steps = levelState ? levelState->nFixedUpdateCall : 0;
    const float h = Engine::Time::FixedDelta();
    Q().For([&](ObjectiveCardComp& card) {
        if (!card.followedTransform || !card.rectTransform) return;
        Engine::RectMath::Sync(*card.followedTransform);
        const Vector3 target = card.followedTransform->position();
        for (int i = 0; i < steps; ++i)
            Spring::UpdateSpring(card.spring, target, Vector3::zero, kSpringFrequency, kSpringDamping, h);
        // The card follows its slot sideways and in depth; its height stays its own.
        const float y = card.rectTransform->position().y;
        // The spring also works on the height, so its result is overwritten with the card's real
        // one, and the next step starts from there.
        card.spring.position.y = y;
        card.rectTransform->SetPosition({card.spring.position.x, y, card.spring.position.z});
    });
}

bool ObjectiveSystem::CanCollect(const std::string& type) {
    bool wanted = false;
    Q().For([&](ObjectiveCardComp& card) { wanted = wanted || Wants(card, type); });
    return wanted;
}

// Sends one flying icon to each card that wants the type. The icon template and the camera are
// looked up before the cards are visited, so a missing one throws while the counts are still
// untouched.
void ObjectiveSystem::CollectWithMovingObjective(const std::string& type, Vector3 spawnPosition, float speed) {
    if (!CanCollect(type)) return;

    Engine::Ref<Engine::GameObject> iconPrefab;
    Q().For([&](Tavro::EntityEnum::EnumIdComp& id, ObjectiveTypeDataComp& data) {
        if (id.name == type) iconPrefab = data.movingObjectivePrefab;
    });
    if (!iconPrefab) throw InvalidOperationError("No flying objective icon is authored for the item type " + type);

    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) throw NullReferenceError("CollectWithMovingObjective needs a main camera.");
    const Vector3 screen = camera->WorldToScreen(spawnPosition);

    Q().For([&](Entity card, ObjectiveCardComp& c) {
        if (!Wants(c, type)) return;
        // Lowered at take-off, so a cube collected while this icon is still flying cannot claim
        // the same place.
        c.levelObjective->count -= 1;
        if (!c.rectTransform) throw NullReferenceError("An objective card has no rect transform.");

        const Entity icon = Tavro::EcsOrvex::GameObjectEntityCreation::Instantiate(world(), iconPrefab.Get());
        Engine::Transform& iconTransform = *icon.GetComponent<TransformComp>().transform;
        iconTransform.SetParent(c.rectTransform.Get(), false);

        Engine::Canvas& canvas = CanvasAbove(*c.rectTransform, "An objective card");
        const Vector3 start =
            Tavro::UI::UIMath::ScreenToRectWorld(canvas, *c.rectTransform, Vector2{screen.x, screen.y});
        iconTransform.SetPosition(start);
        const Vector3 end = c.image ? c.image->transform()->position() : c.rectTransform->position();
        // The speed is in screen heights per second: on a screen 1000 high, speed 0.5 covers 500
        // units a second, so a distance of 250 takes 0.5 s. It must be above zero.
        const float duration = Vector3::Distance(start, end) / (speed * static_cast<float>(Engine::Screen::Height()));

        const auto runner = Tavro::Tween::EntityTweenExtensions::Tween(icon, false);
        Tavro::UI::UICurvedMovementExtensions::UIMoveCurved(*runner, duration, *c.rectTransform, start, end);
        // Runs after the flight, when the locals are gone, so the handles and the type are
        // captured by value. RefreshCards checks the card again, as it may have been completed in
        // the meantime.
        runner->AddCallback([this, icon, card, type] {
            if (icon.IsAlive()) icon.Destroy();
            RefreshCards(type, card);
        });
    });
}

// Flies the collected entity itself to the card, moving it through the world instead of the
// canvas. The entity is used up: the callback destroys it on arrival.
void ObjectiveSystem::CollectEntity(const std::string& type, Entity collectedEntity, float speed) {
    if (!CanCollect(type)) return;
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) throw NullReferenceError("CollectEntity needs a main camera.");

    Q().For([&](Entity card, ObjectiveCardComp& c) {
        if (!Wants(c, type) || !collectedEntity.IsAlive()) return;
        c.levelObjective->count -= 1;
        if (!c.rectTransform) throw NullReferenceError("An objective card's transform is not a rect transform.");

        const Vector3 position = collectedEntity.GetComponent<TransformComp>().transform->position();
        const Vector3 cameraPosition = camera->transform()->position();
        // The entity's present distance from the camera goes into both the end point and the
        // movement, because a point on the screen alone does not fix a place in the world.
        const float d = Vector3::Distance(cameraPosition, position);
        const Vector3 end = WorldUIMovementExtensionCustom::TavScreenToWorld_Perspective(
            *camera, camera->WorldToScreen(c.rectTransform->position()), d);

        (void)Tavro::Tween::EntityTweenExtensions::ForceCompleteTween(collectedEntity);
        if (!collectedEntity.IsAlive()) return;
        const auto runner = Tavro::Tween::EntityTweenExtensions::Tween(collectedEntity, false);
        // Here the speed is in world units per second: 5 units at speed 10 take 0.5 s. The
        // shrinking below adds 0.1 s before the callback lowers the number shown.
        WorldUIMovementExtensionCustom::MoveToUICustom(*runner, Vector3::Distance(end, position) / speed,
                                                       *c.rectTransform, d, camera);
        Tavro::Tween::ScaleTo(*runner, 0.1f, Vector3::zero, Tavro::Tween::Easing::Linear);
        runner->AddCallback([this, collectedEntity, card, type] {
            if (collectedEntity.IsAlive()) collectedEntity.Destroy();
            RefreshCards(type, card);
        });
    });
}

// Books one arrival on the card. A card that has already lost its component is skipped, so a late
// arrival cannot complete it twice.
void ObjectiveSystem::RefreshCards(const std::string& type, Entity card) {
    if (!card.IsAlive() || !card.HasComponent<ObjectiveCardComp>()) return;
    ObjectiveCardComp& c = card.GetComponent<ObjectiveCardComp>();
    if (!Counts(c, type)) return;

    c.objectiveCount -= 1;
    const Entity imageEntity = c.imageEntity;
    const bool done = c.objectiveCount <= 0;
    // Keeps the label from showing a negative number.
    if (done) c.objectiveCount = 0;
    if (c.text) c.text->text = std::to_string(c.objectiveCount);

    if (imageEntity.IsAlive() && imageEntity.HasComponent<TransformComp>()) {
        (void)Tavro::Tween::EntityTweenExtensions::ForceCompleteTween(imageEntity);
        if (imageEntity.IsAlive()) {
            // Read after the running pop has been forced to its end, so k is the icon's resting
            // scale. Taken in the middle of a pop it could be 1.2 times that, and quick arrivals
            // would make the icon grow for good.
            const Vector3 k = imageEntity.GetComponent<TransformComp>().transform->localScale;
            const auto runner = Tavro::Tween::EntityTweenExtensions::Tween(imageEntity, true);
            Tavro::Tween::ScaleTo(*runner, 0.1f, k * 1.2f, Tavro::Tween::Easing::Linear);
            Tavro::Tween::ScaleTo(*runner, 0.1f, k, Tavro::Tween::Easing::Linear);
        }
    }

    // Last: outside an iteration the removal is immediate and `c` is gone with it.
    if (done) CompleteCard(card);
}

// Retires a card that needs nothing more; the card must still have its ObjectiveCardComp. Losing
// that component is what IsGoalReached looks for, so it is removed before the win marker is made.
void ObjectiveSystem::CompleteCard(Entity card) {
    ObjectiveCardComp& c = card.GetComponent<ObjectiveCardComp>();
    c.objectiveCount = 0;
    // Copied out first, because the reference c is no longer valid once the component has been
    // removed.
    const Engine::Ref<Engine::GameObject> checkMark = c.checkMark;
    if (c.text) c.text->gameObject()->SetActive(false);
    card.RemoveComponent<ObjectiveCardComp>();
    // With no check mark to animate, the win marker is made at once.
    if (!checkMark) {
        (void)Tavro::Ecs::CreateEntityExtensions::CreateEntity(world(), CheckLevelWinComp{});
        return;
    }

    Engine::Transform& mark = *checkMark->transform();
    // The resting scale is saved before it is set to zero, since the pop is measured against it:
    // for a rest of 1 it runs 0, 1.2, 0.9, 1.
    const Vector3 rest = mark.localScale;
    mark.localScale = Vector3::zero;
    checkMark->SetActive(true);
    // An engine routine on the check mark: it keeps popping while the game is paused.
    const auto runner = Tavro::Tween::TweenRunnerExtensions::Tween(&mark, true);
    Tavro::Tween::ScaleTo(*runner, 0.1f, rest * 1.2f, Tavro::Tween::Easing::Linear);
    Tavro::Tween::ScaleTo(*runner, 0.1f, rest * 0.9f, Tavro::Tween::Easing::Linear);
    Tavro::Tween::ScaleTo(*runner, 0.1f, rest, Tavro::Tween::Easing::Linear);
    // Three pops of 0.1 s and this wait put the win marker 0.5 s after the card was completed.
    runner->Wait(0.2f);
    Tavro::Ecs::World* const level = &world();
    const Entity cardHandle = card;
    runner->AddCallback([level, cardHandle] {
        // The level may have ended with its world while the check mark still popped.
        if (!cardHandle.IsAlive() || cardHandle.GetWorld() != level) return;
        (void)Tavro::Ecs::CreateEntityExtensions::CreateEntity(*level, CheckLevelWinComp{});
    });
    (void)runner->RunCoroutine();
}

// Each check uses up the markers, whether or not cards remain. With two cards, the first marker
// finds one card left and gives false; the second card brings its own marker and gives true. A
// further call gives false again without a new marker, so the caller has to remember the win.
bool ObjectiveSystem::IsGoalReached() {
    if (Q().Include<CheckLevelWinComp>().IsEmpty()) return false;
    Q().Include<CheckLevelWinComp>().DestroyAll();
    return Q().Include<ObjectiveCardComp>().IsEmpty();
}

}  // namespace Game
