#pragma once
// Smooth-shaded tube along a path, closed by hemispherical or flat caps.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "pipemesh/Fwd.h"

namespace Tavro::LineRenderer3D {

/// Fills a MeshData with a tube of rings of n vertices (the first and last of a ring coincide on a seam).
/// n = nVertexPerLoop, K = nCornerLoops, m points, a = K (m - 2) corner rings:
///   hemispherical caps: n (a + 10) vertices, (6a + 54) n indices;
///   flat caps:          n (a + 2) + 2n + 2 vertices, 6n (a + 2) indices.
/// Every triangle with area faces out of the tube and agrees with its vertex normals.
///
/// Buffers: while the vertex count, the index count and n stay the same, a build writes into the existing
/// arrays and ring table (no allocation); otherwise all four arrays are replaced by new ones.
/// The Add* steps write at a position passed by reference and advance it; they expect the arrays sized by a
/// Create* call and PathData::UpdateData done for the current positions.
class PipeMeshGenerator {
public:
    /// One ring vertex in the ring's own frame (x right, y up): its direction and its u parameter t in [0, 1].
    struct DirectionInfo {
        Engine::Vector3 dir;
        float t = 0.0f;
    };

    /// Tube with hemispherical caps. Fewer than two points: the mesh data is left as it is.
    void CreateMeshSmoothEnded(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings);
    /// Tube with flat caps. Fewer than two points: the mesh data is left as it is.
    void CreatePipeFlatEnded(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings);

    /// The ring table of the last build; empty before the first.
    [[nodiscard]] const std::vector<DirectionInfo>& DirectionLookUp() const noexcept { return directionLookUp_; }

    /// Two triangles per ring vertex between each pair of consecutive rings.
    static void AddPipeLoopTriangles(std::vector<std::int32_t>& triangles, int& triangleIndex, int nLoops,
                                     int vertexPerLoop);
    /// One ring per point (K = 1), running length starting at length.
    static void AddPipeLoopsSingleCorner(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                                         const std::vector<DirectionInfo>& directionLookUp, float length,
                                         int& vertexIndex);
    /// K rings per inner point (K other than 1), running length starting at length.
    static void AddPipeLoops(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                             const std::vector<DirectionInfo>& directionLookUp, float length, int& vertexIndex);
    /// nEndLoops rings of each hemispherical cap, start cap first. Cap normals have length r.
    static void AddSmoothCapVertices(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                                     const std::vector<DirectionInfo>& directionLookUp, int nEndLoops,
                                     int& vertexIndex);
    /// The joints and bands of both hemispherical caps; nLoopVertices is the number of pipe-ring vertices.
    static void AddSmoothCapTriangles(MeshData& meshData, int nLoopVertices, int nVertexPerLoop, int& triangleIndex,
                                      int nEndLoops);
    /// Both flat caps' vertices (end first), written from index nLoopVertices.
    static void AddFlatEndCap(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                              const std::vector<DirectionInfo>& directionLookUp, int nLoopVertices, int& vertexIndex);
    /// The two fans of the flat caps, end fan first.
    static void AddFlatEndCapTriangles(std::vector<std::int32_t>& triangles, int& triangleIndex, int nLoopVertices,
                                       int vertexPerLoop);
    /// 1 - (1 - t)³: the profile the hemispherical cap rings follow.
    [[nodiscard]] static float SmoothStop2(float normalizedTime) noexcept;

private:
    // Sizes the arrays and the ring table for one build.
    void Prepare(MeshData& meshData, int vertexCount, int indexCount, int n);

    std::vector<DirectionInfo> directionLookUp_;
    bool ringTableBuilt_ = false;
};

}  // namespace Tavro::LineRenderer3D
