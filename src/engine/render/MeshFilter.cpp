#include "engine/render/MeshFilter.h"

#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/Log.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Mesh.h"

namespace Engine {

ENGINE_COMPONENT(MeshFilter, "MeshFilter", 0);

std::shared_ptr<Mesh> MeshFilter::SharedMesh() {
    // A name set after the last lookup (a loader) wins over the mesh it resolved before; an unknown name is
    // reported once.
    if (!mesh.empty() && resolvedName != mesh) {
        resolvedName = mesh;
        shared = BuiltinMeshes::Get(mesh);
        if (!shared) Log::Warning("MeshFilter: no built-in mesh named '" + mesh + "'");
    }
    return shared;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> value) {
    shared = std::move(value);
    mesh.clear();
    resolvedName.clear();
}

}  // namespace Engine
