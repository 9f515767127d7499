// Offscreen frame rate: a 6 x 16 grid of lit cubes plus a 400-vertex tube rewritten every frame, beside an empty
// frame (clear, GUI frame, present) measured in the same run. Each iteration is one whole frame, GPU finished.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Backend.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/CameraMath.h"
#include "engine/render/GuiHost.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace {

using namespace Engine;

// Rings and vertices per ring fix the tube's layout: vertex k of ring r sits at index r *
// kRingVertices + k, and both the vertex fill and the triangle list rely on it.
constexpr int kRings = 40;
constexpr int kRingVertices = 10;  // 40 x 10 = 400 vertices

// Built on the first call and kept until the program exits, so both benchmarks draw through one
// 540 x 960 backend and its start-up is paid once, outside the timed loops.
Backend& SharedBackend() {
    static std::unique_ptr<Backend> backend =
        std::make_unique<Backend>(PlatformOptions{PlatformMode::Offscreen, 540, 960});
    return *backend;
}

// The aspect 540 / 960 repeats the size given to the backend; change both together or the picture
// is stretched.
RenderView View() {
    RenderView view;
    view.view = CameraMath::ViewMatrix(Vector3::zero, Quaternion::identity);
    view.projection = CameraMath::Perspective(60.0f, 540.0f / 960.0f, 0.3f, 100.0f);
    return view;
}

/// Rewrites a tube of kRings rings along y that sways with t, as the rope does every frame.
void BuildTube(float t, std::vector<Vector3>& vertices, std::vector<Vector3>& normals) {
    for (int ring = 0; ring < kRings; ++ring) {
        // Dividing by kRings - 1 puts a ring on both ends: ring 0 at y = -6, ring 39 at y = 6.
        const float y = -6.0f + 12.0f * static_cast<float>(ring) / (kRings - 1);
        const Vector3 center{1.5f * std::sin(t + 0.2f * static_cast<float>(ring)), y, 12.0f};
        for (int k = 0; k < kRingVertices; ++k) {
            // Divides by the full count, so k = 9 ends at 324 degrees and no vertex doubles the
            // first one.
            const float a = 6.2831853f * static_cast<float>(k) / kRingVertices;
            const Vector3 n{std::cos(a), 0.0f, std::sin(a)};
            // Writes in place, so both vectors must already hold all 400 elements.
            vertices[static_cast<std::size_t>(ring * kRingVertices + k)] = center + n * 0.2f;
            normals[static_cast<std::size_t>(ring * kRingVertices + k)] = n;
        }
    }
}

// Draws and presents one frame, then blocks until the GPU is idle. Without that last wait an
// iteration could end with its GPU work still queued. The empty GUI callback keeps the GUI pass in
// both benchmarks, so they differ by their items and the tube update.
void Frame(Backend& backend, const RenderView& view, std::span<const DrawItem> items) {
    backend.BeginFrame(Color{0.05f, 0.05f, 0.1f, 1.0f});
    backend.GetRenderer().DrawMeshes(view, DirectionalLight{}, items);
    backend.RunGui(1.0f / 60.0f, [](GuiHost&) {});
    backend.EndFrame();
    backend.GetRenderer().WaitIdle();
}

void BM_RenderFrame_Baseline_Empty(benchmark::State& state) {
    Backend& backend = SharedBackend();
    const RenderView view = View();
    for (auto _ : state) Frame(backend, view, {});
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
// Wall time is needed here because waiting on the GPU uses little CPU time; the fps rate is
// divided by the same clock.
BENCHMARK(BM_RenderFrame_Baseline_Empty)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderFrame_CubeGridWithTube(benchmark::State& state) {
    Backend& backend = SharedBackend();
    const RenderView view = View();
    const Material cubeMaterial(Color{0.9f, 0.3f, 0.2f, 1.0f});
    const Material ropeMaterial(Color{0.9f, 0.9f, 0.8f, 1.0f});

    Mesh tube("tube");
    tube.MarkDynamic();
    std::vector<Vector3> vertices(kRings * kRingVertices);
    std::vector<Vector3> normals(vertices.size());
    std::vector<std::uint32_t> triangles;
    // Stops one ring early because each band joins a ring to the next: 39 bands x 10 quads x 6
    // indices = 2340.
    for (std::uint32_t ring = 0; ring + 1 < kRings; ++ring) {
        for (std::uint32_t k = 0; k < kRingVertices; ++k) {
            const std::uint32_t a = ring * kRingVertices + k;
            // The modulo closes the ring: for ring 0 and k = 9, a = 9 and b = 0, giving triangles
            // 9, 19, 0 and 0, 19, 10.
            const std::uint32_t b = ring * kRingVertices + (k + 1) % kRingVertices;
            triangles.insert(triangles.end(), {a, a + kRingVertices, b, b, a + kRingVertices, b + kRingVertices});
        }
    }
    BuildTube(0.0f, vertices, normals);
    tube.SetVertices(vertices);
    tube.SetNormals(normals);
    tube.SetTriangles(std::span<const std::uint32_t>(triangles));

    std::vector<DrawItem> items;
    const Mesh* cube = BuiltinMeshes::Get("Cube").get();
    for (int column = 0; column < 6; ++column) {
        for (int row = 0; row < 16; ++row) {
            const Vector3 at{-2.5f + static_cast<float>(column), -7.5f + static_cast<float>(row), 15.0f};
            const Matrix4x4 model = Matrix4x4::TRS(at, Quaternion::Euler(20, 30, 0), Vector3::one * 0.8f);
            items.push_back({cube, &cubeMaterial, model});
        }
    }
    // Items hold pointers, so the list is built once and still sees each rewrite of the tube; the
    // mesh and materials must outlive the loop. Identity fits because the tube's vertices are
    // already in world space.
    items.push_back({&tube, &ropeMaterial, Matrix4x4::identity});

    float t = 0.0f;
    for (auto _ : state) {
        // A fixed step rather than measured time, so the nth frame has the same geometry on a fast
        // or a slow machine.
        t += 1.0f / 60.0f;
        BuildTube(t, vertices, normals);
        tube.SetVertices(vertices);
        tube.SetNormals(normals);
        // Must follow SetVertices, as the bounds are derived from the positions just stored.
        tube.RecalculateBounds();
        Frame(backend, view, items);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawCalls"] = backend.GetRenderer().Stats().drawCalls;
    state.counters["uploadsPerFrame"] = backend.GetRenderer().Stats().meshUploads;
}
BENCHMARK(BM_RenderFrame_CubeGridWithTube)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
