#pragma once
// Highlight: one taken mask and border of the highlight canvas, placed together in screen pixels.

#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Camera;
class Canvas;
class RectTransform;
}  // namespace Engine

/// A window on screen: its centre in pixels and its size in canvas units.
struct HighlightPosSize {
    Engine::Vector2 posScreen{};
    Engine::Vector2 sizeDelta{};
};

/// Borrowed views of a mask and a border taken from HighlightUIComp::NewHighlight; give them back with
/// HighlightUIComp::ReleaseHighlight. Operations on a highlight whose objects are gone fail with NullReferenceError.
struct Highlight {
    Engine::Ref<Engine::RectTransform> maskRect;
    Engine::Ref<Engine::RectTransform> borderRect;
    Engine::Ref<Engine::Canvas> canvas;

    /// World position of both rects = (x, y, 0): the canvas is a screen-space overlay, so that is the pixel.
    void SetPosScreen(Engine::Vector2 positionScreen) const;
    /// Size delta of both rects, in canvas units.
    void SetSize(Engine::Vector2 sizeDelta) const;
    void SetPosSize(const HighlightPosSize& posSize) const;

    /// The window centred on the projection of `center` that covers the eight corners of the box center ± size/2.
    /// cam null: the main camera (NullReferenceError when there is none).
    [[nodiscard]] HighlightPosSize WorldToScreenPosSize(Engine::Vector3 center, Engine::Vector3 size,
                                                        bool makeSquare, const Engine::Camera* cam = nullptr) const;
    /// The window centred on the projection of `centerWorld` reaching the farthest projected point on each side,
    /// in canvas units (pixels / the canvas's scale factor); square with the larger side when `makeSquare`. An
    /// empty point list gives a size from the start values, not a usable window.
    [[nodiscard]] HighlightPosSize WorldToScreenPosSizeWithCorner(Engine::Vector3 centerWorld,
                                                                  const std::vector<Engine::Vector3>& pointsWorld,
                                                                  bool makeSquare,
                                                                  const Engine::Camera* cam = nullptr) const;
    /// UIMath::ScreenToRectLocal.
    [[nodiscard]] static Engine::Vector2 ScreenToRectLocal(Engine::Canvas& canvas,
                                                           Engine::RectTransform& parentRectTransform,
                                                           Engine::Vector2 screenPoint);
};
