#pragma once
// Spatial queries over a filter's entities: the one closest to or farthest from a point. (Not the framework's
// Ecs::FilterExtensions, which starts filters.)

#include <functional>

#include "ecs/Entity.h"
#include "ecs/Filter.h"
#include "engine/math/Vector3.h"

namespace Tavro::EcsOrvex {

/// The entity a search picked and its distance; Entity::Null with the starting distance when none was picked.
struct DistanceSearchResult {
    Ecs::Entity entity;
    float distance = 0.0f;
};

namespace FilterExtensions {

/// The distance of entity `e1` from `pos`, as the caller measures it.
using DistanceFunc = std::function<float(Engine::Vector3 pos, Ecs::Entity e1)>;

// Every search consumes its filter with one iteration. Comparisons are strict: of entities at the same distance the
// first visited wins, and a NaN distance never wins.

/// The entity (TransformComp is added to the includes) whose world position is nearest to `pos`; the start is
/// the largest finite float.
[[nodiscard]] DistanceSearchResult GetClosestEntity(Ecs::Filter filter, Engine::Vector3 pos);
/// The entity (TransformComp is added to the includes) whose world position is farthest from `pos`; the start is
/// the lowest finite float.
[[nodiscard]] DistanceSearchResult GetFarthestEntity(Ecs::Filter filter, Engine::Vector3 pos);
/// The entity of the filter, with no include added, with the smallest `distanceFunc(pos, entity)`; the start is
/// the largest finite float, so a function that answers it for every entity finds none.
[[nodiscard]] DistanceSearchResult GetClosestEntity(Ecs::Filter filter, Engine::Vector3 pos,
                                                    const DistanceFunc& distanceFunc);

}  // namespace FilterExtensions
}  // namespace Tavro::EcsOrvex
