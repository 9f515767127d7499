// The scene-facing render components and the presenter that draws them each frame through the player.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/platform/Backend.h"
#include "engine/platform/Presenter.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/Host.h"

namespace Engine {
namespace {

/// A GUI button drawn from OnGUI, counting its clicks.
class ClickCounter : public SceneComponent {
public:
    // Raised by OnGUI alone and left public, so the test can read the total after stepping the
    // host.
    int clicks = 0;
    // The button is declared again whenever the GUI runs, and its return value is the click
    // itself, so no handler has to be registered. The rectangle spans x 20 to 120 and y 20 to 60,
    // counted from the top left.
    void OnGUI() override {
        if (Gui::Button(Rect{20, 20, 100, 40}, "Tap")) ++clicks;
    }
};

// Changes nothing in the default host options but the screen size. Tests that also build a Backend
// give it the same width and height, so screen coordinates and frame pixels agree.
Testing::HostOptions Screen(int width, int height) {
    Testing::HostOptions options;
    options.screenWidth = width;
    options.screenHeight = height;
    return options;
}

// The tag marks the object as the main camera, and Camera::Main is expected to return the
// component handed back here. Rotation stays at its default until the caller changes it.
Camera* AddMainCamera(Vector3 position) {
    GameObject* object = GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    object->transform()->SetPosition(position);
    return object->AddComponent<Camera>();
}

// The presenter must exist before the host steps, since it is what draws the scene and runs OnGUI.
// The scripted mouse aims at the middle of the button: x = 20 + 100 / 2 = 70, y = 20 + 40 / 2 =
// 40, which becomes 600 - 40 = 560 once y is counted from the bottom.
TEST(RenderComponents, OnGuiButtonClickedByTheScriptedMouseRunsItsHandlerOnce) {
    Testing::Host host(Screen(400, 600));
    Backend backend(PlatformOptions{PlatformMode::Headless, 400, 600});
    Presenter presenter(backend);
    auto* counter = GameObject::Create("Console")->AddComponent<ClickCounter>();
    // Frames without input come first, so the button has already been drawn when the press
    // arrives.
    host.Step(2);
    // GUI (70, 40) from the top left is screen (70, 560) from the bottom left.
    host.MouseDown({70, 560});
    // This step separates the press from the release. Without it both would fall into one frame,
    // which is the case tried further down.
    host.Step();
    host.MouseUp({70, 560});
    // Runs more frames than the release needs, so a click that kept repeating would push the count
    // past 1.
    host.Step(3);
    EXPECT_EQ(counter->clicks, 1);
    // Pressed and released within one frame: Input reports only the release, so no click.
    host.MouseDown({70, 560});
    host.MouseUp({70, 560});
    host.Step(2);
    EXPECT_EQ(counter->clicks, 1);
}

TEST(RenderComponents, SceneObjectsAreDrawnFromTheMainCamera) {
    Testing::Host host(Screen(120, 200));
    Backend backend(PlatformOptions{PlatformMode::Offscreen, 120, 200});
    Presenter presenter(backend);
    Camera* camera = AddMainCamera({0, 0, -5});
    // Black leaves undrawn pixels at zero in the red, green and blue channels, so a bright channel
    // has to come from a mesh.
    camera->backgroundColor = Color::black;
    GameObject* light = GameObject::Create("Light");
    // The light shines along +z, the way the camera looks, so the side of the cube that the camera
    // sees is the lit one.
    light->transform()->SetRotation(Quaternion::LookRotation(Vector3::forward));
    light->AddComponent<Light>();

    GameObject* cube = GameObject::Create("Cube");
    cube->AddComponent<MeshFilter>()->mesh = "Cube";
    cube->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(Color::red));
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetPosition({3, 0, 0});
    hidden->AddComponent<MeshFilter>()->mesh = "Sphere";
    hidden->AddComponent<MeshRenderer>()->SetMaterial(std::make_shared<Material>(Color::green));
    hidden->SetActive(false);
    host.Step();

    // Also makes sure the rays and pixels below are judged against the same camera that the
    // presenter drew from.
    EXPECT_EQ(Camera::Main(), camera);
    const FrameImage image = backend.GetRenderer().ReadFrame();
    // The point is the middle of the unit cube's near face at z = -0.5. It lies on the camera
    // axis, so it lands at half the size, (60, 100), and the third value is the distance from the
    // camera: -0.5 - (-5) = 4.5.
    const Vector3 center = camera->WorldToScreen({0, 0, -0.5f});
    EXPECT_TRUE(MathTest::Near(center, {60, 100, 4.5f}, 1e-3f));
    // Pixel rows count from the top and screen y from the bottom. At mid-height the difference is
    // a single row, 100 against 99, and the cube covers both.
    const Color c = image.Pixel(60, 100);
    EXPECT_GT(c.r, 0.9f);
    EXPECT_LT(c.g, 0.1f);
    const Vector3 hiddenAt = camera->WorldToScreen({3, 0, -0.5f});
    EXPECT_LT(image.Pixel(static_cast<int>(hiddenAt.x), 199 - static_cast<int>(hiddenAt.y)).g, 0.1f)
        << "inactive objects are not drawn";
    // The cube accounts for the one call, so the inactive sphere did not even reach the renderer.
    EXPECT_EQ(backend.GetRenderer().Stats().drawCalls, 1);

    // Out of the camera's view: culled, not drawn.
    cube->transform()->SetPosition({0, 0, -20});
    // Moving the cube does nothing to the finished frame; a new step has to draw again. At z = -20
    // the cube is behind the camera at z = -5, and the count falls from 1 to 0 because it covers
    // the latest frame, not a running total.
    host.Step();
    EXPECT_EQ(backend.GetRenderer().Stats().drawCalls, 0);
}

// Needs no backend: the conversions work from the camera's transform, its projection and the
// host's 300 by 500 screen. The camera is moved and turned on two axes, so an error in either part
// of the transform breaks the round trip.
TEST(RenderComponents, CameraRaysAndPointsFollowItsTransform) {
    Testing::Host host(Screen(300, 500));
    Camera* camera = AddMainCamera({2, 3, -10});
    camera->transform()->SetRotation(Quaternion::Euler(15, -20, 0));
    for (bool orthographic : {false, true}) {
        camera->orthographic = orthographic;
        const Vector3 p{1, 2, 5};
        // The third component keeps the depth of the point. ScreenToWorld needs it, because a
        // pixel alone stands for a whole line of world points.
        const Vector3 s = camera->WorldToScreen(p);
        EXPECT_TRUE(MathTest::Near(camera->ScreenToWorld(s), p, 1e-3f)) << orthographic;
        const Ray ray = camera->ScreenRay(s);
        // The dot product is how far along the ray the point nearest to p lies. Walking that
        // distance gives p again only if the ray really passes through p, so the check does not
        // depend on where the ray starts.
        EXPECT_TRUE(MathTest::Near(ray.GetPoint(Vector3::Dot(p - ray.origin, ray.direction)), p, 1e-3f));
    }
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr) << "a disabled camera is not the main one";
}

// Time is passed to Simulate by hand and the host is never stepped, so ages are exact: a lifetime
// of 0.5 and a speed of 1 give simple distances and fades.
TEST(RenderComponents, ParticlesLiveTheirLifetimeWithinTheCap) {
    Testing::Host host;
    GameObject* object = GameObject::Create("Burst");
    object->transform()->SetPosition({5, 0, 0});
    auto* particles = object->AddComponent<ParticleSystem>();
    particles->maxParticles = 10;
    particles->startLifetime = 0.5f;
    particles->startSpeed = 1.0f;

    particles->Emit(8);
    // Sixteen particles are asked for in total, and the count stops at 10.
    particles->Emit(8);
    EXPECT_EQ(particles->ParticleCount(), 10) << "capped at maxParticles";
    particles->Simulate(0.25f);
    std::vector<Particle> live;
    // Asserted, not just expected, because the next line reads live[0].
    ASSERT_EQ(particles->GetParticles(live), 10);
    EXPECT_NEAR(live[0].position.Magnitude(), 0.25f, 1e-4f) << "local space: relative to the object";
    std::vector<ParticleDot> dots;
    particles->CollectDots(dots);
    // Dots are in world space, so the object's position (5, 0, 0) has been added to the local
    // offset of 1 * 0.25.
    EXPECT_NEAR(Vector3::Distance(dots[0].position, {5, 0, 0}), 0.25f, 1e-4f);
    EXPECT_NEAR(dots[0].color.a, 0.5f, 1e-4f) << "half its life left";
    // Total age becomes 0.25 + 0.3 = 0.55, past the lifetime of 0.5.
    particles->Simulate(0.3f);
    EXPECT_EQ(particles->ParticleCount(), 0) << "every particle outlived its lifetime";

    // Resizing only appends: the ten particles read back earlier stay in front and the given value
    // fills the last two. Twelve are then handed over and the cap cuts them to 10.
    live.resize(12, Particle{{1, 1, 1}, {}, 1.0f, 1.0f, 0.2f, Color::white});
    particles->SetParticles(live);
    EXPECT_EQ(particles->ParticleCount(), 10);
    particles->Clear();
    EXPECT_EQ(particles->ParticleCount(), 0);

    // Switched while the system is empty, so no particle stored in local coordinates is read as a
    // world position.
    particles->simulationSpace = ParticleSimulationSpace::World;
    particles->Emit(1);
    // Read before any Simulate call, so the particle has not yet moved from where it was born.
    ASSERT_EQ(particles->GetParticles(live), 1);
    EXPECT_TRUE(MathTest::Near(live[0].position, {5, 0, 0})) << "world space: born at the object";
}

TEST(RenderComponents, TrailKeepsRecentPointsWhileEmitting) {
    Testing::Host host;
    GameObject* object = GameObject::Create("Hook");
    auto* trail = object->AddComponent<TrailRenderer>();
    trail->time = 1.0f;
    trail->minVertexDistance = 0.5f;
    trail->startWidth = 0.4f;
    trail->endWidth = 0.0f;
    // One row of the timeline: the time passed to Advance, where the object stands then, and how
    // many points the trail should hold afterwards.
    struct Step {
        float now;
        Vector3 position;
        int points;
    };
    // At 1.15 two things happen at once: the point from time 0 is over 1 second old and goes, and
    // the move to x = 3 adds one, so 3 - 1 + 1 is 3 again.
    const Step steps[] = {
        {0.0f, {0, 0, 0}, 1},
        {0.1f, {0.2f, 0, 0}, 1},  // closer than minVertexDistance
        {0.2f, {1, 0, 0}, 2},
        {0.9f, {2, 0, 0}, 3},
        {1.15f, {3, 0, 0}, 3},  // the first point is older than time
    };
    for (const Step& s : steps) {
        object->transform()->SetPosition(s.position);
        // Advance samples the object's position, so the move has to come first.
        trail->Advance(s.now);
        EXPECT_EQ(trail->PositionCount(), s.points) << s.now;
    }
    std::vector<StripPoint> strip;
    // The points left are x = 3, 2 and 1. The strip starts at the newest, next to the object, and
    // narrows toward the oldest.
    trail->CollectStrip(1.15f, strip);
    ASSERT_EQ(strip.size(), 3u);
    EXPECT_NEAR(strip.front().width, 0.4f, 1e-5f) << "the head has the start width";
    EXPECT_LT(strip.back().width, strip.front().width);

    trail->emitting = false;
    object->transform()->SetPosition({9, 0, 0});
    // The point from 0.2 is now 1.05 old and drops out, leaving those from 0.9 and 1.15. The jump
    // to x = 9 is far beyond the minimum distance, yet adds nothing while emitting is off.
    trail->Advance(1.25f);
    EXPECT_EQ(trail->PositionCount(), 2) << "ageing goes on, recording stops";
    trail->Clear();
    strip.clear();
    trail->CollectStrip(1.25f, strip);
    EXPECT_TRUE(strip.empty());
}

TEST(RenderComponents, MaterialAssetsAreReadOnceAndBadFilesNamed) {
    const auto root = std::filesystem::temp_directory_path() / "cubehook-material-assets";
    std::filesystem::create_directories(root / "Materials");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before anything loads it. The colour leaves out alpha, which is read as 1 below.
    std::ofstream(root / "Materials/Red.mat.json") << R"({"name": "Red", "color": {"r": 1, "g": 0, "b": 0}})";
    // A string where a number belongs: valid JSON, but the wrong type for color.r.
    std::ofstream(root / "Materials/Broken.mat.json") << R"({"color": {"r": "red"}})";
    {
        // The host lives in an inner block, so it is gone before its assets directory is deleted.
        Testing::HostOptions options;
        options.assetsRoot = root.string();
        Testing::Host host(options);
        const auto red = MaterialLibrary::Load("Materials/Red");
        ASSERT_NE(red, nullptr);
        EXPECT_EQ(red->color, (Color{1, 0, 0, 1}));
        // Comparing shared pointers compares addresses, so this shows the same object is returned,
        // not an equal copy.
        EXPECT_EQ(MaterialLibrary::Load("Materials/Red"), red) << "shared";
        EXPECT_EQ(MaterialLibrary::Load("Materials/Broken"), nullptr);
        EXPECT_EQ(MaterialLibrary::Load("Materials/Missing"), nullptr);
        // One error for the broken file and one for the missing file, in the order of the loads,
        // which is why errors[0] is about Broken.
        const auto errors = host.LogLinesContaining(".mat.json", LogType::Error);
        ASSERT_EQ(errors.size(), 2u);
        EXPECT_NE(errors[0].find("Broken.mat.json"), std::string::npos);
        EXPECT_NE(errors[0].find("color.r"), std::string::npos);

        auto* renderer = GameObject::Create("Cube")->AddComponent<MeshRenderer>();
        // Naming the path is enough: GetMaterial resolves it through the library and returns the
        // material already loaded.
        renderer->material = "Materials/Red";
        EXPECT_EQ(renderer->GetMaterial(), red);
    }
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace Engine
