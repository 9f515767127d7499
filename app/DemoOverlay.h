#pragma once
// The demo scene's GUI: a box in the top-left corner while the game's own start-up scene does not exist.

#include <string>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"

namespace Demo {

/// Draws a titled box in the top-left corner every GUI pass.
class DemoOverlay : public Engine::SceneComponent {
public:
    std::string title = "CubeHook";
    ENGINE_REFLECT(DemoOverlay, title)

    void OnGUI() override;
};

}  // namespace Demo
