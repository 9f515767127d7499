// UI maths: scale factors and page sizes, rays to canvas planes, and screen points on rectangles.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UITestSupport.h"
#include "base/Errors.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/UIMath.h"

namespace {

using namespace Tavro::UI;
using Engine::ScreenMatchMode;
using Engine::Vector2;
using Engine::Vector3;

// Compares scale factors, page sizes, plane hits and screen points with values worked out by hand.
// The fixture owns one canvas with its own scaler, which Scaler reconfigures, while Rect makes a
// fresh rectangle for each call. The scale and page tests set the screen size before they
// calculate anything, because the factor is the ratio of screen to reference resolution.
class UIMathTest : public UITest::UIFixture {
protected:
    Engine::GameObject* canvasObject = Engine::GameObject::CreateWithRect("Canvas");
    // Initialised from canvasObject, so it has to stay declared after it.
    Engine::Canvas& canvas = *canvasObject->AddComponent<Engine::Canvas>();
    Engine::CanvasScaler& scaler = *canvasObject->AddComponent<Engine::CanvasScaler>();

    // Sets all four fields, so no case inherits a value from the one before.
    void Scaler(Vector2 reference, ScreenMatchMode mode, float weight) {
        scaler.uiScaleMode = Engine::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = reference;
        scaler.screenMatchMode = mode;
        scaler.matchWidthOrHeight = weight;
    }
    static Engine::RectTransform& Rect(Vector3 position, Engine::Quaternion rotation) {
        auto& rect = dynamic_cast<Engine::RectTransform&>(*Engine::GameObject::CreateWithRect("Rect")->transform());
        rect.SetPositionAndRotation(position, rotation);
        return rect;
    }
};

TEST_F(UIMathTest, ScaleFactorOfEachModeAgainstAWideScreen) {
    // Against the 1080 x 1080 reference the width ratio is 2 and the height ratio 1.
    Engine::Screen::SetSize(2160, 1080);
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vector2 reference;
        ScreenMatchMode mode;
        float weight;
        float expected;
    };
    // The weight blends the ratios as powers, 2^0.5 * 1^0.5 = 1.414 at one half, and is clamped to
    // 0 and 1, so -1 gives 2 and 3 gives 1. Expand takes the smaller ratio and Shrink the larger.
    // An unknown mode, a zero reference or an infinite one ends in factor 0 instead of infinity or
    // NaN.
    const Case cases[] = {
        {{1080, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.0f, 2.0f},
        {{1080, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1.0f, 1.0f},
        {{1080, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.4142135f},
        {{1080, 1080}, ScreenMatchMode::MatchWidthOrHeight, -1.0f, 2.0f},
        {{1080, 1080}, ScreenMatchMode::MatchWidthOrHeight, 3.0f, 1.0f},
        {{1080, 1080}, ScreenMatchMode::Expand, 0.0f, 1.0f},
        {{1080, 1080}, ScreenMatchMode::Shrink, 0.0f, 2.0f},
        {{1080, 1080}, static_cast<ScreenMatchMode>(7), 0.0f, 0.0f},
        {{0, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.5f, 0.0f},
        {{inf, 1080}, ScreenMatchMode::Expand, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        Scaler(c.reference, c.mode, c.weight);
        EXPECT_FLOAT_EQ(UIMath::CalculateScaleFactor(canvas, scaler), c.expected)
            << static_cast<int>(c.mode) << " weight " << c.weight << " reference " << c.reference.x;
    }
}

TEST_F(UIMathTest, PageSizeIsTheScreenInCanvasUnitsAndAbsentWithoutAUsableFactor) {
    Engine::Screen::SetSize(1080, 2160);
    // Weight 0 uses the width alone: 1080 / 540 = 2, and the screen divided by 2 is 540 x 1080.
    Scaler({540, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0.0f);
    EXPECT_EQ(UIMath::CalculateFullScreenPageDeltaSize(canvas), (Vector2{540, 1080})) << "the canvas's own scaler";

    // An unknown mode gives factor 0, which nothing can be divided by. The Try form reports that
    // as an empty result, the plain form by throwing.
    Scaler({540, 1080}, static_cast<ScreenMatchMode>(9), 0.0f);
    EXPECT_FALSE(UIMath::TryCalculateFullScreenPageDeltaSize(canvas, &scaler).has_value());
    EXPECT_THROW((void)UIMath::CalculateFullScreenPageDeltaSize(canvas, &scaler), InvalidOperationError);
}

TEST_F(UIMathTest, RayToCanvasPlane) {
    const Engine::Quaternion facingZ = Engine::Quaternion::identity;
    struct Case {
        const char* name;
        Vector3 rectPosition;
        Engine::Ray ray;
        Vector3 expected;
    };
    // The hit is origin + t * direction, with the plane at the rectangle's z. In the unnormalised
    // case t is 5 / 4 = 1.25, so z is 1.25 * 4 = 5. With the plane behind the origin t is -10 and
    // is still accepted. A parallel ray has no t, so its origin comes back.
    const Case cases[] = {
        {"straight on", {0, 0, 0}, {{0, 0, -10}, {0, 0, 1}}, {0, 0, 0}},
        {"parallel gives the origin", {0, 0, 0}, {{0, 0, -10}, {1, 0, 0}}, {0, 0, -10}},
        {"plane behind the origin", {0, 0, 0}, {{0, 0, 10}, {0, 0, 1}}, {0, 0, 0}},
        {"direction not normalised", {1, 2, 5}, {{1, 2, 0}, {0, 0, 4}}, {1, 2, 5}},
        {"slanted ray", {0, 0, 4}, {{0, 0, 0}, {3, 0, 4}}, {3, 0, 4}},
    };
    for (const Case& c : cases) {
        const Vector3 hit = UIMath::RaycastToCanvasPlane(c.ray, Rect(c.rectPosition, facingZ));
        EXPECT_NEAR(hit.x, c.expected.x, 1e-5f) << c.name;
        EXPECT_NEAR(hit.y, c.expected.y, 1e-5f) << c.name;
        EXPECT_NEAR(hit.z, c.expected.z, 1e-5f) << c.name;
    }
}

TEST_F(UIMathTest, ScreenPointOnARectangleWithoutCameraAndOnAMiss) {
    Engine::RectTransform& facing = Rect({0, 0, 0}, Engine::Quaternion::identity);
    // Without a camera, screen and world x and y are the same, and the point lands on the
    // rectangle's plane at z 0.
    EXPECT_EQ(UIMath::ScreenToRectWorld(canvas, facing, {100, 200}), (Vector3{100, 200, 0}));
    EXPECT_EQ(UIMath::RectWorldToScreen(canvas, {1, 2, 3}), (Vector3{1, 2, 3})) << "no camera: unchanged";

    // Edge-on to the view: the screen line never meets its plane.
    Engine::RectTransform& edgeOn = Rect({0, 0, 0}, Engine::Quaternion::Euler(0, 90, 0));
    // Turned by 90 degrees about y, the plane contains the view direction. A miss gives zero here,
    // unlike the plain ray test, which returns the ray's origin.
    EXPECT_EQ(UIMath::ScreenToRectWorld(canvas, edgeOn, {100, 200}), (Vector3{0, 0, 0}));
    EXPECT_EQ(UIMath::ScreenToRectLocal(canvas, edgeOn, {100, 200}), (Vector2{0, 0}));
}

}  // namespace
