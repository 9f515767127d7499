#pragma once
// Pointer events of the UI layer and the handler interfaces scene components implement to receive them.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"

namespace Engine {

/// One pointer (a finger by its id, or the mouse as -1) as the UI layer saw it this frame. Borrowed for the call.
struct PointerEventData {
    int pointerId = -1;
    Vector2 position;
    /// Movement since the last frame, in pixels.
    Vector2 delta;
    Vector2 pressPosition;
    /// The object that took the press (a click handler), and the one being dragged.
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

/// A press and a release over the same handler object, without a drag of another object in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

/// Delivered once the pointer moved past the drag threshold after a press on (or under) the handler's object.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Engine
