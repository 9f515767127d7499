#include <gtest/gtest.h>

#include <cmath>

#include "PipeMeshFixture.h"

using namespace PipeMeshTest;

namespace {

TEST(PipeMeshFlat, StraightTubeVertexZeroAndItsFaceNormal) {
    struct Case {
        float angleOffset;
        Vector3 vertex0;
        Vector3 normal0;
    };
    // The ring frame's x axis is (0.7071, -0.7071, 0) and y is (0.7071, 0.7071, 0); normal0 is half a step
    // (20 degrees at n = 10) past vertex 0.
    const Case cases[] = {
        {0.0f, {0.1767767f, -0.1767767f, 0}, {0.9063078f, -0.4226183f, 0}},
        {90.0f, {0.1767767f, 0.1767767f, 0}, {0.4226183f, 0.9063078f, 0}},
    };
    for (const auto& c : cases) {
        Tube tube;
        tube.path.positions = {{0, 0, 0}, {0, 0, 1}};
        tube.settings.angleOffset = c.angleOffset;
        tube.Build(Variant::Faceted);
        EXPECT_TRUE(Near(tube.mesh.vertices[0], c.vertex0)) << c.angleOffset;
        EXPECT_TRUE(Near(tube.mesh.normals[0], c.normal0)) << c.angleOffset;
    }
}

TEST(PipeMeshFlat, RingTableFollowsAngleOffsetBetweenBuilds) {
    Tube tube;
    tube.path.positions = {{0, 0, 0}, {0, 0, 1}};
    tube.Build(Variant::Faceted);
    tube.settings.angleOffset = 90.0f;
    tube.Build(Variant::Faceted);
    EXPECT_TRUE(Near(tube.mesh.vertices[0], {0.1767767f, 0.1767767f, 0}));
    tube.settings.nVertexPerLoop = 6;
    tube.Build(Variant::Faceted);
    EXPECT_EQ(tube.faceted.DirectionLookUp().size(), 6u);
    EXPECT_EQ(tube.mesh.vertices.size(), static_cast<std::size_t>(4 * 6 + 2 * 6 + 2));
}

TEST(PipeMeshFlat, EveryFaceCarriesOneNormalHalfAStepPastItsFirstCorner) {
    for (const int n : {7, 10}) {
        Tube tube;
        tube.path.positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 2}, {1, 1, 3}};
        tube.settings.nVertexPerLoop = n;
        tube.settings.angleOffset = 33.0f;
        tube.Build(Variant::Faceted);
        const auto& m = tube.mesh;
        const std::size_t pipeIndices = m.triangles.size() - 6 * static_cast<std::size_t>(n);
        int faces = 0;
        for (std::size_t i = 0; i < pipeIndices; i += 3) {
            const std::int32_t* t = &m.triangles[i];
            const Vector3 a = m.vertices[t[0]], b = m.vertices[t[1]], c = m.vertices[t[2]];
            if (Vector3::Cross(b - a, c - a).Magnitude() < 1e-9f) continue;
            ++faces;
            // The two corners a face has on one ring copy carry the same normal, square to the face's edge.
            for (int x = 0; x < 3; ++x)
                for (int y = x + 1; y < 3; ++y) {
                    if (t[x] / n != t[y] / n) continue;
                    const auto label = ::testing::Message() << "n " << n << " index " << i;
                    EXPECT_TRUE(Near(m.normals[t[x]], m.normals[t[y]])) << label;
                    const Vector3 edge = (m.vertices[t[y]] - m.vertices[t[x]]).Normalized();
                    EXPECT_NEAR(Vector3::Dot(m.normals[t[x]], edge), 0.0f, 1e-5f) << label;
                }
        }
        // n - 1 faces with area per band, two triangles each; a = 2 corner rings make 3 bands.
        EXPECT_EQ(faces, 2 * (n - 1) * 3) << "n " << n;
    }
}

TEST(PipeMeshFlat, IgnoresTheCapTypeOfTheSmoothGenerator) {
    // Faceted tubes only know flat caps: their last 2n + 2 vertices are the two discs.
    Tube tube;
    tube.path.positions = {{0, 0, 0}, {0, 0, 2}};
    tube.Build(Variant::Faceted);
    const int f = 4 * 10;
    EXPECT_EQ(tube.mesh.vertices[f + 10], (Vector3{0, 0, 2}));
    EXPECT_EQ(tube.mesh.vertices[f + 21], (Vector3{0, 0, 0}));
    EXPECT_EQ(tube.mesh.vertices[f], tube.mesh.vertices[f - 10]);
    EXPECT_EQ(tube.mesh.vertices[f + 11], tube.mesh.vertices[0]);
}

}  // namespace
