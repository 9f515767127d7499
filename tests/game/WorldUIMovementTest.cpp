/*
 * Checks the flight of a world object to a place on the screen, from the bare curve up to a
 * running tween. The curve and its easing are tested without a scene. The fixture then adds a
 * tagged camera, against which the screen-to-world conversion is checked. The last test uses that
 * conversion to work out where a complete flight must end.
 */
#include "game/WorldUIMovementExtensionCustom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/testing/Host.h"
#include "game/WorldUIMovementInterpolationCustom.h"
#include "tween/TweenRunner.h"
#include "tween/TweenRunnerExtensions.h"
#include "tween/TweenState.h"

namespace {

using Engine::Vector3;
using Game::WorldUIMovementInterpolationCustom;
namespace Flight = Game::WorldUIMovementExtensionCustom;

struct PointCase {
    float t;
    Vector3 expected;
};

class BezierPointTest : public ::testing::TestWithParam<PointCase> {};

// At t = 0.5 the cubic weights are 1/8, 3/8, 3/8 and 1/8, so x = 3 + 3 = 6, y = 3 + 1 = 4 and z =
// 1. The cases at -0.5 and 1.5 must give the two end points.
TEST_P(BezierPointTest, GetPointIsTheCubicCurveWithTClamped) {
    const Vector3 p = WorldUIMovementInterpolationCustom::GetPoint({0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 8, 8},
                                                                   GetParam().t);
    EXPECT_NEAR(p.x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(p.y, GetParam().expected.y, 1e-5f);
    EXPECT_NEAR(p.z, GetParam().expected.z, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Points, BezierPointTest,
                         ::testing::Values(PointCase{0.0f, {0, 0, 0}}, PointCase{1.0f, {0, 8, 8}},
                                           PointCase{0.5f, {6, 4, 1}}, PointCase{-0.5f, {0, 0, 0}},
                                           PointCase{1.5f, {0, 8, 8}}));

TEST(WorldUIMovementInterpolationTest, TheFlightEasesIn) {
    WorldUIMovementInterpolationCustom step({0, 0, 0}, {8, 0, 0}, {8, 8, 0}, {0, 8, 8});
    Tavro::Tween::TweenState state;
    // The square of this progress is 0.5, so the expected x and z are those of the curve at its
    // half.
    step.Update(state, std::sqrt(0.5f));  // eased to the curve's middle
    EXPECT_NEAR(state.pos.x, 6.0f, 1e-4f);
    EXPECT_NEAR(state.pos.z, 1.0f, 1e-4f);
}

class WorldToCardFlightTest : public ::testing::Test {
protected:
    WorldToCardFlightTest() {
        Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
        // The tag makes this the main camera, which the flight test relies on because it passes no
        // camera.
        object->tag = "MainCamera";
        camera = object->AddComponent<Engine::Camera>();
    }

    Engine::Testing::Host host;
    Engine::Camera* camera = nullptr;
};

TEST_F(WorldToCardFlightTest, AScreenPointLiesOnThePlaneAtTheDistanceInFrontOfTheCamera) {
    camera->transform()->SetPosition({1, 2, -10});
    const Vector3 centre = Flight::TavScreenToWorld_Perspective(*camera, {540, 960, 0}, 6.0f);
    EXPECT_NEAR(centre.x, 1.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 2.0f, 1e-4f);
    EXPECT_NEAR(centre.z, -4.0f, 1e-4f);
    // Off the centre the point leaves the axis but stays on the plane.
    const Vector3 corner = Flight::TavScreenToWorld_Perspective(*camera, {0, 0, 0}, 6.0f);
    // The distance is measured along the camera's forward axis and not along the ray: -10 + 6 = -4
    // here too.
    EXPECT_NEAR(corner.z, -4.0f, 1e-4f);
    EXPECT_LT(corner.x, 1.0f);
    EXPECT_LT(corner.y, 2.0f);
}

TEST_F(WorldToCardFlightTest, MoveToUICustomEndsWhereTheTargetIsSeenAtTheDistance) {
    Engine::GameObject* cube = Engine::GameObject::Create("Cube");
    cube->transform()->SetPosition({3, -2, 0});
    Engine::GameObject* card = Engine::GameObject::CreateWithRect("Card");
    card->transform()->SetPosition({-1, 4, 5});

    const auto runner = Tavro::Tween::TweenRunnerExtensions::Tween(cube->transform(), false);
    Flight::MoveToUICustom(*runner, 0.5f, card->rectTransform(), 4.0f);  // the main camera
    // The card at depth 5 is seen at depth 4 along the same line of sight, so the end is 4/5 of
    // (-1, 4, 5), that is (-0.8, 3.2, 4).
    const Vector3 end = Flight::TavScreenToWorld_Perspective(*camera, camera->WorldToScreen({-1, 4, 5}), 4.0f);
    EXPECT_FALSE(runner->UpdateForward(0.25f));
    // The two updates add up to the duration of 0.5, and true reports the end.
    EXPECT_TRUE(runner->UpdateForward(0.25f));
    EXPECT_NEAR(Vector3::Distance(cube->transform()->position(), end), 0.0f, 1e-4f);
    EXPECT_NEAR(end.z, 4.0f, 1e-4f);  // the camera stands at the origin looking along +z

    // A duration that could never end is cut to one that does.
    const auto endless = Tavro::Tween::TweenRunnerExtensions::Tween(cube->transform(), false);
    // Comparisons with NaN are false, so elapsed time could never be found to have reached such a
    // duration. The flight must end even on an update of zero seconds.
    Flight::MoveToUICustom(*endless, std::numeric_limits<float>::quiet_NaN(), card->rectTransform(), 4.0f);
    EXPECT_TRUE(endless->UpdateForward(0.0f));
}

}  // namespace
