// Canvas scene components: set-up at creation and objects kept on a camera canvas's plane.

#include <gtest/gtest.h>

#include <cmath>

#include "UITestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "ui/CameraCanvasTransform.h"
#include "ui/CanvasMono.h"

namespace {

using namespace Tavro::UI;
using Engine::Quaternion;
using Engine::Vector3;

// Members are initialised in declaration order, and that order matters: camera dereferences what
// MakeCamera returned, and canvas is added to the canvasObject just created. The camera stands off
// the origin and is turned, so a placement that ignores its position or rotation cannot pass.
class CanvasTest : public UITest::UIFixture {
protected:
    Engine::GameObject* cameraObject = MakeCamera();
    Engine::Camera& camera = *cameraObject->GetComponent<Engine::Camera>();
    Engine::GameObject* canvasObject = Engine::GameObject::CreateWithRect("Canvas");
    Engine::Canvas& canvas = *canvasObject->AddComponent<Engine::Canvas>();

    static Engine::GameObject* MakeCamera() {
        Engine::GameObject* object = Engine::GameObject::Create("Main Camera");
        // The tag marks this camera as the main one, which CanvasMono has to find without being
        // given it.
        object->tag = "MainCamera";
        object->AddComponent<Engine::Camera>();
        object->transform()->SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 90, 0));
        return object;
    }
    CanvasMono& AddCanvasMono(int sortingOrder, bool screenSpaceCamera) {
        // The canvas is inactive while the fields are set and Reset runs, so activation meets the
        // finished settings.
        canvasObject->SetActive(false);
        auto* mono = canvasObject->AddComponent<CanvasMono>();
        mono->sortingOrder = sortingOrder;
        mono->screenSpaceCamera = screenSpaceCamera;
        mono->Reset();
        canvasObject->SetActive(true);
        return *mono;
    }
};

TEST_F(CanvasTest, CanvasMonoWithDefaultsChangesNothing) {
    canvas.sortingOrder = 4;
    // A sorting order of 0 counts as not set, so the canvas keeps its 4.
    AddCanvasMono(0, false);
    EXPECT_EQ(canvas.sortingOrder, 4);
    EXPECT_EQ(canvas.renderMode, Engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_FALSE(canvas.worldCamera);
}

TEST_F(CanvasTest, CanvasMonoSetsOrderAndGivesACameraCanvasTheMainCamera) {
    AddCanvasMono(7, true);
    EXPECT_EQ(canvas.sortingOrder, 7);
    EXPECT_EQ(canvas.renderMode, Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas.worldCamera.Get(), &camera);
}

TEST_F(CanvasTest, CameraCanvasTransformSitsOnThePlaneInTheCamerasFrame) {
    canvas.renderMode = Engine::RenderMode::ScreenSpaceCamera;
    canvas.worldCamera = &camera;
    canvas.planeDistance = 10;
    auto* follower = Engine::GameObject::Create("Follower")->AddComponent<CameraCanvasTransform>();
    follower->parentCanvas = &canvas;

    // The camera looks along +x: forward (1, 0, 0), up (0, 1, 0), right (0, 0, -1).
    struct Case {
        Vector3 localPos;
        Vector3 localRotation;
        Vector3 position;
        Quaternion rotation;
    };
    // The plane's centre is (1, 2, 3) + 10 * forward = (11, 2, 3). The second case adds 1 * right,
    // 2 * up and 3 * forward: (11 + 3, 2 + 2, 3 - 1) = (14, 4, 2). The local rotation stands on
    // the right of the product, so it turns within the camera's frame.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, {11, 2, 3}, Quaternion::Euler(0, 90, 0)},
        {{1, 2, 3}, {0, 0, 30}, {14, 4, 2}, Quaternion::Euler(0, 90, 0) * Quaternion::Euler(0, 0, 30)},
    };
    for (const Case& c : cases) {
        follower->localPos = c.localPos;
        follower->localRotation = c.localRotation;
        follower->Place();
        const Vector3 p = follower->transform()->position();
        EXPECT_NEAR(p.x, c.position.x, 1e-4f);
        EXPECT_NEAR(p.y, c.position.y, 1e-4f);
        EXPECT_NEAR(p.z, c.position.z, 1e-4f);
        // q and -q are the same rotation, so the dot product may be 1 or -1 and its absolute value
        // is compared.
        EXPECT_NEAR(std::abs(Quaternion::Dot(follower->transform()->rotation(), c.rotation)), 1.0f, 1e-5f);
    }

    canvas.worldCamera = nullptr;
    // If Place still used the old camera, x would become 11 + 100 = 111, far from the 14 left by
    // the last case.
    follower->localPos = {100, 100, 100};
    follower->Place();
    EXPECT_NEAR(follower->transform()->position().x, 14, 1e-4f) << "no camera: left where it was";
}

}  // namespace
