#pragma once
// IMGUIScaler: an immediate-mode GUI host that draws in a fixed reference resolution scaled to the screen.

#include <functional>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/SceneComponent.h"

namespace Tavro::Core {

/// The host of one GUI callback, on its own scene object. In every GUI pass it scales the GUI matrix so that the
/// callback draws in reference units inside one layout area that fills the screen. A callback that returns true
/// destroys the host's object (at the end of the frame).
class IMGUIScaler : public Engine::SceneComponent {
public:
    /// Called with the reference resolution; true asks to close the host.
    using OnGUICallback = std::function<bool(int width, int height)>;

    /// The scale and the drawing area in reference units for one screen size.
    struct Fit {
        float scale = 1.0f;
        float areaWidth = 0.0f;
        float areaHeight = 0.0f;
    };

    int referenceResolutionX = 450;
    int referenceResolutionY = 720;
    /// Recomputed in every GUI pass.
    float scale = 1.0f;
    OnGUICallback callback;

    /// A screen as wide as the reference or narrower is fitted by width, a wider one by height.
    [[nodiscard]] static Fit FitScreen(int screenWidth, int screenHeight, int referenceX, int referenceY) noexcept;

    /// A new object "OnGUIHelper - <name>" with the host. Not kept across scene loads: callers decide. Borrowed,
    /// owned by the object.
    static IMGUIScaler* Create(const std::string& name, int referenceResolutionX, int referenceResolutionY,
                               OnGUICallback onGUICallback);

    void OnGUI() override;
};

}  // namespace Tavro::Core

ENGINE_COMPONENT(Tavro::Core::IMGUIScaler, "IMGUIScaler");
