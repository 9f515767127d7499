/*
 * Maps a level number to a scene path and hands it to the loading screen. The static calls share
 * one manager, created on demand from a Resources template, whose sceneList object holds the list;
 * the current level number is static and so outlives the scene change.
 */
#include "game/CustomSceneManager.h"

#include "engine/Instantiate.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "game/ResourceC.h"
#include "game/SceneLoaderMono.h"
#include "scenemanager/SceneList.h"
#include "scenemanager/SceneNode.h"

namespace Game {

const Tavro::Save::DataEntry<int> CustomSceneManager::LastUnlockedLevel{"last_unlocked_level", 1};

CustomSceneManager* CustomSceneManager::Instance() {
    // The reference reads as null once the copy has died with its scene, and the next call then
    // makes a new one.
    if (CustomSceneManager* live = instance_.Get()) return live;
    const Engine::GameObject* prefab = Engine::Resources::Load(ResourceC::CustomSceneManager);
    if (prefab == nullptr) {
        Engine::Log::Error(std::string("No template \"") + ResourceC::CustomSceneManager + "\" under Resources");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(prefab);
    auto* manager = copy->GetComponent<CustomSceneManager>();
    if (manager == nullptr) Engine::Log::Error("The template \"CustomSceneManager\" has no CustomSceneManager");
    instance_ = Engine::Ref<CustomSceneManager>(manager);
    return manager;
}

void CustomSceneManager::LoadLevel(int levelNo) {
    // Set before the lookups, so the number stays changed even when no scene is loaded.
    currentLevelNo_ = levelNo;
    CustomSceneManager* manager = Instance();
    if (manager == nullptr) return;
    Engine::GameObject* listObject = manager->sceneList.Get();
    auto* list = listObject != nullptr ? listObject->GetComponent<Tavro::SceneManager::SceneList>() : nullptr;
    if (list == nullptr) {
        Engine::Log::Error("CustomSceneManager has no scene list");
        return;
    }
    // Null is still possible here and is handled below, before the path is read.
    const Tavro::SceneManager::SceneNode* node = list->GetSceneRepeat(levelNo, 5);
    if (node == nullptr) {
        Engine::Log::Error("No scene for level " + std::to_string(levelNo));
        return;
    }
    SceneLoaderMono::LoadScene(node->sceneRef.scenePath);
}

void CustomSceneManager::LoadLastUnlockedLevel() { LoadLevel(LastUnlockedLevel.V()); }

// Goes by the active scene's path, so neither the manager nor its scene list is needed.
void CustomSceneManager::ReloadScene() { Engine::SceneManager::LoadScene(Engine::SceneManager::ActiveScene().path); }

}  // namespace Game
