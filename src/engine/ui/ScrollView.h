#pragma once
// ScrollView: content moved inside a viewport by dragging, with inertia.

#include "base/Event.h"
#include "engine/Ref.h"
#include "engine/RectTransform.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEvents.h"

namespace Engine {

/// Drags move `content` (a child of `viewport`) inside `viewport`, clamped to its edges, on the enabled axes.
/// After a drag the content keeps moving with its velocity, slowed by decelerationRate per second. The normalized
/// position is 0 at the left/bottom and 1 at the right/top edge of the content (0 on an axis where the content is
/// no larger than the viewport). Setting it moves the content at once and keeps the velocity, so a fling goes on.
/// Begin-drag and end-drag also go to the other components on this object that handle them.
class ScrollView : public SceneComponent, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// Canvas units per second.
    Vector2 velocity;
    /// Raised with the normalized position whenever the content moved.
    Event<Vector2> onValueChanged;

    [[nodiscard]] Vector2 normalizedPosition();
    void SetNormalizedPosition(Vector2 position);
    [[nodiscard]] float horizontalNormalizedPosition() { return normalizedPosition().x; }
    [[nodiscard]] float verticalNormalizedPosition() { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float x);
    void SetVerticalNormalizedPosition(float y);
    [[nodiscard]] bool IsDragging() const noexcept { return m_Dragging; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void LateUpdate() override;

    ScrollView& operator=(const ScrollView& other) noexcept {
        SceneComponent::operator=(other);
        content = other.content;
        viewport = other.viewport;
        horizontal = other.horizontal;
        vertical = other.vertical;
        inertia = other.inertia;
        decelerationRate = other.decelerationRate;
        return *this;
    }

    // m_Dragging is listed so that code reading the dragging flag by name (the reflection helper) finds it.
    ENGINE_REFLECT(ScrollView, content, viewport, horizontal, vertical, inertia, decelerationRate, m_Dragging)

private:
    struct Bounds2 {
        Rect view;
        Rect content;
    };
    [[nodiscard]] bool GetBounds(Bounds2& out);
    /// Moves the content by delta (canvas units), clamped to the viewport; returns the movement made.
    Vector2 MoveContent(Vector2 delta);
    [[nodiscard]] RectTransform* DragSpace();

    bool m_Dragging = false;
    Vector2 dragStartLocal_;
    Vector2 dragContentStart_;
    Vector2 previousContentPosition_;
    bool hasPrevious_ = false;
};

}  // namespace Engine

// Registered in the header: every file that includes it registers the class, so scene files can name it even
// when the static library would otherwise drop the object file that defines it.
ENGINE_COMPONENT(Engine::ScrollView, "ScrollView");
