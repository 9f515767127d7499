/*
 * Fits root canvases to the current screen and starts the drawing of the UI once per frame.
 * UpdatePlacement first takes the scale factor from an enabled scaler, then has RectMath turn it
 * and the screen size into a size, position and scale, and writes those to the rect transform.
 * OnGUI shares one frame stamp among the canvases, so the first to run in a frame draws for the
 * rest.
 */
#include "engine/ui/Canvas.h"

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "engine/StartupHooks.h"
#include "engine/Time.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectMath.h"
#include "engine/ui/UIEvents.h"

namespace Engine {

// The search starts at the parent's object, because one from this object would find this canvas
// itself.
bool Canvas::isRootCanvas() const {
    const Transform* parent = transform()->parent();
    return !parent || !parent->gameObject()->GetComponentInParent<Canvas>();
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* at = transform()->parent(); at; at = at->parent())
        if (auto* c = at->gameObject()->GetComponent<Canvas>()) root = c;
    return root;
}

// Mode and camera come from the root, so a nested canvas's own settings have no effect here.
std::optional<CameraView> Canvas::EventCamera() {
    Canvas* root = rootCanvas();
    if (root->renderMode == RenderMode::ScreenSpaceOverlay) return std::nullopt;
    return CanvasCamera::Resolve(root->worldCamera.Get());
}

void Canvas::UpdatePlacement() {
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor = scaler->ComputeScaleFactor();
    if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
    auto* rect = dynamic_cast<RectTransform*>(transform());
    if (!rect) return;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    // The placement divides by the factor, so zero or a negative value falls back to 1. With
    // factor 2, a 1600x1200 screen gives an 800x600 rectangle at scale 2.
    const float factor = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    RectMath::CanvasPlacement placement = RectMath::OverlayPlacement(screen, factor);
    if (renderMode == RenderMode::ScreenSpaceCamera) {
        if (const auto camera = CanvasCamera::Resolve(worldCamera.Get()))
            placement = RectMath::CameraPlacement(screen, factor, camera->position, camera->rotation, planeDistance,
                                                  camera->orthographic,
                                                  camera->orthographic ? camera->orthographicSize
                                                                       : camera->fieldOfView);
    }
    rect->anchorMin = rect->anchorMax = Vector2::zero;
    rect->pivot = {0.5f, 0.5f};
    rect->sizeDelta = placement.size;
    rect->anchoredPosition = Vector2::zero;
    // A root canvas under a plain transform is still placed in world space.
    rect->SetPositionAndRotation(placement.position, placement.rotation);
    // Dividing by the parent's world scale cancels it: a wanted scale of 2 under a parent at 4
    // needs a local scale of 0.5. A zero axis counts as 1 to avoid dividing by zero.
    Vector3 parentScale = rect->parent() ? rect->parent()->lossyScale() : Vector3::one;
    for (int i = 0; i < 3; ++i)
        if (parentScale[i] == 0.0f) parentScale[i] = 1.0f;
    rect->localScale = {placement.scale.x / parentScale.x, placement.scale.y / parentScale.y,
                        placement.scale.z / parentScale.z};
}

namespace {
std::int64_t gDrawnFrame = -1;
}  // namespace

void Canvas::OnGUI() {
    // The GUI may run several passes a frame; the canvases are drawn once.
    if (gDrawnFrame == Time::FrameCount()) return;
    gDrawnFrame = Time::FrameCount();
    UiRenderer::Draw();
}

float CanvasScaler::ComputeScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor;
    const Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    return RectMath::ScaleFactor(screen, referenceResolution, screenMatchMode, matchWidthOrHeight);
}

}  // namespace Engine

// At every boot: the UI's frame hooks, and frame counts that start again.
ENGINE_STARTUP_HOOK(Engine::StartupStage::Earliest, -10000, [] {
    // A stamp kept from an earlier run could equal a new frame's count and suppress its drawing.
    Engine::gDrawnFrame = -1;
    Engine::UIEvents::InstallFrameHooks();
});
