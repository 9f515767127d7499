// Closest and farthest entities of a filter: ties, entities without transforms, caller distances.

#include "bridge/FilterExtensions.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "BridgeTestSupport.h"
#include "bridge/TransformComp.h"
#include "ecs/FilterExtensions.h"
#include "engine/GameObject.h"

using namespace Tavro;
using namespace Tavro::EcsOrvex;
using namespace BridgeTest;
using Ecs::Entity;
using Engine::Vector3;

namespace {

// The search results start from this value, negated for the farthest.
constexpr float kMax = std::numeric_limits<float>::max();

class FilterExtensionsTest : public BridgeFixture {
protected:
    // Makes an object at `position` and an entity whose TransformComp points to its transform.
    Entity At(Vector3 position) {
        Engine::GameObject* object = Engine::GameObject::Create("Point");
        object->transform()->SetPosition(position);
        const Entity e = world->CreateEntity();
        e.AddComponent(TransformComp{{}, object->transform()});
        return e;
    }
    // A filter with no conditions, made anew for each search.
    Ecs::Filter All() { return Ecs::FilterExtensions::Q(*world); }
};

TEST_F(FilterExtensionsTest, TiesGoToTheFirstVisitedAndOnlyTransformsCount) {
    // The points form two ties, two at distance 1 and two at distance 3. In each pair the entity
    // created first is the expected winner.
    const Entity near1 = At({1, 0, 0});
    (void)At({-1, 0, 0});
    const Entity far1 = At({3, 0, 0});
    (void)At({0, -3, 0});
    // Has no transform, so the searches by position must pass over it and only the one with a
    // distance function can pick it.
    const Entity bare = world->CreateEntity();
    bare.AddComponent(ValueComp{{}, 1, ""});

    const DistanceSearchResult closest = FilterExtensions::GetClosestEntity(All(), {0, 0, 0});
    EXPECT_EQ(closest.entity, near1);
    EXPECT_FLOAT_EQ(closest.distance, 1.0f);
    const DistanceSearchResult farthest = FilterExtensions::GetFarthestEntity(All(), {0, 0, 0});
    EXPECT_EQ(farthest.entity, far1);
    EXPECT_FLOAT_EQ(farthest.distance, 3.0f);

    // With a distance function every entity of the filter counts, transform or not.
    const DistanceSearchResult byFunc = FilterExtensions::GetClosestEntity(
        All(), {0, 0, 0}, [bare](Vector3, Entity e) { return e == bare ? 0.5f : 2.0f; });
    // The function gives 0.5 for `bare` and 2.0 for the four points, whatever their positions.
    EXPECT_EQ(byFunc.entity, bare);
    EXPECT_FLOAT_EQ(byFunc.distance, 0.5f);
}

TEST_F(FilterExtensionsTest, NothingPickedGivesNullWithTheStartingDistance) {
    // The world is still empty here, so the result is the untouched start value.
    const DistanceSearchResult emptyClosest = FilterExtensions::GetClosestEntity(All(), {0, 0, 0});
    EXPECT_TRUE(emptyClosest.entity.IsNull());
    EXPECT_EQ(emptyClosest.distance, kMax);
    const DistanceSearchResult emptyFarthest = FilterExtensions::GetFarthestEntity(All(), {0, 0, 0});
    EXPECT_TRUE(emptyFarthest.entity.IsNull());
    // The farthest search starts at the lowest float, so that any ordinary distance would beat it.
    EXPECT_EQ(emptyFarthest.distance, -kMax);

    const Entity first = At({0, 0, 0});
    const Entity second = At({1, 0, 0});
    // Both entities report exactly the starting value. The comparison is strict, so neither
    // replaces the null entity.
    const DistanceSearchResult allMax =
        FilterExtensions::GetClosestEntity(All(), {0, 0, 0}, [](Vector3, Entity) { return kMax; });
    EXPECT_TRUE(allMax.entity.IsNull()) << "no distance is strictly below the start";
    // Comparisons with NaN are false, so `first` is passed over even though nothing has been
    // picked yet. Then 5 is below the start and `second` wins.
    const DistanceSearchResult nanFirst = FilterExtensions::GetClosestEntity(
        All(), {0, 0, 0}, [first](Vector3, Entity e) { return e == first ? std::nanf("") : 5.0f; });
    EXPECT_EQ(nanFirst.entity, second) << "a NaN distance never wins";
}

}  // namespace
