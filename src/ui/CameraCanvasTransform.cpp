/*
 * Places the transform relative to the canvas's camera, with offsets measured along the camera's
 * axes; without a canvas or camera the pose stays unchanged.
 */
#include "ui/CameraCanvasTransform.h"

#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/CanvasCamera.h"

namespace Tavro::UI {

void CameraCanvasTransform::Place() {
    Engine::Canvas* canvas = parentCanvas.Get();
    if (!canvas) return;
    const auto camera = Engine::CanvasCamera::Resolve(canvas->worldCamera.Get());
    if (!camera) return;
    const Engine::Quaternion r = camera->rotation;
    const Engine::Vector3 f = r * Engine::Vector3::forward;
    const Engine::Vector3 u = r * Engine::Vector3::up;
    const Engine::Vector3 rt = r * Engine::Vector3::right;
    const Engine::Vector3 position =
        camera->position + f * canvas->planeDistance + u * localPos.y + f * localPos.z + rt * localPos.x;
    // The camera's rotation stands on the left, so localRotation turns the object within the
    // camera's frame.
    transform()->SetPositionAndRotation(position, r * Engine::Quaternion::Euler(localRotation));
}

}  // namespace Tavro::UI
