#pragma once
// CameraCanvasTransform: keeps its object on a camera canvas's plane without being parented to it.

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"

namespace Tavro::UI {

/// Every frame: with the canvas camera's pose (P, rotation R, axes F, U, Rt) and plane distance d, the object is
/// put at P + F·d + Rt·localPos.x + U·localPos.y + F·localPos.z with rotation R · Euler(localRotation). Nothing
/// happens without a canvas or without a camera on it.
class CameraCanvasTransform : public Engine::SceneComponent {
public:
    Engine::Ref<Engine::Canvas> parentCanvas;
    Engine::Vector3 localPos;
    /// Euler angles in degrees.
    Engine::Vector3 localRotation;

    /// The placement step (Update calls it).
    void Place();
    void Update() override { Place(); }

    ENGINE_REFLECT(CameraCanvasTransform, parentCanvas, localPos, localRotation)
};

}  // namespace Tavro::UI

ENGINE_COMPONENT(Tavro::UI::CameraCanvasTransform, "CameraCanvasTransform");
