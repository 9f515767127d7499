/*
 * Drives the line component through UpdateMesh, on waking and by frame updates, and checks what
 * ends up on its scene object. A build takes the authored points, lets the generator chosen by
 * pipe and cap type fill meshData, copies those arrays into one mesh held by the mesh filter, and
 * then brings the colliders into line with the collider type. The mesh and the capsule pool
 * outlive a single build, so many tests build twice or more and compare pointers, counts and
 * active flags between builds. The fixture supplies a fresh host for each test, and MakeLine an
 * empty line on an active object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LineRendererFixture.h"
#include "PipeMeshFixture.h"
#include "engine/Instantiate.h"
#include "engine/Lifetime.h"
#include "engine/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "pipemesh/AutoUpdateMono.h"

using namespace PipeMeshTest;
using Engine::CapsuleCollider;
using Engine::LogType;
using Engine::MeshCollider;

namespace {

using Pipe = Tavro::LineRenderer3D::LineRenderer3D::PipeType;
using Cap = Tavro::LineRenderer3D::LineRenderer3D::CapType;
using Colliders = Tavro::LineRenderer3D::LineRenderer3D::ColliderType;

// The three points form one right-angled corner, so the arrays hold more than a plain straight
// tube. Mesh and meshData must agree exactly after the build, since the mesh only receives what
// the generator wrote.
TEST_F(LineRendererTest, BuildHandsTheGeneratedArraysToTheFiltersMesh) {
    Line* line = MakeLine();
    line->markDynamic = true;
    line->pathData.positions = {{0, 0, 0}, {0, 0, 2}, {1, 0, 2}};
    line->UpdateMesh();
    ASSERT_NE(line->mesh, nullptr);
    EXPECT_EQ(line->meshFilter->SharedMesh(), line->mesh);
    EXPECT_TRUE(line->mesh->IsDynamic());
    const Engine::Mesh& mesh = *line->mesh;
    EXPECT_EQ(mesh.Vertices(), line->meshData.vertices);
    EXPECT_EQ(mesh.Normals(), line->meshData.normals);
    EXPECT_EQ(mesh.Uv(), line->meshData.uvs);
    ASSERT_EQ(mesh.Triangles().size(), line->meshData.triangles.size());
    // The generator's indices are signed and the mesh's are unsigned, so they are compared one by
    // one after a cast.
    for (std::size_t i = 0; i < mesh.Triangles().size(); ++i)
        ASSERT_EQ(mesh.Triangles()[i], static_cast<std::uint32_t>(line->meshData.triangles[i])) << i;
    // Recomputes the box from the vertices, so bounds left over from an earlier shape or never
    // calculated would show up here.
    Engine::Vector3 low = mesh.Vertices()[0], high = low;
    for (const Engine::Vector3 v : mesh.Vertices()) {
        low = Engine::Vector3::Min(low, v);
        high = Engine::Vector3::Max(high, v);
    }
    EXPECT_TRUE(Near(mesh.GetBounds().Min(), low, 1e-5f)) << mesh.GetBounds().Min();
    EXPECT_TRUE(Near(mesh.GetBounds().Max(), high, 1e-5f)) << mesh.GetBounds().Max();

    // Later builds rewrite the same mesh object in place.
    const Engine::Mesh* first = line->mesh.get();
    // A raw pointer is enough to prove identity because the line still holds the mesh. Anything
    // sharing it, such as the filter, sees the new shape without being assigned again.
    line->pathData.positions.push_back({1, 1, 2});
    line->UpdateMesh();
    EXPECT_EQ(line->mesh.get(), first);
    EXPECT_EQ(line->mesh->Vertices(), line->meshData.vertices);
}

// Covers both sides of the early exit: before a first build there is still no mesh, and after one
// the old shape stays. Clearing the points therefore does not clear the picture.
TEST_F(LineRendererTest, FewerThanTwoPointsMakeNoMeshAndKeepTheLastShape) {
    Line* line = MakeLine();
    line->pathData.positions = {{1, 2, 3}};
    line->UpdateMesh();
    EXPECT_EQ(line->mesh, nullptr);
    EXPECT_EQ(line->meshFilter->SharedMesh(), nullptr);
    line->pathData.positions = Straight(3);
    line->UpdateMesh();
    // A copy, not a reference; a reference would follow the mesh and make the later comparison
    // meaningless.
    const auto shape = line->mesh->Vertices();
    line->pathData.positions.clear();
    line->UpdateMesh();
    EXPECT_EQ(line->mesh->Vertices(), shape);
    EXPECT_FALSE(line->mesh->IsDynamic());
}

TEST_F(LineRendererTest, GeneratorFollowsPipeAndCapType) {
    struct Case {
        Pipe pipe;
        Cap cap;
        std::size_t vertices;  // two points, n = 10, K = 1
    };
    // Smooth with flat caps is two rings of 10 plus two discs of 10 + 1, so 20 + 22 = 42. Faceted
    // doubles the rings, because neighbouring faces cannot share a normal: 40 + 22 = 62.
    const Case cases[] = {
        {Pipe::Smooth, Cap::Smooth, 100},
        {Pipe::Smooth, Cap::Flat, 42},
        {Pipe::Flat, Cap::Flat, 62},
        {Pipe::Flat, Cap::Smooth, 62},  // faceted tubes always get flat caps
    };
    for (const auto& c : cases) {
        Line* line = MakeLine();
        line->pipeType = c.pipe;
        line->capType = c.cap;
        line->pathData.positions = Straight(2);
        line->UpdateMesh();
        EXPECT_EQ(line->mesh->VertexCount(), static_cast<int>(c.vertices))
            << static_cast<int>(c.pipe) << "/" << static_cast<int>(c.cap);
    }
    EXPECT_TRUE(host.LogLinesContaining("", LogType::Error).empty());
}

// Casts values outside the enums to reach the default branches. A good two-point build comes first
// and the bad one uses three points, so unchanged vertices prove that no generator ran.
TEST_F(LineRendererTest, UnknownTypesLogAndHandOverThePreviousArrays) {
    struct Case {
        const char* name;
        Pipe pipe;
        Cap cap;
        Colliders colliders;
    };
    const Case cases[] = {
        {"pipe type", static_cast<Pipe>(7), Cap::Flat, Colliders::None},
        {"cap type of a smooth pipe", Pipe::Smooth, static_cast<Cap>(-1), Colliders::None},
        {"collider type", Pipe::Smooth, Cap::Flat, static_cast<Colliders>(3)},
    };
    for (const auto& c : cases) {
        // Cleared per case, since exactly one error is expected and those of earlier cases would
        // add up.
        host.ClearLog();
        Line* line = MakeLine();
        line->pipeType = Pipe::Smooth;
        line->capType = Cap::Flat;
        line->pathData.positions = Straight(2);
        line->UpdateMesh();
        const auto before = line->mesh->Vertices();
        line->pipeType = c.pipe;
        line->capType = c.cap;
        line->colliderType = c.colliders;
        line->pathData.positions = Straight(3);
        line->UpdateMesh();
        EXPECT_EQ(host.LogLinesContaining("Not implemented", LogType::Error).size(), 1u) << c.name;
        // A bad pipe or cap type stops generation, so the old arrays are handed over. A bad
        // collider type is noticed only after the mesh is rebuilt, and the third point adds a
        // ring: 42 + 10 = 52.
        if (c.colliders == Colliders::None)
            EXPECT_EQ(line->mesh->Vertices(), before) << c.name;
        else
            EXPECT_EQ(line->mesh->VertexCount(), 42 + 10) << c.name << ": the mesh is rebuilt first";
    }
    // A first build that fails has no arrays to hand over: the mesh is made, and empty.
    Line* fresh = MakeLine();
    // Unlike a path with too few points, which leaves the mesh null, an unknown type gets as far
    // as creating one.
    fresh->pipeType = static_cast<Pipe>(2);
    fresh->pathData.positions = Straight(2);
    fresh->UpdateMesh();
    ASSERT_NE(fresh->mesh, nullptr);
    EXPECT_EQ(fresh->mesh->VertexCount(), 0);
}

TEST_F(LineRendererTest, GeneratesOnAwakeFromAuthoredPoints) {
    for (const bool generate : {true, false}) {
        Engine::GameObject* object = Engine::GameObject::Create("Inactive");
        // Switched off before the component is added, so that waking waits until the filter, flag
        // and points are set. On an active object the line would wake with no points and build
        // nothing.
        object->SetActive(false);
        auto* line = object->AddComponent<Line>();
        line->meshFilter = object->AddComponent<Engine::MeshFilter>();
        line->generateOnAwake = generate;
        line->pathData.positions = Straight(2);
        object->SetActive(true);
        EXPECT_EQ(line->mesh != nullptr, generate) << generate;
    }
}

// The pool grows to the largest segment count seen and does not shrink: 3 segments make 3
// capsules, 2 segments switch the third off, and 4 segments switch it on again and add one.
TEST_F(LineRendererTest, CapsulesArePooledPerSegment) {
    Line* line = MakeLine();
    line->colliderType = Colliders::CapsuleCollider;
    const float r = line->pipeMeshSettings.radius;
    const auto check = [&](const std::vector<Engine::Vector3>& points, std::size_t pooled) {
        line->pathData.positions = points;
        line->UpdateMesh();
        const auto& generator = line->capsuleColliderGenerator;
        ASSERT_EQ(generator.colliders.size(), pooled);
        const std::size_t segments = points.size() - 1;
        for (std::size_t k = 0; k < pooled; ++k) {
            const CapsuleCollider& capsule = *generator.colliders[k];
            const auto label = ::testing::Message() << points.size() << " points, capsule " << k;
            EXPECT_EQ(capsule.gameObject()->activeSelf(), k < segments) << label;
            // Spare capsules keep whatever pose they last had, so only their active flag is
            // checked. There is no segment to compare them with.
            if (k >= segments) continue;
            // The height is the segment length plus one radius: with radius 0.25, the segment of
            // length 2 gets 2.25.
            EXPECT_FLOAT_EQ(capsule.height, line->pathData.lengths[k] + r) << label;
            EXPECT_EQ(capsule.radius, r) << label;
            // Direction 2 is the capsule's z axis, which is why the rotation checked below must
            // turn forward onto the segment.
            EXPECT_EQ(capsule.direction, 2) << label;
            const Engine::Transform* t = capsule.transform();
            EXPECT_EQ(t->parent(), generator.colliderContainer.Get()) << label;
            // Position and rotation are local to the container, so they are compared with the
            // authored points directly, without the line's transform.
            EXPECT_TRUE(Near(t->localPosition, (points[k] + points[k + 1]) * 0.5f)) << label;
            EXPECT_TRUE(Near(t->localRotation * Engine::Vector3::forward,
                             (points[k + 1] - points[k]).Normalized(), 1e-5f))
                << label;
        }
    };
    const std::vector<Engine::Vector3> four{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 2, 1}};
    check(four, 3);
    const Engine::Transform* container = line->capsuleColliderGenerator.colliderContainer.Get();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->gameObject()->name, "Colliders");
    EXPECT_EQ(container->parent(), line->transform());
    // Remembers the third capsule to show later that it was reused; the count alone could not tell
    // it from a replacement.
    const auto* third = line->capsuleColliderGenerator.colliders[2].Get();

    check({four[0], four[1], four[2]}, 3);
    check({four[0], four[1], four[2], four[3], {3, 2, 1}}, 4);
    EXPECT_EQ(line->capsuleColliderGenerator.colliders[2].Get(), third) << "the pooled capsule came back";
    EXPECT_EQ(line->capsuleColliderGenerator.colliderContainer.Get(), container);
}

TEST_F(LineRendererTest, NewCapsulesKeepTheirWorldPlacementWhenParented) {
    // The line object is moved and scaled; new capsules are parented keeping their world pose, so their local
    // scale undoes the line's. Their collision shape still sits on the segment.
    Line* line = MakeLine();
    line->transform()->localPosition = {5, 0, 0};
    line->transform()->localScale = {2, 2, 2};
    line->colliderType = Colliders::CapsuleCollider;
    line->pathData.positions = {{0, 0, 0}, {0, 0, 1}};
    line->UpdateMesh();
    const CapsuleCollider& capsule = *line->capsuleColliderGenerator.colliders[0];
    // Scale 1 in the world under a parent scaled by 2 is 0.5 locally. The segment's midpoint (0,
    // 0, 0.5) is doubled and moved by 5 in x, which gives (5, 0, 1).
    EXPECT_TRUE(Near(capsule.transform()->localScale, {0.5f, 0.5f, 0.5f}));
    EXPECT_TRUE(Near(capsule.transform()->position(), {5, 0, 1}));
}

TEST_F(LineRendererTest, MeshColliderSharesTheMeshAndSwitchingHidesTheCapsules) {
    Line* line = MakeLine();
    line->pathData.positions = Straight(3);
    line->colliderType = Colliders::CapsuleCollider;
    line->UpdateMesh();
    line->colliderType = Colliders::MeshCollider;
    line->UpdateMesh();
    const auto colliders = line->gameObject()->GetComponents<MeshCollider>();
    ASSERT_EQ(colliders.size(), 1u);
    EXPECT_EQ(colliders[0]->sharedMesh, line->mesh);
    // The container is switched off as a whole and the capsules stay in the pool, so going back to
    // capsules only has to switch it on again.
    EXPECT_FALSE(line->capsuleColliderGenerator.colliderContainer->gameObject()->activeSelf());
    // A repeated build must find the collider added earlier; adding one per build would pile them
    // up on the object.
    line->UpdateMesh();
    EXPECT_EQ(line->gameObject()->GetComponents<MeshCollider>().size(), 1u);

    line->colliderType = Colliders::CapsuleCollider;
    line->UpdateMesh();
    EXPECT_TRUE(line->capsuleColliderGenerator.colliderContainer->gameObject()->activeSelf());
}

// The line gives its mesh only to a collider it adds itself. One that was already on the object
// stops it from adding another and keeps its own mesh, here none.
TEST_F(LineRendererTest, AnExistingMeshColliderIsLeftAlone) {
    Line* line = MakeLine();
    auto* existing = line->gameObject()->AddComponent<MeshCollider>();
    line->colliderType = Colliders::MeshCollider;
    line->pathData.positions = Straight(2);
    line->UpdateMesh();
    EXPECT_EQ(line->gameObject()->GetComponents<MeshCollider>().size(), 1u);
    EXPECT_EQ(existing->sharedMesh, nullptr);
}

TEST_F(LineRendererTest, DestroyedContainerOrCapsulesAreRemade) {
    Line* line = MakeLine();
    line->colliderType = Colliders::CapsuleCollider;
    line->pathData.positions = Straight(3);
    line->UpdateMesh();
    Engine::Destroy(line->capsuleColliderGenerator.colliders[1]->gameObject());
    // The step lets the destruction take effect, so the pool holds a dead reference when the next
    // build runs.
    host.Step();
    line->UpdateMesh();
    ASSERT_EQ(line->capsuleColliderGenerator.colliders.size(), 2u);
    EXPECT_TRUE(line->capsuleColliderGenerator.colliders[1]);
    // The capsules are children of the container and go with it, so both must be remade. A size of
    // 2 shows that dead entries were replaced and not left beside new ones.
    Engine::Destroy(line->capsuleColliderGenerator.colliderContainer->gameObject());
    host.Step();
    line->UpdateMesh();
    ASSERT_TRUE(line->capsuleColliderGenerator.colliderContainer);
    EXPECT_EQ(line->capsuleColliderGenerator.colliders.size(), 2u);
}

TEST_F(LineRendererTest, AutoUpdateRebuildsItsLineEveryFrame) {
    Line* line = MakeLine();
    auto* autoUpdate = line->gameObject()->AddComponent<Tavro::LineRenderer3D::AutoUpdateMono>();
    EXPECT_EQ(autoUpdate->lineRenderer.Get(), line);
    line->pathData.positions = Straight(2);
    // UpdateMesh is not called in this test; the mesh can only come from the component's frame
    // update.
    host.Step();
    ASSERT_NE(line->mesh, nullptr);
    // The mesh object stays the same between builds, so its version number is what reveals a
    // rewrite.
    const auto version = line->mesh->Version();
    line->pathData.positions.push_back({0, 1, 2});
    host.Step();
    EXPECT_GT(line->mesh->Version(), version);
    EXPECT_EQ(line->mesh->VertexCount(), static_cast<int>(line->meshData.vertices.size()));
}

TEST_F(LineRendererTest, CopiesTakeTheAuthoredFieldsAndBuildTheirOwnMesh) {
    Line* line = MakeLine();
    line->pipeType = Pipe::Smooth;
    line->colliderType = Colliders::CapsuleCollider;
    line->pathData.positions = Straight(3);
    line->UpdateMesh();
    Engine::GameObject* copy = Engine::Instantiate(line->gameObject());
    auto* copied = copy->GetComponent<Line>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->pipeType, Pipe::Smooth);
    EXPECT_EQ(copied->pathData.positions, line->pathData.positions);
    ASSERT_NE(copied->mesh, nullptr) << "built on waking";
    // A shared mesh would let a rebuild of one line reshape the other.
    EXPECT_NE(copied->mesh, line->mesh);
    // References inside the copied object must point to the copy's own components; otherwise the
    // copy would draw into the original's filter.
    EXPECT_EQ(copied->meshFilter.Get(), copy->GetComponent<Engine::MeshFilter>());
    EXPECT_EQ(copied->meshFilter->SharedMesh(), copied->mesh);
    // The copy's pool is the copied "Colliders" child, not a second one.
    const Engine::Transform* container = copied->capsuleColliderGenerator.colliderContainer.Get();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->parent(), copy->transform());
    // One child and two capsules for three points mean the waking build adopted the copied pool.
    // Starting afresh would leave a second container beside the first.
    EXPECT_EQ(copy->transform()->childCount(), 1);
    ASSERT_EQ(copied->capsuleColliderGenerator.colliders.size(), 2u);
    EXPECT_EQ(copied->capsuleColliderGenerator.colliders[0]->transform()->parent(), container);
}

}  // namespace
