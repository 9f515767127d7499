#pragma once
// CanvasMono: sets up the canvas on its object when it is created.

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Canvas.h"

namespace Tavro::UI {

/// At creation: a non-zero `sortingOrder` replaces the canvas's own; `screenSpaceCamera` switches the canvas to
/// the camera mode and gives it the main camera when it has no camera. `canvas` must be set (Reset fills it
/// from the own object, as the authoring tools do).
class CanvasMono : public Engine::SceneComponent {
public:
    /// 0 leaves the canvas's sorting order alone.
    int sortingOrder = 0;
    bool screenSpaceCamera = false;
    Engine::Ref<Engine::Canvas> canvas;

    /// Authoring step: takes the own object's canvas when none is set.
    void Reset();
    /// Enables or disables the canvas object's UI raycaster, adding one first when there is none.
    void SetInputActive(bool active);
    /// The screen point met with the plane of the canvas's rectangle (through the canvas's camera, none for an
    /// overlay canvas); false, and `worldPos` unchanged, when the screen ray misses the plane.
    [[nodiscard]] bool ScreenPointToWorldPos(Engine::Vector2 screenPoint, Engine::Vector3& worldPos) const;

    void Awake() override;

    ENGINE_REFLECT(CanvasMono, sortingOrder, screenSpaceCamera, canvas)
};

}  // namespace Tavro::UI

ENGINE_COMPONENT(Tavro::UI::CanvasMono, "CanvasMono");
