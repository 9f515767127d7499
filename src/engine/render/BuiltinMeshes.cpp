/*
 * Generates the cube, quad and sphere in code and hands out one shared copy of each. A maker fills
 * a Builder with positions, normals and texture coordinates, and Build passes the lists to a new
 * Mesh. Vertices must be added before the triangles that use them, because Triangle reads their
 * positions to settle the winding.
 */
#include "engine/render/BuiltinMeshes.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Mesh.h"

namespace Engine {
namespace {

struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    // Front faces are clockwise as seen in the left-handed frame, which makes Cross(b - a, c - a) point out of
    // the face; the triangle is turned round when it does not agree with the outward direction.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
        const Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }

    std::shared_ptr<Mesh> Build(const char* name) {
        auto mesh = std::make_shared<Mesh>(name);
        mesh->SetVertices(vertices);
        mesh->SetNormals(normals);
        mesh->SetUv(uv);
        mesh->SetTriangles(std::span<const std::uint32_t>(triangles));
        // Needs the vertices set above; culling tests a mesh by its bounds.
        mesh->RecalculateBounds();
        return mesh;
    }
};

// Each face gets its own four vertices, 24 in all, because a corner shared by three faces would
// need three different normals.
std::shared_ptr<Mesh> MakeCube() {
    Builder b;
    const Vector3 axes[6] = {Vector3::back, Vector3::forward, Vector3::left, Vector3::right, Vector3::down,
                             Vector3::up};
    for (Vector3 n : axes) {
        // Two axes in the face's plane.
        const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right : Vector3::Cross(Vector3::up, n);
        const Vector3 v = Vector3::Cross(n, u);
        const auto first = static_cast<std::uint32_t>(b.vertices.size());
        const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (Vector2 c : corners) {
            b.vertices.push_back(n * 0.5f + u * (c.x - 0.5f) + v * (c.y - 0.5f));
            b.normals.push_back(n);
            b.uv.push_back(c);
        }
        b.Triangle(first, first + 1, first + 2, n);
        b.Triangle(first, first + 2, first + 3, n);
    }
    return b.Build("Cube");
}

std::shared_ptr<Mesh> MakeQuad() {
    Builder b;
    const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (Vector2 c : corners) {
        b.vertices.push_back({c.x - 0.5f, c.y - 0.5f, 0.0f});
        b.normals.push_back(Vector3::back);
        b.uv.push_back(c);
    }
    // The corners run anticlockwise seen from -z: the cross product of 0, 1, 2 is (0, 0, 1),
    // against back, so Triangle stores 0, 2, 1.
    b.Triangle(0, 1, 2, Vector3::back);
    b.Triangle(0, 2, 3, Vector3::back);
    return b.Build("Quad");
}

std::shared_ptr<Mesh> MakeSphere() {
    constexpr int kSegments = 24;
    constexpr int kRings = 16;
    Builder b;
    for (int ring = 0; ring <= kRings; ++ring) {
        const float theta = Math::PI * static_cast<float>(ring) / kRings;
        // One column more than there are segments: the last repeats the first one's positions with
        // u = 1 instead of 0, so the texture does not run backwards across the seam.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float phi = 2.0f * Math::PI * static_cast<float>(segment) / kSegments;
            // Theta 0 is the bottom pole, so v rises from 0 there to 1 at the top. The direction
            // has length 1 and serves as the normal; half of it is the position.
            const Vector3 n{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
            b.vertices.push_back(n * 0.5f);
            b.normals.push_back(n);
            b.uv.push_back({static_cast<float>(segment) / kSegments, static_cast<float>(ring) / kRings});
        }
    }
    const auto row = static_cast<std::uint32_t>(kSegments + 1);
    for (std::uint32_t ring = 0; ring < kRings; ++ring) {
        for (std::uint32_t segment = 0; segment < kSegments; ++segment) {
            // Rows hold 25 vertices, so ring 1, segment 2 gives a = 27 and c = 52, the vertex one
            // ring up.
            const std::uint32_t a = ring * row + segment;
            const std::uint32_t c = a + row;
            // The quad's centre direction decides the winding; the poles' degenerate triangles are skipped.
            const Vector3 outward = Vector3::Normalize(b.vertices[a] + b.vertices[a + 1] + b.vertices[c] +
                                                       b.vertices[c + 1]);
            // In the first ring a and a + 1 are both the bottom pole; in the last, c and c + 1 are
            // both the top.
            if (ring != 0) b.Triangle(a, a + 1, c + 1, outward);
            if (ring != kRings - 1) b.Triangle(a, c + 1, c, outward);
        }
    }
    return b.Build("Sphere");
}

}  // namespace

// Names match exactly, case included. The statics keep a reference, so a mesh outlives its users;
// they are filled without a lock.
std::shared_ptr<Mesh> BuiltinMeshes::Get(std::string_view name) {
    static std::shared_ptr<Mesh> cube;
    static std::shared_ptr<Mesh> quad;
    static std::shared_ptr<Mesh> sphere;
    if (name == "Cube") return cube ? cube : (cube = MakeCube());
    if (name == "Quad") return quad ? quad : (quad = MakeQuad());
    if (name == "Sphere") return sphere ? sphere : (sphere = MakeSphere());
    return nullptr;
}

}  // namespace Engine
