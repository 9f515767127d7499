#pragma once
// UIEvents: the pointer on canvases. Once per frame, before any Update, every pointer (each finger by its id, the
// mouse as -1) is hit-tested against the canvases and turned into presses, clicks and drags.

#include "engine/math/Vector2.h"

namespace Engine {

class GameObject;

/// Hit-testing: canvases with an enabled UIRaycaster on an active object are tried by descending sortingOrder,
/// ties by hierarchy order with the later one first; inside a canvas the graphics are tried from the last drawn
/// (the last sibling, deepest) to the first. A graphic is hit when it is enabled, a raycast target, on an active
/// object, and the point falls inside its rectangle.
///
/// A press goes to the nearest object (from the hit one up) with a click handler, and to the nearest one with a
/// drag handler. Moving past the drag threshold begins a drag (OnBeginDrag, then OnDrag on each later move, and
/// OnEndDrag at the release); a drag of an object other than the pressed one cancels the click. A release over
/// the pressed object clicks it; a cancelled touch does not. Handlers are the enabled scene components of that
/// object that implement the interface; each call is guarded.
class UIEvents {
public:
    /// Whether the pointer was over a raycast-target graphic at this frame's hit test (-1: the mouse).
    [[nodiscard]] static bool IsPointerOverUI(int pointerId = -1);
    /// The object of the top graphic under a screen point now, or null. Borrowed.
    [[nodiscard]] static GameObject* Raycast(Vector2 screenPoint);
    /// Movement in pixels that turns a press into a drag (10 by default; back to it at every boot).
    [[nodiscard]] static float DragThreshold() noexcept;
    static void SetDragThreshold(float pixels) noexcept;

    /// Frame phase 2: places the canvases and delivers the pointer events (the player calls it).
    static void Process();
    /// Frame phase 9: places the canvases, rebuilds layout groups and size fitters, and lays out every rect.
    static void RebuildLayout();
    /// Forgets every pointer.
    static void Reset();
    /// Forgets every pointer and layout record and adds Process and RebuildLayout to the frame. Run at every
    /// player boot by a start-up hook that sits beside Canvas, so that any program with canvases has it.
    static void InstallFrameHooks();
};

}  // namespace Engine
