#pragma once
// TrailRenderer: a fading strip behind a moving object.

#include <vector>

#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderTypes.h"

namespace Engine {

/// Records the object's position every frame (LateUpdate) while `emitting`, keeps each point for `time` seconds
/// and draws the points as a strip from the object (startWidth, startColor) to the oldest point (endWidth,
/// endColor).
class TrailRenderer : public SceneComponent {
public:
    float time = 5.0f;
    float startWidth = 0.1f;
    float endWidth = 0.0f;
    Color startColor = Color::white;
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    bool emitting = true;
    /// A new point is recorded only this far from the last one.
    float minVertexDistance = 0.1f;
    ENGINE_REFLECT(TrailRenderer, time, startWidth, endWidth, startColor, endColor, emitting, minVertexDistance)

    void LateUpdate() override;

    /// Drops every recorded point.
    void Clear() noexcept { points.clear(); }
    [[nodiscard]] int PositionCount() const noexcept { return static_cast<int>(points.size()); }

    /// Records and ages points as of `now` (LateUpdate does this with the game time).
    void Advance(float now);
    /// The strip from the object's current position back to the oldest point, appended to out; fewer than two
    /// points append nothing.
    void CollectStrip(float now, std::vector<StripPoint>& out) const;

private:
    struct Point {
        Vector3 position;
        float birth = 0.0f;
    };
    std::vector<Point> points;  // oldest first
};

}  // namespace Engine
