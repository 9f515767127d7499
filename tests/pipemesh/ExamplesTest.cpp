// The demo component and its scene, down to the picture it renders.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "LineRendererFixture.h"
#include "PipeMeshFixture.h"
#include "engine/Lifetime.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "pipemesh/Examples.h"

using namespace PipeMeshTest;
using Engine::Color;
using Tavro::LineRenderer3D::Examples;

namespace {

// Looks the component up by type in the running scene, so it has to follow LoadScene; before that
// there is no demo to find.
Examples* FindExamples() { return Engine::FindFirst<Examples>(); }

TEST(Examples, CircleClosesOnItsFirstPoint) {
    const Vector3 centre{1, 2, 3};
    const auto points = Examples::Circle(centre, 20, 2.0f);
    // The last point repeats the first, so 20 points span 19 steps of about 18.95 degrees and the
    // path closes without an extra point.
    ASSERT_EQ(points.size(), 20u);
    EXPECT_TRUE(Near(points.front(), {1, 4, 3}));
    EXPECT_TRUE(Near(points.back(), points.front(), 1e-4f));
    for (std::size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(points[i], centre), 2.0f, 1e-4f) << i;
        EXPECT_NEAR(points[i].z, 3.0f, 1e-6f) << i;
    }
    // Equal steps of 360 / 19 degrees.
    const float chord = 2.0f * 2.0f * std::sin(3.1415927f / 19.0f);
    // With radius 2 each chord is 4 * sin(pi / 19), about 0.658. Dividing the turn by 20 instead
    // of 19 would shorten the chords and leave a gap at the end.
    for (std::size_t i = 1; i < points.size(); ++i)
        EXPECT_NEAR(Vector3::Distance(points[i], points[i - 1]), chord, 1e-4f) << i;
    // One point has no step between points and zero points has no first point, so only the sizes
    // are pinned here.
    EXPECT_EQ(Examples::Circle(centre, 1, 2.0f).size(), 1u);
    EXPECT_TRUE(Examples::Circle(centre, 0, 2.0f).empty());
}

class ExamplesScene : public ::testing::Test {
protected:
    // A quarter of the fixture's default size in both directions, which keeps the 9:16 shape. The
    // pixel test's check of the frame width depends on the 270.
    Engine::Testing::Host host{ExamplesHostOptions(270, 480)};
};

TEST_F(ExamplesScene, ShapesEveryLineAndSwingsTheJiggleLines) {
    ASSERT_TRUE(host.LoadScene("Examples"));
    Examples* demo = FindExamples();
    ASSERT_NE(demo, nullptr);
    ASSERT_EQ(demo->lines.size(), 5u);
    // Nothing has stepped yet, so these shapes must already be in place once the scene has loaded.
    EXPECT_EQ(demo->zigzagLines[0]->pathData.positions, demo->zigZagPositions);
    EXPECT_EQ(demo->sharpLines[0]->pathData.positions, demo->sharpPositions);
    EXPECT_EQ(demo->straightLines[0]->pathData.positions, demo->straightPositions);
    EXPECT_EQ(demo->circleLines[0]->pathData.positions, Examples::Circle({0, 0, 0}, 20, demo->circleRadius));

    // The settings are changed on the demo, not on the lines. The step carries them over to every
    // line and rebuilds the meshes, so the checks must come after it.
    demo->radius = 0.1f;
    demo->nVertexPerLoop = 6;
    host.Step();
    for (const auto& line : demo->lines) {
        ASSERT_NE(line->mesh, nullptr) << line->gameObject()->name;
        EXPECT_GT(line->mesh->VertexCount(), 0) << line->gameObject()->name;
        EXPECT_EQ(line->pipeMeshSettings.radius, 0.1f);
        EXPECT_EQ(line->pipeMeshSettings.nVertexPerLoop, 6);
    }
    // A reference, so it shows the points as later steps rewrite them, while middle below is a
    // copied number from before the swing.
    const auto& jiggle = demo->jiggleLines[0]->pathData.positions;
    ASSERT_EQ(jiggle.size(), static_cast<std::size_t>(demo->jigglePointCount));
    EXPECT_EQ(jiggle.front(), Vector3::zero);
    EXPECT_TRUE(Near(jiggle.back(), {0, 0, 15}));
    const float middle = jiggle[4].y;
    host.Step(20);
    EXPECT_NE(jiggle[4].y, middle) << "the curve swings with the game time";
    EXPECT_TRUE(host.LogLinesContaining("", Engine::LogType::Error).empty());
    EXPECT_TRUE(host.LogLinesContaining("", Engine::LogType::Exception).empty());
}

// The bent tube of the demo (the blue circle) rendered through the player's presenter: it must show where its
// path is, in its material's colour and lit, which only its outward-facing, outward-normal side can be (back
// faces are culled, and an inside wall would face away from the light).
TEST_F(ExamplesScene, CircleTubeIsVisibleAndLitOnItsOutside) {
    ASSERT_TRUE(host.LoadScene("Examples"));
    // The offscreen target takes the screen's size because the test uses screen coordinates as
    // pixel indices. Backend and presenter must both exist before the step whose frame is read
    // back.
    Engine::Backend backend(Engine::PlatformOptions{Engine::PlatformMode::Offscreen, Engine::Screen::Width(),
                                                    Engine::Screen::Height()});
    Engine::Presenter presenter(backend);
    host.Step();
    const Engine::FrameImage frame = backend.GetRenderer().ReadFrame();
    ASSERT_EQ(frame.width, 270);

    Examples* demo = FindExamples();
    const Engine::Transform* circle = demo->circleLines[0]->transform();
    const Engine::Camera* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const auto pixel = [&](Vector3 local) {
        const Vector3 s = camera->WorldToScreen(circle->TransformPoint(local));
        // Screen y counts up from the bottom and image rows count down from the top: in a 480-row
        // frame, screen y 0 is row 479.
        return frame.Pixel(static_cast<int>(s.x), frame.height - 1 - static_cast<int>(s.y));
    };
    const Color background = camera->backgroundColor;
    const auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
    };

    const auto& path = demo->circleLines[0]->pathData.positions;
    int lit = 0;
    std::string samples;
    // Leaves out two points at either end, around the seam where the tube's ends meet. Twenty
    // points give k = 2 to 17, sixteen samples; writing k + 2 avoids unsigned wrap-around on a
    // short path.
    for (std::size_t k = 2; k + 2 < path.size(); ++k) {
        const Color c = pixel(path[k]);
        samples += " (" + std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + ")";
        // Blue material (0.2, 0.45, 0.9): the ambient term alone gives a blue near 0.3.
        EXPECT_GT(c.b, c.r + 0.2f) << "point " << k << " shows the blue tube";
        if (c.b > 0.6f) ++lit;
    }
    // For 20 points this asks for 14 of the 16 samples, so two may fall in shade. The collected
    // colours are printed if it fails.
    EXPECT_GE(lit, static_cast<int>(path.size()) - 6) << samples;
    EXPECT_TRUE(near(pixel({0, 0, 0}), background)) << "the circle's middle is open";
    // This probe is a fixed point in the circle's local space, so a larger circle or a thicker
    // tube in the scene could reach it and fail the check.
    EXPECT_TRUE(near(pixel({0, 2.6f, 0}), background)) << "nothing just outside the tube";
}

}  // namespace
