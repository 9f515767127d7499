/*
 * Draws the scene and the GUI from two hooks in the player's Render and Gui phases. Render begins
 * the frame, collects the active components and, for each camera in turn, draws the visible
 * meshes, the particle dots and the trails. RunGui passes on the pointer, runs the GUI passes and
 * ends the frame, so the two depend on running as a pair, Render first. The item, dot and strip
 * buffers are members that are emptied and refilled during drawing.
 */
#include "engine/platform/Presenter.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Player.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/platform/Backend.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/GuiHost.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"

namespace Engine {
namespace {

// The scene draws first in the render phase, so later render hooks (UI canvases) draw over it; the GUI frame
// runs last in its phase because it finishes the frame.
constexpr int kScenePriority = -1000;
constexpr int kGuiPriority = 1000;

// Borrowed pointers, collected anew by each Render and not kept beyond it.
struct SceneLists {
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
};

SceneLists Collect() {
    SceneLists lists;
    for (const Ref<SceneComponent>& ref : detail::Runtime::Get().OrderedComponents()) {
        SceneComponent* component = ref.Get();
        // Skips references whose object is gone as well as components that are disabled or
        // inactive.
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        if (auto* camera = dynamic_cast<Camera*>(component)) lists.cameras.push_back(camera);
        else if (auto* renderer = dynamic_cast<MeshRenderer*>(component)) lists.renderers.push_back(renderer);
        else if (auto* system = dynamic_cast<ParticleSystem*>(component)) lists.particles.push_back(system);
        else if (auto* trail = dynamic_cast<TrailRenderer*>(component)) lists.trails.push_back(trail);
    }
    // Lower depths draw first, so a camera with a higher depth draws over them. The stable sort
    // leaves cameras of equal depth in the runtime's component order.
    std::stable_sort(lists.cameras.begin(), lists.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return lists;
}

// The world-space box around a mesh's local bounds.
Bounds WorldBounds(const Bounds& local, const Matrix4x4& model) {
    // Starts as a single point at the transformed centre and grows to take in each corner.
    Bounds world{model.MultiplyPoint3x4(local.center), Vector3{}};
    // The three low bits of corner choose the signs: 5 is binary 101 and gives (+1, -1, +1). All
    // eight corners are needed because a rotation can make any of them the outermost. The result
    // may be larger than the mesh, so culling can keep a hidden mesh.
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 sign{corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f};
        world.Encapsulate(model.MultiplyPoint3x4(local.center + Vector3::Scale(local.extents, sign)));
    }
    return world;
}

}  // namespace

Presenter::Presenter(Backend& b) : backend(b) {
    // Both hooks capture this, so the object must stay at its address until the destructor removes
    // them.
    renderHook = Player::AddPhaseHook(FramePhase::Render, kScenePriority, [this] { Render(); });
    guiHook = Player::AddPhaseHook(FramePhase::Gui, kGuiPriority, [this] { RunGui(); });
}

Presenter::~Presenter() {
    Player::RemovePhaseHook(renderHook);
    Player::RemovePhaseHook(guiHook);
}

void Presenter::Render() {
    // Comes before the return for a scene without cameras, so the frame is still cleared and the
    // later EndFrame has a frame to finish.
    backend.BeginFrame(clearColor);
    Renderer& renderer = backend.GetRenderer();
    const SceneLists lists = Collect();
    if (lists.cameras.empty()) return;

    const Light* light = Light::Main();
    const DirectionalLight lighting = light ? light->Describe() : DirectionalLight{};
    // Static because the draw items point to it; it stands in for renderers without a material.
    static const Material fallback;
    std::array<Plane, 6> planes;
    for (const Camera* camera : lists.cameras) {
        const RenderView view = camera->View();
        renderer.ClearView(view);
        Frustum::Planes(*camera, planes);
        // Refilled for each camera, since each one culls against its own frustum.
        items.clear();
        for (MeshRenderer* meshRenderer : lists.renderers) {
            auto* filter = meshRenderer->GetComponent<MeshFilter>();
            if (filter == nullptr) continue;
            const std::shared_ptr<Mesh> mesh = filter->SharedMesh();
            if (!mesh) continue;
            const Matrix4x4 model = meshRenderer->transform()->localToWorldMatrix();
            if (!Frustum::TestBox(planes, WorldBounds(mesh->GetBounds(), model))) continue;
            const std::shared_ptr<Material> material = meshRenderer->GetMaterial();
            // The item holds raw pointers while the local shared pointers end with this iteration,
            // so the mesh and material must stay owned elsewhere until DrawMeshes returns.
            items.push_back({mesh.get(), material ? material.get() : &fallback, model});
        }
        renderer.DrawMeshes(view, lighting, items);
        dots.clear();
        // All systems add to one list, which is drawn with a single call.
        for (const ParticleSystem* system : lists.particles) system->CollectDots(dots);
        renderer.DrawDots(view, dots);
        for (const TrailRenderer* trail : lists.trails) {
            // Emptied for each trail so that separate trails are not joined into one strip.
            strip.clear();
            trail->CollectStrip(Time::Now(), strip);
            renderer.DrawStrip(view, strip);
        }
    }
}

void Presenter::RunGui() {
    GuiHost& gui = backend.GetGui();
    // One pointer for the GUI: the first finger, else the mouse. A release reported this frame is not held.
    if (Input::TouchCount() > 0) {
        // While a touch is present, the mouse position and button are ignored.
        const Touch touch = Input::GetTouch(0);
        const bool held = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        gui.SetPointer(GuiHost::ScreenToGui(touch.position), held);
    } else {
        gui.SetPointer(GuiHost::ScreenToGui(Input::MousePosition()), Input::GetMouseButton(0));
    }
    try {
        backend.RunGui(Time::UnscaledDelta(), [](GuiHost& host) {
            // RunOnGUI receives BeginPass as a callback, while EndPass is called once after it
            // returns.
            Player::RunOnGUI([&host] { host.BeginPass(); });
            host.EndPass();
        });
    } catch (...) {
        // The frame still ends, so the next one can begin.
        backend.EndFrame();
        throw;
    }
    // Stands outside the try block, so an exception from EndFrame itself does not lead to a second
    // call.
    backend.EndFrame();
}

}  // namespace Engine
