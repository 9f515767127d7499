// Mesh data rules, the built-in meshes' shape and winding, materials and shader property ids.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "MathTestSupport.h"
#include "engine/Log.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/platform/PlatformError.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace Engine {
namespace {

// Fixture that collects the messages logged as errors, so tests can count and search them. Log
// settings are global, so whatever the constructor changes the destructor puts back for the tests
// that follow.
class RenderMesh : public ::testing::Test {
protected:
    RenderMesh() {
        // Several tests provoke errors on purpose; this keeps them out of the test output while
        // the subscription still receives them.
        Log::SetStderrEnabled(false);
        subscription = Log::Subscribe([this](const std::string& message, const std::string&, LogType type) {
            if (type == LogType::Error) errors.push_back(message);
        });
    }
    // The callback holds this and writes to errors, so it must be unsubscribed here, while the
    // members still exist. Members are destroyed only after this body has run.
    ~RenderMesh() override {
        Log::Unsubscribe(subscription);
        Log::SetStderrEnabled(true);
    }

    std::vector<std::string> errors;
    // Handle returned by Subscribe, needed to remove this callback again.
    std::uint64_t subscription = 0;
};

// One bad component rules out the whole vertex. Only (1, 2, 3) and (3, -2, 1) count, giving a
// minimum of (1, -2, 1) and a maximum of (3, 2, 3); using the finite part of (-1, 0, inf) would
// have pulled the minimum x down to -1.
TEST_F(RenderMesh, BoundsSkipVerticesThatAreNotFinite) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    constexpr float inf = std::numeric_limits<float>::infinity();
    Mesh mesh;
    const std::vector<Vector3> vertices{{nan, 0, 0}, {1, 2, 3}, {-1, 0, inf}, {3, -2, 1}};
    mesh.SetVertices(vertices);
    mesh.RecalculateBounds();
    EXPECT_TRUE(MathTest::Near(mesh.GetBounds().Min(), {1, -2, 1}));
    EXPECT_TRUE(MathTest::Near(mesh.GetBounds().Max(), {3, 2, 3}));

    // With no usable vertex the result is a default Bounds, not one left at infinite or NaN
    // limits.
    const std::vector<Vector3> allBad{{nan, nan, nan}};
    mesh.Clear();
    mesh.SetVertices(allBad);
    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds(), Bounds{});
}

// A mesh must stay consistent after each setter, so a call that does not fit is dropped as a whole
// and logged with the mesh's name.
TEST_F(RenderMesh, DataThatDoesNotFitTheVerticesIsRefusedAndLogged) {
    Mesh mesh("rope");
    const std::vector<Vector3> three{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.SetVertices(three);
    const std::int32_t good[] = {0, 1, 2};
    mesh.SetTriangles(good);
    // Taken after the good data is in, so any later change, even a partial one, would show as a
    // different version.
    const std::uint64_t version = mesh.Version();

    const std::vector<Vector3> twoNormals{{0, 0, -1}, {0, 0, -1}};
    const std::vector<Vector2> fourUv{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const std::int32_t negative[] = {0, -1, 2};
    // With three vertices the valid indices are 0 to 2, so 3 is the first one out of range.
    const std::int32_t pastTheEnd[] = {0, 1, 3};
    // Both indices are valid, but the count is not a multiple of three.
    const std::int32_t notTriangles[] = {0, 1};
    const std::vector<Vector3> one{{0, 0, 0}};
    mesh.SetNormals(twoNormals);
    mesh.SetUv(fourUv);
    mesh.SetTriangles(negative);
    mesh.SetTriangles(pastTheEnd);
    mesh.SetTriangles(notTriangles);
    // Shrinking to one vertex would leave the stored triangle pointing at vertices 1 and 2, so
    // this is refused as well.
    mesh.SetVertices(one);

    EXPECT_EQ(errors.size(), 6u);
    for (const std::string& error : errors) EXPECT_NE(error.find("rope"), std::string::npos) << error;
    EXPECT_EQ(mesh.Version(), version) << "nothing changed";
    EXPECT_EQ(mesh.Triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh.VertexCount(), 3);
    EXPECT_TRUE(mesh.Normals().empty());
}

// Callers rely on the size and winding checked here: a unit size lets a scale be read as the final
// size, and a reversed triangle would show its back to the viewer.
TEST_F(RenderMesh, BuiltinMeshesAreClosedUnitShapesFacingOutward) {
    struct Case {
        const char* name;
        Vector3 size;
    };
    // The quad has no depth, and its zero z size is also what selects the flat case in the winding
    // check.
    for (const Case& c : {Case{"Cube", {1, 1, 1}}, Case{"Sphere", {1, 1, 1}}, Case{"Quad", {1, 1, 0}}}) {
        const auto mesh = BuiltinMeshes::Get(c.name);
        ASSERT_NE(mesh, nullptr) << c.name;
        EXPECT_EQ(mesh, BuiltinMeshes::Get(c.name)) << "shared";
        EXPECT_TRUE(MathTest::Near(mesh->GetBounds().Size(), c.size, 1e-4f)) << c.name;
        EXPECT_EQ(mesh->Normals().size(), mesh->Vertices().size());
        const auto& v = mesh->Vertices();
        const auto& t = mesh->Triangles();
        ASSERT_FALSE(t.empty());
        // Clockwise seen from the front in the left-handed frame: Cross(b - a, c - a) points out of the shape
        // (toward -z for the quad, which faces a camera looking along +z).
        for (std::size_t i = 0; i < t.size(); i += 3) {
            const Vector3 a = v[t[i]], b = v[t[i + 1]], d = v[t[i + 2]];
            // The cube and the sphere are convex and centred on the origin, so the centre of a
            // triangle, taken as a vector, points away from the shape. A quad's triangle centres
            // lie in its own plane and say nothing about its front, hence the fixed direction.
            const Vector3 outward = c.size.z == 0.0f ? Vector3::back : (a + b + d) / 3.0f;
            EXPECT_GT(Vector3::Dot(Vector3::Cross(b - a, d - a), outward), 0.0f) << c.name << " triangle " << i / 3;
        }
    }
    // An unknown name gives null and does not throw.
    EXPECT_EQ(BuiltinMeshes::Get("Capsule"), nullptr);
}

// Ids are looked up by the full name: _Color is a prefix of _Color_Edge, yet the two must not
// share an id.
TEST_F(RenderMesh, PropertyIdsAreStablePerNameAndMaterialsKeepTheirValues) {
    const int color = Shader::PropertyId("_Color");
    const int edge = Shader::PropertyId("_Color_Edge");
    EXPECT_EQ(Shader::PropertyId("_Color"), color);
    EXPECT_NE(edge, color);

    Material material(Color::red);
    // Setting through the _Color id writes the public color field, replacing the red given to the
    // constructor. The other ids are stored beside it and leave color alone.
    material.SetColor(color, Color::blue);
    EXPECT_EQ(material.color, Color::blue) << "_Color is the drawn colour";
    material.SetColor(edge, Color::green);
    material.SetFloat(Shader::PropertyId("_Active"), 0.5f);
    EXPECT_EQ(material.GetColor(edge), Color::green);
    EXPECT_EQ(material.GetFloat(Shader::PropertyId("_Active")), 0.5f);
    // Asking for a property that was never set does not create it, and reading an unset colour
    // falls back to white.
    EXPECT_FALSE(material.HasProperty(Shader::PropertyId("_MainTex")));
    EXPECT_EQ(material.GetColor(Shader::PropertyId("_Unknown")), Color::white);
}

TEST_F(RenderMesh, TexturesRefuseFilesAndPixelsTheyCannotHold) {
    try {
        (void)Texture::Load("/nonexistent/cube.png");
        FAIL() << "a missing file must throw";
    } catch (const PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/cube.png"), std::string::npos) << error.what();
    }
    // Four pixels of four bytes each need 16 bytes, so 15 is one short.
    EXPECT_THROW(Texture(2, 2, std::vector<std::uint8_t>(15)), PlatformError);
    Texture texture(1, 1, {255, 0, 0, 255});
    // One pixel needs four bytes. The refused call must leave the old pixels in place, which the
    // next line checks.
    EXPECT_THROW(texture.SetPixels({1, 2, 3}), PlatformError);
    EXPECT_EQ(texture.Pixels()[0], 255) << "unchanged";
}

}  // namespace
}  // namespace Engine
