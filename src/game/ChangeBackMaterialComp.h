#pragma once
// ChangeBackMaterialComp: the materials of a cube's destroy flash.

#include <memory>
#include <string>

#include "bridge/EcsReflect.h"
#include "bridge/SerializedComponent.h"
#include "ecs/ComponentInfo.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace Game {

/// On a cube: the model's renderer shows `whiteMaterial` at the start of its destroy state, then `startMaterial`
/// (the renderer's own, stored when the entity is created) again. The materials are shared with the library.
struct ChangeBackMaterialComp : Tavro::Ecs::IComponent {
    std::shared_ptr<Engine::Material> startMaterial;
    /// The cube model's renderer; not owned.
    Engine::Ref<Engine::MeshRenderer> renderer;
    std::shared_ptr<Engine::Material> whiteMaterial;

    ENGINE_REFLECT(ChangeBackMaterialComp, renderer)
};

/// Authors the renderer and names the flash material by its asset path (without ".mat.json").
class ChangeBackMaterialSerialized : public Tavro::EcsOrvex::SerializedComponent<ChangeBackMaterialComp> {
public:
    std::string whiteMaterial;

    /// The authored renderer with the named material loaded (null, logged, when it cannot be read).
    [[nodiscard]] ChangeBackMaterialComp GetComponent() override;
    TAVRO_SERIALIZED(ChangeBackMaterialSerialized, whiteMaterial)
};

}  // namespace Game
