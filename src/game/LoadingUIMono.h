#pragma once
// LoadingUIMono: the loading screen, a full-screen canvas that takes every pointer event while a level loads.

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/SceneComponent.h"
#include "engine/ui/Image.h"

namespace Game {

class LoadingUIMono : public Engine::SceneComponent {
public:
    /// Filled 0..1 with the progress.
    Engine::Ref<Engine::Image> bar;

    /// Makes the bar a filled image: its `type` field cannot be authored (the key names the component).
    void Awake() override {
        if (bar) bar->type = Engine::ImageType::Filled;
    }

    ENGINE_REFLECT(LoadingUIMono, bar)
};

}  // namespace Game

ENGINE_COMPONENT(Game::LoadingUIMono, "LoadingUIMono");
