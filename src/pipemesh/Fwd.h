#pragma once
// Forward declarations of the pipe-mesh generation types.

namespace Tavro::LineRenderer3D {

struct PathData;
struct PipeMeshSettings;
struct MeshData;
struct MathUtils;
class PipeMeshGenerator;
class PipeMeshGeneratorFlat;

}  // namespace Tavro::LineRenderer3D
