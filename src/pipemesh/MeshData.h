#pragma once
// The arrays a tube generator fills and a mesh takes over.

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Tavro::LineRenderer3D {

/// Vertex and index arrays in the layout an engine mesh uploads as is (one normal and one uv per vertex,
/// three 32-bit indices per triangle, front side toward (b-a)×(c-a)). Empty arrays mean "not built yet".
/// Generators size the arrays and write every element on each build; while the sizes stay the same they keep
/// the buffers, so a consumer may hold spans into them until the next build.
struct MeshData {
    std::vector<Engine::Vector3> vertices;
    std::vector<Engine::Vector3> normals;
    std::vector<Engine::Vector2> uvs;
    std::vector<std::int32_t> triangles;
};

}  // namespace Tavro::LineRenderer3D
