#pragma once
// Demo of the tube shapes: zig-zags, circles, a jiggling curve, straight and sharp lines.

#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Ref.h"
#include "engine/Reflect.h"
#include "engine/SceneComponent.h"
#include "pipemesh/LineRenderer3D.h"
#include "engine/math/Vector3.h"

namespace Tavro::LineRenderer3D {

/// When it wakes, gives its line groups their shapes; every frame it bends the jiggle lines along a curve that
/// swings with the game time and rebuilds every line with the demo's radius and resolution. Lines destroyed
/// meanwhile are skipped.
class Examples : public Engine::SceneComponent {
public:
    float radius = 0.25f;
    float circleRadius = 2.0f;
    /// At least 3.
    int nVertexPerLoop = 10;
    int jigglePointCount = 10;
    /// At least 0.
    int nCornerPerLoop = 1;
    std::vector<Engine::Ref<LineRenderer3D>> zigzagLines;
    std::vector<Engine::Ref<LineRenderer3D>> circleLines;
    std::vector<Engine::Ref<LineRenderer3D>> jiggleLines;
    std::vector<Engine::Ref<LineRenderer3D>> straightLines;
    std::vector<Engine::Ref<LineRenderer3D>> sharpLines;
    /// Every line of the groups above, filled when the demo wakes.
    std::vector<Engine::Ref<LineRenderer3D>> lines;
    std::vector<Engine::Vector3> zigZagPositions{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2},
                                                 {0, 1, 2}, {0, 1, 3}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}};
    std::vector<Engine::Vector3> sharpPositions{{-0.75f, 0, 0}, {-1, 0, 10}, {1.75f, 0, 0}, {1.25f, 0, 10},
                                                {2, 0, 10},     {3, 0, 0},   {3, 10, 0}};
    std::vector<Engine::Vector3> straightPositions{{0, 0, 0}, {0, 0, 1}, {0, 0, 2}, {0, 0, 3}, {0, 0, 4}, {0, 0, 5}};

    ENGINE_REFLECT(Examples, radius, circleRadius, nVertexPerLoop, jigglePointCount, nCornerPerLoop, zigzagLines,
                   circleLines, jiggleLines, straightLines, sharpLines, lines, zigZagPositions, sharpPositions,
                   straightPositions)

    /// nPoints points on a circle about the z axis: center + (0, radius, 0), then each offset turned by
    /// 360 / (nPoints - 1) degrees about z, so the last point closes on the first. One point gives just the
    /// first; none for 0 or fewer.
    [[nodiscard]] static std::vector<Engine::Vector3> Circle(Engine::Vector3 center, int nPoints, float radius);

    void Awake() override;
    void Update() override;
};

}  // namespace Tavro::LineRenderer3D

ENGINE_COMPONENT(Tavro::LineRenderer3D::Examples, "Examples");
