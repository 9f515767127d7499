#pragma once
// Forward declarations of the pipe-mesh generation types.

namespace Tavro::LineRenderer3D {

struct PathData;
struct PipeMeshSettings;
struct MeshData;
struct MathUtils;
class PipeMeshGenerator;
class PipeMeshGeneratorFlat;
class CapsuleColliderGenerator;
class LineRenderer3D;
class AutoUpdateMono;
class Examples;

}  // namespace Tavro::LineRenderer3D
