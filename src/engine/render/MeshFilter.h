#pragma once
// MeshFilter: which mesh an object shows.

#include <memory>
#include <string>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Engine {

class Mesh;

/// Holds the object's mesh. Scene files name a built-in mesh ("Cube", "Quad", "Sphere") in `mesh`; code sets any
/// mesh with SetSharedMesh. Copies (Instantiate) share the mesh.
class MeshFilter : public SceneComponent {
public:
    /// The built-in mesh to show when no mesh was set; empty for none.
    std::string mesh;
    ENGINE_REFLECT(MeshFilter, mesh)

    /// The shown mesh (the set one, else the built-in named by `mesh`), or null. Shared: lives as long as any
    /// holder keeps it.
    [[nodiscard]] std::shared_ptr<Mesh> SharedMesh();
    void SetSharedMesh(std::shared_ptr<Mesh> value);

private:
    std::shared_ptr<Mesh> shared;
    std::string resolvedName;
};

}  // namespace Engine
