/*
 * Builds the runtime flash component from its authored copy; an empty material name keeps the
 * component's own material.
 */
#include "game/ChangeBackMaterialComp.h"

#include "engine/render/MaterialLibrary.h"

namespace Game {

ChangeBackMaterialComp ChangeBackMaterialSerialized::GetComponent() {
    ChangeBackMaterialComp value = component;
    if (!whiteMaterial.empty()) value.whiteMaterial = Engine::MaterialLibrary::Load(whiteMaterial);
    return value;
}

}  // namespace Game
