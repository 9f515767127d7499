/*
 * Builds the lookup from item type to ghost template at Awake and stops with an exception at the
 * first template that cannot be keyed.
 */
#include "game/PrefabReferences.h"

#include "base/Errors.h"
#include "game/HookProjectionComp.h"

namespace Game {

void PrefabReferences::Awake() { FillItemProjectionPrefabsDict(); }

void PrefabReferences::FillItemProjectionPrefabsDict() {
    itemProjectionPrefabsDict.clear();
    for (const Engine::Ref<Engine::GameObject>& ghost : itemProjectionPrefabs) {
        const auto* projection = ghost ? ghost->GetComponent<ItemProjectionSerialized>() : nullptr;
        if (projection == nullptr)
            throw NullReferenceError("PrefabReferences: a ghost template has no ItemProjectionSerialized");
        const std::string& itemType = projection->component.itemType;
        // emplace does not overwrite: on a repeated type the earlier ghost stays in the map, along
        // with the entries added before the throw.
        if (!itemProjectionPrefabsDict.emplace(itemType, ghost).second)
            throw std::invalid_argument(DuplicateKeyMessage(itemType));
    }
}

}  // namespace Game
