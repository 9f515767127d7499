/*
 * Prepares a canvas for use and answers pointer questions about it. Reset finds the canvas while
 * authoring, and Awake then pushes the configured order and camera mode onto it. The remaining
 * methods work on that same canvas, which may sit on another object than this component, so the
 * reference must be set before Awake or any of them runs.
 */
#include "ui/CanvasMono.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMath.h"

namespace Tavro::UI {

void CanvasMono::Reset() {
    if (!canvas) canvas = GetComponent<Engine::Canvas>();
}

void CanvasMono::Awake() {
    Engine::Canvas& target = *canvas;
    if (sortingOrder != 0) target.sortingOrder = sortingOrder;
    // A camera that is already assigned wins over the main camera.
    if (screenSpaceCamera) {
        target.renderMode = Engine::RenderMode::ScreenSpaceCamera;
        if (!target.worldCamera) target.worldCamera = Engine::Camera::Main();
    }
}

void CanvasMono::SetInputActive(bool active) {
    Engine::GameObject& object = *canvas->gameObject();
    auto* raycaster = object.GetComponent<Engine::UIRaycaster>();
    // A missing raycaster is added even when `active` is false, and is then disabled at once.
    if (!raycaster) raycaster = object.AddComponent<Engine::UIRaycaster>();
    raycaster->SetEnabled(active);
}

bool CanvasMono::ScreenPointToWorldPos(Engine::Vector2 screenPoint, Engine::Vector3& worldPos) const {
    Engine::Canvas& target = *canvas;
    // The reference cast throws std::bad_cast when the canvas's transform is no RectTransform.
    auto& rect = dynamic_cast<Engine::RectTransform&>(*target.transform());
    std::optional<Engine::CameraView> camera;
    if (target.renderMode != Engine::RenderMode::ScreenSpaceOverlay)
        camera = Engine::CanvasCamera::Resolve(target.worldCamera.Get());
    return Engine::RectMath::ScreenToWorldInRect(rect, screenPoint, camera ? &*camera : nullptr, worldPos);
}

}  // namespace Tavro::UI
