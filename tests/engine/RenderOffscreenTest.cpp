// Offscreen rendering through the real SDL offscreen driver and Mesa: what lands in the frame, and where.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "base/Errors.h"
#include "engine/Device.h"
#include "engine/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Backend.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/CameraMath.h"
#include "engine/render/Graphics.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiHost.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Width and height differ, so code that swaps them puts points in the wrong place and fails the
// position checks.
constexpr int kWidth = 160;
constexpr int kHeight = 240;
// Dark in all three channels, so lit colours stand out from it. Its red of 0.05 also stays below
// the range that the multisampling test counts as blended.
const Color kBackground{0.05f, 0.05f, 0.1f, 1.0f};

// Fixture that gives each test a fresh offscreen backend, a camera at the origin looking along +z,
// and a light. Render draws a whole frame, and At reads the colour at a world point using the same
// matrices.
class RenderOffscreen : public ::testing::Test {
protected:
    void SetUp() override {
        backend = std::make_unique<Backend>(PlatformOptions{PlatformMode::Offscreen, kWidth, kHeight});
        view.view = CameraMath::ViewMatrix(Vector3::zero, Quaternion::identity);
        // The cast matters: 160 / 240 in integers would be 0. The 60 degrees are the vertical
        // angle, so at depth d the view reaches d * 0.577 up and two thirds of that sideways.
        view.projection = CameraMath::Perspective(60.0f, static_cast<float>(kWidth) / kHeight, 0.3f, 100.0f);
        // Straight from the camera into the scene: faces toward the camera are fully lit, the far ones unlit.
        light.direction = Vector3::forward;
    }
    // The backend goes first, while the settings it was using are still in place. The sample count
    // and screen state are global and would otherwise carry over into the next test.
    void TearDown() override {
        backend.reset();
        Graphics::SetMsaaSamples(0);
        Screen::ResetForTests();
    }

    // Looked up on each call, since the renderer belongs to the backend and is not usable once a
    // test has reset it.
    Renderer& renderer() { return backend->GetRenderer(); }

    /// One frame of items, and a GUI pass when given.
    void Render(std::span<const DrawItem> items, const std::function<void()>& gui = {}) {
        // Drawing is only accepted between BeginFrame and EndFrame. The meshes come before the GUI
        // pass so that the GUI ends up on top.
        backend->BeginFrame(kBackground);
        renderer().DrawMeshes(view, light, items);
        // The GUI step runs even without a callback, but the pass is skipped then, because calling
        // an empty std::function throws.
        backend->RunGui(1.0f / 60.0f, [&](GuiHost& host) {
            if (gui) host.RunPass(gui);
        });
        backend->EndFrame();
    }

    /// The frame's colour where a world point lands.
    Color At(const FrameImage& image, Vector3 world) const {
        const Vector3 s = CameraMath::WorldToScreen(world, view.view, view.projection, Rect{0, 0, kWidth, kHeight});
        // Screen y grows upward and image rows grow downward, so y = 0 becomes row 239.
        return image.Pixel(static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y));
    }

    // Held by pointer so that it can be created in SetUp and dropped in the middle of a test.
    std::unique_ptr<Backend> backend;
    RenderView view;
    DirectionalLight light;
};

// Builds a draw item for an unrotated cube of the given edge length, centred on the position. The
// item holds plain pointers and owns nothing, so the material must outlive the frame it is drawn
// in.
DrawItem Cube(const Material& material, Vector3 position, float size) {
    return {BuiltinMeshes::Get("Cube").get(), &material,
            Matrix4x4::TRS(position, Quaternion::identity, Vector3::one * size)};
}

// Compares red, green and blue separately and ignores alpha. The default tolerance of 0.03 is
// about 7 steps of an 8-bit channel.
bool Near(Color a, Color b, float tolerance = 0.03f) {
    return std::fabs(a.r - b.r) <= tolerance && std::fabs(a.g - b.g) <= tolerance && std::fabs(a.b - b.b) <= tolerance;
}

TEST_F(RenderOffscreen, KnownSceneLandsUprightUnmirroredWithTheGuiOnTop) {
    const Material red(Color::red);
    const Material green(Color::green);
    const Material blue(Color::blue);
    const DrawItem items[] = {Cube(red, {0, 0, 4}, 1.0f), Cube(green, {1.2f, 0, 4}, 0.5f),
                              Cube(blue, {0, 1.5f, 4}, 0.5f)};
    Render(items, [] { Gui::Box(Rect{0, 0, 50, 30}); });

    const auto path = std::filesystem::temp_directory_path() / "cubehook-render-offscreen.png";
    // Called once the frame has ended, so the file holds the meshes and the GUI together.
    ScreenCapture::Capture(path.string());
    // Read back from the file: the PNG must be upright, GUI corner at the top left.
    const auto png = Texture::Load(path.string());
    std::filesystem::remove(path);
    // Wraps the decoded pixels in a FrameImage so that At and Pixel work on the file just as on a
    // frame read directly.
    const FrameImage image{png->Width(), png->Height(), png->Pixels()};
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);

    // The front face is lit by the light from the camera; a wrong winding would show the unlit far face.
    const Color front = At(image, {0, 0, 3.5f});
    EXPECT_GT(front.r, 0.9f) << "red cube front face";
    EXPECT_LT(front.g, 0.1f);
    EXPECT_LT(front.b, 0.1f);
    // +x is on the right of the picture and +y at its top (no mirroring).
    const Vector3 greenSpot{1.2f, 0, 3.75f};
    EXPECT_GT(At(image, greenSpot).g, 0.9f);
    // At depth 3.75 the view reaches about 1.44 sideways, so x = 1.2 lands near 80 + 80 * 0.83 =
    // 146, beyond the limit of 120.
    EXPECT_GT(CameraMath::WorldToScreen(greenSpot, view.view, view.projection, Rect{0, 0, kWidth, kHeight}).x,
              kWidth * 0.75f);
    const Vector3 blueSpot{0, 1.5f, 3.75f};
    EXPECT_GT(At(image, blueSpot).b, 0.9f);
    // At the same depth the view reaches about 2.17 up, so y = 1.5 lands near screen y 203, which
    // is row 36 from the top and inside the first 60.
    EXPECT_LT(kHeight - 1 - static_cast<int>(CameraMath::WorldToScreen(blueSpot, view.view, view.projection,
                                                                        Rect{0, 0, kWidth, kHeight}).y),
              kHeight / 4);

    EXPECT_TRUE(Near(image.Pixel(kWidth - 2, kHeight - 2), kBackground)) << "background at the bottom right";
    // Row 15 is within the box's height, but column 80 is past its right edge at 50. The blue cube
    // begins a few rows lower, near row 22, so nothing else covers this pixel.
    EXPECT_TRUE(Near(image.Pixel(kWidth / 2, 15), kBackground)) << "right of the GUI box";
    const Color box = image.Pixel(10, 10);
    EXPECT_FALSE(Near(box, kBackground)) << "GUI box at the top left";
    EXPECT_TRUE(Near(box, Color{0.143f, 0.143f, 0.166f, 1.0f}, 0.04f));
}

TEST_F(RenderOffscreen, MultisamplingSwitchesAtRunTime) {
    const Material red(Color::red);
    // Turned so that its edges are slanted across pixel rows.
    const DrawItem item{BuiltinMeshes::Get("Cube").get(), &red,
                        Matrix4x4::TRS({0, 0, 4}, Quaternion::Euler(0, 0, 30), Vector3::one)};
    // Renders one frame with the current sample setting and counts the pixels whose red is neither
    // background (0.05) nor lit cube (near 1). Such values come from an edge pixel that is partly
    // covered, so hard edges give zero.
    auto blendedPixels = [&] {
        Render(std::span(&item, 1));
        const FrameImage image = renderer().ReadFrame();
        int blended = 0;
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const Color c = image.Pixel(x, y);
                if (c.r > 0.2f && c.r < 0.8f) ++blended;
            }
        }
        return blended;
    };
    struct Case {
        int samples;
        bool smoothed;
    };
    // The order tests both switches on a single backend: from off to on, then back to off. A
    // setting of 1 counts as off, since one sample per pixel cannot smooth an edge.
    for (Case c : {Case{0, false}, Case{4, true}, Case{1, false}}) {
        Graphics::SetMsaaSamples(c.samples);
        // Must run before ActiveMsaaSamples is read, because the new setting takes effect with a
        // rendered frame.
        const int blended = blendedPixels();
        EXPECT_EQ(renderer().ActiveMsaaSamples() > 0, c.smoothed) << c.samples;
        if (c.smoothed) {
            EXPECT_GT(blended, 20) << "edges are smoothed with " << c.samples << " samples";
        } else {
            EXPECT_EQ(blended, 0) << "hard edges with " << c.samples << " samples";
        }
    }
}

// An upload count is valid for one frame: it starts again with each Render, so the zero and the
// one below are not totals.
TEST_F(RenderOffscreen, UploadsAMeshOnlyWhenItChanged) {
    const Material white(Color::white);
    Mesh dynamic("tube");
    dynamic.MarkDynamic();
    const std::vector<Vector3> vertices{{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}};
    const std::uint32_t triangle[] = {0, 1, 2};
    dynamic.SetVertices(vertices);
    dynamic.SetTriangles(triangle);
    const DrawItem items[] = {Cube(white, {0, 0, 4}, 1.0f), {&dynamic, &white, Matrix4x4::identity}};

    Render(items);
    // Both meshes are new to this backend, the shared built-in cube included, so both are
    // uploaded.
    EXPECT_EQ(renderer().Stats().meshUploads, 2);
    EXPECT_EQ(renderer().Stats().drawCalls, 2);
    Render(items);
    EXPECT_EQ(renderer().Stats().meshUploads, 0) << "nothing changed";
    // The same vertices are written again and still cause an upload: a call to the setter counts
    // as a change, with no comparison of contents.
    dynamic.SetVertices(vertices);
    Render(items);
    EXPECT_EQ(renderer().Stats().meshUploads, 1) << "only the rewritten mesh";
}

// Dots and strips have their own draw calls and are not passed through Render, so the frame is
// opened and closed by hand.
TEST_F(RenderOffscreen, DotsAndStripsDrawWhereTheirPointsAre) {
    const ParticleDot dot{{-1.0f, 0.0f, 5.0f}, 0.5f, Color::yellow};
    // A vertical strip at x = 0.5 from y = -2 to 2. The sample below is taken at y = 1, between
    // the two points, so it shows that the stretch between them is filled.
    const StripPoint strip[] = {{{0.5f, -2.0f, 5.0f}, 0.4f, Color::cyan}, {{0.5f, 2.0f, 5.0f}, 0.4f, Color::cyan}};
    backend->BeginFrame(kBackground);
    renderer().DrawDots(view, std::span(&dot, 1));
    renderer().DrawStrip(view, strip);
    backend->EndFrame();
    const FrameImage image = renderer().ReadFrame();
    EXPECT_TRUE(Near(At(image, dot.position), Color::yellow, 0.05f));
    EXPECT_TRUE(Near(At(image, {0.5f, 1.0f, 5.0f}), Color::cyan, 0.05f));
    // One unit above the centre is well outside a dot of size 0.5.
    EXPECT_TRUE(Near(At(image, {-1.0f, 1.0f, 5.0f}), kBackground)) << "above the dot";
}

TEST_F(RenderOffscreen, GraphicsNameComesFromTheContextAndGoesWithIt) {
    EXPECT_NE(Device::GraphicsName(), "Null Device");
    EXPECT_FALSE(Device::GraphicsName().empty());
    // Dropped in mid-test on purpose; the reset in TearDown then finds an empty pointer and does
    // nothing.
    backend.reset();
    EXPECT_EQ(Device::GraphicsName(), "Null Device");
}

// Headless mode accepts the full sequence of a frame, so game code can run unchanged, but counts
// no draw calls. Reading the picture back is the one thing that cannot be faked, so it throws.
TEST(RenderHeadless, KeepsDataAndDrawsNothing) {
    Backend backend(PlatformOptions{PlatformMode::Headless, 64, 64});
    Renderer& renderer = backend.GetRenderer();
    const Material red(Color::red);
    const auto cube = BuiltinMeshes::Get("Cube");
    const DrawItem item{cube.get(), &red, Matrix4x4::identity};
    backend.BeginFrame(kBackground);
    renderer.DrawMeshes(RenderView{}, DirectionalLight{}, std::span(&item, 1));
    backend.RunGui(0.016f, [](GuiHost& host) { host.RunPass([] { Gui::Box(Rect{0, 0, 10, 10}); }); });
    backend.EndFrame();
    EXPECT_EQ(renderer.Stats().drawCalls, 0);
    // Six faces with four corners each: corners are not shared between faces, since each face
    // needs its own normal.
    EXPECT_EQ(cube->VertexCount(), 24);
    EXPECT_EQ(Device::GraphicsName(), "Null Device");
    EXPECT_THROW((void)renderer.ReadFrame(), InvalidOperationError);
    EXPECT_THROW(ScreenCapture::Capture("unused.png"), InvalidOperationError);
}

// Calls out of order throw, and do so in headless mode too, so such a mistake shows up without a
// graphics context.
TEST(RenderHeadless, DrawsOutsideAFrameAreRefused) {
    Backend backend(PlatformOptions{PlatformMode::Headless, 64, 64});
    EXPECT_THROW(backend.GetRenderer().DrawMeshes(RenderView{}, DirectionalLight{}, {}), InvalidOperationError);
    EXPECT_THROW(backend.EndFrame(), InvalidOperationError);
    // The first backend is still alive at this point, and only one may exist at a time.
    EXPECT_THROW(Backend(PlatformOptions{}), InvalidOperationError) << "a second backend";
}

}  // namespace
}  // namespace Engine
