/*
 * Resolves a material path into a shared Material when it is asked for, and lets code put another
 * in its place.
 */
#include "engine/render/MeshRenderer.h"

#include <utility>

#include "engine/ComponentRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"

namespace Engine {

ENGINE_COMPONENT(MeshRenderer, "MeshRenderer", 0);

std::shared_ptr<Material> MeshRenderer::GetMaterial() {
    if (!material.empty() && resolvedPath != material) {
        // Remembered before loading, so a path that fails is not loaded again on each call.
        resolvedPath = material;
        shared = MaterialLibrary::Load(material);
    }
    return shared;
}

void MeshRenderer::SetMaterial(std::shared_ptr<Material> value) {
    shared = std::move(value);
    // With the path emptied, GetMaterial can't load over the material just set.
    material.clear();
    resolvedPath.clear();
}

}  // namespace Engine
