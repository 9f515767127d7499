#pragma once
// PreloadMono: the start-up scene's component. Prepares the device and the services, then loads the last
// unlocked level half a second later.

#include "engine/ComponentRegistry.h"
#include "engine/Enumerator.h"
#include "engine/SceneComponent.h"

namespace Game {

class PreloadMono : public Engine::SceneComponent {
public:
    /// 60 frames per second; multisampling off on the GPU family that renders it badly; services loaded.
    void Awake() override;
    void Start() override;

    ENGINE_REFLECT(PreloadMono)

private:
    static Engine::Enumerator LoadAfterDelay();
};

}  // namespace Game

ENGINE_COMPONENT(Game::PreloadMono, "PreloadMono");
