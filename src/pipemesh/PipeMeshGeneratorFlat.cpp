/*
 * Builds a tube whose sides look flat by writing each ring several times with different normals.
 * The ring table holds, for each vertex, its direction and the normals of the two faces that meet
 * there. CopyWriter receives rings from RingPlacement and alternates those normals from vertex to
 * vertex and from copy to copy, and AddPipeLoopTriangles picks the copy where both corners of a
 * face carry the same normal. The two must agree on the copy layout. Flat caps come last, since
 * they copy ring positions already in the mesh.
 */
#include "pipemesh/PipeMeshGeneratorFlat.h"

#include <algorithm>
#include <cmath>

#include "base/Assert.h"
#include "pipemesh/MeshData.h"
#include "pipemesh/PathData.h"
#include "pipemesh/PipeMeshGenerator.h"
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
constexpr float kDegToRad = 0.017453292f;


// Writes the copies of one ring. Each copy starts with the other normal than the one before, and a ring always
// gets an even number of copies, so every first copy carries normal2 at its even vertices.
class CopyWriter {
public:
    // Keeps references to the mesh, the table and the caller's index, so a writer must not outlive
    // the call it is made for.
    CopyWriter(MeshData& mesh, const std::vector<PipeMeshGeneratorFlat::DirectionInfo>& table,
               const PipeMeshSettings& settings, int& vertexIndex)
        : mesh_(mesh), table_(table), radius_(settings.radius), lengthToUV_(settings.lengthToUV),
          vertexIndex_(vertexIndex) {}

    // An end ring borders one band and gets two copies. An inner ring gets four: the first pair
    // closes the band before it and the second pair opens the band after it.
    void operator()(Vector3 position, Quaternion rotation, float runningLength, RingPlacement::RingKind kind) {
        const int copies = kind == RingPlacement::RingKind::End ? 2 : 4;
        for (int c = 0; c < copies; ++c) WriteCopy(position, rotation, runningLength);
    }

private:
    void WriteCopy(Vector3 position, Quaternion rotation, float runningLength) {
        // The local flag flips per vertex and the member flips once per copy. Keeping them apart
        // makes the pattern independent of whether n is odd or even.
        bool useNormal2 = toggle_;
        toggle_ = !toggle_;
        const float v = RingPlacement::WrapV(runningLength, lengthToUV_);
        Vector3* vertices = mesh_.vertices.data() + vertexIndex_;
        Vector3* normals = mesh_.normals.data() + vertexIndex_;
        Engine::Vector2* uvs = mesh_.uvs.data() + vertexIndex_;
        // Table vectors lie in the ring's xy plane: two rotated axes give the same products as rotating each one.
        const Vector3 xAxis = rotation * Vector3::right;
        const Vector3 yAxis = rotation * Vector3::up;
        for (const auto& entry : table_) {
            const Vector3 normal = useNormal2 ? entry.normal2 : entry.normal1;
            useNormal2 = !useNormal2;
            *uvs++ = {1.0f - entry.t, v};
            *normals++ = xAxis * normal.x + yAxis * normal.y;
            *vertices++ = position + (xAxis * entry.dir.x + yAxis * entry.dir.y) * radius_;
        }
        vertexIndex_ += static_cast<int>(table_.size());
    }

    MeshData& mesh_;
    const std::vector<PipeMeshGeneratorFlat::DirectionInfo>& table_;
    float radius_;
    float lengthToUV_;
    // Refers to the caller's cursor, so the step that follows the rings continues where they
    // stopped.
    int& vertexIndex_;
    // Has to start as true for each run of rings: the triangle step expects normal2 at the even
    // vertices of the first copy.
    bool toggle_ = true;
};

void CheckVertexRange([[maybe_unused]] const MeshData& mesh, [[maybe_unused]] int from, [[maybe_unused]] int count) {
    TAVRO_ASSERT(from >= 0 && static_cast<std::size_t>(from) + static_cast<std::size_t>(count) <= mesh.vertices.size(),
                 "mesh arrays too small for this step: size them with CreatePipeFlatEnded");
}

}  // namespace

// Fills the table for n vertices, n being at least 3, and records the offset it was built with so
// that the next build can tell whether it still fits.
void PipeMeshGeneratorFlat::BuildTable(int n, float angleOffset) {
    directionLookUp_.resize(static_cast<std::size_t>(n));
    const float o = angleOffset * kDegToRad;
    // Half a side, as a fraction of a full turn: face normals point midway between two
    // neighbouring vertices. With n = 5 and no offset, vertex 0 lies at 0 degrees with normals at
    // -45 and 45. An offset of 45 turns these to 45, 0 and 90, so the square's sides face the
    // ring's axes.
    const float half = 0.5f / static_cast<float>(n - 1);
    const auto at = [](float angle) { return Vector3{std::cos(angle), std::sin(angle), 0.0f}; };
    for (int j = 0; j < n; ++j) {
        const float t = static_cast<float>(j) / static_cast<float>(n - 1);
        // The last entry closes the ring exactly on the first one.
        const float e = j == n - 1 ? 0.0f : t;
        directionLookUp_[j] = {at(o + 2.0f * kPi * e), at(o + 2.0f * kPi * (e - half)), at(o + 2.0f * kPi * (e + half)),
                               t};
    }
    ringTableBuilt_ = true;
    tableAngleOffset_ = angleOffset;
}

void PipeMeshGeneratorFlat::CreatePipeFlatEnded(const PathData& pathData, MeshData& meshData,
                                                const PipeMeshSettings& settings) {
    if (pathData.positions.size() < 2) return;
    CheckPath(pathData);
    const int n = RingSize(settings);
    const int a = CornerRings(pathData, settings);
    // Two end rings of two copies and a corner rings of four make 4n(a + 1) vertices; the caps add
    // 2n + 2. Three points with K = 1 and n = 10 give 80 + 22 = 102.
    const auto vertexCount = static_cast<std::size_t>(4 * n * (a + 1) + 2 * n + 2);
    meshData.vertices.resize(vertexCount);
    meshData.normals.resize(vertexCount);
    meshData.uvs.resize(vertexCount);
    meshData.triangles.resize(static_cast<std::size_t>(6 * n * (a + 2)));
    // The table depends on n and the offset alone, so a changed path or radius reuses it.
    if (!ringTableBuilt_ || directionLookUp_.size() != static_cast<std::size_t>(n) ||
        tableAngleOffset_ != settings.angleOffset)
        BuildTable(n, settings.angleOffset);

    int triangleIndex = 0;
    AddPipeLoopTriangles(meshData.triangles, triangleIndex, a + 2, n);
    AddFlatEndCapTriangles(meshData.triangles, triangleIndex, 4 * n * (a + 1), n);

    int vertexIndex = 0;
    // Spread divides by K - 1, so a single ring per corner takes the other placement.
    if (CornerLoops(settings) == 1)
        AddPipeLoopsSingleCorner(pathData, meshData, settings, directionLookUp_, 0.0f, vertexIndex);
    else
        AddPipeLoops(pathData, meshData, settings, directionLookUp_, 0.0f, vertexIndex);
    // The n vertices before this base are the second copy of the last ring. Its positions equal
    // those of the first copy, so either would serve as the cap's rim.
    AddFlatEndCap(pathData, meshData, settings, directionLookUp_, 4 * n * (a + 1), vertexIndex);
}

// nLoops counts rings, not copies, and the copies must start at vertex 0. Each band writes n
// faces, or 6n indices, just as in the smooth tube.
void PipeMeshGeneratorFlat::AddPipeLoopTriangles(std::vector<std::int32_t>& triangles, int& triangleIndex,
                                                 int nLoops, int vertexPerLoop) {
    const int n = vertexPerLoop;
    TAVRO_ASSERT(triangleIndex >= 0 && static_cast<std::size_t>(triangleIndex) +
                                               static_cast<std::size_t>(6 * n * std::max(0, nLoops - 1)) <=
                                           triangles.size(),
                 "triangle array too small: size it with CreatePipeFlatEnded");
    // A local cursor: writing through triangleIndex would make every store reload it (it may alias the array).
    std::int32_t* out = triangles.data() + triangleIndex;
    // Joins vertices j and j + 1 of two copies. The face from n - 1 back to 0 lies between
    // coincident vertices and has no area.
    const auto face = [&out, n](int first, int second, int j) {
        const int next = j + 1 == n ? 0 : j + 1;
        out[0] = first + j;
        out[1] = first + next;
        out[2] = second + j;
        out[3] = first + next;
        out[4] = second + next;
        out[5] = second + j;
        out += 6;
    };
    for (int b = 0; b + 1 < nLoops; ++b) {
        // A band starts at the last two copies of its first ring, and the next ring's first two
        // copies follow directly. With n = 10 and b = 1, even faces join copies 40 and 60, odd
        // faces 50 and 70.
        const int c = 4 * n * b;
        // In a first copy an even vertex j carries normal2 and vertex j + 1 carries normal1, and
        // both belong to face j. Odd faces find the same match in the second copy, where the
        // pattern is reversed.
        for (int j = 0; j < n; j += 2) face(c, c + 2 * n, j);
        for (int j = 1; j < n; j += 2) face(c + n, c + 3 * n, j);
    }
    triangleIndex = static_cast<int>(out - triangles.data());
}

void PipeMeshGeneratorFlat::AddPipeLoopsSingleCorner(const PathData& pathData, MeshData& meshData,
                                                     const PipeMeshSettings& settings,
                                                     const std::vector<DirectionInfo>& directionLookUp, float length,
                                                     int& vertexIndex) {
    CheckPath(pathData);
    const int n = static_cast<int>(directionLookUp.size());
    // Two ends of 2n and m - 2 inner points of 4n add up to 4n(m - 1).
    CheckVertexRange(meshData, vertexIndex, 4 * n * (static_cast<int>(pathData.positions.size()) - 1));
    RingPlacement::SingleCorner(pathData, length, CopyWriter(meshData, directionLookUp, settings, vertexIndex));
}

// The ring size is taken from the table passed in, while the number of corner rings comes from the
// settings. Four points with K = 3 and n = 10 give six corner rings and 4 * 10 * 7 = 280 vertices.
void PipeMeshGeneratorFlat::AddPipeLoops(const PathData& pathData, MeshData& meshData,
                                         const PipeMeshSettings& settings,
                                         const std::vector<DirectionInfo>& directionLookUp, float length,
                                         int& vertexIndex) {
    CheckPath(pathData);
    const int n = static_cast<int>(directionLookUp.size());
    CheckVertexRange(meshData, vertexIndex, 4 * n * (CornerRings(pathData, settings) + 1));
    RingPlacement::Spread(pathData, settings.radius, CornerLoops(settings), length,
                          CopyWriter(meshData, directionLookUp, settings, vertexIndex));
}

// The rings must already be in the mesh, and vertexIndex must equal nLoopVertices, because the cap
// triangles are counted from that base.
void PipeMeshGeneratorFlat::AddFlatEndCap(const PathData& pathData, MeshData& meshData,
                                          const PipeMeshSettings& settings,
                                          const std::vector<DirectionInfo>& directionLookUp, int nLoopVertices,
                                          int& vertexIndex) {
    CheckPath(pathData);
    CheckVertexRange(meshData, vertexIndex, 2 * static_cast<int>(directionLookUp.size()) + 2);
    RingPlacement::FlatCaps(pathData, meshData, settings.lengthToUV, directionLookUp, nLoopVertices, vertexIndex);
}

// The smooth generator's fans fit unchanged: both tubes write their caps through FlatCaps, and the
// base index is the one thing that differs.
void PipeMeshGeneratorFlat::AddFlatEndCapTriangles(std::vector<std::int32_t>& triangles, int& triangleIndex,
                                                   int nLoopVertices, int vertexPerLoop) {
    PipeMeshGenerator::AddFlatEndCapTriangles(triangles, triangleIndex, nLoopVertices, vertexPerLoop);
}

}  // namespace Tavro::LineRenderer3D
