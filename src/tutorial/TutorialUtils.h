#pragma once
// TutorialUtils: the helpers tutorials call to drive the hand, reach the highlight canvas, find tagged entities and
// switch a behaviour off and on by parking its component.

#include <any>
#include <string>
#include <unordered_map>
#include <utility>

#include "base/Errors.h"
#include "ecs/Entity.h"
#include "ecs/Filter.h"
#include "core/Timer.h"
#include "ecs/World.h"
#include "engine/math/Vector2.h"
#include "tutorial/HighlightUIComp.h"

namespace Tavro::Tutorial {

/// Static helpers; main thread only. The hand operations act on every entity of the world with TutorialHandComp
/// (normally one) and do nothing in a world without one.
class TutorialUtils {
public:
    /// A component value taken off an entity, and the entity it came from (its world decides how long it is kept).
    struct ParkedComp {
        Ecs::Entity owner;
        std::any value;
    };

    /// Shows the finger image's object and hides the click effect; the sprite stays as it was.
    static void ShowHand(Ecs::World& world);
    /// Hides the finger image's object and the click effect.
    static void HideHand(Ecs::World& world);
    /// Shown, with the `idle` sprite, click effect hidden.
    static void HoverHand(Ecs::World& world);
    /// Shown, with the `down` sprite, click effect shown.
    static void ClickHand(Ecs::World& world);
    /// World position of the hand's rect transform = (screenPos.x, screenPos.y, 0).
    static void MoveHand(Ecs::World& world, Engine::Vector2 screenPos);
    /// One frame of a tap demonstration at `screenPos`: the hand moves there, `clickTimer` (looped) advances by
    /// `deltaTime`, and the hand hovers for the first `upDuration` seconds of each cycle, then presses.
    static void CycleHand(Ecs::World& world, Engine::Vector2 screenPos, Core::Timer& clickTimer, float upDuration,
                          float deltaTime);

    /// Pixels for a length in centimetres: cm × 0.3937 × Finger::DPI().
    [[nodiscard]] static float CMtoScreen(float cm);

    /// A copy (sharing the pools) of the HighlightUIComp of the first entity that carries one.
    /// NullReferenceError when the world has none.
    [[nodiscard]] static HighlightUIComp HighlightCanvas(Ecs::World& world);

    /// The last entity, in iteration order, whose TagComp holds Tag::Hash(tag) (an unknown name gets registered);
    /// Entity::Null when none does.
    [[nodiscard]] static Ecs::Entity GetEntityWithTag(Ecs::World& world, const std::string& tag);
    /// The last entity of `filter` whose TagComp names `tag`; Entity::Null when none. Entities of the filter
    /// without TagComp are skipped.
    [[nodiscard]] static Ecs::Entity GetEntityWithTag(Ecs::Filter filter, const std::string& tag);

    /// Stores a copy of the entity's T under `id` and removes T from the entity. std::invalid_argument (duplicate
    /// key) when `id` is taken, before the entity is touched; NullReferenceError when the entity lacks T.
    template <class T>
    static void DisableComp(const std::string& id, Ecs::Entity entity);
    /// Adds the value parked under `id` back to the entity as T and frees the id. std::out_of_range for an
    /// unknown id; std::bad_any_cast when the value parked there is not a T (the id stays taken then).
    template <class T>
    static void EnableComp(const std::string& id, Ecs::Entity entity);

    /// Forgets the values whose world has been destroyed, so a level left mid-tutorial does not hold its ids
    /// against the next one. DisableComp and EnableComp call it first.
    static void DropOrphans();

    /// Parked values by id; process-wide, survives level scenes while the owner's world lives.
    static std::unordered_map<std::string, ParkedComp> disabledComps;
};

// ---- templates -------------------------------------------------------------------------------------------------

template <class T>
void TutorialUtils::DisableComp(const std::string& id, Ecs::Entity entity) {
    DropOrphans();
    if (disabledComps.contains(id)) throw std::invalid_argument(DuplicateKeyMessage(id));
    T value = entity.GetComponent<T>();
    disabledComps.emplace(id, ParkedComp{entity, std::any(std::move(value))});
    entity.RemoveComponent<T>();
}

template <class T>
void TutorialUtils::EnableComp(const std::string& id, Ecs::Entity entity) {
    DropOrphans();
    auto it = disabledComps.find(id);
    if (it == disabledComps.end()) throw std::out_of_range("The given key '" + id + "' was not present.");
    T value = std::any_cast<T>(it->second.value);
    entity.AddComponent<T>(std::move(value));
    disabledComps.erase(it);
}

}  // namespace Tavro::Tutorial
