#pragma once
// Canvas: the root of a UI hierarchy, placed on the screen or in the world.

#include <optional>

#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/ui/CanvasCamera.h"

namespace Engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// A canvas on an object with a RectTransform. A root canvas (no canvas above it) in a screen mode is placed by
/// the UI layer before the UI events and before layout each frame: ScreenSpaceOverlay covers the screen with
/// world units as pixels; ScreenSpaceCamera sits planeDistance in front of worldCamera, filling its view (and
/// acts as an overlay without a camera); WorldSpace is left where it is. Higher sortingOrder draws and takes the
/// pointer on top. scaleFactor scales canvas units to pixels; a CanvasScaler on the object sets it.
///
/// The canvases are drawn in the GUI phase: the first canvas whose OnGUI runs in a frame draws them all (UI
/// under the immediate-mode GUI), so canvases come early in the execution order.
class Canvas : public SceneComponent {
public:
    void OnGUI() override;

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    /// A camera component (see CanvasCamera); may be null.
    Ref<Component> worldCamera;
    float planeDistance = 100.0f;
    int sortingOrder = 0;
    float scaleFactor = 1.0f;

    [[nodiscard]] bool isRootCanvas() const;
    /// The outermost canvas of this hierarchy (this one when it is a root). Borrowed.
    [[nodiscard]] Canvas* rootCanvas();
    /// The camera whose rays reach this canvas's graphics: none for an overlay (or a camera canvas without a
    /// resolvable camera), the world camera otherwise. Nested canvases use their root's.
    [[nodiscard]] std::optional<CameraView> EventCamera();
    /// Applies the scaler and places the root rectangle now (the UI layer calls it every frame).
    void UpdatePlacement();

    ENGINE_REFLECT(Canvas, renderMode, worldCamera, planeDistance, sortingOrder, scaleFactor)
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::Canvas, "Canvas", -32000);
