/*
 * Lets a GUI callback draw in reference units on screens of different sizes. Create builds the
 * host and stores the callback; each OnGUI call then fits the current screen, scales the GUI
 * matrix, runs the callback inside one layout area and acts on its answer.
 */
#include "core/IMGUIScaler.h"

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiLayout.h"

namespace Tavro::Core {

IMGUIScaler::Fit IMGUIScaler::FitScreen(int screenWidth, int screenHeight, int referenceX, int referenceY) noexcept {
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    const float rx = static_cast<float>(referenceX);
    const float ry = static_cast<float>(referenceY);
    Fit fit;
    // Compares the two shapes. With a 450 x 720 reference (0.625), a 900 x 1800 screen (0.5) gets
    // scale 2 and a 450 x 900 area; a 1440 x 1440 screen gets scale 2 and 720 x 720.
    if (w / h <= rx / ry) {
        fit.scale = w / rx;
        fit.areaWidth = rx;
        fit.areaHeight = h / fit.scale;
    } else {
        fit.scale = h / ry;
        fit.areaWidth = w / fit.scale;
        fit.areaHeight = ry;
    }
    return fit;
}

IMGUIScaler* IMGUIScaler::Create(const std::string& name, int referenceResolutionX, int referenceResolutionY,
                                 OnGUICallback onGUICallback) {
    Engine::GameObject* object = Engine::GameObject::Create("OnGUIHelper - " + name);
    auto* scaler = object->AddComponent<IMGUIScaler>();
    scaler->referenceResolutionX = referenceResolutionX;
    scaler->referenceResolutionY = referenceResolutionY;
    scaler->callback = std::move(onGUICallback);
    return scaler;
}

void IMGUIScaler::OnGUI() {
    const Fit fit = FitScreen(Engine::Screen::Width(), Engine::Screen::Height(), referenceResolutionX,
                              referenceResolutionY);
    // Stored before the callback runs, because a callback may read it, as the notification
    // overlay's Draw does.
    scale = fit.scale;
    Engine::Gui::SetMatrix(Engine::Gui::GetMatrix() * Engine::Matrix4x4::Scale({scale, scale, 1.0f}));
    Engine::GuiLayout::BeginArea({0.0f, 0.0f, fit.areaWidth, fit.areaHeight});
    bool close = false;
    try {
        // An unset callback counts as false, so the host stays.
        close = callback && callback(referenceResolutionX, referenceResolutionY);
    } catch (...) {
        // The area must be closed even when the callback fails, or the next pass starts inside it.
        Engine::GuiLayout::EndArea();
        throw;
    }
    Engine::GuiLayout::EndArea();
    if (close) Engine::Destroy(gameObject());
}

}  // namespace Tavro::Core
