#include "save/PrefabLookUpMono.h"

#include "engine/ComponentRegistry.h"
#include "save/PrefabIdMono.h"

namespace Tavro::Save {

Engine::GameObject* PrefabLookUpMono::GetPrefab(std::string_view prefabId) const {
    return prefabDictionary.Get(std::string(prefabId)).Get();
}

void PrefabLookUpMono::OnAfterDeserialize() {
    // The map holds the first Count() entries of the lists, in list order (a repeated key stopped the rebuild).
    for (std::size_t i = 0; i < prefabDictionary.Count() && i < prefabDictionary.values.size(); ++i)
        prefabDictionary.At(i).second = prefabDictionary.values[i];
}

}  // namespace Tavro::Save

ENGINE_COMPONENT(Tavro::Save::PrefabLookUpMono, "PrefabLookUpMono");
ENGINE_COMPONENT(Tavro::Save::PrefabIdMono, "PrefabIdMono");
