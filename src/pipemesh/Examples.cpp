/*
 * Drives a set of demo lines from shared settings. Waking writes the fixed shapes into the lines'
 * paths and collects the live ones in one list; each frame then rewrites the jiggle paths before
 * that list is rebuilt, so the new points show in the same frame.
 */
#include "pipemesh/Examples.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/math/Quaternion.h"
#include "pipemesh/LineRenderer3D.h"
#include "pipemesh/MathUtils.h"

namespace Tavro::LineRenderer3D {

using Engine::Quaternion;
using Engine::Vector3;

std::vector<Vector3> Examples::Circle(Vector3 center, int nPoints, float radius) {
    std::vector<Vector3> points;
    if (nPoints <= 0) return points;
    points.reserve(static_cast<std::size_t>(nPoints));
    Vector3 offset{0, radius, 0};
    points.push_back(center + offset);
    if (nPoints < 2) return points;
    // The early return above keeps the divisor from being zero. Twenty points make 19 steps of
    // about 18.95 degrees, the 20th landing on the first up to rounding.
    const Quaternion step = Quaternion::AngleAxis(360.0f / static_cast<float>(nPoints - 1), Vector3::forward);
    for (int i = 1; i < nPoints; ++i) {
        offset = step * offset;
        points.push_back(center + offset);
    }
    return points;
}

void Examples::Awake() {
    // Takes a callable rather than a vector, so each line is assigned a fresh point list of its
    // own.
    const auto shape = [this](const std::vector<Engine::Ref<LineRenderer3D>>& group, const auto& positions) {
        for (const auto& line : group) {
            if (!line) continue;
            line->pathData.positions = positions();
            lines.push_back(line);
        }
    };
    shape(zigzagLines, [this] { return zigZagPositions; });
    shape(circleLines, [this] { return Circle({0, 0, 0}, 20, circleRadius); });
    shape(sharpLines, [this] { return sharpPositions; });
    shape(straightLines, [this] { return straightPositions; });
    // Jiggle lines get no points here, since Update writes theirs before every build.
    for (const auto& line : jiggleLines)
        if (line) lines.push_back(line);
}

void Examples::Update() {
    const Vector3 start{0, 0, 0};
    const Vector3 end{0, 0, 15};
    const Vector3 swing{0, 5.0f * std::sin(Engine::Time::Now()), 0};
    // The handles swing in opposite directions, bending the curve into an S: at a sine of 1 they
    // are (0,5,3.75) and (0,-5,11.25).
    const Vector3 startHandle = start + (end - start) * 0.25f + swing;
    const Vector3 endHandle = start + (end - start) * 0.75f - swing;
    // One point has no span to divide: it sits at the start.
    const float last = jigglePointCount > 1 ? static_cast<float>(jigglePointCount - 1) : 1.0f;
    for (const auto& line : jiggleLines) {
        if (!line) continue;
        auto& positions = line->pathData.positions;
        // Clearing keeps the capacity, so a steady point count does not allocate again. With fewer
        // than two points, UpdateMesh below returns early and the line keeps its last mesh.
        positions.clear();
        for (int j = 0; j < jigglePointCount; ++j)
            positions.push_back(
                MathUtils::CalculateBezier(start, startHandle, end, endHandle, static_cast<float>(j) / last));
    }
    for (const auto& line : lines) {
        if (!line) continue;
        line->pipeMeshSettings.radius = radius;
        line->pipeMeshSettings.nVertexPerLoop = nVertexPerLoop;
        line->pipeMeshSettings.nCornerLoops = nCornerPerLoop;
        line->UpdateMesh();
    }
}

}  // namespace Tavro::LineRenderer3D
