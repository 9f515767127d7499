/*
 * Measures the content and the view in one shared local space and moves the content through its
 * anchoredPosition. Drag events turn the pointer into a point in that space, and MoveContent
 * clamps the resulting shift to the edges. LateUpdate derives velocity while a drag is on and
 * spends it as a fling afterwards. It also compares the content's position with the one it stored
 * last time, so movement from other code raises onValueChanged too.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/ComponentRegistry.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "engine/math/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMath.h"

namespace Engine {

namespace {
constexpr float kStopSpeed = 1.0f;  // canvas units per second below which a fling ends
}  // namespace

// Falls back to the content's parent when no viewport is set. A null result makes the callers do
// nothing.
RectTransform* ScrollView::DragSpace() {
    if (RectTransform* v = viewport.Get()) return v;
    return content ? dynamic_cast<RectTransform*>(content->parent()) : nullptr;
}

bool ScrollView::GetBounds(Bounds2& out) {
    RectTransform* c = content.Get();
    RectTransform* v = DragSpace();
    if (!c || !v) return false;
    RectMath::Sync(*c);
    RectMath::Sync(*v);
    out.view = RectMath::GetRect(*v);
    // The infinities let the first corner set both ends. The result is an axis-aligned box in the
    // view's space, even for rotated content.
    Vector2 lo{Math::Infinity, Math::Infinity};
    Vector2 hi{Math::NegativeInfinity, Math::NegativeInfinity};
    for (const Vector3 corner : RectMath::WorldCorners(c->localToWorldMatrix(), RectMath::GetRect(*c))) {
        const Vector3 p = v->InverseTransformPoint(corner);
        lo = Vector2::Min(lo, {p.x, p.y});
        hi = Vector2::Max(hi, {p.x, p.y});
    }
    out.content = Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
    return true;
}

Vector2 ScrollView::normalizedPosition() {
    Bounds2 b;
    if (!GetBounds(b)) return {};
    Vector2 n;
    for (int axis = 0; axis < 2; ++axis) {
        // Spare is how far the content can travel. With a view from 0 to 100 and content from -50
        // to 250, it is 300 - 100 = 200, and the position is (0 + 50) / 200 = 0.25.
        const float spare = b.content.Size()[axis] - b.view.Size()[axis];
        n[axis] = spare > 0.0f ? (b.view.Min()[axis] - b.content.Min()[axis]) / spare : 0.0f;
    }
    return n;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    Bounds2 b;
    if (!GetBounds(b)) return;
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        const float spare = b.content.Size()[axis] - b.view.Size()[axis];
        if (spare <= 0.0f) continue;
        // Inverts normalizedPosition: with view min 0, spare 200 and content min -50, a position
        // of 0.5 gives (0 - 100) + 50 = -50. Values outside 0 to 1 are not clamped here.
        delta[axis] = (b.view.Min()[axis] - position[axis] * spare) - b.content.Min()[axis];
    }
    if (delta == Vector2::zero) return;
    // Moving the anchors and laying out again keeps the layout's record of where it put the content.
    content->anchoredPosition += delta;
    RectMath::Sync(*content);
}

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, normalizedPosition().y}); }

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({normalizedPosition().x, y}); }

Vector2 ScrollView::MoveContent(Vector2 delta) {
    Bounds2 b;
    if (!GetBounds(b)) return {};
    Vector2 moved;
    for (int axis = 0; axis < 2; ++axis) {
        if ((axis == 0 && !horizontal) || (axis == 1 && !vertical)) continue;
        const float spare = b.content.Size()[axis] - b.view.Size()[axis];
        if (spare <= 0.0f) continue;
        // A view from 0 to 100 and a content size of 300 let the content's min range from -200 to
        // 0. From a min of -50, a delta of 80 aims at 30, is clamped to 0 and comes back as 50.
        const float lowest = b.view.Max()[axis] - b.content.Size()[axis];  // content's min at the far end
        const float highest = b.view.Min()[axis];
        const float target = Math::Clamp(b.content.Min()[axis] + delta[axis], lowest, highest);
        moved[axis] = target - b.content.Min()[axis];
    }
    if (moved != Vector2::zero) {
        content->anchoredPosition += moved;
        RectMath::Sync(*content);
    }
    return moved;
}

void ScrollView::OnBeginDrag(const PointerEventData& eventData) {
    RectTransform* space = DragSpace();
    if (!space || !content || !isActiveAndEnabled()) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    const auto camera = canvas ? canvas->EventCamera() : std::nullopt;
    if (!RectMath::ScreenToLocalInRect(*space, eventData.position, camera ? &*camera : nullptr, dragStartLocal_))
        return;
    dragContentStart_ = content->anchoredPosition;
    velocity = Vector2::zero;
    m_Dragging = true;
}

void ScrollView::OnDrag(const PointerEventData& eventData) {
    RectTransform* space = DragSpace();
    if (!m_Dragging || !space || !content) return;
    Canvas* canvas = GetComponentInParent<Canvas>();
    const auto camera = canvas ? canvas->EventCamera() : std::nullopt;
    Vector2 local;
    if (!RectMath::ScreenToLocalInRect(*space, eventData.position, camera ? &*camera : nullptr, local)) return;
    // Measured from the drag's start, not from the last event, so after overshooting an edge the
    // content stays there until the pointer has come back the same distance.
    const Vector2 target = dragContentStart_ + (local - dragStartLocal_);
    (void)MoveContent(target - content->anchoredPosition);
}

void ScrollView::OnEndDrag(const PointerEventData&) { m_Dragging = false; }

void ScrollView::LateUpdate() {
    if (!content) return;
    const float dt = Time::UnscaledDelta();
    if (dt > 0.0f) {
        if (m_Dragging) {
            if (hasPrevious_) {
                const Vector2 measured = (content->anchoredPosition - previousContentPosition_) / dt;
                velocity = Vector2::Lerp(velocity, measured, dt * 10.0f);
            }
        } else if (inertia && velocity != Vector2::zero) {
            // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000
            // falls to 135 after one second, however many frames that took.
            const float keep = std::pow(decelerationRate, dt);
            velocity *= keep;
            for (int axis = 0; axis < 2; ++axis)
                if (std::fabs(velocity[axis]) < kStopSpeed) velocity[axis] = 0.0f;
            const Vector2 wanted = velocity * dt;
            const Vector2 moved = MoveContent(wanted);
            // An edge stops the fling on that axis.
            for (int axis = 0; axis < 2; ++axis)
                if (std::fabs(moved[axis] - wanted[axis]) > 1e-4f) velocity[axis] = 0.0f;
        } else if (!inertia) {
            velocity = Vector2::zero;
        }
    }
    // Read before the listeners run, so a move made by a listener is noticed at the next
    // LateUpdate. The first run only stores the position.
    const Vector2 now = content->anchoredPosition;
    if (hasPrevious_ && now != previousContentPosition_) {
        const Vector2 n = normalizedPosition();
        detail::GuardedCall("a scroll view listener", [&] { onValueChanged.Raise(n); });
    }
    previousContentPosition_ = now;
    hasPrevious_ = true;
}

}  // namespace Engine
