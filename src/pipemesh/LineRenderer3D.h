#pragma once
// The tube component: turns its object's polyline into a mesh, and optionally colliders.

#include <cstdint>
#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/render/MeshFilter.h"
#include "pipemesh/CapsuleColliderGenerator.h"
#include "pipemesh/MeshData.h"
#include "pipemesh/PathData.h"
#include "pipemesh/PipeMeshGenerator.h"
#include "pipemesh/PipeMeshGeneratorFlat.h"
#include "pipemesh/PipeMeshSettings.h"

namespace Engine {
class Mesh;
}  // namespace Engine

namespace Tavro::LineRenderer3D {

/// A closed tube along pathData.positions (in this object's local space), shown through meshFilter.
///
/// UpdateMesh rebuilds everything from the positions: below two points it does nothing. The mesh is made by the
/// first build, handed to meshFilter and reused; the generators keep their arrays while the sizes stay the same,
/// so a line rebuilt every frame (the rope) does not allocate. Colliders live on child objects (capsules) or on
/// this object (a mesh collider sharing the mesh). An unknown pipe, cap or collider type logs "Not implemented"
/// and the rest of the build goes on. Main thread only.
///
/// Copies (Instantiate) take the authored fields and the copied collider pool; each copy makes its own mesh.
class LineRenderer3D : public Engine::SceneComponent {
public:
    enum class PipeType : std::int32_t { Smooth = 0, Flat = 1 };
    /// Cap form of the smooth generator; faceted tubes always get flat caps.
    enum class CapType : std::int32_t { Smooth = 0, Flat = 1 };
    enum class ColliderType : std::int32_t { None = 0, CapsuleCollider = 1, MeshCollider = 2 };

    LineRenderer3D() = default;
    LineRenderer3D& operator=(const LineRenderer3D& other);

    /// Receives the generated mesh as its shared mesh. A missing filter is an authoring error: the first build
    /// throws NullReferenceError (after making the mesh).
    Engine::Ref<Engine::MeshFilter> meshFilter;
    /// The generated mesh; null until the first build with two or more points.
    std::shared_ptr<Engine::Mesh> mesh;
    MeshData meshData;
    PipeMeshGenerator smoothPipeGenerator;
    PipeMeshGeneratorFlat flatPipeGenerator;
    PathData pathData;
    PipeMeshSettings pipeMeshSettings;
    PipeType pipeType = PipeType::Flat;
    CapType capType = CapType::Flat;
    ColliderType colliderType = ColliderType::None;
    /// Build once when the component wakes.
    bool generateOnAwake = true;
    /// Mark the mesh as rewritten often when it is made (read only then).
    bool markDynamic = false;
    CapsuleColliderGenerator capsuleColliderGenerator;

    ENGINE_REFLECT(LineRenderer3D, meshFilter, pathData, pipeMeshSettings, pipeType, capType, colliderType,
                   generateOnAwake, markDynamic)

    /// Rebuilds the mesh and the colliders from pathData.positions (see the class).
    void UpdateMesh();

    void Awake() override;

private:
    void Generate();
    void HandToMesh();
    void UpdateColliders();
};

}  // namespace Tavro::LineRenderer3D

ENGINE_COMPONENT(Tavro::LineRenderer3D::LineRenderer3D, "LineRenderer3D");
