#pragma once
// MeshRenderer: draws the object's MeshFilter mesh with a material.

#include <memory>
#include <string>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Engine {

class Material;

/// Draws the mesh of the MeshFilter on the same object, lit, with its material. Scene files name a material asset
/// in `material` (see MaterialLibrary); code swaps materials with SetMaterial. Without any material it draws
/// white. Copies (Instantiate) share the material.
class MeshRenderer : public SceneComponent {
public:
    /// Path of a material asset, without ".mat.json"; empty for none.
    std::string material;
    ENGINE_REFLECT(MeshRenderer, material)

    /// The renderer's material (the set one, else the asset named by `material`), or null. Shared.
    [[nodiscard]] std::shared_ptr<Material> GetMaterial();
    /// Replaces the renderer's material; the object draws with it from the next frame.
    void SetMaterial(std::shared_ptr<Material> value);

private:
    std::shared_ptr<Material> shared;
    std::string resolvedPath;
};

}  // namespace Engine
