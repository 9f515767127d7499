#pragma once
// Faceted tube along a path: every face between two ring vertices is shaded flat. Always flat caps.

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "pipemesh/Fwd.h"

namespace Tavro::LineRenderer3D {

/// Fills a MeshData with the rings of PipeMeshGenerator, each written as pairs of copies so that every face
/// has its own normal at both corners, turned by angleOffset about the path. n = nVertexPerLoop,
/// a = nCornerLoops (m - 2): 4n (a + 1) + 2n + 2 vertices, 6n (a + 2) indices.
///
/// Buffers: the arrays are resized in place on each build (no allocation while sizes stay the same; a
/// consumer's spans stay valid only until the next build). The ring table is rebuilt when n or angleOffset
/// changes.
class PipeMeshGeneratorFlat {
public:
    /// One ring vertex in the ring's frame: its direction, the normals of the faces before (normal1) and after
    /// (normal2) it, and its u parameter t.
    struct DirectionInfo {
        Engine::Vector3 dir;
        Engine::Vector3 normal1;
        Engine::Vector3 normal2;
        float t = 0.0f;
    };

    /// The whole faceted tube with flat caps. Fewer than two points: the mesh data is left as it is.
    void CreatePipeFlatEnded(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings);

    /// The ring table of the last build; empty before the first.
    [[nodiscard]] const std::vector<DirectionInfo>& DirectionLookUp() const noexcept { return directionLookUp_; }

    /// The faces of every band between consecutive rings: even faces on the first copies, odd on the second.
    static void AddPipeLoopTriangles(std::vector<std::int32_t>& triangles, int& triangleIndex, int nLoops,
                                     int vertexPerLoop);
    /// Ring copies when K = 1: two at each end, four at each inner point.
    static void AddPipeLoopsSingleCorner(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                                         const std::vector<DirectionInfo>& directionLookUp, float length,
                                         int& vertexIndex);
    /// Ring copies when K is not 1: two at each end, four at each corner ring.
    static void AddPipeLoops(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                             const std::vector<DirectionInfo>& directionLookUp, float length, int& vertexIndex);
    /// Both flat caps' vertices, written from index nLoopVertices.
    static void AddFlatEndCap(const PathData& pathData, MeshData& meshData, const PipeMeshSettings& settings,
                              const std::vector<DirectionInfo>& directionLookUp, int nLoopVertices, int& vertexIndex);
    /// The two fans of the flat caps, end fan first.
    static void AddFlatEndCapTriangles(std::vector<std::int32_t>& triangles, int& triangleIndex, int nLoopVertices,
                                       int vertexPerLoop);

private:
    void BuildTable(int n, float angleOffset);

    std::vector<DirectionInfo> directionLookUp_;
    bool ringTableBuilt_ = false;
    float tableAngleOffset_ = 0.0f;
};

}  // namespace Tavro::LineRenderer3D
