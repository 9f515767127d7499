#pragma once
// Where the rings of a tube go: shared by the smooth and the faceted generator, which differ only in how
// many copies of each ring they write and what normals the copies carry.

#include <cstddef>

#include "base/Assert.h"

#include "engine/math/Math.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "pipemesh/MeshData.h"
#include "pipemesh/PathData.h"
#include "pipemesh/PipeMeshSettings.h"

namespace Tavro::LineRenderer3D::RingPlacement {

/// n as the generators use it: values below 3 read as 3.
[[nodiscard]] inline int RingSize(const PipeMeshSettings& settings) noexcept {
    return settings.nVertexPerLoop < 3 ? 3 : settings.nVertexPerLoop;
}
/// K as the generators use it: negative values read as 0.
[[nodiscard]] inline int CornerLoops(const PipeMeshSettings& settings) noexcept {
    return settings.nCornerLoops < 0 ? 0 : settings.nCornerLoops;
}
/// a = K (m - 2), the number of corner rings.
[[nodiscard]] inline int CornerRings(const PathData& path, const PipeMeshSettings& settings) noexcept {
    return CornerLoops(settings) * (static_cast<int>(path.positions.size()) - 2);
}

inline void CheckPath([[maybe_unused]] const PathData& path) {
    TAVRO_ASSERT(path.positions.size() >= 2 && path.forwards.size() + 1 == path.positions.size() &&
                     path.loopRotations.size() == path.forwards.size() && path.lengths.size() == path.forwards.size(),
                 "path arrays do not match its positions: call PathData::UpdateData first");
}

/// Whether a ring closes the tube (first or last point) or sits at an inner point.
enum class RingKind { End, Inner };

/// One ring per point; inner rings take the frame half-way between their two segments. Calls
/// write(position, rotation, runningLength, kind) in path order, starting the running length at length.
template <class Write>
void SingleCorner(const PathData& path, float length, Write&& write) {
    const std::size_t m = path.positions.size();
    float s = length;
    write(path.positions[0], path.loopRotations[0], s, RingKind::End);
    for (std::size_t k = 1; k + 1 < m; ++k) {
        s += path.lengths[k - 1];
        const Engine::Quaternion halfway =
            Engine::Quaternion::Slerp(path.loopRotations[k - 1], path.loopRotations[k], 0.5f);
        write(path.positions[k], halfway, s, RingKind::Inner);
    }
    s += path.lengths[m - 2];
    write(path.positions[m - 1], path.loopRotations[m - 2], s, RingKind::End);
}

/// cornerLoops rings per inner point (any count but 1), spread evenly in rotation from the incoming to the
/// outgoing frame and placed on the straight pieces one radius before and after the corner. 0 gives one
/// straight tube from the first to the last point. Same callback as SingleCorner.
template <class Write>
void Spread(const PathData& path, float radius, int cornerLoops, float length, Write&& write) {
    using Engine::Vector3;
    const std::size_t m = path.positions.size();
    const float o = 1.0f / static_cast<float>(cornerLoops - 1);
    float s = length;
    write(path.positions[0], path.loopRotations[0], s, RingKind::End);
    s += radius;
    for (std::size_t k = 1; k + 1 < m; ++k) {
        const Vector3 p = path.positions[k];
        const Vector3 before = p - path.forwards[k - 1] * radius;
        const Vector3 after = p + path.forwards[k] * radius;
        s += path.lengths[k - 1] - 2.0f * radius - 2.0f * radius * o;
        for (int i = 0; i < cornerLoops; ++i) {
            const float lambda = o * static_cast<float>(i);
            const Engine::Quaternion rotation =
                Engine::Quaternion::Slerp(path.loopRotations[k - 1], path.loopRotations[k], lambda);
            const Vector3 position = lambda > 0.5f
                                         ? p + (after - p) * Engine::Math::Clamp((lambda - 0.5f) * 2.0f, 0.0f, 1.0f)
                                         : before + (p - before) * Engine::Math::Clamp(2.0f * lambda, 0.0f, 1.0f);
            s += 2.0f * radius * o;
            write(position, rotation, s, RingKind::Inner);
        }
    }
    s += path.lengths[m - 2] - radius;
    write(path.positions[m - 1], path.loopRotations[m - 2], s, RingKind::End);
}

/// v of a ring's texture coordinate: the running length in texture units wrapped into [0, 1].
[[nodiscard]] inline float WrapV(float runningLength, float lengthToUV) noexcept {
    const float x = runningLength * lengthToUV;
    return Engine::Math::Clamp(x - Engine::Math::Floor(x), 0.0f, 1.0f);
}

}  // namespace Tavro::LineRenderer3D::RingPlacement

namespace Tavro::LineRenderer3D::RingPlacement {

/// The vertices of both flat caps from vertex index nLoopVertices on: a copy of the last ring (the n vertices
/// before nLoopVertices) and the end centre, then a copy of the first ring (from 0) and the start centre. Cap
/// normals are the unit end directions facing away from the tube; uvs map the ring table's directions onto a
/// disc. Table entries need a dir member.
template <class Table>
void FlatCaps(const PathData& path, MeshData& mesh, float lengthToUV, const Table& table, int nLoopVertices,
              int& vertexIndex) {
    using Engine::Vector2;
    using Engine::Vector3;
    const std::size_t m = path.positions.size();
    const int n = static_cast<int>(table.size());
    const auto discUV = [&](Vector3 dir) {
        return Vector2{(dir.x + 1.0f) * 0.5f, lengthToUV * (dir.y + 1.0f) * 0.5f};
    };
    const auto writeCap = [&](int firstRingVertex, Vector3 centre, Vector3 normal) {
        for (int j = 0; j < n; ++j, ++vertexIndex) {
            mesh.vertices[vertexIndex] = mesh.vertices[firstRingVertex + j];
            mesh.normals[vertexIndex] = normal;
            mesh.uvs[vertexIndex] = discUV(table[j].dir);
        }
        mesh.vertices[vertexIndex] = centre;
        mesh.normals[vertexIndex] = normal;
        mesh.uvs[vertexIndex] = {0.5f, lengthToUV * 0.5f};
        ++vertexIndex;
    };
    const Vector3 endNormal = Vector3::Normalize(path.positions[m - 1] - path.positions[m - 2]);
    writeCap(nLoopVertices - n, path.positions[m - 1], endNormal);
    const Vector3 startNormal = Vector3::Normalize(path.positions[0] - path.positions[1]);
    writeCap(0, path.positions[0], startNormal);
}

}  // namespace Tavro::LineRenderer3D::RingPlacement
