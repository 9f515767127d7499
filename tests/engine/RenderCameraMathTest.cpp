// Projection helpers: points projected to the screen and cast back land on themselves; frustum culling.

#include <gtest/gtest.h>

#include <array>

#include "MathTestSupport.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Frustum.h"

namespace Engine {
namespace {

// A test setup of matrices and viewport, with a name that tells the cases apart in failure
// messages.
struct Camera {
    const char* name;
    Matrix4x4 view;
    Matrix4x4 projection;
    Rect viewport;
};

// All three share one tilted and shifted pose, so a mistake in the view matrix cannot hide behind
// an identity. The second has a viewport that does not start at zero, which shows whether its
// offset is added and removed again. The aspect ratios match the viewports, as in 300 / 200 = 1.5.
std::vector<Camera> Cameras() {
    const Matrix4x4 posed = CameraMath::ViewMatrix({1, 2, -5}, Quaternion::Euler(10, 20, 0));
    return {
        {"perspective", posed, CameraMath::Perspective(60, 540.0f / 960.0f, 0.3f, 100), Rect{0, 0, 540, 960}},
        {"perspective in a sub-viewport", posed, CameraMath::Perspective(40, 1.5f, 0.1f, 50),
         Rect{100, 50, 300, 200}},
        {"orthographic", posed, CameraMath::Orthographic(5, 540.0f / 960.0f, 0.3f, 100), Rect{0, 0, 540, 960}},
    };
}

TEST(RenderCameraMath, ProjectedPointsComeBackThroughScreenToWorldAndScreenRay) {
    // The depths vary widely. The last point is only about 0.57 units from the camera position,
    // not far beyond the near plane at 0.3.
    const Vector3 points[] = {{1, 2, 0}, {3, 1, 4}, {-1, 4, 10}, {2.5f, 0.5f, 30}, {1.2f, 2.2f, -4.5f}};
    for (const Camera& camera : Cameras()) {
        for (Vector3 p : points) {
            const Vector3 screen = CameraMath::WorldToScreen(p, camera.view, camera.projection, camera.viewport);
            // The screen point keeps its depth in z, and that is what makes the way back unique; x
            // and y alone would give only a ray.
            EXPECT_TRUE(MathTest::Near(CameraMath::ScreenToWorld(screen, camera.view, camera.projection,
                                                                 camera.viewport),
                                       p, 1e-3f))
                << camera.name;
            const Ray ray = CameraMath::ScreenRay(screen, camera.view, camera.projection, camera.viewport);
            // The dot product is the distance along the ray only if the direction has unit length.
            // If the point lies on the ray, going that far must end at the point again.
            const float along = Vector3::Dot(p - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f) << camera.name << ": the point is ahead of the ray";
            EXPECT_TRUE(MathTest::Near(ray.GetPoint(along), p, 1e-3f)) << camera.name;
        }
    }
}

TEST(RenderCameraMath, ScreenSpaceIsBottomLeftWithDepthInFrontOfTheCamera) {
    const Matrix4x4 view = CameraMath::ViewMatrix(Vector3::zero, Quaternion::identity);
    const Matrix4x4 projection = CameraMath::Perspective(60, 1, 0.3f, 100);
    const Rect viewport{0, 0, 200, 200};
    // A point on the view axis falls on the middle of the 200 by 200 viewport. Its z is the
    // distance of 7 in world units, not a depth value between 0 and 1.
    EXPECT_TRUE(MathTest::Near(CameraMath::WorldToScreen({0, 0, 7}, view, projection, viewport), {100, 100, 7}));
    const Vector3 upRight = CameraMath::WorldToScreen({1, 1, 7}, view, projection, viewport);
    EXPECT_GT(upRight.x, 100.0f);
    // A higher point gets a larger y, so the screen origin is at the bottom.
    EXPECT_GT(upRight.y, 100.0f);
    // The sign of z is how a caller can tell that a point is behind the camera, since x and y may
    // still look valid.
    EXPECT_LT(CameraMath::WorldToScreen({0, 0, -3}, view, projection, viewport).z, 0.0f) << "behind the camera";
}

TEST(RenderCameraMath, FrustumKeepsBoxesTouchingTheViewAndDropsThoseOutside) {
    const Matrix4x4 view = CameraMath::ViewMatrix(Vector3::zero, Quaternion::identity);
    const Matrix4x4 projection = CameraMath::Perspective(90, 1, 1, 20);
    std::array<Plane, 6> planes;
    // The projection stands on the left so that the view is applied first; the planes then come
    // out in world space, where the boxes are.
    Frustum::Planes(projection * view, planes);
    struct Case {
        const char* name;
        Bounds box;
        bool kept;
    };
    // With a 90 degree view the side planes are x = +-z and y = +-z.
    const Case cases[] = {
        {"in the middle", {{0, 0, 10}, {1, 1, 1}}, true},
        {"across the left side", {{-10.5f, 0, 10}, {1, 1, 1}}, true},
        {"touching the right side", {{11, 0, 10}, {1, 1, 1}}, true},
        {"wholly left", {{-13, 0, 10}, {1, 1, 1}}, false},
        {"wholly above", {{0, 13, 10}, {1, 1, 1}}, false},
        {"behind the camera", {{0, 0, -3}, {1, 1, 1}}, false},
        {"before the near plane", {{0, 0, 0.2f}, {0.1f, 0.1f, 0.1f}}, false},
        {"beyond the far plane", {{0, 0, 25}, {1, 1, 1}}, false},
        {"around the whole view", {{0, 0, 0}, {100, 100, 100}}, true},
    };
    // The last box has all its corners outside the view and must still be kept, so a test that
    // only asks whether a corner is inside would fail here.
    for (const Case& c : cases) EXPECT_EQ(Frustum::TestBox(planes, c.box), c.kept) << c.name;
    // With unit normals, a plane equation gives distances in world units, which can be compared
    // directly with the size of a box.
    for (const Plane& plane : planes) EXPECT_NEAR(plane.normal.Magnitude(), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace Engine
