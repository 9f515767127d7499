/*
 * Checks ray casts against boxes, spheres, capsules and triangle meshes with expected distances
 * worked out by hand. The solid shapes go through one table: each row is sent by Cast to the
 * matching ShapeRaycast function with a fixed local size, so only the transform, ray and maximum
 * distance vary between rows. Triangle meshes have tests of their own, built on a shared quad.
 * Misses are expected as an empty optional, and a hit carries distance, normal and point in world
 * space.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/MathTestSupport.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ShapeRaycast.h"

using namespace Engine;
using MathTest::Near;

namespace {

enum class Shape { Box, Sphere, Capsule };

// One row of the table; on a miss the last two fields are placeholders that the loop does not
// read.
struct ShapeCase {
    std::string name;
    Shape shape;
    Matrix4x4 transform;
    Ray ray;
    float maxDistance;
    bool hits;
    float distance;  // when hits
    Vector3 normal;  // when hits
};

// The local sizes are fixed here, so the expected numbers follow from them: a box of side 1
// centred at z = 5 has its near face at 4.5, and so has a sphere of radius 0.5.
std::optional<ShapeHit> Cast(const ShapeCase& c) {
    switch (c.shape) {
        case Shape::Box: return ShapeRaycast::Box(c.ray, c.maxDistance, c.transform, {}, Vector3::one);
        case Shape::Sphere: return ShapeRaycast::Sphere(c.ray, c.maxDistance, c.transform, {}, 0.5f);
        case Shape::Capsule:
            // Radius 0.5, height 3 along x: the caps' tips are at x = +-1.5.
            return ShapeRaycast::Capsule(c.ray, c.maxDistance, c.transform, {}, 0.5f, 3.0f, CapsuleDirection::X);
    }
    // Reached only if the enum holds a value without a case; it gives the function a result on
    // that path too.
    return std::nullopt;
}

TEST(PhysicsShapeRaycast, SolidShapesTable) {
    const Matrix4x4 at5 = Matrix4x4::Translate({0, 0, 5});
    // Under this scale the box reaches 1 along z (face at 4) and 2 along x (from x = -5 the face
    // is 3 away). A sphere cannot stretch, so its radius takes the largest factor: 0.5 * 4 = 2,
    // first hit at 5 - 2 = 3.
    const Matrix4x4 scaled = Matrix4x4::TRS({0, 0, 5}, Quaternion::identity, {4, 1, 2});
    // The quarter turn about y lays the capsule's x axis along z, so the ray meets a cap tip at 5
    // - 1.5 = 3.5 instead of the body at 4.5.
    const Matrix4x4 turned = Matrix4x4::TRS({0, 0, 5}, Quaternion::Euler(0, 90, 0), Vector3::one);
    const Ray forward{{0, 0, 0}, {0, 0, 1}};
    const Ray slow{{0, 0, 0}, {0, 0, 7}};  // unnormalised direction: distances stay in world units
    // The grazed sphere: at x = 0.3 the half chord is sqrt(0.25 - 0.09) = 0.4, so the hit is at z
    // = 4.6 and the normal is (0.3, 0, -0.4) / 0.5. Rays that start inside a shape expect no hit,
    // and a maximum distance equal to the hit distance still counts.
    const std::vector<ShapeCase> cases = {
        {"box ahead", Shape::Box, at5, forward, 100, true, 4.5f, {0, 0, -1}},
        {"box beyond max distance", Shape::Box, at5, forward, 4.4f, false, 0, {}},
        {"box exactly at max distance", Shape::Box, at5, forward, 4.5f, true, 4.5f, {0, 0, -1}},
        {"box behind", Shape::Box, at5, {{0, 0, 0}, {0, 0, -1}}, 100, false, 0, {}},
        {"box beside", Shape::Box, at5, {{0.6f, 0, 0}, {0, 0, 1}}, 100, false, 0, {}},
        {"origin inside box", Shape::Box, at5, {{0, 0, 5.2f}, {0, 0, 1}}, 100, false, 0, {}},
        {"box scaled on z", Shape::Box, scaled, forward, 100, true, 4.0f, {0, 0, -1}},
        {"box scaled on x hit from the side", Shape::Box, scaled, {{-5, 0, 5}, {1, 0, 0}}, 100, true, 3.0f,
         {-1, 0, 0}},
        {"unnormalised direction", Shape::Box, at5, slow, 100, true, 4.5f, {0, 0, -1}},
        {"zero direction", Shape::Box, at5, {{0, 0, 0}, {0, 0, 0}}, 100, false, 0, {}},
        {"sphere ahead", Shape::Sphere, at5, forward, 100, true, 4.5f, {0, 0, -1}},
        {"sphere grazed off centre", Shape::Sphere, at5, {{0.3f, 0, 0}, {0, 0, 1}}, 100, true, 4.6f,
         {0.6f, 0, -0.8f}},
        {"sphere missed", Shape::Sphere, at5, {{0.6f, 0, 0}, {0, 0, 1}}, 100, false, 0, {}},
        {"sphere scales with largest axis", Shape::Sphere, scaled, forward, 100, true, 3.0f, {0, 0, -1}},
        {"origin inside sphere", Shape::Sphere, at5, {{0, 0, 5}, {0, 1, 0}}, 100, false, 0, {}},
        {"capsule body", Shape::Capsule, at5, {{0.8f, 0, 0}, {0, 0, 1}}, 100, true, 4.5f, {0, 0, -1}},
        {"capsule cap tip along axis", Shape::Capsule, at5, {{-10, 0, 5}, {1, 0, 0}}, 100, true, 8.5f, {-1, 0, 0}},
        {"capsule beyond tip", Shape::Capsule, at5, {{1.6f, 0, 0}, {0, 0, 1}}, 100, false, 0, {}},
        {"capsule turned with its object", Shape::Capsule, turned, {{0, 0, 0}, {0, 0, 1}}, 100, true, 3.5f,
         {0, 0, -1}},
        {"origin inside capsule cap", Shape::Capsule, at5, {{1.3f, 0, 5}, {1, 0, 0}}, 100, false, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = Cast(c);
        // A mismatch here ends the whole test, so the reads below happen only when a hit was both
        // expected and found.
        ASSERT_EQ(hit.has_value(), c.hits);
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_TRUE(Near(hit->normal, c.normal, 1e-4f));
        // The direction is normalised before scaling; with the slow ray's length of 7 the expected
        // point would otherwise land at z = 31.5, not 4.5.
        EXPECT_TRUE(Near(hit->point, c.ray.origin + c.ray.direction.Normalized() * c.distance, 1e-4f));
    }
}

TEST(PhysicsShapeRaycast, CapsuleShorterThanItsDiameterIsASphere) {
    // Height 0.5 is less than the diameter of 2, so no straight part remains and the radius alone
    // decides: 5 - 1 = 4.
    const auto hit = ShapeRaycast::Capsule({{0, 0, 0}, {0, 0, 1}}, 100, Matrix4x4::Translate({0, 0, 5}), {}, 1.0f,
                                           0.5f, CapsuleDirection::Y);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-5f);
}

// A unit quad at z = 5 facing -z (toward the origin), as two triangles.
const std::vector<Vector3> kQuad = {{-1, -1, 5}, {-1, 1, 5}, {1, 1, 5}, {1, -1, 5}};
// Both triangles share the diagonal from corner 0 to corner 2 and have the same winding, so they
// face the same way.
const std::vector<std::uint32_t> kQuadIndices = {0, 1, 2, 0, 2, 3};

TEST(PhysicsShapeRaycast, TrianglesHitOnlyTheirFrontSide) {
    // With x greater than y this ray passes below the diagonal and hits the second triangle, so
    // the search must go on after the first one misses.
    const auto front = ShapeRaycast::Triangles({{0.5f, 0.2f, 0}, {0, 0, 1}}, 100, Matrix4x4::identity, kQuad,
                                               kQuadIndices);
    ASSERT_TRUE(front);
    EXPECT_NEAR(front->distance, 5.0f, 1e-5f);
    EXPECT_TRUE(Near(front->normal, {0, 0, -1}));

    // The same quad from behind, then with a range just short of z = 5, then from a ray that
    // passes beside it.
    EXPECT_FALSE(ShapeRaycast::Triangles({{0, 0, 10}, {0, 0, -1}}, 100, Matrix4x4::identity, kQuad, kQuadIndices));
    EXPECT_FALSE(ShapeRaycast::Triangles({{0, 0, 0}, {0, 0, 1}}, 4.9f, Matrix4x4::identity, kQuad, kQuadIndices));
    EXPECT_FALSE(ShapeRaycast::Triangles({{3, 0, 0}, {0, 0, 1}}, 100, Matrix4x4::identity, kQuad, kQuadIndices));
}

TEST(PhysicsShapeRaycast, TrianglesTakeTheNearestAndToleratesBadIndicesAndMirroring) {
    std::vector<Vector3> twoQuads = kQuad;
    // The copy lies at z = 3, in front of the first quad but later in the index list, so taking
    // the first hit found would give 5 instead of 3.
    for (const Vector3 v : kQuad) twoQuads.push_back(v - Vector3{0, 0, 2});
    std::vector<std::uint32_t> indices = kQuadIndices;
    for (const std::uint32_t i : kQuadIndices) indices.push_back(i + 4);
    indices.insert(indices.end(), {0, 99, 1, 2});  // out of range, then a partial triangle
    const auto hit = ShapeRaycast::Triangles({{0, 0, 0}, {0, 0, 1}}, 100, Matrix4x4::identity, twoQuads, indices);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 3.0f, 1e-5f);

    // Mirrored on x: the quad still faces the origin.
    const auto mirrored = ShapeRaycast::Triangles({{0, 0, 0}, {0, 0, 1}}, 100, Matrix4x4::Scale({-1, 1, 1}), kQuad,
                                                  kQuadIndices);
    ASSERT_TRUE(mirrored);
    EXPECT_TRUE(Near(mirrored->normal, {0, 0, -1}));
}

}  // namespace
