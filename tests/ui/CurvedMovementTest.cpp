// Curved flights: the Bezier point and the step UIMoveCurved appends.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UITestSupport.h"
#include "engine/RectTransform.h"
#include "tween/TweenRunner.h"
#include "tween/TweenState.h"
#include "ui/UICurvedMovement.h"

namespace {

using namespace Tavro;
using namespace Tavro::UI;
using Engine::Vector3;

TEST(UICurvedMovementInterpolationTest, GetPointClampsTimeToTheEnds) {
    const Vector3 p0{0, 0, 0}, p1{8, 0, 0}, p2{8, 8, 0}, p3{0, 8, 8};
    struct Case {
        float t;
        Vector3 expected;
    };
    // At 0.5 the cubic's weights are 1/8, 3/8, 3/8 and 1/8, giving (6, 4, 1); the coordinates are
    // 0 or 8, so floats hold this exactly. 1.5 and -1 lie outside 0 to 1 and give the ends.
    const Case cases[] = {
        {0.0f, p0}, {1.0f, p3}, {0.5f, (p0 + 3.0f * p1 + 3.0f * p2 + p3) * 0.125f}, {1.5f, p3}, {-1.0f, p0}};
    for (const Case& c : cases) EXPECT_EQ(UICurvedMovementInterpolation::GetPoint(p0, p1, p2, p3, c.t), c.expected)
                                    << c.t;
}

class UIMoveCurvedTest : public UITest::UIFixture {
protected:
    // A 100 x 100 rectangle centred on the origin.
    Engine::RectTransform& parent =
        dynamic_cast<Engine::RectTransform&>(*Engine::GameObject::CreateWithRect("Parent")->transform());

    // Plays a runner on a plain pose with 1/64 s steps; the pose after each step.
    static std::vector<Tween::TweenState> Play(Tween::TweenRunner& runner, Tween::TweenState& pose, int steps) {
        std::vector<Tween::TweenState> poses;
        for (int i = 0; i < steps; ++i) {
            // The runner reads the caller's pose through the first lambda and writes it through
            // the second, so pose holds the last step's result when Play returns.
            runner.UpdateForward(1.0f / 64.0f, [&](bool) { return pose; },
                                 [&](const Tween::TweenState& s, bool) { pose = s; });
            poses.push_back(pose);
        }
        return poses;
    }
};

TEST_F(UIMoveCurvedTest, FlightInPlaceStaysAndKeepsDepth) {
    Tween::TweenState pose{{10, 20, 7}, Engine::Quaternion::identity, Vector3::one};
    Tween::TweenRunner runner(pose, false);
    UICurvedMovementExtensions::UIMoveCurved(runner, 0.25f, parent, {10, 20}, {10, 20});
    // Twenty steps of 1/64 s run past the 0.25 s flight, so staying put after the end is checked
    // as well. The route is given in x and y alone, so z has to keep its 7.
    for (const Tween::TweenState& s : Play(runner, pose, 20)) EXPECT_EQ(s.pos, (Vector3{10, 20, 7}));
}

TEST_F(UIMoveCurvedTest, ControlPointsStayInsideTheRectangleAndTheFlightEndsAtTheTarget) {
    Tween::TweenState pose{{-40, -40, 3}, Engine::Quaternion::identity, Vector3::one};
    // A Bezier curve stays within the hull of its control points, so points inside the rectangle
    // keep the path within 50 on each axis. Repeating the flight checks this for whatever control
    // points each run picks.
    for (int i = 0; i < 20; ++i) {
        Tween::TweenRunner runner(pose, false);
        UICurvedMovementExtensions::UIMoveCurved(runner, 0.25f, parent, {-40, -40}, {40, 40});
        // 16 steps of 1/64 s are exactly the 0.25 s duration, so the last pose has to be the
        // target.
        for (const Tween::TweenState& s : Play(runner, pose, 16)) {
            EXPECT_LE(std::abs(s.pos.x), 50.0f);
            EXPECT_LE(std::abs(s.pos.y), 50.0f);
            EXPECT_EQ(s.pos.z, 3.0f);
        }
        EXPECT_EQ(pose.pos, (Vector3{40, 40, 3}));
        pose.pos = {-40, -40, 3};
    }
}

TEST_F(UIMoveCurvedTest, DurationThatIsNotANumberOrNegativeStillEnds) {
    // Ordered comparisons with NaN are false, so an end test such as elapsed >= duration would
    // never hold; one step must finish the flight for both values.
    for (float duration : {std::numeric_limits<float>::quiet_NaN(), -1.0f}) {
        Tween::TweenState pose{{0, 0, 0}, Engine::Quaternion::identity, Vector3::one};
        Tween::TweenRunner runner(pose, false);
        UICurvedMovementExtensions::UIMoveCurved(runner, duration, parent, {0, 0}, {10, 0});
        Play(runner, pose, 1);
        EXPECT_EQ(pose.pos, (Vector3{10, 0, 0})) << duration;
    }
}

}  // namespace
