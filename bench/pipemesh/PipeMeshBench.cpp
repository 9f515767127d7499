// Cost of rebuilding a rope's tube every frame, beside copying as many vertices as it writes.
// variant: 0 smooth with smooth caps, 1 smooth with flat caps, 2 faceted.
//
//   BM_UpdateMesh/<variant>     the rope's configuration: 10 points on a curve, n = 10, K = 1, r = 0.04;
//                               counters: vertices, allocs_per_call (after the first build; target 0)
//   BM_CopyVertices_Baseline    std::copy of the same number of vertices
//   BM_Sweep/<variant>/points/n/K and BM_SweepCopy_Baseline/...: time per vertex should stay flat
//   BM_LineRenderer3D_UpdateMesh/<variant>  the component's whole build: the above plus handing the arrays to its
//                               engine mesh and the bounds (headless engine); same counters
//   BM_HandOver_Baseline/<variant>  copying the four arrays into vectors of their sizes (what the hand-over
//                               must at least do)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/AllocCounter.h"
#include "engine/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/Host.h"
#include "pipemesh/LineRenderer3D.h"
#include "pipemesh/MathUtils.h"
#include "pipemesh/MeshData.h"
#include "pipemesh/PathData.h"
#include "pipemesh/PipeMeshGenerator.h"
#include "pipemesh/PipeMeshGeneratorFlat.h"
#include "pipemesh/PipeMeshSettings.h"

namespace {

using namespace Tavro::LineRenderer3D;
using Engine::Vector3;

// The numbers are the benchmarks' variant argument, cast straight from state.range(0). A new value
// needs a case in both switches and a higher bound in RopeArgs and SweepArgs.
enum Variant { kSmoothCaps = 0, kSmoothFlatCaps = 1, kFaceted = 2 };

// A rope hanging between two hooks.
std::vector<Vector3> Curve(int points) {
    std::vector<Vector3> out;
    for (int i = 0; i < points; ++i) {
        // Dividing by points - 1 makes t reach both 0 and 1: with 10 points the last step is 9/9.
        // It needs at least two points, since a single one would give 0/0.
        const float t = static_cast<float>(i) / static_cast<float>(points - 1);
        out.push_back(MathUtils::CalculateBezier({0, 0, 0}, {0.3f, -1.0f, 1.0f}, {0, 0, 3}, {-0.3f, -1.0f, 2.0f}, t));
    }
    return out;
}

// One pipe with its input, output and both generators, of which variant picks the one that runs.
// The mesh lives as long as the Line, so a later build can reuse the storage of an earlier one.
struct Line {
    PathData path;
    MeshData mesh;
    PipeMeshSettings settings;
    PipeMeshGenerator smooth;
    PipeMeshGeneratorFlat faceted;
    Variant variant = kSmoothCaps;

    // Sets the inputs only. The mesh stays empty until UpdateMesh runs, so callers build once
    // before they read its size.
    Line(Variant v, int points, int n, int k, float radius) : variant(v) {
        path.positions = Curve(points);
        settings.nVertexPerLoop = n;
        settings.nCornerLoops = k;
        settings.radius = radius;
    }

    void UpdateMesh() {
        // Runs on every call although the positions stay the same here, so its cost is part of
        // each timed rebuild.
        path.UpdateData();
        // There is no default case: a variant outside 0 to 2 would leave the mesh as it was.
        switch (variant) {
            case kSmoothCaps: smooth.CreateMeshSmoothEnded(path, mesh, settings); break;
            case kSmoothFlatCaps: smooth.CreatePipeFlatEnded(path, mesh, settings); break;
            case kFaceted: faceted.CreatePipeFlatEnded(path, mesh, settings); break;
        }
    }
};

void Rebuild(benchmark::State& state, Line& line) {
    line.UpdateMesh();  // the first build allocates
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        // Counted around the call only, so the framework's own allocations stay out of the figure.
        const AllocCounter::Scope scope;
        line.UpdateMesh();
        // Read while the scope is still open and before the two benchmark calls below, then
        // summed, because each iteration starts a new scope.
        allocations += scope.Allocations();
        // Nothing reads the vertices inside the loop. Passing out the pointer and then clobbering
        // memory makes the compiler treat the writes as observed, so it can't drop them.
        benchmark::DoNotOptimize(line.mesh.vertices.data());
        benchmark::ClobberMemory();
    }
    const auto vertices = static_cast<double>(line.mesh.vertices.size());
    state.counters["vertices"] = vertices;
    // An average over the timed calls: one allocation in each of 1,000 iterations gives 1, and a
    // single one among them gives 0.001.
    state.counters["allocs_per_call"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    // kIsRate divides by the elapsed seconds and kInvert flips the result, which leaves seconds
    // per vertex. For example, 200 vertices over 1,000 iterations in 0.002 s give 0.002 / 200,000,
    // or 10 ns.
    state.counters["per_vertex"] =
        benchmark::Counter(vertices * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}

void Copy(benchmark::State& state, std::size_t count) {
    const std::vector<Vector3> source(count, Vector3{1, 2, 3});
    // Sized before the loop because std::copy writes into existing elements and doesn't grow the
    // vector; this also keeps allocation out of the timing.
    std::vector<Vector3> target(count);
    for (auto _ : state) {
        std::copy(source.begin(), source.end(), target.begin());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(count);
    state.counters["per_vertex"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Finds the count by building the pipe once, outside the timed loop, so the copy baselines follow
// what the generators really write and need no formula of their own.
std::size_t VertexCount(Variant variant, int points, int n, int k) {
    Line line(variant, points, n, k, 0.04f);
    line.UpdateMesh();
    return line.mesh.vertices.size();
}

void BM_UpdateMesh(benchmark::State& state) {
    // The values 10, 10, 1 and 0.04 are repeated in BM_CopyVertices_Baseline and
    // BM_HandOver_Baseline. Change them together, or the baselines will measure another mesh size.
    Line line(static_cast<Variant>(state.range(0)), 10, 10, 1, 0.04f);
    Rebuild(state, line);
}

void BM_CopyVertices_Baseline(benchmark::State& state) {
    Copy(state, VertexCount(static_cast<Variant>(state.range(0)), 10, 10, 1));
}

void BM_Sweep(benchmark::State& state) {
    // The range indices 0 to 3 follow the order given in SweepArgs: variant, points, n, K.
    Line line(static_cast<Variant>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
              static_cast<int>(state.range(3)), 0.04f);
    Rebuild(state, line);
}

void BM_SweepCopy_Baseline(benchmark::State& state) {
    Copy(state, VertexCount(static_cast<Variant>(state.range(0)), static_cast<int>(state.range(1)),
                            static_cast<int>(state.range(2)), static_cast<int>(state.range(3))));
}

void BM_LineRenderer3D_UpdateMesh(benchmark::State& state) {
    // Declared before the object and its components, so the engine stays up until the last use of
    // them.
    const Engine::Testing::Host host;
    Engine::GameObject* object = Engine::GameObject::Create("Rope");
    auto* line = object->AddComponent<LineRenderer3D>();
    line->meshFilter = object->AddComponent<Engine::MeshFilter>();
    line->markDynamic = true;
    switch (static_cast<Variant>(state.range(0))) {
        case kSmoothCaps:
            line->pipeType = LineRenderer3D::PipeType::Smooth;
            line->capType = LineRenderer3D::CapType::Smooth;
            break;
        case kSmoothFlatCaps:
            line->pipeType = LineRenderer3D::PipeType::Smooth;
            line->capType = LineRenderer3D::CapType::Flat;
            break;
        // Leaves capType at its default, as the faceted variant has no second cap form in this
        // benchmark.
        case kFaceted: line->pipeType = LineRenderer3D::PipeType::Flat; break;
    }
    // Only the radius and the points are set here, so n and K come from the component's own
    // defaults. Compare the vertices counter with that of BM_UpdateMesh before setting their times
    // side by side.
    line->pipeMeshSettings.radius = 0.04f;
    line->pathData.positions = Curve(10);
    line->UpdateMesh();  // the first build allocates
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const AllocCounter::Scope scope;
        line->UpdateMesh();
        allocations += scope.Allocations();
        benchmark::DoNotOptimize(line->mesh->Vertices().data());
        benchmark::ClobberMemory();
    }
    const auto vertices = static_cast<double>(line->mesh->VertexCount());
    state.counters["vertices"] = vertices;
    state.counters["allocs_per_call"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["per_vertex"] =
        benchmark::Counter(vertices * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate |
                                                                                  benchmark::Counter::kInvert);
}

void BM_HandOver_Baseline(benchmark::State& state) {
    Line line(static_cast<Variant>(state.range(0)), 10, 10, 1, 0.04f);
    line.UpdateMesh();
    // Copying the built mesh gives target four arrays of the right sizes, so the copies below have
    // room and don't allocate.
    MeshData target = line.mesh;
    for (auto _ : state) {
        std::copy(line.mesh.vertices.begin(), line.mesh.vertices.end(), target.vertices.begin());
        std::copy(line.mesh.uvs.begin(), line.mesh.uvs.end(), target.uvs.begin());
        std::copy(line.mesh.triangles.begin(), line.mesh.triangles.end(), target.triangles.begin());
        std::copy(line.mesh.normals.begin(), line.mesh.normals.end(), target.normals.begin());
        benchmark::DoNotOptimize(target.vertices.data());
        benchmark::ClobberMemory();
    }
    state.counters["vertices"] = static_cast<double>(target.vertices.size());
}

void RopeArgs(benchmark::internal::Benchmark* b) {
    b->ArgName("variant");
    for (int v = 0; v < 3; ++v) b->Arg(v);
}

void SweepArgs(benchmark::internal::Benchmark* b) {
    b->ArgNames({"variant", "points", "n", "K"});
    // 3 variants, 3 point counts, 2 values of n and 3 of K make 54 runs per benchmark. The short
    // minimum time below keeps that near 54 * 0.05 = 2.7 s of measuring at the least.
    for (int v = 0; v < 3; ++v)
        for (const int points : {10, 50, 300})
            for (const int n : {10, 32})
                for (const int k : {0, 1, 3}) b->Args({v, points, n, k});
    b->MinTime(0.05);
}

}  // namespace

// Each benchmark and its baseline get their arguments from the same function, so every row has a
// partner with equal arguments.
BENCHMARK(BM_UpdateMesh)->Apply(RopeArgs);
BENCHMARK(BM_CopyVertices_Baseline)->Apply(RopeArgs);
BENCHMARK(BM_LineRenderer3D_UpdateMesh)->Apply(RopeArgs);
BENCHMARK(BM_HandOver_Baseline)->Apply(RopeArgs);
BENCHMARK(BM_Sweep)->Apply(SweepArgs);
BENCHMARK(BM_SweepCopy_Baseline)->Apply(SweepArgs);
