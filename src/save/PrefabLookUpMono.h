#pragma once

#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "save/SerializedDictionary.h"

namespace Tavro::Save {

/// A scene component that maps text ids to scene-object templates, authored as a dictionary.
class PrefabLookUpMono : public Engine::SceneComponent {
public:
    class PrefabDictionary : public SerializedDictionary<std::string, Engine::Ref<Engine::GameObject>> {
    public:
        ENGINE_REFLECT(PrefabDictionary)
    };

    PrefabDictionary prefabDictionary;

    /// The template stored under `prefabId` (borrowed; templates live as long as the resource cache), or null
    /// when that template is gone. An id that is not stored throws std::out_of_range.
    [[nodiscard]] Engine::GameObject* GetPrefab(std::string_view prefabId) const;

    /// The scene loader resolves references after the fields are read, so the map rebuilt from the lists then
    /// still holds unresolved ones; this takes the resolved values into the entries it holds.
    void OnAfterDeserialize();

    ENGINE_REFLECT(PrefabLookUpMono, prefabDictionary)
};

}  // namespace Tavro::Save
