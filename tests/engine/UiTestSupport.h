#pragma once
// Builders and a test camera shared by the UI tests.

#include <cmath>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace UiTest {

/// A camera component the canvases can name: full screen, looking along +z from where its transform is.
class TestCamera : public Engine::SceneComponent, public Engine::ICameraView {
public:
    float fieldOfView = 60.0f;
    [[nodiscard]] Engine::CameraView View() const override {
        Engine::CameraView view;
        view.position = transform()->position();
        view.rotation = transform()->rotation();
        view.fieldOfView = fieldOfView;
        view.pixelRect = {0, 0, static_cast<float>(Engine::Screen::Width()),
                          static_cast<float>(Engine::Screen::Height())};
        return view;
    }
    /// Pixel of a world point (the camera is not rotated).
    [[nodiscard]] Engine::Vector2 Project(Engine::Vector3 p) const {
        const Engine::CameraView v = View();
        const float t = std::tan(v.fieldOfView * 0.5f * 3.14159265f / 180.0f);
        const float aspect = v.pixelRect.width / v.pixelRect.height;
        const Engine::Vector3 d = p - v.position;
        return {(d.x / d.z / (t * aspect) + 1.0f) * 0.5f * v.pixelRect.width,
                (d.y / d.z / t + 1.0f) * 0.5f * v.pixelRect.height};
    }
};

inline Engine::GameObject* MakeRectChild(const char* name, Engine::GameObject* parent) {
    Engine::GameObject* object = Engine::GameObject::CreateWithRect(name);
    if (parent) object->transform()->SetParent(parent->transform(), false);
    return object;
}

inline Engine::Canvas* MakeCanvas(const char* name, Engine::RenderMode mode, int sortingOrder = 0) {
    Engine::GameObject* object = Engine::GameObject::CreateWithRect(name);
    auto* canvas = object->AddComponent<Engine::Canvas>();
    canvas->renderMode = mode;
    canvas->sortingOrder = sortingOrder;
    object->AddComponent<Engine::UIRaycaster>();
    return canvas;
}

/// A button with an image and a label, anchored at the bottom centre of its parent, 400 x 200, 100 up.
inline Engine::Button* MakeButton(const char* name, Engine::GameObject* parent, int* clicks) {
    Engine::GameObject* object = MakeRectChild(name, parent);
    auto& rect = object->rectTransform();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.0f};
    rect.pivot = {0.5f, 0.0f};
    rect.sizeDelta = {400, 200};
    rect.anchoredPosition = {0, 100};
    object->AddComponent<Engine::Image>();
    auto* button = object->AddComponent<Engine::Button>();
    if (clicks) button->onClick.Subscribe([clicks] { ++*clicks; });
    Engine::GameObject* label = MakeRectChild("Label", object);
    label->rectTransform().anchorMin = {0, 0};
    label->rectTransform().anchorMax = {1, 1};
    label->rectTransform().sizeDelta = {};
    label->AddComponent<Engine::Text>()->text = name;
    return button;
}

}  // namespace UiTest
