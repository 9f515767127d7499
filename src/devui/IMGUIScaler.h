#pragma once
// A host for immediate-mode GUI drawing that scales a fixed reference resolution to the screen.

#include <functional>
#include <string>

#include "engine/SceneComponent.h"

namespace Tavro::DevelopmentUI {

/// Draws its callback inside one layout area in reference units: the screen is fitted to the reference
/// resolution along its narrower side, so a reference of 350 x 700 on a 700 x 1400 screen draws at scale 2.
///
/// Lives on its own scene object, which it destroys when the callback returns true. It is not kept across scene
/// loads by itself; the creator decides. Main thread only.
class IMGUIScaler final : public Engine::SceneComponent {
public:
    /// Receives the reference resolution; returning true closes the host.
    using OnGUICallback = std::function<bool(int width, int height)>;

    /// The scale and the drawing area (reference units) for a screen.
    struct Fit {
        float scale;
        float width;
        float height;
    };
    [[nodiscard]] static Fit FitScreen(int screenWidth, int screenHeight, int referenceX, int referenceY) noexcept;

    /// A new scene object "OnGUIHelper - <name>" with the host. Borrowed: owned by that object.
    static IMGUIScaler& Create(const std::string& name, int referenceResolutionX, int referenceResolutionY,
                               OnGUICallback onGUICallback);

    void OnGUI() override;

    int referenceResolutionX = 450;
    int referenceResolutionY = 720;
    /// Computed in every GUI pass.
    float scale = 0.0f;
    OnGUICallback callback;
};

}  // namespace Tavro::DevelopmentUI
