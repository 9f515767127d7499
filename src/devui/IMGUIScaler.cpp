/*
 * Hosts a drawing callback on its own scene object and scales its output to the screen. Create
 * stores the reference size and callback; each GUI pass then recomputes the fit, so a changed
 * screen size takes effect at once.
 */
#include "devui/IMGUIScaler.h"

#include "engine/GameObject.h"
#include "engine/Lifetime.h"
#include "engine/Screen.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Gui.h"
#include "engine/render/GuiLayout.h"

namespace Tavro::DevelopmentUI {

IMGUIScaler::Fit IMGUIScaler::FitScreen(int screenWidth, int screenHeight, int referenceX, int referenceY) noexcept {
    const auto w = static_cast<float>(screenWidth);
    const auto h = static_cast<float>(screenHeight);
    const auto rx = static_cast<float>(referenceX);
    const auto ry = static_cast<float>(referenceY);
    // With a 350 x 700 reference, 700 x 1750 is relatively narrower (0.4 against 0.5) and gives
    // scale 2 and area 350 x 875; 1400 x 1400 takes the other path and gives scale 2 and area 700
    // x 700.
    if (w / h <= rx / ry) {
        const float s = w / rx;
        return {s, rx, h / s};
    }
    const float s = h / ry;
    return {s, w / s, ry};
}

IMGUIScaler& IMGUIScaler::Create(const std::string& name, int referenceResolutionX, int referenceResolutionY,
                                 OnGUICallback onGUICallback) {
    Engine::GameObject* object = Engine::GameObject::Create("OnGUIHelper - " + name);
    auto* scaler = object->AddComponent<IMGUIScaler>();
    scaler->referenceResolutionX = referenceResolutionX;
    scaler->referenceResolutionY = referenceResolutionY;
    scaler->callback = std::move(onGUICallback);
    return *scaler;
}

void IMGUIScaler::OnGUI() {
    const Fit fit = FitScreen(Engine::Screen::Width(), Engine::Screen::Height(), referenceResolutionX,
                              referenceResolutionY);
    scale = fit.scale;
    Engine::Gui::SetMatrix(Engine::Gui::GetMatrix() * Engine::Matrix4x4::Scale(Engine::Vector3{scale, scale, 1.0f}));
    Engine::GuiLayout::BeginArea(Engine::Rect{0.0f, 0.0f, fit.width, fit.height});
    // An empty callback draws nothing and keeps the host.
    const bool close = callback && callback(referenceResolutionX, referenceResolutionY);
    Engine::GuiLayout::EndArea();
    // Closing waits until EndArea has balanced BeginArea.
    if (close) Engine::Destroy(gameObject());
}

}  // namespace Tavro::DevelopmentUI
