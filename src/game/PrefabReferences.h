#pragma once
// PrefabReferences: the templates a level scene hands to its systems (injected into the level's world).

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"

namespace Game {

class PrefabReferences : public Engine::SceneComponent {
public:
    /// Fills itemProjectionPrefabsDict (FillItemProjectionPrefabsDict), so the map exists before the level starts.
    void Awake() override;
    /// itemProjectionPrefabsDict = itemProjectionPrefabs by the item type of each template's
    /// ItemProjectionSerialized, in array order. NullReferenceError for an unset template or one without an
    /// ItemProjectionSerialized; std::invalid_argument (duplicate key) when two name the same item type. The map
    /// is cleared first, so a second call gives the same map.
    void FillItemProjectionPrefabsDict();

    Engine::Ref<Engine::GameObject> levelComplete;
    Engine::Ref<Engine::GameObject> levelFailed;
    /// Ghost cubes of the hook shot, one per item type.
    std::vector<Engine::Ref<Engine::GameObject>> itemProjectionPrefabs;
    /// itemProjectionPrefabs by item type; not authored, filled from the ghost templates' item types.
    std::unordered_map<std::string, Engine::Ref<Engine::GameObject>> itemProjectionPrefabsDict;
    Engine::Ref<Engine::GameObject> destroyParticle;
    Engine::Ref<Engine::GameObject> wrongParticle;
    Engine::Ref<Engine::GameObject> arrowShootAudioPrefab;
    Engine::Ref<Engine::GameObject> arrowWithCubeBackAudioPrefab;
    Engine::Ref<Engine::GameObject> cubeDropAudioPrefab;
    Engine::Ref<Engine::GameObject> blastAudioPrefab;
    Engine::Ref<Engine::GameObject> levelCompleteAudioPrefab;
    Engine::Ref<Engine::GameObject> levelFailedAudioPrefab;

    ENGINE_REFLECT(PrefabReferences, levelComplete, levelFailed, itemProjectionPrefabs, destroyParticle, wrongParticle,
                   arrowShootAudioPrefab, arrowWithCubeBackAudioPrefab, cubeDropAudioPrefab, blastAudioPrefab,
                   levelCompleteAudioPrefab, levelFailedAudioPrefab)
};

}  // namespace Game

ENGINE_COMPONENT(Game::PrefabReferences, "PrefabReferences");
