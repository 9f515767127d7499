/*
 * Builds one tube as rings of vertices and the triangles that join them. Both Create functions
 * first work out the counts, let Prepare size the arrays and the ring table, and then run static
 * steps that write indices and vertices through cursors passed by reference. Indices follow from
 * ring counts alone, so they can be written before the vertices they name. Vertices need a fixed
 * order: pipe rings from index 0, then caps, because the cap triangles assume that layout and the
 * flat caps copy ring positions already in the mesh. RingPlacement decides where each ring goes.
 */
#include "pipemesh/PipeMeshGenerator.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "engine/math/Math.h"
#include "pipemesh/MeshData.h"
#include "pipemesh/PathData.h"
#include "pipemesh/PipeMeshSettings.h"
#include "pipemesh/RingPlacement.h"

namespace Tavro::LineRenderer3D {

using Engine::Quaternion;
using Engine::Vector3;

namespace {

using RingPlacement::CheckPath;
using RingPlacement::CornerLoops;
using RingPlacement::CornerRings;
using RingPlacement::RingSize;

constexpr float kPi = 3.1415927f;
// The literals 10 and 54 in CreateMeshSmoothEnded are worked out for this value: 2 + 2 * 4 rings,
// and 6 + 12 * 4 indices per ring vertex. Changing it means changing both.
constexpr int kEndLoops = 4;


// The sign is tested first, so a negative start is never converted into a huge unsigned size. The
// steps below write through raw pointers, which makes this their one bounds check.
void CheckRange([[maybe_unused]] std::size_t size, [[maybe_unused]] int from, [[maybe_unused]] int count) {
    TAVRO_ASSERT(from >= 0 && static_cast<std::size_t>(from) + static_cast<std::size_t>(count) <= size,
                 "mesh arrays too small for this step: size them with a Create call");
}

// Writes one ring at vertexIndex and moves the index on by the table's size. The ring size
// therefore comes from the table, and it must equal the vertexPerLoop given to the triangle steps.
void WriteRing(MeshData& mesh, const std::vector<PipeMeshGenerator::DirectionInfo>& table, float radius,
               float lengthToUV, Vector3 position, Quaternion rotation, float runningLength, int& vertexIndex) {
    const float v = RingPlacement::WrapV(runningLength, lengthToUV);
    Vector3* vertices = mesh.vertices.data() + vertexIndex;
    Vector3* normals = mesh.normals.data() + vertexIndex;
    Engine::Vector2* uvs = mesh.uvs.data() + vertexIndex;
    // Table directions lie in the ring's xy plane: two rotated axes give the same products as rotating each one.
    const Vector3 xAxis = rotation * Vector3::right;
    const Vector3 yAxis = rotation * Vector3::up;
    for (const auto& entry : table) {
        const Vector3 d = xAxis * entry.dir.x + yAxis * entry.dir.y;
        *uvs++ = {1.0f - entry.t, v};
        *normals++ = d;
        *vertices++ = position + d * radius;
    }
    vertexIndex += static_cast<int>(table.size());
}

// Runs a placement function with a callback that writes one ring per call. The ring kind is
// ignored, as smooth shading needs a single copy at ends and corners alike. The rings argument
// must match the number of calls the placement makes, since it is what the range check relies on.
template <class Placement>
void WriteRings(const PathData& path, MeshData& mesh, const PipeMeshSettings& settings,
                const std::vector<PipeMeshGenerator::DirectionInfo>& table, int rings, int& vertexIndex,
                Placement&& placement) {
    CheckPath(path);
    // The vertex count stands in for normals and uvs too, so the three arrays must have the same
    // length.
    CheckRange(mesh.vertices.size(), vertexIndex, rings * static_cast<int>(table.size()));
    placement([&](Vector3 position, Quaternion rotation, float s, RingPlacement::RingKind) {
        WriteRing(mesh, table, settings.radius, settings.lengthToUV, position, rotation, s, vertexIndex);
    });
}

}  // namespace

// Makes the arrays and the ring table fit one build. The table's own length is compared as well,
// so a change of n rebuilds it even if the array sizes happen to match. n must be at least 3,
// which RingSize ensures; the division by n - 1 depends on it.
void PipeMeshGenerator::Prepare(MeshData& meshData, int vertexCount, int indexCount, int n) {
    const auto v = static_cast<std::size_t>(vertexCount);
    const bool sizesDiffer = meshData.vertices.size() != v || meshData.normals.size() != v ||
                             meshData.uvs.size() != v ||
                             meshData.triangles.size() != static_cast<std::size_t>(indexCount) ||
                             (ringTableBuilt_ && directionLookUp_.size() != static_cast<std::size_t>(n));
    if (sizesDiffer) {
        // Fresh arrays rather than resized ones: whoever took the old buffers keeps them intact.
        meshData.vertices = std::vector<Vector3>(v);
        meshData.normals = std::vector<Vector3>(v);
        meshData.uvs = std::vector<Engine::Vector2>(v);
        meshData.triangles = std::vector<std::int32_t>(static_cast<std::size_t>(indexCount));
    }
    // The arrays may have been sized by the other generator sharing this MeshData: the table is ours to build.
    if (sizesDiffer || !ringTableBuilt_) {
        directionLookUp_.assign(static_cast<std::size_t>(n), {});
        for (int j = 0; j < n; ++j) {
            // t reaches both 0 and 1, so n entries describe n - 1 sides. With n = 5 the angles are
            // 0, 90, 180, 270 and again 0 degrees; the two coincident vertices differ in u, which
            // lets the texture run once round the ring.
            const float t = static_cast<float>(j) / static_cast<float>(n - 1);
            // The last entry closes the ring exactly on the first, not 2π's rounding away from it.
            const float theta = j == n - 1 ? 0.0f : 2.0f * kPi * t;
            directionLookUp_[j] = {{std::cos(theta), std::sin(theta), 0.0f}, t};
        }
        ringTableBuilt_ = true;
    }
}

void PipeMeshGenerator::CreateMeshSmoothEnded(const PathData& pathData, MeshData& meshData,
                                              const PipeMeshSettings& settings) {
    if (pathData.positions.size() < 2) return;
    CheckPath(pathData);
    const int n = RingSize(settings);
    const int a = CornerRings(pathData, settings);
    // The tube has a + 2 rings and the caps add 8, while a + 1 bands and 8 cap bands take 6n
    // indices each. Three points with K = 1 and n = 10 give a = 1, so 110 vertices and 120 + 480 =
    // 600 indices.
    Prepare(meshData, n * (a + 10), (6 * a + 54) * n, n);

    int triangleIndex = 0;
    AddPipeLoopTriangles(meshData.triangles, triangleIndex, a + 2, n);
    AddSmoothCapTriangles(meshData, n * (a + 2), n, triangleIndex, kEndLoops);

    int vertexIndex = 0;
    // A quarter circle is the distance over the cap from its pole to the first pipe ring. Starting
    // the running length there leaves room for the start cap, whose v falls back to 0 at the pole.
    const float startLength = settings.radius * kPi * 0.5f;
    // One ring per corner needs its own placement, because Spread divides by K - 1. K = 0 goes
    // through Spread, which then writes just the two end rings.
    if (CornerLoops(settings) == 1)
        AddPipeLoopsSingleCorner(pathData, meshData, settings, directionLookUp_, startLength, vertexIndex);
    else
        AddPipeLoops(pathData, meshData, settings, directionLookUp_, startLength, vertexIndex);
    AddSmoothCapVertices(pathData, meshData, settings, directionLookUp_, kEndLoops, vertexIndex);
}

void PipeMeshGenerator::CreatePipeFlatEnded(const PathData& pathData, MeshData& meshData,
                                            const PipeMeshSettings& settings) {
    if (pathData.positions.size() < 2) return;
    CheckPath(pathData);
    const int n = RingSize(settings);
    const int a = CornerRings(pathData, settings);
    // Each cap needs its own n rim vertices plus a centre, because its normals differ from those
    // of the tube. Three points with K = 1 and n = 10 give 30 + 22 = 52 vertices and 120 + 60 =
    // 180 indices.
    Prepare(meshData, n * (a + 2) + 2 * n + 2, 6 * n * (a + 2), n);

    int triangleIndex = 0;
    AddPipeLoopTriangles(meshData.triangles, triangleIndex, a + 2, n);
    AddFlatEndCapTriangles(meshData.triangles, triangleIndex, n * (a + 2), n);

    int vertexIndex = 0;
    if (CornerLoops(settings) == 1)
        AddPipeLoopsSingleCorner(pathData, meshData, settings, directionLookUp_, 0.0f, vertexIndex);
    else
        AddPipeLoops(pathData, meshData, settings, directionLookUp_, 0.0f, vertexIndex);
    // This has to follow the pipe rings: the caps copy the first and last ring out of the mesh. By
    // now vertexIndex has reached n * (a + 2), the base used for the cap triangles.
    AddFlatEndCap(pathData, meshData, settings, directionLookUp_, n * (a + 2), vertexIndex);
}

// Indices are counted from vertex 0, so the pipe rings must sit at the front of the vertex arrays.
// Fewer than two rings write nothing.
void PipeMeshGenerator::AddPipeLoopTriangles(std::vector<std::int32_t>& triangles, int& triangleIndex, int nLoops,
                                             int vertexPerLoop) {
    const int n = vertexPerLoop;
    CheckRange(triangles.size(), triangleIndex, 6 * n * std::max(0, nLoops - 1));
    // A local cursor: writing through triangleIndex would make every store reload it (it may alias the array).
    std::int32_t* out = triangles.data() + triangleIndex;
    for (int b = 0; b + 1 < nLoops; ++b) {
        const int s = b * n;
        const int t = (b + 1) * n;
        for (int j = 0; j < n; ++j) {
            // The last face joins the two coincident seam vertices and has no area, but it keeps
            // every band at 6n indices. With n = 10, b = 1 and j = 9 it writes 19, 10, 29 and 10,
            // 20, 29.
            const int next = j + 1 == n ? 0 : j + 1;
            *out++ = s + j;
            *out++ = s + next;
            *out++ = t + j;
            *out++ = s + next;
            *out++ = t + next;
            *out++ = t + j;
        }
    }
    triangleIndex = static_cast<int>(out - triangles.data());
}

void PipeMeshGenerator::AddPipeLoopsSingleCorner(const PathData& pathData, MeshData& meshData,
                                                 const PipeMeshSettings& settings,
                                                 const std::vector<DirectionInfo>& directionLookUp, float length,
                                                 int& vertexIndex) {
    const int rings = static_cast<int>(pathData.positions.size());
    WriteRings(pathData, meshData, settings, directionLookUp, rings, vertexIndex,
               [&](auto&& write) { RingPlacement::SingleCorner(pathData, length, write); });
}

void PipeMeshGenerator::AddPipeLoops(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                                     const std::vector<DirectionInfo>& directionLookUp, float length,
                                     int& vertexIndex) {
    const int rings = CornerRings(pathData, settings) + 2;
    WriteRings(pathData, meshData, settings, directionLookUp, rings, vertexIndex, [&](auto&& write) {
        RingPlacement::Spread(pathData, settings.radius, CornerLoops(settings), length, write);
    });
}

// Adds the cap rings beyond the tube's own end rings, which serve as the caps' equators and are
// not written again. The vertices must start at the nLoopVertices given to AddSmoothCapTriangles.
void PipeMeshGenerator::AddSmoothCapVertices(const PathData& pathData, MeshData& meshData,
                                             const PipeMeshSettings& settings,
                                             const std::vector<DirectionInfo>& directionLookUp, int nEndLoops,
                                             int& vertexIndex) {
    CheckPath(pathData);
    CheckRange(meshData.vertices.size(), vertexIndex, 2 * nEndLoops * static_cast<int>(directionLookUp.size()));
    const std::size_t m = pathData.positions.size();
    const float r = settings.radius;
    const auto writeCap = [&](Vector3 end, Vector3 outward, Quaternion rotation, float vBase, float vSign) {
        const Vector3 xAxis = rotation * Vector3::right;
        const Vector3 yAxis = rotation * Vector3::up;
        for (int c = 0; c < nEndLoops; ++c) {
            // Heights rise quickly and then level off, placing rings closer together towards the
            // pole. Four loops give 0.578r, 0.875r, 0.984r and r, so the last ring shrinks to a
            // point.
            const float h = SmoothStop2(static_cast<float>(c + 1) / static_cast<float>(nEndLoops)) * r;
            // At the pole the difference is zero, and rounding could push it below; the lower
            // bound keeps the square root from returning NaN.
            const float ringRadius = std::sqrt(std::max(0.0f, r * r - h * h));
            const Vector3 centre = end + outward * h;
            // The angle above the equator times r is the distance along the sphere from the joint,
            // so v advances at the same rate as on the tube. The clamp keeps rounding from leaving
            // the domain of asin.
            const float arc = r * std::asin(Engine::Math::Clamp(h / r, -1.0f, 1.0f));
            const float v = settings.lengthToUV * (vBase + vSign * arc);
            Vector3* vertices = meshData.vertices.data() + vertexIndex;
            Vector3* normals = meshData.normals.data() + vertexIndex;
            Engine::Vector2* uvs = meshData.uvs.data() + vertexIndex;
            for (const auto& entry : directionLookUp) {
                const Vector3 vertex = centre + (xAxis * entry.dir.x + yAxis * entry.dir.y) * ringRadius;
                *uvs++ = {1.0f - entry.t, v};
                // Radius-long normals from the end point: the renderer normalises them.
                *normals++ = vertex - end;
                *vertices++ = vertex;
            }
            vertexIndex += static_cast<int>(directionLookUp.size());
        }
    };
    const float quarter = kPi * r * 0.5f;
    writeCap(pathData.positions[0], -pathData.forwards[0], pathData.loopRotations[0], quarter, -1.0f);
    // There is one segment fewer than there are points, so the last point takes its direction and
    // frame from segment m - 2.
    writeCap(pathData.positions[m - 1], pathData.forwards[m - 2], pathData.loopRotations[m - 2],
             quarter + pathData.totalLength, 1.0f);
}

// Expects the start cap's rings from nLoopVertices on and the end cap's rings directly after them.
// Each cap has one joint to the tube and nEndLoops - 1 bands, which makes 6n * nEndLoops indices
// per cap.
void PipeMeshGenerator::AddSmoothCapTriangles(MeshData& meshData, int nLoopVertices, int nVertexPerLoop,
                                              int& triangleIndex, int nEndLoops) {
    const int n = nVertexPerLoop;
    const int f = nLoopVertices;
    const int g = f + nEndLoops * n;
    auto& tri = meshData.triangles;
    CheckRange(tri.size(), triangleIndex, 12 * n * nEndLoops);
    std::int32_t* out = tri.data() + triangleIndex;
    const auto quad = [&out](int i0, int i1, int i2, int i3, int i4, int i5) {
        out[0] = i0;
        out[1] = i1;
        out[2] = i2;
        out[3] = i3;
        out[4] = i4;
        out[5] = i5;
        out += 6;
    };
    const auto next = [n](int j) { return j + 1 == n ? 0 : j + 1; };
    // The start cap extends backwards, so it is wound mirror-wise to the end cap.
    for (int j = 0; j < n; ++j) quad(j, f + j, next(j), next(j), f + j, f + next(j));
    // The final band runs into the collapsed pole ring, so one triangle of each quad there has no
    // area.
    for (int c = 0; c + 1 < nEndLoops; ++c) {
        const int s = f + c * n, t = f + (c + 1) * n;
        for (int j = 0; j < n; ++j) quad(s + j, t + j, s + next(j), s + next(j), t + j, t + next(j));
    }
    // f - n is the first vertex of the last pipe ring. The joint reuses that ring, so no gap can
    // open between tube and cap.
    for (int j = 0; j < n; ++j) quad(f - n + j, f - n + next(j), g + j, f - n + next(j), g + next(j), g + j);
    for (int c = 0; c + 1 < nEndLoops; ++c) {
        const int s = g + c * n, t = g + (c + 1) * n;
        for (int j = 0; j < n; ++j) quad(s + j, s + next(j), t + j, s + next(j), t + next(j), t + j);
    }
    triangleIndex = static_cast<int>(out - tri.data());
}

// nLoopVertices serves to find the last pipe ring, while writing starts at vertexIndex. The two
// must be equal on entry for the fans to meet their vertices.
void PipeMeshGenerator::AddFlatEndCap(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                                      const std::vector<DirectionInfo>& directionLookUp, int nLoopVertices,
                                      int& vertexIndex) {
    CheckPath(pathData);
    CheckRange(meshData.vertices.size(), vertexIndex, 2 * static_cast<int>(directionLookUp.size()) + 2);
    RingPlacement::FlatCaps(pathData, meshData, settings.lengthToUV, directionLookUp, nLoopVertices, vertexIndex);
}

// Follows the layout FlatCaps writes: end rim, end centre, start rim, start centre. With n = 10
// and nLoopVertices = 30 the centres are 40 and 51, and the start rim is 41 to 50.
void PipeMeshGenerator::AddFlatEndCapTriangles(std::vector<std::int32_t>& triangles, int& triangleIndex,
                                               int nLoopVertices, int vertexPerLoop) {
    const int n = vertexPerLoop;
    const int f = nLoopVertices;
    CheckRange(triangles.size(), triangleIndex, 6 * n);
    std::int32_t* out = triangles.data() + triangleIndex;
    for (int j = 0; j < n; ++j) {
        *out++ = f + n;
        *out++ = f + j;
        *out++ = f + (j + 1 == n ? 0 : j + 1);
    }
    // The two rim vertices are swapped compared with the end fan, because the start cap faces the
    // opposite way.
    for (int j = 0; j < n; ++j) {
        *out++ = f + 2 * n + 1;
        *out++ = f + n + 1 + (j + 1 == n ? 0 : j + 1);
        *out++ = f + n + 1 + j;
    }
    triangleIndex = static_cast<int>(out - triangles.data());
}

// An input of 1 gives exactly 1, which puts the last cap ring on the pole and closes the cap.
float PipeMeshGenerator::SmoothStop2(float normalizedTime) noexcept {
    const float u = 1.0f - normalizedTime;
    return 1.0f - u * u * u;
}

}  // namespace Tavro::LineRenderer3D
