/*
 * Runs the build from polyline to visible tube. UpdateMesh derives the path frames, lets the
 * generator chosen by the pipe and cap types fill meshData, uploads those arrays to the engine
 * mesh and finally brings the colliders in line. The stages share pathData and meshData, so their
 * order matters.
 */
#include "pipemesh/LineRenderer3D.h"

#include <span>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Tavro::LineRenderer3D {

// The mesh, its arrays and the derived path data are left out: sharing the mesh would let one
// line's rebuild overwrite the other's shape. UpdateMesh derives them again from the copied
// positions.
LineRenderer3D& LineRenderer3D::operator=(const LineRenderer3D& other) {
    Engine::SceneComponent::operator=(other);
    meshFilter = other.meshFilter;
    pathData.positions = other.pathData.positions;
    pipeMeshSettings = other.pipeMeshSettings;
    pipeType = other.pipeType;
    capType = other.capType;
    colliderType = other.colliderType;
    generateOnAwake = other.generateOnAwake;
    markDynamic = other.markDynamic;
    // Inside Instantiate these Refs turn to the copied container and capsules.
    capsuleColliderGenerator = other.capsuleColliderGenerator;
    return *this;
}

void LineRenderer3D::Awake() {
    if (generateOnAwake) UpdateMesh();
}

void LineRenderer3D::UpdateMesh() {
    // Leaves before anything is touched, so a path cut down to one point keeps showing its last
    // mesh and colliders.
    if (pathData.positions.size() < 2) return;
    if (!mesh) {
        mesh = std::make_shared<Engine::Mesh>(gameObject()->name);
        if (markDynamic) mesh->MarkDynamic();
        meshFilter->SetSharedMesh(mesh);
    }
    // Must come first: the generators and the capsules read the per-segment arrays this fills.
    // Colliders come last, so a new mesh collider receives a mesh that already has its geometry.
    pathData.UpdateData();
    Generate();
    HandToMesh();
    UpdateColliders();
}

void LineRenderer3D::Generate() {
    switch (pipeType) {
        case PipeType::Smooth:
            switch (capType) {
                case CapType::Smooth:
                    smoothPipeGenerator.CreateMeshSmoothEnded(pathData, meshData, pipeMeshSettings);
                    return;
                case CapType::Flat:
                    smoothPipeGenerator.CreatePipeFlatEnded(pathData, meshData, pipeMeshSettings);
                    return;
            }
            // Reached only with a cap value outside the enum; control then drops to the error log
            // below.
            break;
        case PipeType::Flat:
            flatPipeGenerator.CreatePipeFlatEnded(pathData, meshData, pipeMeshSettings);
            return;
    }
    // The previous build's arrays (none on a first build) go to the mesh again.
    Engine::Log::Error("Not implemented");
}

void LineRenderer3D::HandToMesh() {
    // Emptied first so that old indices never refer to a shorter new vertex array; for the same
    // reason the vertices go in before the triangles.
    mesh->Clear();
    mesh->SetVertices(meshData.vertices);
    mesh->SetUv(meshData.uvs);
    mesh->SetTriangles(std::span<const std::int32_t>(meshData.triangles));
    mesh->SetNormals(meshData.normals);
    mesh->RecalculateBounds();
}

void LineRenderer3D::UpdateColliders() {
    switch (colliderType) {
        case ColliderType::None: return;
        case ColliderType::CapsuleCollider:
            capsuleColliderGenerator.UpdateCollider(*transform(), pathData, pipeMeshSettings);
            return;
        case ColliderType::MeshCollider:
            // Switches off capsules left from an earlier collider type, which would otherwise
            // collide alongside the mesh.
            capsuleColliderGenerator.DisableCollider();
            // An existing mesh collider keeps whatever mesh it was given.
            if (GetComponent<Engine::MeshCollider>() == nullptr)
                gameObject()->AddComponent<Engine::MeshCollider>()->sharedMesh = mesh;
            return;
    }
    Engine::Log::Error("Not implemented");
}

}  // namespace Tavro::LineRenderer3D
