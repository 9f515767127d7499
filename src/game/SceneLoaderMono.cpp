/*
 * Runs a scene switch as a coroutine on a temporary object that outlives the old scene. LoadScene
 * creates that object and records it in live_, which blocks further requests while it refers to a
 * living loader. Load then shows the screen, waits for the asynchronous load, runs the bar to its
 * end and destroys both objects.
 */
#include "game/SceneLoaderMono.h"

#include "core/Timer.h"
#include "engine/GameObject.h"
#include "engine/Instantiate.h"
#include "engine/Lifetime.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "game/LoadingUIMono.h"
#include "game/ResourceC.h"

namespace Game {

void SceneLoaderMono::LoadScene(std::string_view scenePath) {
    if (live_) {
        Engine::Log::Warning("A scene is loading already; ignored the load of " + std::string(scenePath));
        return;
    }
    Engine::GameObject* object = Engine::GameObject::Create("SceneLoader");
    auto* loader = object->AddComponent<SceneLoaderMono>();
    loader->sceneName = std::string(scenePath);
    live_ = Engine::Ref<SceneLoaderMono>(loader);
}

void SceneLoaderMono::Start() { StartCoroutine(Load()); }

Engine::Enumerator SceneLoaderMono::Load() {
    Engine::GameObject* screen = Engine::Instantiate(Engine::Resources::Load(ResourceC::LoadingUI));
    if (screen == nullptr) Engine::Log::Error(std::string("No template \"") + ResourceC::LoadingUI + "\" under Resources");
    const Engine::Ref<Engine::GameObject> screenRef(screen);
    // Held as references and tested at each use, so a missing screen or bar only makes setBar do
    // nothing and the load still goes on.
    const Engine::Ref<LoadingUIMono> ui(screen != nullptr ? screen->GetComponent<LoadingUIMono>() : nullptr);
    auto setBar = [&ui](float fill) {
        if (ui && ui->bar) ui->bar->fillAmount = fill;
    };
    // Both must be marked before the load begins, or the switch would destroy the object this
    // routine runs on.
    Engine::KeepAcrossLoads(gameObject());
    if (screen != nullptr) Engine::KeepAcrossLoads(screen);
    co_yield Engine::Yield::Frame;

    const auto load = Engine::SceneManager::LoadAsync(sceneName);
    while (!load->isDone()) {
        // Loading fills only the first quarter of the bar: a progress of 0.8 shows as 0.2.
        setBar(load->progress() * 0.25f);
        co_yield Engine::Yield::Frame;
    }

    Tavro::Core::Timer fill(0.5f);
    while (true) {
        if (fill.Update(Engine::Time::Delta())) {
            setBar(1.0f);
            if (screenRef) Engine::Destroy(screenRef);
            Engine::Destroy(gameObject());
            Engine::Memory::Collect();
            co_yield Engine::Yield::Frame;
            co_return;
        }
        // The other three quarters follow the 0.5 s timer, not the load; halfway through, the bar
        // stands at 0.25 + 0.375 = 0.625.
        setBar(0.25f + 0.75f * fill.NormalizedTime());
        co_yield Engine::Yield::Frame;
    }
}

}  // namespace Game
