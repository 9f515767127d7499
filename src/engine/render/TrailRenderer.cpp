/*
 * Keeps a time-ordered list of positions and turns it into strip points on request. Advance
 * changes the list once per LateUpdate; CollectStrip only reads it, adding the live position as
 * the head.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/Time.h"
#include "engine/Transform.h"

namespace Engine {

ENGINE_COMPONENT(TrailRenderer, "TrailRenderer", 0);

void TrailRenderer::LateUpdate() { Advance(Time::Now()); }

void TrailRenderer::Advance(float now) {
    // Expiry runs before the emitting test, so an existing trail still shrinks after emission
    // stops.
    std::erase_if(points, [&](const Point& p) { return now - p.birth > time; });
    if (!emitting) return;
    const Vector3 here = transform()->position();
    if (points.empty() || Vector3::Distance(points.back().position, here) >= minVertexDistance) {
        points.push_back(Point{here, now});
    }
}

void TrailRenderer::CollectStrip(float now, std::vector<StripPoint>& out) const {
    const Vector3 head = transform()->position();
    // A head equal to the newest point would add a zero-length segment, so it is left out.
    const bool headIsLast = !points.empty() && points.back().position == head;
    const std::size_t count = points.size() + (headIsLast ? 0 : 1);
    if (count < 2 || time <= 0.0f) return;
    auto add = [&](Vector3 position, float birth) {
        // With time 5 and an age of 2.5, t is 0.5 and the default width 0.1 to 0 becomes 0.05.
        const float t = std::clamp((now - birth) / time, 0.0f, 1.0f);
        out.push_back(
            StripPoint{position, startWidth + (endWidth - startWidth) * t, Color::Lerp(startColor, endColor, t)});
    };
    if (!headIsLast) add(head, now);
    for (auto it = points.rbegin(); it != points.rend(); ++it) add(it->position, it->birth);
}

}  // namespace Engine
