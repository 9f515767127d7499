/*
 * Builds tubes around short polylines through the Tube fixture and checks the resulting arrays:
 * sizes, index range, positions, normals, texture coordinates and buffer reuse. A test fills the
 * path and settings, calls Build for a variant and reads the mesh; calling Build again on the same
 * Tube works on the arrays left by the previous build, which the reuse and resize tests depend on.
 * Many checks address vertices by number, so they fix the array layout as well: path rings first,
 * then the caps. The one test that bypasses Tube calls the generator directly, to leave out the
 * step that must come before mesh creation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PipeMeshFixture.h"
#include "base/Assert.h"

using namespace PipeMeshTest;

namespace {

TEST(PipeMesh, VertexAndIndexCounts) {
    // With K of 1 or more a path has 2 + (points - 2) * K rings, with K = 0 just 2. Smooth caps
    // add 8 rings, flat caps two fans of n + 1 vertices, and faceted sides use 4n vertices for
    // each band between rings. Each band takes 6n indices, each fan 3n. Example: faceted, 4
    // points, n 10, K 3 gives 8 rings and 7 bands, so 7 * 40 + 22 = 302 vertices and 7 * 60 + 60 =
    // 480 indices.
    struct Case {
        Variant variant;
        int points, n, k;
        std::size_t vertices, indices;
    };
    const Case cases[] = {
        {Variant::SmoothCaps, 2, 10, 1, 100, 540},     {Variant::SmoothCaps, 5, 10, 1, 130, 720},
        {Variant::SmoothCaps, 4, 10, 3, 160, 900},     {Variant::SmoothCaps, 5, 10, 0, 100, 540},
        {Variant::SmoothFlatCaps, 2, 10, 1, 42, 120},  {Variant::SmoothFlatCaps, 5, 10, 1, 72, 300},
        {Variant::SmoothFlatCaps, 5, 10, 0, 42, 120},  {Variant::Faceted, 2, 10, 1, 62, 120},
        {Variant::Faceted, 5, 10, 1, 182, 300},        {Variant::Faceted, 4, 10, 3, 302, 480},
        {Variant::Faceted, 3, 7, 2, 4 * 7 * 3 + 16, 6 * 7 * 4},
        // Settings below the limits read as the limits.
        {Variant::SmoothFlatCaps, 2, 1, -2, 3 * 2 + 8, 6 * 3 * 2},
    };
    for (const auto& c : cases) {
        Tube tube;
        tube.path.positions = Straight(c.points);
        tube.settings.nVertexPerLoop = c.n;
        tube.settings.nCornerLoops = c.k;
        tube.Build(c.variant);
        // Must be a copy, as auto makes it: operator<< returns a reference to the temporary
        // Message, which is gone after this statement.
        const auto label = ::testing::Message() << Name(c.variant) << ", " << c.points << " points, n " << c.n
                                                << ", K " << c.k;
        EXPECT_EQ(tube.mesh.vertices.size(), c.vertices) << label;
        EXPECT_EQ(tube.mesh.normals.size(), c.vertices) << label;
        EXPECT_EQ(tube.mesh.uvs.size(), c.vertices) << label;
        EXPECT_EQ(tube.mesh.triangles.size(), c.indices) << label;
        for (const std::int32_t index : tube.mesh.triangles) {
            // The sign is tested before the cast below, which would turn -1 into a huge unsigned
            // value. ASSERT ends the test at the first bad index instead of reporting thousands.
            ASSERT_GE(index, 0) << label;
            ASSERT_LT(static_cast<std::size_t>(index), c.vertices) << label;
        }
    }
}

TEST(PipeMesh, StraightTubeWithSmoothCapsHasItsPolesOnTheAxis) {
    Tube tube;
    tube.path.positions = {{0, 0, 0}, {0, 0, 1}};
    tube.Build(Variant::SmoothCaps);
    const auto& v = tube.mesh.vertices;
    const auto& nrm = tube.mesh.normals;
    const float r = 0.25f;
    // 0.25 * cos 45° = 0.1767767: the ring's first vertex lies on the diagonal, and its normal is
    // the same direction at unit length.
    EXPECT_TRUE(Near(v[0], {0.1767767f, -0.1767767f, 0}));
    EXPECT_TRUE(Near(nrm[0], {0.70710677f, -0.70710677f, 0}));
    // The last vertex of a ring repeats the first so that u can run from 1 to 0 without a jump
    // inside a quad; ten vertices therefore give nine distinct positions.
    EXPECT_EQ(v[9], v[0]);  // the seam
    EXPECT_EQ(tube.mesh.uvs[0].x, 1.0f);
    EXPECT_EQ(tube.mesh.uvs[9].x, 0.0f);
    // Start-cap rings from 20, end-cap rings from 60, ten vertices each.
    const float behind[] = {0.578125f, 0.875f, 0.984375f, 1.0f};
    // The depths equal 1 - (1 - t)^3 for t = 1/4, 2/4, 3/4 and 1, so 1 - 0.75^3 = 0.578125 for the
    // first ring. Both caps run outward from the tube.
    for (int c = 0; c < 4; ++c) {
        for (int j = 0; j < 10; ++j) {
            EXPECT_NEAR(v[20 + 10 * c + j].z, -behind[c] * r, 1e-6f) << "start ring " << c;
            EXPECT_NEAR(v[60 + 10 * c + j].z, 1.0f + behind[c] * r, 1e-6f) << "end ring " << c;
        }
    }
    // The fourth ring of each cap shrinks to a point but keeps all ten vertices. Its normals have
    // the length of the radius, 0.25, unlike the unit normals of the path rings.
    for (int j = 0; j < 10; ++j) {
        EXPECT_TRUE(Near(v[50 + j], {0, 0, -0.25f}));
        EXPECT_TRUE(Near(nrm[50 + j], {0, 0, -0.25f}));
        EXPECT_TRUE(Near(v[90 + j], {0, 0, 1.25f}));
        EXPECT_TRUE(Near(nrm[90 + j], {0, 0, 0.25f}));
    }
}

TEST(PipeMesh, FlatCapNormalsFaceAlongThePathEnds) {
    Tube tube;
    tube.path.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    tube.Build(Variant::SmoothFlatCaps);
    // Three path rings of ten come first, then the fan of the end cap, then that of the start cap.
    // Each fan holds ten rim vertices followed by its centre, so the centres are at f + 10 and f +
    // 21.
    const int f = 10 * 3;
    for (int j = 0; j <= 10; ++j) {
        EXPECT_TRUE(Near(tube.mesh.normals[f + j], Vector3::right)) << j;
        EXPECT_TRUE(Near(tube.mesh.normals[f + 11 + j], Vector3::back)) << j;
    }
    EXPECT_EQ(tube.mesh.vertices[f + 10], (Vector3{1, 0, 1}));
    EXPECT_EQ(tube.mesh.vertices[f + 21], (Vector3{0, 0, 0}));
    // The rim has its own copies because a vertex carries one normal, and the cap needs a
    // different one from the side.
    EXPECT_EQ(tube.mesh.vertices[f], tube.mesh.vertices[f - 10]);  // copies of the last ring
}

// Ring centres and running lengths for each corner-ring count, on one 90-degree corner.
TEST(PipeMesh, CornerRingsSitOnTheStraightPiecesAroundTheCorner) {
    // Two or more rings put the outer ones one radius before and after the corner. Lengths follow
    // the original path, not the shortcut between rings: for K = 2 the values around the corner at
    // 2 are 1.75 and 2.25, and the total stays 4.
    struct Case {
        int k;
        std::vector<Vector3> centres;
        std::vector<float> lengths;  // running path length of each ring
    };
    const float r = 0.25f;
    const Case cases[] = {
        {0, {{0, 0, 0}, {2, 0, 2}}, {0, 4}},
        {1, {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, {0, 2, 4}},
        {2, {{0, 0, 0}, {0, 0, 2 - r}, {r, 0, 2}, {2, 0, 2}}, {0, 2 - r, 2 + r, 4}},
        {3, {{0, 0, 0}, {0, 0, 2 - r}, {0, 0, 2}, {r, 0, 2}, {2, 0, 2}}, {0, 2 - r, 2, 2 + r, 4}},
    };
    for (const auto& c : cases) {
        Tube tube;
        tube.path.positions = {{0, 0, 0}, {0, 0, 2}, {2, 0, 2}};
        tube.settings.nCornerLoops = c.k;
        tube.settings.lengthToUV = 0.1f;  // no wrap below 10 units
        tube.Build(Variant::SmoothFlatCaps);
        const int n = tube.settings.nVertexPerLoop;
        for (std::size_t ring = 0; ring < c.centres.size(); ++ring) {
            Vector3 sum{};
            // Vertex n - 1 equals vertex 0, and counting that position twice would pull the mean
            // off the centre.
            for (int j = 0; j < n - 1; ++j) sum += tube.mesh.vertices[ring * n + j];  // skip the seam copy
            const auto label = ::testing::Message() << "K " << c.k << " ring " << ring;
            EXPECT_TRUE(Near(sum / static_cast<float>(n - 1), c.centres[ring], 1e-5f)) << label;
            EXPECT_NEAR(tube.mesh.uvs[ring * n].y, c.lengths[ring] * 0.1f, 1e-6f) << label;
        }
    }
}

TEST(PipeMesh, RingTextureCoordinateWrapsButCapsDoNot) {
    Tube tube;
    tube.path.positions = {{0, 0, 0}, {0, 0, 150}};
    tube.Build(Variant::SmoothCaps);
    const float r = 0.25f;
    // A quarter of the circumference, about 0.3927, is the length a round cap adds. Running length
    // starts at the start pole, so the first ring is already at 0.3927 and the second at 150.3927,
    // which gives v = 1.5039, wrapped to 0.5039.
    const float quarter = 3.1415927f * r * 0.5f;
    // The end ring's v is (quarter + 150) * 0.01 wrapped; the end pole's is not wrapped.
    const float endRing = (quarter + 150.0f) * 0.01f;
    EXPECT_NEAR(tube.mesh.uvs[10].y, endRing - std::floor(endRing), 1e-5f);
    EXPECT_NEAR(tube.mesh.uvs[90].y, (2.0f * quarter + 150.0f) * 0.01f, 1e-5f);
    EXPECT_NEAR(tube.mesh.uvs[50].y, 0.0f, 1e-6f);  // the start pole
}

class PipeMeshBuffers : public ::testing::TestWithParam<Variant> {};

TEST_P(PipeMeshBuffers, AreReusedWhileSizesStayAndReplacedWhenTheyChange) {
    Tube tube;
    tube.path.positions = Straight(4);
    tube.Build(GetParam());
    // A reference, so the later builds show through it; the raw pointers below keep the addresses
    // of the first build.
    const MeshData& m = tube.mesh;
    const auto* vertices = m.vertices.data();
    const auto* normals = m.normals.data();
    const auto* uvs = m.uvs.data();
    const auto* triangles = m.triangles.data();
    // Moving a point leaves the counts alone, so the arrays must be rewritten in place. The added
    // fifth point further down changes them.
    tube.path.positions[3] = {1, 1, 3};
    tube.Build(GetParam());
    EXPECT_EQ(m.vertices.data(), vertices);
    EXPECT_EQ(m.normals.data(), normals);
    EXPECT_EQ(m.uvs.data(), uvs);
    EXPECT_EQ(m.triangles.data(), triangles);
    const std::size_t before = m.vertices.size();
    tube.path.positions.push_back({1, 2, 4});
    tube.Build(GetParam());
    EXPECT_GT(m.vertices.size(), before);
    if (GetParam() != Variant::Faceted) {
        // The smooth generator hands over new arrays; the old ones may still be held by a mesh.
        EXPECT_NE(m.vertices.data(), vertices);
        EXPECT_NE(m.triangles.data(), triangles);
    }
}

INSTANTIATE_TEST_SUITE_P(Variants, PipeMeshBuffers,
                         ::testing::Values(Variant::SmoothCaps, Variant::SmoothFlatCaps, Variant::Faceted),
                         [](const auto& info) {
                             // gtest needs unique names of letters, digits and underscores.
                             // Whatever is not one of the first two variants is named Faceted, so
                             // another variant in the list needs its own branch here.
                             return std::string(info.param == Variant::SmoothCaps       ? "SmoothCaps"
                                                : info.param == Variant::SmoothFlatCaps ? "SmoothFlatCaps"
                                                                                        : "Faceted");
                         });

// A line switching from faceted to smooth while its point count grows can meet arrays with the right vertex count
// (62 both times here) but too few indices; the triangle array must be resized, not overrun.
TEST(PipeMesh, SharedArraysWithEqualVertexCountButOtherIndexCountAreResized) {
    Tube tube;
    tube.path.positions = Straight(2);
    tube.Build(Variant::Faceted);
    // One faceted band gives 4 * 10 + 22 = 62 vertices and 60 + 60 = 120 indices. Four smooth
    // rings also give 40 + 22 = 62 vertices, but their three bands need 180 + 60 = 240 indices.
    ASSERT_EQ(tube.mesh.vertices.size(), 62u);
    ASSERT_EQ(tube.mesh.triangles.size(), 120u);
    tube.path.positions = Straight(4);
    tube.Build(Variant::SmoothFlatCaps);
    EXPECT_EQ(tube.mesh.vertices.size(), 62u);
    EXPECT_EQ(tube.mesh.triangles.size(), 240u);
}

// A generator meeting arrays of exactly its sizes that it did not build (a second generator on the same data)
// must still build its ring table and write every element.
TEST(PipeMesh, AFreshGeneratorOnArraysOfTheRightSizeWritesEverything) {
    Tube reference;
    reference.path.positions = {{0, 0, 0}, {0, 1, 1}, {1, 1, 2}};
    reference.Build(Variant::SmoothCaps);

    Tube tube;
    tube.path.positions = reference.path.positions;
    // The fill values mark elements that were not written: 9 does not occur in the reference and
    // -1 is no valid index. Exact equality is fair because both tubes run the same arithmetic on
    // the same input.
    tube.mesh.vertices.assign(reference.mesh.vertices.size(), Vector3{9, 9, 9});
    tube.mesh.normals.assign(reference.mesh.normals.size(), Vector3{9, 9, 9});
    tube.mesh.uvs.assign(reference.mesh.uvs.size(), Engine::Vector2{9, 9});
    tube.mesh.triangles.assign(reference.mesh.triangles.size(), -1);
    tube.Build(Variant::SmoothCaps);
    EXPECT_EQ(tube.mesh.vertices, reference.mesh.vertices);
    EXPECT_EQ(tube.mesh.normals, reference.mesh.normals);
    EXPECT_EQ(tube.mesh.uvs, reference.mesh.uvs);
    EXPECT_EQ(tube.mesh.triangles, reference.mesh.triangles);
}

TEST(PipeMesh, RepeatedPointsGiveFiniteGeometry) {
    for (const Variant variant : {Variant::SmoothCaps, Variant::SmoothFlatCaps, Variant::Faceted}) {
        for (const int k : {0, 1, 3}) {
            Tube tube;
            // Zero-length segments at the start, in the middle and at the end: normalizing such a
            // direction divides by zero, and one NaN would spread to the vertices of its ring.
            tube.path.positions = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {1, 0, 1}, {1, 0, 1}};
            tube.settings.nCornerLoops = k;
            tube.Build(variant);
            for (const Vector3 v : tube.mesh.vertices)
                ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z))
                    << Name(variant) << " K " << k;
        }
    }
}

#if TAVRO_ASSERTS_ENABLED
// The generator is called without its update step, so it has no ring data for this path. The
// expected exception comes from the assertion, hence the build condition around the test.
TEST(PipeMesh, BuildingBeforeUpdateDataAsserts) {
    PathData path;
    path.positions = Straight(3);
    MeshData mesh;
    PipeMeshGenerator generator;
    EXPECT_THROW(generator.CreateMeshSmoothEnded(path, mesh, {}), AssertionError);
}
#endif

TEST(PipeMesh, FewerThanTwoPointsLeaveTheArrays) {
    Tube tube;
    tube.path.positions = Straight(3);
    tube.Build(Variant::SmoothCaps);
    // A copy, since a reference would compare the array with itself. One point gives no direction
    // to build along, so both kinds of build must return without touching the vertices.
    const auto before = tube.mesh.vertices;
    tube.path.positions.resize(1);
    tube.Build(Variant::SmoothCaps);
    tube.Build(Variant::Faceted);
    EXPECT_EQ(tube.mesh.vertices, before);
}

}  // namespace
