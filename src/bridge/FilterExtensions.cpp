/*
 * Scans a filter once and keeps the best entity so far, replacing it only when a strict comparison
 * succeeds. The two transform searches share one scan and differ in start value and comparison;
 * the third measures by callback.
 */
#include "bridge/FilterExtensions.h"

#include <cmath>
#include <limits>

#include "base/Errors.h"
#include "bridge/TransformComp.h"

namespace Tavro::EcsOrvex::FilterExtensions {

namespace {

constexpr float kMaxFloat = std::numeric_limits<float>::max();

float Distance(Engine::Vector3 a, Engine::Vector3 b) noexcept {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float dz = a.z - b.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// `start` must lose to every ordinary distance, otherwise entities would be passed over; it is
// also what an empty filter returns.
template <class Better>
DistanceSearchResult ByTransform(Ecs::Filter& filter, Engine::Vector3 pos, float start, Better better) {
    DistanceSearchResult best{Ecs::Entity::Null, start};
    filter.For([&](Ecs::Entity entity, TransformComp& transform) {
        const float d = Distance(transform.transform->position(), pos);
        if (better(d, best.distance)) best = {entity, d};
    });
    return best;
}

}  // namespace

DistanceSearchResult GetClosestEntity(Ecs::Filter filter, Engine::Vector3 pos) {
    return ByTransform(filter, pos, kMaxFloat, [](float d, float best) { return d < best; });
}

// Distances are never negative, so even an entity exactly at `pos` (0) beats the negative start.
DistanceSearchResult GetFarthestEntity(Ecs::Filter filter, Engine::Vector3 pos) {
    return ByTransform(filter, pos, -kMaxFloat, [](float d, float best) { return d > best; });
}

DistanceSearchResult GetClosestEntity(Ecs::Filter filter, Engine::Vector3 pos, const DistanceFunc& distanceFunc) {
    // Checked before the scan, so a null function fails even when the filter is empty.
    if (!distanceFunc) throw NullReferenceError("FilterExtensions.GetClosestEntity: the distance function is null");
    DistanceSearchResult best{Ecs::Entity::Null, kMaxFloat};
    filter.For([&](Ecs::Entity entity) {
        const float d = distanceFunc(pos, entity);
        if (d < best.distance) best = {entity, d};
    });
    return best;
}

}  // namespace Tavro::EcsOrvex::FilterExtensions
